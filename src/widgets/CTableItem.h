#pragma once

#include "canvas/SSize2D.h"
#include "document/DocumentTypes.h"
#include "widgets/PropertySheetTypes.h"

#include <QList>
#include <QObject>
#include <QVariant>

class CObjectProperty;
class CTableLine;
class QTableWidget;

// One listed property of the sheet: its rows (the main row first, then the
// child rows of compound kinds), the write-back of edited values into the
// property, and the re-reading of the values shown.
class CTableItem : public QObject
{
    Q_OBJECT

public:
    CTableItem(QTableWidget* table, TPropertyType type, CObjectProperty* property, bool readOnly);
    ~CTableItem() override;

    CTableLine* AddLine(TLineKind kind, QTableWidget* table, CObjectProperty* property,
                        const QString& name, const QVariant& value, TLinePosition position,
                        bool noEdit, bool readOnly);

    // Value-changed callback of every value cell: writes the item's cells
    // into its property, sets the changed flag and emits ItemUpdated.
    static void WriteBackValue(CTableItem* item);

    // Sets the filter of a file row named name.
    void UpdateFileFilter(const QString& name, TFileFilter filter);
    // Shows the new size of a size row named name.
    void UpdateSize(const QString& name, const SSize2D& size);
    // Re-reads the values that a page may change behind the sheet's back.
    void ReadValues();
    // Keeps the shown text of a text row named name as its value.
    void KeepShownText(const QString& name);

    TPropertyType Type() const { return m_Type; }
    CObjectProperty* Property() const { return m_Property; }
    const QList<CTableLine*>& Lines() const { return m_Lines; }
    CTableLine* MainLine() const { return m_Lines.value(0); }
    // The text of the main name cell; empty for an item without rows.
    QString MainName() const;
    bool IsExpanded() const { return m_Expanded; }
    // Shows or hides the child rows and flips the expanded flag; nothing for
    // an item without child rows.
    void ToggleExpanded();

signals:
    void ItemUpdated();
    void DoEditChapters(const QString& chapterName);

private slots:
    void SltDoEditChapters(const QString& chapterName);

private:
    void WriteBack();
    void AddNumberChild(const QString& name, TLinePosition position, int value, double minimum,
                        double maximum, bool readOnly);
    // The child numbers truncated to ints, in row order.
    QList<int> ChildNumbers() const;
    void SetChildNumber(int child, int value);
    void SetMainText(const QString& text);
    QString ChildSummary(const char* format) const;

    TPropertyType m_Type;
    CObjectProperty* m_Property = nullptr;
    QList<CTableLine*> m_Lines;
    QTableWidget* m_Table = nullptr;
    bool m_Expanded = false;
};
