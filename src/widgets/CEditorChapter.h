#pragma once

#include "widgets/CEditorLineButton.h"

// Editor of a chapter cell: the chapter name (not editable here) and a "..."
// button that asks for the chapters to be edited.
class CEditorChapter : public CEditorLineButton
{
    Q_OBJECT

public:
    explicit CEditorChapter(QWidget* parent);

signals:
    void DoEditChapters(const QString& chapterName);

private slots:
    void SltButtonChapterClick();
};
