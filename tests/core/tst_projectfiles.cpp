// The project life of the controller: new, load, save, save as, close with
// the save question, the "Config" element applied to the page windows, load
// failures that must leave nothing open and the file untouched, and saves
// that fail without losing the old file or the changed mark.

#include "core/CCore.h"
#include "core/CProjectDocument.h"
#include "core/PageFactory.h"
#include "document/CObjectPropertyFile.h"
#include "document/CObjectScreen.h"
#include "forms/CScriptedDialogs.h"
#include "pages/CPage.h"
#include "pages/TPageType.h"
#include "widgets/CPagesManager.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Tag, attributes sorted by name, children: a text of an element that does
// not depend on the DOM's attribute order.
QString Canonical(const QDomElement& element)
{
    QMap<QString, QString> attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.insert(map.item(i).toAttr().name(), map.item(i).toAttr().value());
    QString text = QLatin1Char('<') + element.tagName();
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        text += QLatin1Char(' ') + it.key() + QStringLiteral("=\"") + it.value() + QLatin1Char('"');
    text += QLatin1Char('>');
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        text += Canonical(child);
    return text + QStringLiteral("</") + element.tagName() + QLatin1Char('>');
}

QDomDocument ReadDocument(const QString& path)
{
    QDomDocument doc;
    CProjectDocument::Read(path, doc);
    return doc;
}

QStringList RootTags(const QDomDocument& doc)
{
    QStringList tags;
    for (QDomElement child = doc.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

// Every attribute value anywhere in the document.
QStringList AllAttributeValues(const QDomElement& element)
{
    QStringList values;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        values << map.item(i).toAttr().value();
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        values << AllAttributeValues(child);
    return values;
}

const char* PageElementTag(int kind)
{
    switch (kind) {
    case PAGE_INTRODUCTION: return "PageIntro";
    case PAGE_MENU: return "PageMenu";
    case PAGE_LINKS: return "PageLink";
    case PAGE_TEXT: return "PageText";
    case PAGE_READ_ME: return "PageReadMe";
    case PAGE_GALLERY: return "PageGallery";
    case PAGE_CHAPTERS: return "PageChapters";
    case PAGE_PREVIEW: return "PagePreview";
    default: return "Page";
    }
}

// Makes writes of regular files fail beyond a few bytes while it lives, as a
// full disk does; unlike permissions this also holds for root.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Old);
        m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldHandler);
    }

private:
    rlimit m_Old {};
    void (*m_OldHandler)(int) = nullptr;
};

} // namespace

class TestProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newProjectFromDefaultTemplate();
    void newProjectWithoutUsableTemplate();
    void roundTripKeepsPagesValuesAndWindows();
    void documentOrderAndConfig();
    void saveAsNames_data();
    void saveAsNames();
    void saveAsOverwriteQuestion_data();
    void saveAsOverwriteQuestion();
    void closeQuestion_data();
    void closeQuestion();
    void closeWithoutQuestion();
    void loadFailuresLeaveNothingOpen_data();
    void loadFailuresLeaveNothingOpen();
    void projectWithoutPagesOpens();
    void failedSaveKeepsFileAndChangedMark();
    void failedSaveAsKeepsProjectPath();
    void relativeCommandLinePath();

private:
    void MakeCore(const QString& applicationDir = QString());
    void DestroyCore();
    QStringList PageNames() const;
    QMdiSubWindow* Frame(CPage* page) const
    {
        return qobject_cast<QMdiSubWindow*>(page->parentWidget());
    }
    // A saved project with a menu, a read-me and an introduction page.
    QString WriteSampleProject(const QString& name);
    // Marks the open project as changed the way the author does: a new page.
    void ChangeProject();
    QString m_DefaultApplicationDir;

    QTemporaryDir m_Config;
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<QMainWindow> m_Window;
    CCore* m_Core = nullptr;
    std::unique_ptr<CScriptedDialogs> m_Dialogs;
};

