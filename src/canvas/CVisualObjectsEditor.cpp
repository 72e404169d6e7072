/*
 * Shows and edits the visual objects of one page on a QGraphicsScene, whose root rectangle clips
 * every object item, selection handle and the rubber band to the page. AddObject makes a
 * CCanvasObjectItem for an object, links the two both ways and records the item in m_Items and,
 * per object, in m_ObjectItems; DeleteObjectItems and SltClear take items away again. Mouse and
 * arrow-key events select items into m_Selection, whose first record is the one whose handles
 * follow size changes, and move unlocked objects, writing their Position properties back and
 * emitting signals. RefreshObject and UpdateObjectItem read and clear each property's changed flag
 * and update the item, handles, sizes and other views by object type, checking after each emitted
 * signal through a QPointer that the object still exists.
 */
#include "canvas/CVisualObjectsEditor.h"

#include "canvas/CBuiltinPictures.h"
#include "canvas/CCanvasObjectItem.h"
#include "base/ImageFile.h"
#include "base/ValueLimits.h"

#include <QFontMetrics>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// Largest canvas (in pixels) for which a background picture is scaled.
constexpr qint64 MaxBackgroundPixels = qint64(8192) * 8192;

// Handle size and its offsets from the item's corners.
constexpr int HandleSize = 8;

// Reads and clears a property's changed flag.
bool TakeChanged(CObjectProperty* property)
{
    // A null property counts as unchanged; clearing the flag means each change is acted on once,
    // so a second RefreshObject without new edits does nothing.
    if (!property || !property->m_Changed)
        return false;
    property->m_Changed = false;
    return true;
}

// Any int may arrive in the colour fields; each channel is kept within 0..255, e.g. (300, -4, 128)
// gives (255, 0, 128).
QColor ClampedColor(int red, int green, int blue)
{
    return QColor(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
}

// The object's name is what the list signals carry; an empty string when the item or its object is
// gone.
QString ObjectName(const CCanvasObjectItem* item)
{
    const CObject* object = item ? item->GetObject() : nullptr;
    return object ? object->GetName() : QString();
}

// Handles are children of the root, not of the object item, so they are placed in canvas
// coordinates, clipped to the page and deleted with the root's other children in SltClear.
QGraphicsRectItem* MakeHandle(QGraphicsItem* parent, qreal z)
{
    // A filled 8 x 8 square: the outline has the fill's colour, so the
    // brush alone covers exactly the handle's pixels.
    auto* handle = new QGraphicsRectItem(QRectF(0, 0, HandleSize, HandleSize), parent);
    handle->setPen(Qt::NoPen);
    handle->setBrush(QBrush(Qt::gray, Qt::SolidPattern));
    handle->setZValue(z);
    handle->show();
    return handle;
}

} // namespace

// Flags are applied only when some are given; a null or empty name gets the default object name.
// The scene keeps no spatial index: hits are found by ItemAt walking m_Items.
CVisualObjectsEditor::CVisualObjectsEditor(int canvasWidth, int canvasHeight, QWidget* parent,
                                           const char* name, Qt::WindowFlags flags)
    : QGraphicsView(parent)
{
    if (flags)
        setWindowFlags(flags);
    setObjectName(name && *name ? QString::fromLatin1(name)
                                : QStringLiteral("VisualObjectsEditor"));

    m_Canvas = new QGraphicsScene(this);
    m_Canvas->setObjectName(QStringLiteral("Canvas"));
    m_Canvas->setItemIndexMethod(QGraphicsScene::NoIndex);
    // The root draws nothing itself; its rectangle is the page size and clips every child, so
    // items, handles or the band reaching past the page are cut off there.
    m_Root = new QGraphicsRectItem();
    m_Root->setPen(Qt::NoPen);
    m_Root->setBrush(Qt::NoBrush);
    m_Root->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    m_Root->setFlag(QGraphicsItem::ItemHasNoContents);
    m_Canvas->addItem(m_Root);

    setScene(m_Canvas);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The background is painted by drawBackground over the whole viewport, so partial updates
    // could leave stale page edges.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setDragMode(QGraphicsView::NoDrag);
    setFocusPolicy(Qt::StrongFocus);

    // Width 0 makes a cosmetic pen: the dotted band stays one pixel wide whatever the view's
    // scale.
    m_RubberBandPen = QPen(QBrush(Qt::gray), 0, Qt::DotLine);
    // This item is never added to the scene; UpdateVideoItem uses it only to measure the natural
    // size of a view picture.
    m_MeasuringItem = std::make_unique<CCanvasObjectItem>(QImage());

    // Must come after m_Root exists, since ResizeCanvas sets the root's rectangle as well as the
    // scene's.
    ResizeCanvas(canvasWidth, canvasHeight);
}

// Deleting the scene deletes the root and all its children; the lists and pointers are emptied
// first so no member refers to a freed item afterwards.
CVisualObjectsEditor::~CVisualObjectsEditor()
{
    // The object items, handles and rubber band go with the canvas; the
    // objects themselves belong to the page.
    m_Items.clear();
    m_ObjectItems.clear();
    m_Selection.clear();
    m_DragItem = nullptr;
    m_RubberBand = nullptr;
    delete m_Canvas;
    m_Canvas = nullptr;
    m_Root = nullptr;
}

void CVisualObjectsEditor::ResizeCanvas(int width, int height)
{
    // Negative sizes become 0, giving an empty page rather than an inverted rectangle.
    width = qMax(0, width);
    height = qMax(0, height);
    m_Canvas->setSceneRect(0, 0, width, height);
    m_Root->setRect(0, 0, width, height);
    // The widget takes the size it asks for with the new scene rectangle.
    resize(sizeHint());
    m_Canvas->update();
}

