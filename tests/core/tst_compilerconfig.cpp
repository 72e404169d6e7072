/*
 * Checks CCompilerConfig, which writes a ".vdnrc" file under a base name from the project options,
 * the project path, the tools directory and the script lines, and returns an SResult. It also
 * fills one list of source files and one list of target places, and it refuses values that could
 * break the file's quoting. RewriteFileNames puts those targets in place of their sources in
 * script lines, and FileNameOf and DirectoryOf split paths. Each test builds a fresh SLayout in a
 * temporary directory, calls the code, then compares the written bytes, the result or the lists.
 */
#include "core/CCompilerConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the marker text "<missing>" when the file cannot be opened, so a file that was never
// written fails a QCOMPARE against expected text instead of comparing as empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// A project in <tmp>/Work with the generator in <tmp>/tools/.
struct SLayout
{
    // The temporary directory and everything under it are removed when the layout goes out of
    // scope, so each test starts from an empty tree.
    QTemporaryDir m_Dir;
    QString m_Tools;
    QString m_Project;
    QString m_Base;

    SLayout()
    {
        // The trailing slash matters: the expected "<tools>zkv.xq" and "<tools>tmp/intro.txt" are
        // joined to it with no separator.
        m_Tools = m_Dir.path() + QStringLiteral("/tools/");
        QDir().mkpath(m_Tools);
        // Only the project's directory is made, not the project file; the expected output
        // directory "<tmp>/Work/published" sits inside it and is never created here.
        QDir().mkpath(m_Dir.path() + QStringLiteral("/Work"));
        m_Project = m_Dir.path() + QStringLiteral("/Work/Demo.zkp");
        // Appending ".vdnrc" to this base gives the path of the config file the tests read back.
        m_Base = m_Tools + QStringLiteral("Demo");
    }

    // Expected texts are written with "<tools>" and "<dir>" markers because the temporary path
    // differs on every run; this swaps in the real paths as UTF-8.
    QByteArray Expand(QByteArray text) const
    {
        text.replace("<tools>", m_Tools.toUtf8());
        text.replace("<dir>", m_Dir.path().toUtf8());
        return text;
    }
};

} // namespace

class TestCompilerConfig : public QObject
{
    Q_OBJECT

private slots:
    void publishFile();
    void previewFile();
    void distinctTargets();
    void refusedValues_data();
    void refusedValues();
    void rewriteFileNames();
    void unwritableFile();
    void backslashesOnLinux();
};

