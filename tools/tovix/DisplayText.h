#pragma once

#include <QString>
#include <QStringView>

// Text from a received published file (entry names, the title, page names)
// made fit to show: control and formatting characters (line breaks, escape
// sequences, direction overrides) are written out as "\xNN" or "\uNNNN"
// codes, so a name can neither start a new line of a listing nor change how
// the text around it reads, and text longer than maxLength characters is cut
// there and ends in "…".
QString DisplayText(QStringView text, qsizetype maxLength);
