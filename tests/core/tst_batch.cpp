// Batch publishing by the controller: the batch dialog's list is published
// project by project with a stand-in generator, the batch log records every
// step, projects that cannot be loaded are logged and skipped, an abort from
// the progress window ends the run, and the end switches the computer off
// through the recording power-off (never the system's) or shows the final
// message.

#include "core/CCore.h"
#include "core/CPowerOff.h"
#include "core/CProjectDocument.h"
#include "core/CPublishCommands.h"
#include "core/CRecordingPowerOff.h"
#include "core/CSystemPowerOff.h"
#include "forms/CBatchPublish.h"
#include "forms/CProgressDialog.h"
#include "forms/CScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "../support/FileFaults.h"
#include "../support/MainWindowFixture.h"
#include "../support/TestFiles.h"

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll())
                                          : QStringLiteral("<missing>");
}

// The log with its times replaced by "<time>", so it can be compared whole.
QString WithoutTimes(QString log)
{
    static const QRegularExpression time(
        QStringLiteral("\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d, \\d\\d:\\d\\d:\\d\\d"));
    return log.replace(time, QStringLiteral("<time>"));
}

// The lines the publish pipeline adds to the batch log for one project up to
// the start of the generator.
QString PipelineLines()
{
    return QStringLiteral("   - Initialisation\n"
                          "   - Retrieving project data\n"
                          "   - Formatting data (step 1)\n"
                          "   - Formatting data (step 2)\n"
                          "   - Formatting data (step 3)\n"
                          "   - Generating with vdnrc\n");
}

// What the batch dialog is to do when it comes up.
struct SDialogScript
{
    QStringList m_Projects;
    bool m_WriteLog = true;
    bool m_TurnOff = false;
    bool m_Start = true;
};

// Runs the script on the batch dialog as soon as it runs modally; gives up
// (rejecting whatever modal window is up) after two seconds.
class CBatchDialogDriver
{
public:
    explicit CBatchDialogDriver(const SDialogScript& script)
    {
        m_Timer.setInterval(10);
        QObject::connect(&m_Timer, &QTimer::timeout, [this, script]() {
            auto* dialog = qobject_cast<CBatchPublish*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (++m_Polls > 200) {
                    m_Timer.stop();
                    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                        modal->reject();
                }
                return;
            }
            m_Timer.stop();
            m_Seen = true;
            for (const QString& project : script.m_Projects)
                dialog->AddProject(project);
            dialog->findChild<QCheckBox*>("CheckLog")->setChecked(script.m_WriteLog);
            dialog->findChild<QCheckBox*>("CheckOff")->setChecked(script.m_TurnOff);
            const char* button = script.m_Start ? "BtnOk" : "BtnCancel";
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        m_Timer.start();
    }

    bool Seen() const { return m_Seen; }

private:
    QTimer m_Timer;
    int m_Polls = 0;
    bool m_Seen = false;
};

} // namespace

class TestBatch : public QObject, private CMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void systemPowerOffRefusesTestRuns();
    void endOfBatch_data();
    void endOfBatch();
    void endAfterSingleRunDoesNothing();
    void nothingRunsWithoutStart_data();
    void nothingRunsWithoutStart();
    void cancelledCloseKeepsProject();
    void unloadableProjectsAreLoggedAndSkipped();
    void unwritableLogIsSaidAtTheEnd();
    void publishesEveryProject();
    void failingGeneratorGoesOn();
    void abortEndsTheRun_data();
    void abortEndsTheRun();

private:
    QString AppDir() const { return m_Dir->filePath("app") + QLatin1Char('/'); }
    QString LogPath() const { return AppDir() + QStringLiteral("batch.log"); }
    // The stand-in generator: prints the generated file for the project named
    // in its configuration path and ends with status 0, or 3 for projects
    // whose name holds "Fail"; projects whose name holds "Slow" wait first.
    void WriteGenerator();
    // A project file that loads: the default template under another name.
    QString MakeProject(const QString& name);
    // Runs the batch through its dialog and waits until it has ended.
    void RunBatch(const SDialogScript& script, bool expectRun = true);
    int MessagesWith(const QString& text) const;

    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<CRecordingPowerOff> m_PowerOff;
};

void TestBatch::initTestCase()
{
    // The system's power-off refuses while this is set; set it here as well
    // so this test can never switch a machine off, however it is started.
    qputenv("QAZVEL_TEST_RUN", "1");
    QVERIFY(UseOwnSettings());
    QVERIFY(QFileInfo::exists(QStringLiteral(QAZVEL_SOURCE_DIR "/templates/default/default.zkp")));
}