// The size given to ResizeCanvas, kept by the root item: a 0 x 0 scene
// rectangle is a null one, for which the scene reports its items' bounds.
int CVisualObjectsEditor::CanvasWidth() const
{
    // The root's qreal width is truncated to int; it equals the int given to ResizeCanvas, after
    // negatives became 0.
    return static_cast<int>(m_Root->rect().width());
}

int CVisualObjectsEditor::CanvasHeight() const
{
    return static_cast<int>(m_Root->rect().height());
}

void CVisualObjectsEditor::SetBackgroundColor(const QColor& color)
{
    m_BackgroundColor = color;
    // Drops any cached background so drawBackground runs again with the new colour.
    resetCachedContent();
    m_Canvas->update();
}

void CVisualObjectsEditor::SetBackgroundPixmap(const QPixmap& pixmap)
{
    m_BackgroundPixmap = pixmap;
    resetCachedContent();
    m_Canvas->update();
}

// ---------------------------------------------------------------------------
// Selection

CCanvasObjectItem* CVisualObjectsEditor::GetFirstSelectedItem() const
{
    // The first record is the reference item: its change triggers UpdateProperties and
    // ResizeFirstHandles adjusts only its handles.
    return m_Selection.isEmpty() ? nullptr : m_Selection.first().m_Item;
}

CObject* CVisualObjectsEditor::GetFirstSelectedObject() const
{
    const CCanvasObjectItem* item = GetFirstSelectedItem();
    return item ? item->GetObject() : nullptr;
}

bool CVisualObjectsEditor::IsItemSelected(const CCanvasObjectItem* item) const
{
    for (const SSelectedItem& record : m_Selection)
        if (record.m_Item == item)
            return true;
    return false;
}

bool CVisualObjectsEditor::IsObjectSelected(const CObject* object) const
{
    // A null object never matches, even when a record's item has lost its object.
    if (!object)
        return false;
    for (const SSelectedItem& record : m_Selection)
        if (record.m_Item && record.m_Item->GetObject() == object)
            return true;
    return false;
}

// Selecting appends a record, ignoring an item already in the list; unselecting removes the last
// record for the item with its handles. Either way the list view is told by name. UpdateProperties
// runs only when the first item changed and something stays selected: with [A, B], unselecting A
// makes B first and calls it; unselecting B leaves A first and does not.
void CVisualObjectsEditor::SelectItem(CCanvasObjectItem* item, bool select)
{
    if (!item)
        return;
    CCanvasObjectItem* first = GetFirstSelectedItem();
    if (select) {
        if (IsItemSelected(item))
            return;
        SSelectedItem record;
        record.m_Item = item;
        // A hidden item gets a record without handles; HasHandles is then false, so placing and
        // moving skip it.
        if (item->isVisible())
            CreateHandles(record);
        m_Selection.append(record);
        emit SelectObjectInList(ObjectName(item), true);
    } else {
        int index = -1;
        for (int i = m_Selection.size() - 1; i >= 0; --i) {
            if (m_Selection.at(i).m_Item == item) {
                index = i;
                break;
            }
        }
        if (index < 0)
            return;
        SSelectedItem record = m_Selection.takeAt(index);
        DeleteHandles(record);
        emit SelectObjectInList(ObjectName(item), false);
    }
    // Emptying the selection does not call UpdateProperties.
    if (m_Selection.isEmpty())
        return;
    if (m_Selection.first().m_Item != first)
        UpdateProperties();
}

void CVisualObjectsEditor::UnselectAll()
{
    // Unlike SltUnselectAll, this emits UnselectAllObjectsList and does not repaint the canvas.
    for (SSelectedItem& record : m_Selection)
        DeleteHandles(record);
    m_Selection.clear();
    emit UnselectAllObjectsList();
}

void CVisualObjectsEditor::CreateHandles(SSelectedItem& record)
{
    const CCanvasObjectItem* item = record.m_Item;
    // One above the item's depth, so the handles are drawn over their own item.
    const qreal z = item->zValue() + 1;
    record.m_TopLeft = MakeHandle(m_Root, z);
    record.m_BottomLeft = MakeHandle(m_Root, z);
    record.m_BottomRight = MakeHandle(m_Root, z);
    record.m_TopRight = MakeHandle(m_Root, z);
    PlaceHandles(record, static_cast<int>(item->x()), static_cast<int>(item->y()), item->Width(),
                 item->Height());
}

void CVisualObjectsEditor::DeleteHandles(SSelectedItem& record)
{
    delete record.m_TopLeft;
    delete record.m_BottomLeft;
    delete record.m_BottomRight;
    delete record.m_TopRight;
    record.m_TopLeft = nullptr;
    record.m_BottomLeft = nullptr;
    record.m_BottomRight = nullptr;
    record.m_TopRight = nullptr;
}

// Each 8 px handle overhangs its corner by 3 px outward and covers 5 px inward. Item at (100, 50),
// size 40 x 20: top-left (97, 47), bottom-left (97, 65), bottom-right (135, 65), top-right (135,
// 47); the bottom-right handle spans 135..142, covering the last pixel column 139.
void CVisualObjectsEditor::PlaceHandles(SSelectedItem& record, int x, int y, int w, int h)
{
    if (!record.HasHandles())
        return;
    // Places and sizes from a received file may be any int: the corners are
    // computed from limited values.
    x = ValueLimits::LimitedCoordinate(x);
    y = ValueLimits::LimitedCoordinate(y);
    w = ValueLimits::LimitedCoordinate(w);
    h = ValueLimits::LimitedCoordinate(h);
    record.m_TopLeft->setPos(x - 3, y - 3);
    record.m_BottomLeft->setPos(x - 3, y + h - 5);
    record.m_BottomRight->setPos(x + w - 5, y + h - 5);
    record.m_TopRight->setPos(x + w - 5, y - 3);
}

