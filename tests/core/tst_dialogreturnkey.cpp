// Return in the chapters editor, the project options dialog and the batch
// publishing dialog: wherever the author has been working in the dialog, the
// key reaches the confirming button ("Apply", "Ok", "Start") and hands the
// work over, never "Cancel"; Escape still cancels.

#include "../pages/VideoTestSupport.h"

#include "chapters/CChaptersEditor.h"
#include "chapters/CTimeBar.h"
#include "document/SProjectOptions.h"
#include "forms/CBatchPublish.h"
#include "forms/CProjectOptions.h"
#include "forms/CScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Stored in the data table as an int and cast back in the switch of keyWhereTheFocusStands.
enum TOutcome
{
    Applied,   // the work is handed over and the dialog closes with 1
    Cancelled  // nothing is handed over and the dialog closes with 0
};

template <typename T>
T* Child(QWidget* dialog, const QString& name)
{
    // A missing child is logged by name and comes back as null, so a failing run shows which
    // object name did not match.
    T* child = dialog->findChild<T*>(name);
    if (!child)
        qWarning() << "no child" << name;
    return child;
}

void Click(QWidget* dialog, const char* button)
{
    // Any QAbstractButton matches, so the "CheckOff" check box is clicked the same way as push
    // buttons.
    QTest::mouseClick(Child<QAbstractButton>(dialog, QLatin1String(button)), Qt::LeftButton);
}

// A mouse click in the middle of the first row of a table or list.
void ClickFirstRow(QAbstractItemView* view)
{
    // The rectangle is in viewport coordinates, and item views take their mouse events on the
    // viewport, so the click goes there and not to the view.
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
}

// One dialog under test, opened and shown the way its caller opens it, with
// what its caller has taken from it so far.
class CDialogUnderTest
{
public:
    // Virtual so that a std::unique_ptr<CDialogUnderTest> deletes the whole derived object.
    virtual ~CDialogUnderTest() = default;

    virtual QDialog* Dialog() = 0;
    // Does one thing an author does in the dialog; false for an unknown step.
    virtual bool Step(const QString& step) = 0;
    // What confirming now would hand over.
    virtual QStringList Pending() = 0;
    // What the caller holds: the page's chapters, the options it read, the
    // batch it started.
    QStringList m_Taken;
    // Counts Acknowledge signals; an Applied row needs exactly one, a Cancelled row none.
    int m_Acknowledged = 0;
};

QString Describe(const SChapter& chapter)
{
    // The two-string arg fills %1 and %2 at once. Every field goes into one string so that
    // comparing lists catches a change in any of them.
    return QStringLiteral("%1|%2|%3-%4|%5-%6|loop %7|solo %8")
        .arg(chapter.Name, chapter.Filename)
        .arg(double(chapter.ChapterStart))
        .arg(double(chapter.ChapterEnd))
        .arg(double(chapter.PreviewStart))
        .arg(double(chapter.PreviewEnd))
        .arg(chapter.PreviewLoop)
        .arg(chapter.SoloDecrypt);
}

QStringList Describe(const TChaptersList& chapters)
{
    QStringList described;
    for (const SChapter& chapter : chapters)
        described << Describe(chapter);
    return described;
}

// The chapters page's editor on a page without chapters yet.
class CChaptersUnderTest : public CDialogUnderTest
{
public:
    // m_PageChapters is declared before m_Editor, so the page's list exists by the time the editor
    // is built over it.
    CChaptersUnderTest(CScriptedDialogs& dialogs, const QString& clip)
        : m_Editor(&m_PageChapters, 0, nullptr, nullptr, true)
        , m_Dialogs(dialogs)
        , m_Clip(clip)
    {
        // On Acknowledge the page's list is read back, so m_Taken shows what the editor actually
        // wrote to the page, not its working copy.
        QObject::connect(&m_Editor, &CChaptersEditor::Acknowledge, &m_Editor,
                         [this](CChaptersEditor*) {
                             ++m_Acknowledged;
                             m_Taken = Describe(m_PageChapters);
                         });
    }

