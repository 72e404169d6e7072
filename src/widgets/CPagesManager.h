#pragma once

#include "canvas/SCoord2D.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class CObjectVideo;
class CPMListBox;
class CPMListBoxItem;
class QAction;
class QDomElement;
class QGridLayout;
class QMenu;

// Dock panel holding the project's list of pages, one row per page with the
// page kind (TPageType) of every row kept beside it. It makes the page names
// (the kind's word, numbered for the kinds that may occur several times),
// enforces how many pages of each kind a project may have, asks the
// controller to open, delete and rename page windows, tells the open pages
// which one is current, asks the menu page for link buttons, and relays the
// video signals that pages send one another.
class CPagesManager : public QWidget
{
    Q_OBJECT

public:
    // Data of the context menu's "&Delete page" action; the add actions carry
    // the page kind they add.
    static constexpr int DeletePageAction = -1;

    explicit CPagesManager(QWidget* parent = nullptr, const char* name = nullptr,
                           Qt::WindowFlags flags = {});

    CPMListBox* ListBox() const { return m_ListBox; }
    // The kind of every row, from the top.
    QList<int> PageKinds() const { return m_PageKinds; }
    // The name of every row, from the top.
    QStringList PageTitles() const;

    // From now on every inserted page marks the project as changed. The
    // controller calls it once the pages of a loaded document are in.
    void SetLoaded();
    bool IsLoaded() const { return m_Loaded; }

    // Inserts a row for a page of the kind, named after the element's "Name"
    // or, without an element, after the kind; asks for its menu buttons and
    // its window and names it as current to the pages. Limits are not tested.
    // An element named like a row already listed gets a new page's name.
    void InsertPage(int type, QDomElement* elem);

    bool CanAddPageType(int type) const;
    bool CanDeletePageType(int type) const;

    // Gives the rows named base + " (" + number + ")" the numbers 1, 2, ... in
    // order after a page of that base was deleted.
    void RenumberPages(const QString& base);

    // The translated word that names pages of the kind; empty for kinds
    // without pages.
    static QString PageTitleWord(int type);

    // The current row's index (the last row whose current flag is set), -1
    // when there is none.
    int CurrentRowIndex() const;

    // The context menu for the current rows and counts: the add entries of
    // the kinds below their limits, then "&Delete page" when the current
    // page may be deleted. The caller runs and destroys it.
    std::unique_ptr<QMenu> CreateContextMenu();

public slots:
    void SltAddPage(int type, QDomElement* elem);
    void SltWindowActivated(QWidget* window);

    void SltShowPageVideo();
    void SltKillPageVideo();
    void SltSetVideo(CObjectVideo* video);
    void SltUpdateVideo(CObjectVideo* video);
    void SltUpdateVideoReverse(CObjectVideo* video);
    void SltUpdateViewPosition(const QString& videoName, SCoord2D viewPosition);

protected slots:
    virtual void languageChange();
    void SltAddIntro();
    void SltAddLinks();
    void SltAddText();
    void SltAddChapters();
    void SltAddGallery();
    void SltAddPreview();
    void SltDeletePage();
    void SltOpenPage(CPMListBoxItem* row);

signals:
    void OpenPage(int type, const QString& title, QDomElement* elem);
    void DeletePage(const QString& title);
    void RenamePage(const QString& oldName, const QString& newName);
    void UpdateObjectsList(const QString& pageTitle);
    void UpdateObjectsProperties(const QString& pageTitle);
    void AddMenuButton(const QString& pageTitle, bool linked);
    void RemoveMenuButton(const QString& pageTitle);
    // A page was renamed: the menu page renames the button that leads to it
    // (the page title as AddMenuButton named it) from oldTitle to newTitle.
    void RenameMenuButton(const QString& oldTitle, const QString& newTitle);
    // A page of a loaded document was named like a page listed before it;
    // it is listed, opened and saved as newName instead.
    void DuplicateNameReplaced(const QString& name, const QString& newName);
    // A page of a loaded document had no name (or no "Name" attribute); it is
    // listed, opened and saved as newName.
    void EmptyNameReplaced(const QString& newName);
    void SetVideo(CObjectVideo* video);
    void UpdateVideo(CObjectVideo* video);
    void UpdateVideoReverse(CObjectVideo* video);
    void UpdateViewPosition(const QString& videoName, SCoord2D viewPosition);
    void Modified();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int CountPages(int type) const;
    // The name of a new page of the kind: its word, and for the numbered
    // kinds the lowest number that no row uses yet; a kind named by its word
    // alone gets the lowest free number from 2 when a row has that name.
    QString NewPageTitle(int type) const;
    // Removes the row and its kind; the first row becomes current when
    // makeFirstCurrent is set.
    void RemoveRow(int index, bool makeFirstCurrent);
    // After a page was removed: when its title ends with ")", renumbers the
    // pages of the same base.
    void RenumberAfterRemoval(const QString& title);
    void ContextMenuAction(QAction* action);

    CPMListBox* m_ListBox;
    QList<int> m_PageKinds;
    QGridLayout* m_Layout;
    bool m_Loaded = false;
};
