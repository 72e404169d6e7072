#pragma once

#include <QtGlobal>

// The kind of a page. The number travels with AddPage and OpenPage between
// the controller and the pages manager and is stored nowhere else; 6 opens
// nothing. Fixed 32-bit underlying type, so any number can be held.
enum TPageType : qint32
{
    PAGE_INTRODUCTION = 0, // CPageIntro
    PAGE_MENU = 1,         // CPageMenu
    PAGE_LINKS = 2,        // CPageLink
    PAGE_TEXT = 3,         // CPageText
    PAGE_READ_ME = 4,      // CPageReadMe
    PAGE_GALLERY = 5,      // CPageGallery
    PAGE_NONE = 6,         // no page
    PAGE_CHAPTERS = 7,     // CPageChapters
    PAGE_VIDEO = 8,        // CPageVideo
    PAGE_PREVIEW = 9       // CPagePreview
};