// A publish run: the options' boot file and back button pictures, the file
// names of the script in script order (empty ones passed over, repeated ones
// kept), exported texts and the pairs handed back.
void TestCompilerConfig::publishFile()
{
    SLayout layout;
    SProjectOptions options;
    options.BackNormal = QStringLiteral("/w/img/back_n.png");
    options.BackOver = QStringLiteral("/w/img/back_o.png");
    options.BackClick = QStringLiteral("/w/img/back_c.png");
    // "Undefined" counts as unset: no "back_o"-style line for this picture appears in the expected
    // file.
    options.NextOver = QStringLiteral("Undefined");
    options.Boot = QStringLiteral("/w/boot.png");
    // The title is not part of the written file, so its quotes are not refused here.
    options.Title = QStringLiteral("Not \"written\"");
    // Only whole file-name assignments in the script are listed. The empty OVER_FILE is passed
    // over, the FLTR number is ignored, and the captions that hold "_FILE" inside their text are
    // ignored too. The $OPTIONS line adds no second back_n entry.
    const QStringList lines = {
        QStringLiteral("$OPTIONS_BACKNORMAL=\"/w/img/back_n.png\""),
        QStringLiteral("generate_options()"),
        QStringLiteral("$MENU_LINKTO_NORMAL_FILE[1]=\"/w/img/menu1.png\""),
        QStringLiteral("%MENU_LINKTO_NORMAL_FLTR[1]=4"),
        QStringLiteral("$MENU_LINKTO_OVER_FILE[1]=\"\""),
        QStringLiteral("$MENU_LINKTO_NORMAL_FILE[2]=\"/w/img/menu1.png\""),
        QStringLiteral("$MENU_TEXTONE_TEXT_CAPTION=\"_FILE[1] /w/secret.txt\""),
        QStringLiteral("$MENU_TEXTTWO_TEXT_CAPTION=\"x_FILE=\"+chr(34)+\"/w/secret.txt\""),
        QStringLiteral("generate_menu()"),
        QStringLiteral("$INT_SCREEN_BKGPICTURE_FILE=\"/w/bg.jpg\""),
        QStringLiteral("$INT_TEXT_FILE_FILE=\"") + layout.m_Tools
            + QStringLiteral("tmp/intro.txt\""),
        QStringLiteral("generate_intro()"),
        QStringLiteral("$LINKS_LINK_FILE_FILE[1]=\"") + layout.m_Tools
            + QStringLiteral("tmp/links1.txt\""),
        QStringLiteral("generate_link()"),
    };
    QStringList sources;
    QStringList targets;
    const CCompilerConfig::SResult result = CCompilerConfig::WriteCompilerConfig(
        layout.m_Base, true, options, layout.m_Project, layout.m_Tools, lines, &sources, &targets);
    QVERIFY(result.m_Written);
    QVERIFY(result.m_Error.isEmpty());
    // The output directory is the project's directory plus "/published": "<tmp>/Work/Demo.zkp"
    // gives "<tmp>/Work/published".
    QCOMPARE(result.m_OutputDirectory, layout.m_Dir.path() + QStringLiteral("/Work/published"));

    // Sections are split by one blank line. The three option pictures come first, then the
    // script's files, and the last line has no line feed.
    const QByteArray expected = layout.Expand(
        "[Configuration]\n"
        "outputfilename = \"Demo.zkv\"\n"
        "outputdirectory = \"<dir>/Work/published\"\n"
        "boot = \"/w/boot.png\"\n"
        "\n"
        "[Script]\n"
        "script = \"<tools>zkv.xq\" , \"Demo.xqs\"\n"
        "viewsource = TRUE\n"
        "disableboot = TRUE\n"
        "disablecontextmenu = FALSE\n"
        "\n"
        "[FileList]\n"
        "source = \"/w/img/back_n.png\" , \"data/back_n.png\"\n"
        "source = \"/w/img/back_o.png\" , \"data/back_o.png\"\n"
        "source = \"/w/img/back_c.png\" , \"data/back_c.png\"\n"
        "source = \"/w/img/menu1.png\" , \"data/menu1.png\"\n"
        "source = \"/w/img/menu1.png\" , \"data/menu1.png\"\n"
        "source = \"/w/bg.jpg\" , \"data/bg.jpg\"\n"
        "source = \"<tools>tmp/intro.txt\" , \"data/intro.txt\"\n"
        "source = \"<tools>tmp/links1.txt\" , \"data/links1.txt\"");
    QCOMPARE(ReadBytes(layout.m_Base + QStringLiteral(".vdnrc")), expected);

    // The returned lists hold only the script's files, not the option pictures. The repeated
    // menu1.png keeps both entries and the same target.
    QCOMPARE(sources, (QStringList{QStringLiteral("/w/img/menu1.png"),
                                   QStringLiteral("/w/img/menu1.png"), QStringLiteral("/w/bg.jpg"),
                                   layout.m_Tools + QStringLiteral("tmp/intro.txt"),
                                   layout.m_Tools + QStringLiteral("tmp/links1.txt")}));
    QCOMPARE(targets, (QStringList{QStringLiteral("data/menu1.png"),
                                   QStringLiteral("data/menu1.png"), QStringLiteral("data/bg.jpg"),
                                   QStringLiteral("data/intro.txt"),
                                   QStringLiteral("data/links1.txt")}));
}

