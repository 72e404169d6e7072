#pragma once

#include "widgets/PropertySheetTypes.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QVariant>

class CObjectProperty;
class CTableCell;
class QTableWidget;

// One row of the property sheet: a name cell and a value cell, owned by the
// line (destroying the line takes them out of the table), the kind of the
// value cell, and the row's place under its property's main row.
//
// The value given to CreateCells has the form of the cell kind: a QString
// (plain, chapter, text), QVariantList{QString file, int filter} (file),
// QVariantList{QStringList entries, int index} (choice), QColor (colour),
// QFont (font), SNumberRecord (number), QVariantList{int, QString} (extra).
class CTableLine : public QObject
{
    Q_OBJECT

public:
    explicit CTableLine(TLineKind kind);
    ~CTableLine() override;

    // Makes both cells, appends a 20-pixel row for them to the table with the
    // name cell in column 0 and the value cell in column 1.
    void CreateCells(QTableWidget* table, TLineKind kind, CObjectProperty* property,
                     const QVariant& value, TLinePosition position, bool noEdit);

    // Table row of the line, -1 before its cells are placed.
    int Row() const;

    // The picture of a row's name cell: 22 pixels high, transparent where
    // nothing is drawn.
    static QPixmap PositionPicture(TLinePosition position);

    static constexpr int RowHeight = 20;

    CTableCell* m_NameCell = nullptr;
    CTableCell* m_ValueCell = nullptr;
    TLineKind m_Kind;
    int m_Parent = -1;
    QList<qint32> m_Children;

signals:
    void DoEditChapters(const QString& chapterName);

private slots:
    void SltDoEditChapters(const QString& chapterName);
};
