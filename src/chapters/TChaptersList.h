#pragma once

#include "chapters/SChapter.h"

#include <QList>

// The chapters of a chapters page, in page order. Implicitly shared: the
// chapters editor edits a copy and writes it back only on confirmation.
using TChaptersList = QList<SChapter>;
