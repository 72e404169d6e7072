// A received project may carry any number in any attribute. Every numeric
// attribute of a project with every page kind is set to one extreme value;
// the project must load, let its objects be selected, dragged and moved with
// the keys, give the generator's script and save again, without a crash or a
// sanitizer report (the test build stops at the first report).

#include "../pages/VideoTestSupport.h"

#include "canvas/CCanvasObjectItem.h"
#include "core/CCore.h"
#include "core/CProjectDocument.h"
#include "document/CObjects.h"
#include "forms/CScriptedDialogs.h"
#include "pages/CPage.h"
#include "pages/CPageChapters.h"
#include "pages/CPageGallery.h"
#include "pages/TPageType.h"
#include "widgets/CPagesManager.h"

#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <memory>

#include "../support/MainWindowFixture.h"

class TestExtremeValues : public QObject, private CMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void extremeNumbersLoadEditAndSave_data();
    void extremeNumbersLoadEditAndSave();

private:
    // Saves a project with every page kind, pictures in the galleries and
    // chapters over a real video; returns its document.
    QDomDocument WriteFullProject(const QString& path);
    // Changes the screen size, gives every place and size the value extreme
    // as the property sheet would and changes the screen size again; then
    // selects every object of the page, drags the selection by pressing on
    // one of its items that lies on the canvas, moves it with the arrow keys
    // and draws a rubber band over the whole view.
    void EditPage(CPage* page, int extreme);

    QTemporaryDir m_Dir;
    QString m_Video;
    QString m_Picture;
    QDomDocument m_Full;
};

