#pragma once

// Reads the page trees of the script generator's fixtures. Attribute names of
// the script form end in "$", "%" or "!", which XML does not allow in a file,
// so the fixtures use a small indented notation (see data/script_rules.tree).

#include "core/CScriptGenerator.h"

#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>

namespace ScriptFixture {

// The pages of a tree file, their elements created in doc. False when the
// file cannot be read or a line is malformed.
bool ReadPages(const QString& path, QDomDocument* doc, QList<CScriptGenerator::SPage>* pages);

// One element from the notation's lines ("Tag a=1|b=2", children indented by
// two spaces more), created in doc.
QDomElement ParseTree(const QStringList& lines, QDomDocument* doc);

// The non-empty lines of a text file that do not start with "#".
QStringList ReadLines(const QString& path);

} // namespace ScriptFixture