void TestProjectFiles::initTestCase()
{
    // Before the first settings store is opened: QSettings keeps its paths.
    qputenv("XDG_CONFIG_HOME", m_Config.path().toLocal8Bit());
    m_DefaultApplicationDir = QStringLiteral(QAZVEL_SOURCE_DIR) + QLatin1Char('/');
    QVERIFY(QFileInfo::exists(m_DefaultApplicationDir + "templates/default/default.zkp"));
}

void TestProjectFiles::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    m_Dialogs = std::make_unique<CScriptedDialogs>();
    MakeCore();
}

void TestProjectFiles::cleanup()
{
    DestroyCore();
    m_Dialogs.reset();
    m_Dir.reset();
}

void TestProjectFiles::MakeCore(const QString& applicationDir)
{
    m_Window = std::make_unique<QMainWindow>();
    m_Window->resize(1024, 768);
    m_Window->setWindowTitle(CCore::BaseCaption()); // as the main window does
    m_Core = new CCore(m_Window.get());
    m_Core->m_ApplicationDir = applicationDir.isEmpty() ? m_DefaultApplicationDir : applicationDir;
    m_Core->LoadSettings();
    m_Window->show();
}

void TestProjectFiles::DestroyCore()
{
    if (m_Core) {
        m_Core->CloseProject(true);
        delete m_Core;
        m_Core = nullptr;
    }
    m_Window.reset();
}

QStringList TestProjectFiles::PageNames() const
{
    QStringList names;
    for (CPage* page : m_Core->m_PageWindows)
        names << page->GetName();
    return names;
}

QString TestProjectFiles::WriteSampleProject(const QString& name)
{
    m_Core->SltProjectNew();
    m_Core->m_PagesManager->InsertPage(PAGE_INTRODUCTION, nullptr);
    const QString path = m_Dir->filePath(name);
    m_Core->SaveProject(path);
    m_Core->CloseProject(true);
    return path;
}

void TestProjectFiles::ChangeProject()
{
    m_Core->m_PagesManager->InsertPage(PAGE_TEXT, nullptr);
    QVERIFY(m_Core->m_Modified);
}

void TestProjectFiles::newProjectFromDefaultTemplate()
{
    m_Core->SltProjectNew();
    QVERIFY(m_Core->m_Open);
    QVERIFY(!m_Core->m_Modified);
    QVERIFY(m_Core->m_ProjectPath.isEmpty());
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - Untitled");
    QVERIFY(m_Core->m_RecentFiles.isEmpty());
    // The pages a project must always have: those the pages manager never
    // lets the author delete when they are the only one of their kind.
    const QList<int> kinds = m_Core->m_PagesManager->PageKinds();
    QVERIFY(kinds.contains(PAGE_MENU));
    QVERIFY(kinds.contains(PAGE_READ_ME));
    QVERIFY(kinds.contains(PAGE_CHAPTERS));
    for (int kind : kinds)
        QVERIFY2(!m_Core->m_PagesManager->CanDeletePageType(kind), PageElementTag(kind));
    QStringList expected;
    for (int i = 0; i < kinds.size(); ++i) {
        if (HasPageClass(kinds.at(i)))
            expected << m_Core->m_PagesManager->PageTitles().at(i);
    }
    QCOMPARE(PageNames(), expected);
    QCOMPARE(m_Core->m_DockWindows.size(), 4);

    // Every shipped template opens as an untitled project.
    QVERIFY(!m_Core->m_Templates.isEmpty());
    for (int id = 0; id < m_Core->m_Templates.size(); ++id) {
        m_Core->SltTemplateClick(id);
        QVERIFY2(m_Core->m_Open, qPrintable(m_Core->m_Templates.at(id)));
        QVERIFY(m_Core->m_ProjectPath.isEmpty());
        QVERIFY(!m_Core->m_Modified);
        QVERIFY(m_Core->m_PagesManager->PageKinds().contains(PAGE_MENU));
    }
    QCOMPARE(m_Dialogs->Asked().size(), 0);
}

