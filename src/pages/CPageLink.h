#pragma once

#include "pages/CPageTextBase.h"

// The links page: the project's links listed in one text object, and a back
// button.
class CPageLink : public CPageTextBase
{
    Q_OBJECT

public:
    CPageLink(SProjectOptions options, QDomElement* element, const QString& projectDirectory);

    // The values that set this kind apart from the other text-like pages.
    static const SKind Kind;
};