void CVisualObjectsEditor::MoveHandlesBy(SSelectedItem& record, qreal dx, qreal dy)
{
    // Records without handles (hidden items) are left alone; the handles keep their offsets and
    // move by the item's delta.
    if (!record.HasHandles())
        return;
    for (QGraphicsRectItem* handle :
         {record.m_TopLeft, record.m_BottomLeft, record.m_BottomRight, record.m_TopRight})
        handle->moveBy(dx, dy);
}

// After a resize only the first record's handles are adjusted, and only when moveHandles is set;
// the top-left handle stays, since a resize keeps the item's position.
void CVisualObjectsEditor::ResizeFirstHandles(bool moveHandles, CCanvasObjectItem* item)
{
    if (!moveHandles || m_Selection.isEmpty() || !item)
        return;
    SSelectedItem& record = m_Selection.first();
    if (!record.HasHandles())
        return;
    const int x = ValueLimits::LimitedCoordinate(item->x());
    const int y = ValueLimits::LimitedCoordinate(item->y());
    const int w = ValueLimits::LimitedCoordinate(item->Width());
    const int h = ValueLimits::LimitedCoordinate(item->Height());
    record.m_BottomLeft->setY(y + h - 5);
    record.m_BottomRight->setPos(x + w - 5, y + h - 5);
    record.m_TopRight->setX(x + w - 5);
}

// ---------------------------------------------------------------------------
// Hits, moves and the rubber band

QPoint CVisualObjectsEditor::CanvasPoint(const QPoint& viewportPosition) const
{
    // Viewport position to scene coordinates, each limited to an int coordinate, so the hit tests
    // and drag deltas work in whole canvas pixels.
    const QPointF point = mapToScene(viewportPosition);
    return QPoint(ValueLimits::LimitedCoordinate(point.x()),
                  ValueLimits::LimitedCoordinate(point.y()));
}

CCanvasObjectItem* CVisualObjectsEditor::ItemAt(const QPoint& point) const
{
    // Highest depth first; among equal depths the later item lies on top,
    // as it is painted last.
    CCanvasObjectItem* best = nullptr;
    for (CCanvasObjectItem* item : m_Items) {
        // Items without an object, hidden items and items whose HitTest fails (including a cleared
        // hit-test flag) are skipped. With equal depths the >= keeps the later item: A then B,
        // both at depth 2, gives B.
        if (!item->GetObject() || !item->isVisible() || !item->HitTest(point))
            continue;
        if (!best || item->zValue() >= best->zValue())
            best = item;
    }
    return best;
}

bool CVisualObjectsEditor::WritePosition(CObject* object, int x, int y)
{
    // Only types from OBJECT_BUTTON to OBJECT_IMAGE in the type enumeration get their Position
    // written; false also when no Position2D property exists.
    if (!object || object->GetType() < OBJECT_BUTTON || object->GetType() > OBJECT_IMAGE)
        return false;
    auto* position =
        dynamic_cast<CObjectPropertyPosition2D*>(object->GetPropertyByKey(QStringLiteral("Position")));
    if (!position)
        return false;
    SetPropertyXY(position, x, y);
    return true;
}

// The new place is limited first, then the handles are shifted by the change actually made, so
// they stay on the item even when the limit cut the move short. The object's own position is set
// only when this item is its canvas item.
void CVisualObjectsEditor::MoveRecord(const SSelectedItem& record, int dx, int dy)
{
    CCanvasObjectItem* item = record.m_Item;
    const QPointF old = item->pos();
    const int x = ValueLimits::LimitedCoordinate(old.x() + dx);
    const int y = ValueLimits::LimitedCoordinate(old.y() + dy);
    // Keeps the object's own position in step with its item.
    CObject* object = item->GetObject();
    if (object && object->GetCanvasItem() == item)
        object->SetPosition(x, y);
    item->setPos(x, y);
    // MoveHandlesBy takes a non-const record; the copy holds the same handle pointers, so the real
    // handles move.
    SSelectedItem moved = record;
    MoveHandlesBy(moved, x - old.x(), y - old.y());
}

void CVisualObjectsEditor::DeleteRubberBand()
{
    delete m_RubberBand;
    m_RubberBand = nullptr;
}

// Every button is accepted, only the left acts. Shift alone toggles the hit item's selection; a
// plain click on an unselected item replaces the selection and on a selected one keeps it, so the
// whole group drags; a click on no item starts a rubber band.
void CVisualObjectsEditor::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = CanvasPoint(event->position().toPoint());
    m_LastPoint = point;
    CCanvasObjectItem* item = ItemAt(point);
    // Shift must be the only modifier and no other button may be held besides the one pressed.
    const bool shiftOnly = event->modifiers() == Qt::ShiftModifier
                           && (event->buttons() & ~event->button()) == Qt::NoButton;
    if (item && shiftOnly) {
        // When the screen is the only selection, shift-clicking an object replaces it rather than
        // adding to it.
        if (m_Selection.size() == 1 && IsScreenSelected())
            UnselectAll();
        SelectItem(item, !IsItemSelected(item));
    } else if (item) {
        if (!IsItemSelected(item))
            UnselectAll();
        m_DragItem = item;
        SelectItem(item, true);
    } else {
        m_DragItem = nullptr;
        DeleteRubberBand();
        // The band starts 1 x 1 at the press point, a child of the root at depth 1024, above the
        // items.
        m_RubberBand = new QGraphicsRectItem(QRectF(0, 0, 1, 1), m_Root);
        m_RubberBand->setPos(point);
        m_RubberBand->setPen(m_RubberBandPen);
        m_RubberBand->setBrush(Qt::NoBrush);
        m_RubberBand->setZValue(1024);
        m_RubberBand->show();
    }
    m_Canvas->update();
}

