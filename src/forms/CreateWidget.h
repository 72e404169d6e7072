#pragma once

#include <QLatin1String>
#include <QRect>
#include <QWidget>

// The dialogs built by hand start their widgets at a reference geometry
// (their layouts may widen them later): a new TWidget, child of parent, with
// the given object name and geometry.
template<typename TWidget>
TWidget* CreateWidget(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* widget = new TWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}
