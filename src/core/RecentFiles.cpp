/*
 * Keeps the recent-files list ordered and capped at eight, and shows it in a menu with ampersands
 * escaped.
 */
#include "core/RecentFiles.h"

#include "core/CSettingsStore.h"
#include "core/ProjectPaths.h"

#include <QAction>
#include <QMenu>

void AddRecentFile(QStringList& files, const QString& path)
{
    // Removing the path before prepending it keeps it only once: adding a to [b,a,c] gives
    // [a,b,c].
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > CSettingsStore::MaxRecentFiles)
        files.removeLast();
}

void FillRecentMenu(QMenu* menu, const QStringList& files)
{
    if (!menu)
        return;
    menu->clear();
    for (const QString& file : files) {
        QAction* action = menu->addAction(MenuText(FileNameOfPath(file)));
        // indexOf returns the first equal entry, so duplicate paths all carry the same index.
        action->setData(int(files.indexOf(file)));
    }
}

QString MenuText(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
