/*
 * Keeps a row's display text and selected flag in the item's data under the delegate's roles,
 * where the delegate paints them, and keeps the object name and editor in fields.
 */
#include "widgets/COMListBoxItem.h"

#include "widgets/CPanelRowDelegate.h"

COMListBoxItem::COMListBoxItem(const QString& displayText, const QString& objectName,
                               CVisualObjectsEditor* editor, bool selected)
    : QListWidgetItem(nullptr, QListWidgetItem::UserType)
    , m_ObjectName(objectName)
    , m_Editor(editor)
{
    setData(CPanelRowDelegate::RowTextRole, displayText);
    setData(CPanelRowDelegate::RowFlagRole, selected);
}

QString COMListBoxItem::GetDisplayText() const
{
    return data(CPanelRowDelegate::RowTextRole).toString();
}

bool COMListBoxItem::IsSelected() const
{
    return data(CPanelRowDelegate::RowFlagRole).toBool();
}

void COMListBoxItem::SetSelected(bool selected)
{
    // Setting the data makes the list repaint the row, so the flag shows at once.
    setData(CPanelRowDelegate::RowFlagRole, selected);
}
