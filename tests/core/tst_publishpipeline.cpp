// The publish and preview pipeline of the controller, headless, end to end:
// with our own generator and with stand-in generators written by the test,
// and a recording stand-in player.
#include "core/CCore.h"
#include "core/CPublishRun.h"
#include "core/zkveditorMainWindow.h"
#include "forms/CProgressDialog.h"
#include "forms/CScriptedDialogs.h"
#include "pages/TPageType.h"
#include "widgets/CPagesManager.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

#include "../support/FileFaults.h"

namespace {

// Scripted dialogs that also note, for each question and message, whether a
// progress window was on the screen under it.
class CWatchingDialogs : public CScriptedDialogs
{
public:
    // Each override counts the visible progress windows at the moment of the call, then hands over
    // to the scripted base, so answers and the Asked() record work the same as in the base class.
    int Ask(TIcon icon, const QString& caption, const QString& text, const QStringList& buttons,
            int defaultButton, int escapeButton) override
    {
        NoteProgress();
        return CScriptedDialogs::Ask(icon, caption, text, buttons, defaultButton, escapeButton);
    }
    void Message(TIcon icon, const QString& caption, const QString& text) override
    {
        NoteProgress();
        CScriptedDialogs::Message(icon, caption, text);
    }
    // The file chooser is counted too, so a file dialog shown over a running progress window would
    // also raise the count.
    QString ChooseFile(TFileMode mode, const SFileDialogRequest& request,
                       QString* shownDirectory) override
    {
        NoteProgress();
        return CScriptedDialogs::ChooseFile(mode, request, shownDirectory);
    }

    // This counts windows, not calls: two visible progress dialogs under one question add two.
    // Tests that use this class expect it to stay at zero.
    int m_UnderProgress = 0;

private:
    // Progress dialogs are separate top-level windows, so every top-level widget is scanned. A
    // dialog that still exists but is hidden does not count.
    void NoteProgress()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget* window : windows)
            if (qobject_cast<const CProgressDialog*>(window) && window->isVisible())
                ++m_UnderProgress;
    }
};

} // namespace

// Each test gets a fresh temporary tree (app/tools, proj, player) and a fresh main window whose
// controller init() points at that tree. cleanup() tears them down in the reverse order.
class TestPublish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void previewWithOurGenerator();
    void publishAndTheQuestion_data();
    void publishAndTheQuestion();
    void generatorFailures_data();
    void generatorFailures();
    void unstartableGenerator();
    void escapeKillsASlowGenerator();
    void configurationNotWritten();
    void fullDisk_data();
    void fullDisk();
    void refusedValueIsLoggedAndShown_data();
    void refusedValueIsLoggedAndShown();
    void batchLines_data();
    void batchLines();
    void untitledProject();
    void newUserPublishesFromTheMenu();

private:
    QString Path(const QString& name) const { return m_Dir->filePath(name); }
    // The tools path keeps its trailing slash because callers append file names to it directly, as
    // in ToolsDir() + "vdnrc".
    QString ToolsDir() const { return Path("app/tools/"); }
    QString PublishedDir() const { return Path("proj/published"); }
    QString PlayerRecord() const { return Path("player.rec"); }
    void WriteScript(const QString& path, const QString& body);
    void InstallOurGenerator();
    // The script is written under the generator's own name, so the controller runs it in place of
    // the built generator.
    void InstallStandIn(const QString& body) { WriteScript(ToolsDir() + "vdnrc", body); }
    QStringList LogLines() const;
    bool WaitForEnd();
    QStringList PlayerLines() const;
    // Whether the files of a run are still in the tools directory.
    bool RunFilesLeft() const;

    // Reset last in cleanup(), so the directory tree outlives the window and any file it may still
    // touch.
    std::unique_ptr<QTemporaryDir> m_Dir;
    // Tests that need the watching variant reset this one before creating the new one, so at most
    // one scripted dialog object exists at a time.
    std::unique_ptr<CScriptedDialogs> m_Dialogs;
    std::unique_ptr<zkveditorMainWindow> m_Window;
    // Taken from m_Window and set to null right after the window is reset, so it is never used
    // past the window's lifetime.
    CCore* m_Core = nullptr;
};

