#include "widgets/CPagesManager.h"

#include "pages/TPageType.h"
#include "widgets/CPMListBox.h"
#include "widgets/CPMListBoxItem.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDomElement>
#include <QEvent>
#include <QGridLayout>
#include <QMenu>
#include <QPointer>

namespace {

bool IsNumberedKind(int type)
{
    return type == PAGE_LINKS || type == PAGE_TEXT || type == PAGE_GALLERY
           || type == PAGE_CHAPTERS;
}

// Kinds that have a link button on the menu page.
bool HasMenuButton(int type)
{
    return type == PAGE_LINKS || type == PAGE_TEXT || type == PAGE_READ_ME
           || type == PAGE_GALLERY || type == PAGE_CHAPTERS || type == PAGE_PREVIEW;
}

QString NumberedTitle(const QString& base, int number)
{
    return base + QStringLiteral(" (") + QString::number(number) + QStringLiteral(")");
}

// The first button of a chapters page's linked pair.
QString ViewAllButtonTitle(const QString& title)
{
    return QCoreApplication::translate("CPagesManager", "ViewAll", "link button")
           + QStringLiteral(" [") + title + QStringLiteral("]");
}

} // namespace

CPagesManager::CPagesManager(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("PagesManager"));

    m_ListBox = new CPMListBox(this);
    m_ListBox->setObjectName(QStringLiteral("listBox1"));

    m_Layout = new QGridLayout(this);
    m_Layout->setObjectName(QStringLiteral("PagesManagerLayout"));
    m_Layout->setContentsMargins(0, 0, 0, 0);
    m_Layout->setSpacing(0);
    m_Layout->addWidget(m_ListBox, 0, 0);

    connect(m_ListBox, &CPMListBox::OpenPage, this, &CPagesManager::SltOpenPage);

    languageChange();
    resize(QSize(413, 259).expandedTo(minimumSizeHint()));
}

QStringList CPagesManager::PageTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_ListBox->count(); ++i)
        titles << m_ListBox->Row(i)->GetTitle();
    return titles;
}

void CPagesManager::SetLoaded()
{
    m_Loaded = true;
}

QString CPagesManager::PageTitleWord(int type)
{
    switch (type) {
    case PAGE_INTRODUCTION:
        return tr("Introduction", "pages manager");
    case PAGE_MENU:
        return tr("Menu", "pages manager");
    case PAGE_LINKS:
        return tr("Links", "pages manager");
    case PAGE_TEXT:
        return tr("Text", "pages manager");
    case PAGE_READ_ME:
        return tr("Readme", "pages manager");
    case PAGE_GALLERY:
        return tr("Gallery", "pages manager");
    case PAGE_CHAPTERS:
        return tr("Chapters", "pages manager");
    case PAGE_VIDEO:
        return tr("Video", "pages manager");
    case PAGE_PREVIEW:
        return tr("Preview", "pages manager");
    default:
        return QString();
    }
}

int CPagesManager::CountPages(int type) const
{
    return int(m_PageKinds.count(type));
}

bool CPagesManager::CanAddPageType(int type) const
{
    switch (type) {
    case PAGE_INTRODUCTION:
    case PAGE_MENU:
    case PAGE_READ_ME:
    case PAGE_VIDEO:
    case PAGE_PREVIEW:
        return CountPages(type) == 0;
    case PAGE_LINKS:
    case PAGE_TEXT:
    case PAGE_GALLERY:
    case PAGE_CHAPTERS:
        return CountPages(type) < 3;
    default:
        return false;
    }
}

bool CPagesManager::CanDeletePageType(int type) const
{
    switch (type) {
    case PAGE_INTRODUCTION:
    case PAGE_LINKS:
    case PAGE_TEXT:
    case PAGE_GALLERY:
    case PAGE_PREVIEW:
        return CountPages(type) >= 1;
    case PAGE_MENU:
    case PAGE_READ_ME:
    case PAGE_CHAPTERS:
    case PAGE_VIDEO:
        return CountPages(type) > 1;
    default:
        return false;
    }
}

QString CPagesManager::NewPageTitle(int type) const
{
    const QString word = PageTitleWord(type);
    if (word.isEmpty())
        return word;
    // The page name is the key that windows, menu buttons, the stored
    // window positions and the script share: it must not repeat a name that
    // a loaded project already uses (Links (1) and Links (3) give Links (2)).
    // A kind named by its word alone takes the lowest free number from 2
    // when another page has the word as name.
    const QStringList titles = PageTitles();
    if (!IsNumberedKind(type) && !titles.contains(word))
        return word;
    int number = IsNumberedKind(type) ? 1 : 2;
    while (titles.contains(NumberedTitle(word, number)))
        ++number;
    return NumberedTitle(word, number);
}

