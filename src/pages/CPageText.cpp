/*
 * Gives CPageTextBase the text kind: saved under "PageText" with the text ID "Text", the text's
 * Align row shown, the screen's Font row read-only, and word wrap turned off.
 */
#include "pages/CPageText.h"

const CPageTextBase::SKind CPageText::Kind = {
    PAGE_TEXT,
    "CPageText",
    QT_TRANSLATE_NOOP3("CPageText", "TextPage", "default intro page name"),
    QT_TRANSLATE_NOOP3("CPageText", "Text", "default intro page title"),
    QT_TRANSLATE_NOOP3("CPageText", "Text", "default text name"),
    QT_TRANSLATE_NOOP3("CPageText", "BackButton", "default back button name"),
    "PageText",
    "Text",
    true,
    true,
    false,
};

CPageText::CPageText(SProjectOptions options, QDomElement* element,
                     const QString& projectDirectory)
    : CPageTextBase(Kind, options, element, projectDirectory)
{
}