void TestPublish::initTestCase()
{
    // The static directory lives for the whole test process. Pointing XDG_CONFIG_HOME at it sends
    // any settings the editor writes there instead of into the user's configuration.
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

void TestPublish::WriteScript(const QString& path, const QString& body)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The shebang line makes the body run under /bin/sh when the controller starts the file as a
    // program.
    file.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    file.close();
    // Only the owner may execute the file; without the execute bit the controller could not start
    // it.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestPublish::InstallOurGenerator()
{
    // QAZVEL_BINARY_DIR is a string literal joined at compile time, so this is the generator built
    // with the project.
    const QString built = QStringLiteral(QAZVEL_BINARY_DIR "/bin/tools/vdnrc");
    QVERIFY2(QFile::exists(built), "the generator is built with the project (target vdnrc)");
    // QFile::copy fails if the target already exists, so this relies on the fresh tools directory
    // that init() makes for every test.
    QVERIFY(QFile::copy(built, ToolsDir() + "vdnrc"));
}

void TestPublish::init()
{
    // A new temporary directory for every test row, so no files from a previous run remain.
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    QDir root(m_Dir->path());
    QVERIFY(root.mkpath("app/tools"));
    QVERIFY(root.mkpath("proj"));
    QVERIFY(root.mkpath("player"));
    // The recording player: where it runs, what it gets, and whether it got
    // the editor's own environment.
    WriteScript(Path("player/tovix"),
                QStringLiteral("{ pwd; for a in \"$@\"; do echo \"arg:$a\"; done; "
                               "echo \"test-run:$QAZVEL_TEST_RUN\"; } > '%1.part'\n"
                               "mv '%1.part' '%1'")
                    .arg(PlayerRecord()));

    m_Dialogs = std::make_unique<CScriptedDialogs>();
    m_Window = std::make_unique<zkveditorMainWindow>();
    m_Core = m_Window->Controller();
    // All controller directories are moved into the temporary tree. The project path names a file
    // that is never created, yet tests expect the output under proj/published.
    m_Core->m_ApplicationDir = Path("app/");
    m_Core->m_ToolsDir = ToolsDir();
    m_Core->m_PlayerDir = Path("player");
    m_Core->m_ViewerSystemDir.clear();
    m_Core->m_ProjectPath = Path("proj/Demo.zkp");

    // The docks and the log window are the widgets the pipeline writes to and shows. Setting
    // m_Open marks a project as open without loading one.
    m_Core->CreatePropertiesEditorDock();
    m_Core->CreateObjectsManagerDock();
    m_Core->CreatePagesManagerDock(nullptr);
    m_Core->CreateLogWindow();
    m_Core->m_Open = true;
    m_Window->show();
    // Waiting until the window is exposed makes the later visibility checks on the log dock and
    // the progress dialog meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
}

void TestPublish::cleanup()
{
    // The window goes first, while the dialogs and the directory it may use still exist.
    m_Window.reset();
    m_Core = nullptr;
    m_Dialogs.reset();
    m_Dir.reset();
}

// One entry per line of the log view. An empty log gives one empty string, not an empty list.
QStringList TestPublish::LogLines() const
{
    if (!m_Core->m_LogView)
        return {};
    return m_Core->m_LogView->toPlainText().split('\n');
}

// Polls every 20 ms with qWait, so the event loop delivers the process output and finish signals.
// It stops when the controller drops its progress dialog, or after 30 s, and returns whether the
// run ended. Runs that fail before starting have no dialog, so this returns at once.
bool TestPublish::WaitForEnd()
{
    QElapsedTimer timer;
    timer.start();
    while (m_Core->m_ProgressDialog && timer.elapsed() < 30000)
        QTest::qWait(20);
    return !m_Core->m_ProgressDialog;
}

// With the recording script, entry 0 is the player's working directory, then come the arguments,
// then test-run. SkipEmptyParts drops the empty piece after the final newline.
QStringList TestPublish::PlayerLines() const
{
    QFile file(PlayerRecord());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// These are the run's file names for the project Demo only; the Fresh project in
// newUserPublishesFromTheMenu is checked by name instead.
bool TestPublish::RunFilesLeft() const
{
    return QFile::exists(ToolsDir() + "zkvconfig.xq") || QFile::exists(ToolsDir() + "Demo.vdnrc");
}

void TestPublish::previewWithOurGenerator()
{
    // Uses the real generator, so the log lines after "Generating with vdnrc" come from it.
    InstallOurGenerator();
    // Another project's configuration in the tools directory stays.
    WriteScript(ToolsDir() + "Demo-preview.vdnrc", QString());

    m_Core->SltProjectPreview();
    QVERIFY(WaitForEnd());

    const QString published = PublishedDir() + "/Demo-preview.zkv";
    const QStringList log = LogLines();
    // A preview has no "Publish directory" line, unlike a publish; the seventh line is the last
    // one the controller writes before the generator runs.
    QCOMPARE(log.mid(0, 7), (QStringList{"Preview process started", "Initialisation",
                                         "Retrieving project data", "Formatting data (step 1)",
                                         "Formatting data (step 2)", "Formatting data (step 3)",
                                         "Generating with vdnrc"}));
    QVERIFY2(log.contains("File Generated : " + published), qPrintable(log.join('\n')));
    QCOMPARE(log.mid(log.size() - 2),
             (QStringList{"Seeking for Tovix", "Preview process successfully terminated."}));

    QVERIFY(QFile::exists(published));
    QVERIFY(!RunFilesLeft());
    QVERIFY(QFile::exists(ToolsDir() + "Demo-preview.vdnrc"));
    // A preview asks nothing; it goes straight to the player.
    QVERIFY(m_Dialogs->Asked().isEmpty());

    // The player is started without waiting for it, so the record is polled for up to 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(PlayerRecord()), 20000);
    const QStringList player = PlayerLines();
    QCOMPARE(player.size(), 3);
    // Canonical paths resolve symlinks, so a temporary directory reached through a link still
    // compares equal to what pwd printed.
    QCOMPARE(QDir(player.at(0)).canonicalPath(), QDir(PublishedDir()).canonicalPath());
    QCOMPARE(player.at(1), "arg:" + published);
    // The player has the editor's environment (it needs its display).
    QCOMPARE(player.at(2), QStringLiteral("test-run:1"));
}

void TestPublish::publishAndTheQuestion_data()
{
    // Rows: the scripted answer to the final question, whether the log dock was hidden before the
    // run, and whether a player run is expected.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("logHiddenBefore");
    QTest::addColumn<bool>("playerStarted");
    QTest::newRow("yes") << "Yes" << false << true;
    QTest::newRow("no, log hidden before") << "No" << true << false;
    QTest::newRow("no, log shown before") << "No" << false << false;
}

void TestPublish::publishAndTheQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, logHiddenBefore);
    QFETCH(bool, playerStarted);

    InstallOurGenerator();
    // A text page: its caption is exported and published with the project.
    m_Core->m_PagesManager->InsertPage(PAGE_TEXT, nullptr);
    QCOMPARE(m_Core->m_PageWindows.size(), 1);
    m_Core->m_LogDock->setVisible(!logHiddenBefore);
    // The old scripted dialogs are destroyed before the watching ones are created.
    m_Dialogs.reset();
    auto* watching = new CWatchingDialogs;
    m_Dialogs.reset(watching);
    m_Dialogs->AnswerQuestion(answer);

    m_Core->SltProjectPublish();
    // Publishing shows the log dock at once, even when it was hidden; the last check below expects
    // it back in its earlier state after a successful run.
    QVERIFY(m_Core->m_LogDock->isVisible());
    QVERIFY(WaitForEnd());

    const QStringList log = LogLines();
    // The start line carries a time as hh:mm:ss followed by three digits of milliseconds.
    QVERIFY(QRegularExpression("^Publish process started at \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$")
                .match(log.value(0)).hasMatch());
    QCOMPARE(log.mid(1, 7),
             (QStringList{"Initialisation", "Publish directory: " + PublishedDir() + "/",
                          "Retrieving project data", "Formatting data (step 1)",
                          "Formatting data (step 2)", "Formatting data (step 3)",
                          "Generating with vdnrc"}));
    // Then the generator's own lines.
    QCOMPARE(log.value(8), "Reading configuration " + ToolsDir() + "Demo.vdnrc");
    const QString published = PublishedDir() + "/Demo.zkv";
    // indexOf gives -1 when the line is missing. Requiring a value above 8 puts it after the
    // generator's first line.
    const int generated = int(log.indexOf("File Generated : " + published));
    QVERIFY2(generated > 8, qPrintable(log.join('\n')));
    // The success line must follow the File Generated line directly.
    QVERIFY(QRegularExpression("^Publish process successfully terminated at \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$")
                .match(log.value(generated + 1)).hasMatch());

    // The question, then the player or not.
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    const CScriptedDialogs::SAsked asked = m_Dialogs->Asked().first();
    QCOMPARE(asked.m_Caption, QStringLiteral("Publish"));
    QCOMPARE(asked.m_Text, QStringLiteral("Project published.\n\nView with Tovix ?"));
    QCOMPARE(asked.m_Buttons, (QStringList{"Yes", "No"}));
    // Yes, at index 0, is the default; No, at index 1, is what Escape chooses.
    QCOMPARE(asked.m_DefaultButton, 0);
    QCOMPARE(asked.m_EscapeButton, 1);
    // The finished run's progress window is gone before the question.
    QCOMPARE(watching->m_UnderProgress, 0);
    if (playerStarted) {
        QCOMPARE(log.mid(generated + 2),
                 (QStringList{"Seeking for Tovix", "Preview process successfully terminated."}));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(PlayerRecord()), 20000);
        QCOMPARE(PlayerLines().value(1), "arg:" + published);
    } else {
        // On No, the log ends with the success line; nothing about the player follows.
        QCOMPARE(log.size(), generated + 2);
        // The 100 ms pause gives a wrongly started player time to write its record before the
        // check.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(PlayerRecord()));
    }
    QCOMPARE(m_Core->m_LogDock->isVisible(), !logHiddenBefore);

    // The published file holds the exported text under its place.
    QFile file(published);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The exported page's path and the configuration file's name both appear as plain bytes in the
    // published file.
    QVERIFY(bytes.contains("data/text1.txt"));
    QVERIFY(bytes.contains("zkvconfig.xq"));
    QVERIFY(!RunFilesLeft());
}

