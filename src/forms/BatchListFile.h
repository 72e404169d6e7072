#pragma once

#include <QString>
#include <QStringList>

// The batch list file (".zkb"): plain text in the local 8-bit encoding, one
// project path per line, lines separated by a single line feed and no line
// feed after the last one.

// Reads the project paths of a batch list file into paths. Empty lines are
// skipped; a carriage return ending a line (a list edited on Windows) is not
// part of the path. A relative path is made absolute against the directory of
// the list file. Returns false, leaving paths untouched and saying why in
// reason (when given), when the file is not a readable regular file or is far
// too large to be a batch list (over 4 MiB).
bool ReadBatchList(const QString& listPath, QStringList* paths, QString* reason = nullptr);

// Writes the paths joined by line feeds, replacing the whole file only once
// everything is on disk. Returns false, with the reason, when the file cannot
// be written; an existing file then stays as it was.
bool WriteBatchList(const QString& listPath, const QStringList& paths, QString* reason = nullptr);

// The name under which a project is listed: the text after the last "/" (or,
// when there is none, after the last "\"), cut before its last "." unless that
// "." is its first character.
QString BatchProjectTitle(const QString& projectPath);
