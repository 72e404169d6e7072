// The generator run on its own: stand-in generators written by the test as
// small shell scripts (started directly as programs, never through a shell
// command line) and the command lines of the generator and the player.
#include "core/CPublishCommands.h"
#include "core/CPublishRun.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Each test function works in its own temporary directory: a row writes small sh scripts there and
// starts them as the generator through CPublishRun, or it calls the static builders of
// CPublishCommands and checks the commands they return.
class TestPublishRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void endsAndCleansUp_data();
    void endsAndCleansUp();
    void unstartableGenerator_data();
    void unstartableGenerator();
    void killEndsAsFailure();
    void destroyingKillsAndCleansUp();
    void generatorCommandLine();
    void generatedFileOfLine_data();
    void generatedFileOfLine();
    void extendedPath_data();
    void extendedPath();
    void playerCommand();

private:
    // Returns an empty string if the file cannot be opened; otherwise the script is
    // owner-executable so CPublishRun can start it directly as a program.
    QString WriteScript(const QString& name, const QString& body);
    // Writes without any execute permission and returns the path even when the open fails, so
    // callers check existence themselves; unstartableGenerator relies on this for a program that
    // exists but cannot run.
    QString WriteFile(const QString& name, const QByteArray& data = "x");
    // Reads every line the run announced.
    static QStringList ReadAll(CPublishRun* run);

    // Replaced by init before every test function and every data row, so each row starts in an
    // empty directory.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestPublishRun::init()
{
    // Assigning destroys the previous QTemporaryDir, which removes that directory and every file
    // the last row left in it.
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

QString TestPublishRun::WriteScript(const QString& name, const QString& body)
{
    const QString path = m_Dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The shebang line is what lets the kernel run the file without a shell command line; the
    // trailing newline ends the last command of the body.
    file.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    file.close();
    // Without ExeOwner the start fails, which is the case the "not executable" row of
    // unstartableGenerator builds on purpose through WriteFile.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString TestPublishRun::WriteFile(const QString& name, const QByteArray& data)
{
    const QString path = m_Dir->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

// Takes lines only while CanReadLine is true, so each call empties what is buffered and lines
// arrive in the order the run announced them.
QStringList TestPublishRun::ReadAll(CPublishRun* run)
{
    QStringList lines;
    while (run->CanReadLine())
        lines.append(run->ReadLine());
    return lines;
}

void TestPublishRun::endsAndCleansUp_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<bool>("crashed");
    // For the crash row the expected exit code is 11, the number of SIGSEGV on Linux, because that
    // script sends the signal to its own shell.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QString>("file");

    QTest::newRow("success")
        << "echo 'Reading configuration'\necho 'File Generated : /p/published/Demo.zkv'\nexit 0"
        << true << false << 0
        << QStringList{"Reading configuration", "File Generated : /p/published/Demo.zkv"} << true
        << "/p/published/Demo.zkv";
    // A failing exit code does not stop the generated-file line from being recognised:
    // HasGeneratedFile and GeneratedFile follow the output, not success.
    QTest::newRow("non-zero exit code")
        << "echo 'File Generated : /p/Demo.zkv'\nexit 3" << false << false << 3
        << QStringList{"File Generated : /p/Demo.zkv"} << true << "/p/Demo.zkv";
    // A crash counts as a failure even though no exit code was chosen.
    QTest::newRow("crash") << "echo before\nkill -SEGV $$\necho never" << false << true << 11
                           << QStringList{"before"} << false << QString();
    // Success with no marker line: HasGeneratedFile is false and GeneratedFile is empty.
    QTest::newRow("no file line") << "echo done\nexit 0" << true << false << 0
                                  << QStringList{"done"} << false << QString();
    // On Linux a backslash is part of the name; quotes are dropped; the last
    // line counts without a line end; CR LF endings are stripped.
    QTest::newRow("last line without line end")
        << "printf 'one\\r\\nFile Generated : \"/p/a\\\\b.zkv\"'" << true << false << 0
        << QStringList{"one", "File Generated : \"/p/a\\b.zkv\""} << true << "/p/a\\b.zkv";
    // The script writes one line to standard output, then one to standard error; both must come
    // through ReadLine in that order, and exit code 1 makes the run fail.
    QTest::newRow("error output is shown in order")
        << "echo step\necho 'vdnrc: error: missing file' >&2\nexit 1" << false << false << 1
        << QStringList{"step", "vdnrc: error: missing file"} << false << QString();
}

void TestPublishRun::endsAndCleansUp()
{
    QFETCH(QString, body);
    QFETCH(bool, succeeded);
    QFETCH(bool, crashed);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    QFETCH(bool, hasFile);
    QFETCH(QString, file);

    // The configuration files handed to SetRunFiles; whatever the outcome of the row (success,
    // failure or crash), both must be gone once Finished has fired.
    const QString script = WriteFile("zkvconfig.xq");
    const QString config = WriteFile("Demo.vdnrc");
    // Another project's configuration beside it stays.
    const QString other = WriteFile("Demo-preview.vdnrc");

    SProcessCommand command;
    command.m_Program = WriteScript("vdnrc", body);
    command.m_WorkingDirectory = m_Dir->path();
    // No viewer directory is given, so nothing is added to the PATH the script receives.
    command.m_Environment = CPublishCommands::GeneratorEnvironment(
        QProcessEnvironment::systemEnvironment(), QString());

    CPublishRun run;
    run.SetRunFiles({script, config});
    QSignalSpy finished(&run, &CPublishRun::Finished);
    QStringList read;
    // Connected before Start so no batch of lines is missed; the lambda captures by reference,
    // which holds because wait below runs the event loop inside this scope.
    connect(&run, &CPublishRun::ReadyReadLines, this, [&] { read += ReadAll(&run); });
    QVERIFY(run.Start(command));
    // QSignalSpy::wait runs the event loop for up to 20 seconds and returns false if Finished
    // never comes.
    QVERIFY(finished.wait(20000));

    // Finished must fire exactly once, not once per stream or per line.
    QCOMPARE(finished.size(), 1);
    QVERIFY(run.IsFinished());
    QVERIFY(!run.IsRunning());
    QCOMPARE(run.Succeeded(), succeeded);
    QCOMPARE(run.Crashed(), crashed);
    QCOMPARE(run.ExitCode(), exitCode);
    QCOMPARE(read, lines);
    QCOMPARE(run.HasGeneratedFile(), hasFile);
    QCOMPARE(run.GeneratedFile(), file);
    QVERIFY(!QFile::exists(script));
    QVERIFY(!QFile::exists(config));
    // Only the listed run files are removed; a file with a similar name beside them must stay.
    QVERIFY(QFile::exists(other));
}

void TestPublishRun::unstartableGenerator_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing program") << false;
    QTest::newRow("not executable") << true;
}

void TestPublishRun::unstartableGenerator()
{
    QFETCH(bool, exists);
    const QString script = WriteFile("zkvconfig.xq");
    const QString config = WriteFile("Demo.vdnrc");
    SProcessCommand command;
    // With exists set, the program is a file without execute permission; otherwise the path was
    // never written.
    command.m_Program = exists ? WriteFile("vdnrc", "#!/bin/sh\nexit 0\n") : m_Dir->filePath("vdnrc");
    command.m_WorkingDirectory = m_Dir->path();

    CPublishRun run;
    run.SetRunFiles({script, config});
    QSignalSpy finished(&run, &CPublishRun::Finished);
    // A failed start is reported through Start's return value and ErrorString, not through
    // Finished.
    QVERIFY(!run.Start(command, 5000));
    QVERIFY(!run.ErrorString().isEmpty());
    QVERIFY(!run.IsRunning());
    // The run files are removed even though the generator never ran.
    QVERIFY(!QFile::exists(script));
    QVERIFY(!QFile::exists(config));
    // Runs the event loop briefly so that a Finished signal queued by the failed start would still
    // be counted; the count must stay zero.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 0);
}

void TestPublishRun::killEndsAsFailure()
{
    const QString config = WriteFile("Demo.vdnrc");
    SProcessCommand command;
    // exec turns the shell into sleep under the same process, so Kill hits the sleeping program
    // itself; "started" is printed first so the test knows the process is running.
    command.m_Program = WriteScript("vdnrc", "echo started\nexec sleep 60");
    command.m_WorkingDirectory = m_Dir->path();
    command.m_Environment = QProcessEnvironment::systemEnvironment();

    CPublishRun run;
    run.SetRunFiles({config});
    QSignalSpy finished(&run, &CPublishRun::Finished);
    QSignalSpy ready(&run, &CPublishRun::ReadyReadLines);
    QVERIFY(run.Start(command));
    // Waiting for the first line proves the generator has started before it is killed.
    QVERIFY(ready.wait(20000));
    QCOMPARE(run.ReadLine(), QStringLiteral("started"));
    QVERIFY(run.IsRunning());

    QElapsedTimer timer;
    timer.start();
    run.Kill();
    QVERIFY(finished.wait(20000));
    // The elapsed time shows the end came from Kill and not from sleep running out its 60 seconds.
    QVERIFY(timer.elapsed() < 20000);
    QVERIFY(!run.Succeeded());
    // A killed generator counts as crashed and never as a success.
    QVERIFY(run.Crashed());
    QVERIFY(run.ExitCode() != 0);
    QVERIFY(!QFile::exists(config));
}

void TestPublishRun::destroyingKillsAndCleansUp()
{
    const QString config = WriteFile("Demo.vdnrc");
    const QString pidFile = m_Dir->filePath("pid");
    SProcessCommand command;
    // The script writes its own PID ($$) into the pid file; after exec, sleep keeps that PID, so
    // the file names the process that must die with the run.
    command.m_Program = WriteScript("vdnrc", QStringLiteral("echo $$ > '%1'\nexec sleep 60").arg(pidFile));
    command.m_WorkingDirectory = m_Dir->path();
    command.m_Environment = QProcessEnvironment::systemEnvironment();
    {
        CPublishRun run;
        run.SetRunFiles({config});
        QVERIFY(run.Start(command));
        // Polls until the PID is on disk, so the process is certainly running before the run
        // object goes out of scope at the closing brace.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 20000);
    }
    QVERIFY(!QFile::exists(config));
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pid = file.readAll().trimmed();
    // The generator is checked through /proc/<pid>, which ties this test to Linux.
    QVERIFY(!pid.isEmpty());
    // The generator is gone (a zombie would still have its directory, but
    // QProcess reaps it).
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)), 10000);
}

