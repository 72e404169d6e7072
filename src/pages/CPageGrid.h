#pragma once

#include "pages/CPage.h"

#include <QRect>
#include <QSet>

class CObjectButton;
class CObjectCompositing;
class CObjectPropertyText;
class CObjectText;
class QDomElement;

// Common base of the pages that lay a variable number of items (pictures,
// chapter videos) out in a grid of Columns x Rows cells in the middle of the
// screen, each with a caption under it. When there are more items than cells
// they are split into grid pages, of which the canvas shows one at a time.
// Besides the screen the page has a back, a previous and a next button, whose
// pictures come from the project options, and a compositing object whose
// Layout sets the grid and whose TextColor colours the captions.
//
// A kind supplies the item's names and element (the pure virtual operations),
// builds its items and hands each to AppendItem; the grid, the captions,
// paging, the buttons and the lists of objects and properties are done here.
// The derived constructor drives construction: ReadCommonChild for every
// child of the page element, CreateMissingObjects, then FinishConstruction.
class CPageGrid : public CPage
{
    Q_OBJECT

public:
    CPageGrid(SProjectOptions options, QDomElement* element, const QString& projectDirectory);
    ~CPageGrid() override;

    int GetColumns() const { return m_Columns; }
    int GetRows() const { return m_Rows; }
    int GetCurrentGridPage() const { return m_CurrentGridPage; }
    int GetCellWidth() const { return m_CellWidth; }
    int GetCellHeight() const { return m_CellHeight; }
    int GetGapX() const { return m_GapX; }
    int GetGapY() const { return m_GapY; }
    // Cells per grid page; 0 while the grid is not computed.
    int CellsPerGridPage() const;
    // The grid page of item index, 0 while the grid is not computed.
    int GridPageOf(int index) const;
    // The cell of item index (canvas pixels); empty while the grid is not
    // computed.
    QRect CellRect(int index) const;

    int GetItemCount() const { return m_Items.size(); }
    CObject* GetItem(int index) const { return m_Items.value(index); }
    CObjectText* GetCaption(int index) const;
    CObjectCompositing* GetCompositing() const { return m_Compositing; }
    CObjectButton* GetBackButton() const { return m_BackButton; }
    CObjectButton* GetPrevButton() const { return m_PrevButton; }
    CObjectButton* GetNextButton() const { return m_NextButton; }

    // The page element: the kind's tag, "Name" = name, then the screen
    // ("Screen"), the back ("ButtonBack"), previous ("ButtonPrev") and next
    // ("ButtonNext") buttons, the compositing ("Compositing") and every item
    // in grid order under the kind's item ID. Captions, the grid and the grid
    // page shown are not written.
    QDomElement ToXML(QDomDocument* document, const QString& name, bool forScript,
                      const QString& projectDir) override;

    // The text of a list entry: the file name without its directory and,
    // unless there is no "." or the only one starts the name, without the part
    // from the last "." on.
    static QString FileBaseName(const QString& fileName);

public slots:
    void SltUpdateObjectsList(const QString& title) override;
    void SltUpdateObjectsProperties(const QString& title) override;
    void SltUpdateLayout(CObjectCompositing* compositing) override;
    void SltCompositingColorChanged(CObjectCompositing* compositing) override;
    void SltRefresh() override;
    void SltOwnUpdateObjectsList() override;
    void SltChangeResolution(const QSize& size) override;
    void SltChangeBackButton(const QString& normal, const QString& over,
                             const QString& click) override;
    void SltChangePrevButton(const QString& normal, const QString& over,
                             const QString& click) override;
    void SltChangeNextButton(const QString& normal, const QString& over,
                             const QString& click) override;
    void SltDoubleClick(CObject* object) override;

