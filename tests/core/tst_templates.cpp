// The shipped templates as an author meets them: New and every template open
// with real pictures and captions, every object inside its page, publish with
// our generator and player, and keep their pictures when saved elsewhere.
#include "canvas/CBuiltinPictures.h"
#include "canvas/CCanvasObjectItem.h"
#include "core/CCore.h"
#include "core/ProjectTemplates.h"
#include "document/CObject.h"
#include "document/CObjectButton.h"
#include "document/CObjectPropertyFile.h"
#include "document/CObjectPropertyText.h"
#include "base/PathFunctions.h"
#include "forms/CScriptedDialogs.h"
#include "pages/CPage.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

#include "../support/MainWindowFixture.h"
#include "../support/TestFiles.h"

namespace {

// The templates as the build installs them beside the executable.
QString ApplicationDir()
{
    return QStringLiteral(QAZVEL_BINARY_DIR "/bin/");
}

// Reads the saved file back as raw XML rather than through the core, so a test sees the attribute
// text exactly as it was written to disk, relative or absolute. If the bytes do not parse, the
// document is null, the returned element is null, and attribute() on it gives an empty string.
QDomElement OptionsOf(const QString& projectPath)
{
    QDomDocument doc;
    doc.setContent(ReadBytes(projectPath));
    return doc.documentElement().firstChildElement(QStringLiteral("Options"));
}

} // namespace

// Each case gets a fresh temporary directory, scripted dialogs and a core rooted at the build's
// bin directory. The private fixture base supplies m_Core and m_Dialogs, and also creates and
// destroys the core.
class TestTemplates : public QObject, private CMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensLookingFinished_data();
    void opensLookingFinished();
    void publishesWithOurTools_data();
    void publishesWithOurTools();
    void savedElsewhereKeepsItsPictures();
    void carryingPictures_data();
    void carryingPictures();

private:
    // Opens the default project ("default") or the template of that name.
    bool Open(const QString& name);
    // What an author would see as unfinished on the open project's pages:
    // one line per fault.
    QStringList Faults() const;
    // The log view's text split on '\n'. Empty lines are kept, so callers search the list with
    // contains() or filter() rather than counting it.
    QStringList LogLines() const;

    // Made in init and removed in cleanup, so saved projects, copied tools and published output
    // never carry over from one row to the next.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

// The whole run stops here, with a hint, when the templates were not copied beside the executable,
// instead of every data row failing on its own.
void TestTemplates::initTestCase()
{
    QVERIFY(UseOwnSettings());
    QVERIFY2(QFileInfo::exists(ApplicationDir() + DefaultTemplatePath()),
             "the templates are copied beside the executable (target templates)");
}

void TestTemplates::init()
{
    // A temporary directory that could not be created would make every later path in the case
    // meaningless, so the case stops here.
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    m_Dialogs = std::make_unique<CScriptedDialogs>();
    // The application directory is the build's bin directory, so m_Templates lists the installed
    // templates that Open() looks names up in.
    MakeCore(ApplicationDir());
}

// Tears down in the reverse order of init: the core goes first, while the dialogs and the
// temporary directory it may have used still exist.
void TestTemplates::cleanup()
{
    DestroyCore();
    m_Dialogs.reset();
    m_Dir.reset();
}

// Looks a template up in the "name/name.zkp" form that ScanTemplates produces. For example,
// "presentation" searches m_Templates for "presentation/presentation.zkp" and passes that index to
// SltTemplateClick. An unknown name gives -1 and returns false without touching the core.
// Otherwise, success means the core reports a project open with at least one page window.
bool TestTemplates::Open(const QString& name)
{
    if (name == QLatin1String("default")) {
        m_Core->SltProjectNew();
    } else {
        const int id = int(m_Core->m_Templates.indexOf(name + QLatin1Char('/') + name + ".zkp"));
        if (id < 0)
            return false;
        m_Core->SltTemplateClick(id);
    }
    return m_Core->m_Open && !m_Core->m_PageWindows.isEmpty();
}