void TestPublishRun::generatorCommandLine()
{
    // The generator sees its arguments as given, runs in the tools
    // directory and gets PATH alone, with the viewer's directory added.
    const QString toolsDir = m_Dir->path() + QLatin1Char('/');
    const QString record = m_Dir->filePath("record");
    // The braces send all output to the record file: first the working directory, then each
    // argument on its own "arg:" line, then the whole environment.
    WriteScript("vdnrc", QStringLiteral("{ pwd; for a in \"$@\"; do echo \"arg:$a\"; done; env; } > '%1'").arg(record));
    // HOME and SECRET exist only to prove that nothing but PATH is passed on to the generator.
    QProcessEnvironment own;
    own.insert("PATH", "/usr/bin:/bin");
    own.insert("HOME", "/root");
    own.insert("SECRET", "1");
    const SProcessCommand command = CPublishCommands::GeneratorCommand(
        toolsDir, toolsDir + "My Demo.vdnrc", "/opt/viewer/system", own);
    QCOMPARE(command.m_Program, toolsDir + "vdnrc");
    QCOMPARE(command.m_Arguments, (QStringList{"-v", "'" + toolsDir + "My Demo.vdnrc'"}));
    QCOMPARE(command.m_Environment.keys(), QStringList{"PATH"});

    CPublishRun run;
    QSignalSpy finished(&run, &CPublishRun::Finished);
    QVERIFY(run.Start(command));
    QVERIFY(finished.wait(20000));
    QVERIFY(run.Succeeded());

    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 3);
    // Both sides are compared as canonical paths, so symbolic links in the temporary directory's
    // path cannot make equal directories differ.
    QCOMPARE(QDir(lines.at(0)).canonicalPath(), QDir(m_Dir->path()).canonicalPath());
    QCOMPARE(lines.at(1), QStringLiteral("arg:-v"));
    QCOMPARE(lines.at(2), "arg:'" + toolsDir + "My Demo.vdnrc'");
    // The viewer directory is appended after the process's own PATH, joined by ':'.
    QVERIFY(lines.contains(QStringLiteral("PATH=/usr/bin:/bin:/opt/viewer/system")));
    for (const QString& line : lines) {
        // No variable besides PATH from the test's own environment may reach the generator.
        QVERIFY2(!line.startsWith("HOME=") && !line.startsWith("SECRET=")
                     && !line.startsWith("QAZVEL_TEST_RUN="),
                 qPrintable(line));
    }
}

