#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

// The player's window: the presentation's title, its pages in the order the
// script generates them and the files the published file holds.
class CPlayerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CPlayerWindow(QWidget* parent = nullptr);

    // Shows the published file at path; false (with the reason shown in the
    // window) when it cannot be read.
    bool Load(const QString& path);

private:
    QLabel* m_Title = nullptr;
    QLabel* m_Status = nullptr;
    QListWidget* m_Pages = nullptr;
    QListWidget* m_Files = nullptr;
};
