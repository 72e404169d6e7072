#pragma once

#include <QString>
#include <QStringList>

class QMenu;

// The recent project files: paths, most recent first, at most
// CSettingsStore::MaxRecentFiles of them.

// Puts path first, removing every other entry equal to it, and drops entries
// from the end while there are more than eight.
void AddRecentFile(QStringList& files, const QString& path);

// Refills the "&Recent Files" menu: one item per entry in list order, its text
// the entry's file name with extension, its id (the action's data) the index
// of the first entry equal to that path.
void FillRecentMenu(QMenu* menu, const QStringList& files);

// A file name as a menu text: "&" is doubled so it is shown, not taken as a
// mnemonic.
QString MenuText(const QString& text);