void TestBatch::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    QVERIFY(QDir().mkpath(AppDir() + "tools"));
    m_Dialogs = std::make_unique<CScriptedDialogs>();
    m_PowerOff = std::make_unique<CRecordingPowerOff>();
    MakeCore(AppDir());
    m_Core->m_ToolsDir = AppDir() + QStringLiteral("tools/");
    WriteGenerator();
}

void TestBatch::cleanup()
{
    DestroyCore();
    m_PowerOff.reset();
    m_Dialogs.reset();
    m_Dir.reset();
}

void TestBatch::WriteGenerator()
{
    const QString path = m_Core->m_ToolsDir + QStringLiteral("vdnrc")
                         + CPublishCommands::ExecutableSuffix();
    const QByteArray script = "#!/bin/sh\n"
                              "config=\"$2\"\n"
                              "name=$(basename \"$config\" .vdnrc\\')\n"
                              "echo \"Reading $config\"\n"
                              "case \"$name\" in *Slow*) exec sleep 20 ;; esac\n"
                              "case \"$name\" in *Fail*) exit 3 ;; esac\n"
                              "echo \"File Generated : /published/$name.zkv\"\n"
                              "exit 0\n";
    QVERIFY(WriteBytes(path, script));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QString TestBatch::MakeProject(const QString& name)
{
    const QString path = m_Dir->filePath(QStringLiteral("projects/") + name + ".zkp");
    QFile source(QStringLiteral(QAZVEL_SOURCE_DIR "/templates/default/default.zkp"));
    if (!source.open(QIODevice::ReadOnly) || !WriteBytes(path, source.readAll()))
        return QString();
    return path;
}

void TestBatch::RunBatch(const SDialogScript& script, bool expectRun)
{
    CBatchDialogDriver driver(script);
    m_Core->SltProjectBatchPublish();
    QVERIFY(driver.Seen());
    if (expectRun) {
        // A run ends with the final message, a power-off or its failure box.
        QTRY_VERIFY_WITH_TIMEOUT(
            !m_Dialogs->Asked().isEmpty() || m_PowerOff->RequestCount() > 0, 30000);
        QVERIFY(!m_Core->m_Open);
        QVERIFY(!m_Core->m_ProgressDialog);
    }
}

int TestBatch::MessagesWith(const QString& text) const
{
    int count = 0;
    for (const CScriptedDialogs::SAsked& asked : m_Dialogs->Asked())
        if (asked.m_Text == text)
            ++count;
    return count;
}

void TestBatch::systemPowerOffRefusesTestRuns()
{
    QVERIFY(CSystemPowerOff::IsTestRun());
    CSystemPowerOff system;
    int code = -1;
    QCOMPARE(system.PowerOff(&code), CPowerOff::PrivilegeRefused);
    QCOMPARE(code, 0);

    // The fake is the process's power-off while it lives, then the system's.
    QCOMPARE(&CPowerOff::Instance(), m_PowerOff.get());
    {
        CRecordingPowerOff inner(CPowerOff::RequestRefused, 7);
        QCOMPARE(&CPowerOff::Instance(), &inner);
        QCOMPARE(CPowerOff::Instance().PowerOff(&code), CPowerOff::RequestRefused);
        QCOMPARE(code, 7);
        QCOMPARE(inner.RequestCount(), 1);
    }
    QCOMPARE(&CPowerOff::Instance(), m_PowerOff.get());
    m_PowerOff.reset();
    QVERIFY(dynamic_cast<CSystemPowerOff*>(&CPowerOff::Instance()));
}

void TestBatch::endOfBatch_data()
{
    QTest::addColumn<bool>("logging");
    QTest::addColumn<bool>("aborted");
    QTest::addColumn<bool>("powerOff");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("message");

    const QString ended = QStringLiteral("Batch publishing ended.");
    const QString abortLine = QStringLiteral(" *** batch publish aborted by user.\n\n");
    const QString endLine = QStringLiteral("batch publish ended <time>\n\n");
    const int ok = CPowerOff::Requested;

    QTest::newRow("logged") << true << false << false << ok << endLine << 0 << ended;
    QTest::newRow("not logged") << false << false << false << ok << "<missing>" << 0 << ended;
    QTest::newRow("aborted, logged")
        << true << true << false << ok << abortLine + endLine << 0 << ended;
    // The abort line is written even without logging, creating the file.
    QTest::newRow("aborted, not logged") << false << true << false << ok << abortLine << 0 << ended;
    QTest::newRow("power-off") << true << false << true << ok << endLine << 1 << QString();
    QTest::newRow("power-off without privilege")
        << false << false << true << int(CPowerOff::PrivilegeRefused) << "<missing>" << 1
        << "Could not exit Windows (privilege error)";
    QTest::newRow("power-off refused")
        << false << false << true << int(CPowerOff::RequestRefused) << "<missing>" << 1
        << "Could not exit Windows\n\nerror 5";
    // Whoever aborted is at the computer: it stays on.
    QTest::newRow("power-off after abort")
        << true << true << true << ok << abortLine + endLine << 0 << ended;
}

void TestBatch::endOfBatch()
{
    QFETCH(bool, logging);
    QFETCH(bool, aborted);
    QFETCH(bool, powerOff);
    QFETCH(int, outcome);
    QFETCH(QString, log);
    QFETCH(int, requests);
    QFETCH(QString, message);

    m_PowerOff.reset();
    m_PowerOff = std::make_unique<CRecordingPowerOff>(CPowerOff::TOutcome(outcome), 5);

    // The state a batch has after its last project's generator has ended.
    m_Core->m_BatchLog = logging;
    m_Core->m_Aborted = aborted;
    m_Core->m_PowerOff = powerOff;
    m_Core->m_BatchLogPath = LogPath();
    m_Core->m_BatchList = QStringList{"/p/One.zkp", "/p/Two.zkp"};
    m_Core->m_BatchStepCounter = 1;
    m_Core->m_BatchPublished = 2; // both projects were published
    m_Core->BatchStep(false);

    QCOMPARE(WithoutTimes(ReadText(LogPath())), log);
    QCOMPARE(m_PowerOff->RequestCount(), requests);
    if (message.isEmpty()) {
        QVERIFY(m_Dialogs->Asked().isEmpty());
    } else {
        QCOMPARE(m_Dialogs->Asked().size(), 1);
        const CScriptedDialogs::SAsked asked = m_Dialogs->LastAsked();
        QCOMPARE(asked.m_Kind, CScriptedDialogs::KindMessage);
        QCOMPARE(asked.m_Text, message);
        if (message == QLatin1String("Batch publishing ended.")) {
            QCOMPARE(asked.m_Icon, CUserDialogs::IconInformation);
            QCOMPARE(asked.m_Caption, QString("Batch publish"));
        } else {
            QCOMPARE(asked.m_Icon, CUserDialogs::IconCritical);
            QCOMPARE(asked.m_Caption, QString("Error"));
        }
    }
    QVERIFY(!m_Core->m_BatchLog);

    // A run ends once: a stray step afterwards logs nothing and stays quiet.
    const QString before = ReadText(LogPath());
    m_Dialogs->Clear();
    m_Core->BatchStep(false);
    QCOMPARE(ReadText(LogPath()), before);
    QVERIFY(m_Dialogs->Asked().isEmpty());
    QCOMPARE(m_PowerOff->RequestCount(), requests);
}

void TestBatch::endAfterSingleRunDoesNothing()
{
    // The state a single publish or preview leaves for its end step.
    m_Core->m_BatchLog = false;
    m_Core->m_PowerOff = false;
    m_Core->m_BatchLogPath.clear();
    m_Core->m_BatchList = QStringList{QString()};
    m_Core->m_Aborted = true;
    m_Core->BatchStep(false);
    QVERIFY(m_Dialogs->Asked().isEmpty());
    QCOMPARE(m_PowerOff->RequestCount(), 0);
    QVERIFY(!QFile::exists(LogPath()));
    QVERIFY(!m_Core->m_BatchLog);
}

void TestBatch::nothingRunsWithoutStart_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("withProject");
    QTest::newRow("cancelled") << false << true;
    QTest::newRow("empty list") << true << false;
}

