/*
 * A graphics-scene item that shows one page object either as a picture or as its caption text.
 * Pictures come from a file, a built-in picture or a video frame and all pass through FitPicture:
 * an object with a locked position keeps the item's box and gets the picture scaled into it, while
 * any other object takes the picture's size. paint draws the caption when there is one, otherwise
 * the cached pixmap, then the order badge of buttons. m_Width and m_Height form the box used for
 * boundingRect, hit tests and clipping.
 */
#include "canvas/CCanvasObjectItem.h"

#include "canvas/CBuiltinPictures.h"
#include "document/CObjects.h"
#include "base/ImageFile.h"
#include "base/ValueLimits.h"
#include "media/CVideoPlayer.h"

#include <QFileInfo>
#include <QPainter>
#include <QStringList>

namespace {

// Largest box (in pixels) into which a picture is scaled; a bigger box keeps
// the picture unscaled rather than allocating gigabytes for it.
constexpr qint64 MaxScaledPixels = qint64(8192) * 8192;

// Size property and alignment of the text kinds; zero size and left
// alignment for the others.
void TextBox(const CObject* object, int& width, int& height, int& align, bool& wordWrap)
{
    width = 0;
    height = 0;
    align = 0;
    wordWrap = false;
    if (const auto* text = dynamic_cast<const CObjectText*>(object)) {
        // A text or link without a size property keeps the zero box but still reports its
        // alignment.
        if (text->m_Size) {
            width = text->m_Size->m_Width;
            height = text->m_Size->m_Height;
        }
        align = text->GetAlign();
        wordWrap = text->GetWordWrap();
    } else if (const auto* link = dynamic_cast<const CObjectLink*>(object)) {
        if (link->m_Size) {
            width = link->m_Size->m_Width;
            height = link->m_Size->m_Height;
        }
        align = link->GetAlign(); // a link never wraps
    }
}

// Left edge of a text of width t in a box of width w at x.
int AlignedLeft(int x, int w, int t, int align)
{
    // Alignment 1 centres and 2 right-aligns, anything else keeps x: with x 0, w 100 and t 40,
    // case 1 gives 30 and case 2 gives 60; with t 140, case 1 gives -20.
    switch (align) {
    case 1:
        return x + (w - t) / 2;
    case 2:
        return x + w - t;
    default:
        return x;
    }
}

QColor TextColor(const STextInfo& info)
{
    // Each channel is clamped into QColor's 0..255 range, so 300 becomes 255 and -5 becomes 0.
    return QColor(qBound(0, info.m_Red, 255), qBound(0, info.m_Green, 255),
                  qBound(0, info.m_Blue, 255));
}

} // namespace

CCanvasObjectItem::CCanvasObjectItem(const QImage& image, QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    SetPicture(image);
    m_Width = image.width();
    m_Height = image.height();
}

CCanvasObjectItem::CCanvasObjectItem(const STextInfo& textInfo, QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    // The box is the caption's bounding rectangle in its font; no pixmap is set here.
    const QFontMetrics metrics(MakeFont(textInfo.m_Font));
    const QRect bounds = metrics.boundingRect(textInfo.m_Caption);
    m_Width = bounds.width();
    m_Height = bounds.height();
}

CCanvasObjectItem::~CCanvasObjectItem()
{
    // Clears the object's link back only while it still points at this item, so an object already
    // given to another item keeps that one.
    if (m_Object && m_Object->GetCanvasItem() == this)
        m_Object->SetCanvasItem(nullptr);
}

CObject* CCanvasObjectItem::GetObject() const
{
    return m_Object.data();
}

void CCanvasObjectItem::SetObject(CObject* object)
{
    m_Object = object;
}

bool CCanvasObjectItem::HitTest(const QPoint& point) const
{
    return m_HitTest && CanvasRect().contains(point);
}

QRect CCanvasObjectItem::CanvasRect() const
{
    // Limited, so that the rectangle's right and bottom edges stay inside int
    // wherever a received file put the item.
    return QRect(ValueLimits::LimitedCoordinate(x()), ValueLimits::LimitedCoordinate(y()),
                 ValueLimits::LimitedSize(m_Width), ValueLimits::LimitedSize(m_Height));
}