void TestProjectFiles::newProjectWithoutUsableTemplate()
{
    // No templates directory at all.
    DestroyCore();
    MakeCore(m_Dir->path() + QLatin1Char('/'));
    m_Core->SltProjectNew();
    QVERIFY(!m_Core->m_Open);
    QVERIFY(m_Core->m_DockWindows.isEmpty());
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());

    // An unreadable default project (here: not a project).
    QVERIFY(WriteBytes(m_Dir->filePath("templates/default/default.zkp"), "<nothing"));
    m_Core->SltProjectNew();
    QVERIFY(!m_Core->m_Open);

    // A default project without pages opens untitled and empty.
    QVERIFY(WriteBytes(m_Dir->filePath("templates/default/default.zkp"),
                       "<ZKP-Document><Config/><Options/></ZKP-Document>"));
    m_Core->SltProjectNew();
    QVERIFY(m_Core->m_Open);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - Untitled");
}

void TestProjectFiles::roundTripKeepsPagesValuesAndWindows()
{
    m_Core->SltProjectNew();
    CPagesManager* pm = m_Core->m_PagesManager;
    // Every kind that exists, as often as the pages manager allows.
    const QList<int> addable = {PAGE_INTRODUCTION, PAGE_LINKS, PAGE_TEXT, PAGE_GALLERY,
                                PAGE_CHAPTERS, PAGE_PREVIEW};
    for (int kind : addable) {
        while (HasPageClass(kind) && pm->CanAddPageType(kind))
            pm->InsertPage(kind, nullptr);
    }
    QVERIFY(m_Core->m_PageWindows.size() >= 8);

    const QString projectDir = m_Dir->filePath("project");
    QVERIFY(QDir().mkpath(projectDir));
    m_Core->m_ProjectOptions.Title = QString::fromUtf8("T\xc3\xaftle & <x> \"q\"\nline 2");
    m_Core->m_ProjectOptions.Author = "A. Author";
    m_Core->m_ProjectOptions.BackNormal = projectDir + "/img/back.png";
    m_Core->m_ProjectOptions.BackOver = m_Dir->filePath("shared/over.png");
    // As a confirmed options dialog does: the open pages follow.
    emit m_Core->ChangeBackButton(m_Core->m_ProjectOptions.BackNormal,
                                  m_Core->m_ProjectOptions.BackOver,
                                  m_Core->m_ProjectOptions.BackClick);
    CPage* first = m_Core->m_PageWindows.at(0);
    CPage* last = m_Core->m_PageWindows.last();
    static_cast<CObjectPropertyFile*>(first->GetScreen()->GetPropertyByKey("BkgPicture"))
        ->m_Filename = projectDir + "/img/bg.png";
    static_cast<CObjectPropertyFile*>(last->GetScreen()->GetPropertyByKey("BkgPicture"))
        ->m_Filename = m_Dir->filePath("shared/bg2.png");

    // Windows: negative and positive positions, one hidden, one minimized.
    QList<CPage*> pages = m_Core->m_PageWindows;
    Frame(pages.at(0))->move(-40, -25);
    Frame(pages.at(1))->move(123, 45);
    Frame(pages.at(2))->hide();
    Frame(pages.at(3))->showMinimized();
    Frame(pages.at(4))->move(7, 300);
    QMap<QString, QPoint> positions;
    for (CPage* page : pages)
        positions.insert(page->GetName(), Frame(page)->pos());
    const QString hiddenName = pages.at(2)->GetName();
    const QString minimizedName = pages.at(3)->GetName();
    const QStringList names = PageNames();

    m_Dialogs->AnswerFile(projectDir + "/demo");
    m_Core->SltProjectSaveAs();
    const QString saved = projectDir + "/demo.zkp";
    QVERIFY(QFileInfo::exists(saved));
    QCOMPARE(m_Core->m_ProjectPath, saved);
    QVERIFY(!m_Core->m_Modified);
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - demo");
    QCOMPARE(m_Core->m_RecentFiles, QStringList {saved});

    // File names are stored relative to the project file, "../" included.
    const QStringList values = AllAttributeValues(ReadDocument(saved).documentElement());
    QVERIFY(values.contains("img/back.png"));
    QVERIFY(values.contains("../shared/over.png"));
    QVERIFY(values.contains("img/bg.png"));
    QVERIFY(values.contains("../shared/bg2.png"));
    QVERIFY(!values.contains(projectDir + "/img/back.png"));

    m_Core->CloseProject(false);
    QVERIFY(!m_Core->m_Open);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
    QCOMPARE(m_Dialogs->Asked().size(), 1); // only the file dialog

    QVERIFY(m_Core->LoadAndRemember(saved));
    QVERIFY(m_Core->m_Open);
    QVERIFY(!m_Core->m_Modified);
    QCOMPARE(PageNames(), names);
    QCOMPARE(m_Core->m_ProjectOptions.Title, QString::fromUtf8("T\xc3\xaftle & <x> \"q\"\nline 2"));
    QCOMPARE(m_Core->m_ProjectOptions.Author, QString("A. Author"));
    QCOMPARE(m_Core->m_ProjectOptions.BackNormal, projectDir + "/img/back.png");
    QCOMPARE(m_Core->m_ProjectOptions.BackOver, m_Dir->filePath("shared/over.png"));
    QCOMPARE(static_cast<CObjectPropertyFile*>(
                 m_Core->m_PageWindows.at(0)->GetScreen()->GetPropertyByKey("BkgPicture"))
                 ->m_Filename,
             projectDir + "/img/bg.png");
    QCOMPARE(static_cast<CObjectPropertyFile*>(
                 m_Core->m_PageWindows.last()->GetScreen()->GetPropertyByKey("BkgPicture"))
                 ->m_Filename,
             m_Dir->filePath("shared/bg2.png"));
    for (CPage* page : m_Core->m_PageWindows) {
        QMdiSubWindow* frame = Frame(page);
        if (page->GetName() == minimizedName) {
            QVERIFY(frame->isMinimized());
        } else if (page->GetName() == hiddenName) {
            QVERIFY(frame->isHidden());
            QCOMPARE(frame->pos(), positions.value(page->GetName()));
        } else {
            QVERIFY2(!frame->isHidden() && !frame->isMinimized(), qPrintable(page->GetName()));
            QCOMPARE(frame->pos(), positions.value(page->GetName()));
        }
    }

    // Saving the reloaded project again writes the same pages and options.
    QVERIFY(m_Core->SaveProject(projectDir + "/again.zkp"));
    const QDomDocument before = ReadDocument(saved);
    const QDomDocument after = ReadDocument(projectDir + "/again.zkp");
    QCOMPARE(RootTags(after), RootTags(before));
    QDomElement a = before.documentElement().firstChildElement();
    QDomElement b = after.documentElement().firstChildElement();
    for (; !a.isNull() && !b.isNull(); a = a.nextSiblingElement(), b = b.nextSiblingElement()) {
        if (a.tagName() == CProjectDocument::ConfigTag)
            continue; // a minimized frame reports where the workspace put its icon
        QCOMPARE(Canonical(b), Canonical(a));
    }
}