void TestBatch::nothingRunsWithoutStart()
{
    QFETCH(bool, start);
    QFETCH(bool, withProject);

    const QString project = MakeProject("Demo");
    QVERIFY(m_Core->LoadProject(project));
    SDialogScript script;
    script.m_Start = start;
    script.m_TurnOff = true;
    if (withProject)
        script.m_Projects = QStringList{project};
    RunBatch(script, false);

    QVERIFY(m_Core->m_Open); // the open project stays
    QVERIFY(!QFile::exists(LogPath()));
    QVERIFY(m_Dialogs->Asked().isEmpty());
    QCOMPARE(m_PowerOff->RequestCount(), 0);
}

void TestBatch::cancelledCloseKeepsProject()
{
    const QString project = MakeProject("Demo");
    QVERIFY(m_Core->LoadProject(project));
    m_Core->m_Modified = true;
    m_Dialogs->AnswerQuestion(QStringLiteral("Cancel"));

    SDialogScript script;
    script.m_Projects = QStringList{MakeProject("Other")};
    script.m_TurnOff = true;
    RunBatch(script, false);

    QCOMPARE(m_Dialogs->Asked().size(), 1); // the save question, nothing more
    QCOMPARE(m_Dialogs->LastAsked().m_Kind, CScriptedDialogs::KindQuestion);
    QVERIFY(m_Core->m_Open);
    QCOMPARE(m_Core->m_ProjectPath, project);
    QVERIFY(!QFile::exists(LogPath()));
    QCOMPARE(m_PowerOff->RequestCount(), 0);
}

