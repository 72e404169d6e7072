#pragma once

class CCanvasObjectItem;
class QGraphicsRectItem;

// One selected item of a canvas view with its four corner handles. An item
// that was hidden when it was selected has no handles (all four are null).
// The handles belong to the view, which deletes them when the item is
// unselected.
struct SSelectedItem
{
    CCanvasObjectItem* m_Item = nullptr;
    QGraphicsRectItem* m_TopLeft = nullptr;
    QGraphicsRectItem* m_BottomLeft = nullptr;
    QGraphicsRectItem* m_BottomRight = nullptr;
    QGraphicsRectItem* m_TopRight = nullptr;

    bool HasHandles() const { return m_TopLeft != nullptr; }
};
