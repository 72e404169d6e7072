/*
 * Creates the two table cells of a sheet row, places them in a new row at the bottom of the table,
 * and draws the tree pictures shown in name cells. CreateCells picks the value cell class by row
 * kind and unpacks the value in the form that kind expects. It then inserts the row and links both
 * cells back to the line along with their row and column. The line deletes its cells when it is
 * destroyed, and it forwards chapter-edit requests from a chapter cell to its own listeners.
 */
#include "widgets/CTableLine.h"

#include "widgets/CTableCellChapterId.h"
#include "widgets/CTableCellColor.h"
#include "widgets/CTableCellCombo.h"
#include "widgets/CTableCellExtra.h"
#include "widgets/CTableCellFilename.h"
#include "widgets/CTableCellFont.h"
#include "widgets/CTableCellNumber.h"
#include "widgets/CTableCellPlain.h"
#include "widgets/CTableCellText.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTableWidget>

CTableLine::CTableLine(TLineKind kind)
    : m_Kind(kind)
{
}

CTableLine::~CTableLine()
{
    // Deleting a table item takes it out of its table.
    delete m_NameCell;
    delete m_ValueCell;
}

int CTableLine::Row() const
{
    // QTableWidgetItem::row() gives the current row, so the result follows rows inserted or
    // removed above this one.
    return m_NameCell ? m_NameCell->row() : -1;
}

void CTableLine::CreateCells(QTableWidget* table, TLineKind kind, CObjectProperty* property,
                             const QVariant& value, TLinePosition position, bool noEdit)
{
    // noEdit makes the cell never editable; otherwise it becomes editable when it is the current
    // cell.
    const CTableCell::TEditType editType = noEdit ? CTableCell::EditNever
                                                  : CTableCell::EditWhenCurrent;
    // A value that isn't a list gives an empty pair, so pair.value() then yields default values, 0
    // or empty, for the kinds that take a list.
    const QVariantList pair = value.toList();
    CTableCell* valueCell = nullptr;
    switch (kind) {
    case LINE_CHAPTER_ID: {
        auto* chapter = new CTableCellChapterId(value.toString(), editType);
        connect(chapter, &CTableCellChapterId::DoEditChapters, this,
                &CTableLine::SltDoEditChapters);
        valueCell = chapter;
        break;
    }
    case LINE_FILENAME:
        valueCell = new CTableCellFilename(pair.value(0).toString(),
                                           TFileFilter(pair.value(1).toInt()), editType);
        break;
    case LINE_COMBO:
        valueCell = new CTableCellCombo(pair.value(0).toStringList(), pair.value(1).toInt(),
                                        editType);
        break;
    case LINE_TEXT:
        valueCell = new CTableCellText(value.toString(), editType);
        break;
    case LINE_COLOR:
        // Colour, font and extra cells take no edit type, so noEdit has no effect on them.
        valueCell = new CTableCellColor(value.value<QColor>());
        break;
    case LINE_FONT:
        valueCell = new CTableCellFont(value.value<QFont>());
        break;
    case LINE_NUMBER:
        valueCell = new CTableCellNumber(value.value<SNumberRecord>(), editType);
        break;
    case LINE_EXTRA:
        valueCell = new CTableCellExtra(pair.value(0).toInt(), pair.value(1).toString());
        break;
    case LINE_PLAIN:
    // Any unknown kind falls back to a plain text cell.
    default:
        valueCell = new CTableCellPlain(value.toString(), QPixmap());
        break;
    }
    // m_Kind is overwritten with the kind that was actually built, even if the constructor got
    // another kind.
    m_Kind = kind;
    m_NameCell = new CTableCellPlain(QString(), PositionPicture(position));
    m_ValueCell = valueCell;

    // Rows are appended at the bottom, so lines created one after another occupy consecutive rows.
    const int row = table->rowCount();
    table->insertRow(row);
    table->setRowHeight(row, RowHeight);
    // Each cell keeps its line, row and column, and only the value cell gets the property.
    m_NameCell->m_Line = this;
    m_NameCell->m_Row = row;
    m_NameCell->m_Column = 0;
    m_ValueCell->m_Line = this;
    m_ValueCell->m_Property = property;
    m_ValueCell->m_Row = row;
    m_ValueCell->m_Column = 1;
    // setItem hands both items to the table only after all their fields are set.
    table->setItem(row, 0, m_NameCell);
    table->setItem(row, 1, m_ValueCell);
}

void CTableLine::SltDoEditChapters(const QString& chapterName)
{
    emit DoEditChapters(chapterName);
}

QPixmap CTableLine::PositionPicture(TLinePosition position)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb grey = qRgb(0x88, 0x88, 0x88);
    const bool box = position == POSITION_COLLAPSED || position == POSITION_EXPANDED;
    const bool branch = position == POSITION_CHILD || position == POSITION_LAST_CHILD;
    // Branch pictures are twice as wide to hold the horizontal stub and its circle; every other
    // position gets 16 by 22.
    QImage image(branch ? 32 : 16, 22, QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    if (box) {
        // Draws a 9 by 9 box outline from 5 to 13 on both axes, then a minus bar at y 9, and the
        // collapsed state adds a vertical bar to make a plus.
        for (int i = 5; i <= 13; ++i) {
            image.setPixel(i, 5, black);
            image.setPixel(i, 13, black);
            image.setPixel(5, i, black);
            image.setPixel(13, i, black);
        }
        for (int x = 7; x <= 11; ++x)
            image.setPixel(x, 9, black);
        if (position == POSITION_COLLAPSED) {
            for (int y = 7; y <= 11; ++y)
                image.setPixel(9, y, black);
        } else {
            // An expanded box gets a grey stem from just below the box to the bottom edge, which
            // leads down to the first child row.
            for (int y = 14; y < image.height(); ++y)
                image.setPixel(9, y, grey);
        }
    } else if (branch) {
        // A middle child's vertical line runs the full height to reach the next row, while the
        // last child's line stops at y 10 to form an elbow.
        const int bottom = position == POSITION_CHILD ? image.height() - 1 : 10;
        for (int y = 0; y <= bottom; ++y)
            image.setPixel(9, y, grey);
        // The horizontal stub runs from the vertical line at x 9 to where the circle starts.
        for (int x = 9; x <= 24; ++x)
            image.setPixel(x, 10, grey);
        QPainter painter(&image);
        painter.setPen(QColor(grey));
        painter.drawEllipse(24, 8, 4, 4); // covers x 24 to 28, y 8 to 12
    }
    // Single rows and any other position come out as a blank transparent picture.
    return QPixmap::fromImage(image);
}
