#pragma once

#include "widgets/CEditorLineButton.h"

// Editor of a text cell: a line edit and a "..." button that opens the text
// dialog for longer texts.
class CEditorText : public CEditorLineButton
{
    Q_OBJECT

public:
    explicit CEditorText(QWidget* parent);

private slots:
    void SltButtonEditClick();
};