void CCanvasObjectItem::SetSize(int width, int height)
{
    width = ValueLimits::LimitedSize(width);
    height = ValueLimits::LimitedSize(height);
    if (width == m_Width && height == m_Height)
        return;
    // QGraphicsItem needs this call before boundingRect changes; the early return above skips it
    // when nothing changes.
    prepareGeometryChange();
    m_Width = width;
    m_Height = height;
}

QSize CCanvasObjectItem::SetImageFile(const QString& name)
{
    // A failed load covers unreadable files, non-pictures and "<PM>" names, which are not files;
    // ForName then gives the built-in picture, the placeholder or, for "<PM>None", a null image.
    QImage image = LoadImageFile(name);
    if (image.isNull())
        image = CBuiltinPictures::ForName(name);
    return FitPicture(image);
}

QSize CCanvasObjectItem::SetVideoFrame(const QString& file, float seconds)
{
    if (!m_VideoPlayer)
        m_VideoPlayer = std::make_unique<CVideoPlayer>();
    // An empty file name never counts as open, so the branch below closes any open video, attempts
    // nothing and the frame ends as the placeholder.
    bool open = !file.isEmpty() && file == m_VideoPlayer->GetFileName();
    if (!open) {
        if (!m_VideoPlayer->GetFileName().isEmpty())
            m_VideoPlayer->Close();
        // A file the player refused is not opened again while it stays as it
        // was: one page update asks for several frames of it, and opening a
        // damaged file can take seconds each time.
        const QFileInfo info(file);
        const SFileStamp stamp{file, info.size(), info.lastModified()};
        if (!file.isEmpty() && !(stamp == m_RefusedVideo)) {
            open = m_VideoPlayer->Open(file, true);
            // A successful open forgets the refused stamp; a failed one records name, size and
            // modification time, so a changed file is tried again.
            m_RefusedVideo = open ? SFileStamp() : stamp;
        }
    }
    QImage frame;
    if (open) {
        // Times come from project files: the shared time limit keeps them
        // within any video's length (NaN as 0).
        m_VideoPlayer->Seek(float(ValueLimits::LimitedSeconds(seconds)));
        // The player reuses its image for the next grab: take a deep copy.
        if (const QImage* grabbed = m_VideoPlayer->GetImage(); grabbed && !grabbed->isNull())
            frame = grabbed->copy();
    }
    if (frame.isNull())
        frame = CBuiltinPictures::Placeholder();
    return FitPicture(frame);
}

QSize CCanvasObjectItem::FitPicture(const QImage& image)
{
    // With a locked position the box is kept: a 200 x 100 picture in a 50 x 50 box is stretched to
    // 50 x 50, ignoring its aspect ratio.
    if (m_Object && m_Object->IsPositionLocked()) {
        QImage scaled;
        const qint64 pixels = qint64(m_Width) * m_Height;
        if (!image.isNull() && m_Width > 0 && m_Height > 0) {
            // A 10000 x 10000 box is 100,000,000 pixels, above 8192 x 8192 = 67,108,864, so the
            // picture is kept unscaled; a null picture or empty box leaves scaled null.
            if (pixels <= MaxScaledPixels)
                scaled = image.scaled(m_Width, m_Height, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
            else
                scaled = image;
        }
        SetPicture(scaled);
    } else {
        SetSize(image.width(), image.height());
        SetPicture(image);
    }
    return Size();
}

void CCanvasObjectItem::SetPicture(const QImage& image)
{
    m_Image = image;
    // paint draws the pixmap; the QImage is kept alongside it, and a null image clears the pixmap.
    m_Pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image, Qt::OrderedAlphaDither);
    update();
}

void CCanvasObjectItem::MoveItem(int x, int y)
{
    setPos(x, y);
}

void CCanvasObjectItem::RefreshItem()
{
    update();
}

QRectF CCanvasObjectItem::boundingRect() const
{
    return QRectF(0, 0, m_Width, m_Height);
}

void CCanvasObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const STextInfo info = m_Object ? m_Object->GetTextInfo() : STextInfo();
    // Any caption takes the place of the picture; the source rectangle limits the pixmap to the
    // item's box, so a picture left unscaled shows only its top-left part.
    if (info.m_Caption.isEmpty()) {
        if (!m_Pixmap.isNull())
            painter->drawPixmap(QPoint(0, 0), m_Pixmap, QRect(0, 0, m_Width, m_Height));
    } else {
        DrawText(painter, info);
    }
    DrawOrderBadge(painter);
}

