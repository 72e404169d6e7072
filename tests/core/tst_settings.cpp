// The settings the editor keeps between runs: the store and its keys, the
// recent files and their menu, the templates scan and its menu, the master
// volume, the install paths and the dock layout across a close and a restart.

#include "core/CCore.h"
#include "core/CSettingsStore.h"
#include "core/ProjectTemplates.h"
#include "core/RecentFiles.h"
#include "forms/CScriptedDialogs.h"
#include "pages/CPage.h"
#include "widgets/CPagesManager.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "../support/MainWindowFixture.h"
#include "../support/TestFiles.h"

namespace {

// "text=id" of every item of a menu.
QStringList MenuItems(const QMenu* menu)
{
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text() + QLatin1Char('=') + QString::number(action->data().toInt());
    return items;
}

const QByteArray SmallProject =
    "<ZKP-Document><Config/><Options/><PageMenu Name=\"Menu\"/>"
    "<PageReadMe Name=\"Readme\"/></ZKP-Document>";

} // namespace

class TestSettings : public QObject, private CMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storeFileAndKeys();
    void recentFilesFromStore();
    void staleRecentKeysAreRemovedAtQuit();
    void addRecent();
    void recentMenuOfDuplicates();
    void recentClick();
    void recentClickAfterSavingReorders();
    void templatesScan();
    void templateClick();
    void masterVolume_data();
    void masterVolume();
    void installPaths();
    void dockLayoutSurvivesCloseAndRestart();

private:
    // The fixture's core on the source tree, with the stored dock layout
    // restored as the editor does at its start.
    void MakeCore();
    // The raw INI store, for setting up and reading back keys.
    std::unique_ptr<QSettings> RawStore() const;
    QString WriteProject(const QString& name);

    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestSettings::initTestCase()
{
    QVERIFY(UseOwnSettings());
}

void TestSettings::init()
{
    // Every case starts from an empty store.
    QFile::remove(m_Config.filePath("Vordane/Vordane.ini"));
    RawStore()->clear();
    m_Dir = std::make_unique<QTemporaryDir>();
    m_Dialogs = std::make_unique<CScriptedDialogs>();
}

void TestSettings::cleanup()
{
    DestroyCore();
    m_Dialogs.reset();
    m_Dir.reset();
}

void TestSettings::MakeCore()
{
    CMainWindowFixture::MakeCore(SourceTreeDir());
    m_Core->RestoreDockLayout();
}

std::unique_ptr<QSettings> TestSettings::RawStore() const
{
    return std::make_unique<QSettings>(m_Config.filePath("Vordane/Vordane.ini"),
                                       QSettings::IniFormat);
}

QString TestSettings::WriteProject(const QString& name)
{
    const QString path = m_Dir->filePath(name);
    return WriteBytes(path, SmallProject) ? path : QString();
}

void TestSettings::storeFileAndKeys()
{
    {
        CSettingsStore store;
        QCOMPARE(store.FileName(), m_Config.filePath("Vordane/Vordane.ini"));
        store.WriteRecentFiles({"/p/a.zkp", "/p/b.zkp"});
        store.WriteMasterVolume(128);
        store.WriteDockInfo("layout");
    }
    const auto raw = RawStore();
    QCOMPARE(raw->value("Vordane/Vordane Qazvel/Recent1").toString(), QString("/p/a.zkp"));
    QCOMPARE(raw->value("Vordane/Vordane Qazvel/Recent2").toString(), QString("/p/b.zkp"));
    QCOMPARE(raw->value("Vordane/Vordane Qazvel/MasterVolume").toInt(), 128);
    QCOMPARE(raw->value("Vordane/Vordane Qazvel/DockInfo").toString(), QString("layout"));
    QCOMPARE(CSettingsStore::RecentKey(3), QString("/Vordane/Vordane Qazvel/Recent3"));
}

void TestSettings::recentFilesFromStore()
{
    {
        auto raw = RawStore();
        raw->setValue("Vordane/Vordane Qazvel/Recent1", QString());
        raw->setValue("Vordane/Vordane Qazvel/Recent2", "/p/second.zkp");
        raw->setValue("Vordane/Vordane Qazvel/Recent9", "/p/ninth.zkp"); // never read
    }
    MakeCore();
    QCOMPARE(m_Core->m_RecentFiles, QStringList {"/p/second.zkp"});
    QCOMPARE(MenuItems(m_Core->m_RecentMenu), QStringList {"second.zkp=0"});
    m_Core->SaveSettings();
    const auto raw = RawStore();
    QCOMPARE(raw->value("Vordane/Vordane Qazvel/Recent1").toString(), QString("/p/second.zkp"));
    QVERIFY(!raw->contains("Vordane/Vordane Qazvel/Recent2"));
}

