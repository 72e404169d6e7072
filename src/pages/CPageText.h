#pragma once

#include "pages/CPageTextBase.h"

// The text page: one text shown in the middle of the page, and a back button.
class CPageText : public CPageTextBase
{
    Q_OBJECT

public:
    CPageText(SProjectOptions options, QDomElement* element, const QString& projectDirectory);

    // The values that set this kind apart from the other text-like pages.
    static const SKind Kind;
};
