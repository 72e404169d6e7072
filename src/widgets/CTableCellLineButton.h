#pragma once

#include "widgets/CTableCell.h"

class CEditorLineButton;

// Common part of the cells edited with a line edit and a "..." button
// (CEditorLineButton). The cell keeps the text it last took from its editor
// (the value that the editor opens on and the write-back reads) apart from
// the text it shows, which re-reading the property may change.
class CTableCellLineButton : public CTableCell
{
    Q_OBJECT

public:
    // Takes the line edit's text from such an editor (shown and kept) and
    // calls back; any other editor goes to CTableCell.
    void setContentFromEditor(QWidget* editor) override;

    QString KeptText() const { return m_KeptText; }
    void SetKeptText(const QString& text) { m_KeptText = text; }

signals:
    void DoValueChanged();

protected:
    CTableCellLineButton(TLineKind kind, TEditType editType, const QString& keptText);

    // Opens the editor on the kept text and remembers it; whenever it reports
    // a change, its content is taken and DoValueChanged() emitted. Returns
    // the editor.
    QWidget* AdoptEditor(CEditorLineButton* editor);

private slots:
    void SltEditorChanged();

private:
    QString m_KeptText;
};
