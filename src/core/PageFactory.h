#pragma once

#include "document/SProjectOptions.h"

#include <QString>

class CCore;
class CPage;
class QDomElement;

// The one place that knows which page class serves which page kind
// (TPageType). Kinds without a class (6, anything outside 0 to 9, and kinds
// whose class is not built yet) give null.
//
// element is the page's element of a loaded project, null for a new page;
// the video page is built without it.
CPage* CreatePage(int pageType, const SProjectOptions& options, QDomElement* element,
                  const QString& projectDirectory);

// True when the kind has a page class.
bool HasPageClass(int pageType);

// Makes the connections between a page and the controller that only some
// kinds declare in their own class (the chapters page's master-volume
// queries). The connections every page has are made by the controller.
void ConnectKindSignals(CPage* page, int pageType, CCore* core);