void TestPublish::generatorFailures_data()
{
    // Rows: the script body, whether to publish (true) or preview (false), and the log line
    // expected last.
    QTest::addColumn<QString>("generator");
    QTest::addColumn<bool>("publish");
    QTest::addColumn<QString>("lastLine");

    // The script names a generated file but exits with status 3; the failure still wins and no
    // player is looked for.
    QTest::newRow("exit status 3")
        << "echo 'File Generated : " + QStringLiteral("/p/published/Demo.zkv") + "'\nexit 3" << true
        << "Process aborted (critical error): vdnrc did not work properly (exit status 3).";
    // A crash is a failure although no exit code was chosen.
    QTest::newRow("crash") << "echo working\nkill -SEGV $$" << true
                           << "Process aborted (critical error): vdnrc did not work properly (exit status 11).";
    // No file named: logged, and no player is started with an empty argument.
    // Output that looks like markup is shown as it is.
    QTest::newRow("markup in the output")
        << "echo '<b>bold</b> & <i>'\nexit 2" << false
        << "Process aborted (critical error): vdnrc did not work properly (exit status 2).";
    // Exit status 0 with no File Generated line; the preview then has no file to show.
    QTest::newRow("no file named") << "echo done\nexit 0" << false
                                   << "Can't show preview: vdnrc named no generated file.";
}

