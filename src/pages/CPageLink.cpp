/*
 * Defines the links page as one kind of CPageTextBase. The Kind table gives its page type,
 * translated default names, the element tag "PageLink" and "Links", and the constructor passes
 * Kind to the base.
 */
#include "pages/CPageLink.h"

const CPageTextBase::SKind CPageLink::Kind = {
    PAGE_LINKS,
    "CPageLink",
    QT_TRANSLATE_NOOP3("CPageLink", "LinkPage", "default link page name"),
    QT_TRANSLATE_NOOP3("CPageLink", "Link", "default link page title"),
    QT_TRANSLATE_NOOP3("CPageLink", "Links", "default links name"),
    QT_TRANSLATE_NOOP3("CPageLink", "BackButton", "default back button name"),
    "PageLink",
    "Links",
    false,
    false,
    false,
};

CPageLink::CPageLink(SProjectOptions options, QDomElement* element,
                     const QString& projectDirectory)
    : CPageTextBase(Kind, options, element, projectDirectory)
{
}
