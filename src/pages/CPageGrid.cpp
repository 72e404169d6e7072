/*
 * Lays out a page's items in cells of a columns-by-rows grid, spread over as many grid pages as
 * the item count needs, with one caption below each item. It also manages a compositing object,
 * whose layout gives the column and row counts, and back, previous and next buttons. A subclass
 * calls ReadCommonChild for each child element, then CreateMissingObjects, then
 * FinishConstruction, and adds items through AppendItem. m_Items and m_Captions are parallel lists
 * indexed alike, and m_CurrentGridPage decides which cells are visible. m_PicturesPending holds
 * items whose pictures are read only once their grid page is shown, and m_HoldObjectsList with
 * m_ObjectsListAsked batches rebuilds of the objects list.
 */
#include "pages/CPageGrid.h"

#include "canvas/CCanvasObjectItem.h"
#include "document/CObjects.h"
#include "base/ValueLimits.h"

#include <QDomElement>
#include <QGraphicsScene>
#include <QSignalBlocker>

#include <limits>

namespace {

int ToInt(qint64 value)
{
    // Saturates rather than wraps: a 64-bit product of 3000000000 becomes the int maximum.
    return int(qBound(qint64(std::numeric_limits<int>::min()), value,
                      qint64(std::numeric_limits<int>::max())));
}

} // namespace

CPageGrid::CPageGrid(SProjectOptions options, QDomElement* element,
                     const QString& projectDirectory)
    : CPage(options, element, projectDirectory)
{
}

CPageGrid::~CPageGrid()
{
    // Objects on the canvas go with the page base; only objects that never
    // reached the canvas are left to delete here.
    for (CObject* object : {static_cast<CObject*>(m_Compositing),
                            static_cast<CObject*>(m_BackButton),
                            static_cast<CObject*>(m_PrevButton),
                            static_cast<CObject*>(m_NextButton)}) {
        if (object && !object->GetCanvasItem())
            delete object;
    }
}

CObjectText* CPageGrid::GetCaption(int index) const
{
    // value() gives null past the end, so callers can test the result instead of the index.
    return static_cast<CObjectText*>(m_Captions.value(index));
}

int CPageGrid::CellsPerGridPage() const
{
    // Zero means there is no grid yet, for example before TakeLayout has set the counts; callers
    // use it to skip placement.
    if (m_Columns < 1 || m_Rows < 1)
        return 0;
    return ToInt(qint64(m_Columns) * m_Rows);
}

int CPageGrid::GridPageOf(int index) const
{
    const int cells = CellsPerGridPage();
    // With 6 cells per grid page, index 13 lies on grid page 2. A negative index, or no grid,
    // gives 0.
    return cells > 0 && index >= 0 ? index / cells : 0;
}

QRect CPageGrid::CellRect(int index) const
{
    const int cells = CellsPerGridPage();
    if (cells <= 0 || index < 0)
        return QRect();
    // Positions repeat on each grid page. With 3 columns, a gap of 10 and cells 100 wide, index 8
    // gives j 2, column 2, and x = 10 + 2 * 110 = 230.
    const int j = index % cells;
    const qint64 x = m_GapX + qint64(j % m_Columns) * (qint64(m_GapX) + m_CellWidth);
    const qint64 y = m_GapY + qint64(j / m_Columns) * (qint64(m_GapY) + m_CellHeight);
    return QRect(ToInt(x), ToInt(y), m_CellWidth, m_CellHeight);
}