void TestPublish::generatorFailures()
{
    QFETCH(QString, generator);
    QFETCH(bool, publish);
    QFETCH(QString, lastLine);

    InstallStandIn(generator);
    // The log is hidden first, so the later check proves that the failure showed it.
    m_Core->m_LogDock->hide();
    // A configuration file of another project must survive the cleanup of the run's files.
    WriteScript(ToolsDir() + "Other.vdnrc", QString());
    if (publish)
        m_Core->SltProjectPublish();
    else
        m_Core->SltProjectPreview();
    QVERIFY(WaitForEnd());

    const QStringList log = LogLines();
    QCOMPARE(log.last(), lastLine);
    // Markup must appear as literal text in the plain-text log, with tags and ampersand kept.
    if (generator.contains("<b>"))
        QVERIFY2(log.contains("<b>bold</b> & <i>"), qPrintable(log.join('\n')));
    // No run below reaches the player lookup.
    QVERIFY(!log.contains("Seeking for Tovix"));
    QVERIFY(m_Dialogs->Asked().isEmpty());
    // After a failure the log stays shown.
    QVERIFY(m_Core->m_LogDock->isVisible());
    QVERIFY(!RunFilesLeft());
    QVERIFY(QFile::exists(ToolsDir() + "Other.vdnrc"));
    QTest::qWait(100);
    QVERIFY(!QFile::exists(PlayerRecord()));
}

