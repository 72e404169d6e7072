/*
 * Builds the left and bottom dock panels, opens project pages as windows in the workspace, and
 * wires each page to the panels and to CCore through signals. On load, the pages manager dock
 * reads the root children of the document and is handed each page element through AddPage. A later
 * OpenPage request comes back to SltOpenPage, which creates the page, frames it and connects it.
 * m_PageWindows and m_LeftDocks drop their entries through destroyed hooks, and load notes collect
 * in m_LoadNotes until the log window can show them. ConnectPage links only panels that already
 * exist, so the docks must be created before pages open.
 */
#include "core/CCore.h"

#include "core/CPageFrame.h"
#include "core/CProjectDocument.h"
#include "core/PageFactory.h"
#include "core/ProjectPaths.h"
#include "forms/CProgressDialog.h"
#include "forms/CProjectOptions.h"
#include "pages/CPage.h"
#include "pages/TPageType.h"
#include "widgets/COMListBox.h"
#include "widgets/COMListBoxItem.h"
#include "widgets/CObjectsManager.h"
#include "widgets/CPagesManager.h"
#include "widgets/CPropertiesEditor.h"

#include <QApplication>
#include <QColor>
#include <QDockWidget>
#include <QFont>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>

namespace {

// Root children that are not pages but belong to a project: "Config",
// "Options" and the bare "Page" that the video page writes.
bool IsKnownRootTag(const QString& tag)
{
    // The load loop passes these tags over without a note; any other root child that maps to no
    // page type is reported as lost on the next save.
    return tag == CProjectDocument::ConfigTag || tag == QLatin1String("Options")
           || tag == QLatin1String("Page");
}

// Fixed, untranslated names under which the dock layout stores the docks.
const char* const PropertiesDockName = "PropertiesEditorDock";
const char* const ObjectsDockName = "ObjectsManagerDock";
const char* const PagesDockName = "PagesManagerDock";
const char* const LogDockName = "LogDock";

// Where the workspace's cascade puts its index-th window: each one step right
// and one title bar down from the one before; when the windows reach the
// bottom of the workspace a new column starts at the top.
QPoint CascadePosition(int index, const QMdiArea* area, const QWidget* frame)
{
    // StepX is the sideways shift per window, and BottomMargin is the space left free under the
    // lowest title bar of a column.
    constexpr int StepX = 10;
    constexpr int BottomMargin = 50;
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    const int titleBar = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    // The step is the title bar height less half its gap to the font height: a 30 pixel bar with a
    // 16 pixel font gives 30 - 7 = 23. The floor of 1 keeps the division below from dividing by
    // zero.
    const int stepY = qMax(titleBar - (titleBar - metrics.height()) / 2, 1);
    // With a 600 pixel viewport and a step of 23, (600 - 50) / 23 gives 23 rows per column, and
    // never fewer than one.
    const int rows = qMax((area->viewport()->height() - BottomMargin) / stepY, 1);
    const int row = index % rows;
    const int column = index / rows;
    // For index 25 with 23 rows, row is 2 and column is 1, giving x = 20 + 230 = 250 and y = 46. A
    // new column starts where the next row's x would have been.
    return QPoint(row * StepX + column * rows * StepX, row * stepY);
}

// Only pages of these types get ChangeBackButton in ConnectPage, so only they follow changes to
// the back button images.
bool HasBackButton(int pageType)
{
    switch (pageType) {
    case PAGE_LINKS:
    case PAGE_TEXT:
    case PAGE_READ_ME:
    case PAGE_GALLERY:
    case PAGE_CHAPTERS:
    case PAGE_VIDEO:
    case PAGE_PREVIEW:
        return true;
    default:
        return false;
    }
}

// Gallery and chapters pages are the only ones connected to the previous and next button changes.
bool HasPrevNextButtons(int pageType)
{
    return pageType == PAGE_GALLERY || pageType == PAGE_CHAPTERS;
}

} // namespace

