#pragma once

#include "document/DocumentTypes.h"

#include <QString>
#include <QWidget>

class COMListBox;
class CVisualObjectsEditor;
class QGridLayout;

// Dock panel listing the objects of the current page, one row per object,
// with the rows of the objects selected on that page's canvas flagged. It
// keeps no reference to pages or objects: it knows only what the pages
// announce (canvas view, object name, kind, selected flag) and its list sends
// back a canvas view, an object name and a selected flag.
class CObjectsManager : public QWidget
{
    Q_OBJECT

public:
    explicit CObjectsManager(QWidget* parent = nullptr, const char* name = nullptr,
                             Qt::WindowFlags flags = {});

    COMListBox* ListBox() const { return m_ListBox; }

    // Inserts a row for the object at the top of the list.
    void AddObjectRow(CVisualObjectsEditor* editor, const QString& name, TObjectType kind,
                      bool selected);

    // The text of an object's row: its name and, in parentheses, the
    // translated word for its kind.
    static QString DisplayText(const QString& name, TObjectType kind);

public slots:
    void SltClear();
    void SltAddObject(CVisualObjectsEditor* editor, const QString& name, TObjectType kind,
                      bool selected);
    void SltAddObject(CVisualObjectsEditor* editor, const QString& name, TObjectType kind);
    void SltUnselectAll();
    void SltSelectObject(const QString& name, bool selected);
    void SltRenameObject(const QString& oldName, const QString& newName);
    void SltRemoveObject(const QString& name);

protected slots:
    virtual void languageChange();

protected:
    void changeEvent(QEvent* event) override;
    // Accepted and nothing else: the dock window and the main window show no
    // menu of their own over the panel.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    COMListBox* m_ListBox;
    QGridLayout* m_Layout;
};