void TestSettings::staleRecentKeysAreRemovedAtQuit()
{
    {
        auto raw = RawStore();
        raw->setValue("Vordane/Vordane Qazvel/Recent1", "/p/a.zkp");
        raw->setValue("Vordane/Vordane Qazvel/Recent2", QString());
        raw->setValue("Vordane/Vordane Qazvel/Recent3", "/p/b.zkp");
    }
    MakeCore();
    QCOMPARE(m_Core->m_RecentFiles, (QStringList {"/p/a.zkp", "/p/b.zkp"}));
    m_Core->SaveSettings();
    DestroyCore();
    // The next start sees each file once.
    MakeCore();
    QCOMPARE(m_Core->m_RecentFiles, (QStringList {"/p/a.zkp", "/p/b.zkp"}));
    QVERIFY(!RawStore()->contains("Vordane/Vordane Qazvel/Recent3"));
}

void TestSettings::addRecent()
{
    MakeCore();
    QStringList files;
    for (int i = 1; i <= 9; ++i) {
        m_Core->m_ProjectPath = QStringLiteral("/p/%1.zkp").arg(i);
        m_Core->AddRecent();
    }
    // The ninth distinct project drops the oldest.
    QCOMPARE(m_Core->m_RecentFiles.size(), 8);
    QCOMPARE(m_Core->m_RecentFiles.first(), QString("/p/9.zkp"));
    QCOMPARE(m_Core->m_RecentFiles.last(), QString("/p/2.zkp"));
    QVERIFY(!m_Core->m_RecentFiles.contains("/p/1.zkp"));
    // One already listed moves to the front without a duplicate.
    m_Core->m_ProjectPath = "/p/5.zkp";
    m_Core->AddRecent();
    QCOMPARE(m_Core->m_RecentFiles,
             (QStringList {"/p/5.zkp", "/p/9.zkp", "/p/8.zkp", "/p/7.zkp", "/p/6.zkp",
                           "/p/4.zkp", "/p/3.zkp", "/p/2.zkp"}));
    QCOMPARE(MenuItems(m_Core->m_RecentMenu),
             (QStringList {"5.zkp=0", "9.zkp=1", "8.zkp=2", "7.zkp=3", "6.zkp=4", "4.zkp=5",
                           "3.zkp=6", "2.zkp=7"}));
    // The caption names the project without its extension, whatever its case.
    m_Core->m_ProjectPath = "C:\\work\\Demo.ZKP";
    m_Core->AddRecent();
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - Demo");
    QCOMPARE(m_Core->m_RecentMenu->actions().first()->text(), QString("Demo.ZKP"));

    // A file name with "&" shows it instead of making a mnemonic.
    QMenu menu;
    FillRecentMenu(&menu, {"/p/a&b.zkp"});
    QCOMPARE(menu.actions().first()->text(), QString("a&&b.zkp"));
}

void TestSettings::recentMenuOfDuplicates()
{
    {
        auto raw = RawStore();
        raw->setValue("Vordane/Vordane Qazvel/Recent1", "/p/a.zkp");
        raw->setValue("Vordane/Vordane Qazvel/Recent2", "/q/b.zkp");
        raw->setValue("Vordane/Vordane Qazvel/Recent3", "/p/a.zkp");
    }
    MakeCore();
    // Taken unchanged from the store; each item opens the first equal entry.
    QCOMPARE(m_Core->m_RecentFiles.size(), 3);
    QCOMPARE(MenuItems(m_Core->m_RecentMenu),
             (QStringList {"a.zkp=0", "b.zkp=1", "a.zkp=0"}));
}