// A preview names the "-preview" file, lists no files and fills no lists;
// an unset boot file gives no "boot" line.
void TestCompilerConfig::previewFile()
{
    SLayout layout;
    SProjectOptions options;
    // An "Undefined" boot file leaves the "boot" line out entirely.
    options.Boot = QStringLiteral("Undefined");
    options.BackNormal = QStringLiteral("/w/img/back_n.png");
    // A page line is given, yet a preview neither lists it nor fills the lists.
    const QStringList lines = {QStringLiteral("$MENU_LINKTO_NORMAL_FILE[1]=\"/w/img/menu1.png\"")};
    QStringList sources;
    QStringList targets;
    const CCompilerConfig::SResult result = CCompilerConfig::WriteCompilerConfig(
        layout.m_Base, false, options, layout.m_Project, layout.m_Tools, lines, &sources,
        &targets);
    QVERIFY(result.m_Written);
    // A preview file stops after the [Script] section, with no [FileList] and no final line feed.
    QCOMPARE(ReadBytes(layout.m_Base + QStringLiteral(".vdnrc")),
             layout.Expand("[Configuration]\n"
                           "outputfilename = \"Demo-preview.zkv\"\n"
                           "outputdirectory = \"<dir>/Work/published\"\n"
                           "\n"
                           "[Script]\n"
                           "script = \"<tools>zkv.xq\" , \"Demo.xqs\"\n"
                           "viewsource = TRUE\n"
                           "disableboot = TRUE\n"
                           "disablecontextmenu = FALSE"));
    QVERIFY(sources.isEmpty());
    QVERIFY(targets.isEmpty());
}

// Different files of one name get different places; the same file keeps one
// place, whether it comes from the options or from a page.
void TestCompilerConfig::distinctTargets()
{
    SLayout layout;
    SProjectOptions options;
    // The option picture is placed first, so it takes "data/logo.png" and every later logo.png
    // must find another name.
    options.BackNormal = QStringLiteral("/w/nav/logo.png");
    const QStringList lines = {
        QStringLiteral("$GAL_IMAGE_FILE_FILE[1]=\"/w/a/logo.png\""),
        QStringLiteral("$GAL_IMAGE_FILE_FILE[2]=\"/w/b/logo.png\""),
        QStringLiteral("$GAL_IMAGE_FILE_FILE[3]=\"/w/a/logo.png\""),
        QStringLiteral("$GAL_IMAGE_FILE_FILE[4]=\"/w/c/LOGO.png\""),
        QStringLiteral("$GAL_IMAGE_FILE_FILE[5]=\"/w/nav/logo.png\""),
        QStringLiteral("$GAL_IMAGE_FILE_FILE[6]=\"/w/d/logo_2.png\""),
        QStringLiteral("$GAL_IMAGE_FILE_FILE[7]=\"/w/e/README\""),
        QStringLiteral("$GAL_IMAGE_FILE_FILE[8]=\"/w/f/README\""),
    };
    QStringList sources;
    QStringList targets;
    QVERIFY(CCompilerConfig::WriteCompilerConfig(layout.m_Base, true, options, layout.m_Project,
                                                 layout.m_Tools, lines, &sources, &targets)
                .m_Written);
    // Trace: a/logo.png gets _2 and b/logo.png gets _3. A repeated a/logo.png keeps _2. LOGO.png
    // skips LOGO_2 and LOGO_3, so names are compared without case. nav/logo.png shares the
    // option's place. logo_2.png collides and becomes logo_2_2. README has no extension, so its
    // suffix goes at the end.
    QCOMPARE(targets, (QStringList{QStringLiteral("data/logo_2.png"),
                                   QStringLiteral("data/logo_3.png"),
                                   QStringLiteral("data/logo_2.png"),
                                   QStringLiteral("data/LOGO_4.png"),
                                   QStringLiteral("data/logo.png"),
                                   QStringLiteral("data/logo_2_2.png"),
                                   QStringLiteral("data/README"),
                                   QStringLiteral("data/README_2")}));
    const QByteArray file = ReadBytes(layout.m_Base + QStringLiteral(".vdnrc"));
    QVERIFY(file.contains("source = \"/w/nav/logo.png\" , \"data/logo.png\"\n"));
    // The last source line ends the file with no line feed.
    QVERIFY(file.endsWith("source = \"/w/f/README\" , \"data/README_2\""));
}