    QDialog* Dialog() override { return &m_Editor; }

    bool Step(const QString& step) override
    {
        auto* table = Child<QTableWidget>(&m_Editor, "TableChapters");
        if (step == "new") {
            Click(&m_Editor, "BtnNew");
        } else if (step == "clip") {
            // The answer is queued before the button is clicked, so the file dialog the button
            // opens takes the clip without blocking.
            m_Dialogs.AnswerFile(m_Clip);
            Click(&m_Editor, "BtnFilename");
        } else if (step == "row") {
            ClickFirstRow(table);
        } else if (step == "time bar") {
            auto* bar = Child<CTimeBar>(&m_Editor, "TimeBar");
            // A click a third of the way along the bar, 10 pixels down, only to put focus on the
            // bar.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 3, 10));
        } else if (step == "loop combo") {
            // Tabbed to; the Down key chooses "No".
            auto* combo = Child<QComboBox>(&m_Editor, "ComboPLoop");
            combo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(combo, Qt::Key_Down);
        } else if (step == "free play") {
            Click(&m_Editor, "BtnFPlay");
        } else if (step == "rename") {
            // F2 opens the row's cell editor; Return ends the edit.
            QTest::keyClick(table, Qt::Key_F2);
            // After F2 the focus must be a line edit inside the table; otherwise the step reports
            // false and the test fails naming "rename".
            auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!cell || !table->isAncestorOf(cell))
                return false;
            cell->selectAll();
            QTest::keyClicks(cell, "Intro");
            QTest::keyClick(cell, Qt::Key_Return);
            // Lets the ended edit reach the table before the next check.
            QCoreApplication::processEvents();
        } else {
            return false;
        }
        return true;
    }

    // Read from the editor's working list: what Return should hand over, compared later with
    // m_Taken.
    QStringList Pending() override
    {
        QStringList pending;
        for (const SChapter& chapter : m_Editor.GetWorkingList())
            pending << Describe(chapter);
        return pending;
    }

    const CChaptersEditor& Editor() const { return m_Editor; }

private:
    // Kept first among the members because m_Editor is constructed over it.
    TChaptersList m_PageChapters;
    CChaptersEditor m_Editor;
    CScriptedDialogs& m_Dialogs;
    QString m_Clip;
};

QStringList Describe(const SProjectOptions& options)
{
    // Size becomes "WxH", followed by the text fields in a fixed order, so two descriptions
    // compare field by field.
    return {QStringLiteral("%1x%2").arg(options.SizeWidth).arg(options.SizeHeight),
            options.BackNormal, options.BackOver, options.BackClick, options.Boot,
            options.Title, options.PrevNormal, options.PrevOver, options.PrevClick,
            options.NextNormal, options.NextOver, options.NextClick, options.Author,
            options.Comment};
}

// The project options dialog, read on Acknowledge as the core reads it.
class COptionsUnderTest : public CDialogUnderTest
{
public:
    COptionsUnderTest(CScriptedDialogs& dialogs, const QString& picture)
        : m_Options(0, nullptr, nullptr, true)
        , m_Dialogs(dialogs)
        , m_Picture(picture)
    {
        // A stored record with a title and an author, so the title step turns "Tour" into "Tour 2"
        // and the author must come back unchanged.
        SProjectOptions record;
        record.Title = QStringLiteral("Tour");
        record.Author = QStringLiteral("Ann");
        m_Options.SetOptions(record);
        QObject::connect(&m_Options, &CProjectOptions::Acknowledge, &m_Options,
                         [this](CProjectOptions* po) {
                             ++m_Acknowledged;
                             SProjectOptions read;
                             po->GetOptions(read);
                             m_Taken = Describe(read);
                         });
    }

    QDialog* Dialog() override { return &m_Options; }

