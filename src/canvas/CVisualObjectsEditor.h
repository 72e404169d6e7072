#pragma once

#include "canvas/SCoord2D.h"
#include "canvas/SSelectedItem.h"
#include "canvas/SSize2D.h"
#include "document/CObjects.h"

#include <QColor>
#include <QGraphicsView>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <memory>

class CCanvasObjectItem;
class QGraphicsRectItem;
class QGraphicsScene;

// The editing surface of one page: a view onto a canvas of the page's size on
// which every visual object of the page is shown by one CCanvasObjectItem.
//
// The view keeps the page's object items, the selection with its grey corner
// handles, the rubber band and the drag state, and turns clicks, rubber bands,
// drags, double clicks and arrow keys into selections, moves and signals. It
// implements its own hit rules (highest depth first, hidden items never under
// the point, integer rectangles) instead of the graphics framework's
// selection and moving. The canvas is painted only inside the page: the
// background colour and picture fill the page rectangle, and every item is
// clipped to it. Pages derive from this class.
class CVisualObjectsEditor : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CVisualObjectsEditor(int canvasWidth = 0, int canvasHeight = 0,
                                  QWidget* parent = nullptr, const char* name = nullptr,
                                  Qt::WindowFlags flags = {});
    ~CVisualObjectsEditor() override;

    // Resizes the canvas and the view to its size hint.
    void ResizeCanvas(int width, int height);

    void SelectItem(CCanvasObjectItem* item, bool select);
    // Deletes the handles, empties the selection and emits
    // UnselectAllObjectsList. Does not repaint.
    void UnselectAll();
    bool IsItemSelected(const CCanvasObjectItem* item) const;
    bool IsObjectSelected(const CObject* object) const;

    // Creates the object's item, puts it on the canvas and into the item
    // list; returns the item's size.
    QSize AddObject(CObject* object, bool hitTest);
    // UpdateObjectItem for every item of the list that shows the object.
    void RefreshObject(CObject* object);
    // Applies the object's changed properties to the item, clears their
    // changed flags and emits the follow-up signals. With moveHandles the
    // handles of the first selected item follow moves and size changes.
    void UpdateObjectItem(CObject* object, CCanvasObjectItem* item, bool moveHandles);

    // Removes the object's items from the item list and the selection (with
    // their handles) and deletes them. Does not repaint.
    void DeleteObjectItems(CObject* object);

    // The canvas item that shows the object, or null.
    static CCanvasObjectItem* GetObjectItem(const CObject* object);

    QGraphicsScene* GetCanvas() const { return m_Canvas; }
    int CanvasWidth() const;
    int CanvasHeight() const;
    const QList<CCanvasObjectItem*>& GetItems() const { return m_Items; }
    const QList<SSelectedItem>& GetSelection() const { return m_Selection; }
    CCanvasObjectItem* GetFirstSelectedItem() const;
    CObject* GetFirstSelectedObject() const;
    // The topmost object item under a canvas point whose hit test accepts it.
    CCanvasObjectItem* ItemAt(const QPoint& point) const;
    QGraphicsRectItem* GetRubberBand() const { return m_RubberBand; }

    QString GetVideoName() const { return m_VideoName; }
    void SetVideoName(const QString& name) { m_VideoName = name; }

    QColor GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const QColor& color);
    QPixmap GetBackgroundPixmap() const { return m_BackgroundPixmap; }
    void SetBackgroundPixmap(const QPixmap& pixmap);

    // Operations the page kinds override.
    virtual CObjectScreen* GetScreen();
    virtual void SelectScreen();
    virtual bool IsScreenSelected();
    // Called whenever the first selected item changes.
    virtual void UpdateProperties();

public slots:
    virtual void SltUpdateObjectsProperties(const QString& title);
    // Only for this view: selects or unselects the items of the named object.
    void SltSelect(CVisualObjectsEditor* view, const QString& name, bool select);
    // Only for this view: drops the selection without signalling.
    void SltUnselectAll(CVisualObjectsEditor* view);
    // Only for this view: applies the changed properties of the first
    // selected object.
    void SltUpdateObject(CVisualObjectsEditor* view);