void TestProjectFiles::documentOrderAndConfig()
{
    m_Core->SltProjectNew();
    m_Core->m_PagesManager->InsertPage(PAGE_LINKS, nullptr);
    m_Core->m_PagesManager->InsertPage(PAGE_TEXT, nullptr);
    const QString path = m_Dir->filePath("order.zkp");
    QVERIFY(m_Core->SaveProject(path));
    const QByteArray bytes = ReadBytes(path);
    QVERIFY(bytes.startsWith("<ZKP-Document>\n        <Config>\n"));
    QVERIFY(!bytes.contains("<?xml"));

    const QDomDocument doc = ReadDocument(path);
    QStringList expected = {"Config", "Options"};
    for (CPage* page : m_Core->m_PageWindows) {
        const int kind = m_Core->m_PagesManager->PageKinds().at(
            m_Core->m_PagesManager->PageTitles().indexOf(page->GetName()));
        expected << PageElementTag(kind);
    }
    QCOMPARE(RootTags(doc), expected);
    const QList<SPageConfig> entries = CProjectDocument::ReadConfigEntries(doc);
    QCOMPARE(entries.size(), m_Core->m_PageWindows.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries.at(i).Name, m_Core->m_PageWindows.at(i)->GetName());
        QCOMPARE(entries.at(i).State, int(SPageConfig::StateNormal));
    }
    // The page elements follow the order of the windows.
    QDomElement page = doc.documentElement().firstChildElement("Options").nextSiblingElement();
    for (CPage* window : m_Core->m_PageWindows) {
        QCOMPARE(page.attribute("Name"), window->GetName());
        page = page.nextSiblingElement();
    }
}

