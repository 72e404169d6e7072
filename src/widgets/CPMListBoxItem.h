#pragma once

#include <QListWidgetItem>
#include <QString>

// One row of the pages manager: a page name and whether it is the current
// page. The row draws its current flag itself (CPanelRowDelegate); the list's
// own current item and selection are not used.
class CPMListBoxItem : public QListWidgetItem
{
public:
    explicit CPMListBoxItem(const QString& title = QString());

    QString GetTitle() const;
    void SetTitle(const QString& title);

    bool IsCurrent() const;
    // Stores the flag; the list repaints the row.
    void SetCurrent(bool current);
};
