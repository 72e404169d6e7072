#include "widgets/COMListBox.h"

#include "widgets/COMListBoxItem.h"

#include <QMouseEvent>

COMListBox::COMListBox(QWidget* parent)
    : CPanelListBox(parent)
{
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this] { ++m_RowsGeneration; });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { ++m_RowsGeneration; });
}

COMListBox::~COMListBox()
{
    // The model outlives this part of the list and clears its rows later.
    disconnect(model(), nullptr, this, nullptr);
}

COMListBoxItem* COMListBox::Row(int index) const
{
    return static_cast<COMListBoxItem*>(item(index));
}

void COMListBox::SetRowSelected(COMListBoxItem* row, bool selected)
{
    if (row)
        row->SetSelected(selected);
}

void COMListBox::UnselectAllRows()
{
    for (int i = 0; i < count(); ++i) {
        COMListBoxItem* row = Row(i);
        if (row->IsSelected())
            row->SetSelected(false);
    }
}

void COMListBox::SelectRowsByName(const QString& name, bool selected)
{
    for (int i = 0; i < count(); ++i) {
        COMListBoxItem* row = Row(i);
        if (row->GetObjectName() == name)
            row->SetSelected(selected);
    }
}

int COMListBox::CountSelectedRows() const
{
    int selected = 0;
    for (int i = 0; i < count(); ++i)
        if (Row(i)->IsSelected())
            ++selected;
    return selected;
}

void COMListBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    auto* row = static_cast<COMListBoxItem*>(itemAt(event->position().toPoint()));
    if (!row)
        return;

    COMListBoxItem* top = Row(0);
    // Shift alone, with no other button held before this press.
    const bool shiftAlone = event->modifiers() == Qt::ShiftModifier
                            && (event->buttons() & ~event->button()) == Qt::NoButton;

    // A receiver may rebuild the list (a page announcing its objects again):
    // then the rows held here are gone and the click is complete.
    const quint64 generation = m_RowsGeneration;
    const auto rowsKept = [this, generation] { return m_RowsGeneration == generation; };

    if (shiftAlone && row != top) {
        const bool selected = !row->IsSelected();
        SetRowSelected(row, selected);
        emit SelectObject(row->GetEditor(), row->GetObjectName(), selected);
        if (!rowsKept())
            return;
        // The screen (the top row) is selected alone or not at all.
        if (CountSelectedRows() == 0) {
            SetRowSelected(top, true);
            emit SelectObject(top->GetEditor(), top->GetObjectName(), true);
        } else if (top->IsSelected()) {
            SetRowSelected(top, false);
            emit SelectObject(top->GetEditor(), top->GetObjectName(), false);
        }
        return;
    }

    UnselectAllRows();
    emit UnselectAllObjects(row->GetEditor());
    if (!rowsKept())
        return;
    SetRowSelected(row, true);
    emit SelectObject(row->GetEditor(), row->GetObjectName(), true);
}