void TestSettings::recentClick()
{
    const QString first = WriteProject("first.zkp");
    const QString missing = m_Dir->filePath("gone.zkp");
    {
        auto raw = RawStore();
        raw->setValue("Vordane/Vordane Qazvel/Recent1", missing);
        raw->setValue("Vordane/Vordane Qazvel/Recent2", first);
    }
    MakeCore();
    // A recent file that no longer loads stays in the list.
    m_Core->m_RecentMenu->actions().at(0)->trigger();
    QVERIFY(!m_Core->m_Open);
    QCOMPARE(m_Core->m_RecentFiles, (QStringList {missing, first}));
    // One that loads opens and moves to the front.
    m_Core->m_RecentMenu->actions().at(1)->trigger();
    QVERIFY(m_Core->m_Open);
    QCOMPARE(m_Core->m_ProjectPath, first);
    QCOMPARE(m_Core->m_RecentFiles, (QStringList {first, missing}));
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - first");
    // Ids outside the list do nothing.
    m_Core->SltRecentClick(5);
    m_Core->SltRecentClick(-1);
    QCOMPARE(m_Core->m_ProjectPath, first);
    QVERIFY(m_Core->m_Open);
}

void TestSettings::recentClickAfterSavingReorders()
{
    const QString a = WriteProject("a.zkp");
    const QString b = WriteProject("b.zkp");
    MakeCore();
    m_Core->m_RecentFiles = {a, b};
    FillRecentMenu(m_Core->m_RecentMenu, m_Core->m_RecentFiles);
    QVERIFY(m_Core->LoadProject(b)); // open, but not entered in the list
    m_Core->m_PagesManager->InsertPage(0, nullptr);
    QVERIFY(m_Core->m_Modified);
    // Clicking "a.zkp" (id 0); the close saves b.zkp, which moves b to the front.
    m_Dialogs->AnswerQuestion(0);
    m_Core->m_RecentMenu->actions().at(0)->trigger();
    QVERIFY(m_Core->m_Open);
    QCOMPARE(m_Core->m_ProjectPath, a);
    QCOMPARE(m_Core->m_RecentFiles, (QStringList {a, b}));
}

void TestSettings::templatesScan()
{
    const QString appDir = m_Dir->filePath("app") + QLatin1Char('/');
    QVERIFY(WriteBytes(appDir + "templates/default/default.zkp", SmallProject));
    QVERIFY(WriteBytes(appDir + "templates/a/a.zkp", SmallProject));
    QVERIFY(WriteBytes(appDir + "templates/b/other.zkp", SmallProject));
    QVERIFY(WriteBytes(appDir + "templates/c/c.zkp", SmallProject));
    QVERIFY(QDir().mkpath(appDir + "templates/d/d.zkp")); // a directory, not a project
    QVERIFY(WriteBytes(appDir + "templates/e.zkp", SmallProject)); // not a directory
    QCOMPARE(ScanTemplates(appDir + "templates/"), (QStringList {"a/a.zkp", "c/c.zkp"}));
    QVERIFY(ScanTemplates(m_Dir->filePath("none")).isEmpty());

    MakeCore();
    m_Core->m_ApplicationDir = appDir;
    m_Core->LoadSettings();
    QCOMPARE(MenuItems(m_Core->m_TemplatesMenu), (QStringList {"a=0", "c=1"}));

    // A missing templates directory gives an empty menu.
    m_Core->m_ApplicationDir = m_Dir->filePath("none/");
    m_Core->LoadSettings();
    QVERIFY(m_Core->m_TemplatesMenu->actions().isEmpty());
    QVERIFY(m_Core->m_Templates.isEmpty());
}

void TestSettings::templateClick()
{
    const QString appDir = m_Dir->filePath("app") + QLatin1Char('/');
    QVERIFY(WriteBytes(appDir + "templates/demo/demo.zkp",
                       "<ZKP-Document><Config/><Options BackNormal=\"back.png\"/>"
                       "<PageMenu Name=\"Menu\"/></ZKP-Document>"));
    MakeCore();
    m_Core->m_ApplicationDir = appDir;
    m_Core->LoadSettings();
    m_Core->m_ProjectPath = "/earlier/p.zkp";
    m_Core->m_TemplatesMenu->actions().at(0)->trigger();
    QVERIFY(m_Core->m_Open);
    QVERIFY(m_Core->m_ProjectPath.isEmpty());
    // Relative names of a template resolve against the template's directory.
    QCOMPARE(m_Core->m_ProjectOptions.BackNormal, appDir + "templates/demo/back.png");
    QVERIFY(m_Core->m_RecentFiles.isEmpty());
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - Untitled");
    QCOMPARE(m_Core->m_PageWindows.size(), 1);
}

