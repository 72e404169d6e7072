#pragma once

#include "widgets/CTableCell.h"

#include <QStringList>

// A choice from a list of entries; shows the entry at the current index and
// is edited with a combo box.
class CTableCellCombo : public CTableCell
{
    Q_OBJECT

public:
    CTableCellCombo(const QStringList& entries, int currentIndex,
                    TEditType editType = EditWhenCurrent);

    QWidget* createEditor(QWidget* parent) override;
    void setContentFromEditor(QWidget* editor) override;

    QStringList Entries() const { return m_Entries; }
    int CurrentIndex() const { return m_CurrentIndex; }

signals:
    void DoValueChanged();

private slots:
    void SltEditorChanged(int index);

private:
    QStringList m_Entries;
    int m_CurrentIndex = 0;
};
