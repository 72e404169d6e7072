#pragma once

#include "widgets/CTableCell.h"

// A reference to a chapter by its name. Its editor's "..." button asks for
// the chapters to be edited (DoEditChapters).
class CTableCellChapterId : public CTableCell
{
    Q_OBJECT

public:
    explicit CTableCellChapterId(const QString& chapterName, TEditType editType = EditWhenCurrent);

    QWidget* createEditor(QWidget* parent) override;
    void setContentFromEditor(QWidget* editor) override;

    QString KeptText() const { return m_KeptText; }
    void SetKeptText(const QString& text) { m_KeptText = text; }

signals:
    void DoValueChanged();
    void DoEditChapters(const QString& chapterName);

private slots:
    void SltEditorChanged();
    void SltDoEditChapters(const QString& chapterName);

private:
    QString m_KeptText;
};
