/*
 * Builds the objects panel as a zero-margin grid layout holding one COMListBox, plus the slots
 * through which pages fill it. Each announced object becomes a COMListBoxItem inserted at the top,
 * so the list shows objects in reverse order of announcement. A row's text is the object name plus
 * the translated word for its kind. Selection slots hand the name and flag straight to the list,
 * and clearing and adding are the only ways rows change here.
 */
#include "widgets/CObjectsManager.h"

#include "widgets/COMListBox.h"
#include "widgets/COMListBoxItem.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>

CObjectsManager::CObjectsManager(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    // A null name falls back to "ObjectsManager", so the widget always has an object name.
    setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ObjectsManager"));

    m_Layout = new QGridLayout(this);
    m_Layout->setObjectName(QStringLiteral("ObjectsManagerLayout"));
    m_Layout->setContentsMargins(0, 0, 0, 0);
    m_Layout->setSpacing(0);

    m_ListBox = new COMListBox(this);
    m_ListBox->setObjectName(QStringLiteral("listBox1"));
    m_Layout->addWidget(m_ListBox, 0, 0);

    // Sets the title once at construction; later language switches reach languageChange through
    // changeEvent.
    languageChange();
    // Starts at 413 by 259 but never smaller than the layout's minimum size hint.
    resize(QSize(413, 259).expandedTo(minimumSizeHint()));
}

namespace {

// QT_TRANSLATE_NOOP3 expands to a {source, comment} pair. Keeping both lets tr look up the same
// disambiguated entry that lupdate extracted.
struct SKindWord
{
    const char* m_Source;
    const char* m_Comment;
};

// Index: TObjectType; the last entry stands for every other value.
const SKindWord KindWords[] = {
    QT_TRANSLATE_NOOP3("CObjectsManager", "unknown", "obj manager: obj type"),
    QT_TRANSLATE_NOOP3("CObjectsManager", "screen", "obj manager: obj type"),
    QT_TRANSLATE_NOOP3("CObjectsManager", "button", "obj manager: obj type"),
    QT_TRANSLATE_NOOP3("CObjectsManager", "text", "obj manager: obj type"),
    QT_TRANSLATE_NOOP3("CObjectsManager", "link", "obj manager: obj type"),
    QT_TRANSLATE_NOOP3("CObjectsManager", "video", "obj manager: obj type"),
    QT_TRANSLATE_NOOP3("CObjectsManager", "image", "obj manager: obj type"),
    QT_TRANSLATE_NOOP3("CObjectsManager", "compositing", "obj manager: obj type"),
};

} // namespace

QString CObjectsManager::DisplayText(const QString& name, TObjectType kind)
{
    // Kinds from OBJECT_SCREEN to OBJECT_COMPOSITING index the table by their own value; any other
    // kind, OBJECT_NONE-like or out of range, uses entry 0, "unknown".
    const int index = (kind >= OBJECT_SCREEN && kind <= OBJECT_COMPOSITING) ? int(kind) : 0;
    const SKindWord& word = KindWords[index];
    // For example, the name "Title" with the entry "text" gives "Title (text)" when no translation
    // is loaded.
    return name + QStringLiteral(" (") + tr(word.m_Source, word.m_Comment) + QStringLiteral(")");
}

void CObjectsManager::AddObjectRow(CVisualObjectsEditor* editor, const QString& name,
                                   TObjectType kind, bool selected)
{
    // Row 0 makes the newest object the top row; the list takes ownership of the item.
    m_ListBox->insertItem(0, new COMListBoxItem(DisplayText(name, kind), name, editor, selected));
}

void CObjectsManager::SltClear()
{
    // Deletes every row; a page announces its objects again after this.
    m_ListBox->clear();
}

void CObjectsManager::SltAddObject(CVisualObjectsEditor* editor, const QString& name,
                                   TObjectType kind, bool selected)
{
    AddObjectRow(editor, name, kind, selected);
}

void CObjectsManager::SltAddObject(CVisualObjectsEditor* editor, const QString& name,
                                   TObjectType kind)
{
    // Without a flag the row starts unflagged.
    AddObjectRow(editor, name, kind, false);
}

void CObjectsManager::SltUnselectAll()
{
    m_ListBox->UnselectAllRows();
}

void CObjectsManager::SltSelectObject(const QString& name, bool selected)
{
    m_ListBox->SelectRowsByName(name, selected);
}

void CObjectsManager::SltRenameObject(const QString&, const QString&)
{
    // Rows are rebuilt by the page whenever its objects change.
}

void CObjectsManager::SltRemoveObject(const QString&)
{
    // Rows are rebuilt by the page whenever its objects change.
}

void CObjectsManager::languageChange()
{
    setWindowTitle(tr("Objects manager"));
}

void CObjectsManager::changeEvent(QEvent* event)
{
    // Retitles before the base class handles the event, so the title follows the new language.
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QWidget::changeEvent(event);
}

void CObjectsManager::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