void CVisualObjectsEditor::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint point = CanvasPoint(event->position().toPoint());
    // Each move adds only the distance since the last event: press at (10, 10), move to (13, 12)
    // gives dx 3, dy 2, and m_LastPoint becomes (13, 12). Locked and position-locked objects stay
    // put while the others move.
    if (m_DragItem) {
        const int dx = point.x() - m_LastPoint.x();
        const int dy = point.y() - m_LastPoint.y();
        for (int i = 0; i < m_Selection.size(); ++i) {
            const SSelectedItem record = m_Selection.at(i);
            CObject* object = record.m_Item->GetObject();
            if (!object || object->IsLocked() || object->IsPositionLocked())
                continue;
            MoveRecord(record, dx, dy);
            const int x = static_cast<int>(record.m_Item->x());
            const int y = static_cast<int>(record.m_Item->y());
            // Only an image object whose Position could be written reports its new place, tagged
            // with m_VideoName.
            if (WritePosition(object, x, y) && object->GetType() == OBJECT_IMAGE)
                emit UpdateViewPosition(m_VideoName, SCoord2D(x, y));
            emit UpdateObjectProperties();
        }
        m_LastPoint = point;
        m_Canvas->update();
    } else if (m_RubberBand) {
        // The band's rectangle is relative to its position; normalizing lets it grow up or left:
        // origin (50, 50), point (20, 40) gives rectangle (-30, -10, 30, 10).
        const QPoint origin = m_RubberBand->pos().toPoint();
        m_RubberBand->setRect(QRectF(0, 0, point.x() - origin.x(), point.y() - origin.y())
                                  .normalized());
        m_Canvas->update();
    }
}

void CVisualObjectsEditor::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Any release ends a drag; an item drag leaves the selection as it is.
    m_DragItem = nullptr;
    if (m_RubberBand) {
        const QPoint point = CanvasPoint(event->position().toPoint());
        const QPoint origin = m_RubberBand->pos().toPoint();
        const int dx = point.x() - origin.x();
        const int dy = point.y() - origin.y();
        m_RubberBand->setRect(QRectF(0, 0, dx, dy).normalized());
        // The band covers the pixels between the press and the release
        // point, whichever way it was dragged.
        const QRect band(qMin(origin.x(), point.x()), qMin(origin.y(), point.y()), qAbs(dx),
                         qAbs(dy));
        const CObjectScreen* screen = GetScreen();
        bool caught = false;
        // Loops over a copy of m_Items, so changes to the list during the loop do not alter the
        // walk.
        const QList<CCanvasObjectItem*> items = m_Items;
        for (CCanvasObjectItem* item : items) {
            const CObject* object = item->GetObject();
            // The screen returned by GetScreen is never caught by the band.
            if (!object || (screen && object == screen))
                continue;
            // A click without dragging gives a 0 x 0 band, which intersects nothing, so it just
            // clears the selection.
            if (!item->GetHitTestFlag() || !band.intersects(item->CanvasRect()))
                continue;
            // The old selection is dropped once, at the first caught item, so caught items add up.
            if (!caught) {
                UnselectAll();
                caught = true;
            }
            SelectItem(item, true);
        }
        if (!caught)
            UnselectAll();
        DeleteRubberBand();
        m_Canvas->update();
    }
    // SelectScreen does nothing here.
    if (m_Selection.isEmpty())
        SelectScreen();
}

void CVisualObjectsEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Emits for the topmost item that passes the same hit test as a click.
    CCanvasObjectItem* item = ItemAt(CanvasPoint(event->position().toPoint()));
    if (item && item->GetObject())
        emit DoubleClick(item->GetObject());
}

// Each arrow moves the selection one canvas pixel; screen selections and locked objects do not
// move.
void CVisualObjectsEditor::keyPressEvent(QKeyEvent* event)
{
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        // Other keys go to the parent widget; they never scroll the view.
        event->ignore();
        return;
    }
    // Arrow keys move the selection and never scroll the view.
    event->accept();
    if (m_Selection.isEmpty() || IsScreenSelected())
        return;
    for (int i = 0; i < m_Selection.size(); ++i) {
        const SSelectedItem record = m_Selection.at(i);
        CObject* object = record.m_Item->GetObject();
        if (object && !object->IsLocked() && !object->IsPositionLocked()) {
            MoveRecord(record, dx, dy);
            WritePosition(object, static_cast<int>(record.m_Item->x()),
                          static_cast<int>(record.m_Item->y()));
            emit UpdateObjectProperties();
        }
        m_Canvas->update();
    }
}

void CVisualObjectsEditor::drawBackground(QPainter* painter, const QRectF& rect)
{
    // Outside the page: the widget's dark shade; inside: the background
    // colour with the background picture tiled over it.
    painter->fillRect(rect, palette().color(QPalette::Dark));
    // The scene rectangle is the page: the colour and picture are painted only where the exposed
    // area meets it.
    const QRectF page = m_Canvas->sceneRect();
    const QRectF exposed = rect & page;
    if (exposed.isEmpty())
        return;
    painter->fillRect(exposed, m_BackgroundColor);
    if (!m_BackgroundPixmap.isNull()) {
        painter->save();
        painter->setClipRect(exposed);
        // The tiles start at the page's top-left corner, whatever part is exposed, so repaints of
        // parts line up.
        painter->drawTiledPixmap(page, m_BackgroundPixmap);
        painter->restore();
    }
}

