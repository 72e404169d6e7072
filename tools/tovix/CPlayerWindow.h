#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

// The player's window: a line saying what the player does (it lists a
// published file, it does not play it), the presentation's title, its pages
// in the order the script generates them and the files the published file
// holds, built-in pictures included.
class CPlayerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CPlayerWindow(QWidget* parent = nullptr);

    // Shows the published file at path; false (with the reason shown in the
    // window) when it cannot be read.
    bool Load(const QString& path);

    // The window title without a presentation; a loaded one puts its title
    // in front.
    static QString BaseTitle();

private:
    QLabel* m_About = nullptr;
    QLabel* m_Title = nullptr;
    QLabel* m_Status = nullptr;
    QListWidget* m_Pages = nullptr;
    QListWidget* m_Files = nullptr;
};
