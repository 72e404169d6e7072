#pragma once

#include "canvas/CVisualObjectsEditor.h"
#include "document/SProjectOptions.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class CObject;
class CObjectButton;
class CObjectCompositing;
class CObjectPropertyPosition2D;
class CObjectPropertySize2D;
class CObjectScreen;
class CObjectVideo;
struct SChapter;

// The growable array in which the menu, gallery and chapters pages keep their
// variable number of objects, in the order they were added. It does not own
// the objects: the page does.
using TObjectsArray = QList<CObject*>;

// Base of the page kinds. A page is at once a page window of the workspace and
// the canvas view on which its objects are edited. It holds the page's title
// (what the panels address it by) and name (what it is saved and published
// under), its screen object, a canvas of the project's screen size and the
// wiring of the canvas' follow-up signals to its own virtual slots.
//
// Ownership: the page owns every object it creates. When the page is
// destroyed, it deletes every object that still has an item in the view's item
// list (the screen included); a kind that keeps objects off the canvas deletes
// those itself. RemoveObject deletes one object at once.
class CPage : public CVisualObjectsEditor
{
    Q_OBJECT

public:
    CPage(SProjectOptions options, QDomElement* element, const QString& projectDirectory);
    ~CPage() override;

    // Stores the title and makes it the window caption.
    void SetTitle(const QString& title);
    QString GetTitle() const { return m_Title; }
    void SetName(const QString& name) { m_Name = name; }
    QString GetName() const { return m_Name; }

    // Selects the screen, so the objects manager and the property sheet show
    // this page.
    void Activate();

    // Removes the object's canvas item from the item list, deletes the item
    // and deletes the object. Neither unselects nor repaints: callers unselect
    // first and repaint afterwards.
    void RemoveObject(CObject* object);

    CObjectScreen* GetScreen() override;
    void SelectScreen() override;
    bool IsScreenSelected() override;
    void UpdateProperties() override;

    // The page element. The base writes a bare "Page" with neither attribute
    // nor children; each kind writes its own element: its tag, "Name" = name,
    // one child per object in the kind's order, each with the kind's "ID".
    virtual QDomElement ToXML(QDomDocument* document, const QString& name, bool forScript,
                              const QString& projectDir);

    // The page's copy of the project options; the resolution and the button
    // pictures are kept current by the slots that receive their changes.
    const SProjectOptions& GetOptions() const { return m_Options; }

public slots:
    // Only the page whose title equals the argument answers the slots that
    // take a page title.
    void SltUpdateObjectsProperties(const QString& title) override;
    virtual void SltUpdateObjectsList(const QString& title);
    virtual void SltAddMenuButton(const QString& title, bool linked);
    virtual void SltRemoveMenuButton(const QString& title);
    // A page was renamed: the menu page renames the button that leads to it.
    virtual void SltRenameMenuButton(const QString& oldTitle, const QString& newTitle);
    virtual void SltUpdateFromScreen();
    virtual void SltUpdateOrders(const QString& name);
    virtual void SltUpdateVideoTitle(const QString& name);
    virtual void SltUpdateImageDescription(const QString& name);
    // Base: resizes the canvas (objects keep their positions).
    virtual void SltChangeResolution(const QSize& size);
    virtual void SltUpdateLayout(CObjectCompositing* compositing);
    virtual void SltDoubleClick(CObject* object);
    virtual void SltRefresh();
    virtual void SltSetVideo(CObjectVideo* video);
    virtual void SltUpdateVideo(CObjectVideo* video);
    virtual void SltUpdateVideoReverse(CObjectVideo* video);
    virtual void SltCompositingColorChanged(CObjectCompositing* compositing);
    virtual void SltOwnUpdateObjectsList();
    virtual void SltUpdateCurrentChapter(SChapter* chapter);
    virtual void SltUpdateViewPosition(const QString& videoName, SCoord2D position);

    // Declared here as well so that the controller can wire every page alike;
    // the base bodies do nothing (only the pages with such buttons, and the
    // menu page for the tab orders, answer).
    virtual void SltChangeBackButton(const QString& normal, const QString& over,
                                     const QString& click);
    virtual void SltChangePrevButton(const QString& normal, const QString& over,
                                     const QString& click);
    virtual void SltChangeNextButton(const QString& normal, const QString& over,
                                     const QString& click);
    virtual void SltGetTabOrders(QStringList* tabOrders);

signals:
    void ShowOptionsGeneral();
    void ShowOptionsGalleries();
    void ShowPageVideo();
    void KillPageVideo();
    void SetVideo(CObjectVideo* video);
    void DirectSelectFile(const QString& name);
    void Modified();

protected:
    // Common list pattern: ClearObjectsList, then one AddObjectToList per
    // object, in the given order (null entries skipped). Callers check the
    // title first.
    void ListObjects(const QList<CObject*>& objects);
    // Common properties pattern: ClearPropertiesList, then, when the first
    // selected object is one of the given objects, one AddPropertyToList per
    // property that its GetNextProperty walk hands out.
    void ListProperties(const QList<CObject*>& objects);

    // Resizes the canvas item that shows the object (the Size property is
    // the caller's business).
    void ResizeItem(CObject* object, int width, int height);
    // Writes Position and Size of a text-like object and applies both to the
    // object and its item.
    void PlaceObject(CObject* object, CObjectPropertyPosition2D* position,
                     CObjectPropertySize2D* size, int x, int y, int width, int height);

    // Gives a text or link object the screen's Font family and point size and
    // its Color (caption kept), flags the Text property changed and refreshes
    // the object. Does not repaint the canvas.
    void RestyleFromScreen(CObject* textOrLink);

    // Back button of the links, text, read-me, gallery, chapters, video and
    // preview pages: hides its Order row, puts it on the canvas, gives it the
    // back pictures of the options, loads its picture, places it at
    // (5, canvas height - its height - 5) and locks it.
    void SetUpBackButton(CObjectButton* button);
    // Moves a button to (x, y): Position property and object. With refresh,
    // the Position change also goes through the canvas updater (flag and
    // RefreshObject).
    void PlaceButton(CObjectButton* button, int x, int y, bool refresh);
    // PlaceButton at (5, canvas height - its Size height - 5).
    void PlaceBackButton(CObjectButton* button, bool refresh);
    // Sets Normal, Over and Click of a button, flags Normal changed and
    // reloads the button (RefreshObject).
    void LoadButtonPictures(CObjectButton* button, const QString& normal, const QString& over,
                            const QString& click);
    // New pictures for a navigation button: unselects all, selects the
    // screen, then LoadButtonPictures.
    void SetButtonPictures(CObjectButton* button, const QString& normal, const QString& over,
                           const QString& click);
    // New back-button pictures from the options: SetButtonPictures, the
    // page's copy of the options follows, and the button is placed again.
    void ChangeBackButton(CObjectButton* button, const QString& normal, const QString& over,
                          const QString& click);
    // Change of resolution on a page whose video fills the screen (video and
    // preview pages): unselects all, selects the screen, resizes the canvas
    // (CPage::SltChangeResolution), gives the video the new size (Size
    // property and item) and reloads its frame, places the back button again
    // and repaints.
    void ChangeResolutionWithScreenVideo(CObjectVideo* video, CObjectButton* backButton,
                                         const QSize& size);

    SProjectOptions m_Options;
    QString m_Title;
    QString m_Name;
    CObjectScreen* m_Screen = nullptr;
};