// ---------------------------------------------------------------------------
// Virtual operations and slots

CObjectScreen* CVisualObjectsEditor::GetScreen()
{
    // No screen here: the rubber band then excludes nothing as a screen.
    return nullptr;
}

void CVisualObjectsEditor::SelectScreen()
{
}

bool CVisualObjectsEditor::IsScreenSelected()
{
    return false;
}

void CVisualObjectsEditor::UpdateProperties()
{
}

void CVisualObjectsEditor::SltUpdateObjectsProperties(const QString&)
{
}

// Acts only when addressed to this view; every item whose object has the name is selected or
// unselected, and the canvas repaints only when one matched.
void CVisualObjectsEditor::SltSelect(CVisualObjectsEditor* view, const QString& name, bool select)
{
    if (view != this)
        return;
    bool matched = false;
    const QList<CCanvasObjectItem*> items = m_Items;
    for (CCanvasObjectItem* item : items) {
        const CObject* object = item->GetObject();
        if (!object || object->GetName() != name)
            continue;
        SelectItem(item, select);
        matched = true;
    }
    if (matched)
        m_Canvas->update();
}

void CVisualObjectsEditor::SltUnselectAll(CVisualObjectsEditor* view)
{
    if (view != this)
        return;
    // The same work as UnselectAll, but without telling the list and with a repaint.
    for (SSelectedItem& record : m_Selection)
        DeleteHandles(record);
    m_Selection.clear();
    m_Canvas->update();
}

void CVisualObjectsEditor::SltUpdateObject(CVisualObjectsEditor* view)
{
    // Applies the pending changes of the first selected object with moveHandles set, so its
    // handles follow moves and resizes.
    if (view != this || m_Selection.isEmpty())
        return;
    CCanvasObjectItem* item = m_Selection.first().m_Item;
    if (CObject* object = item->GetObject())
        UpdateObjectItem(object, item, true);
}

void CVisualObjectsEditor::SltLanguageChange()
{
    setWindowTitle(tr("Visual objects editor"));
}

// The lists are emptied before the deletes so none holds freed items; every child of the root goes
// (items, handles, band), while the root stays and the objects are left to the page.
void CVisualObjectsEditor::SltClear()
{
    m_Selection.clear();
    m_Items.clear();
    m_ObjectItems.clear();
    m_DragItem = nullptr;
    m_RubberBand = nullptr;
    const QList<QGraphicsItem*> children = m_Root->childItems();
    for (QGraphicsItem* child : children)
        delete child;
    m_Canvas->update();
}

// ---------------------------------------------------------------------------
// Object items

QSize CVisualObjectsEditor::AddObject(CObject* object, bool hitTest)
{
    // Each call makes a new item, even for an object already shown: the object then points at the
    // newest item, while m_ObjectItems lists them all. A picture object without a picture shows
    // the placeholder. Returns the new item's size.
    if (!object)
        return QSize();
    CCanvasObjectItem* item = nullptr;
    if (object->IsDrawnAsPicture()) {
        const QImage* picture = object->GetPicture();
        item = new CCanvasObjectItem(picture ? *picture : CBuiltinPictures::Placeholder(), m_Root);
    } else {
        item = new CCanvasObjectItem(object->GetTextInfo(), m_Root);
    }
    item->SetObject(object);
    // Two-way link: the item clears the object's pointer when destroyed.
    object->SetCanvasItem(item);
    item->setPos(object->GetX(), object->GetY());
    item->setZValue(object->GetZ());
    item->SetHitTestFlag(hitTest);
    item->setVisible(object->IsVisible());
    m_Items.append(item);
    m_ObjectItems[object].append(item);
    return item->Size();
}

CCanvasObjectItem* CVisualObjectsEditor::GetObjectItem(const CObject* object)
{
    // Null when the object's item is not a canvas object item.
    return object ? dynamic_cast<CCanvasObjectItem*>(object->GetCanvasItem()) : nullptr;
}

void CVisualObjectsEditor::DeleteObjectItems(CObject* object)
{
    if (!object)
        return;
    // The object's items: those made for it by AddObject, which also made
    // any item the object refers to.
    const QList<CCanvasObjectItem*> items = m_ObjectItems.value(object);
    for (CCanvasObjectItem* item : items) {
        // All records for the item go, each with its handles, walking backwards so removal does
        // not skip any.
        for (int i = m_Selection.size() - 1; i >= 0; --i) {
            if (m_Selection.at(i).m_Item == item) {
                DeleteHandles(m_Selection[i]);
                m_Selection.removeAt(i);
            }
        }
        if (m_DragItem == item)
            m_DragItem = nullptr;
        m_Items.removeAll(item);
        delete item;
    }
    m_ObjectItems.remove(object);
}

void CVisualObjectsEditor::RefreshObject(CObject* object)
{
    if (!object)
        return;
    // Only the object's own items are looked at, so that refreshing every
    // object of a page takes time in proportion to their number. An update
    // emits signals whose receivers may delete items: each is checked again.
    const QList<CCanvasObjectItem*> items = m_ObjectItems.value(object);
    for (CCanvasObjectItem* item : items) {
        // With a single item there is nothing else a signal could have removed; otherwise the item
        // is checked again in the current map.
        if (items.size() == 1 || m_ObjectItems.value(object).contains(item))
            UpdateObjectItem(object, item, false);
    }
}