void CPagesManager::InsertPage(int type, QDomElement* elem)
{
    // After the last row of the kind; at the end when there is none.
    const int last = int(m_PageKinds.lastIndexOf(type));
    const int position = last < 0 ? m_ListBox->count() : last + 1;

    QString title = elem ? elem->attribute(QStringLiteral("Name")) : NewPageTitle(type);
    if (elem && title.isEmpty()) {
        // A page without a name has no caption to be found by and no key
        // for its window place, its menu button and its script lines: it
        // takes the name a new page of its kind gets.
        title = NewPageTitle(type);
        if (!title.isEmpty())
            emit EmptyNameReplaced(title);
    } else if (elem && PageTitles().contains(title)) {
        // Two pages of one file share a name (a hand edit, a merge): the
        // later one would find the first one's window and be lost with the
        // next save. It takes the name a new page of its kind gets; the
        // first keeps its name, so the links to it stay right.
        const QString newTitle = NewPageTitle(type);
        if (!newTitle.isEmpty()) {
            emit DuplicateNameReplaced(title, newTitle);
            title = newTitle;
        }
    }

    auto* row = new CPMListBoxItem(title);
    m_ListBox->insertItem(position, row);
    m_ListBox->SetCurrentRow(row);
    m_PageKinds.insert(position, type);

    if (type == PAGE_CHAPTERS) {
        emit AddMenuButton(ViewAllButtonTitle(title), false);
        emit AddMenuButton(title, true);
    } else if (HasMenuButton(type)) {
        emit AddMenuButton(title, false);
    }
    emit OpenPage(type, title, elem);
    emit UpdateObjectsList(title);
    emit UpdateObjectsProperties(title);
    if (m_Loaded)
        emit Modified();
}

int CPagesManager::CurrentRowIndex() const
{
    for (int i = m_ListBox->count() - 1; i >= 0; --i)
        if (m_ListBox->Row(i)->IsCurrent())
            return i;
    return -1;
}

void CPagesManager::RemoveRow(int index, bool makeFirstCurrent)
{
    delete m_ListBox->takeItem(index);
    m_PageKinds.removeAt(index);
    if (makeFirstCurrent && m_ListBox->count() > 0)
        m_ListBox->Row(0)->SetCurrent(true);
}

void CPagesManager::RenumberAfterRemoval(const QString& title)
{
    if (!title.endsWith(QLatin1Char(')')))
        return;
    // "Links (2)" gives "Links": the text before the first "(" less the
    // character in front of it. A title that begins with "(" has no base.
    const int open = int(title.indexOf(QLatin1Char('(')));
    if (open < 1)
        return;
    RenumberPages(title.left(open - 1));
}

void CPagesManager::RenumberPages(const QString& base)
{
    QList<int> candidates;
    for (int i = 0; i < m_ListBox->count(); ++i)
        if (m_ListBox->Row(i)->GetTitle().startsWith(base))
            candidates << i;
    const int count = int(candidates.size());
    if (count == 0)
        return;

    // Rows of the form base (n) with n up to count + 1, by number, then in
    // list order for equal numbers.
    QList<int> order;
    for (int number = 1; number <= count + 1; ++number) {
        const QString title = NumberedTitle(base, number);
        for (int index : candidates)
            if (m_ListBox->Row(index)->GetTitle() == title)
                order << index;
    }

    for (int k = 0; k < order.size(); ++k) {
        const int index = order[k];
        CPMListBoxItem* row = m_ListBox->Row(index);
        if (!row)
            continue; // a receiver removed rows meanwhile
        const QString oldTitle = row->GetTitle();
        const QString newTitle = NumberedTitle(base, k + 1);
        if (oldTitle == newTitle)
            continue;
        row->SetTitle(newTitle);
        // The menu buttons carry the page name too: rename them with it.
        const int type = m_PageKinds.value(index, PAGE_NONE);
        if (type == PAGE_CHAPTERS)
            emit RenameMenuButton(ViewAllButtonTitle(oldTitle), ViewAllButtonTitle(newTitle));
        if (HasMenuButton(type))
            emit RenameMenuButton(oldTitle, newTitle);
        emit RenamePage(oldTitle, newTitle);
    }
}

void CPagesManager::SltAddPage(int type, QDomElement* elem)
{
    InsertPage(type, elem);
}

void CPagesManager::SltWindowActivated(QWidget* window)
{
    if (!window)
        return;
    const QString caption = window->windowTitle();
    for (int i = 0; i < m_ListBox->count(); ++i) {
        CPMListBoxItem* row = m_ListBox->Row(i);
        if (row->GetTitle() == caption)
            m_ListBox->SetCurrentRow(row);
    }
    emit UpdateObjectsList(caption);
    emit UpdateObjectsProperties(caption);
}

void CPagesManager::SltShowPageVideo()
{
    if (CanAddPageType(PAGE_VIDEO)) {
        InsertPage(PAGE_VIDEO, nullptr);
        return;
    }
    QStringList titles;
    for (int i = 0; i < m_ListBox->count(); ++i)
        if (m_PageKinds.value(i) == PAGE_VIDEO)
            titles << m_ListBox->Row(i)->GetTitle();
    for (const QString& title : titles)
        emit OpenPage(PAGE_VIDEO, title, nullptr);
}