    bool Step(const QString& step) override
    {
        if (step == "title") {
            auto* title = Child<QLineEdit>(&m_Options, "EditTitle");
            QTest::mouseClick(title, Qt::LeftButton);
            // Moves the cursor after the existing text so the typed " 2" is appended rather than
            // inserted.
            QTest::keyClick(title, Qt::Key_End);
            QTest::keyClicks(title, " 2");
        } else if (step == "size combo") {
            auto* combo = Child<QComboBox>(&m_Options, "ComboSize");
            combo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(combo, Qt::Key_Down);
        } else if (step == "boot file") {
            m_Dialogs.AnswerFile(m_Picture);
            Click(&m_Options, "BtnBoot");
        } else if (step == "boot field") {
            // Only moves the focus into the field that the file dialog just filled.
            QTest::mouseClick(Child<QLineEdit>(&m_Options, "EditBoot"), Qt::LeftButton);
        } else {
            return false;
        }
        return true;
    }

    QStringList Pending() override
    {
        SProjectOptions form;
        m_Options.GetOptions(form);
        return Describe(form);
    }

private:
    CProjectOptions m_Options;
    CScriptedDialogs& m_Dialogs;
    QString m_Picture;
};

// The batch dialog with two projects listed; the core starts the batch when
// the dialog ends with 1 and reads it then.
class CBatchUnderTest : public CDialogUnderTest
{
public:
    CBatchUnderTest(CScriptedDialogs& dialogs, const QString& project)
        : m_Batch(nullptr, nullptr, true)
        , m_Dialogs(dialogs)
        , m_Project(project)
    {
        m_Batch.AddProject(QStringLiteral("/shows/first.zkp"));
        m_Batch.AddProject(QStringLiteral("/shows/second.zkp"));
        // Acknowledge is only counted; the batch is taken on finished below.
        QObject::connect(&m_Batch, &CBatchPublish::Acknowledge, &m_Batch,
                         [this](CBatchPublish*) { ++m_Acknowledged; });
        // Only a result of 1 takes the batch, so Escape leaves m_Taken as it was at opening.
        QObject::connect(&m_Batch, &QDialog::finished, &m_Batch, [this](int result) {
            if (result == 1)
                m_Taken = Pending();
        });
    }

    QDialog* Dialog() override { return &m_Batch; }

    bool Step(const QString& step) override
    {
        if (step == "row") {
            ClickFirstRow(Child<QListWidget>(&m_Batch, "ListProjects"));
        } else if (step == "add project") {
            m_Dialogs.AnswerFile(m_Project);
            Click(&m_Batch, "BtnAdd");
        } else if (step == "turn off") {
            Click(&m_Batch, "CheckOff");
        } else {
            return false;
        }
        return true;
    }

    QStringList Pending() override
    {
        // The listed projects plus one summary line holding the write-log and turn-off flags.
        return m_Batch.GetProjects()
               << QStringLiteral("log %1, off %2").arg(m_Batch.GetWriteLog()).arg(
                      m_Batch.GetTurnOff());
    }

private:
    CBatchPublish m_Batch;
    CScriptedDialogs& m_Dialogs;
    QString m_Project;
};

} // namespace

class TestDialogReturnKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void keyWhereTheFocusStands_data();
    void keyWhereTheFocusStands();
    void returnInCellEditorOnlyEndsTheEdit();

private:
    std::unique_ptr<CDialogUnderTest> Open(const QString& dialog, CScriptedDialogs& dialogs);

    QTemporaryDir m_Dir;
    QString m_Clip;
};

void TestDialogReturnKey::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // Makes a 2-second clip; an empty result makes the chapters rows skip and Open return null for
    // them.
    m_Clip = VideoTest::WriteVideo(m_Dir.path(), QStringLiteral("clip.mp4"), 2.0);
}

