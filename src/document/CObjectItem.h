#pragma once

// What a visual object needs from the item that shows it on a page canvas.
// The canvas library implements it; the document library only holds the
// pointer, so the model never depends on the view.
class CObjectItem
{
public:
    virtual ~CObjectItem() = default;

    // Moves the item to (x, y) in page pixels.
    virtual void MoveItem(int x, int y) = 0;

    // Marks the item's picture as stale and has its area repainted.
    virtual void RefreshItem() = 0;
};