// Three kinds of fault are checked. First, each of the nine navigation pictures in the project
// options must be an existing file. Second, each visible object must lie wholly inside its page's
// canvas and must not show the built-in placeholder unless it has a caption. Third, each text
// property must read something other than empty or "Undefined", and each file property that names
// a file must name one that exists.
QStringList TestTemplates::Faults() const
{
    QStringList faults;
    const SProjectOptions& options = m_Core->m_ProjectOptions;
    const QStringList optionPictures = {options.BackNormal, options.BackOver, options.BackClick,
                                        options.PrevNormal, options.PrevOver, options.PrevClick,
                                        options.NextNormal, options.NextOver, options.NextClick};
    for (const QString& picture : optionPictures) {
        // An empty option path counts as a fault too, since QFileInfo of an empty path is not a
        // file.
        if (!QFileInfo(picture).isFile())
            faults << "option picture " + picture;
    }
    const QString undefined = QStringLiteral("Undefined");
    const QImage placeholder = CBuiltinPictures::Placeholder();
    for (CPage* page : m_Core->m_PageWindows) {
        const QRect canvas(0, 0, page->CanvasWidth(), page->CanvasHeight());
        for (CCanvasObjectItem* item : page->GetItems()) {
            CObject* object = item->GetObject();
            // Items without an object, and hidden items, are not what an author sees, so they are
            // skipped.
            if (!object || !item->isVisible())
                continue;
            const QString where = page->GetName() + " / " + object->GetName() + ": ";
            // QRect::contains with a rectangle argument requires the whole rectangle inside, so an
            // object that only crosses the edge is reported.
            if (!canvas.contains(item->CanvasRect()))
                faults << where + "outside the page";
            const QString caption = object->GetTextInfo().m_Caption;
            // The placeholder picture is allowed when the object shows a caption instead.
            if (caption.isEmpty() && item->GetImage() == placeholder)
                faults << where + "placeholder picture";
            // The cursor starts null; each GetNextProperty call moves it to the next property, and
            // the loop ends when the call returns false.
            CObjectProperty* property = nullptr;
            while (object->GetNextProperty(&property)) {
                if (auto* text = dynamic_cast<CObjectPropertyText*>(property)) {
                    if (text->m_Caption.isEmpty() || text->m_Caption == undefined)
                        faults << where + property->GetName() + " reads \"" + text->m_Caption + '"';
                } else if (auto* file = dynamic_cast<CObjectPropertyFile*>(property)) {
                    // An empty file name means no file is set, which is not a fault.
                    if (!file->m_Filename.isEmpty() && !QFileInfo(file->m_Filename).isFile())
                        faults << where + property->GetName() + " names a missing file";
                }
            }
        }
    }
    return faults;
}

QStringList TestTemplates::LogLines() const
{
    return m_Core->m_LogView ? m_Core->m_LogView->toPlainText().split('\n') : QStringList();
}