void TestBatch::unloadableProjectsAreLoggedAndSkipped()
{
    const QString missing = m_Dir->filePath("projects/Missing.zkp");
    const QString broken = m_Dir->filePath("projects/Broken.zkp");
    const QString pipe = m_Dir->filePath("projects/Pipe.zkp");
    QVERIFY(WriteBytes(broken, "<ZKP-Document><Options"));
    QVERIFY(MakeFifo(pipe));
    const QString good = MakeProject("Good");
    QDomDocument unused;
    QString brokenReason;
    QVERIFY(!CProjectDocument::Read(broken, unused, &brokenReason));
    QVERIFY(brokenReason.contains("line 1"));

    SDialogScript script;
    script.m_Projects = QStringList{missing, broken, pipe, good};
    {
        CPipeWatch watch(pipe);
        RunBatch(script);
        QVERIFY2(!watch.Opened(), "the batch run waited on a pipe");
    }

    // Each reason is logged under its failure; no box stops the run, which
    // goes on with the next project.
    QCOMPARE(WithoutTimes(ReadText(LogPath())),
             "batch publish started <time>\n\n"
             " * project: " + missing + "\n"
             "ERR- loading failed\n"
             "   - The file does not exist.\n"
             " * project: " + broken + "\n"
             "ERR- loading failed\n"
             "   - " + brokenReason + "\n"
             " * project: " + pipe + "\n"
             "ERR- loading failed\n"
             "   - It is not a regular file (it is a directory, a device or a pipe).\n"
             " * project: " + good + "\n   - loaded\n" + PipelineLines()
             + "   - published\n   - closed\n   - Publish process successfully terminated\n\n"
             "batch publish ended <time>\n\n");
    // The end says that not every project was published, and where to read why.
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    QCOMPARE(m_Dialogs->LastAsked().m_Icon, CUserDialogs::IconWarning);
    QCOMPARE(m_Dialogs->LastAsked().m_Text,
             "Batch publishing ended.\n\n1 of 4 projects were published.\nThe batch log says "
             "what became of the others:\n" + LogPath());
    QCOMPARE(m_Core->m_RecentFiles, QStringList{good});
    QCOMPARE(ReadText(broken), QString("<ZKP-Document><Options"));
}

// A batch log that cannot be written does not stop the run; the final
// message says so.
void TestBatch::unwritableLogIsSaidAtTheEnd()
{
    QVERIFY(QDir().mkpath(LogPath())); // a directory where the log goes
    SDialogScript script;
    script.m_Projects = QStringList{MakeProject("One")};
    RunBatch(script);

    QCOMPARE(m_Dialogs->Asked().size(), 1);
    const CScriptedDialogs::SAsked end = m_Dialogs->LastAsked();
    QCOMPARE(end.m_Kind, CScriptedDialogs::KindMessage);
    QCOMPARE(end.m_Icon, CUserDialogs::IconWarning);
    QVERIFY2(end.m_Text.startsWith("Batch publishing ended.\n\n"), qPrintable(end.m_Text));
    QVERIFY2(end.m_Text.contains(LogPath()), qPrintable(end.m_Text));
    QVERIFY(QFileInfo(LogPath()).isDir());
    QVERIFY(QFile::exists(m_Dir->filePath("projects/One.zkp")));

    // The next batch with a writable log ends with the plain message again.
    QVERIFY(QDir(LogPath()).removeRecursively());
    m_Dialogs->Clear();
    RunBatch(script);
    QCOMPARE(MessagesWith("Batch publishing ended."), 1);
    QVERIFY(ReadText(LogPath()).startsWith("batch publish started"));
}

