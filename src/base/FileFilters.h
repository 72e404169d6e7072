#pragma once

// The name filters of the editor's file dialogs, built here so that every
// dialog offers the same lists. The callers pass the filter names already
// translated in their own translation context ("Videos", "Images", ...).

#include <QString>
#include <QStringList>

// Suffixes (lower case, without the dot) of the video containers the player
// opens, the common ones first.
QStringList VideoFileSuffixes();

// Suffixes of the picture formats Qt's image plugins read on this system,
// the common ones first, then the others in alphabetical order.
QStringList ImageFileSuffixes();

// name + " (*.a *.b ...)" for the suffixes; name + " ()" without any.
QString NameFilter(const QString& name, const QStringList& suffixes);

// The filter that shows every file: name + " (*)".
QString AllFilesFilter(const QString& name);

// The filters followed by AllFilesFilter(allFilesName), unless one of them
// already shows every file.
QStringList WithAllFiles(QStringList filters, const QString& allFilesName);
