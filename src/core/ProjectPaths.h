#pragma once

#include <QString>

// Splitting a path into its directory and its file name. A "/" is looked for
// first; only a path without any "/" is split at its last "\".

// The text after the last separator; the whole path when it holds none.
QString FileNameOfPath(const QString& path);

// The text before the last separator; empty when the path holds none. It is
// the project directory against which file names are made relative and
// absolute.
QString DirNameOfPath(const QString& path);