// The fresh tools directory has no vdnrc, so starting it fails before any progress window remains;
// no WaitForEnd is needed.
void TestPublish::unstartableGenerator()
{
    // A fresh tools directory without the generator.
    m_Core->SltProjectPreview();
    QVERIFY(!m_Core->m_ProgressDialog);
    const QStringList log = LogLines();
    QVERIFY(log.contains("Generating with vdnrc"));
    const int failed = int(log.indexOf("Process aborted (critical error): vdnrc call failed"));
    QVERIFY2(failed > 0, qPrintable(log.join('\n')));
    // The line after the abort carries the start error, prefixed by the full program path.
    QVERIFY(log.value(failed + 1).startsWith(ToolsDir() + "vdnrc: "));
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    QCOMPARE(m_Dialogs->LastAsked().m_Caption, QStringLiteral("Error"));
    QCOMPARE(m_Dialogs->LastAsked().m_Text, QStringLiteral("Can't start vdnrc."));
    QCOMPARE(m_Dialogs->LastAsked().m_Icon, CUserDialogs::IconCritical);
    QVERIFY(!RunFilesLeft());
    // The process object exists here but is not running. In configurationNotWritten it is null,
    // because that run stops before a process is made.
    QVERIFY(!m_Core->m_GeneratorProcess->IsRunning());
}

void TestPublish::escapeKillsASlowGenerator()
{
    // exec replaces the shell with sleep, so the process the controller started is the sleeping
    // one and killing it ends the run.
    InstallStandIn("echo working\nexec sleep 60");
    m_Core->SltProjectPublish();
    QVERIFY(m_Core->m_ProgressDialog);
    // The Detail label of the progress dialog shows the generator's latest output line; seeing
    // "working" there proves the script is running.
    auto* detail = m_Core->m_ProgressDialog->findChild<QLabel*>("Detail");
    QVERIFY(detail);
    QTRY_COMPARE_WITH_TIMEOUT(detail->text(), QStringLiteral("working"), 20000);
    // While the generator runs, its configuration and script files are in the tools directory.
    QVERIFY(RunFilesLeft());

    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(m_Core->m_ProgressDialog, Qt::Key_Escape);
    QVERIFY(WaitForEnd());
    // The run must end well before the 60 s sleep would, which shows that Escape killed the
    // process.
    QVERIFY(timer.elapsed() < 30000);

    QVERIFY(m_Core->m_Aborted);
    const QStringList log = LogLines();
    QVERIFY(log.contains("working"));
    // A killed process is reported as a failure with some nonzero exit status; the exact number is
    // not fixed.
    QVERIFY(QRegularExpression("^Process aborted \\(critical error\\): vdnrc did not work properly "
                               "\\(exit status [1-9]\\d*\\)\\.$")
                .match(log.last()).hasMatch());
    QVERIFY(m_Dialogs->Asked().isEmpty());
    QVERIFY(!RunFilesLeft());
}