void TestExtremeValues::initTestCase()
{
    QVERIFY(UseOwnSettings());
    QVERIFY(m_Dir.isValid());
    m_Video = VideoTest::WriteVideo(m_Dir.path(), "clip.avi");
    QVERIFY2(!m_Video.isEmpty(), "ffmpeg could not write the test video");
    m_Picture = m_Dir.filePath("picture.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(m_Picture));

    m_Dialogs = std::make_unique<CScriptedDialogs>();
    MakeCore(SourceTreeDir());
    m_Full = WriteFullProject(m_Dir.filePath("full.zkp"));
    QVERIFY(!m_Full.isNull());
    DestroyCore();
}

void TestExtremeValues::cleanupTestCase()
{
    DestroyCore();
    m_Dialogs.reset();
}

void TestExtremeValues::init()
{
    MakeCore(SourceTreeDir());
}

void TestExtremeValues::cleanup()
{
    DestroyCore();
}

QDomDocument TestExtremeValues::WriteFullProject(const QString& path)
{
    m_Core->SltProjectNew();
    if (!m_Core->m_Open)
        return QDomDocument();
    CPagesManager* pages = m_Core->m_PagesManager;
    for (int kind : {PAGE_INTRODUCTION, PAGE_LINKS, PAGE_TEXT, PAGE_GALLERY, PAGE_CHAPTERS,
                     PAGE_PREVIEW}) {
        if (pages->CanAddPageType(kind))
            pages->InsertPage(kind, nullptr);
    }
    for (CPage* page : m_Core->m_PageWindows) {
        if (auto* gallery = qobject_cast<CPageGallery*>(page)) {
            for (int i = 0; i < 2; ++i)
                gallery->AddImage(QString(), nullptr, QString())->m_Filename->m_Filename =
                    m_Picture;
        } else if (auto* chapters = qobject_cast<CPageChapters*>(page)) {
            for (int i = 0; i < 2; ++i)
                chapters->AddChapter(QString(), nullptr, QString())->m_Filename->m_Filename =
                    m_Video;
        }
    }
    if (!m_Core->SaveProject(path))
        return QDomDocument();
    QDomDocument document;
    return CProjectDocument::Read(path, document) ? document : QDomDocument();
}

void TestExtremeValues::EditPage(CPage* page, int extreme)
{
    if (QWidget* frame = page->parentWidget())
        frame->show();
    page->show();
    QCoreApplication::processEvents();
    // A change of screen size scales or places what the file put anywhere.
    for (const QSize& size : {QSize(1, 1), QSize(1600, 1200), QSize(352, 288)})
        page->SltChangeResolution(size);
    // The property sheet takes any int for a place or a size.
    for (CCanvasObjectItem* item : page->GetItems()) {
        CObject* object = item->GetObject();
        if (!object)
            continue;
        if (auto* position = dynamic_cast<CObjectPropertyPosition2D*>(
                    object->GetPropertyByKey("Position"))) {
            SetPropertyXY(position, extreme, extreme);
            position->m_Changed = true;
        }
        if (auto* size =
                    dynamic_cast<CObjectPropertySize2D*>(object->GetPropertyByKey("Size"))) {
            size->m_Width = size->m_Height = extreme;
            size->m_Changed = true;
        }
        page->RefreshObject(object);
    }
    for (const QSize& size : {QSize(640, 480), QSize(352, 288)})
        page->SltChangeResolution(size);

    page->UnselectAll();
    for (CCanvasObjectItem* item : page->GetItems()) {
        if (item->GetObject() && item->GetObject() != page->GetScreen())
            page->SelectItem(item, true);
    }
    const QRect canvas(0, 0, page->CanvasWidth(), page->CanvasHeight());
    for (const SSelectedItem& record : page->GetSelection()) {
        const QRect shown = record.m_Item->CanvasRect() & canvas;
        if (!record.m_Item->isVisible() || shown.isEmpty()
            || page->ItemAt(shown.center()) != record.m_Item)
            continue;
        VideoTest::DragCanvas(*page, shown.center(), shown.center() + QPoint(7, 5));
        break;
    }
    for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(page, Qt::Key(key));
    // A rubber band over the whole view (the canvas may be empty).
    QWidget* viewport = page->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(viewport, QPoint(viewport->width() - 2, viewport->height() - 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {},
                        QPoint(viewport->width() - 2, viewport->height() - 2));
    QCoreApplication::processEvents();
}

void TestExtremeValues::extremeNumbersLoadEditAndSave_data()
{
    // The value for every numeric attribute, and the int that places and
    // sizes are given afterwards.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("extreme");
    QTest::newRow("int max") << "2147483647" << INT_MAX;
    QTest::newRow("int min") << "-2147483648" << INT_MIN;
    QTest::newRow("past int") << "4294967296" << INT_MAX;
    QTest::newRow("1e30") << "1e30" << INT_MAX;
    QTest::newRow("-1e30") << "-1e30" << INT_MIN;
    QTest::newRow("NaN") << "nan" << INT_MIN;
    QTest::newRow("inf") << "inf" << INT_MAX;
    QTest::newRow("-inf") << "-inf" << INT_MIN;
    QTest::newRow("negative") << "-7" << -7;
}

void TestExtremeValues::extremeNumbersLoadEditAndSave()
{
    QFETCH(QString, value);
    QFETCH(int, extreme);

    // Every attribute that holds a number gets the value, the options' screen
    // size included.
    QDomDocument document = m_Full.cloneNode(true).toDocument();
    int changed = 0;
    QList<QDomElement> pending{document.documentElement()};
    while (!pending.isEmpty()) {
        QDomElement element = pending.takeLast();
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            QDomAttr attribute = attributes.item(i).toAttr();
            bool number = false;
            attribute.value().toDouble(&number);
            if (number) {
                attribute.setValue(value);
                ++changed;
            }
        }
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            pending.append(child);
    }
    QVERIFY(changed > 100);
    const QDomElement options = document.documentElement().firstChildElement("Options");
    QCOMPARE(options.attribute("SizeWidth"), value);
    const QString path = m_Dir.filePath("extreme.zkp");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document.toByteArray());
    }

    QVERIFY(m_Core->LoadProject(path));
    QVERIFY(m_Core->m_Open);
    QVERIFY(m_Core->m_PageWindows.size() >= 8);
    const QList<CPage*> pages = m_Core->m_PageWindows;
    for (CPage* page : pages) {
        EditPage(page, extreme);
        // A chapter video opens on the video page.
        if (auto* chapters = qobject_cast<CPageChapters*>(page)) {
            if (chapters->GetChapterCount() > 0)
                chapters->SltDoubleClick(chapters->GetChapterVideo(0));
        }
    }
    for (CPage* page : m_Core->m_PageWindows) {
        if (!pages.contains(page))
            EditPage(page, extreme);
    }

    // The script for the generator is written from the same numbers.
    QVERIFY(!m_Core->GenerateScriptLines().isEmpty());

    const QString saved = m_Dir.filePath("saved.zkp");
    QVERIFY(m_Core->SaveProject(saved));
    QDomDocument reread;
    QVERIFY(CProjectDocument::Read(saved, reread));
    m_Core->CloseProject(true);
    QVERIFY(m_Core->LoadProject(saved));
}

QTEST_MAIN(TestExtremeValues)
#include "tst_extremevalues.moc"
