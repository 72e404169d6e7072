/*
 * Draws the program's built-in pictures with QPainter and hands them out by name. Each picture is
 * drawn once, on its first request, into a function-local static, and later calls return that
 * image, which Qt shares implicitly instead of copying pixels. ForName strips the prefix and
 * compares the rest exactly, so an unknown or differently cased ending falls back to the
 * placeholder.
 */
#include "canvas/CBuiltinPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

QImage MakeTransparent(int width, int height)
{
    // A newly constructed QImage has uninitialised pixels; filling it with transparent lets
    // everything not painted later show through.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage DrawPlaceholder()
{
    // Opaque RGB32, unlike the other pictures, so the grey background covers whatever lies behind
    // the item.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(224, 224, 224));
    QPainter p(&image);
    // Frame with a bevel.
    p.setPen(QColor(96, 96, 96));
    // With a one-pixel pen, the outline of this rectangle covers pixels 0 to 63, the whole
    // 64-pixel edge.
    p.drawRect(0, 0, 63, 63);
    p.setPen(Qt::white);
    p.drawLine(1, 1, 62, 1);
    p.drawLine(1, 1, 1, 62);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(2, 62, 62, 62);
    p.drawLine(62, 2, 62, 62);
    // A small landscape: sky, sun, two hills.
    p.fillRect(8, 8, 48, 40, QColor(150, 190, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(38, 13, 11, 11);
    p.setBrush(QColor(70, 140, 60));
    p.drawPolygon(QPolygon({QPoint(8, 47), QPoint(24, 26), QPoint(40, 47)}));
    p.setBrush(QColor(40, 110, 50));
    p.drawPolygon(QPolygon({QPoint(26, 47), QPoint(42, 32), QPoint(55, 47)}));
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::NoBrush);
    p.drawRect(8, 8, 47, 39);
    // A red cross below: the picture is missing.
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawLine(27, 51, 36, 59);
    p.drawLine(36, 51, 27, 59);
    return image;
}

QImage DrawText3D()
{
    QImage image = MakeTransparent(100, 50);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Two block letters "3" and "T" drawn as extruded outlines.
    QPainterPath letters;
    // "T"
    letters.addRect(52, 8, 36, 8);
    letters.addRect(66, 8, 8, 32);
    // "3"
    letters.addRect(14, 8, 26, 7);
    letters.addRect(20, 21, 20, 7);
    letters.addRect(14, 33, 26, 7);
    letters.addRect(33, 8, 7, 32);
    // Merge the overlapping bars into one outline per letter.
    letters.setFillRule(Qt::WindingFill);
    letters = letters.simplified();
    const QColor side(40, 60, 140);
    // Layers are drawn deepest first so nearer ones paint over them; the factor runs from
    // lighter(160) at depth 5 to lighter(112) at depth 1.
    for (int depth = 5; depth > 0; --depth)
        p.fillPath(letters.translated(depth, depth), side.lighter(100 + depth * 12));
    p.fillPath(letters, QColor(90, 130, 230));
    p.setPen(QPen(QColor(20, 30, 90), 1));
    p.drawPath(letters);
    return image;
}

QImage DrawScene3D()
{
    QImage image = MakeTransparent(100, 50);
    QPainter p(&image);
    // A wire-frame cube on a floor line.
    p.setPen(QColor(0, 0, 0));
    p.drawLine(10, 44, 90, 44);
    p.setPen(QPen(QColor(0, 128, 0), 1));
    const QRect front(32, 18, 24, 24);
    // The back face sits 12 pixels right and 12 up, at (44, 6); the four lines join matching
    // corners.
    const QRect back = front.translated(12, -12);
    p.drawRect(front);
    p.drawRect(back);
    p.drawLine(front.topLeft(), back.topLeft());
    p.drawLine(front.topRight(), back.topRight());
    p.drawLine(front.bottomLeft(), back.bottomLeft());
    p.drawLine(front.bottomRight(), back.bottomRight());
    p.setPen(QColor(200, 0, 0));
    p.drawLine(14, 40, 26, 40);
    return image;
}

QImage DrawImage3D()
{
    QImage image = MakeTransparent(100, 50);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A picture seen in perspective: a trapezoid with a gradient and a frame.
    const QPolygonF card({QPointF(22, 10), QPointF(80, 4), QPointF(80, 46), QPointF(22, 40)});
    QLinearGradient gradient(22, 0, 80, 50);
    gradient.setColorAt(0.0, QColor(250, 200, 80));
    gradient.setColorAt(0.5, QColor(230, 90, 60));
    gradient.setColorAt(1.0, QColor(90, 40, 140));
    QPainterPath path;
    path.addPolygon(card);
    // Closing the subpath makes the stroked frame include the left edge from (22, 40) back to (22,
    // 10).
    path.closeSubpath();
    p.fillPath(path, gradient);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawPath(path);
    return image;
}

} // namespace

QString CBuiltinPictures::Prefix()
{
    return QStringLiteral("<PM>");
}

bool CBuiltinPictures::IsBuiltinName(const QString& name)
{
    // Case-sensitive, like the "<PM>" test in the path functions, which leave such names
    // unchanged.
    return name.startsWith(Prefix());
}

QImage CBuiltinPictures::Placeholder()
{
    // Built on the first call only; C++ runs this initialisation once even when callers arrive
    // concurrently.
    static const QImage image = DrawPlaceholder();
    return image;
}

QImage CBuiltinPictures::None()
{
    return QImage();
}

QImage CBuiltinPictures::Text3D()
{
    static const QImage image = DrawText3D();
    return image;
}

QImage CBuiltinPictures::Scene3D()
{
    static const QImage image = DrawScene3D();
    return image;
}

QImage CBuiltinPictures::Image3D()
{
    static const QImage image = DrawImage3D();
    return image;
}

QImage CBuiltinPictures::ForName(const QString& name)
{
    if (IsBuiltinName(name)) {
        const QString ending = name.mid(Prefix().size());
        if (ending == QLatin1String("None"))
            return None();
        if (ending == QLatin1String("3dText"))
            return Text3D();
        if (ending == QLatin1String("3dImage"))
            return Image3D();
        if (ending == QLatin1String("3dScene"))
            return Scene3D();
    }
    return Placeholder();
}