// ---- Docks -----------------------------------------------------------------

QDockWidget* CCore::NewDockWindow(const QString& objectName)
{
    // The main window parents the dock and so owns it; the dock goes when the main window goes.
    auto* dock = new QDockWidget(m_MainWindow);
    dock->setObjectName(objectName);
    // Movable and floatable, but without a close button.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // The log window overrides this to bottom only after it is created.
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_MainWindow->addDockWidget(Qt::LeftDockWidgetArea, dock);
    // A child added to a shown window stays hidden until shown itself.
    dock->show();
    // The new dock gets a starting width of 320 pixels across.
    m_MainWindow->resizeDocks({dock}, {320}, Qt::Horizontal);
    m_DockWindows.append(dock);
    m_LeftDocks.append(dock);
    // The hook keeps MoveDockFirst from re-adding a dock that no longer exists.
    connect(dock, &QObject::destroyed, this, [this, dock] { m_LeftDocks.removeAll(dock); });
    return dock;
}

// Puts the dock at the top of the left area. For example, creating properties, then objects, then
// pages leaves the order pages, objects, properties.
void CCore::MoveDockFirst(QDockWidget* dock)
{
    // Docks of one area stand in the order in which they were added: take
    // the others out and add them again after this one.
    m_LeftDocks.removeAll(dock);
    m_LeftDocks.prepend(dock);
    // Visibility is read before removal because removeDockWidget hides each dock, and without this
    // every dock would come back hidden.
    QList<bool> visible;
    for (QDockWidget* left : std::as_const(m_LeftDocks)) {
        visible.append(!left->isHidden());
        m_MainWindow->removeDockWidget(left);
    }
    for (int i = 0; i < m_LeftDocks.size(); ++i) {
        m_MainWindow->addDockWidget(Qt::LeftDockWidgetArea, m_LeftDocks.at(i));
        m_LeftDocks.at(i)->setVisible(visible.at(i));
    }
}

void CCore::CreatePropertiesEditorDock()
{
    // This dock is not moved first, so docks created after it stand above it.
    QDockWidget* dock = NewDockWindow(QLatin1String(PropertiesDockName));
    m_PropertiesEditor = new CPropertiesEditor(dock);
    m_PropertiesEditor->setObjectName(tr("PropertiesEditor"));
    dock->setWidget(m_PropertiesEditor);
    dock->setWindowTitle(tr("Property editor"));
    m_PropertiesEditor->show();

    // An edit in the property sheet marks the project as unsaved in the caption.
    connect(m_PropertiesEditor, &CPropertiesEditor::Modified, this, &CCore::SltModified);
}

void CCore::CreateObjectsManagerDock()
{
    QDockWidget* dock = NewDockWindow(QLatin1String(ObjectsDockName));
    m_ObjectsManager = new CObjectsManager(dock);
    m_ObjectsManager->setObjectName(tr("ObjectsManager"));
    dock->setWidget(m_ObjectsManager);
    dock->setWindowTitle(tr("Objects manager"));
    m_ObjectsManager->show();
    MoveDockFirst(dock);
}

