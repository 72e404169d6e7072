/*
 * Finds project templates on disk and lists them in a menu. ScanTemplates returns one relative
 * project path per usable subdirectory. FillTemplatesMenu labels each action with that path's
 * first segment and stores the list index as the action's data.
 */
#include "core/ProjectTemplates.h"

#include "core/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

QString DefaultTemplatePath()
{
    return QStringLiteral("templates/default/default.zkp");
}

QStringList ScanTemplates(const QString& templatesDirectory)
{
    QStringList templates;
    const QDir directory(templatesDirectory);
    if (templatesDirectory.isEmpty() || !directory.exists())
        return templates;
    const QStringList names =
        directory.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (name == QLatin1String("default"))
            continue;
        const QString entry = name + QLatin1Char('/') + name + QStringLiteral(".zkp");
        if (QFileInfo(directory.filePath(entry)).isFile())
            templates.append(entry);
    }
    return templates;
}

void FillTemplatesMenu(QMenu* menu, const QStringList& templates)
{
    if (!menu)
        return;
    menu->clear();
    for (int i = 0; i < templates.size(); ++i) {
        // section(0, 0) keeps the text before the first "/", so "Blue/Blue.zkp" shows as Blue.
        const QString name = templates.at(i).section(QLatin1Char('/'), 0, 0);
        QAction* action = menu->addAction(MenuText(name));
        action->setData(i);
    }
}