void TestPublishRun::generatedFileOfLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("file");
    // The marker may stand anywhere in the line; what follows it is taken as the path, with
    // enclosing quotes removed.
    QTest::newRow("plain") << "File Generated : /w/published/Demo.zkv" << true << "/w/published/Demo.zkv";
    QTest::newRow("quoted") << "File Generated : \"/w/My Demo.zkv\"" << true << "/w/My Demo.zkv";
#ifdef Q_OS_WIN
    QTest::newRow("slashes turned") << "File Generated : D:/Work/published/Demo.zkv" << true
                                    << "D:\\Work\\published\\Demo.zkv";
#else
    QTest::newRow("backslash kept") << "File Generated : /w/a\\b.zkv" << true << "/w/a\\b.zkv";
    QTest::newRow("drive path kept") << "File Generated : D:/Work/Demo.zkv" << true << "D:/Work/Demo.zkv";
#endif
    QTest::newRow("after a prefix") << "vdnrc: File Generated : /w/x.zkv" << true << "/w/x.zkv";
    // The marker with nothing after it still counts as found, and the file stays empty.
    QTest::newRow("marker alone") << "File Generated :" << true << QString();
    QTest::newRow("other line") << "Writing /w/x.zkv" << false << QString();
}

void TestPublishRun::generatedFileOfLine()
{
    QFETCH(QString, line);
    QFETCH(bool, found);
    QFETCH(QString, file);
    QString got;
    // The return value says whether the marker was found; the path itself goes to got.
    QCOMPARE(CPublishRun::GeneratedFileOfLine(line, &got), found);
    QCOMPARE(got, file);
}

