#pragma once

#include "widgets/CTableCell.h"

// A text value. It keeps the text it last took from its editor (the value
// that the editor opens on and the write-back reads) apart from the text it
// shows, which re-reading the property may change.
class CTableCellText : public CTableCell
{
    Q_OBJECT

public:
    explicit CTableCellText(const QString& text, TEditType editType = EditWhenCurrent);

    QWidget* createEditor(QWidget* parent) override;
    void setContentFromEditor(QWidget* editor) override;

    QString KeptText() const { return m_KeptText; }
    void SetKeptText(const QString& text) { m_KeptText = text; }

signals:
    void DoValueChanged();

private slots:
    void SltEditorChanged();

private:
    QString m_KeptText;
};