void TestProjectFiles::saveAsNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "Demo" << "Demo.zkp";
    QTest::newRow("upper case extension") << "Demo.ZKP" << "Demo.ZKP";
    QTest::newRow("other extension") << "Demo.txt" << "Demo.txt.zkp";
    QTest::newRow("extension") << "Demo.zkp" << "Demo.zkp";
}

void TestProjectFiles::saveAsNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    m_Core->SltProjectNew();
    m_Dialogs->AnswerFile(m_Dir->filePath(chosen));
    m_Core->SltProjectSaveAs();
    const CScriptedDialogs::SAsked asked = m_Dialogs->Asked().value(0);
    QCOMPARE(asked.m_Kind, CScriptedDialogs::KindFile);
    QCOMPARE(asked.m_FileMode, CUserDialogs::FileSave);
    QCOMPARE(asked.m_Caption, QString("Save project"));
    QCOMPARE(asked.m_Request.m_Filters, (QStringList {"Projects (*.zkp)", "All files (*)"}));
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files), QStringList {written});
    QCOMPARE(m_Core->m_ProjectPath, m_Dir->filePath(written));

    // Cancelling the dialog writes nothing and keeps the name.
    m_Dialogs->AnswerFile(QString());
    m_Core->SltProjectSaveAs();
    QCOMPARE(m_Core->m_ProjectPath, m_Dir->filePath(written));
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files), QStringList {written});
}

void TestProjectFiles::saveAsOverwriteQuestion_data()
{
    QTest::addColumn<int>("answer"); // -1: dismissed
    QTest::addColumn<bool>("written");
    QTest::newRow("yes") << 0 << true;
    QTest::newRow("cancel") << 1 << false;
    QTest::newRow("escape") << -1 << false;
}

void TestProjectFiles::saveAsOverwriteQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    const QString path = m_Dir->filePath("Existing.zkp");
    QVERIFY(WriteBytes(path, "old"));
    m_Core->SltProjectNew();
    m_Dialogs->AnswerFile(m_Dir->filePath("Existing"));
    if (answer >= 0)
        m_Dialogs->AnswerQuestion(answer);
    m_Core->SltProjectSaveAs();
    const CScriptedDialogs::SAsked question = m_Dialogs->LastAsked();
    QCOMPARE(question.m_Kind, CScriptedDialogs::KindQuestion);
    QCOMPARE(question.m_Caption, QString("Warning"));
    QCOMPARE(question.m_Text, QString("Overwrite existing file ?"));
    QCOMPARE(question.m_Buttons, (QStringList {"Yes", "Cancel"}));
    QCOMPARE(question.m_DefaultButton, 1);
    QCOMPARE(question.m_EscapeButton, 1);
    QCOMPARE(ReadBytes(path) != QByteArray("old"), written);
    QCOMPARE(m_Core->m_ProjectPath.isEmpty(), !written);
    QCOMPARE(m_Core->m_RecentFiles.size(), written ? 1 : 0);
}

