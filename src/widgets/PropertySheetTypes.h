#pragma once

#include <QtGlobal>

// Kind of a property sheet row's value cell; each kind has its own cell class.
enum TLineKind : qint32
{
    LINE_PLAIN = 0,      // CTableCellPlain: text with a picture
    LINE_CHAPTER_ID = 1, // CTableCellChapterId
    LINE_FILENAME = 2,   // CTableCellFilename
    LINE_COMBO = 3,      // CTableCellCombo
    LINE_TEXT = 4,       // CTableCellText
    LINE_COLOR = 5,      // CTableCellColor
    LINE_FONT = 6,       // CTableCellFont
    LINE_NUMBER = 7,     // CTableCellNumber: integer or real with a range
    LINE_EXTRA = 8       // CTableCellExtra: number and text
};

// Place of a row within its property; chooses the picture of its name cell.
enum TLinePosition : qint32
{
    POSITION_COLLAPSED = 0,  // main row with child rows, collapsed (plus box)
    POSITION_CHILD = 1,      // child row that is not the last
    POSITION_LAST_CHILD = 2, // last child row
    POSITION_SINGLE = 3,     // property with a single row
    POSITION_EXPANDED = 8    // main row with child rows, expanded (minus box)
};
