// The path functions that turn stored file names absolute and back.

#include "base/PathFunctions.h"

#include <QDir>
#include <QtTest>

// The functions do string work on paths given as text; drive paths such as "C:/proj" are tested
// alongside Linux ones in every run.
class TestPathFunctions : public QObject
{
    Q_OBJECT

private slots:
    void toAbsolutePath_data();
    void toAbsolutePath();
    void toAbsolutePathRelativeDirectory();
    void toRelativePath_data();
    void toRelativePath();
    void relativeAbsoluteRoundTrip_data();
    void relativeAbsoluteRoundTrip();
};

void TestPathFunctions::toAbsolutePath_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    // An empty name stays empty instead of turning into the project directory.
    QTest::newRow("empty") << "C:/proj" << "" << "";
    QTest::newRow("drive relative") << "C:/proj" << "img/a.png" << "C:/proj/img/a.png";
    QTest::newRow("drive up") << "C:/proj/sub" << "../x.png" << "C:/proj/x.png";
    // An absolute name ignores the directory but is still cleaned, as the next row shows.
    QTest::newRow("drive absolute") << "C:/proj" << "D:/x.png" << "D:/x.png";
    QTest::newRow("drive absolute cleaned") << "C:/proj" << "D:/a/../x.png" << "D:/x.png";
    // Climbing above a drive root keeps the drive, as "/../x.png" keeps its
    // root; it must not turn into the relative "x.png".
    QTest::newRow("drive up past root") << "C:/proj" << "../../x.png" << "C:/../x.png";
    // "D:/a/../../x.png" climbs one level above the root and keeps "D:/" in front.
    QTest::newRow("drive absolute past root") << "C:/proj" << "D:/a/../../x.png" << "D:/../x.png";
    QTest::newRow("linux up past root") << "/p" << "../../x.png" << "/../x.png";
    // Backslashes in directory and name both come out as forward slashes.
    QTest::newRow("drive backslash dir") << "C:\\proj" << "img\\a.png" << "C:/proj/img/a.png";
    QTest::newRow("linux relative") << "/home/u/p" << "a.png" << "/home/u/p/a.png";
    QTest::newRow("linux up twice") << "/home/u/p" << "../../x.png" << "/home/x.png";
    QTest::newRow("linux absolute") << "/home/u/p" << "/tmp/x.png" << "/tmp/x.png";
    QTest::newRow("linux repeated separators") << "/home/u/p" << "a//b.png" << "/home/u/p/a/b.png";
    QTest::newRow("linux dot") << "/home/u/p" << "./a.png" << "/home/u/p/a.png";
    // Names starting with "<PM>" pass through untouched, even with a slash, so they are never
    // joined or cleaned.
    QTest::newRow("built-in") << "/home/u/p" << "<PM>None" << "<PM>None";
    QTest::newRow("built-in with slash") << "/p" << "<PM>x/y" << "<PM>x/y";
}

void TestPathFunctions::toAbsolutePath()
{
    QFETCH(QString, dir);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QCOMPARE(ToAbsolutePath(dir, file), expected);
}

void TestPathFunctions::toAbsolutePathRelativeDirectory()
{
    // A relative or empty project directory is taken against the working
    // directory: the result is always absolute.
    const QString cwd = QDir::currentPath();
    // The working directory is read at run time, so the expected result follows wherever the test
    // runs.
    QCOMPARE(ToAbsolutePath("proj", "a.png"), QDir::cleanPath(cwd + "/proj/a.png"));
    QCOMPARE(ToAbsolutePath(QString(), "a.png"), QDir::cleanPath(cwd + "/a.png"));
    QVERIFY(IsAbsoluteFileName("C:/x"));
    QVERIFY(IsAbsoluteFileName("c:\\x"));
    QVERIFY(IsAbsoluteFileName("/x"));
    QVERIFY(!IsAbsoluteFileName("x/y"));
    // A drive letter without a separator after the colon is not counted as absolute.
    QVERIFY(!IsAbsoluteFileName("C:x"));
}

