#pragma once

#include "document/CObjectItem.h"
#include "document/DocumentTypes.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSize>

#include <memory>

class CObject;
class CVideoPlayer;

// The canvas item that shows one visual object of a page: a picture (screen,
// button, video, image) or a block of text (text, link, compositing).
//
// Its position and depth are the object's; its size is the picture's size or
// the measured text's. The item and its object point at each other; the item
// does not own the object and clears the object's pointer to it when it is
// destroyed, so the object never holds a dangling item. The object may go
// first (a page deletes its objects before its canvas): the item then draws
// only its picture and reports no object.
class CCanvasObjectItem : public QGraphicsItem, public CObjectItem
{
public:
    // Run-time type number that tells object items from handles and the
    // rubber band on the same canvas.
    enum { Type = 984376 };

    // A picture item: takes the image and its size.
    explicit CCanvasObjectItem(const QImage& image, QGraphicsItem* parent = nullptr);
    // A text item: no picture; its size is the bounding rectangle of the
    // whole caption drawn as one line in the given font.
    explicit CCanvasObjectItem(const STextInfo& textInfo, QGraphicsItem* parent = nullptr);
    ~CCanvasObjectItem() override;

    CCanvasObjectItem(const CCanvasObjectItem&) = delete;
    CCanvasObjectItem& operator=(const CCanvasObjectItem&) = delete;

    CObject* GetObject() const;
    // Records the shown object; does not touch the object's item pointer.
    void SetObject(CObject* object);

    bool GetHitTestFlag() const { return m_HitTest; }
    void SetHitTestFlag(bool hitTest) { m_HitTest = hitTest; }
    // True when point (canvas pixels) lies in the item's rectangle and the
    // hit-test flag is set.
    bool HitTest(const QPoint& point) const;
    // The item's rectangle in canvas pixels (position truncated toward zero).
    QRect CanvasRect() const;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    QSize Size() const { return QSize(m_Width, m_Height); }
    void SetSize(int width, int height);

    // Loads a picture file (or a built-in "<PM>" picture, or the placeholder
    // when neither works) and returns the item's size afterwards. A
    // position-locked object's picture is scaled into the item's current box
    // instead of resizing the item.
    QSize SetImageFile(const QString& name);
    // Shows the frame of a video file at the given time, with the same sizing
    // rule; the placeholder when the video cannot be opened or gives no frame.
    // The item's player stays open on the last file, so further frames of the
    // same file do not reopen it; a file that could not be opened is tried
    // again only once its size or modification time changed.
    QSize SetVideoFrame(const QString& file, float seconds);

    const QImage& GetImage() const { return m_Image; }
    const QPixmap& GetPixmap() const { return m_Pixmap; }
    CVideoPlayer* GetVideoPlayer() const { return m_VideoPlayer.get(); }

    // CObjectItem
    void MoveItem(int x, int y) override;
    void RefreshItem() override;

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override;
    int type() const override { return Type; }
    int rtti() const { return Type; }

    // The font of a text attribute set; sizes that cannot be shown are kept
    // within 1 to 1000 points.
    static QFont MakeFont(const SFontInfo& font);
    // Line height as the text layout counts it: ascent + descent + 1.
    static int LineHeight(const QFontMetrics& metrics);

private:
    void SetPicture(const QImage& image);
    QSize FitPicture(const QImage& image);
    void DrawText(QPainter* painter, const STextInfo& info) const;
    void DrawOrderBadge(QPainter* painter) const;

    QImage m_Image;
    QPixmap m_Pixmap;
    std::unique_ptr<CVideoPlayer> m_VideoPlayer;
    // A file as it was on disk.
    struct SFileStamp
    {
        QString m_Name;
        qint64 m_Size = -1;
        QDateTime m_Modified;
        bool operator==(const SFileStamp& other) const
        {
            return m_Name == other.m_Name && m_Size == other.m_Size
                   && m_Modified == other.m_Modified;
        }
    };
    SFileStamp m_RefusedVideo; // the last video file the player refused
    QPointer<CObject> m_Object;
    bool m_HitTest = true;
    int m_Width = 0;
    int m_Height = 0;
};
