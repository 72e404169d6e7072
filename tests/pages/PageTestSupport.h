#pragma once

// Small helpers shared by the page tests: pictures of a known size, parsing a
// page element the way a saved file holds it, and a canonical text of an
// element that does not depend on the DOM's attribute order.

#include "canvas/CCanvasObjectItem.h"
#include "document/CObject.h"

#include <QApplication>
#include <QColor>
#include <QGraphicsView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QDomDocument>
#include <QDomElement>
#include <QImage>
#include <QMap>
#include <QStringList>

namespace PageTest {

// Writes a PNG picture of the given size and returns its path (empty on failure).
inline QString WritePicture(const QString& dir, const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    const QString path = dir + QLatin1Char('/') + name;
    return image.save(path, "PNG") ? path : QString();
}

inline QMap<QString, QString> Attributes(const QDomElement& element)
{
    QMap<QString, QString> result;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        result.insert(attribute.name(), attribute.value());
    }
    return result;
}

// Serialises the element inside a project document and parses it again, so a
// test sees what a file would hold. holder keeps the parsed tree alive.
inline QDomElement Reparse(const QDomElement& element, QDomDocument& holder)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ZKP-Document"));
    doc.appendChild(root);
    root.appendChild(doc.importNode(element, true));
    if (!holder.setContent(doc.toString(1)))
        return QDomElement();
    return holder.documentElement().firstChildElement();
}

// Tag, attributes sorted by name, then the children, recursively.
inline QString Canonical(const QDomElement& element)
{
    QString text = QLatin1Char('<') + element.tagName();
    const QMap<QString, QString> attributes = Attributes(element);
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        text += QLatin1Char(' ') + it.key() + QStringLiteral("=\"") + it.value()
                + QLatin1Char('"');
    text += QLatin1Char('>');
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        text += Canonical(child);
    return text + QStringLiteral("</") + element.tagName() + QLatin1Char('>');
}

// The child elements' tags and "ID" attributes, in order ("Tag#ID").
inline QStringList ChildSummary(const QDomElement& element)
{
    QStringList result;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        result << child.tagName() + QLatin1Char('#') + child.attribute(QStringLiteral("ID"));
    return result;
}

// The property element with the given key ("Name") among an object element's
// children.
inline QDomElement PropertyElement(const QDomElement& object, const QString& key)
{
    for (QDomElement child = object.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        if (child.attribute(QStringLiteral("Name")) == key)
            return child;
    return QDomElement();
}

inline CCanvasObjectItem* ItemOf(const CObject* object)
{
    return dynamic_cast<CCanvasObjectItem*>(object->GetCanvasItem());
}


// Right-clicks the page's canvas at canvasPoint, answers the context menu by
// choosing the entry of that text (or closing it when there is none) and
// returns the entries offered ("-" for a separator).
inline QStringList RunContextMenu(QGraphicsView& page, const QPoint& canvasPoint,
                                  const QString& entry)
{
    QStringList offered;
    // The menu runs its own event loop; the timer answers it from there and
    // goes with this function if no menu ever opens.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        answer.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            offered << (action->isSeparator() ? QString("-") : action->text());
            if (action->text() == entry)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    answer.start();
    const QPoint viewportPoint = page.mapFromScene(QPointF(canvasPoint));
    // Through the page's window, so the right click takes the road of real
    // input, on which the context-menu request is made.
    QTest::mouseClick(page.windowHandle(), Qt::RightButton, {},
                      page.viewport()->mapTo(&page, viewportPoint));
    return offered;
}

} // namespace PageTest
