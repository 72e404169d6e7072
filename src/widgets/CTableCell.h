#pragma once

#include "widgets/PropertySheetTypes.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTableWidgetItem>

class CObjectProperty;
class CTableItem;
class CTableLine;
class QPainter;
class QStyleOptionViewItem;

// The callback through which a value cell hands its new content to the
// property of its row (CTableItem::WriteBackValue), with its context.
using TValueChangedCallback = void (*)(CTableItem* context);

// One cell of the property sheet. Cells follow an item protocol driven by the
// sheet's delegate: createEditor makes the cell's editor when an editable
// value cell becomes current, setContentFromEditor takes the editor's content
// back (when the edit ends and whenever the editor reports a change), and
// paint draws the cell with the sheet's colours.
class CTableCell : public QObject, public QTableWidgetItem
{
public:
    enum TEditType
    {
        EditNever,
        EditWhenCurrent
    };

    CTableCell(TLineKind kind, TEditType editType);
    ~CTableCell() override;

    // The editor for this cell, a child of parent, or nullptr for none.
    virtual QWidget* createEditor(QWidget* parent);
    // Takes the content of editor; the base takes the text of a QLineEdit.
    virtual void setContentFromEditor(QWidget* editor);
    // Reserved operations; they do nothing.
    virtual void Reserved1(int) {}
    virtual void Reserved2(int) {}

    // Fills the cell (Base, or Highlight when selected; grey when read-only),
    // draws the picture at its real size and the text in black.
    virtual void paint(QPainter* painter, const QStyleOptionViewItem& option) const;
    // Texts that read as numbers are right-aligned, others left-aligned.
    virtual Qt::Alignment alignment() const;

    TLineKind Kind() const { return m_Kind; }
    TEditType EditType() const { return m_EditType; }
    void SetEditType(TEditType editType);

    void SetCallback(TValueChangedCallback callback, CTableItem* context);
    // Calls the callback when one is set.
    void CallBack();

    QWidget* Editor() const { return m_Editor; }

    QPixmap Picture() const { return m_Picture; }
    void SetPicture(const QPixmap& picture);

    bool IsReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool readOnly);

    // Colours of the cell's background.
    static QColor BaseColor(bool readOnly);
    static QColor HighlightColor(bool readOnly);

    CObjectProperty* m_Property = nullptr; // value cells only; not owned
    CTableLine* m_Line = nullptr;          // not owned
    int m_Column = 0;
    int m_Row = 0;

protected:
    // Remembers the editor that createEditor made (not owned: the table
    // deletes its editors).
    void SetEditor(QWidget* editor) { m_Editor = editor; }

private:
    TValueChangedCallback m_Callback = nullptr;
    CTableItem* m_Context = nullptr;
    TLineKind m_Kind;
    TEditType m_EditType = EditNever;
    QPointer<QWidget> m_Editor;
    bool m_ReadOnly = false;
    QPixmap m_Picture;
};
