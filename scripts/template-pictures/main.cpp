// Draws the button pictures of the project templates: the navigation buttons
// (back, previous, next), the agree and disagree buttons of the introduction
// page and one menu button per kind of page, each in a normal, an over and a
// click form. Usage: template-pictures OUTPUT-DIRECTORY
//
// Everything is drawn from shapes and one font (Liberation Sans, from the
// fonts-liberation package), so a run on the same Qt gives the same files.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

enum TState { STATE_NORMAL, STATE_OVER, STATE_CLICK };

struct SStateInfo
{
    TState m_State;
    const char* m_Suffix;
};

const SStateInfo States[] = {{STATE_NORMAL, "normal"}, {STATE_OVER, "over"}, {STATE_CLICK, "click"}};

// The base colour of a button family, lighter when the pointer is over it and
// darker, with the gradient turned round, while it is pressed.
QLinearGradient Face(const QRectF& rect, const QColor& base, TState state)
{
    QColor top = base.lighter(125);
    QColor bottom = base.darker(115);
    if (state == STATE_OVER) {
        top = top.lighter(118);
        bottom = bottom.lighter(118);
    } else if (state == STATE_CLICK) {
        std::swap(top, bottom);
        top = top.darker(112);
        bottom = bottom.darker(112);
    }
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    return gradient;
}

QImage NewImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A pressed button's contents move down and right by one pixel.
QPointF Press(TState state)
{
    return state == STATE_CLICK ? QPointF(1, 1) : QPointF(0, 0);
}

// The glyphs of the round navigation buttons, in a 32 x 32 box.
QPainterPath BackGlyph()
{
    // A hooked arrow: up from the right, round to the left, head pointing left.
    QPainterPath path;
    path.moveTo(22, 22);
    path.lineTo(22, 15);
    path.arcTo(QRectF(13, 9, 9, 12), 0, 90);
    path.lineTo(14, 9);
    QPainterPath stroke = QPainterPathStroker(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap))
                              .createStroke(path);
    QPainterPath head;
    head.moveTo(8, 9);
    head.lineTo(14.5, 4.5);
    head.lineTo(14.5, 13.5);
    head.closeSubpath();
    return stroke.united(head).translated(1, 2);
}

QPainterPath TriangleGlyph(bool right)
{
    QPainterPath path;
    if (right) {
        path.moveTo(12, 9);
        path.lineTo(23, 16);
        path.lineTo(12, 23);
    } else {
        path.moveTo(20, 9);
        path.lineTo(9, 16);
        path.lineTo(20, 23);
    }
    path.closeSubpath();
    return path;
}

QImage RoundButton(const QPainterPath& glyph, TState state)
{
    QImage image = NewImage(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1.5, 1.5, 29, 29);
    p.setPen(QPen(QColor(34, 52, 84), 1));
    p.setBrush(Face(disc, QColor(62, 96, 148), state));
    p.drawEllipse(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawPath(glyph.translated(Press(state)));
    return image;
}

QFont LabelFont(bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A rounded bar with a label; mark draws a small sign left of the label.
template <typename TMark>
QImage LabelButton(int width, const QString& label, const QColor& base, TState state,
                   TMark mark)
{
    const int height = 28;
    QImage image = NewImage(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0.5, 0.5, width - 1, height - 1);
    p.setPen(QPen(base.darker(170), 1));
    p.setBrush(Face(bar, base, state));
    p.drawRoundedRect(bar, 7, 7);
    // A faint highlight along the top edge.
    p.setPen(QPen(QColor(255, 255, 255, state == STATE_CLICK ? 30 : 70), 1));
    p.drawLine(QPointF(7, 1.5), QPointF(width - 7, 1.5));

    p.translate(Press(state));
    mark(p);
    p.setPen(Qt::white);
    p.setFont(LabelFont(true));
    p.drawText(QRectF(26, 0, width - 32, height), Qt::AlignVCenter | Qt::AlignLeft, label);
    return image;
}

void CheckMark(QPainter& p)
{
    QPainterPath path;
    path.moveTo(9, 14.5);
    path.lineTo(12.5, 18);
    path.lineTo(19, 10);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void CrossMark(QPainter& p)
{
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(18, 18));
    p.drawLine(QPointF(18, 10), QPointF(10, 18));
}

void ChevronMark(QPainter& p)
{
    QPainterPath path;
    path.moveTo(11, 9);
    path.lineTo(17, 14);
    path.lineTo(11, 19);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

bool Save(const QImage& image, const QString& directory, const QString& name, const char* suffix,
          QTextStream& err)
{
    const QString path = directory + QLatin1Char('/') + name + QLatin1Char('-')
                         + QLatin1String(suffix) + QStringLiteral(".png");
    if (!image.save(path, "PNG", 9)) {
        err << "template-pictures: cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        err << "usage: template-pictures OUTPUT-DIRECTORY\n";
        return 2;
    }
    const QString directory = arguments.at(1);
    if (!QDir().mkpath(directory)) {
        err << "template-pictures: cannot create " << directory << '\n';
        return 1;
    }

    struct SMenuButton
    {
        const char* m_Name;
        const char* m_Label;
    };
    // One menu button per kind of page the menu links to.
    const SMenuButton menuButtons[] = {
        {"menu-readme", "Read me"},   {"menu-chapters", "Chapters"},
        {"menu-viewall", "View all"}, {"menu-gallery", "Gallery"},
        {"menu-links", "Links"},      {"menu-text", "Text"},
    };

    bool ok = true;
    for (const SStateInfo& state : States) {
        const TState s = state.m_State;
        ok &= Save(RoundButton(BackGlyph(), s), directory, QStringLiteral("back"),
                   state.m_Suffix, err);
        ok &= Save(RoundButton(TriangleGlyph(false), s), directory, QStringLiteral("previous"),
                   state.m_Suffix, err);
        ok &= Save(RoundButton(TriangleGlyph(true), s), directory, QStringLiteral("next"),
                   state.m_Suffix, err);
        ok &= Save(LabelButton(100, QStringLiteral("I agree"), QColor(58, 130, 80), s, CheckMark),
                   directory, QStringLiteral("agree"), state.m_Suffix, err);
        ok &= Save(LabelButton(100, QStringLiteral("Decline"), QColor(150, 70, 64), s, CrossMark),
                   directory, QStringLiteral("disagree"), state.m_Suffix, err);
        for (const SMenuButton& button : menuButtons)
            ok &= Save(LabelButton(120, QLatin1String(button.m_Label), QColor(62, 96, 148), s,
                                   ChevronMark),
                       directory, QLatin1String(button.m_Name), state.m_Suffix, err);
    }
    return ok ? 0 : 1;
}