void TestPublishRun::extendedPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("expected");
    const QString sep = QString(QDir::listSeparator());
    // The viewer directory is appended, with the list separator and native separators, only when
    // it is absolute; when it is unset or relative the result is PATH unchanged.
    QTest::newRow("absolute") << "/usr/bin" << "/opt/v/system" << "/usr/bin" + sep + QDir::toNativeSeparators("/opt/v/system");
    QTest::newRow("unset") << "/usr/bin" << QString() << "/usr/bin";
    QTest::newRow("relative") << "/usr/bin" << "system" << "/usr/bin";
    // With an empty PATH the result is the viewer directory alone, with no leading separator.
    QTest::newRow("empty path") << QString() << "/opt/v/system" << QDir::toNativeSeparators("/opt/v/system");
}

void TestPublishRun::extendedPath()
{
    QFETCH(QString, path);
    QFETCH(QString, viewer);
    QFETCH(QString, expected);
    QCOMPARE(CPublishCommands::ExtendedPath(path, viewer), expected);
}

void TestPublishRun::playerCommand()
{
    QProcessEnvironment own;
    own.insert("PATH", "/usr/bin");
    own.insert("DISPLAY", ":0");
    // Expected program names are built with the same suffix the builder appends.
    const QString suffix = CPublishCommands::ExecutableSuffix();

    // No player installation set: the player built with the editor.
    SProcessCommand command = CPublishCommands::PlayerCommand(
        QString(), "/app/bin/", "/w/published/Demo.zkv", "/w/published", QString(), own);
    // With no player installation given, the player is taken from the editor's own directory.
    QCOMPARE(command.m_Program, "/app/bin/tovix" + suffix);
    QCOMPARE(command.m_Arguments, QStringList{"/w/published/Demo.zkv"});
    QCOMPARE(command.m_WorkingDirectory, QStringLiteral("/w/published"));
    // Unlike the generator, the player keeps the rest of the environment, here DISPLAY.
    QCOMPARE(command.m_Environment.value("DISPLAY"), QStringLiteral(":0"));

    // The settings' installation wins; the display stays, PATH is extended.
    command = CPublishCommands::PlayerCommand("/opt/tovix", "/app/bin/", "/w/x.zkv", "/w",
                                              "/opt/v/system", own);
    QCOMPARE(command.m_Program, "/opt/tovix/tovix" + suffix);
    QCOMPARE(command.m_Environment.value("DISPLAY"), QStringLiteral(":0"));
    // PATH is compared against ExtendedPath itself, so this check follows whatever separator rules
    // that function applies.
    QCOMPARE(command.m_Environment.value("PATH"),
             CPublishCommands::ExtendedPath("/usr/bin", "/opt/v/system"));
}

// QTEST_GUILESS_MAIN starts a QCoreApplication, whose event loop the signal waits above depend on.
QTEST_GUILESS_MAIN(TestPublishRun)
#include "tst_publishrun.moc"
