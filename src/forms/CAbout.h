#pragma once

#include <QDialog>

class QLabel;

// The about box: the built-in 514 x 300 picture with the product line and a
// second line of text over it.
class CAbout : public QDialog
{
    Q_OBJECT

public:
    explicit CAbout(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                    Qt::WindowFlags flags = {});

private:
    QLabel* m_Title = nullptr;
    QLabel* m_Second = nullptr;
};