    // Shows the next grid page; nothing on the grid page of the last item.
    void SltNextPage();
    // Shows the previous grid page; nothing on grid page 0.
    void SltPreviousPage();

protected:
    // What a kind supplies.
    // The page element's tag ("PageGallery").
    virtual QString ElementTag() const = 0;
    // The "ID" of every item's element ("ImagesX").
    virtual QString ItemId() const = 0;
    // Translated base of the item names ("Image"); items are numbered from 1.
    virtual QString ItemBaseName() const = 0;
    // Translated word that a caption's name adds to its item's name ("text").
    virtual QString CaptionExtension() const = 0;
    // The item's text shown by its caption (a picture's Description).
    virtual CObjectPropertyText* CaptionSource(CObject* item) const = 0;
    // The file whose base name the objects list shows beside the item.
    virtual QString ItemFileName(CObject* item) const = 0;

    // Construction, step by step.
    // Takes over a compositing or navigation-button child of the page
    // element; returns false for any other child.
    bool ReadCommonChild(const QDomElement& child, const QString& projectDirectory);
    // Creates the compositing and the buttons that the element did not
    // provide, under the given (translated) default names.
    void CreateMissingObjects(const QString& compositingName, const QString& backName,
                              const QString& prevName, const QString& nextName,
                              const QString& projectDirectory);
    // Property settings, the compositing on the canvas, the grid from the
    // options' screen size, the three buttons placed and locked, then every
    // item renamed, placed and its picture loaded.
    void FinishConstruction();

    // Puts a new item built by the kind on the canvas at the end of the grid,
    // with its caption (created here); returns the item.
    CObject* AppendItem(CObject* item, const QString& projectDirectory);
    // Unselects all and takes the selected item with its caption off the page
    // when exactly one item is selected; returns whether one was removed.
    bool RemoveSelectedItem();
    // Shows the grid page of an item just appended and selects the item.
    void ShowNewItem(CObject* item);
    // The caption of the first item of that name takes the item's caption
    // source text (its own font and colour kept) and is drawn again.
    void UpdateCaptionText(const QString& itemName);

    // Renames every item and caption after its place in the grid order,
    // places them and, with reloadPictures, has every item's file read again:
    // at once on the grid page shown, the others when their grid page is
    // shown, so that opening a page with thousands of items reads only a few
    // files.
    void RenumberItems(bool reloadPictures);

    TObjectsArray m_Items;
    TObjectsArray m_Captions;
    CObjectCompositing* m_Compositing = nullptr;
    CObjectButton* m_PrevButton = nullptr;
    CObjectButton* m_NextButton = nullptr;
    CObjectButton* m_BackButton = nullptr;
    int m_Columns = 0;
    int m_Rows = 0;
    int m_CurrentGridPage = 0;
    int m_CellWidth = 0;
    int m_CellHeight = 0;
    int m_GapX = 0;
    int m_GapY = 0;

private:
    // Columns and rows from the compositing's Layout; a value below 2 (a
    // hand-edited file) is raised to 2 and written back, as the canvas does
    // with an edited Layout, so the grid never divides by zero.
    void TakeLayout();
    // Cell sizes and gaps for a width x height screen; grid page 0.
    void ComputeGrid(int width, int height);
    // Position, size and visibility of item index and its caption.
    void PlaceItem(int index);
    void SetItemVisible(CObject* object, bool visible);
    // Shows or hides the items of a grid page; shown items whose pictures
    // wait to be read again are read.
    void ShowGridPage(int gridPage, bool visible);
    // Has item index's file read again by its next refresh when its picture
    // waits to be read and it is on the grid page shown.
    void LoadPendingPicture(int index);
    // Places the previous and next buttons for the canvas size, optionally
    // through the canvas updater (flag and refresh).
    void PlaceSideButtons(bool refresh);
    // Places the previous button (5 from the left edge) or the next button
    // (5 from the right edge), vertically centred on the canvas.
    void PlaceSideButton(CObjectButton* button, bool refresh);
    void SetUpSideButton(CObjectButton* button, const QString& normal, const QString& over,
                         const QString& click);
    QList<CObject*> ListedObjects() const;

    // Set while every item is refreshed: the page's own requests for the
    // objects list are then only noted, and the list is made once after.
    bool m_HoldObjectsList = false;
    bool m_ObjectsListAsked = false;
    // Items whose file is to be read again once their grid page is shown.
    QSet<const CObject*> m_PicturesPending;
};