void TestProjectFiles::closeQuestion_data()
{
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("answer");      // -1: dismissed (Escape)
    QTest::addColumn<QString>("saveAs");  // the Save As dialog's answer, "-" when not asked
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("yes titled") << true << 0 << "-" << false << true << true;
    QTest::newRow("yes untitled") << false << 0 << "new" << false << true << true;
    QTest::newRow("yes untitled, save as cancelled") << false << 0 << "" << false << false << false;
    QTest::newRow("yes, write fails") << true << 0 << "-" << true << false << false;
    QTest::newRow("no") << true << 1 << "-" << false << true << false;
    QTest::newRow("cancel") << true << 2 << "-" << false << false << false;
    QTest::newRow("escape") << true << -1 << "-" << false << false << false;
}

void TestProjectFiles::closeQuestion()
{
    QFETCH(bool, titled);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, writeFails);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    QString path;
    QByteArray old;
    if (titled) {
        path = WriteSampleProject("p.zkp");
        old = ReadBytes(path);
        QVERIFY(m_Core->LoadAndRemember(path));
    } else {
        m_Core->SltProjectNew();
    }
    ChangeProject();
    const QStringList names = PageNames();
    m_Dialogs->Clear();
    if (answer >= 0)
        m_Dialogs->AnswerQuestion(answer);
    if (saveAs != "-")
        m_Dialogs->AnswerFile(saveAs.isEmpty() ? QString() : m_Dir->filePath(saveAs));

    std::unique_ptr<CFileSizeLimit> limit;
    if (writeFails)
        limit = std::make_unique<CFileSizeLimit>(16);
    const bool result = m_Core->CloseProject(false);
    limit.reset();

    const CScriptedDialogs::SAsked question = m_Dialogs->Asked().value(0);
    QCOMPARE(question.m_Kind, CScriptedDialogs::KindQuestion);
    QCOMPARE(question.m_Caption, QString("Warning"));
    QCOMPARE(question.m_Text, QString("Current project is not saved.\n\nSave before closing ?"));
    QCOMPARE(question.m_Buttons, (QStringList {"Yes", "No", "Cancel"}));
    QCOMPARE(question.m_DefaultButton, 0);
    QCOMPARE(question.m_EscapeButton, 2);
    QCOMPARE(m_Dialogs->PendingCount(), 0);

    QCOMPARE(result, closed);
    QCOMPARE(m_Core->m_Open, !closed);
    if (closed) {
        QVERIFY(m_Core->m_PageWindows.isEmpty());
        QVERIFY(m_Core->m_DockWindows.isEmpty());
        QVERIFY(!m_Core->m_PagesManager);
        QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
    } else {
        // Nothing changed: the work is still there and still marked.
        QVERIFY(m_Core->m_Modified);
        QCOMPARE(PageNames(), names);
        QVERIFY(m_Window->windowTitle().endsWith(" *"));
    }
    const QString target = titled ? path : m_Dir->filePath("new.zkp");
    if (saved) {
        QVERIFY(QFileInfo::exists(target));
        QVERIFY(RootTags(ReadDocument(target)).contains("PageText"));
    } else if (titled) {
        QCOMPARE(ReadBytes(path), old);
    } else {
        QVERIFY(!QFileInfo::exists(target));
    }
    if (writeFails) {
        QCOMPARE(m_Dialogs->LastAsked().m_Kind, CScriptedDialogs::KindMessage);
        QVERIFY(m_Dialogs->LastAsked().m_Text.contains(QDir::toNativeSeparators(path)));
    }
}

void TestProjectFiles::closeWithoutQuestion()
{
    m_Core->SltProjectNew();
    ChangeProject();
    QVERIFY(m_Core->CloseProject(true));
    QVERIFY(!m_Core->m_Open);
    QVERIFY(!m_Core->m_Modified);
    QCOMPARE(m_Dialogs->Asked().size(), 0);

    // An unchanged project closes without a question too.
    m_Core->SltProjectNew();
    m_Core->SltProjectClose();
    QVERIFY(!m_Core->m_Open);
    QCOMPARE(m_Dialogs->Asked().size(), 0);

    // Closing with nothing open does nothing and succeeds.
    QVERIFY(m_Core->CloseProject(false));
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
}

