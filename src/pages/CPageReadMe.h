#pragma once

#include "pages/CPageTextBase.h"

// The read-me page: the read-me text, word-wrapped in the middle of the page,
// and a back button.
class CPageReadMe : public CPageTextBase
{
    Q_OBJECT

public:
    CPageReadMe(SProjectOptions options, QDomElement* element, const QString& projectDirectory);

    // The values that set this kind apart from the other text-like pages.
    static const SKind Kind;
};
