/*
 * Builds and runs the property sheet: a two-column table whose rows belong to CTableItem objects,
 * one for each shown property. The page empties the sheet with SltClear and fills it with
 * SltAddProperty. The sheet keeps the items in m_Items, passes each direct update to every item by
 * property name, and turns an item's ItemUpdated into UpdateObject and Modified. Presses in the
 * expand zone of a row toggle its item, and a current cell in the name column is moved to the
 * value column, so editing happens there.
 */
#include "widgets/CPropertiesEditor.h"

#include "canvas/CVisualObjectsEditor.h"
#include "document/CObjectProperty.h"
#include "widgets/CEditorFilename.h"
#include "widgets/CPropertiesDelegate.h"
#include "widgets/CPropertiesTable.h"
#include "widgets/CTableCell.h"
#include "widgets/CTableItem.h"
#include "widgets/CTableLine.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QPointer>

CPropertiesEditor::CPropertiesEditor(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(name ? QLatin1String(name) : QLatin1String("PropertiesEditor"));

    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("PropertiesEditorLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_Table = new CPropertiesTable(this);
    m_Table->setObjectName(QStringLiteral("Table"));
    m_Table->setItemDelegate(new CPropertiesDelegate(m_Table));
    m_Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Table->setRowCount(0);
    m_Table->setColumnCount(2);
    m_Table->verticalHeader()->hide();
    // Lowered to 1 so that the header's minimum section size cannot hold rows above
    // CTableLine::RowHeight.
    m_Table->verticalHeader()->setMinimumSectionSize(1);
    m_Table->verticalHeader()->setDefaultSectionSize(CTableLine::RowHeight);
    m_Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_Table->setShowGrid(true);
    m_Table->setWordWrap(false);
    // Column 0 keeps its width; column 1 takes the rest of the viewport.
    m_Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_Table->setColumnWidth(0, NameColumnWidth);
    m_Table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_Table, 0, 0);

    connect(m_Table, &CPropertiesTable::CellPressed, this, &CPropertiesEditor::SltMousePressed);
    connect(m_Table, &CPropertiesTable::CurrentCellMoved, this,
            &CPropertiesEditor::SltCurrentChanged);

    // Sets the title and the column labels; it runs after setColumnCount(2), so both labels have a
    // column.
    languageChange();
}

CPropertiesEditor::~CPropertiesEditor()
{
    // The items' cells belong to the table; they leave it before it goes.
    DeleteItems();
}

void CPropertiesEditor::languageChange()
{
    setWindowTitle(tr("Properties editor"));
    m_Table->setHorizontalHeaderLabels(QStringList{tr("Property"), tr("Value")});
}

void CPropertiesEditor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QWidget::changeEvent(event);
}

void CPropertiesEditor::DeleteItems()
{
    // The list is emptied before any item is deleted, so code reached while the items go down
    // finds no items to walk.
    const QList<CTableItem*> items = m_Items;
    m_Items.clear();
    qDeleteAll(items);
}

CVisualObjectsEditor* CPropertiesEditor::ShownEditor() const
{
    return m_ShownEditor.data();
}

void CPropertiesEditor::SltClear(CVisualObjectsEditor* editor)
{
    m_ShownEditor = editor;
    // The cells go first: an editor still open then finds no cell to hand its
    // content to, so nothing is written into properties that the page may
    // already have deleted.
    DeleteItems();
    m_Table->setRowCount(0);
}

void CPropertiesEditor::SltAddProperty(const TPropertyType type, CObjectProperty* property,
                                       bool readOnly)
{
    // Null properties and properties not marked as shown get no item.
    if (!property || !property->m_Shown)
        return;
    // The item works on the table directly; the sheet keeps it for the broadcasts below and for
    // deletion.
    auto* item = new CTableItem(m_Table, type, property, readOnly);
    m_Items.append(item);
    connect(item, &CTableItem::ItemUpdated, this, &CPropertiesEditor::SltItemUpdated);
    connect(item, &CTableItem::DoEditChapters, this, &CPropertiesEditor::SltDoEditChapters);
}

void CPropertiesEditor::SltUpdateObjectProperties()
{
    // Every item re-reads its values from its property.
    for (CTableItem* item : std::as_const(m_Items))
        item->ReadValues();
    emit Modified();
}

void CPropertiesEditor::SltDirectUpdateFileFilter(const QString& name, TFileFilter filter)
{
    for (CTableItem* item : std::as_const(m_Items))
        item->UpdateFileFilter(name, filter);
}

void CPropertiesEditor::SltDirectUpdateSize(const QString& name, SSize2D size)
{
    for (CTableItem* item : std::as_const(m_Items))
        item->UpdateSize(name, size);
}

void CPropertiesEditor::SltDirectSelectFile(const QString& name)
{
    // Works on a copy that is checked against m_Items at each step, because opening the editor and
    // running the file dialog can refill the sheet or delete it.
    const QList<CTableItem*> items = m_Items;
    QPointer<CPropertiesEditor> self(this);
    for (CTableItem* item : items) {
        if (!self || !m_Items.contains(item))
            return; // the sheet was refilled meanwhile
        if (item->MainName() != name)
            continue;
        CTableLine* main = item->MainLine();
        // Making the value cell current already opens its editor through the table;
        // EditCurrentCell then returns at once unless no editor opened.
        m_Table->setCurrentCell(main->Row(), 1);
        m_Table->EditCurrentCell();
        // Only an editable file row has an editor that runs a file dialog.
        if (auto* editor = qobject_cast<CEditorFilename*>(main->m_ValueCell->Editor()))
            editor->SltButtonFileClick();
    }
}

void CPropertiesEditor::SltUpdatePropertyData(const QString& name)
{
    for (CTableItem* item : std::as_const(m_Items))
        item->KeepShownText(name);
}

void CPropertiesEditor::SltMousePressed(int row, int, int, const QPoint& position)
{
    // Only presses in the first 20 pixels, in content coordinates, count: a press at x 12 on an
    // item's main row toggles that item, while one at x 40 does nothing. The column and button are
    // ignored.
    if (position.x() >= 20)
        return;
    for (CTableItem* item : std::as_const(m_Items)) {
        CTableLine* main = item->MainLine();
        if (main && main->Row() == row) {
            item->ToggleExpanded();
            return;
        }
    }
}

void CPropertiesEditor::SltCurrentChanged(int row, int column)
{
    // The table opens no editor for the name cell, because by then that cell is no longer current.
    if (column == 0)
        m_Table->setCurrentCell(row, 1);
}

void CPropertiesEditor::SltItemUpdated()
{
    // The pointer is null once the shown page has been deleted.
    emit UpdateObject(m_ShownEditor);
    emit Modified();
}

void CPropertiesEditor::SltDoEditChapters(const QString& chapterName)
{
    emit DoEditChapters(chapterName);
}