void TestPublish::configurationNotWritten()
{
    InstallStandIn("echo 'File Generated : /x.zkv'");
    // A directory where the configuration file must go.
    QVERIFY(QDir().mkpath(ToolsDir() + "Demo.vdnrc"));
    m_Core->SltProjectPublish();
    // Writing the configuration fails before the generator starts, so the run ends at once without
    // a progress window.
    QVERIFY(!m_Core->m_ProgressDialog);
    QCOMPARE(LogLines().last(),
             QStringLiteral("Process aborted (critical error): unable to write config file."));
    QCOMPARE(m_Dialogs->LastAsked().m_Text, QStringLiteral("Could not write config file."));
    QVERIFY(!QFile::exists(ToolsDir() + "zkvconfig.xq"));
    // No process object is made when the configuration cannot be written.
    QVERIFY(!m_Core->m_GeneratorProcess);
}

// A publish on a disk that fills up, with our generator: nothing that was
// cut short is handed on or reported as published, and the file published
// before stays byte for byte.
void TestPublish::fullDisk_data()
{
    // Row "none" gives almost no room for files; "archive" gives room for everything except a full
    // copy of the published file.
    QTest::addColumn<QString>("room");
    QTest::newRow("no room for the run's files") << "none";
    QTest::newRow("room for all but the published file") << "archive";
}