void TestCompilerConfig::refusedValues_data()
{
    // "field" picks which input gets "value"; "written" is the outcome expected from
    // WriteCompilerConfig.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("publish");
    QTest::addColumn<bool>("written");

    QTest::newRow("boot with a quote") << "boot" << "/w/a\".png" << true << false;
    // The boot file is checked in a preview too, because a preview writes the "boot" line when one
    // is set.
    QTest::newRow("boot with a line feed in a preview")
        << "boot" << "/w/a\nsource = \"/etc/passwd\" , \"data/p\"" << false << false;
    QTest::newRow("option image with a carriage return")
        << "image" << "/w/a\r.png" << true << false;
    // A preview lists no option pictures, so a bad one is never looked at and the file is written.
    QTest::newRow("option image in a preview is not written")
        << "image" << "/w/a\n.png" << false << true;
    QTest::newRow("project directory with a line feed")
        << "project" << "/w/x\ny/Demo.zkp" << false << false;
    QTest::newRow("project name with a quote") << "base" << "De\"mo" << false << false;
    QTest::newRow("tools directory with a line feed") << "tools" << "/t\nx/" << false << false;
    QTest::newRow("page file name holding a quote")
        << "line" << "$GAL_IMAGE_FILE_FILE[1]=\"/w/a\"+chr(34)+\".png\"" << true << false;
    QTest::newRow("page file name with a line feed")
        << "line" << "$GAL_IMAGE_FILE_FILE[1]=\"/w/a\"+chr(13)+\"source = x\"" << true << false;
    // The same quote that is refused in a publish run passes in a preview, because a preview reads
    // no page file names.
    QTest::newRow("page file names are not read in a preview")
        << "line" << "$GAL_IMAGE_FILE_FILE[1]=\"/w/a\"+chr(34)+\".png\"" << false << true;
}

// Values that could end their quotes or add lines are refused: nothing is
// written and a log line says why.
void TestCompilerConfig::refusedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, publish);
    QFETCH(bool, written);

    SLayout layout;
    SProjectOptions options;
    QString project = layout.m_Project;
    QString base = layout.m_Base;
    QString tools = layout.m_Tools;
    // A valid page file, so that publish rows have something to list besides the bad value.
    QStringList lines = {QStringLiteral("$GAL_IMAGE_FILE_FILE[1]=\"/w/ok.png\"")};
    if (field == QLatin1String("boot"))
        options.Boot = value;
    else if (field == QLatin1String("image"))
        options.NextClick = value;
    else if (field == QLatin1String("project"))
        project = value;
    else if (field == QLatin1String("base"))
        base = layout.m_Tools + value;
    else if (field == QLatin1String("tools"))
        tools = value;
    else
        lines.append(value);

    QStringList sources;
    QStringList targets;
    const CCompilerConfig::SResult result = CCompilerConfig::WriteCompilerConfig(
        base, publish, options, project, tools, lines, &sources, &targets);
    QCOMPARE(result.m_Written, written);
    // An error text is present exactly when nothing was written.
    QCOMPARE(result.m_Error.isEmpty(), written);
    // A refused value leaves no partial ".vdnrc" behind.
    QCOMPARE(QFile::exists(base + QStringLiteral(".vdnrc")), written);
    if (!written) {
        // The error must stay on one log line and name the config file.
        QVERIFY(!result.m_Error.contains(QLatin1Char('\n')));
        QVERIFY(result.m_Error.contains(QLatin1String("config file")));
    }
}

// The file names of the script take their places; only whole values are
// replaced, in file-name and options assignments.
void TestCompilerConfig::rewriteFileNames()
{
    // Trace: "/p/a.png" is swapped wherever it is a whole value, in both $OPTIONS and _FILE lines.
    // "/q/p/a.png" matches its own pair, not the shorter path inside it. The unlisted picture, the
    // empty value, the caption with the same text, the number and the call all stay unchanged.
    QStringList lines = {
        QStringLiteral("$OPTIONS_BACKNORMAL=\"/p/a.png\""),
        QStringLiteral("$OPTIONS_BACKOVER=\"/w/unused.png\""),
        QStringLiteral("$MENU_LINKTO_NORMAL_FILE[1]=\"/p/a.png\""),
        QStringLiteral("$MENU_LINKTO_NORMAL_FILE[2]=\"/q/p/a.png\""),
        QStringLiteral("$INT_SCREEN_BKGPICTURE_FILE=\"/p/a.png\""),
        QStringLiteral("$INT_SCREEN_BKGPICTURE_FILE=\"\""),
        QStringLiteral("$MENU_TEXTONE_TEXT_CAPTION=\"/p/a.png\""),
        QStringLiteral("%MENU_LINKTO_NORMAL_FLTR[1]=4"),
        QStringLiteral("generate_menu()"),
    };
    // Sources and targets are paired by index.
    const QStringList sources = {QStringLiteral("/p/a.png"), QStringLiteral("/q/p/a.png")};
    const QStringList targets = {QStringLiteral("data/a.png"), QStringLiteral("data/a_2.png")};
    CCompilerConfig::RewriteFileNames(&lines, sources, targets);
    QCOMPARE(lines, (QStringList{
                        QStringLiteral("$OPTIONS_BACKNORMAL=\"data/a.png\""),
                        QStringLiteral("$OPTIONS_BACKOVER=\"/w/unused.png\""),
                        QStringLiteral("$MENU_LINKTO_NORMAL_FILE[1]=\"data/a.png\""),
                        QStringLiteral("$MENU_LINKTO_NORMAL_FILE[2]=\"data/a_2.png\""),
                        QStringLiteral("$INT_SCREEN_BKGPICTURE_FILE=\"data/a.png\""),
                        QStringLiteral("$INT_SCREEN_BKGPICTURE_FILE=\"\""),
                        QStringLiteral("$MENU_TEXTONE_TEXT_CAPTION=\"/p/a.png\""),
                        QStringLiteral("%MENU_LINKTO_NORMAL_FLTR[1]=4"),
                        QStringLiteral("generate_menu()"),
                    }));
}

