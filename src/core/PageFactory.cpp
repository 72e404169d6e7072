/*
 * Maps a TPageType value to its page class. CreatePage builds a new page of that kind, and
 * HasPageClass answers whether one exists without building it. ConnectKindSignals adds the
 * chapters page's master-volume connections to the controller. Both switch statements must list
 * the same kinds; otherwise HasPageClass would report a class that CreatePage cannot build, or the
 * reverse.
 */
#include "core/PageFactory.h"

#include "core/CCore.h"
#include "pages/CPageChapters.h"
#include "pages/CPageGallery.h"
#include "pages/CPageIntro.h"
#include "pages/CPageLink.h"
#include "pages/CPageMenu.h"
#include "pages/CPagePreview.h"
#include "pages/CPageReadMe.h"
#include "pages/CPageText.h"
#include "pages/CPageVideo.h"
#include "pages/TPageType.h"

CPage* CreatePage(int pageType, const SProjectOptions& options, QDomElement* element,
                  const QString& projectDirectory)
{
    switch (pageType) {
    case PAGE_INTRODUCTION:
        return new CPageIntro(options, element, projectDirectory);
    case PAGE_MENU:
        return new CPageMenu(options, element, projectDirectory);
    case PAGE_LINKS:
        return new CPageLink(options, element, projectDirectory);
    case PAGE_TEXT:
        return new CPageText(options, element, projectDirectory);
    case PAGE_READ_ME:
        return new CPageReadMe(options, element, projectDirectory);
    case PAGE_GALLERY:
        return new CPageGallery(options, element, projectDirectory);
    case PAGE_CHAPTERS:
        return new CPageChapters(options, element, projectDirectory);
    case PAGE_VIDEO:
        // The video page's constructor takes no element, so a loaded element is not passed on
        // here.
        return new CPageVideo(options, projectDirectory);
    case PAGE_PREVIEW:
        return new CPagePreview(options, element, projectDirectory);
    default:
        // An unlisted kind gives null, and the caller must check for it.
        return nullptr;
    }
}

bool HasPageClass(int pageType)
{
    switch (pageType) {
    case PAGE_INTRODUCTION:
    case PAGE_MENU:
    case PAGE_LINKS:
    case PAGE_TEXT:
    case PAGE_READ_ME:
    case PAGE_GALLERY:
    case PAGE_CHAPTERS:
    case PAGE_VIDEO:
    case PAGE_PREVIEW:
        return true;
    default:
        return false;
    }
}

void ConnectKindSignals(CPage* page, int pageType, CCore* core)
{
    // Only the chapters page declares these signals, and a null controller leaves nothing to
    // connect to.
    if (pageType != PAGE_CHAPTERS || !core)
        return;
    // qobject_cast returns null when the page is not really a CPageChapters, and the function then
    // returns without connecting.
    auto* chapters = qobject_cast<CPageChapters*>(page);
    if (!chapters)
        return;
    // A query: the controller writes the volume before the emission returns.
    QObject::connect(chapters, &CPageChapters::GetMasterVolume, core, &CCore::SltGetMasterVolume,
                     Qt::DirectConnection);
    QObject::connect(chapters, &CPageChapters::SetMasterVolume, core, &CCore::SltSetMasterVolume,
                     Qt::DirectConnection);
}