void TestPublish::fullDisk()
{
    QFETCH(QString, room);
    InstallOurGenerator();
    // The first publish gets a No answer, so it starts no player and leaves the dialog record easy
    // to clear.
    m_Dialogs->AnswerQuestion("No");
    m_Core->SltProjectPublish();
    QVERIFY(WaitForEnd());
    const QString published = PublishedDir() + "/Demo.zkv";
    QFile file(published);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first run's output is kept, to check byte for byte that it survives the failed second
    // run.
    const QByteArray first = file.readAll();
    file.close();
    QVERIFY(!first.isEmpty());

    // The archive holds the script and the configuration: one byte less
    // than it needs leaves room for both of them but not for it.
    m_Dialogs->Clear();
    {
        // For example, if the first Demo.zkv was 5000 bytes, the limit is 4999. A new archive of
        // the same size cannot be written, but the smaller script and configuration can.
        CFileSizeLimit full(room == "none" ? 16 : static_cast<rlim_t>(first.size() - 1));
        m_Core->SltProjectPublish();
        QVERIFY(WaitForEnd()); // the generator inherits the limit
    }
    const QStringList log = LogLines();
    // The whole log text is searched, so no run may report a generated file.
    QVERIFY2(!log.join('\n').contains("File Generated :"), qPrintable(log.join('\n')));
    if (room == "none") {
        QCOMPARE(log.last(),
                 QStringLiteral("Process aborted (critical error): unable to write config file."));
        // Which file, and why.
        const QStringList why = log.filter("Could not write " + ToolsDir() + "Demo.vdnrc: ");
        QCOMPARE(why.size(), 1);
        // "File too large" is the standard message for writing past the process file size limit.
        QVERIFY2(why.first().contains("File too large"), qPrintable(why.first()));
        QVERIFY(!log.contains("Generating with vdnrc"));
        QCOMPARE(m_Dialogs->Asked().size(), 1);
        QCOMPARE(m_Dialogs->LastAsked().m_Text, QStringLiteral("Could not write config file."));
        QVERIFY(!m_Core->m_GeneratorProcess || !m_Core->m_GeneratorProcess->IsRunning());
    } else {
        // In this row the configuration was written and the generator ran, but it failed while
        // writing the archive.
        QVERIFY(log.contains("Generating with vdnrc"));
        QVERIFY2(log.last().startsWith(
                     "Process aborted (critical error): vdnrc did not work properly (exit status "),
                 qPrintable(log.join('\n')));
        QVERIFY(m_Dialogs->Asked().isEmpty());
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), first);
    // Hidden files are listed too, so a leftover partial or temporary file next to Demo.zkv would
    // make this fail.
    QCOMPARE(QDir(PublishedDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Demo.zkv"});
    QVERIFY(!RunFilesLeft());
}

void TestPublish::refusedValueIsLoggedAndShown_data()
{
    // Rows: the boot value put in the project options, and the form in which the log must show it.
    QTest::addColumn<QString>("boot");
    QTest::addColumn<QString>("shown");
    QTest::newRow("double quote") << "/w/a\".png" << "/w/a\".png";
    // The line break is shown as \n so that the log line stays one line.
    QTest::newRow("line feed") << "/w/a\nsource = x" << "/w/a\\nsource = x";
    QTest::newRow("carriage return") << "/w/a\r.png" << "/w/a\\r.png";
}

// A value that would break the configuration file is refused before anything
// runs: the log names it, the author gets the error, nothing is left behind.
void TestPublish::refusedValueIsLoggedAndShown()
{
    QFETCH(QString, boot);
    QFETCH(QString, shown);

    InstallStandIn("echo 'File Generated : /x.zkv'");
    // Boot is one of the values written into the configuration file.
    m_Core->m_ProjectOptions.Boot = boot;
    m_Core->SltProjectPublish();
    QVERIFY(!m_Core->m_ProgressDialog);

    const QStringList log = LogLines();
    // Exactly one log line shows the refused value, in its escaped form.
    const QStringList naming = log.filter(shown);
    QCOMPARE(naming.size(), 1);
    QVERIFY2(naming.first().startsWith("Process aborted (critical error)"),
             qPrintable(log.join('\n')));
    QCOMPARE(log.last(),
             QStringLiteral("Process aborted (critical error): unable to write config file."));
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    QCOMPARE(m_Dialogs->LastAsked().m_Icon, CUserDialogs::IconCritical);
    QCOMPARE(m_Dialogs->LastAsked().m_Text, QStringLiteral("Could not write config file."));
    QVERIFY(!RunFilesLeft());
    // The value is refused before a process object is made.
    QVERIFY(!m_Core->m_GeneratorProcess);
    QTest::qWait(100);
    QVERIFY(!QFile::exists(PlayerRecord()));
}

void TestPublish::batchLines_data()
{
    // Rows: the script body, and the result line expected after the fixed lines of the batch log.
    QTest::addColumn<QString>("generator");
    QTest::addColumn<QString>("result");
    QTest::newRow("success") << "echo 'File Generated : /p/published/Demo.zkv'"
                             << "   - Publish process successfully terminated\n\n";
    QTest::newRow("failure") << "exit 4"
                             << "   - Process aborted (critical error): vdnrc did not work properly\n\n";
}

void TestPublish::batchLines()
{
    QFETCH(QString, generator);
    QFETCH(QString, result);

    InstallStandIn(generator);
    const QString batchLog = Path("batch.log");
    // Batch mode with a log file and an empty list of further projects; Publish(true) is called
    // directly instead of the menu slot.
    m_Core->m_BatchLog = true;
    m_Core->m_BatchLogPath = batchLog;
    m_Core->m_BatchList.clear();
    m_Core->m_Batch = true;
    m_Core->Publish(true);
    QVERIFY(WaitForEnd());

    QFile file(batchLog);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(file.readAll());
    // The batch log has no start line and no publish directory line; each step is indented with "
    // - ".
    const QString expected = QStringLiteral("   - Initialisation\n"
                                            "   - Retrieving project data\n"
                                            "   - Formatting data (step 1)\n"
                                            "   - Formatting data (step 2)\n"
                                            "   - Formatting data (step 3)\n"
                                            "   - Generating with vdnrc\n")
                             + result;
    QVERIFY2(text.startsWith(expected), qPrintable(text));
    // No question in a batch.
    for (const CScriptedDialogs::SAsked& asked : m_Dialogs->Asked())
        QVERIFY(asked.m_Caption != QStringLiteral("Publish"));
    // The controller leaves batch mode after the run.
    QVERIFY(!m_Core->m_Batch);
}

void TestPublish::untitledProject()
{
    InstallStandIn("echo 'File Generated : /x.zkv'");
    // Without a project path, publishing must ask the author to save first.
    m_Core->m_ProjectPath.clear();
    m_Core->SltProjectPublish();
    QVERIFY(!m_Core->m_ProgressDialog);
    QVERIFY(!m_Dialogs->Asked().isEmpty());
    QCOMPARE(m_Dialogs->Asked().first().m_Text, QStringLiteral("Save project first."));
    QCOMPARE(LogLines().last(),
             QStringLiteral("Process aborted (critical error): project needs to be saved."));
    QVERIFY(!m_Core->m_GeneratorProcess);
}

void TestPublish::newUserPublishesFromTheMenu()
{
    // The editor as a new user starts it: its own directories (the generator
    // built into bin/tools), no settings, the default template; publishing an
    // untitled project asks for a file name first.
    const QString built = QStringLiteral(QAZVEL_BINARY_DIR "/bin/");
    // Skipped, not failed, when the build has not produced the default template.
    if (!QFile::exists(built + "templates/default/default.zkp"))
        QSKIP("the templates are not built (target templates)");
    // The window set up by init() is destroyed before its replacement is made.
    m_Window.reset();
    m_Window = std::make_unique<zkveditorMainWindow>();
    m_Core = m_Window->Controller();
    // Init() sets the controller's directories from the application itself, in place of the ones
    // init() chose.
    m_Window->Init(qApp);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QCOMPARE(QDir(m_Core->m_ToolsDir).canonicalPath(), QDir(built + "tools").canonicalPath());
    // A new user has no player directory set.
    QVERIFY(m_Core->m_PlayerDir.isEmpty());

    m_Core->SltProjectNew();
    QVERIFY(m_Core->m_Open);
    QVERIFY(m_Core->m_ProjectPath.isEmpty());
    m_Core->m_PagesManager->InsertPage(PAGE_TEXT, nullptr);

    m_Dialogs.reset();
    auto* watching = new CWatchingDialogs;
    m_Dialogs.reset(watching);
    const QString project = Path("proj/Fresh.zkp");
    // The file answer serves the save dialog that follows the error box; the question answer
    // serves the final Publish question.
    m_Dialogs->AnswerFile(project);
    m_Dialogs->AnswerQuestion("No");
    // The action is found by its object name and triggered as if chosen from the menu.
    auto* publish = m_Window->findChild<QAction*>("ActionPublish");
    QVERIFY(publish);
    publish->trigger();
    QVERIFY(WaitForEnd());

    QCOMPARE(m_Dialogs->Asked().value(0).m_Text, QStringLiteral("Save project first."));
    // The error box, the file dialog and the question each had the screen
    // to themselves, with no progress window under them.
    QCOMPARE(m_Dialogs->Asked().size(), 3);
    QCOMPARE(watching->m_UnderProgress, 0);
    QCOMPARE(m_Core->m_ProjectPath, project);
    QVERIFY(QFile::exists(project));
    const QStringList log = LogLines();
    QVERIFY2(log.contains("File Generated : " + PublishedDir() + "/Fresh.zkv"), qPrintable(log.join('\n')));
    QVERIFY(QFile::exists(PublishedDir() + "/Fresh.zkv"));
    QCOMPARE(m_Dialogs->Asked().last().m_Caption, QStringLiteral("Publish"));
    // The run's files for the project Fresh are gone from the generator's own tools directory.
    QVERIFY(!QFile::exists(m_Core->m_ToolsDir + "zkvconfig.xq"));
    QVERIFY(!QFile::exists(m_Core->m_ToolsDir + "Fresh.vdnrc"));

    // The preview, shown by the recording player in place of ours.
    m_Core->m_PlayerDir = Path("player");
    auto* preview = m_Window->findChild<QAction*>("ActionPreview");
    QVERIFY(preview);
    preview->trigger();
    QVERIFY(WaitForEnd());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(PlayerRecord()), 20000);
    QCOMPARE(PlayerLines().value(1), "arg:" + PublishedDir() + "/Fresh-preview.zkv");
    QVERIFY(QFile::exists(PublishedDir() + "/Fresh-preview.zkv"));
    // The project is closed explicitly before cleanup() destroys the window.
    m_Core->CloseProject(true);
}

// QTEST_MAIN creates the application object that the widgets in these tests need.
QTEST_MAIN(TestPublish)
#include "tst_publishpipeline.moc"