// The item is moved to the property's place; the first selection record's handles are shifted by
// the same delta as the item.
void CVisualObjectsEditor::ApplyPosition(CObject* object, CObjectPropertyPosition2D* position,
                                         CCanvasObjectItem* item, bool moveHandles)
{
    int x = 0;
    int y = 0;
    GetPropertyXY(position, x, y);
    const QPointF old = item->pos();
    if (object->GetCanvasItem() == item)
        object->SetPosition(x, y);
    item->setPos(x, y);
    if (moveHandles && !m_Selection.isEmpty())
        MoveHandlesBy(m_Selection.first(), x - old.x(), y - old.y());
}

void CVisualObjectsEditor::UpdateObjectItem(CObject* object, CCanvasObjectItem* item,
                                            bool moveHandles)
{
    if (!object || !item)
        return;
    // Only the listed types are updated; other types only cause a repaint.
    switch (object->GetType()) {
    case OBJECT_SCREEN:
        UpdateScreenItem(static_cast<CObjectScreen*>(object), item);
        break;
    case OBJECT_BUTTON:
        UpdateButtonItem(static_cast<CObjectButton*>(object), item, moveHandles);
        break;
    case OBJECT_TEXT:
        UpdateTextItem(static_cast<CObjectText*>(object), item, moveHandles);
        break;
    case OBJECT_LINK:
        UpdateLinkItem(static_cast<CObjectLink*>(object), item, moveHandles);
        break;
    case OBJECT_VIDEO:
        UpdateVideoItem(static_cast<CObjectVideo*>(object), item, moveHandles);
        break;
    case OBJECT_IMAGE:
        UpdateImageItem(static_cast<CObjectImage*>(object), item, moveHandles);
        break;
    case OBJECT_COMPOSITING:
        UpdateCompositingItem(static_cast<CObjectCompositing*>(object));
        break;
    default:
        break;
    }
    m_Canvas->update();
}

// Each changed property is handled once, in this order, with its flag cleared.
void CVisualObjectsEditor::UpdateScreenItem(CObjectScreen* screen, CCanvasObjectItem* item)
{
    QPointer<CObject> alive(screen);
    if (TakeChanged(screen->m_BkgColor))
        SetBackgroundColor(ClampedColor(screen->m_BkgColor->m_Red, screen->m_BkgColor->m_Green,
                                        screen->m_BkgColor->m_Blue));
    if (TakeChanged(screen->m_BkgPicture)) {
        const int width = CanvasWidth();
        const int height = CanvasHeight();
        QPixmap background;
        QImage image;
        // The picture is loaded only for a non-empty canvas of at most 8192 x 8192 pixels;
        // otherwise the background becomes an empty pixmap. A 1024 x 768 canvas gets the picture
        // stretched to 1024 x 768, aspect ignored.
        if (width > 0 && height > 0 && qint64(width) * height <= MaxBackgroundPixels)
            image = LoadImageFile(screen->m_BkgPicture->m_Filename);
        if (!image.isNull()) {
            image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            background = QPixmap::fromImage(image, Qt::OrderedAlphaDither);
        }
        // The screen item always takes the canvas size, whether or not a picture loaded.
        item->SetSize(width, height);
        SetBackgroundPixmap(background);
        screen->UpdateItem();
    }
    if (TakeChanged(screen->m_Color)) {
        screen->UpdateItem();
        emit UpdateFromScreen();
        // A receiver may have deleted the screen; nothing more is read from it then.
        if (!alive)
            return;
    }
    if (TakeChanged(screen->m_Font)) {
        screen->UpdateItem();
        emit UpdateFromScreen();
    }
}

// Position, then the normal picture (whose size goes into the Size property), then the over and
// click pictures, then the order.
void CVisualObjectsEditor::UpdateButtonItem(CObjectButton* button, CCanvasObjectItem* item,
                                            bool moveHandles)
{
    QPointer<CObject> alive(button);
    if (TakeChanged(button->m_Position)) {
        ApplyPosition(button, button->m_Position, item, moveHandles);
        emit UpdateObjectProperties();
        if (!alive)
            return;
    }
    if (TakeChanged(button->m_Normal)) {
        // A position-locked button keeps its box; otherwise the item takes the picture's size.
        const QSize size = item->SetImageFile(button->m_Normal->m_Filename);
        ResizeFirstHandles(moveHandles, item);
        if (button->m_Size) {
            button->m_Size->m_Width = size.width();
            button->m_Size->m_Height = size.height();
        }
        emit UpdateObjectProperties();
        if (!alive)
            return;
    }
    if (TakeChanged(button->m_Over))
        button->UpdateItem();
    if (TakeChanged(button->m_Click))
        button->UpdateItem();
    if (TakeChanged(button->m_Order)) {
        // The signal comes first; the item is refreshed only if the button survived it.
        emit UpdateOrders(button->GetName());
        if (!alive)
            return;
        button->UpdateItem();
    }
}

void CVisualObjectsEditor::UpdateTextItem(CObjectText* text, CCanvasObjectItem* item,
                                          bool moveHandles)
{
    QPointer<CObject> alive(text);
    if (TakeChanged(text->m_Position))
        ApplyPosition(text, text->m_Position, item, moveHandles);
    if (TakeChanged(text->m_Text)) {
        // A position-locked text keeps its size; only the item is refreshed.
        if (!text->IsPositionLocked()) {
            const STextInfo info = text->GetTextInfo();
            const QFontMetrics metrics(CCanvasObjectItem::MakeFont(info.m_Font));
            const QString& caption = info.m_Caption;
            const int breaks = caption.count(QLatin1Char('\n'));
            QSize size;
            if (breaks == 0) {
                size = metrics.boundingRect(caption).size();
            } else {
                const QStringList lines = caption.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
                int width = 0;
                for (const QString& line : lines)
                    width = qMax(width, metrics.boundingRect(line).width());
                // Height is the last line's bounding height times the line count: "ab\ncd\nxyz"
                // has 2 breaks, so height is 3 x the height of "xyz"; width is the widest line's.
                size = QSize(width, metrics.boundingRect(lines.last()).height() * (breaks + 1));
            }
            item->SetSize(size.width(), size.height());
            ResizeFirstHandles(moveHandles, item);
            if (text->m_Size) {
                text->m_Size->m_Width = item->Width();
                text->m_Size->m_Height = item->Height();
            }
        }
        emit UpdateObjectProperties();
        if (!alive)
            return;
        text->UpdateItem();
    }
}