void TestProjectFiles::loadFailuresLeaveNothingOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << "missing" << QByteArray();
    QTest::newRow("unreadable (a directory)") << "directory" << QByteArray();
    QTest::newRow("empty") << "file" << QByteArray();
    QTest::newRow("malformed")
        << "file" << QByteArray("<ZKP-Document><Config></Options><PageMenu Name=\"Menu\"/>");
    QTest::newRow("truncated")
        << "file"
        << QByteArray("<ZKP-Document>\n        <Config/>\n        <Options SizeWidth=\"352\"/>\n"
                      "        <PageMenu Name=\"Menu\">\n                <ObjectScreen Na");
    QTest::newRow("wrong root")
        << "file" << QByteArray("<Document><PageMenu Name=\"Menu\"/></Document>");
    QByteArray deep = "<ZKP-Document><PageMenu Name=\"Menu\">";
    for (int i = 0; i < 20000; ++i)
        deep += "<ObjectScreen>";
    for (int i = 0; i < 20000; ++i)
        deep += "</ObjectScreen>";
    deep += "</PageMenu></ZKP-Document>";
    QTest::newRow("nested too deep") << "file" << deep;
}

void TestProjectFiles::loadFailuresLeaveNothingOpen()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    const QString path = m_Dir->filePath("bad.zkp");
    if (kind == "file")
        QVERIFY(WriteBytes(path, bytes));
    else if (kind == "directory")
        QVERIFY(QDir().mkpath(path));

    m_Core->m_ProjectPath = m_Dir->filePath("previous.zkp");
    m_Core->m_RecentFiles = QStringList {"/x/one.zkp"};
    QVERIFY(!m_Core->LoadAndRemember(path));
    QVERIFY(!m_Core->m_Open);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
    QVERIFY(m_Core->m_DockWindows.isEmpty());
    QVERIFY(!m_Core->m_PagesManager);
    QVERIFY(!m_Core->m_ProgressDialog);
    QCOMPARE(m_Core->m_ProjectPath, m_Dir->filePath("previous.zkp"));
    QCOMPARE(m_Core->m_RecentFiles, QStringList {"/x/one.zkp"});
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
    if (kind == "file")
        QCOMPARE(ReadBytes(path), bytes);
    QVERIFY(!QFileInfo::exists(m_Dir->filePath("previous.zkp")));

    // Through the menu: the open project is closed first, then nothing opens.
    const QString good = WriteSampleProject("good.zkp");
    QVERIFY(m_Core->LoadAndRemember(good));
    m_Dialogs->AnswerFile(path);
    m_Core->SltProjectLoad();
    QVERIFY(!m_Core->m_Open);
    QVERIFY(m_Core->m_DockWindows.isEmpty());
    if (kind == "file")
        QCOMPARE(ReadBytes(path), bytes);
}

void TestProjectFiles::projectWithoutPagesOpens()
{
    const QString path = m_Dir->filePath("empty.zkp");
    QVERIFY(WriteBytes(path, "<ZKP-Document>\n<!-- c -->\n<Options SizeWidth=\"640\"/>\n"
                             "<Page/><Unknown/></ZKP-Document>"));
    // Opened through "&Load...": the dialog starts at the last project path.
    m_Core->m_ProjectPath = m_Dir->filePath("earlier.zkp");
    m_Dialogs->AnswerFile(path);
    m_Core->SltProjectLoad();
    const CScriptedDialogs::SAsked asked = m_Dialogs->LastAsked();
    QCOMPARE(asked.m_Kind, CScriptedDialogs::KindFile);
    QCOMPARE(asked.m_FileMode, CUserDialogs::FileOpen);
    QCOMPARE(asked.m_Caption, QString("Load project"));
    QCOMPARE(asked.m_Request.m_Selection, m_Dir->filePath("earlier.zkp"));
    QCOMPARE(asked.m_Request.m_Filters, (QStringList {"Projects (*.zkp)", "All files (*)"}));
    QVERIFY(asked.m_Request.m_DetailView);
    QVERIFY(m_Core->m_Open);
    QCOMPARE(m_Core->m_ProjectPath, path);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
    QCOMPARE(m_Core->m_RecentFiles, QStringList {path});
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - empty");
    // A comment ahead of "Options" is stepped over.
    QCOMPARE(m_Core->m_ProjectOptions.SizeWidth, 640);
}