// The dialog of that name, not shown yet; null for the chapters editor when
// there is no clip for it.
std::unique_ptr<CDialogUnderTest> TestDialogReturnKey::Open(const QString& dialog,
                                                            CScriptedDialogs& dialogs)
{
    std::unique_ptr<CDialogUnderTest> opened;
    // With no clip there is nothing to open the chapters editor on, so null is returned.
    if (dialog == "chapters editor" && !m_Clip.isEmpty()) {
        opened = std::make_unique<CChaptersUnderTest>(dialogs, m_Clip);
    } else if (dialog == "project options") {
        opened = std::make_unique<COptionsUnderTest>(dialogs, m_Dir.filePath("boot.png"));
    } else if (dialog == "batch publish") {
        opened = std::make_unique<CBatchUnderTest>(dialogs, m_Dir.filePath("third.zkp"));
    }
    return opened;
}

void TestDialogReturnKey::keyWhereTheFocusStands_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("steps"); // what the author did before the key
    QTest::addColumn<QString>("focus");     // the widget with the focus then
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("outcome");

    const QString chapters = QStringLiteral("chapters editor");
    const QString options = QStringLiteral("project options");
    const QString batch = QStringLiteral("batch publish");
    // Most rows press Return; the Enter and Escape rows name their key directly.
    const int ret = Qt::Key_Return;

    QTest::newRow("chapters: new chapter, clip, row clicked")
        << chapters << QStringList{"new", "clip", "row"} << "TableChapters" << ret << int(Applied);
    QTest::newRow("chapters: row clicked, then clip")
        << chapters << QStringList{"new", "row", "clip"} << "TableChapters" << ret << int(Applied);
    QTest::newRow("chapters: combo box")
        << chapters << QStringList{"new", "clip", "loop combo"} << "ComboPLoop" << ret
        << int(Applied);
    QTest::newRow("chapters: Free Play started and stopped, row clicked")
        << chapters << QStringList{"new", "clip", "free play", "free play", "row"}
        << "TableChapters" << ret << int(Applied);
    QTest::newRow("chapters: Enter on the keypad")
        << chapters << QStringList{"new", "clip", "row"} << "TableChapters" << int(Qt::Key_Enter)
        << int(Applied);
    QTest::newRow("chapters: time bar clicked")
        << chapters << QStringList{"new", "clip", "time bar"} << "TimeBar" << ret
        << int(Applied);
    QTest::newRow("chapters: Escape on the time bar")
        << chapters << QStringList{"new", "clip", "time bar"} << "TimeBar"
        << int(Qt::Key_Escape) << int(Cancelled);
    QTest::newRow("chapters: Escape on the row")
        << chapters << QStringList{"new", "clip", "row"} << "TableChapters"
        << int(Qt::Key_Escape) << int(Cancelled);

    QTest::newRow("options: line edit")
        << options << QStringList{"title"} << "EditTitle" << ret << int(Applied);
    QTest::newRow("options: combo box")
        << options << QStringList{"size combo"} << "ComboSize" << ret << int(Applied);
    QTest::newRow("options: file dialog, then its field")
        << options << QStringList{"boot file", "boot field"} << "EditBoot" << ret
        << int(Applied);
    QTest::newRow("options: Escape in a line edit")
        << options << QStringList{"title"} << "EditTitle" << int(Qt::Key_Escape)
        << int(Cancelled);

    QTest::newRow("batch: list row clicked")
        << batch << QStringList{"row"} << "ListProjects" << ret << int(Applied);
    QTest::newRow("batch: project added, row clicked")
        << batch << QStringList{"add project", "row"} << "ListProjects" << ret << int(Applied);
    QTest::newRow("batch: check box clicked")
        << batch << QStringList{"turn off"} << "CheckOff" << ret << int(Applied);
    QTest::newRow("batch: Escape on the list")
        << batch << QStringList{"row"} << "ListProjects" << int(Qt::Key_Escape)
        << int(Cancelled);
}