// The caption is cut to the link's line limit, then sized as lines of LineHeight, kept anchored to
// its bottom or right edge, and written back to the position and size properties.
void CVisualObjectsEditor::UpdateLinkItem(CObjectLink* link, CCanvasObjectItem* item,
                                          bool moveHandles)
{
    QPointer<CObject> alive(link);
    if (TakeChanged(link->m_Position))
        ApplyPosition(link, link->m_Position, item, moveHandles);
    if (TakeChanged(link->m_Text)) {
        STextInfo info = link->m_Text->GetTextInfo();
        int breaks = info.m_Caption.count(QLatin1Char('\n'));
        const int maxLines = link->GetMaxLines();
        // A limit of 0 or less means no limit: cutting to no lines would
        // erase the caption.
        if (maxLines > 0 && breaks >= maxLines) {
            const QStringList lines = info.m_Caption.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
            info.m_Caption = lines.mid(0, maxLines).join(QLatin1Char('\n'));
            link->m_Text->SetTextInfo(info);
            breaks = info.m_Caption.count(QLatin1Char('\n'));
        }
        // Sizing is skipped only for a locked link without a limit; a locked link with a limit
        // keeps its width and gets the new height.
        if (!(link->IsPositionLocked() && maxLines <= 0)) {
            const QFontMetrics metrics(CCanvasObjectItem::MakeFont(info.m_Font));
            const int lineHeight = CCanvasObjectItem::LineHeight(metrics);
            const int oldWidth = item->Width();
            const int oldHeight = item->Height();
            int width = oldWidth;
            const int height = lineHeight * (breaks + 1);
            if (!link->IsPositionLocked()) {
                width = 0;
                const QStringList lines =
                    info.m_Caption.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
                for (const QString& line : lines)
                    width = qMax(width, metrics.horizontalAdvance(line));
            }
            item->SetSize(width, height);
            int x = 0;
            int y = 0;
            if (link->m_Position)
                GetPropertyXY(link->m_Position, x, y);
            // Bottom-anchored links keep their bottom edge: y 100, old height 40, new 60 gives y
            // 80. Right anchoring moves x the same way with widths.
            if (link->GetAnchor() & CObject::ANCHOR_BOTTOM) {
                y += oldHeight - height;
                item->setY(y);
            }
            if (link->GetAnchor() & CObject::ANCHOR_RIGHT) {
                x += oldWidth - width;
                item->setX(x);
            }
            if (link->GetCanvasItem() == item)
                link->SetPosition(static_cast<int>(item->x()), static_cast<int>(item->y()));
            // The first record's handles are placed at the new box.
            if (moveHandles && !m_Selection.isEmpty())
                PlaceHandles(m_Selection.first(), x, y, width, height);
            if (link->m_Position)
                SetPropertyXY(link->m_Position, x, y);
            if (link->m_Size) {
                link->m_Size->m_Width = width;
                link->m_Size->m_Height = height;
            }
        }
        emit UpdateObjectProperties();
        if (!alive)
            return;
        link->UpdateItem();
    }
    if (TakeChanged(link->m_Link))
        link->UpdateItem();
    if (TakeChanged(link->m_Align))
        link->UpdateItem();
}