void TestBatch::publishesEveryProject()
{
    const QString one = MakeProject("One");
    const QString missing = m_Dir->filePath("projects/Missing.zkp");
    const QString two = MakeProject("Two");
    // The project open before the batch is closed first, without a question
    // when it has no changes.
    QVERIFY(m_Core->LoadProject(MakeProject("Before")));

    SDialogScript script;
    script.m_Projects = QStringList{one, missing, two};
    script.m_TurnOff = true;
    RunBatch(script);

    const QString published = QStringLiteral("   - published\n   - closed\n");
    const QString success = QStringLiteral("   - Publish process successfully terminated\n\n");
    QCOMPARE(WithoutTimes(ReadText(LogPath())),
             "batch publish started <time>\n\n"
             " * project: " + one + "\n   - loaded\n" + PipelineLines() + published + success
             + " * project: " + missing + "\nERR- loading failed\n   - The file does not exist.\n"
             " * project: " + two + "\n   - loaded\n" + PipelineLines() + published + success
             + "batch publish ended <time>\n\n");

    // No question after a publish in a batch, no final message when the
    // computer is switched off.
    QVERIFY2(m_Dialogs->Asked().isEmpty(), qPrintable(m_Dialogs->LastAsked().m_Text));
    QCOMPARE(m_PowerOff->RequestCount(), 1);
    QCOMPARE(m_Core->m_RecentFiles.mid(0, 2), (QStringList{two, one}));
    QVERIFY(!m_Core->m_Batch);
    QVERIFY(!m_Core->m_BatchLog);
    // The run's files are gone from the tools directory.
    QVERIFY(!QFile::exists(m_Core->m_ToolsDir + "One.vdnrc"));
    QVERIFY(!QFile::exists(m_Core->m_ToolsDir + "Two.vdnrc"));
}

void TestBatch::failingGeneratorGoesOn()
{
    const QString failing = MakeProject("Fail");
    const QString good = MakeProject("Good");

    SDialogScript script;
    script.m_Projects = QStringList{failing, good};
    RunBatch(script);

    QCOMPARE(WithoutTimes(ReadText(LogPath())),
             "batch publish started <time>\n\n"
             " * project: " + failing + "\n   - loaded\n" + PipelineLines()
             + "   - published\n   - closed\n"
               "   - Process aborted (critical error): vdnrc did not work properly\n\n"
               " * project: " + good + "\n   - loaded\n" + PipelineLines()
             + "   - published\n   - closed\n"
               "   - Publish process successfully terminated\n\n"
               "batch publish ended <time>\n\n");
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    QCOMPARE(m_Dialogs->LastAsked().m_Icon, CUserDialogs::IconWarning);
    QCOMPARE(m_Dialogs->LastAsked().m_Text,
             "Batch publishing ended.\n\n1 of 2 projects were published.\nThe batch log says "
             "what became of the others:\n" + LogPath());
    QCOMPARE(m_PowerOff->RequestCount(), 0);

    // The batch state does not leak into a later single publish: its
    // question is asked again.
    QVERIFY(!m_Core->m_Batch);
}

void TestBatch::abortEndsTheRun_data()
{
    QTest::addColumn<bool>("logging");
    QTest::newRow("logging") << true;
    QTest::newRow("no logging") << false;
}

void TestBatch::abortEndsTheRun()
{
    QFETCH(bool, logging);

    const QString slow = MakeProject("Slow");
    const QString next = MakeProject("Next");

    SDialogScript script;
    script.m_Projects = QStringList{slow, next};
    script.m_WriteLog = logging;
    script.m_TurnOff = true;
    {
        CBatchDialogDriver driver(script);
        m_Core->SltProjectBatchPublish();
        QVERIFY(driver.Seen());
    }
    // The generator of the first project runs; the author presses Escape in
    // the progress window.
    QVERIFY(m_Core->m_ProgressDialog);
    QTest::keyClick(m_Core->m_ProgressDialog, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!m_Dialogs->Asked().isEmpty(), 15000);

    if (logging) {
        QCOMPARE(WithoutTimes(ReadText(LogPath())),
                 "batch publish started <time>\n\n"
                 " * project: " + slow + "\n   - loaded\n" + PipelineLines()
                 + "   - published\n   - closed\n"
                   "   - Process aborted (critical error): vdnrc did not work properly\n\n"
                   " *** batch publish aborted by user.\n\n"
                   "batch publish ended <time>\n\n");
    } else {
        QCOMPARE(ReadText(LogPath()), QString(" *** batch publish aborted by user.\n\n"));
    }
    // Neither project was published; without a log there is none to point to.
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    QCOMPARE(m_Dialogs->LastAsked().m_Text,
             logging ? "Batch publishing ended.\n\n0 of 2 projects were published.\nThe batch "
                       "log says what became of the others:\n" + LogPath()
                     : QString("Batch publishing ended.\n\n0 of 2 projects were published."));
    QCOMPARE(m_PowerOff->RequestCount(), 0);
    QVERIFY(!m_Core->m_RecentFiles.contains(next));
    QVERIFY(!m_Core->m_Open);
}

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