void CPagesManager::SltKillPageVideo()
{
    const int index = int(m_PageKinds.lastIndexOf(PAGE_VIDEO));
    if (index < 0)
        return;
    const QString title = m_ListBox->Row(index)->GetTitle();
    const bool wasCurrent = m_ListBox->Row(index)->IsCurrent();
    RemoveRow(index, wasCurrent);
    emit RemoveMenuButton(title);
    emit DeletePage(title);
    RenumberAfterRemoval(title);
}

void CPagesManager::SltSetVideo(CObjectVideo* video)
{
    emit SetVideo(video);
}

void CPagesManager::SltUpdateVideo(CObjectVideo* video)
{
    emit UpdateVideo(video);
}

void CPagesManager::SltUpdateVideoReverse(CObjectVideo* video)
{
    emit UpdateVideoReverse(video);
}

void CPagesManager::SltUpdateViewPosition(const QString& videoName, SCoord2D viewPosition)
{
    emit UpdateViewPosition(videoName, viewPosition);
}

void CPagesManager::languageChange()
{
    setWindowTitle(tr("Pages manager"));
}

void CPagesManager::SltAddIntro()
{
    InsertPage(PAGE_INTRODUCTION, nullptr);
}

void CPagesManager::SltAddLinks()
{
    InsertPage(PAGE_LINKS, nullptr);
}

void CPagesManager::SltAddText()
{
    InsertPage(PAGE_TEXT, nullptr);
}

void CPagesManager::SltAddChapters()
{
    InsertPage(PAGE_CHAPTERS, nullptr);
}

void CPagesManager::SltAddGallery()
{
    InsertPage(PAGE_GALLERY, nullptr);
}

void CPagesManager::SltAddPreview()
{
    InsertPage(PAGE_PREVIEW, nullptr);
}

void CPagesManager::SltDeletePage()
{
    const int index = CurrentRowIndex();
    if (index < 0)
        return;
    const QString title = m_ListBox->Row(index)->GetTitle();
    RemoveRow(index, true);
    emit RemoveMenuButton(title);
    emit DeletePage(title);
    RenumberAfterRemoval(title);
}

void CPagesManager::SltOpenPage(CPMListBoxItem* row)
{
    const int index = m_ListBox->row(row);
    if (index < 0)
        return;
    emit OpenPage(m_PageKinds.value(index, PAGE_NONE), row->GetTitle(), nullptr);
}

std::unique_ptr<QMenu> CPagesManager::CreateContextMenu()
{
    auto menu = std::make_unique<QMenu>(this);

    struct SAddEntry
    {
        int m_Type;
        const char* m_Text;
    };
    static const SAddEntry entries[] = {
        {PAGE_INTRODUCTION, QT_TR_NOOP("Add Introduction")},
        {PAGE_LINKS, QT_TR_NOOP("Add Links")},
        {PAGE_TEXT, QT_TR_NOOP("Add Text")},
        {PAGE_GALLERY, QT_TR_NOOP("Add Gallery")},
        {PAGE_CHAPTERS, QT_TR_NOOP("Add Chapters")},
        {PAGE_PREVIEW, QT_TR_NOOP("Add Preview")},
    };
    for (const SAddEntry& entry : entries) {
        if (!CanAddPageType(entry.m_Type))
            continue;
        QAction* action = menu->addAction(tr(entry.m_Text));
        action->setData(entry.m_Type);
    }

    const int current = CurrentRowIndex();
    if (current >= 0 && CanDeletePageType(m_PageKinds.value(current, PAGE_NONE))) {
        menu->addSeparator();
        QAction* action = menu->addAction(tr("&Delete page"));
        action->setData(DeletePageAction);
    }

    connect(menu.get(), &QMenu::triggered, this, &CPagesManager::ContextMenuAction);
    return menu;
}

void CPagesManager::ContextMenuAction(QAction* action)
{
    bool ok = false;
    const int id = action->data().toInt(&ok);
    if (!ok)
        return;
    switch (id) {
    case PAGE_INTRODUCTION:
        SltAddIntro();
        break;
    case PAGE_LINKS:
        SltAddLinks();
        break;
    case PAGE_TEXT:
        SltAddText();
        break;
    case PAGE_GALLERY:
        SltAddGallery();
        break;
    case PAGE_CHAPTERS:
        SltAddChapters();
        break;
    case PAGE_PREVIEW:
        SltAddPreview();
        break;
    case DeletePageAction:
        SltDeletePage();
        break;
    default:
        break;
    }
}

void CPagesManager::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted here, so the dock and the main window show no menu of their
    // own; the menu opens at the mouse cursor wherever the event came from.
    event->accept();
    QPointer<QMenu> menu = CreateContextMenu().release();
    menu->exec(QCursor::pos());
    delete menu.data();
}

void CPagesManager::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QWidget::changeEvent(event);
}
