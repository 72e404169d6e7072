#pragma once

#include <QLineEdit>

// Editor of a number cell: a right-aligned line edit with an integer or real
// validator over the cell's range. Validators read numbers in the C locale,
// the form in which the sheet writes and reads them.
class CEditorNumber : public QLineEdit
{
public:
    CEditorNumber(QWidget* parent, bool integer, double minimum, double maximum, int decimals);
};