void CCanvasObjectItem::DrawText(QPainter* painter, const STextInfo& info) const
{
    const QFont font = MakeFont(info.m_Font);
    const QFontMetrics metrics(font);
    painter->save();
    painter->setFont(font);
    painter->setPen(TextColor(info));

    const QString& caption = info.m_Caption;
    const bool severalLines = caption.contains(QLatin1Char('\n'));
    // KeepEmptyParts keeps blank lines, so "a\n\nb" gives three lines and b is drawn two line
    // heights down.
    const QStringList lines = caption.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    int boxWidth = 0;
    int boxHeight = 0;
    int align = 0;
    bool wordWrap = false;
    TextBox(m_Object.data(), boxWidth, boxHeight, align, wordWrap);
    // Item coordinates: the item's position is the origin.
    const int x = 0;
    const int y = 0;
    const int lineHeight = LineHeight(metrics);

    // Saving and restoring around each call confines the clip to that one text; IntersectClip
    // keeps any clip already on the painter.
    auto drawInBox = [&](const QRect& box, int flags, const QString& text) {
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
        painter->drawText(box, flags, text);
        painter->restore();
    };

    if (m_Object && m_Object->IsPositionLocked()) {
        if (wordWrap) {
            const int t = metrics.horizontalAdvance(caption);
            drawInBox(QRect(AlignedLeft(x, boxWidth, t, align), y, boxWidth, boxHeight),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
        } else if (severalLines) {
            for (int i = 0; i < lines.size(); ++i) {
                const int t = metrics.horizontalAdvance(lines.at(i));
                drawInBox(QRect(AlignedLeft(x, boxWidth, t, align), y + i * lineHeight,
                                boxWidth, boxHeight),
                          Qt::AlignLeft | Qt::AlignTop, lines.at(i));
            }
        } else {
            const int t = metrics.horizontalAdvance(caption);
            drawInBox(QRect(AlignedLeft(x, boxWidth, t, align), y, boxWidth, boxHeight),
                      Qt::AlignLeft | Qt::AlignTop, caption);
        }
    } else if (severalLines) {
        for (int i = 0; i < lines.size(); ++i) {
            const int t = metrics.horizontalAdvance(lines.at(i));
            // Unlocked lines are drawn at their baseline, one ascent below the line's top, each
            // aligned on its own within boxWidth.
            painter->drawText(AlignedLeft(x, boxWidth, t, align),
                              y + i * lineHeight + metrics.ascent(), lines.at(i));
        }
    } else {
        // A single unlocked line is drawn at x 0, whatever the alignment.
        painter->drawText(x, y + metrics.ascent(), caption);
    }
    painter->restore();
}

void CCanvasObjectItem::DrawOrderBadge(QPainter* painter) const
{
    const auto* button = dynamic_cast<const CObjectButton*>(m_Object.data());
    // Only buttons with an order property and a nonzero order get a badge.
    if (!button || !button->m_Order || button->GetOrder() == 0)
        return;
    const QFont font(QStringLiteral("arial"), 8);
    const QFontMetrics metrics(font);
    const QString text = QString::number(button->GetOrder());
    const int x = 0;
    const int y = 0;
    painter->save();
    painter->setFont(font);
    // fillRect covers exactly width x height pixels, as the badge needs.
    painter->fillRect(QRect(x + 2, y + 3, metrics.horizontalAdvance(text) + 2,
                            LineHeight(metrics) - 1),
                      Qt::white);
    painter->setPen(button->IsLink() ? Qt::red : Qt::black);
    // The text starts one pixel inside the white box, which begins at x 2, and its top meets the
    // box's top; the box height, LineHeight - 1, equals ascent plus descent.
    painter->drawText(x + 3, y + metrics.ascent() + 3, text);
    painter->restore();
}

QFont CCanvasObjectItem::MakeFont(const SFontInfo& font)
{
    QFont result(font.m_Name);
    // A size of zero or below keeps QFont's default point size; larger sizes are capped, so 2000
    // gives 1000.
    if (font.m_Size > 0)
        result.setPointSize(qMin(font.m_Size, 1000));
    return result;
}

int CCanvasObjectItem::LineHeight(const QFontMetrics& metrics)
{
    // The extra pixel separates lines: ascent 11 and descent 3 give 15 pixels per line.
    return metrics.ascent() + metrics.descent() + 1;
}