void TestSettings::masterVolume_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("absent") << QVariant() << 255;
    QTest::newRow("in range") << QVariant(100) << 100;
    QTest::newRow("out of range kept") << QVariant(300) << 300;
    QTest::newRow("negative kept") << QVariant(-5) << -5;
    QTest::newRow("not a number") << QVariant("loud") << 255;
}

void TestSettings::masterVolume()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    if (stored.isValid())
        RawStore()->setValue("Vordane/Vordane Qazvel/MasterVolume", stored);
    MakeCore();
    int volume = 0;
    m_Core->SltGetMasterVolume(&volume);
    QCOMPARE(volume, expected);
    m_Core->SltSetMasterVolume(17);
    m_Core->SaveSettings();
    QCOMPARE(RawStore()->value("Vordane/Vordane Qazvel/MasterVolume").toInt(), 17);
}

void TestSettings::installPaths()
{
    // Without a viewer installation there is no system directory to search.
    MakeCore();
    QVERIFY(m_Core->m_ViewerSystemDir.isEmpty());
    QVERIFY(m_Core->m_PlayerDir.isEmpty());
    DestroyCore();
    {
        auto raw = RawStore();
        raw->setValue("Vordane/Vordane Viewer/InstallPath", "/opt/viewer");
        raw->setValue("Vordane/Vordane Tovix/InstallPath", "/opt/tovix");
    }
    MakeCore();
    QCOMPARE(m_Core->m_ViewerSystemDir, QString("/opt/viewer/system"));
    QCOMPARE(m_Core->m_PlayerDir, QString("/opt/tovix"));
    // Nothing is written under the family's other keys.
    m_Core->SaveSettings();
    QCOMPARE(RawStore()->value("Vordane/Vordane Viewer/InstallPath").toString(),
             QString("/opt/viewer"));
}

void TestSettings::dockLayoutSurvivesCloseAndRestart()
{
    const QString project = WriteProject("p.zkp");
    MakeCore();
    auto dockNamed = [this](const QString& name) -> QDockWidget* {
        for (QDockWidget* dock : m_Core->m_DockWindows) {
            if (dock->objectName() == name)
                return dock;
        }
        return nullptr;
    };

    // A run that never opens a project leaves the stored layout alone.
    QVERIFY(m_Core->CloseProject(false));
    QVERIFY(!RawStore()->contains("Vordane/Vordane Qazvel/DockInfo"));

    QVERIFY(m_Core->LoadAndRemember(project));
    QDockWidget* pages = dockNamed("PagesManagerDock");
    QVERIFY(pages);
    QCOMPARE(m_Window->dockWidgetArea(pages), Qt::LeftDockWidgetArea);
    QVERIFY(m_Core->m_LogDock->isHidden());
    m_Window->addDockWidget(Qt::RightDockWidgetArea, pages);
    m_Core->m_LogDock->show();
    QVERIFY(m_Core->CloseProject(false));
    QVERIFY(!RawStore()->value("Vordane/Vordane Qazvel/DockInfo").toString().isEmpty());

    // The same run: the next project gets the layout back.
    QVERIFY(m_Core->LoadAndRemember(project));
    QCOMPARE(m_Window->dockWidgetArea(dockNamed("PagesManagerDock")), Qt::RightDockWidgetArea);
    QVERIFY(!m_Core->m_LogDock->isHidden());
    m_Core->SaveSettings();
    DestroyCore();

    // A new start: the toolbar at once, the panels with the first project.
    MakeCore();
    QVERIFY(m_Core->LoadAndRemember(project));
    QCOMPARE(m_Window->dockWidgetArea(dockNamed("PagesManagerDock")), Qt::RightDockWidgetArea);
    QCOMPARE(m_Window->dockWidgetArea(dockNamed("ObjectsManagerDock")), Qt::LeftDockWidgetArea);
    QVERIFY(!m_Core->m_LogDock->isHidden());
    QCOMPARE(m_Core->m_RecentFiles, QStringList {project});
    DestroyCore();

    // A damaged layout text is ignored: the panels take their first places.
    RawStore()->setValue("Vordane/Vordane Qazvel/DockInfo", "not a layout &%$");
    MakeCore();
    QVERIFY(m_Core->LoadAndRemember(project));
    QCOMPARE(m_Window->dockWidgetArea(dockNamed("PagesManagerDock")), Qt::LeftDockWidgetArea);
    QVERIFY(m_Core->m_LogDock->isHidden());
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
