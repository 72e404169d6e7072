#pragma once

#include <QString>
#include <QStringList>

class QMenu;

// Project templates: the subdirectories of the application's "templates"
// directory, each holding a project named after it. "default" holds the
// project that "&New" opens and is never offered as a template.

// The default project, relative to the application directory.
QString DefaultTemplatePath();

// The entries name + "/" + name + ".zkp" of the subdirectories of
// templatesDirectory (sorted by name) that hold such a file, "default"
// excepted. A missing directory gives an empty list.
QStringList ScanTemplates(const QString& templatesDirectory);

// Refills the "&Templates" menu: one item per entry, its text the
// subdirectory name, its id (the action's data) the entry's index.
void FillTemplatesMenu(QMenu* menu, const QStringList& templates);