// The start time, the preview start or a new file each shows one frame of the video; the view
// effect sets the view file's filter and, with the view file, the measured view picture size;
// UpdateVideo is emitted once at the end when anything changed.
void CVisualObjectsEditor::UpdateVideoItem(CObjectVideo* video, CCanvasObjectItem* item,
                                           bool moveHandles)
{
    QPointer<CObject> alive(video);
    bool viewPicture = false;
    bool videoChanged = false;
    const auto fileName = [video]() {
        return video->m_Filename ? video->m_Filename->m_Filename : QString();
    };
    const auto showFrame = [&](float seconds) {
        item->SetVideoFrame(fileName(), seconds);
        ResizeFirstHandles(moveHandles, item);
        if (video->m_Size) {
            video->m_Size->m_Width = item->Width();
            video->m_Size->m_Height = item->Height();
        }
    };
    // Read before any flag is handled; it is the value used when a new file is shown without a
    // preview frame.
    const float timeStart = video->m_TimeStart ? video->m_TimeStart->m_Value : 0.0f;

    if (TakeChanged(video->m_Position))
        ApplyPosition(video, video->m_Position, item, moveHandles);
    if (TakeChanged(video->m_Title)) {
        emit UpdateVideoTitle(video->GetName());
        if (!alive)
            return;
        video->UpdateItem();
    }
    if (TakeChanged(video->m_TimeStart)) {
        // The start time changes the shown frame only when the preview frame is not in use; the
        // preview start only when it is.
        if (!video->IsPreviewFrame()) {
            showFrame(video->m_TimeStart->m_Value);
            video->UpdateItem();
        }
        videoChanged = true;
        emit UpdateObjectProperties();
        if (!alive)
            return;
    }
    if (TakeChanged(video->m_PreviewStart)) {
        if (video->IsPreviewFrame()) {
            showFrame(video->m_PreviewStart->m_Value);
            video->UpdateItem();
        }
        videoChanged = true;
        emit UpdateObjectProperties();
        if (!alive)
            return;
    }
    if (TakeChanged(video->m_Filename)) {
        const float previewStart = video->m_PreviewStart ? video->m_PreviewStart->m_Value : 0.0f;
        showFrame(video->IsPreviewFrame() ? previewStart : timeStart);
        emit UpdateObjectProperties();
        if (!alive)
            return;
        emit OwnUpdateObjectsList();
        if (!alive)
            return;
        video->UpdateItem();
        videoChanged = true;
    }
    if (TakeChanged(video->m_ViewEffect)) {
        TFileFilter filter = FILTER_NONE;
        // Effect 1 filters text, 2 scenes, 3 and 4 images; any other value leaves no filter.
        switch (video->m_ViewEffect->m_Selected) {
        case 1:
            filter = FILTER_TEXT;
            break;
        case 2:
            filter = FILTER_SCENES;
            break;
        case 3:
        case 4:
            filter = FILTER_IMAGES;
            break;
        default:
            break;
        }
        if (video->m_ViewFilename)
            video->m_ViewFilename->m_Filter = filter;
        video->UpdateItem();
        emit DirectUpdateFileFilter(video->m_ViewFilename ? video->m_ViewFilename->GetName()
                                                          : QString(),
                                    filter);
        if (!alive)
            return;
        viewPicture = true;
        videoChanged = true;
    }
    if (TakeChanged(video->m_ViewFilename)) {
        viewPicture = true;
        videoChanged = true;
    }
    // These properties have no picture of their own; a change only marks the video for
    // UpdateVideo.
    for (CObjectProperty* property :
         {static_cast<CObjectProperty*>(video->m_ViewText),
          static_cast<CObjectProperty*>(video->m_ViewURL),
          static_cast<CObjectProperty*>(video->m_ViewPosition),
          static_cast<CObjectProperty*>(video->m_ViewSize)}) {
        if (TakeChanged(property))
            videoChanged = true;
    }
    if (viewPicture) {
        QString picture = CBuiltinPictures::Prefix() + QStringLiteral("None");
        // Effects 1 to 3 use built-in pictures; 4 uses the view file itself; others the built-in
        // "None".
        switch (video->m_ViewEffect ? video->m_ViewEffect->m_Selected : 0) {
        case 1:
            picture = CBuiltinPictures::Prefix() + QStringLiteral("3dText");
            break;
        case 2:
            picture = CBuiltinPictures::Prefix() + QStringLiteral("3dScene");
            break;
        case 3:
            picture = CBuiltinPictures::Prefix() + QStringLiteral("3dImage");
            break;
        case 4:
            picture = video->m_ViewFilename ? video->m_ViewFilename->m_Filename : QString();
            break;
        default:
            break;
        }
        // The natural size of the view picture, measured on an item that is
        // on no canvas and shows a throw-away image object.
        QSize size;
        {
            // A throw-away image object gives the measuring item an object for SetImageFile; it is
            // detached before it goes out of scope.
            CObjectImage measured;
            m_MeasuringItem->SetObject(&measured);
            size = m_MeasuringItem->SetImageFile(picture);
            m_MeasuringItem->SetObject(nullptr);
        }
        emit DirectUpdateSize(video->m_ViewSize ? video->m_ViewSize->GetName() : QString(),
                              SSize2D(size.width(), size.height()));
        if (!alive)
            return;
    }
    if (videoChanged)
        emit UpdateVideo(video);
}

// Position, description and link text each update their item; the link address flag is only
// cleared; a new file resizes the item and writes its size to the Size property.
void CVisualObjectsEditor::UpdateImageItem(CObjectImage* image, CCanvasObjectItem* item,
                                           bool moveHandles)
{
    QPointer<CObject> alive(image);
    if (TakeChanged(image->m_Position))
        ApplyPosition(image, image->m_Position, item, moveHandles);
    if (TakeChanged(image->m_Description)) {
        emit UpdateImageDescription(image->GetName());
        if (!alive)
            return;
        image->UpdateItem();
    }
    if (TakeChanged(image->m_LinkText))
        image->UpdateItem();
    TakeChanged(image->m_LinkAddress);
    if (TakeChanged(image->m_Filename)) {
        // A position-locked image keeps its box; otherwise the item takes the picture's size.
        const QSize size = item->SetImageFile(image->m_Filename->m_Filename);
        ResizeFirstHandles(moveHandles, item);
        if (image->m_Size) {
            image->m_Size->m_Width = size.width();
            image->m_Size->m_Height = size.height();
        }
        emit UpdateObjectProperties();
        if (!alive)
            return;
        emit OwnUpdateObjectsList();
        if (!alive)
            return;
        image->UpdateItem();
    }
}

// The frame colour flag is only cleared; a changed layout is kept at least 2 x 2, so 0 x 5 becomes
// 2 x 5, before the property and layout signals.
void CVisualObjectsEditor::UpdateCompositingItem(CObjectCompositing* compositing)
{
    QPointer<CObject> alive(compositing);
    if (TakeChanged(compositing->m_TextColor)) {
        emit CompositingColorChanged(compositing);
        if (!alive)
            return;
    }
    TakeChanged(compositing->m_FrameColor);
    if (TakeChanged(compositing->m_Layout)) {
        compositing->m_Layout->m_Width = qMax(2, compositing->m_Layout->m_Width);
        compositing->m_Layout->m_Height = qMax(2, compositing->m_Layout->m_Height);
        emit UpdateObjectProperties();
        if (!alive)
            return;
        emit UpdateLayout(compositing);
    }
}