void TestProjectFiles::failedSaveKeepsFileAndChangedMark()
{
    const QString path = WriteSampleProject("keep.zkp");
    const QByteArray old = ReadBytes(path);
    QVERIFY(m_Core->LoadAndRemember(path));
    ChangeProject();
    m_Dialogs->Clear();
    {
        // The disk is full: not even the new file's first bytes fit.
        CFileSizeLimit limit(16);
        m_Core->SltProjectSave();
    }
    QCOMPARE(ReadBytes(path), old);
    QVERIFY(m_Core->m_Modified);
    QVERIFY(m_Window->windowTitle().endsWith(" *"));
    QCOMPARE(m_Core->m_ProjectPath, path);
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    const CScriptedDialogs::SAsked box = m_Dialogs->LastAsked();
    QCOMPARE(box.m_Kind, CScriptedDialogs::KindMessage);
    QCOMPARE(box.m_Icon, CUserDialogs::IconCritical);
    QCOMPARE(box.m_Caption, QString("Error"));
    QVERIFY(box.m_Text.contains(QDir::toNativeSeparators(path)));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files), QStringList {"keep.zkp"});

    // Once there is room again the save goes through.
    m_Core->SltProjectSave();
    QVERIFY(!m_Core->m_Modified);
    QVERIFY(RootTags(ReadDocument(path)).contains("PageText"));
}

void TestProjectFiles::failedSaveAsKeepsProjectPath()
{
    const QString path = WriteSampleProject("first.zkp");
    QVERIFY(m_Core->LoadAndRemember(path));
    ChangeProject();
    // A file stands where the target's directory would be.
    QVERIFY(WriteBytes(m_Dir->filePath("blocker"), "a file"));
    m_Dialogs->Clear();
    m_Dialogs->AnswerFile(m_Dir->filePath("blocker/second"));
    m_Core->SltProjectSaveAs();
    QCOMPARE(m_Core->m_ProjectPath, path);
    QCOMPARE(m_Core->m_RecentFiles, QStringList {path});
    QVERIFY(m_Core->m_Modified);
    QCOMPARE(m_Dialogs->LastAsked().m_Kind, CScriptedDialogs::KindMessage);
    QVERIFY(m_Dialogs->LastAsked().m_Text.contains(
        QDir::toNativeSeparators(m_Dir->filePath("blocker/second.zkp"))));
    QCOMPARE(ReadBytes(m_Dir->filePath("blocker")), QByteArray("a file"));
}

void TestProjectFiles::relativeCommandLinePath()
{
    QVERIFY(WriteBytes(m_Dir->filePath("rel/p.zkp"),
                       "<ZKP-Document><Config/><Options BackNormal=\"img/b.png\"/>"
                       "</ZKP-Document>"));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir->path()));
    m_Core->m_CommandLineFile = "\"rel/p.zkp\"";
    m_Core->OpenCommandLineProject();
    QDir::setCurrent(previous);
    QVERIFY(m_Core->m_Open);
    QCOMPARE(m_Core->m_ProjectPath, QDir(m_Dir->path()).canonicalPath() + "/rel/p.zkp");
    QCOMPARE(m_Core->m_ProjectOptions.BackNormal,
             QDir(m_Dir->path()).canonicalPath() + "/rel/img/b.png");
    QVERIFY(m_Core->m_RecentFiles.isEmpty());
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - p");
}

QTEST_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