void TestTemplates::opensLookingFinished_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("New") << "default";
    // Rows come from the installed templates at run time, plus "default" for New. section('/', 0,
    // 0) turns "a/a.zkp" into the row name "a", so a newly installed template adds a row with no
    // change here.
    for (const QString& entry : ScanTemplates(ApplicationDir() + "templates")) {
        const QString name = entry.section('/', 0, 0);
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestTemplates::opensLookingFinished()
{
    QFETCH(QString, name);
    QVERIFY(Open(name));
    const QStringList faults = Faults();
    // The fault list becomes the failure message, so a failing row names every unfinished object
    // at once.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestTemplates::publishesWithOurTools_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("builtIn"); // given to a menu button as its over picture
    QTest::newRow("New") << "default" << QString();
    for (const QString& entry : ScanTemplates(ApplicationDir() + "templates")) {
        const QString name = entry.section('/', 0, 0);
        QTest::newRow(qPrintable(name)) << name << QString();
    }
    // A built-in picture named as a file: the generator records it, the
    // player lists it.
    QTest::newRow("New, a built-in picture") << "default" << "<PM>3dText";
}

// Points the core at a fresh tools directory that holds a copy of the build's vdnrc and clears the
// viewer system directory. It then saves the project into proj/, publishes it, and checks the
// output by listing it with the build's tovix player.
void TestTemplates::publishesWithOurTools()
{
    QFETCH(QString, name);
    QFETCH(QString, builtIn);
    const QString tools = m_Dir->filePath("tools/");
    QVERIFY(QDir().mkpath(tools));
    QVERIFY(QFile::copy(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tools/vdnrc"), tools + "vdnrc"));
    m_Core->m_ToolsDir = tools;
    m_Core->m_ViewerSystemDir.clear();

    QVERIFY(Open(name));
    if (!builtIn.isEmpty()) {
        CObjectButton* button = nullptr;
        // Picks the first item on the first page whose object is a CObjectButton. The loop runs to
        // the end but stops assigning once a button is found.
        for (CCanvasObjectItem* item : m_Core->m_PageWindows.first()->GetItems()) {
            if (!button)
                button = dynamic_cast<CObjectButton*>(item->GetObject());
        }
        QVERIFY(button);
        button->m_Over->SetFilename(builtIn);
    }
    const QString project = m_Dir->filePath("proj/Demo.zkp");
    QVERIFY(QDir().mkpath(m_Dir->filePath("proj")));
    QVERIFY(m_Core->SaveProject(project));
    // Scripted before the call, so the question asked during the publish finds its answer waiting.
    m_Dialogs->AnswerQuestion("No");
    m_Core->SltProjectPublish();
    // Completion is detected by the progress dialog going away, which is polled for up to 30
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!m_Core->m_ProgressDialog, 30000);
    const QString published = m_Dir->filePath("proj/published/Demo.zkv");
    // The generator logs the full path of the file it produced; when that line is missing, the
    // whole log becomes the failure message.
    QVERIFY2(LogLines().contains("File Generated : " + published), qPrintable(LogLines().join('\n')));

    QProcess player;
    // With --list, the player prints one line per item. The first line is the title, then "page: "
    // lines, "file: data/<name> <size>" lines and "builtin: " lines, as the checks below read
    // them.
    player.start(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tovix"), {"--list", published});
    QVERIFY(player.waitForFinished(60000));
    QCOMPARE(player.exitCode(), 0);
    const QStringList listed =
        QString::fromLocal8Bit(player.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(listed.value(0), QStringLiteral("title: My presentation"));
    // There is one "page: " line per page window of the project that was published.
    QCOMPARE(listed.filter(QRegularExpression("^page: ")).size(), m_Core->m_PageWindows.size());
    // The navigation pictures travel with the presentation.
    for (const char* picture : {"back-normal.png", "back-over.png", "back-click.png"})
        QVERIFY2(listed.filter(QRegularExpression(QStringLiteral("^file: data/%1 \\d+$")
                                                      .arg(QRegularExpression::escape(picture))))
                         .size() == 1,
                 qPrintable(listed.join('\n')));
    // For a built-in picture the expected line repeats the name, e.g. "builtin: data/<PM>3dText
    // <PM>3dText".
    if (!builtIn.isEmpty())
        QVERIFY2(listed.contains("builtin: data/" + builtIn + ' ' + builtIn), qPrintable(listed.join('\n')));
}

// The save stores the back picture relative to the project, as "pictures/back-normal.png", so the
// renamed folder still finds it. After the reload the option holds an absolute path under "moved",
// and no question may have been asked at any point.
void TestTemplates::savedElsewhereKeepsItsPictures()
{
    // Saved into a folder of its own, then the folder moves: the project
    // still shows every picture, from its own copies.
    QVERIFY(Open("presentation"));
    QVERIFY(m_Core->SaveProject(m_Dir->filePath("first/Demo.zkp")));
    QCOMPARE(OptionsOf(m_Dir->filePath("first/Demo.zkp")).attribute("BackNormal"),
             QStringLiteral("pictures/back-normal.png"));
    m_Core->CloseProject(true);
    QVERIFY(QDir(m_Dir->path()).rename("first", "moved"));

    QVERIFY(m_Core->LoadProject(m_Dir->filePath("moved/Demo.zkp")));
    QVERIFY(m_Core->m_Open);
    const QStringList faults = Faults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QCOMPARE(m_Core->m_ProjectOptions.BackNormal, m_Dir->filePath("moved/pictures/back-normal.png"));
    QVERIFY(m_Dialogs->Asked().isEmpty());
}

void TestTemplates::carryingPictures_data()
{
    // Each row states what sits at proj/pictures/back-normal.png before the save. For example,
    // "other" keeps the author's file and stores the carried picture as back-normal_2.png.
    // "blocked" puts a plain file where the pictures folder would go, so nothing is carried and
    // one warning is expected. An empty "stored" means the picture is not carried.
    QTest::addColumn<QString>("existing");      // what is at pictures/back-normal.png before
    QTest::addColumn<QString>("stored");        // BackNormal in the saved project
    QTest::addColumn<bool>("warned");

    QTest::newRow("empty folder") << QString() << "pictures/back-normal.png" << false;
    QTest::newRow("same picture there (a second save)") << "same" << "pictures/back-normal.png"
                                                        << false;
    QTest::newRow("the author's own file of that name")
        << "other" << "pictures/back-normal_2.png" << false;
    QTest::newRow("a file where the folder goes") << "blocked" << QString() << true;
}

void TestTemplates::carryingPictures()
{
    QFETCH(QString, existing);
    QFETCH(QString, stored);
    QFETCH(bool, warned);

    const QString templatePicture = ApplicationDir() + "templates/pictures/back-normal.png";
    const QString own = m_Dir->filePath("proj/pictures/back-normal.png");
    // "same" writes bytes identical to the template's picture, as a second save into the same
    // folder would find.
    if (existing == "same")
        QVERIFY(WriteBytes(own, ReadBytes(templatePicture)));
    else if (existing == "other")
        QVERIFY(WriteBytes(own, "the author's picture"));
    else if (existing == "blocked")
        QVERIFY(WriteBytes(m_Dir->filePath("proj/pictures"), "not a folder"));

    QVERIFY(Open("default"));
    const QString project = m_Dir->filePath("proj/Demo.zkp");
    QVERIFY(m_Core->SaveProject(project));
    QCOMPARE(m_Core->m_ProjectPath, project);
    const QDomElement options = OptionsOf(project);
    const QString back = options.attribute("BackNormal");

    // ToAbsolutePath resolves the stored name against the project's folder. Canonical paths are
    // compared so that a relative or an absolute stored name both pass, as long as they lead to
    // the template's own picture.
    if (stored.isEmpty()) {
        // Not carried: the name still leads to the program's own picture.
        QCOMPARE(QFileInfo(ToAbsolutePath(m_Dir->filePath("proj"), back)).canonicalFilePath(),
                 QFileInfo(templatePicture).canonicalFilePath());
        // The blocking file must be left exactly as it was.
        QCOMPARE(ReadBytes(m_Dir->filePath("proj/pictures")), QByteArray("not a folder"));
    } else {
        QCOMPARE(back, stored);
        QCOMPARE(ReadBytes(m_Dir->filePath("proj/" + stored)), ReadBytes(templatePicture));
        // The other pictures are carried beside it.
        QCOMPARE(options.attribute("NextClick"), QStringLiteral("pictures/next-click.png"));
    }
    // The author's own picture of the same name must not be overwritten.
    if (existing == "other")
        QCOMPARE(ReadBytes(own), QByteArray("the author's picture"));
    // Only the "blocked" row may ask a question: a single "Warning" whose text names the pictures
    // folder in native separators.
    QCOMPARE(m_Dialogs->Asked().size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(m_Dialogs->LastAsked().m_Caption, QStringLiteral("Warning"));
        QVERIFY2(m_Dialogs->LastAsked().m_Text.contains(QDir::toNativeSeparators(m_Dir->filePath("proj/pictures"))),
                 qPrintable(m_Dialogs->LastAsked().m_Text));
    }
}

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