// A file that cannot be written is a failure without a message of its own;
// the lists and the output directory are filled all the same.
void TestCompilerConfig::unwritableFile()
{
    SLayout layout;
    // The "missing" directory does not exist, so the config file cannot be opened for writing.
    const QString base = layout.m_Dir.path() + QStringLiteral("/missing/Demo");
    QStringList sources;
    QStringList targets;
    const CCompilerConfig::SResult result = CCompilerConfig::WriteCompilerConfig(
        base, true, SProjectOptions(), layout.m_Project, layout.m_Tools,
        {QStringLiteral("$GAL_IMAGE_FILE_FILE[1]=\"/w/ok.png\"")}, &sources, &targets);
    QVERIFY(!result.m_Written);
    // The log line names the file and why it was not written.
    QVERIFY2(result.m_Error.startsWith(QStringLiteral("Could not write ") + base + ".vdnrc: "),
             qPrintable(result.m_Error));
    // The output directory and both lists are worked out before the write, so they come back
    // filled even though it failed.
    QCOMPARE(result.m_OutputDirectory, layout.m_Dir.path() + QStringLiteral("/Work/published"));
    QCOMPARE(sources, QStringList{QStringLiteral("/w/ok.png")});
    QCOMPARE(targets, QStringList{QStringLiteral("data/ok.png")});
}

// On Linux a backslash is part of a file name, not a separator.
void TestCompilerConfig::backslashesOnLinux()
{
#ifdef Q_OS_WIN
    QSKIP("Backslashes are separators on Windows");
#else
    // Only '/' splits a path here, and a name with no '/' comes back whole.
    QCOMPARE(CCompilerConfig::FileNameOf(QStringLiteral("/w/a\\b.png")),
             QStringLiteral("a\\b.png"));
    QCOMPARE(CCompilerConfig::FileNameOf(QStringLiteral("a\\b.png")), QStringLiteral("a\\b.png"));
    // DirectoryOf drops the part after the last '/', keeping the backslash inside "w\x".
    QCOMPARE(CCompilerConfig::DirectoryOf(QStringLiteral("/w\\x/Demo.zkp")),
             QStringLiteral("/w\\x"));
    SLayout layout;
    QStringList sources;
    QStringList targets;
    QVERIFY(CCompilerConfig::WriteCompilerConfig(
                layout.m_Base, true, SProjectOptions(), layout.m_Project, layout.m_Tools,
                {QStringLiteral("$GAL_IMAGE_FILE_FILE[1]=\"/w/x\\y.png\"")}, &sources, &targets)
                .m_Written);
    QCOMPARE(sources, QStringList{QStringLiteral("/w/x\\y.png")});
    // The target keeps the backslash as part of the file name.
    QCOMPARE(targets, QStringList{QStringLiteral("data/x\\y.png")});
#endif
}

// QTEST_MAIN builds the application object and runs every private slot; including the moc file is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCompilerConfig)
#include "tst_compilerconfig.moc"
