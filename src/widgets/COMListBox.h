#pragma once

#include "widgets/CPanelListBox.h"

#include <QString>

class COMListBoxItem;
class CVisualObjectsEditor;

// The list of the objects manager. Rows carry their own selected flags; a
// left click selects objects on the page's canvas through the two signals.
// The top row is the page's screen: it is selected alone or not at all.
class COMListBox : public CPanelListBox
{
    Q_OBJECT

public:
    explicit COMListBox(QWidget* parent = nullptr);
    ~COMListBox() override;

    // The row at the index, or null.
    COMListBoxItem* Row(int index) const;

    // Stores the selected flag in the row and repaints it.
    void SetRowSelected(COMListBoxItem* row, bool selected);
    // Clears the flag of every row that has it set.
    void UnselectAllRows();
    // Sets the flag of every row whose object name equals name (exact,
    // case-sensitive).
    void SelectRowsByName(const QString& name, bool selected);
    int CountSelectedRows() const;

signals:
    void SelectObject(CVisualObjectsEditor* editor, const QString& name, bool selected);
    void UnselectAllObjects(CVisualObjectsEditor* editor);

protected:
    // Replaces the list's own press handling: Qt's current item and
    // selection are never touched.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Raised whenever rows go away, so that the press handler notices when a
    // receiver of its signals rebuilt the list and stops using its rows.
    quint64 m_RowsGeneration = 0;
};
