/*
 * Stores the title and current flag as item data under the delegate's two roles. The delegate
 * reads them back when painting, and setData tells the list to repaint the row.
 */
#include "widgets/CPMListBoxItem.h"

#include "widgets/CPanelRowDelegate.h"

CPMListBoxItem::CPMListBoxItem(const QString& title)
    : QListWidgetItem(nullptr, QListWidgetItem::UserType)
{
    setData(CPanelRowDelegate::RowTextRole, title);
    setData(CPanelRowDelegate::RowFlagRole, false);
}

QString CPMListBoxItem::GetTitle() const
{
    return data(CPanelRowDelegate::RowTextRole).toString();
}

void CPMListBoxItem::SetTitle(const QString& title)
{
    setData(CPanelRowDelegate::RowTextRole, title);
}

bool CPMListBoxItem::IsCurrent() const
{
    return data(CPanelRowDelegate::RowFlagRole).toBool();
}

void CPMListBoxItem::SetCurrent(bool current)
{
    setData(CPanelRowDelegate::RowFlagRole, current);
}