signals:
    void ClearObjectsList();
    void AddObjectToList(CVisualObjectsEditor* view, const QString& name, TObjectType type,
                         bool selected);
    void UnselectAllObjectsList();
    void SelectObjectInList(const QString& name, bool selected);
    void ClearPropertiesList(CVisualObjectsEditor* view);
    void AddPropertyToList(TPropertyType type, CObjectProperty* property, bool readOnly);
    void UpdateObjectProperties();
    void UpdateFromScreen();
    void DirectUpdateFileFilter(const QString& propertyName, TFileFilter filter);
    void DirectUpdateSize(const QString& propertyName, SSize2D size);
    void UpdateOrders(const QString& buttonName);
    void UpdateVideoTitle(const QString& videoName);
    void UpdateImageDescription(const QString& imageName);
    void UpdateLayout(CObjectCompositing* compositing);
    void DoubleClick(CObject* object);
    void UpdateVideo(CObjectVideo* video);
    void CompositingColorChanged(CObjectCompositing* compositing);
    void OwnUpdateObjectsList();
    void UpdateViewPosition(const QString& videoName, SCoord2D position);
    // Declared for the connections of the page windows; never emitted.
    void UpdatePropertyData(const QString& name);
    void UpdateVideoReverse(CObjectVideo* video);
    void UpdateImage(CObjectImage* image);

protected slots:
    void SltLanguageChange();
    // Deletes every item of the canvas and forgets the selection.
    void SltClear();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

    // Canvas pixel under a viewport position.
    QPoint CanvasPoint(const QPoint& viewportPosition) const;
    // Moves a record's item (and the object's position) and its handles.
    void MoveRecord(const SSelectedItem& record, int dx, int dy);
    // Writes the item's position into the Position property of the kinds
    // that have one; returns false for the others.
    static bool WritePosition(CObject* object, int x, int y);
    void CreateHandles(SSelectedItem& record);
    static void DeleteHandles(SSelectedItem& record);
    static void PlaceHandles(SSelectedItem& record, int x, int y, int w, int h);
    static void MoveHandlesBy(SSelectedItem& record, qreal dx, qreal dy);
    // With moveHandles, the handles of the first selected record follow the
    // item's new size.
    void ResizeFirstHandles(bool moveHandles, CCanvasObjectItem* item);
    // Moves the item to the Position property and, with moveHandles, the
    // first selected record's handles by the difference.
    void ApplyPosition(CObject* object, CObjectPropertyPosition2D* position,
                       CCanvasObjectItem* item, bool moveHandles);
    void DeleteRubberBand();

private:
    void UpdateScreenItem(CObjectScreen* screen, CCanvasObjectItem* item);
    void UpdateButtonItem(CObjectButton* button, CCanvasObjectItem* item, bool moveHandles);
    void UpdateTextItem(CObjectText* text, CCanvasObjectItem* item, bool moveHandles);
    void UpdateLinkItem(CObjectLink* link, CCanvasObjectItem* item, bool moveHandles);
    void UpdateVideoItem(CObjectVideo* video, CCanvasObjectItem* item, bool moveHandles);
    void UpdateImageItem(CObjectImage* image, CCanvasObjectItem* item, bool moveHandles);
    void UpdateCompositingItem(CObjectCompositing* compositing);

    QGraphicsScene* m_Canvas = nullptr;
    // Parent of everything on the canvas; clips it to the page rectangle.
    QGraphicsRectItem* m_Root = nullptr;
    QString m_VideoName;
    QList<CCanvasObjectItem*> m_Items;
    // The items of m_Items by the object they show, in m_Items' order.
    QHash<const CObject*, QList<CCanvasObjectItem*>> m_ObjectItems;
    CCanvasObjectItem* m_DragItem = nullptr;
    QPoint m_LastPoint;
    QGraphicsRectItem* m_RubberBand = nullptr;
    QPen m_RubberBandPen;
    QList<SSelectedItem> m_Selection;
    std::unique_ptr<CCanvasObjectItem> m_MeasuringItem;
    QColor m_BackgroundColor = Qt::white;
    QPixmap m_BackgroundPixmap;
};
