#pragma once

#include <QString>
#include <QVariantList>

// The summary text of a compound property row: "[ ", one item per format
// letter, ", " between items, " ]". Letters: 'b' a boolean (Yes or No,
// translated in the context "QWidget"), 'i' an int in decimal, 's' a text
// unchanged. Each letter takes the next value; missing values count as empty.
// An empty format gives "[  ]".
QString FormatValueList(const char* format, const QVariantList& values);