void CCore::CreatePagesManagerDock(QDomDocument* doc)
{
    QDockWidget* dock = NewDockWindow(QLatin1String(PagesDockName));
    m_PagesManager = new CPagesManager(dock);
    m_PagesManager->setObjectName(tr("PagesManager"));
    dock->setWidget(m_PagesManager);
    dock->setWindowTitle(tr("Pages manager"));
    m_PagesManager->show();
    MoveDockFirst(dock);

    connect(m_PagesManager, &CPagesManager::Modified, this, &CCore::SltModified);
    connect(m_PagesManager, &CPagesManager::OpenPage, this, &CCore::SltOpenPage);
    connect(m_PagesManager, &CPagesManager::DeletePage, this, &CCore::SltDeletePage);
    connect(m_PagesManager, &CPagesManager::RenamePage, this, &CCore::SltRenamePage);
    // CCore emits AddPage in the load loop below, once for each page element, and the pages
    // manager builds its entry from it.
    connect(this, &CCore::AddPage, m_PagesManager, &CPagesManager::SltAddPage);
    // Renamed duplicate and empty page names become load notes, so the author sees them once
    // ShowLoadNotes opens the log.
    connect(m_PagesManager, &CPagesManager::DuplicateNameReplaced, this,
            [this](const QString& name, const QString& newName) {
                AddLoadNote(tr("Two pages are named \"%1\": the later one is now named \"%2\".",
                               "log")
                                .arg(name, newName));
            });
    connect(m_PagesManager, &CPagesManager::EmptyNameReplaced, this,
            [this](const QString& newName) {
                AddLoadNote(tr("A page had no name: it is now named \"%1\".", "log")
                                .arg(newName));
            });
    // The pages manager finds the activated page by its caption; the page
    // carries it (its frame copies it).
    CPagesManager* pagesManager = m_PagesManager;
    // The frame's inner widget is the page. A null frame, meaning no active window, is passed on
    // as null.
    connect(m_Workspace, &QMdiArea::subWindowActivated, pagesManager,
            [pagesManager](QMdiSubWindow* frame) {
                pagesManager->SltWindowActivated(frame ? frame->widget() : nullptr);
            });

    // Without a document the panel is wired but holds no pages, and SetLoaded is not called.
    if (!doc)
        return;
    const QDomElement root = doc->documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        QDomElement element = node.toElement();
        // The progress detail names each root child as it is read, and shows blank for nodes that
        // are not elements, such as comments.
        if (m_ProgressDialog)
            m_ProgressDialog->SetDetail(element.isNull() ? QString() : element.tagName());
        if (element.isNull())
            continue;
        // A negative type means the tag is not a page tag.
        const int pageType = CProjectDocument::PageTypeOfTag(element.tagName());
        // The address is that of this loop's local element, which is valid only until the next
        // iteration, so the receiver must read it during the emission.
        if (pageType >= 0)
            emit AddPage(pageType, &element);
        else if (!IsKnownRootTag(element.tagName()))
            AddLoadNote(tr("The element \"%1\" is no page this version knows: it will be "
                           "missing from the next save.",
                           "log")
                            .arg(element.tagName()));
    }
    // Runs after every page element has gone out through AddPage.
    if (m_PagesManager)
        m_PagesManager->SetLoaded();
}

