/*
 * Gives CPageTextBase the read-me kind: saved under "PageReadMe" with the text ID "Text", the
 * text's Align row hidden, the screen's Font row read-only, and word wrap turned on.
 */
#include "pages/CPageReadMe.h"

const CPageTextBase::SKind CPageReadMe::Kind = {
    PAGE_READ_ME,
    "CPageReadMe",
    QT_TRANSLATE_NOOP3("CPageReadMe", "ReadMe", "default readme page name"),
    QT_TRANSLATE_NOOP3("CPageReadMe", "ReadMe", "default readme page title"),
    QT_TRANSLATE_NOOP3("CPageReadMe", "Text", "default text name"),
    QT_TRANSLATE_NOOP3("CPageReadMe", "BackButton", "default back button name"),
    "PageReadMe",
    "Text",
    false,
    true,
    true,
};

CPageReadMe::CPageReadMe(SProjectOptions options, QDomElement* element,
                         const QString& projectDirectory)
    : CPageTextBase(Kind, options, element, projectDirectory)
{
}