void TestPathFunctions::toRelativePath_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    // Inside, sibling, other drive, built-in and separator edge cases.
    QTest::newRow("inside") << "C:/proj" << "C:/proj/img/a.png" << "img/a.png";
    // Backslashes in the name still match a directory written with forward slashes.
    QTest::newRow("inside, backslashes") << "C:/proj" << "C:\\proj\\img\\a.png" << "img/a.png";
    QTest::newRow("sibling") << "C:/proj" << "C:/data/x.png" << "../data/x.png";
    QTest::newRow("other drive") << "C:/proj" << "D:/x.png" << "D:/x.png";
    // A name that starts with the directory's text but goes on without a separator stays absolute,
    // while "linux partial name" below, whose texts part before the end of the directory, is made
    // relative.
    QTest::newRow("contains dir, not followed by /") << "C:/proj" << "C:/proj2/x.png"
                                                     << "C:/proj2/x.png";
    QTest::newRow("built-in") << "C:/proj" << "<PM>None" << "<PM>None";
    QTest::newRow("no separator") << "C:/proj" << "a.png" << "a.png";
    QTest::newRow("empty") << "C:/proj" << "" << "";
    // From C:/work/proj/sub the common directory C:/work lies two levels up.
    QTest::newRow("two up") << "C:/work/proj/sub" << "C:/work/other/x.png" << "../../other/x.png";
    // The comparison heeds case: "c:/proj" does not match "C:/Proj", so the name comes back
    // unchanged.
    QTest::newRow("case differs at start") << "C:/Proj/a" << "c:/proj/b/x.png" << "c:/proj/b/x.png";
    QTest::newRow("backslash dir") << "C:\\proj" << "C:/proj/a.png" << "a.png";
    // Only a leading directory is stripped: the project directory (or the
    // common one) repeated further inside a name stays part of the name.
    QTest::newRow("dir repeated inside") << "/p" << "/p/img/p/x.png" << "img/p/x.png";
    QTest::newRow("dir repeated inside, drive") << "C:/proj" << "C:/proj/C:/proj/x.png"
                                                << "C:/proj/x.png";
    QTest::newRow("dir not leading") << "/p" << "/q/p/x.png" << "/q/p/x.png";
    QTest::newRow("common dir repeated inside") << "/home/u/proj" << "/home/u/a/home/u/b.png"
                                                << "../a/home/u/b.png";
    // The only common part is the root, and the directory has three parts below it (home, u,
    // proj), hence three "../".
    QTest::newRow("root is the common dir") << "/home/u/proj" << "/hx/y.png" << "../../../hx/y.png";
    // The shared text "/a" is not a shared directory: the common part is the root, two levels
    // above "/ab/c".
    QTest::newRow("root common, several slashes") << "/ab/c" << "/ax/y/z.png" << "../../ax/y/z.png";
    // Linux paths.
    QTest::newRow("linux inside") << "/home/u/proj" << "/home/u/proj/img/a.png" << "img/a.png";
    QTest::newRow("linux sibling") << "/home/u/proj" << "/home/u/data/x.png" << "../data/x.png";
    QTest::newRow("linux two up") << "/home/u/proj/sub" << "/home/u/other/x.png"
                                  << "../../other/x.png";
    QTest::newRow("linux partial name") << "/home/u/pa" << "/home/u/pb/x.png" << "../pb/x.png";
    // "/home/u/proj" is shared text but not a directory of the file, so the common directory is
    // "/home/u", two levels up from "/home/u/proj/sub".
    QTest::newRow("linux prefix of dir name") << "/home/u/proj/sub" << "/home/u/proj.png"
                                              << "../../proj.png";
    QTest::newRow("linux contains, longer name") << "/home/u/proj" << "/home/u/projx/a.png"
                                                 << "/home/u/projx/a.png";
    // With "/" as the directory the name stays absolute instead of becoming "a.png".
    QTest::newRow("linux root dir kept absolute") << "/" << "/a.png" << "/a.png";
    // Without a directory, and for a name already relative below, nothing is changed.
    QTest::newRow("empty dir") << "" << "/a/b.png" << "/a/b.png";
    QTest::newRow("relative file") << "/home/u/proj" << "img/a.png" << "img/a.png";
}

void TestPathFunctions::toRelativePath()
{
    QFETCH(QString, dir);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QCOMPARE(ToRelativePath(dir, file), expected);
}

void TestPathFunctions::relativeAbsoluteRoundTrip_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("file");
    QTest::newRow("inside") << "/home/u/proj" << "/home/u/proj/img/a.png";
    QTest::newRow("repeated") << "/p" << "/p/img/p/x.png";
    QTest::newRow("sibling") << "/home/u/proj" << "/home/u/data/x.png";
    QTest::newRow("far") << "/home/u/proj/sub" << "/var/x.png";
    QTest::newRow("root common") << "/home/u/proj" << "/hx/y.png";
    QTest::newRow("drive inside") << "C:/proj" << "C:/proj/img/a.png";
    QTest::newRow("drive sibling") << "C:/work/proj/sub" << "C:/work/other/x.png";
    QTest::newRow("drive other") << "C:/proj" << "D:/x.png";
    QTest::newRow("built-in") << "/p" << "<PM>3dText";
}

void TestPathFunctions::relativeAbsoluteRoundTrip()
{
    QFETCH(QString, dir);
    QFETCH(QString, file);
    // Making the name relative and then absolute again must give back the original text, including
    // names kept absolute and built-in names.
    QCOMPARE(ToAbsolutePath(dir, ToRelativePath(dir, file)), file);
}

// No widgets are needed, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestPathFunctions)
#include "tst_pathfunctions.moc"
