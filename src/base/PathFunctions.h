#pragma once

// File names are held absolute in memory and written relative to the project
// directory, so a project folder can be moved as a whole (the project options
// record uses the same pair).

#include <QString>

// Makes a stored file name absolute against the project directory.
// - empty gives empty;
// - every "\" is read as "/";
// - a built-in picture name (beginning with "<PM>") is returned unchanged;
// - an absolute name ("/..." or a drive letter "C:/...") is only cleaned;
// - a relative name is joined to the project directory with "/" and cleaned
//   ("." and ".." resolved, repeated separators removed). A project directory
//   that is itself relative is taken against the working directory.
QString ToAbsolutePath(const QString& projectDirectory, const QString& fileName);

// Makes a file name relative to the project directory (given without a
// trailing "/"); the result uses "/" throughout. Only a leading project
// directory (and a leading common directory) is stripped. Names without any
// "/", built-in "<PM>" names and empty names are returned unchanged.
QString ToRelativePath(const QString& projectDirectory, const QString& fileName);

// True for "/..." and for a drive-letter name ("C:/..." or "C:").
bool IsAbsoluteFileName(const QString& fileName);