void CCore::CreateLogWindow()
{
    // The log starts as a left dock like the others and is then taken out of m_LeftDocks, so
    // MoveDockFirst never puts it back in the left area.
    QDockWidget* dock = NewDockWindow(QLatin1String(LogDockName));
    m_LogDock = dock;
    m_LeftDocks.removeAll(dock);
    dock->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_MainWindow->removeDockWidget(dock);
    m_MainWindow->addDockWidget(Qt::BottomDockWidgetArea, dock);

    const QString title = tr("Log", "log window title");
    m_LogView = new QTextEdit(dock);
    m_LogView->setObjectName(title);
    m_LogView->setWindowTitle(title);
    m_LogView->setGeometry(0, 0, 320, 240);
    m_LogView->setReadOnly(true);
    m_LogView->setAcceptRichText(false);
    QPalette palette = m_LogView->palette();
    // The log gets a grey background with black text in an 8 point typewriter font.
    palette.setBrush(QPalette::Base, QBrush(QColor(0xB7, 0xB8, 0xBC)));
    palette.setColor(QPalette::Text, Qt::black);
    m_LogView->setPalette(palette);
    QFont font = m_LogView->font();
    font.setFamily(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(8);
    m_LogView->setFont(font);

    dock->setWidget(m_LogView);
    dock->setWindowTitle(title);
    m_LogView->show();
    // The log starts hidden; ShowLoadNotes or a stored layout shows it.
    dock->hide();

    // What the pages said while they were read: the log did not exist yet.
    for (const QString& note : std::as_const(m_LoadNotes))
        PublishLog(note);
}

// Each note is kept. When the log already exists it is printed at once; otherwise CreateLogWindow
// prints it later, so each note is printed only once.
void CCore::AddLoadNote(const QString& text)
{
    m_LoadNotes.append(text);
    if (m_LogView)
        PublishLog(text);
}

void CCore::ShowLoadNotes()
{
    // The author must see what the load changed, whatever the stored layout
    // says about the log.
    if (!m_LoadNotes.isEmpty() && m_LogDock)
        m_LogDock->show();
    // The notes are cleared even with no log dock, so the notes of one load do not carry over into
    // the next.
    m_LoadNotes.clear();
}

// ---- Page windows ------------------------------------------------------------

void CCore::SltOpenPage(int PageType, const QString& Title, QDomElement* elem)
{
    // A page whose window title matches reuses its window instead of getting a second one.
    if (CPage* open = FindPage(Title)) {
        // The window comes to the front as the workspace's active window, so
        // the panels follow it; when it is active already they are told all
        // the same, since they may show another page meanwhile.
        auto* frame = qobject_cast<CPageFrame*>(open->parentWidget());
        // A page that is not inside a CPageFrame is left as it is.
        if (!frame)
            return;
        // This is read before Reopen, which makes the window active. An already active window
        // gives the pages manager no activation signal, so it is told directly.
        const bool wasActive = m_Workspace->activeSubWindow() == frame;
        frame->Reopen();
        if (wasActive && m_PagesManager)
            m_PagesManager->SltWindowActivated(open);
        return;
    }

    // The video page is built without its element, so its children are also not checked for loss
    // below.
    CPage* page = CreatePage(PageType, m_ProjectOptions,
                             PageType == PAGE_VIDEO ? nullptr : elem,
                             DirNameOfPath(m_ProjectPath));
    if (!page)
        return;

    // The frame window only hides when it is closed: the page lives until
    // it is deleted or the project closes. Windows stand in cascade in the
    // order they open; a stored position moves them afterwards.
    auto* frame = new CPageFrame;
    frame->setWidget(page);
    m_Workspace->addSubWindow(frame);
    // The count of open page windows picks the cascade slot, so the third window opened takes slot
    // 2.
    frame->move(CascadePosition(int(m_PageWindows.size()), m_Workspace, frame));
    frame->show();

    // Title and name are set alike because FindPage looks pages up by window title while
    // SltDeletePage and SltRenamePage use GetName.
    page->SetTitle(Title);
    page->SetName(Title);
    page->Activate();
    if (elem && PageType != PAGE_VIDEO)
        NoteElementsNotKept(page, *elem);

    ConnectPage(page, PageType);
    m_PageWindows.append(page);
    // Whatever deletes a page, the list never keeps it.
    connect(page, &QObject::destroyed, this, [this, page] { m_PageWindows.removeAll(page); });
    // Activating the frame emits subWindowActivated, which tells the pages manager which page is
    // now in front.
    m_Workspace->setActiveSubWindow(frame);
}

void CCore::NoteElementsNotKept(CPage* page, const QDomElement& element)
{
    // Counts the direct child elements of the parent by tag name; deeper levels are not counted.
    const auto countByTag = [](const QDomElement& parent) {
        QMap<QString, int> counts;
        for (QDomElement child = parent.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            ++counts[child.tagName()];
        return counts;
    };
    QDomDocument doc;
    const QMap<QString, int> read = countByTag(element);
    // The page is written into a scratch document that is dropped afterwards, so the project
    // document is not touched.
    const QMap<QString, int> kept =
        countByTag(page->ToXML(&doc, page->GetName(), false, DirNameOfPath(m_ProjectPath)));
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        // If the element held 3 "Object" children and the page writes back 2, one is lost and a
        // note is added. Tags that appear only in the output give a negative count and are passed
        // over.
        const int lost = it.value() - kept.value(it.key());
        if (lost > 0)
            AddLoadNote(tr("Page \"%1\": %2 \"%3\" element(s) could not be used and will "
                           "be missing from the next save.",
                           "log")
                            .arg(page->GetName())
                            .arg(lost)
                            .arg(it.key()));
    }
}

// Each panel pointer is checked because a missing panel just gets no connections. A panel created
// later does not reach pages that are already open.
void CCore::ConnectPage(CPage* page, int PageType)
{
    CObjectsManager* om = m_ObjectsManager;
    CPropertiesEditor* pe = m_PropertiesEditor;
    CPagesManager* pm = m_PagesManager;
    COMListBox* ol = om ? om->ListBox() : nullptr;

    if (om) {
        connect(page, &CPage::ClearObjectsList, om, &CObjectsManager::SltClear);
        // qOverload picks the four-argument SltAddObject out of its overloads.
        connect(page, &CPage::AddObjectToList, om,
                qOverload<CVisualObjectsEditor*, const QString&, TObjectType, bool>(
                    &CObjectsManager::SltAddObject));
        connect(page, &CPage::UnselectAllObjectsList, om, &CObjectsManager::SltUnselectAll);
        connect(page, &CPage::SelectObjectInList, om, &CObjectsManager::SltSelectObject);
    }
    if (pe) {
        connect(page, &CPage::ClearPropertiesList, pe, &CPropertiesEditor::SltClear);
        connect(page, &CPage::AddPropertyToList, pe, &CPropertiesEditor::SltAddProperty);
    }
    connect(page, &CPage::ShowOptionsGeneral, this, &CCore::SltProjectOptions);
    connect(page, &CPage::ShowOptionsGalleries, this, &CCore::SltShowOptionsGalleries);
    // The master-volume queries of the chapters page.
    ConnectKindSignals(page, PageType, this);
    if (ol) {
        connect(ol, &COMListBox::SelectObject, page, &CPage::SltSelect);
        connect(ol, &COMListBox::UnselectAllObjects, page, &CPage::SltUnselectAll);
    }
    if (pm) {
        connect(pm, &CPagesManager::UpdateObjectsList, page, &CPage::SltUpdateObjectsList);
        connect(pm, &CPagesManager::UpdateObjectsProperties, page,
                &CPage::SltUpdateObjectsProperties);
        connect(pm, &CPagesManager::AddMenuButton, page, &CPage::SltAddMenuButton);
        connect(pm, &CPagesManager::RemoveMenuButton, page, &CPage::SltRemoveMenuButton);
        connect(pm, &CPagesManager::RenameMenuButton, page, &CPage::SltRenameMenuButton);
    }
    if (pe) {
        connect(pe, &CPropertiesEditor::UpdateObject, page, &CPage::SltUpdateObject);
        connect(page, &CPage::UpdateObjectProperties, pe,
                &CPropertiesEditor::SltUpdateObjectProperties);
        connect(page, &CPage::DirectUpdateFileFilter, pe,
                &CPropertiesEditor::SltDirectUpdateFileFilter);
        connect(page, &CPage::DirectUpdateSize, pe, &CPropertiesEditor::SltDirectUpdateSize);
        connect(page, &CPage::DirectSelectFile, pe, &CPropertiesEditor::SltDirectSelectFile);
    }
    if (pm) {
        connect(page, &CPage::ShowPageVideo, pm, &CPagesManager::SltShowPageVideo);
        connect(page, &CPage::KillPageVideo, pm, &CPagesManager::SltKillPageVideo);
        connect(page, &CPage::SetVideo, pm, &CPagesManager::SltSetVideo);
        connect(pm, &CPagesManager::SetVideo, page, &CPage::SltSetVideo);
        connect(page, &CPage::UpdateVideo, pm, &CPagesManager::SltUpdateVideo);
        connect(pm, &CPagesManager::UpdateVideo, page, &CPage::SltUpdateVideo);
        connect(page, &CPage::UpdateViewPosition, pm, &CPagesManager::SltUpdateViewPosition);
        connect(pm, &CPagesManager::UpdateViewPosition, page, &CPage::SltUpdateViewPosition);
    }
    // Which buttons a page follows depends on its type (see HasBackButton and HasPrevNextButtons).
    if (HasBackButton(PageType))
        connect(this, &CCore::ChangeBackButton, page, &CPage::SltChangeBackButton);
    if (HasPrevNextButtons(PageType)) {
        connect(this, &CCore::ChangePrevButton, page, &CPage::SltChangePrevButton);
        connect(this, &CCore::ChangeNextButton, page, &CPage::SltChangeNextButton);
    }
    // Every connected page follows resolution changes sent by SltUpdateOptions.
    connect(this, &CCore::ChangeResolution, page, &CPage::SltChangeResolution);
    // Only menu pages answer the tab order query.
    if (PageType == PAGE_MENU) {
        // A query: the answer must be in the list when the emission returns.
        connect(this, &CCore::GetTabOrders, page, &CPage::SltGetTabOrders,
                Qt::DirectConnection);
    }
    // Each page's Modified marks the caption as unsaved, as the panels' Modified signals do.
    connect(this, &CCore::Refresh, page, &CPage::SltRefresh);
    connect(page, &CPage::Modified, this, &CCore::SltModified);

    // Declared for every page, emitted by none.
    if (pe)
        connect(page, &CPage::UpdatePropertyData, pe, &CPropertiesEditor::SltUpdatePropertyData);
    if (pm) {
        connect(page, &CPage::UpdateVideoReverse, pm, &CPagesManager::SltUpdateVideoReverse);
        connect(pm, &CPagesManager::UpdateVideoReverse, page, &CPage::SltUpdateVideoReverse);
    }
}

// The whole list is searched, so when two pages share a title the last one wins; null means no
// match.
CPage* CCore::FindPage(const QString& name) const
{
    CPage* found = nullptr;
    for (CPage* page : m_PageWindows) {
        if (page->windowTitle() == name)
            found = page;
    }
    return found;
}

void CCore::DeletePageWindow(CPage* page)
{
    if (!page)
        return;
    // The page is taken out of the list first, so DeleteAllPageWindows never picks it up again.
    m_PageWindows.removeAll(page);
    // A page lets the property sheet go of its properties when it is
    // destroyed. When the sheet shows another page, that page's rows must
    // stay: the going page is cut off from the sheet first.
    if (m_PropertiesEditor && m_PropertiesEditor->ShownEditor() != page)
        disconnect(page, &CPage::ClearPropertiesList, m_PropertiesEditor,
                   &CPropertiesEditor::SltClear);
    // Rows of the objects manager that lead to the going page would point
    // at nothing: empty the list when it shows that page.
    if (m_ObjectsManager) {
        // A single row belonging to the going page clears the whole objects list.
        COMListBox* list = m_ObjectsManager->ListBox();
        for (int i = 0; i < list->count(); ++i) {
            if (list->Row(i)->GetEditor() == page) {
                m_ObjectsManager->SltClear();
                break;
            }
        }
    }
    QWidget* frame = page->parentWidget();
    // Deleting the frame also deletes the page, its child; a page without a frame is deleted on
    // its own.
    if (qobject_cast<QMdiSubWindow*>(frame))
        delete frame; // takes the page with it
    else
        delete page;
}

void CCore::DeleteAllPageWindows()
{
    // Each call removes the first entry, so the list gets shorter on every pass.
    while (!m_PageWindows.isEmpty())
        DeletePageWindow(m_PageWindows.first());
}

void CCore::SltDeletePage(const QString& Title)
{
    // Pages are matched by GetName, and the last match is the one deleted.
    CPage* found = nullptr;
    for (CPage* page : std::as_const(m_PageWindows)) {
        if (page->GetName() == Title)
            found = page;
    }
    if (found)
        DeletePageWindow(found);
    // The caption is marked modified even when no page had that name.
    UpdateCaption(true);
}

void CCore::SltRenamePage(const QString& OldName, const QString& NewName)
{
    // Every page with the old name is renamed, in title and name alike, so both kinds of lookup
    // still find it.
    for (CPage* page : std::as_const(m_PageWindows)) {
        if (page->GetName() == OldName) {
            page->SetTitle(NewName);
            page->SetName(NewName);
        }
    }
}

// ---- Caption -------------------------------------------------------------------

void CCore::UpdateCaption(bool modified)
{
    // With no project open only the base caption shows, and m_Modified is left as it was.
    if (!m_Open) {
        m_MainWindow->setWindowTitle(BaseCaption());
        return;
    }
    m_Modified = modified;
    QString title;
    if (m_ProjectPath.isEmpty())
        title = tr("Untitled", "default project title");
    else
        title = FileNameOfPath(m_ProjectPath).remove(QStringLiteral(".zkp"), Qt::CaseInsensitive);
    QString caption = BaseCaption() + QStringLiteral(" - ") + title;
    if (modified)
        caption += QStringLiteral(" *");
    m_MainWindow->setWindowTitle(caption);
}

void CCore::SltModified()
{
    UpdateCaption(true);
}

// ---- Project options ---------------------------------------------------------

bool CCore::ShowOptions(int tab)
{
    // With no project open no dialog is shown and the result is false.
    if (!m_Open)
        return false;
    // The tab argument picks the page the dialog opens on: 0 for general, 1 for galleries.
    CProjectOptions dialog(tab, nullptr, nullptr, true,
                           Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Options come back only through Acknowledge, which hands over the dialog for SltUpdateOptions
    // to read.
    connect(&dialog, &CProjectOptions::Acknowledge, this, &CCore::SltUpdateOptions);
    dialog.SetOptions(m_ProjectOptions);
    // True for any nonzero result of exec.
    return dialog.exec() != 0;
}

void CCore::SltProjectOptions()
{
    ShowOptions(0);
}

void CCore::SltShowOptionsGalleries()
{
    ShowOptions(1);
}

void CCore::SltUpdateOptions(CProjectOptions* dialog)
{
    if (!dialog)
        return;
    // The old options are copied so each group can be compared with its new values below.
    const SProjectOptions previous = m_ProjectOptions;
    dialog->GetOptions(m_ProjectOptions);
    // Every acknowledge marks the project modified, even when nothing changed.
    UpdateCaption(true);

    const SProjectOptions& now = m_ProjectOptions;
    // A change to any one of the three back images sends all three; groups that did not change
    // send nothing.
    if (now.BackNormal != previous.BackNormal || now.BackOver != previous.BackOver
        || now.BackClick != previous.BackClick)
        emit ChangeBackButton(now.BackNormal, now.BackOver, now.BackClick);
    if (now.PrevNormal != previous.PrevNormal || now.PrevOver != previous.PrevOver
        || now.PrevClick != previous.PrevClick)
        emit ChangePrevButton(now.PrevNormal, now.PrevOver, now.PrevClick);
    if (now.NextNormal != previous.NextNormal || now.NextOver != previous.NextOver
        || now.NextClick != previous.NextClick)
        emit ChangeNextButton(now.NextNormal, now.NextOver, now.NextClick);
    // A new width or height goes out as one QSize to every page connected to ChangeResolution.
    if (now.SizeWidth != previous.SizeWidth || now.SizeHeight != previous.SizeHeight)
        emit ChangeResolution(QSize(now.SizeWidth, now.SizeHeight));
}

// ---- Master volume -------------------------------------------------------------

void CCore::SltGetMasterVolume(int* volume)
{
    // A null pointer is ignored and nothing is written.
    if (volume)
        *volume = m_MasterVolume;
}

void CCore::SltSetMasterVolume(int volume)
{
    // The value is stored as given, with no range check.
    m_MasterVolume = volume;
}