QString CPageGrid::FileBaseName(const QString& fileName)
{
    int separator = fileName.lastIndexOf(QLatin1Char('/'));
    if (separator < 0)
        separator = fileName.lastIndexOf(QLatin1Char('\\'));
    QString base = fileName.mid(separator + 1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    // Requiring dot > 0 keeps a name such as ".png" whole. "photo.tar.gz" becomes "photo.tar".
    if (dot > 0)
        base.truncate(dot);
    return base;
}

// Construction

bool CPageGrid::ReadCommonChild(const QDomElement& child, const QString& projectDirectory)
{
    // Returns true when the child was consumed, so the subclass skips it.
    const QString tag = child.tagName();
    const QString id = child.attribute(QStringLiteral("ID"));
    const QString name = child.attribute(QStringLiteral("Name"));
    if (tag == QLatin1String("ObjectCompositing")) {
        // A later child replaces an earlier one, which is dropped.
        delete m_Compositing;
        m_Compositing = new CObjectCompositing(name, &child, projectDirectory);
        return true;
    }
    if (tag != QLatin1String("ObjectButton"))
        return false;
    CObjectButton** button = nullptr;
    // A button with any other ID is left to the subclass, which the false return tells.
    if (id == QLatin1String("ButtonBack"))
        button = &m_BackButton;
    else if (id == QLatin1String("ButtonPrev"))
        button = &m_PrevButton;
    else if (id == QLatin1String("ButtonNext"))
        button = &m_NextButton;
    if (!button)
        return false;
    // A repeated button ID replaces the earlier object, as with the compositing.
    delete *button;
    *button = new CObjectButton(name, &child, projectDirectory);
    return true;
}

void CPageGrid::CreateMissingObjects(const QString& compositingName, const QString& backName,
                                     const QString& prevName, const QString& nextName,
                                     const QString& projectDirectory)
{
    // Only objects that no child element supplied are created with defaults and no element.
    if (!m_Compositing)
        m_Compositing = new CObjectCompositing(compositingName, nullptr, projectDirectory);
    if (!m_BackButton)
        m_BackButton = new CObjectButton(backName, nullptr, projectDirectory);
    if (!m_PrevButton)
        m_PrevButton = new CObjectButton(prevName, nullptr, projectDirectory);
    if (!m_NextButton)
        m_NextButton = new CObjectButton(nextName, nullptr, projectDirectory);
}

void CPageGrid::FinishConstruction()
{
    // The screen's Color holds the caption colour; it is not edited directly.
    m_Screen->m_Color->m_Shown = false;
    // The side and back buttons keep their Order property out of the property sheet.
    m_BackButton->m_Order->m_Shown = false;
    m_PrevButton->m_Order->m_Shown = false;
    m_NextButton->m_Order->m_Shown = false;

    // The order matters: TakeLayout reads the compositing's layout, ComputeGrid needs the counts
    // it sets, and the final renumbering places the items appended while the element was read
    // (which AppendItem left unplaced) and queues every picture.
    AddObject(m_Compositing, true);
    TakeLayout();
    ComputeGrid(CanvasWidth(), CanvasHeight());

    SetUpBackButton(m_BackButton);
    SetUpSideButton(m_PrevButton, m_Options.PrevNormal, m_Options.PrevOver,
                    m_Options.PrevClick);
    SetUpSideButton(m_NextButton, m_Options.NextNormal, m_Options.NextOver,
                    m_Options.NextClick);

    RenumberItems(true);
}

void CPageGrid::SetUpSideButton(CObjectButton* button, const QString& normal,
                                const QString& over, const QString& click)
{
    // The button goes on the canvas before its pictures load and it is placed, and it is locked
    // once in place.
    AddObject(button, true);
    LoadButtonPictures(button, normal, over, click);
    PlaceSideButton(button, false);
    button->SetLocked(true);
}

// Grid

void CPageGrid::TakeLayout()
{
    CObjectPropertySize2D* layout = m_Compositing->m_Layout;
    // Each count is held at two or more and written back, so the compositing shows the value in
    // use: a 0 by 5 layout becomes 2 by 5.
    layout->m_Width = qMax(2, layout->m_Width);
    layout->m_Height = qMax(2, layout->m_Height);
    m_Columns = layout->m_Width;
    m_Rows = layout->m_Height;
}

void CPageGrid::ComputeGrid(int width, int height)
{
    // Item-to-page indices may change, so the view starts again at the first grid page.
    m_CurrentGridPage = 0;
    if (m_Columns < 1 || m_Rows < 1) {
        m_CellWidth = m_CellHeight = m_GapX = m_GapY = 0;
        return;
    }
    // Cells fill three fifths of the canvas, and the rest is shared by the gaps. On 800 pixels
    // with 4 columns, each cell is 480 / 4 = 120 wide and each gap is (800 - 480) / 5 = 64.
    const qint64 cellWidth = (3 * qint64(width) / 5) / m_Columns;
    const qint64 cellHeight = (3 * qint64(height) / 5) / m_Rows;
    m_CellWidth = ToInt(cellWidth);
    m_CellHeight = ToInt(cellHeight);
    m_GapX = ToInt((width - cellWidth * m_Columns) / (qint64(m_Columns) + 1));
    m_GapY = ToInt((height - cellHeight * m_Rows) / (qint64(m_Rows) + 1));
}

void CPageGrid::SetItemVisible(CObject* object, bool visible)
{
    // The object's flag and its canvas item are both set. A canvas item of another type gets only
    // the flag.
    object->SetVisible(visible);
    if (auto* item = dynamic_cast<CCanvasObjectItem*>(object->GetCanvasItem()))
        item->setVisible(visible);
}

void CPageGrid::PlaceItem(int index)
{
    // Without a grid the item keeps its stored place and visibility.
    if (CellsPerGridPage() <= 0)
        return;
    const QRect cell = CellRect(index);
    const bool visible = GridPageOf(index) == m_CurrentGridPage;
    CObject* item = m_Items.at(index);
    auto* position = dynamic_cast<CObjectPropertyPosition2D*>(
            item->GetPropertyByKey(QStringLiteral("Position")));
    auto* size = dynamic_cast<CObjectPropertySize2D*>(
            item->GetPropertyByKey(QStringLiteral("Size")));
    // An item without Position and Size properties is not moved, but its visibility still follows
    // the grid page.
    if (position && size)
        PlaceObject(item, position, size, cell.x(), cell.y(), cell.width(), cell.height());
    SetItemVisible(item, visible);

    if (CObjectText* caption = GetCaption(index)) {
        // The caption is a strip 12 high, set 3 below the cell and as wide as it.
        PlaceObject(caption, caption->m_Position, caption->m_Size, cell.x(),
                    cell.y() + cell.height() + 3, cell.width(), 12);
        SetItemVisible(caption, visible);
    }
}

void CPageGrid::RenumberItems(bool reloadPictures)
{
    // A refreshed item asks for the objects list again; the list is made
    // once at the end instead, so renumbering takes time in proportion to
    // the number of items.
    const bool holding = m_HoldObjectsList;
    m_HoldObjectsList = true;
    if (reloadPictures)
        m_PicturesPending.clear(); // every item is added again below
    for (int i = 0; i < m_Items.size(); ++i) {
        CObject* item = m_Items.at(i);
        const QString name = ItemBaseName() + QLatin1Char(' ') + QString::number(i + 1);
        item->SetName(name);
        PlaceItem(i);
        if (reloadPictures)
            m_PicturesPending.insert(item);
        // Only items on the shown grid page have their picture invalidated here; the others stay
        // pending until ShowGridPage. RefreshObject then redraws it.
        LoadPendingPicture(i);
        RefreshObject(item);
        if (CObjectText* caption = GetCaption(i)) {
            caption->SetName(name + QLatin1Char(' ') + CaptionExtension());
            RefreshObject(caption);
        }
    }
    m_HoldObjectsList = holding;
    // When a caller is already holding the list, the request is passed up to that caller instead
    // of being built here.
    if (holding)
        m_ObjectsListAsked = true;
    else
        SltUpdateObjectsList(m_Title);
    GetCanvas()->update();
}

// Items

CObject* CPageGrid::AppendItem(CObject* item, const QString& projectDirectory)
{
    // Taken before the append, this is the new item's index.
    const int index = m_Items.size();
    AddObject(item, true);
    // Before the grid is computed (while the page element is read) the item
    // keeps its stored place; the renumbering that ends construction places it.
    const bool placed = CellsPerGridPage() > 0;
    const QRect cell = CellRect(index);
    // An unplaced item keeps its own visibility, and its caption copies it.
    const bool visible = placed ? GridPageOf(index) == m_CurrentGridPage : item->IsVisible();
    auto* position = dynamic_cast<CObjectPropertyPosition2D*>(
            item->GetPropertyByKey(QStringLiteral("Position")));
    auto* size = dynamic_cast<CObjectPropertySize2D*>(
            item->GetPropertyByKey(QStringLiteral("Size")));
    if (placed && position && size) {
        PlaceObject(item, position, size, cell.x(), cell.y(), cell.width(), cell.height());
        SetItemVisible(item, visible);
    }
    // The grid decides where the item sits, so the author cannot move it.
    item->SetPositionLocked(true);
    m_Items.append(item);
    // While the page element is read nobody is shown the list yet: the
    // renumbering that ends construction makes it once.
    if (placed)
        SltUpdateObjectsList(m_Title);
    // Its picture is read for its cell; while the page element is read that
    // is left to the renumbering that places it.
    if (placed) {
        // The image is invalidated before the refresh so the picture is read again at the cell's
        // size.
        item->InvalidateImage();
        RefreshObject(item);
    }

    CObjectPropertyText* source = CaptionSource(item);
    if (source) {
        // The source text gets the same fixed font as the caption built below.
        source->m_FontName = QStringLiteral("arial");
        source->m_FontSize = 8;
    }

    auto* caption = new CObjectText(item->GetName() + QLatin1Char(' ') + CaptionExtension(),
                                    nullptr, projectDirectory);
    AddObject(caption, false);
    if (placed)
        PlaceObject(caption, caption->m_Position, caption->m_Size, cell.x(),
                    cell.y() + cell.height() + 3, cell.width(), 12);
    SetItemVisible(caption, visible);
    // The screen's Color holds the caption colour, which SltCompositingColorChanged keeps in step
    // with the compositing.
    const CObjectPropertyColor* color = m_Screen->m_Color;
    caption->m_Text->SetTextInfo(STextInfo(source ? source->m_Caption : QString(),
                                           SFontInfo(QStringLiteral("arial"), 8), color->m_Red,
                                           color->m_Green, color->m_Blue));
    caption->SetPositionLocked(true);
    caption->m_Align->SetEntries(caption->m_Align->m_Entries, 1);
    // Appended at the same index as the item, keeping both lists parallel.
    m_Captions.append(caption);
    RefreshObject(caption);
    return item;
}

bool CPageGrid::RemoveSelectedItem()
{
    // Nothing is removed unless exactly one object is selected.
    if (GetSelection().size() != 1)
        return false;
    const int index = m_Items.indexOf(GetFirstSelectedObject());
    // A selected caption, button or screen is not an item, so nothing is removed.
    if (index < 0)
        return false;
    // The selection moves to the screen before the objects are removed.
    UnselectAll();
    SelectScreen();
    CObject* item = m_Items.takeAt(index);
    // The removed item leaves the pending set so that set holds no removed object.
    m_PicturesPending.remove(item);
    // value() gives null if the captions list is shorter, and the removeAt is guarded the same
    // way.
    CObject* caption = m_Captions.value(index);
    if (index < m_Captions.size())
        m_Captions.removeAt(index);
    RemoveObject(item);
    RemoveObject(caption);
    // Later items move back one cell and take the next lower number. Their pictures are not queued
    // again.
    RenumberItems(false);
    return true;
}

void CPageGrid::ShowNewItem(CObject* item)
{
    // Step to the new item's grid page from wherever the page stands; the grid
    // page shown may lie past the last item's after a removal, so both
    // directions are needed, and each step must make progress.
    const int target = GridPageOf(m_Items.indexOf(item));
    while (m_CurrentGridPage != target) {
        const int before = m_CurrentGridPage;
        if (m_CurrentGridPage < target)
            SltNextPage();
        else
            SltPreviousPage();
        // A step that does not move, as when SltNextPage is already at the last grid page, ends
        // the loop.
        if (m_CurrentGridPage == before)
            break;
    }
    UnselectAll();
    if (auto* canvasItem = dynamic_cast<CCanvasObjectItem*>(item->GetCanvasItem()))
        SelectItem(canvasItem, true);
    GetCanvas()->update();
}

void CPageGrid::UpdateCaptionText(const QString& itemName)
{
    // Only the first item with that name has its caption updated.
    for (int i = 0; i < m_Items.size(); ++i) {
        CObject* item = m_Items.at(i);
        if (item->GetName() != itemName)
            continue;
        CObjectText* caption = GetCaption(i);
        const CObjectPropertyText* source = CaptionSource(item);
        if (caption && source) {
            // Only the text is copied; the caption's font and colour stay as they are.
            caption->m_Text->m_Caption = source->m_Caption;
            caption->UpdateItem();
        }
        return;
    }
}

// Paging

void CPageGrid::ShowGridPage(int gridPage, bool visible)
{
    const int cells = CellsPerGridPage();
    if (cells <= 0 || gridPage < 0)
        return;
    // Computed in 64 bits. The end is clamped to the item count, so with 6 cells and 14 items grid
    // page 2 covers indices 12 and 13 only.
    const qint64 first = qint64(gridPage) * cells;
    const qint64 end = qMin<qint64>(first + cells, m_Items.size());
    for (qint64 i = first; i < end; ++i) {
        SetItemVisible(m_Items.at(int(i)), visible);
        if (CObjectText* caption = GetCaption(int(i)))
            SetItemVisible(caption, visible);
    }
    if (!visible)
        return;
    // Pictures left unread while their grid page was not shown. Reading them
    // changes what the canvas shows, not the project: the signals that tell
    // of changed properties (and mark the project modified) stay unsent.
    const QSignalBlocker quiet(this);
    for (qint64 i = first; i < end; ++i) {
        CObject* item = m_Items.at(int(i));
        // remove() is true only for a pending item, so each picture is read once per queueing.
        if (m_PicturesPending.remove(item)) {
            item->InvalidateImage();
            RefreshObject(item);
        }
    }
}

void CPageGrid::LoadPendingPicture(int index)
{
    CObject* item = m_Items.at(index);
    // Items on other grid pages stay pending.
    if (GridPageOf(index) == m_CurrentGridPage && m_PicturesPending.remove(item))
        item->InvalidateImage();
}

void CPageGrid::SltNextPage()
{
    const int cells = CellsPerGridPage();
    // The last grid page is (count - 1) / cells. With 12 items and 6 cells that is 1, and from
    // there no step is taken.
    if (m_Items.isEmpty() || cells <= 0
        || m_CurrentGridPage >= (m_Items.size() - 1) / cells)
        return;
    // The selection moves to the screen because a selected item may be about to be hidden.
    UnselectAll();
    SelectScreen();
    ShowGridPage(m_CurrentGridPage, false);
    ++m_CurrentGridPage;
    ShowGridPage(m_CurrentGridPage, true);
    GetCanvas()->update();
}

void CPageGrid::SltPreviousPage()
{
    if (m_CurrentGridPage <= 0)
        return;
    UnselectAll();
    SelectScreen();
    ShowGridPage(m_CurrentGridPage, false);
    --m_CurrentGridPage;
    ShowGridPage(m_CurrentGridPage, true);
    GetCanvas()->update();
}

// Buttons

void CPageGrid::PlaceSideButton(CObjectButton* button, bool refresh)
{
    // The size may come from the property sheet, which takes any int.
    const int width = ValueLimits::LimitedSize(button->m_Size->m_Width);
    const int height = ValueLimits::LimitedSize(button->m_Size->m_Height);
    // The previous button sits 5 from the left edge, the next button 5 from the right, both
    // centred vertically. A 40 by 60 button on an 800 by 600 canvas goes to x 755, y 270.
    const int x = button == m_PrevButton ? 5 : CanvasWidth() - width - 5;
    PlaceButton(button, x, (CanvasHeight() - height) / 2, refresh);
}

void CPageGrid::PlaceSideButtons(bool refresh)
{
    PlaceSideButton(m_PrevButton, refresh);
    PlaceSideButton(m_NextButton, refresh);
}

void CPageGrid::SltChangeBackButton(const QString& normal, const QString& over,
                                    const QString& click)
{
    ChangeBackButton(m_BackButton, normal, over, click);
}

void CPageGrid::SltChangePrevButton(const QString& normal, const QString& over,
                                    const QString& click)
{
    // Kept in the options, which FinishConstruction reads to load the side-button pictures.
    m_Options.PrevNormal = normal;
    m_Options.PrevOver = over;
    m_Options.PrevClick = click;
    SetButtonPictures(m_PrevButton, normal, over, click);
    PlaceSideButton(m_PrevButton, true);
}

void CPageGrid::SltChangeNextButton(const QString& normal, const QString& over,
                                    const QString& click)
{
    m_Options.NextNormal = normal;
    m_Options.NextOver = over;
    m_Options.NextClick = click;
    SetButtonPictures(m_NextButton, normal, over, click);
    PlaceSideButton(m_NextButton, true);
}

void CPageGrid::SltDoubleClick(CObject* object)
{
    if (!object)
        return;
    // Other objects are left to the subclass's override.
    if (object == m_PrevButton || object == m_NextButton)
        emit ShowOptionsGalleries();
    else if (object == m_BackButton)
        emit ShowOptionsGeneral();
}

// Screen size, layout, colours

void CPageGrid::SltChangeResolution(const QSize& size)
{
    UnselectAll();
    SelectScreen();
    // The base resizes the canvas first. The grid and buttons are then placed for the new size,
    // and every picture is queued because cells change size.
    CPage::SltChangeResolution(size);
    ComputeGrid(CanvasWidth(), CanvasHeight());
    PlaceBackButton(m_BackButton, false);
    PlaceSideButtons(false);
    RenumberItems(true);
    GetCanvas()->update();
}

void CPageGrid::SltUpdateLayout(CObjectCompositing* compositing)
{
    if (!compositing || compositing != m_Compositing)
        return;
    const CObjectPropertySize2D* layout = m_Compositing->m_Layout;
    // The comparison uses the clamped values, so with 2 columns in use a layout width of 1 counts
    // as no change and is not written back.
    if (qMax(2, layout->m_Width) == m_Columns && qMax(2, layout->m_Height) == m_Rows)
        return;
    TakeLayout();
    // The grid fills the page's screen, whatever size the author gave the
    // page's window.
    ComputeGrid(CanvasWidth(), CanvasHeight());
    RenumberItems(true);
}

void CPageGrid::SltCompositingColorChanged(CObjectCompositing* compositing)
{
    if (!compositing || compositing != m_Compositing)
        return;
    const CObjectPropertyColor* color = m_Compositing->m_TextColor;
    // New captions take their colour from the screen, while existing captions are written directly
    // here.
    SetPropertyRGB(m_Screen->m_Color, color->m_Red, color->m_Green, color->m_Blue);
    for (CObject* object : std::as_const(m_Captions)) {
        // The static_cast relies on m_Captions holding only the CObjectText captions that
        // AppendItem creates.
        CObjectPropertyText* text = static_cast<CObjectText*>(object)->m_Text;
        text->m_Red = color->m_Red;
        text->m_Green = color->m_Green;
        text->m_Blue = color->m_Blue;
    }
    GetCanvas()->update();
}

void CPageGrid::SltRefresh()
{
    UnselectAll();
    SelectScreen();
    const QList<CObject*> objects = {m_Screen, m_Compositing, m_PrevButton, m_NextButton,
                                     m_BackButton};
    // The objects list is made once after all refreshes (see RenumberItems).
    const bool holding = m_HoldObjectsList;
    m_HoldObjectsList = true;
    // Cleared so the list is rebuilt only if one of the refreshes below asks for it.
    m_ObjectsListAsked = false;
    for (CObject* object : std::as_const(objects)) {
        object->InvalidateImage();
        RefreshObject(object);
    }
    // The items' pictures are read again as their grid page is shown.
    m_PicturesPending.clear();
    for (int i = 0; i < m_Items.size(); ++i) {
        m_PicturesPending.insert(m_Items.at(i));
        LoadPendingPicture(i);
        RefreshObject(m_Items.at(i));
    }
    m_HoldObjectsList = holding;
    // Unlike RenumberItems, the list is built only when something asked for it.
    if (!holding && m_ObjectsListAsked)
        SltUpdateObjectsList(m_Title);
    PlaceBackButton(m_BackButton, true);
    PlaceSideButtons(true);
}

// Lists and element

QList<CObject*> CPageGrid::ListedObjects() const
{
    // Items come first, then the fixed objects; this is the set whose properties are listed.
    QList<CObject*> objects = m_Items;
    objects << m_Compositing << m_PrevButton << m_NextButton << m_BackButton << m_Screen;
    return objects;
}

void CPageGrid::SltUpdateObjectsList(const QString& title)
{
    if (title != m_Title)
        return;
    emit ClearObjectsList();
    // Items are listed last first, with the file's base name in brackets, such as "Image 2
    // [sunset]"; the fixed objects follow them.
    for (int i = m_Items.size() - 1; i >= 0; --i) {
        CObject* item = m_Items.at(i);
        emit AddObjectToList(this,
                             item->GetName() + QStringLiteral(" [")
                                     + FileBaseName(ItemFileName(item)) + QLatin1Char(']'),
                             item->GetType(), IsObjectSelected(item));
    }
    for (CObject* object : {static_cast<CObject*>(m_Compositing),
                            static_cast<CObject*>(m_NextButton),
                            static_cast<CObject*>(m_PrevButton),
                            static_cast<CObject*>(m_BackButton),
                            static_cast<CObject*>(m_Screen)}) {
        if (object)
            emit AddObjectToList(this, object->GetName(), object->GetType(),
                                 IsObjectSelected(object));
    }
}

void CPageGrid::SltUpdateObjectsProperties(const QString& title)
{
    if (title != m_Title)
        return;
    ListProperties(ListedObjects());
}

void CPageGrid::SltOwnUpdateObjectsList()
{
    if (m_HoldObjectsList) {
        // While the list is held, the request is recorded for the holder to serve.
        m_ObjectsListAsked = true;
        return;
    }
    SltUpdateObjectsList(m_Title);
}

QDomElement CPageGrid::ToXML(QDomDocument* document, const QString& name, bool forScript,
                             const QString& projectDir)
{
    QDomElement page = document->createElement(ElementTag());
    page.setAttribute(QStringLiteral("Name"), name);
    // Fixed objects are written first, under the IDs that ReadCommonChild matches when the buttons
    // are read back. The compositing is matched by its tag rather than its ID.
    const QList<QPair<CObject*, QString>> fixed = {
            {m_Screen, QStringLiteral("Screen")},
            {m_BackButton, QStringLiteral("ButtonBack")},
            {m_PrevButton, QStringLiteral("ButtonPrev")},
            {m_NextButton, QStringLiteral("ButtonNext")},
            {m_Compositing, QStringLiteral("Compositing")}};
    for (const auto& entry : fixed)
        page.appendChild(entry.first->ToXML(document, entry.first->GetName(), entry.second,
                                            forScript, projectDir));
    const QString itemId = ItemId();
    // Items are written in grid order under the subclass's item ID, so reading them back keeps
    // their numbering.
    for (CObject* item : std::as_const(m_Items))
        page.appendChild(item->ToXML(document, item->GetName(), itemId, forScript, projectDir));
    return page;
}
