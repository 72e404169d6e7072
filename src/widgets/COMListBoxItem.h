#pragma once

#include <QListWidgetItem>
#include <QString>

class CVisualObjectsEditor;

// One row of the objects manager: an object of the current page as the page
// announced it. The row draws its selected flag itself (CPanelRowDelegate);
// the list's own selection is never used.
class COMListBoxItem : public QListWidgetItem
{
public:
    COMListBoxItem(const QString& displayText, const QString& objectName,
                   CVisualObjectsEditor* editor, bool selected);

    QString GetDisplayText() const;
    QString GetObjectName() const { return m_ObjectName; }
    // The canvas view of the page that announced the object; not owned, only
    // carried back in signals.
    CVisualObjectsEditor* GetEditor() const { return m_Editor; }

    bool IsSelected() const;
    // Stores the flag; the list repaints the row.
    void SetSelected(bool selected);

private:
    QString m_ObjectName;
    CVisualObjectsEditor* m_Editor;
};