void TestDialogReturnKey::keyWhereTheFocusStands()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, steps);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, outcome);

    CScriptedDialogs dialogs;
    // Checked before Open, which would return null for this dialog and fail the QVERIFY below.
    if (dialog == "chapters editor" && m_Clip.isEmpty())
        QSKIP("the ffmpeg command-line tool is needed to make the test clip");
    std::unique_ptr<CDialogUnderTest> opened = Open(dialog, dialogs);
    QVERIFY(opened);
    QDialog* shown = opened->Dialog();
    // The spy is attached before the dialog is shown so that every finished emission is counted.
    QSignalSpy finished(shown, &QDialog::finished);
    shown->show();
    // The window must be active before keys or clicks are sent, or they may not reach its widgets.
    QVERIFY(QTest::qWaitForWindowActive(shown));
    // Kept to show that a cancel hands nothing over beyond what was held at opening.
    const QStringList takenAtOpening = opened->m_Taken;

    for (const QString& step : steps) {
        QVERIFY2(opened->Step(step), qPrintable(step));
        QVERIFY2(shown->isVisible(), qPrintable(step));
    }
    // Both counts from the scripted dialogs must be zero before the key is pressed.
    QCOMPARE(dialogs.UnansweredCount(), 0);
    QCOMPARE(dialogs.PendingCount(), 0);
    QVERIFY(QApplication::focusWidget());
    // The key goes to the focus widget, so it must be the one the row names.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // The confirming button is the one drawn as the default.
    QVERIFY(Child<QPushButton>(shown, "BtnOk")->isDefault());
    QVERIFY(!Child<QPushButton>(shown, "BtnCancel")->isDefault());

    // Read before the key, because once the dialog closes m_Taken must equal exactly this.
    const QStringList pending = opened->Pending();
    // The keypad Enter carries KeypadModifier, as a real keypad key press does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    switch (TOutcome(outcome)) {
    case Applied:
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
        QVERIFY(!shown->isVisible());
        QCOMPARE(opened->m_Acknowledged, 1);
        // What the caller took matches what the dialog held just before the key.
        QCOMPARE(opened->m_Taken, pending);
        break;
    case Cancelled:
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 0);
        QVERIFY(!shown->isVisible());
        QCOMPARE(opened->m_Acknowledged, 0);
        // Nothing new was handed over.
        QCOMPARE(opened->m_Taken, takenAtOpening);
        break;
    }
}

void TestDialogReturnKey::returnInCellEditorOnlyEndsTheEdit()
{
    CScriptedDialogs dialogs;
    if (m_Clip.isEmpty())
        QSKIP("the ffmpeg command-line tool is needed to make the test clip");
    std::unique_ptr<CDialogUnderTest> opened = Open(QStringLiteral("chapters editor"), dialogs);
    QDialog* shown = opened->Dialog();
    QSignalSpy finished(shown, &QDialog::finished);
    shown->show();
    QVERIFY(QTest::qWaitForWindowActive(shown));

    // "rename" ends with Return inside the cell editor, which must only end the edit.
    for (const char* step : {"new", "clip", "row", "rename"})
        QVERIFY2(opened->Step(QLatin1String(step)), step);

    // The edit ended with the new name, and the dialog is still open.
    auto* table = Child<QTableWidget>(shown, "TableChapters");
    // QTRY waits, because focus goes back to the table only after the cell editor has closed.
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Intro"));
    QVERIFY(shown->isVisible());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(opened->m_Acknowledged, 0);
    // No chapters were handed to the page while editing.
    QVERIFY(opened->m_Taken.isEmpty());

    // The next Return applies the renamed chapter.
    const QStringList pending = opened->Pending();
    // The working list already holds the new name before the dialog is confirmed.
    QVERIFY(pending.first().startsWith(QLatin1String("Intro|")));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    // The caller now holds the renamed chapter, exactly as it was pending.
    QCOMPARE(opened->m_Taken, pending);
}

QTEST_MAIN(TestDialogReturnKey)
#include "tst_dialogreturnkey.moc"
