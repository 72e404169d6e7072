#pragma once

#include "widgets/CTableCellLineButton.h"

// A reference to a chapter by its name. Its editor's "..." button asks for
// the chapters to be edited (DoEditChapters).
class CTableCellChapterId : public CTableCellLineButton
{
    Q_OBJECT

public:
    explicit CTableCellChapterId(const QString& chapterName, TEditType editType = EditWhenCurrent);

    QWidget* createEditor(QWidget* parent) override;

signals:
    void DoEditChapters(const QString& chapterName);

private slots:
    void SltDoEditChapters(const QString& chapterName);
};
