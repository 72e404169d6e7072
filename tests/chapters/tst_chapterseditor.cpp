/*
 * Drives the chapters editor dialog as a user would, finding its child widgets by object name and
 * checking the working list, the fields, the time bar, the frame labels and the video player after
 * each action. initTestCase makes three small test clips with the ffmpeg tool in a temporary
 * directory, and every test that needs a real video calls RequireClips first, so it is skipped
 * when the tool is absent. CDrivenEditor replaces the player position with one the test sets and
 * fires single ticks of the playback timer, so stop checks and the "set" buttons do not depend on
 * timing. The editor edits a copy of the caller's list: only Apply writes it back, and Acknowledge
 * is emitted at that point, while Cancel, Escape, close and delete leave the caller's list as it
 * was.
 */
#include "chapters/CChaptersEditor.h"
#include "chapters/CTimeBar.h"
#include "base/FileFilters.h"
#include "forms/CScriptedDialogs.h"
#include "media/CVideoPlayer.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The editor with a position that the test sets: playback stops and the
// "set" buttons then follow the test, not the speed of the machine.
class CDrivenEditor : public CChaptersEditor
{
public:
    using CChaptersEditor::CChaptersEditor;

    // Negative: the player's own position.
    double m_Position = -1.0;

    // One tick of the playback timer.
    void Tick() { QMetaObject::invokeMethod(this, "SltTimerTimeout", Qt::DirectConnection); }

protected:
    // Any m_Position of zero or more replaces the player's reported position. The default of -1
    // falls back to the base class, so a test can hand control back to the real player halfway
    // through, as stepKeys does before it starts chapter play.
    double PlayerPosition() const override
    {
        return m_Position >= 0.0 ? m_Position : CChaptersEditor::PlayerPosition();
    }
};

// Only the name, file, four range times and loop flag are set here, and every other field keeps
// SChapter's defaults. That is why applyRewritesList and newOnEmptyList can compare whole chapters
// with ==. The loop flag defaults to true, which matches the Yes entry at index 0 of ComboPLoop.
SChapter MakeChapter(const QString& name, const QString& file = QString(), float cs = 0.0f,
                     float ce = 0.0f, float ps = 0.0f, float pe = 0.0f, bool loop = true)
{
    SChapter chapter;
    chapter.Name = name;
    chapter.Filename = file;
    chapter.ChapterStart = cs;
    chapter.ChapterEnd = ce;
    chapter.PreviewStart = ps;
    chapter.PreviewEnd = pe;
    chapter.PreviewLoop = loop;
    return chapter;
}

// findChild searches all descendants by object name and type and returns null on a mismatch. The
// helpers below dereference the result without a check, so a renamed widget or a changed class
// stops the test at that call.
template <typename T>
T* Child(const QWidget& editor, const char* name)
{
    return editor.findChild<T*>(QLatin1String(name));
}

// The named child must be a QLineEdit, since the result is dereferenced as one.
QString Text(const QWidget& editor, const char* name)
{
    return Child<QLineEdit>(editor, name)->text();
}

// Reads column 0 of each row, the table's only column. A row without an item gives an empty
// string, so the list length always equals the row count.
QStringList TableTexts(const QWidget& editor)
{
    const QTableWidget* table = Child<QTableWidget>(editor, "TableChapters");
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
    return texts;
}

// The chapter names in list order, for comparing working or applied lists in one check.
QStringList Names(const TChaptersList& chapters)
{
    QStringList names;
    for (const SChapter& chapter : chapters)
        names << chapter.Name;
    return names;
}

// A label counts as showing a frame when its pixmap is not null. missingVideo and
// deleteLastChapterClosesVideo depend on a cleared label having a null pixmap.
bool HasPicture(const QWidget& editor, const char* label)
{
    const QLabel* widget = Child<QLabel>(editor, label);
    return !widget->pixmap().isNull();
}

// Sends a left press and release at the button's centre. Tests also click buttons that have
// nothing to act on, to prove the click changes nothing.
void Click(const QWidget& editor, const char* button)
{
    QTest::mouseClick(Child<QAbstractButton>(editor, button), Qt::LeftButton);
}

// The four frame labels, in the same order as the caption labels in form_data: chapter start,
// chapter end, preview start and preview end.
const char* const FrameLabels[] = {"LblVideoCStart", "LblVideoCEnd", "LblVideoPStart",
                                   "LblVideoPEnd"};

} // namespace

// Each private slot is one test and runs in declaration order. A slot whose name ends in _data
// feeds the rows of the slot with the same name.
class TestChaptersEditor : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests and makes the clips that the later tests open.
    void initTestCase();

    // The tests from here down to previewLoopCombo use no video file and run even when ffmpeg is
    // not installed.
    void form_data();
    void form();
    void formSettings();
    void initialRow_data();
    void initialRow();
    void timesShowSixDigits_data();
    void timesShowSixDigits();
    void cancelLeavesList();
    void applyRewritesList_data();
    void applyRewritesList();
    void newOnEmptyList();
    void deleteShowsNextChapter();
    void deleteWithoutCurrentRow();
    void ctrlArrowsSwapRows();
    void renameByTyping();
    void previewLoopCombo();

    // From here on most tests open the generated clips. missingVideo is the exception, since it
    // uses a file that never exists.
    void openSetsDefaultRanges();
    void missingVideo();
    void playStopsAtEnd_data();
    void playStopsAtEnd();
    void realPlaybackStopsAtEnd();
    void rangeEndAtDurationStops_data();
    void rangeEndAtDurationStops();
    void playButtonsToggle();
    void setButtons_data();
    void setButtons();
    void timeBarClickSeeks();
    void volume();
    void filenameButton();
    void shorterFileLimitsRanges_data();
    void shorterFileLimitsRanges();
    void setDuringPlaybackTakesItsFrame_data();
    void setDuringPlaybackTakesItsFrame();
    void stepKeys();
    void closeStopsPlayback();
    void deleteLastChapterClosesVideo();
    void switchChapter();

private:
    // Runs ffmpeg with the given arguments inside m_Dir and reports whether it finished with
    // success.
    bool Ffmpeg(const QStringList& arguments);
    // Call this at the top of any test that opens a generated clip.
    void RequireClips();

    // Holds the generated clips and notes.avi from filenameButton. QTemporaryDir removes the
    // directory when the test object is destroyed.
    QTemporaryDir m_Dir;
    // A 4 s clip at 25 frames per second, 160x120.
    QString m_Clip;
    // A 2 s clip with the same format, used to check that ranges picked for the longer clip are
    // limited.
    QString m_ShortClip;
    QString m_OddClip; // 2.2 s: a float holds a time just past it
    // Set only after all three clips were made. RequireClips reads this flag.
    bool m_HaveClips = false;
};

// Options go before the caller's arguments. -y overwrites an existing output, -v error prints only
// errors, and -nostdin stops ffmpeg from waiting for console input.
bool TestChaptersEditor::Ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral("ffmpeg"));
    process.setArguments(QStringList{"-y", "-v", "error", "-nostdin"} + arguments);
    process.setWorkingDirectory(m_Dir.path());
    process.start();
    // The process gets at most 60 s. A hung ffmpeg is killed and given 5 s to exit, and the call
    // reports failure.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    // A crash counts as a failure even when the exit code reads 0, because the exit status is
    // checked as well.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Without ffmpeg on the PATH this returns early and does not fail. m_HaveClips then stays false,
// and the clip tests are skipped instead of failing.
void TestChaptersEditor::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        return;
    m_Clip = m_Dir.filePath("clip.avi");
    m_ShortClip = m_Dir.filePath("short.avi");
    m_OddClip = m_Dir.filePath("odd.avi");
    // lavfi's testsrc generates a moving pattern with no input file. s, r and d set the size,
    // frame rate and duration, and the mpeg4 encoder at quality 4 writes it into an AVI container.
    QVERIFY(Ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=4", "-c:v", "mpeg4", "-q:v",
                    "4", m_Clip}));
    QVERIFY(Ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=2", "-c:v", "mpeg4", "-q:v",
                    "4", m_ShortClip}));
    QVERIFY(Ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=2.2", "-c:v", "mpeg4",
                    "-q:v", "4", m_OddClip}));
    // Reached only when all three QVERIFY calls passed, because a failed QVERIFY returns from this
    // function.
    m_HaveClips = true;
}

// Without clips, the running test is reported as skipped with this message.
void TestChaptersEditor::RequireClips()
{
    if (!m_HaveClips)
        QSKIP("the ffmpeg command-line tool is needed to make the test clips");
}

// Each row names one child widget and gives its expected class, geometry within its parent, text,
// hidden state and enabled state.
void TestChaptersEditor::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("enabled");

    // Most widgets are visible and enabled, so the last two columns default to that and only the
    // exceptions pass them.
    auto row = [](const char* name, const char* cls, QRect place, const char* text,
                  bool hidden = false, bool enabled = true) {
        QTest::newRow(name) << QString(name) << QString(cls) << place << QString(text) << hidden
                            << enabled;
    };
    row("LblVideoCStart", "QLabel", {10, 10, 160, 120}, "");
    row("LblVideoPEnd", "QLabel", {520, 10, 160, 120}, "");
    row("LblCaptionCStart", "QLabel", {10, 130, 160, 20}, "Chapter start");
    row("LblCaptionCEnd", "QLabel", {180, 130, 160, 20}, "Chapter end");
    row("LblCaptionPStart", "QLabel", {350, 130, 160, 20}, "Preview start");
    row("LblCaptionPEnd", "QLabel", {520, 130, 160, 20}, "Preview end");
    // The time bar is disabled because the empty list has no video open.
    row("TimeBar", "CTimeBar", {10, 152, 670, 20}, "", false, false);
    row("BtnNew", "QPushButton", {10, 190, 90, 26}, "New");
    row("BtnDelete", "QPushButton", {110, 190, 90, 26}, "Delete");
    row("TableChapters", "CCETable", {10, 220, 190, 180}, "");
    row("LblFilename", "QLabel", {210, 190, 80, 20}, "Filename");
    // The filename and time fields are disabled line edits: their values change only through the
    // "..." and "set" buttons.
    row("EditFilename", "QLineEdit", {300, 190, 110, 20}, "", false, false);
    row("BtnFilename", "QToolButton", {410, 190, 20, 20}, "...");
    row("LblCStart", "QLabel", {210, 220, 80, 20}, "Start");
    // With no chapter loaded, the time fields show 0 instead of staying empty.
    row("EditCStart", "QLineEdit", {300, 220, 110, 20}, "0", false, false);
    row("BtnCStart", "QToolButton", {410, 220, 20, 20}, "set");
    row("LblCEnd", "QLabel", {210, 250, 80, 20}, "End");
    row("EditCEnd", "QLineEdit", {300, 250, 110, 20}, "0", false, false);
    row("LblPStart", "QLabel", {210, 280, 80, 20}, "Preview start");
    row("BtnPEnd", "QToolButton", {410, 310, 20, 20}, "set");
    row("LblPLoop", "QLabel", {210, 340, 80, 20}, "Preview loop");
    row("ComboPLoop", "QComboBox", {300, 340, 110, 20}, "");
    // The Crypted and SoloDecrypt rows exist but are hidden.
    row("LblCrypted", "QLabel", {210, 370, 80, 20}, "Crypted", true);
    row("ComboCrypted", "QComboBox", {300, 370, 110, 20}, "", true);
    row("LblSoloDecrypt", "QLabel", {210, 430, 80, 20}, "SoloDecrypt", true);
    row("ComboSoloDecrypt", "QComboBox", {300, 430, 110, 20}, "", true);
    row("FrameDisplay", "QFrame", {440, 190, 240, 180}, "");
    // Display's geometry is relative to FrameDisplay, which is its parent according to
    // formSettings. That explains the offset of 1,1 and the size 2 pixels smaller than the frame.
    row("Display", "QWidget", {1, 1, 238, 178}, "");
    row("BtnFPlay", "QPushButton", {440, 380, 80, 26}, "Free Play");
    row("BtnCPlay", "QPushButton", {530, 380, 70, 26}, "Chapter");
    row("BtnPPlay", "QPushButton", {610, 380, 70, 26}, "Preview");
    row("SliderVolume", "QSlider", {210, 400, 220, 12}, "");
    row("FrameHLine", "QFrame", {0, 410, 690, 20}, "");
    row("BtnOk", "QPushButton", {500, 430, 80, 26}, "Apply");
    row("BtnCancel", "QPushButton", {600, 430, 80, 26}, "Cancel");
}

// Checks one widget per data row on an editor over an empty list. The editor is never shown for
// this check.
void TestChaptersEditor::form()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(bool, hidden);
    QFETCH(bool, enabled);

    TChaptersList chapters;
    CChaptersEditor editor(&chapters, 0);
    // Any widget type matches here, so a mismatch of class shows up in the className check below
    // instead of as a null widget.
    const QWidget* widget = editor.findChild<QWidget*>(name);
    QVERIFY(widget);
    // The comparison is on the exact class name, so a subclass of the expected class fails.
    QCOMPARE(QString(widget->metaObject()->className()), className);
    QCOMPARE(widget->geometry(), place);
    // isHidden is true only for a widget that was hidden explicitly, so it can be checked without
    // showing the dialog.
    QCOMPARE(widget->isHidden(), hidden);
    QCOMPARE(widget->isEnabled(), enabled);
    // Only widgets with a text property, such as labels, buttons and line edits, get their text
    // compared. Combos, frames, tables and sliders skip this step.
    const QVariant shown = widget->property("text");
    if (shown.isValid())
        QCOMPARE(shown.toString(), text);
}

// Checks the dialog's own settings and the setup of its combos, slider and table.
void TestChaptersEditor::formSettings()
{
    TChaptersList chapters;
    CChaptersEditor editor(&chapters, 0);
    QCOMPARE(editor.objectName(), QString("Chapters editor"));
    // A fourth constructor argument overrides the default object name. The window title is tested
    // only with the default.
    QCOMPARE(CChaptersEditor(&chapters, 0, nullptr, "Named").objectName(), QString("Named"));
    QCOMPARE(editor.windowTitle(), QString("Chapters editor"));
    QCOMPARE(editor.size(), QSize(690, 462));
    // No layout is installed: every child keeps the fixed geometry listed in form_data inside the
    // fixed 690x462 dialog.
    QVERIFY(editor.layout() == nullptr);

    QCOMPARE(Child<QWidget>(editor, "Display")->parentWidget(),
             Child<QWidget>(editor, "FrameDisplay"));
    // All three combos offer Yes at index 0 and No at index 1.
    for (const char* name : {"ComboPLoop", "ComboCrypted", "ComboSoloDecrypt"}) {
        const QComboBox* combo = Child<QComboBox>(editor, name);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString("Yes"));
        QCOMPARE(combo->itemText(1), QString("No"));
    }
    // With no chapters, SoloDecrypt shows No. The other combos' defaults are checked in
    // newOnEmptyList.
    QCOMPARE(Child<QComboBox>(editor, "ComboSoloDecrypt")->currentIndex(), 1);
    const QSlider* slider = Child<QSlider>(editor, "SliderVolume");
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 0);
    // Volume runs from 0 to 255 and starts at full, and GetVolume reports the slider's value.
    QCOMPARE(slider->maximum(), 255);
    QCOMPARE(slider->value(), 255);
    QCOMPARE(editor.GetVolume(), 255);

    const QTableWidget* table = Child<QTableWidget>(editor, "TableChapters");
    QCOMPARE(table->columnCount(), 1);
    QVERIFY(table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // After showing, keyboard focus lands on the Apply button.
    QCOMPARE(editor.focusWidget(), Child<QWidget>(editor, "BtnOk"));
}

// Each row gives the current index passed to the constructor, the row expected to be current, and
// the chapter start shown. The chapter starts 1, 2 and 3 identify A, B and C. An index of 7 on
// three chapters becomes the last row, and -1 selects nothing, so the field shows 0.
void TestChaptersEditor::initialRow_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("start");

    QTest::newRow("none") << -1 << -1 << "0";
    QTest::newRow("first") << 0 << 0 << "1";
    QTest::newRow("middle") << 1 << 1 << "2";
    QTest::newRow("last") << 2 << 2 << "3";
    QTest::newRow("past the end is the last") << 7 << 2 << "3";
}

// Loads three chapters at the row given and checks the table, the selection and the fields, both
// before and after the dialog is shown.
void TestChaptersEditor::initialRow()
{
    QFETCH(int, current);
    QFETCH(int, expected);
    QFETCH(QString, start);

    TChaptersList chapters{MakeChapter("A", QString(), 1, 5), MakeChapter("B", QString(), 2, 6),
                           MakeChapter("C", QString(), 3, 7)};
    CChaptersEditor editor(&chapters, current);
    QCOMPARE(TableTexts(editor), QStringList({"A", "B", "C"}));
    // Before any edit, the working copy equals the caller's list.
    QVERIFY(editor.GetWorkingList() == chapters);
    QCOMPARE(editor.GetCurrentChapter(), expected);
    QCOMPARE(Child<QTableWidget>(editor, "TableChapters")->currentRow(), expected);
    QCOMPARE(Text(editor, "EditCStart"), start);

    // Showing keeps the same chapter on show.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.GetCurrentChapter(), expected);
    QCOMPARE(Text(editor, "EditCStart"), start);
}

// The time fields use six significant digits in the 'g' format. 1234.5678 becomes 1234.57, 1234567
// switches to exponent form as 1.23457e+06, and zero prints as 0 without decimals.
void TestChaptersEditor::timesShowSixDigits_data()
{
    QTest::addColumn<float>("time");
    QTest::addColumn<QString>("text");

    QTest::newRow("12.5") << 12.5f << "12.5";
    QTest::newRow("0.1") << 0.1f << "0.1";
    QTest::newRow("1234.5678") << 1234.5678f << "1234.57";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("large") << 1234567.0f << "1.23457e+06";
}

void TestChaptersEditor::timesShowSixDigits()
{
    QFETCH(float, time);
    QFETCH(QString, text);

    // All four range times are given the same value, so each field must show the same text.
    TChaptersList chapters{MakeChapter("A", QString(), time, time, time, time)};
    CChaptersEditor editor(&chapters, 0);
    for (const char* field : {"EditCStart", "EditCEnd", "EditPStart", "EditPEnd"})
        QCOMPARE(Text(editor, field), text);
}

// Starting from A,B with A current, New appends a chapter named New and makes it current, so
// Delete removes it again. A second New gives A,B,New, and renaming row 0 gives Renamed,B,New.
// Cancel then drops all of it.
void TestChaptersEditor::cancelLeavesList()
{
    TChaptersList chapters{MakeChapter("A", QString(), 1, 2), MakeChapter("B")};
    const TChaptersList before = chapters;
    CChaptersEditor editor(&chapters, 0);
    QSignalSpy acknowledged(&editor, &CChaptersEditor::Acknowledge);
    editor.show();

    Click(editor, "BtnNew");
    Click(editor, "BtnDelete");
    Click(editor, "BtnNew");
    // Setting an item's text in code renames the chapter in the working list just as typing does.
    Child<QTableWidget>(editor, "TableChapters")->item(0, 0)->setText("Renamed");
    QCOMPARE(Names(editor.GetWorkingList()), QStringList({"Renamed", "B", "New"}));

    Click(editor, "BtnCancel");
    // A result of 0 means rejected. The caller's list is compared with the copy made before the
    // editor was built.
    QCOMPARE(editor.result(), 0);
    QVERIFY(!editor.isVisible());
    QCOMPARE(acknowledged.size(), 0);
    QVERIFY(chapters == before);
}

// Each row sets the first chapter's SoloDecrypt, and the second chapter always gets the opposite
// value.
void TestChaptersEditor::applyRewritesList_data()
{
    QTest::addColumn<bool>("firstSolo");
    QTest::newRow("first chapter SoloDecrypt on") << true;
    QTest::newRow("first chapter SoloDecrypt off") << false;
}

// On Apply, every chapter takes the first chapter's SoloDecrypt value. All other fields pass
// through unchanged, and the caller's list is already rewritten when Acknowledge fires.
void TestChaptersEditor::applyRewritesList()
{
    QFETCH(bool, firstSolo);

    TChaptersList chapters{MakeChapter("A", QString(), 1, 2), MakeChapter("B", QString(), 3, 4),
                           MakeChapter("C")};
    // The second chapter starts with the opposite value, so the loop below proves Apply overwrites
    // it.
    chapters[0].SoloDecrypt = firstSolo;
    chapters[1].SoloDecrypt = !firstSolo;
    chapters[1].Crypted = false;
    chapters[1].ViewText = "view";
    chapters[1].ViewURL = "http://example.org";
    chapters[1].ViewEffect = 3;
    chapters[1].ViewX = 4;
    chapters[1].ViewY = 5;
    chapters[1].ViewWidth = 6;
    chapters[1].ViewHeight = 7;
    chapters[1].ViewFilename = "/v/view.png";

    // Starting at row 2 makes C current, so the first Delete removes C.
    CChaptersEditor editor(&chapters, 2);
    QStringList namesAtAcknowledge;
    CChaptersEditor* acknowledgedBy = nullptr;
    // The slot records the caller's list at the moment Acknowledge fires. Seeing A,B,New there
    // shows that the list is written before the signal is sent. The visibility check shows the
    // signal is sent before the dialog hides.
    connect(&editor, &CChaptersEditor::Acknowledge, this,
            [&](CChaptersEditor* sender) {
                acknowledgedBy = sender;
                namesAtAcknowledge = Names(chapters);
                QVERIFY(sender->isVisible()); // read while the dialog is still open
            });
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    Click(editor, "BtnDelete"); // C
    Click(editor, "BtnNew");
    Click(editor, "BtnOk");

    // A result of 1 means accepted.
    QCOMPARE(editor.result(), 1);
    QVERIFY(!editor.isVisible());
    QCOMPARE(acknowledgedBy, &editor);
    QCOMPARE(namesAtAcknowledge, QStringList({"A", "B", "New"}));
    QCOMPARE(chapters.size(), 3);
    // This includes the chapter added by New, which takes the first chapter's value as well.
    for (const SChapter& chapter : chapters)
        QCOMPARE(chapter.SoloDecrypt, firstSolo);

    // Everything else is carried through unchanged.
    SChapter expected = MakeChapter("B", QString(), 3, 4);
    expected.SoloDecrypt = firstSolo;
    expected.Crypted = false;
    expected.ViewText = "view";
    expected.ViewURL = "http://example.org";
    expected.ViewEffect = 3;
    expected.ViewX = 4;
    expected.ViewY = 5;
    expected.ViewWidth = 6;
    expected.ViewHeight = 7;
    expected.ViewFilename = "/v/view.png";
    // The whole chapter is compared, so any field that Apply changed besides SoloDecrypt would
    // fail here.
    QVERIFY(chapters[1] == expected);
    QCOMPARE(chapters[0].ChapterStart, 1.0f);
    QCOMPARE(chapters[0].ChapterEnd, 2.0f);
}

// New on an empty list adds a DefaultChapter named New. Its loop and Crypted settings show Yes,
// SoloDecrypt is No, and it has no file, no video and a disabled time bar.
void TestChaptersEditor::newOnEmptyList()
{
    TChaptersList chapters;
    CChaptersEditor editor(&chapters, 0);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // An empty list has no current chapter, even though the constructor was given 0.
    QCOMPARE(editor.GetCurrentChapter(), -1);

    Click(editor, "BtnNew");
    QCOMPARE(TableTexts(editor), QStringList({"New"}));
    QCOMPARE(editor.GetCurrentChapter(), 0);
    QCOMPARE(Child<QComboBox>(editor, "ComboPLoop")->currentIndex(), 0);
    QCOMPARE(Child<QComboBox>(editor, "ComboCrypted")->currentIndex(), 0);
    QVERIFY(!Child<QWidget>(editor, "TimeBar")->isEnabled());
    QVERIFY(!editor.IsVideoOpen());
    QCOMPARE(Text(editor, "EditFilename"), QString());
    QCOMPARE(Text(editor, "EditCEnd"), QString("0"));

    Click(editor, "BtnOk");
    QCOMPARE(chapters.size(), 1);
    // DefaultChapter's own name must be New for this and the next check to both pass.
    QVERIFY(chapters.first() == DefaultChapter());
    QCOMPARE(chapters.first().Name, QString("New"));
    QVERIFY(chapters.first().PreviewLoop);
    QVERIFY(chapters.first().Crypted);
    QVERIFY(!chapters.first().SoloDecrypt);
}

// The paths under /no/ do not exist, so no video opens. The filename and time fields still show
// each chapter's stored values.
void TestChaptersEditor::deleteShowsNextChapter()
{
    TChaptersList chapters{MakeChapter("A", "/no/a.avi", 1, 11),
                           MakeChapter("B", "/no/b.avi", 2, 12),
                           MakeChapter("C", "/no/c.avi", 3, 13)};
    CChaptersEditor editor(&chapters, 1);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Row 1 is B, whose chapter start is 2.
    QCOMPARE(Text(editor, "EditCStart"), QString("2"));

    // Deleting B puts C on row 1: its fields show, not B's.
    Click(editor, "BtnDelete");
    QCOMPARE(Names(editor.GetWorkingList()), QStringList({"A", "C"}));
    QCOMPARE(TableTexts(editor), QStringList({"A", "C"}));
    QCOMPARE(editor.GetCurrentChapter(), 1);
    QCOMPARE(Text(editor, "EditFilename"), QString("/no/c.avi"));
    QCOMPARE(Text(editor, "EditCStart"), QString("3"));

    // Deleting the last row makes the row before it current.
    Click(editor, "BtnDelete");
    QCOMPARE(Names(editor.GetWorkingList()), QStringList({"A"}));
    QCOMPARE(editor.GetCurrentChapter(), 0);
    QCOMPARE(Text(editor, "EditCStart"), QString("1"));

    Click(editor, "BtnDelete");
    QVERIFY(editor.GetWorkingList().isEmpty());
    QCOMPARE(editor.GetCurrentChapter(), -1);
    QCOMPARE(Text(editor, "EditFilename"), QString());
    // The tool tip is cleared along with the field, since it shows the full filename when a
    // chapter is loaded.
    QVERIFY(Child<QLineEdit>(editor, "EditFilename")->toolTip().isEmpty());
    QCOMPARE(Text(editor, "EditCStart"), QString("0"));

    // Nothing left: no effect, and no chapter is edited by the other controls.
    Click(editor, "BtnDelete");
    Click(editor, "BtnCStart");
    QTest::keyClick(Child<QComboBox>(editor, "ComboPLoop"), Qt::Key_Up);
    QVERIFY(editor.GetWorkingList().isEmpty());
}

// The constructor is given -1, so no chapter is current even though the list has two.
void TestChaptersEditor::deleteWithoutCurrentRow()
{
    TChaptersList chapters{MakeChapter("A"), MakeChapter("B")};
    CChaptersEditor editor(&chapters, -1);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.GetCurrentChapter(), -1);

    // With no current chapter, neither Delete nor the filename button changes the working list.
    Click(editor, "BtnDelete");
    Click(editor, "BtnFilename");
    QVERIFY(editor.GetWorkingList() == chapters);

    Click(editor, "BtnOk");
    QCOMPARE(Names(chapters), QStringList({"A", "B"}));
}

// Ctrl+Up and Ctrl+Down swap the current chapter with its neighbour. The current row follows the
// moved chapter, and the fields keep showing it.
void TestChaptersEditor::ctrlArrowsSwapRows()
{
    TChaptersList chapters{MakeChapter("A", QString(), 1), MakeChapter("B", QString(), 2),
                           MakeChapter("C", QString(), 3)};
    CChaptersEditor editor(&chapters, 0);
    QTableWidget* table = Child<QTableWidget>(editor, "TableChapters");

    // Up on the first row and Down on the last are the table's own keys.
    QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(TableTexts(editor), QStringList({"A", "B", "C"}));

    // Trace: from A,B,C with A current, Ctrl+Down swaps rows 0 and 1 to give B,A,C. A is now at
    // row 1 and is still the only selected row.
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(TableTexts(editor), QStringList({"B", "A", "C"}));
    QCOMPARE(Names(editor.GetWorkingList()), QStringList({"B", "A", "C"}));
    QCOMPARE(editor.GetCurrentChapter(), 1);
    QCOMPARE(table->currentRow(), 1);
    QCOMPARE(table->selectedItems().size(), 1);
    // The chapter on show is still A.
    QCOMPARE(Text(editor, "EditCStart"), QString("1"));

    // The first press moves A to the last row. The second press on the last row changes nothing in
    // the order.
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(TableTexts(editor), QStringList({"B", "C", "A"}));
    QCOMPARE(editor.GetCurrentChapter(), 2);

    // A is at row 2, so Ctrl+Up swaps it with C, and the order goes back to B,A,C with A at row 1.
    QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Names(editor.GetWorkingList()), QStringList({"B", "A", "C"}));
    QCOMPARE(editor.GetCurrentChapter(), 1);

    // A plain Up moves to the row above and shows its chapter.
    QTest::keyClick(table, Qt::Key_Up);
    QCOMPARE(editor.GetCurrentChapter(), 0);
    // Row 0 now holds B, whose chapter start is 2.
    QCOMPARE(Text(editor, "EditCStart"), QString("2"));

    Click(editor, "BtnOk");
    QCOMPARE(Names(chapters), QStringList({"B", "A", "C"}));
}

// Renames chapters through the table's own cell editor, as a user typing would.
void TestChaptersEditor::renameByTyping()
{
    TChaptersList chapters{MakeChapter("A"), MakeChapter("B")};
    CChaptersEditor editor(&chapters, 1);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTableWidget* table = Child<QTableWidget>(editor, "TableChapters");

    // The table is given focus so that keyboard events reach the cell editor that editItem opens.
    table->setFocus();
    table->editItem(table->item(1, 0));
    QLineEdit* cellEditor = nullptr;
    // QTRY_VERIFY polls until the delegate's QLineEdit exists inside the viewport.
    QTRY_VERIFY((cellEditor = table->viewport()->findChild<QLineEdit*>()) != nullptr);
    // Selecting all first makes the typed text replace the old name instead of being added to it.
    cellEditor->selectAll();
    QTest::keyClicks(cellEditor, "Intro");
    QTest::keyClick(cellEditor, Qt::Key_Return);

    // The delegate commits from the event loop.
    QTRY_COMPARE(Names(editor.GetWorkingList()), QStringList({"A", "Intro"}));

    // A row edited while another is current renames its own chapter.
    QCOMPARE(editor.GetCurrentChapter(), 1);
    // Row 0 is edited while row 1 stays current. The expected order Outro,Intro shows that the
    // rename goes to the edited row's chapter.
    table->editItem(table->item(0, 0));
    QTRY_VERIFY((cellEditor = table->viewport()->findChild<QLineEdit*>()) != nullptr);
    cellEditor->selectAll();
    QTest::keyClicks(cellEditor, "Outro");
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QTRY_COMPARE(Names(editor.GetWorkingList()), QStringList({"Outro", "Intro"}));

    Click(editor, "BtnOk");
    QCOMPARE(Names(chapters), QStringList({"Outro", "Intro"}));
}

// The loop combo writes to the current chapter only. Selecting another row shows that chapter's
// value, without carrying over the combo's last index.
void TestChaptersEditor::previewLoopCombo()
{
    TChaptersList chapters{MakeChapter("A", QString(), 0, 0, 0, 0, true),
                           MakeChapter("B", QString(), 0, 0, 0, 0, false)};
    CChaptersEditor editor(&chapters, 0);
    QComboBox* loop = Child<QComboBox>(editor, "ComboPLoop");
    QCOMPARE(loop->currentIndex(), 0);

    // Down moves from Yes at index 0 to No at index 1, and the change is written to A at once.
    QTest::keyClick(loop, Qt::Key_Down);
    QCOMPARE(loop->currentIndex(), 1);
    QVERIFY(!editor.GetWorkingList().at(0).PreviewLoop);

    // B's stored loop is false, so after selecting B the combo shows No again. The next Up then
    // proves the write goes to B.
    Child<QTableWidget>(editor, "TableChapters")->selectRow(1);
    QCOMPARE(loop->currentIndex(), 1);
    QTest::keyClick(loop, Qt::Key_Up);
    QVERIFY(editor.GetWorkingList().at(1).PreviewLoop);
    QVERIFY(!editor.GetWorkingList().at(0).PreviewLoop);
}

// A chapter whose range times are all zero gets default ranges when its video opens. The chapter
// runs from 0 to the duration, and the preview runs from 0 to a tenth of the duration, which is
// 0.4 s for the 4 s clip.
void TestChaptersEditor::openSetsDefaultRanges()
{
    RequireClips();
    TChaptersList chapters{MakeChapter("A", m_Clip)};
    CChaptersEditor editor(&chapters, 0);

    // Opened before the dialog shows: the range is set, no frames yet.
    QVERIFY(editor.IsVideoOpen());
    // The duration is checked against 4 s with some tolerance, because the value the container
    // reports can differ a little.
    const double duration = editor.GetPlayer()->GetDuration();
    QVERIFY(qAbs(duration - 4.0) < 0.1);
    const SChapter& chapter = editor.GetWorkingList().first();
    QCOMPARE(chapter.ChapterStart, 0.0f);
    QCOMPARE(chapter.ChapterEnd, float(duration));
    QCOMPARE(chapter.PreviewStart, 0.0f);
    QCOMPARE(chapter.PreviewEnd, float(duration * 0.1));
    for (const char* label : FrameLabels)
        QVERIFY(!HasPicture(editor, label));

    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const CTimeBar* bar = Child<CTimeBar>(editor, "TimeBar");
    QVERIFY(bar->isEnabled());
    // Once shown, the bar is enabled and constrained to the video. Its long range equals the
    // chapter range and its short range equals the preview range.
    QVERIFY(bar->IsConstrained());
    QCOMPARE(bar->GetMaximum(), float(duration));
    QCOMPARE(bar->GetLongEnd(), float(duration));
    QCOMPARE(bar->GetShortEnd(), float(duration * 0.1));
    QCOMPARE(Text(editor, "EditCStart"), QString("0"));
    QCOMPARE(Text(editor, "EditCEnd"), QString::number(double(float(duration)), 'g', 6));
    QCOMPARE(Text(editor, "EditPEnd"), QString::number(double(float(duration * 0.1)), 'g', 6));
    for (const char* label : FrameLabels) {
        QVERIFY2(HasPicture(editor, label), label);
        const QLabel* widget = Child<QLabel>(editor, label);
        // Labels that show a frame get a black window background, and the frame is scaled to fit
        // inside the label.
        QCOMPARE(widget->palette().color(QPalette::Window), QColor(Qt::black));
        QVERIFY(widget->pixmap().width() <= widget->width());
        QVERIFY(widget->pixmap().height() <= widget->height());
    }
    QVERIFY(!editor.GetPlayer()->IsPlaying());
    // The player stays muted while nothing plays, even though the editor's volume is 255. The
    // volume test shows the slider value is passed on only while playing.
    QCOMPARE(editor.GetPlayer()->GetVolume(), 0);
}

// Runs without ffmpeg, because the file never exists. The stored times are still shown, while
// every play and set button leaves the playback state and the list unchanged.
void TestChaptersEditor::missingVideo()
{
    TChaptersList chapters{MakeChapter("A", m_Dir.filePath("missing.avi"), 1, 3, 1.5f, 2)};
    CDrivenEditor editor(&chapters, 0);
    // The palette colour is read before showing, so the check after showing proves the labels did
    // not switch to the black frame background.
    const QColor labelColour =
        Child<QLabel>(editor, "LblVideoCStart")->palette().color(QPalette::Window);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    QVERIFY(!editor.IsVideoOpen());
    QVERIFY(!Child<QWidget>(editor, "TimeBar")->isEnabled());
    for (const char* label : FrameLabels) {
        QVERIFY(!HasPicture(editor, label));
        QCOMPARE(Child<QLabel>(editor, label)->palette().color(QPalette::Window), labelColour);
    }
    QCOMPARE(Text(editor, "EditFilename"), m_Dir.filePath("missing.avi"));
    QCOMPARE(Text(editor, "EditCStart"), QString("1"));
    QCOMPARE(Text(editor, "EditPStart"), QString("1.5"));

    // A fixed position is set so that the set buttons would have a time to store if they acted.
    editor.m_Position = 2.5;
    for (const char* button : {"BtnFPlay", "BtnCPlay", "BtnPPlay", "BtnCStart", "BtnCEnd",
                               "BtnPStart", "BtnPEnd"})
        Click(editor, button);
    QVERIFY(!editor.IsVideoPlaying() && !editor.IsChapterPlaying() && !editor.IsPreviewPlaying());
    QVERIFY(editor.GetWorkingList() == chapters);
    QVERIFY(!Child<QTimer>(editor, "PlaybackTimer")->isActive());
}

// The end column chooses the expected stop time: the clip's duration for free play, the chapter
// end of 3 s, or the preview end of 2 s.
void TestChaptersEditor::playStopsAtEnd_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("end"); // "duration", "chapter" or "preview"

    QTest::newRow("free play") << "BtnFPlay" << "Free Play" << "duration";
    QTest::newRow("chapter") << "BtnCPlay" << "Chapter" << "chapter";
    QTest::newRow("preview, looping") << "BtnPPlay" << "Preview" << "preview";
}

void TestChaptersEditor::playStopsAtEnd()
{
    RequireClips();
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(QString, end);

    TChaptersList chapters{MakeChapter("A", m_Clip, 0.5f, 3.0f, 1.0f, 2.0f, true)};
    CDrivenEditor editor(&chapters, 0);
    // A volume of 180 is set so that the player's volume while playing can be told apart from both
    // the default of 255 and the muted 0.
    editor.SetVolume(180);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const CVideoPlayer* player = editor.GetPlayer();
    const double stopAt = end == "duration" ? player->GetDuration()
                          : end == "chapter" ? 3.0
                                             : 2.0;

    editor.m_Position = 0.6;
    QPushButton* play = Child<QPushButton>(editor, button.toLatin1().constData());
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(play->text(), QString("Stop"));
    QVERIFY(player->IsPlaying());
    QCOMPARE(player->GetVolume(), 180);
    QVERIFY(Child<QTimer>(editor, "PlaybackTimer")->isActive());
    // The playback timer runs every 100 ms while something plays.
    QCOMPARE(Child<QTimer>(editor, "PlaybackTimer")->interval(), 100);

    // Just before the end: playback goes on, the cursor follows.
    editor.m_Position = stopAt - 0.05;
    editor.Tick();
    QVERIFY(player->IsPlaying());
    QCOMPARE(play->text(), QString("Stop"));
    const CTimeBar* bar = Child<CTimeBar>(editor, "TimeBar");
    // The cursor may be placed up to two pixels from the exact time, so the check allows twice the
    // bar's seconds per pixel.
    QVERIFY(qAbs(bar->GetTime() - (stopAt - 0.05)) < 2 * bar->GetSecondsPerPixel());

    // At the end it stops; nothing loops.
    editor.m_Position = stopAt;
    editor.Tick();
    QVERIFY(!player->IsPlaying());
    QCOMPARE(play->text(), text);
    QVERIFY(!Child<QTimer>(editor, "PlaybackTimer")->isActive());
    // Stopping mutes the player again.
    QCOMPARE(player->GetVolume(), 0);
    QVERIFY(!editor.IsVideoPlaying() && !editor.IsChapterPlaying() && !editor.IsPreviewPlaying());
}

// The real timer and position: free play started just before the end stops
// by itself (the wait is bounded, not timed).
void TestChaptersEditor::realPlaybackStopsAtEnd()
{
    // Uses the real position and timer of CChaptersEditor instead of CDrivenEditor.
    RequireClips();
    TChaptersList chapters{MakeChapter("A", m_Clip)};
    CChaptersEditor editor(&chapters, 0);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    CTimeBar* bar = Child<CTimeBar>(editor, "TimeBar");
    // Clicking 4 pixels from the right edge of the bar for the 4 s clip places the cursor past 3.8
    // s.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, 10));
    QVERIFY(bar->GetTime() > 3.8f);

    Click(editor, "BtnFPlay");
    QVERIFY(editor.IsVideoPlaying());
    // Polls for up to 10 s until free play stops on its own.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.IsVideoPlaying(), 10000);
    QVERIFY(!editor.GetPlayer()->IsPlaying());
    QCOMPARE(Child<QPushButton>(editor, "BtnFPlay")->text(), QString("Free Play"));
    QVERIFY(bar->GetTime() >= 3.9f);
}

// One row for each range that can end exactly at the video's end.
void TestChaptersEditor::rangeEndAtDurationStops_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("chapter") << "BtnCPlay";
    QTest::newRow("preview") << "BtnPPlay";
}

// Range ends are floats. For a 2.2 s video the float end set at the end of
// the video lies just past the position the player reports there, and the
// player's position never passes the duration: playback still stops.
void TestChaptersEditor::rangeEndAtDurationStops()
{
    RequireClips();
    QFETCH(QString, button);

    TChaptersList chapters{MakeChapter("A", m_OddClip)};
    CDrivenEditor editor(&chapters, 0);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const double duration = editor.GetPlayer()->GetDuration();
    // Both ends are set at the reported duration, and each is stored as a float.
    editor.m_Position = duration;
    Click(editor, "BtnCEnd");
    Click(editor, "BtnPEnd");
    const SChapter& chapter = editor.GetWorkingList().first();
    // These checks assert the condition the test depends on: both stored ends lie just past the
    // duration, so the player's position never reaches them.
    QVERIFY(double(chapter.ChapterEnd) > duration);
    QVERIFY(double(chapter.PreviewEnd) > duration);

    editor.m_Position = 1.0;
    Click(editor, button.toLatin1().constData());
    QVERIFY(editor.GetPlayer()->IsPlaying());
    // A tick at 1 s, well inside the range, keeps playing.
    editor.Tick();
    QVERIFY(editor.GetPlayer()->IsPlaying());
    // The position is set to the duration, which stays below the stored float end. Playback must
    // stop here all the same.
    editor.m_Position = duration;
    editor.Tick();
    QVERIFY(!editor.IsChapterPlaying() && !editor.IsPreviewPlaying());
    QVERIFY(!editor.GetPlayer()->IsPlaying());
    QVERIFY(!Child<QTimer>(editor, "PlaybackTimer")->isActive());
}

// Chapter and preview play start from their range start, whatever the current position. Pressing
// the same button again stops, and another mode's button switches modes without a stop in between.
void TestChaptersEditor::playButtonsToggle()
{
    RequireClips();
    TChaptersList chapters{MakeChapter("A", m_Clip, 0.5f, 3.0f, 1.0f, 2.0f)};
    CDrivenEditor editor(&chapters, 0);
    editor.m_Position = 0.7;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const CVideoPlayer* player = editor.GetPlayer();

    // Its own button again stops.
    Click(editor, "BtnCPlay");
    QVERIFY(editor.IsChapterPlaying());
    // The position is 0.7, but playback seeks to the chapter start of 0.5.
    QCOMPARE(player->GetSeekPosition(), CVideoPlayer::SecondsToUnits(0.5f));
    Click(editor, "BtnCPlay");
    QVERIFY(!editor.IsChapterPlaying());
    QVERIFY(!player->IsPlaying());
    QCOMPARE(Child<QPushButton>(editor, "BtnCPlay")->text(), QString("Chapter"));

    // Another mode's button switches from its own starting point.
    Click(editor, "BtnCPlay");
    Click(editor, "BtnPPlay");
    QVERIFY(!editor.IsChapterPlaying());
    QVERIFY(editor.IsPreviewPlaying());
    QVERIFY(player->IsPlaying());
    // Switching to preview seeks to the preview start of 1 s and puts the Chapter button's label
    // back.
    QCOMPARE(player->GetSeekPosition(), CVideoPlayer::SecondsToUnits(1.0f));
    QCOMPARE(Child<QPushButton>(editor, "BtnCPlay")->text(), QString("Chapter"));
    QCOMPARE(Child<QPushButton>(editor, "BtnPPlay")->text(), QString("Stop"));

    const CTimeBar* bar = Child<CTimeBar>(editor, "TimeBar");
    Click(editor, "BtnFPlay");
    QVERIFY(editor.IsVideoPlaying());
    QVERIFY(!editor.IsPreviewPlaying());
    // Free play starts from the bar's current time instead of from a range start.
    QCOMPARE(player->GetSeekPosition(), CVideoPlayer::SecondsToUnits(bar->GetTime()));
    Click(editor, "BtnFPlay");
    QVERIFY(!player->IsPlaying());
}

// Each row gives a set button, the position it reads, and the four times expected afterwards.
void TestChaptersEditor::setButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("position");
    QTest::addColumn<QList<float>>("times"); // chapter start, end, preview start, end

    // Before each click: chapter 0.5 to 3, preview 1 to 2.
    QTest::newRow("chapter end") << "BtnCEnd" << 2.5 << QList<float>{0.5f, 2.5f, 1.0f, 2.0f};
    // Chapter end 1.5 falls below the preview end of 2, so the preview end is pulled back to 1.5.
    QTest::newRow("chapter end pulls the preview")
        << "BtnCEnd" << 1.5 << QList<float>{0.5f, 1.5f, 1.0f, 1.5f};
    // Chapter start 2.5 passes both preview times of 1 and 2, so the preview becomes 2.5 to 2.5
    // while the chapter end stays at 3.
    QTest::newRow("chapter start pulls the preview")
        << "BtnCStart" << 2.5 << QList<float>{2.5f, 3.0f, 2.5f, 2.5f};
    // Start 3.5 lies after the end of 3, so the two are swapped to 3 and 3.5. The preview is then
    // pulled to 3 to 3.
    QTest::newRow("chapter start after its end swaps")
        << "BtnCStart" << 3.5 << QList<float>{3.0f, 3.5f, 3.0f, 3.0f};
    // A preview start inside both ranges is stored as it is.
    QTest::newRow("preview start") << "BtnPStart" << 1.25 << QList<float>{0.5f, 3.0f, 1.25f, 2.0f};
    // A preview end of 3.5 lies past the chapter end and is limited to 3.
    QTest::newRow("preview end outside the chapter")
        << "BtnPEnd" << 3.5 << QList<float>{0.5f, 3.0f, 1.0f, 3.0f};
}

// Every set button refreshes the stored times, the fields and all four frames. Apply then carries
// the times to the caller's list.
void TestChaptersEditor::setButtons()
{
    RequireClips();
    QFETCH(QString, button);
    QFETCH(double, position);
    QFETCH(QList<float>, times);

    TChaptersList chapters{MakeChapter("A", m_Clip, 0.5f, 3.0f, 1.0f, 2.0f)};
    CDrivenEditor editor(&chapters, 0);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    editor.m_Position = position;
    Click(editor, button.toLatin1().constData());

    const SChapter& chapter = editor.GetWorkingList().first();
    const QList<float> stored{chapter.ChapterStart, chapter.ChapterEnd, chapter.PreviewStart,
                              chapter.PreviewEnd};
    QCOMPARE(stored, times);
    const QStringList fields{Text(editor, "EditCStart"), Text(editor, "EditCEnd"),
                             Text(editor, "EditPStart"), Text(editor, "EditPEnd")};
    QStringList expectedFields;
    // The fields are expected to show the same six-digit 'g' format checked in timesShowSixDigits.
    for (float t : times)
        expectedFields << QString::number(double(t), 'g', 6);
    QCOMPARE(fields, expectedFields);
    for (const char* label : FrameLabels)
        QVERIFY(HasPicture(editor, label));

    Click(editor, "BtnOk");
    QCOMPARE(chapters.first().ChapterStart, times.at(0));
    QCOMPARE(chapters.first().PreviewEnd, times.at(3));
}

// A click on the time bar emits TimeChanged once and seeks the player to that time, without
// starting playback. During chapter or preview play, a time before the range start is raised to
// that start.
void TestChaptersEditor::timeBarClickSeeks()
{
    RequireClips();
    TChaptersList chapters{MakeChapter("A", m_Clip, 1.0f, 3.0f, 2.0f, 2.5f)};
    CDrivenEditor editor(&chapters, 0);
    editor.m_Position = 1.0;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const CVideoPlayer* player = editor.GetPlayer();
    CTimeBar* bar = Child<CTimeBar>(editor, "TimeBar");
    QSignalSpy times(bar, &CTimeBar::TimeChanged);

    // x=335 lies near the middle of the 670-pixel bar. The check uses the emitted time instead of
    // a computed one.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(335, 10));
    QCOMPARE(times.size(), 1);
    QCOMPARE(player->GetSeekPosition(), CVideoPlayer::SecondsToUnits(times.at(0).at(0).toFloat()));
    QVERIFY(!player->IsPlaying());

    // During chapter play a time before the chapter is raised to its start,
    // during preview play to the preview start.
    Click(editor, "BtnCPlay");
    // x=20 lies near the left end of the bar, before both the chapter start of 1 s and the preview
    // start of 2 s.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(player->GetSeekPosition(), CVideoPlayer::SecondsToUnits(1.0f));
    QVERIFY(player->IsPlaying());
    Click(editor, "BtnPPlay");
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(player->GetSeekPosition(), CVideoPlayer::SecondsToUnits(2.0f));
    // Stops preview play so the test ends with the player halted.
    Click(editor, "BtnPPlay");
}

// SetVolume clamps its value to 0..255, so 300 becomes 255 and -4 becomes 0. The slider's value
// reaches the player only while something plays, and stopping mutes the player while the editor
// keeps its value.
void TestChaptersEditor::volume()
{
    RequireClips();
    TChaptersList chapters{MakeChapter("A", m_Clip)};
    CDrivenEditor editor(&chapters, 0);
    editor.SetVolume(100);
    QCOMPARE(editor.GetVolume(), 100);
    editor.SetVolume(300);
    QCOMPARE(editor.GetVolume(), 255);
    editor.SetVolume(-4);
    QCOMPARE(editor.GetVolume(), 0);
    editor.m_Position = 0.0;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const CVideoPlayer* player = editor.GetPlayer();
    QSlider* slider = Child<QSlider>(editor, "SliderVolume");

    // Without playback the slider only keeps its value.
    slider->setValue(90);
    QCOMPARE(player->GetVolume(), 0);
    Click(editor, "BtnFPlay");
    QCOMPARE(player->GetVolume(), 90);
    // Right arrow moves the slider by one step, from 90 to 91, and the playing player follows at
    // once.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->value(), 91);
    QCOMPARE(player->GetVolume(), 91);
    Click(editor, "BtnFPlay");
    QCOMPARE(player->GetVolume(), 0);
    QCOMPARE(editor.GetVolume(), 91);
}

// CScriptedDialogs answers the editor's file and message requests in place of real dialogs and
// records each request. A chosen file is loaded, opened and given its range. A cancelled choice
// keeps the current file, and a file that is not a video is refused with a warning.
void TestChaptersEditor::filenameButton()
{
    RequireClips();
    TChaptersList chapters{MakeChapter("A")};
    CChaptersEditor editor(&chapters, 0);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    CScriptedDialogs dialogs;

    dialogs.AnswerFile(m_Clip);
    Click(editor, "BtnFilename");
    QCOMPARE(dialogs.Asked().size(), 1);
    const SFileDialogRequest first = dialogs.LastAsked().m_Request;
    QCOMPARE(dialogs.LastAsked().m_FileMode, CUserDialogs::FileOpen);
    // The first request has no starting directory. It offers a video filter built from
    // VideoFileSuffixes, followed by All files.
    QCOMPARE(first.m_Directory, QString());
    QCOMPARE(first.m_Filters,
             QStringList({NameFilter("Videos", VideoFileSuffixes()), "All files (*)"}));
    QCOMPARE(Text(editor, "EditFilename"), m_Clip);
    // The narrow field's tool tip names the whole file.
    QCOMPARE(Child<QLineEdit>(editor, "EditFilename")->toolTip(), m_Clip);
    QCOMPARE(editor.GetWorkingList().first().Filename, m_Clip);
    QVERIFY(editor.IsVideoOpen());
    QVERIFY(Child<QWidget>(editor, "TimeBar")->isEnabled());
    // The range was all zero before, so opening the 4 s clip sets the chapter end to its duration.
    QVERIFY(editor.GetWorkingList().first().ChapterEnd > 3.9f);
    for (const char* label : FrameLabels)
        QVERIFY(HasPicture(editor, label));

    // Cancelled: the file stays; the dialog opens where it was left.
    dialogs.AnswerFile(QString(), m_Dir.path());
    Click(editor, "BtnFilename");
    QCOMPARE(dialogs.LastAsked().m_Request.m_Directory, m_Dir.path());
    QCOMPARE(editor.GetWorkingList().first().Filename, m_Clip);
    QVERIFY(editor.IsVideoOpen());

    // A shorter file limits the range set before to its own duration.
    dialogs.AnswerFile(m_ShortClip);
    Click(editor, "BtnFilename");
    QCOMPARE(editor.GetPlayer()->GetFileName(), m_ShortClip);
    const float shortEnd = float(editor.GetPlayer()->GetDuration());
    QVERIFY(qAbs(shortEnd - 2.0f) < 0.1f);
    // The chapter end of about 4 s is cut to the short clip's duration, in the list, on the bar
    // and in the field.
    QCOMPARE(editor.GetWorkingList().first().ChapterEnd, shortEnd);
    QCOMPARE(Child<CTimeBar>(editor, "TimeBar")->GetLongEnd(), shortEnd);
    QCOMPARE(Text(editor, "EditCEnd"), QString::number(double(shortEnd), 'g', 6));

    // A file that is no video is refused with a message: the chapter keeps
    // the video it had, open, with its range.
    QFile notVideo(m_Dir.filePath("notes.avi"));
    // The file has an .avi name but text content, so only its contents can mark it as not a video.
    QVERIFY(notVideo.open(QIODevice::WriteOnly));
    notVideo.write("not a video");
    notVideo.close();
    dialogs.AnswerFile(notVideo.fileName());
    Click(editor, "BtnFilename");
    QCOMPARE(dialogs.LastAsked().m_Kind, CScriptedDialogs::KindMessage);
    QCOMPARE(dialogs.LastAsked().m_Icon, CUserDialogs::IconWarning);
    // The warning names the refused file in the platform's native path form.
    QVERIFY(dialogs.LastAsked().m_Text.contains(QDir::toNativeSeparators(notVideo.fileName())));
    QCOMPARE(editor.GetWorkingList().first().Filename, m_ShortClip);
    QCOMPARE(Text(editor, "EditFilename"), m_ShortClip);
    QCOMPARE(Child<QLineEdit>(editor, "EditFilename")->toolTip(), m_ShortClip);
    QVERIFY(editor.IsVideoOpen());
    QCOMPARE(editor.GetPlayer()->GetFileName(), m_ShortClip);
    QCOMPARE(editor.GetWorkingList().first().ChapterEnd, shortEnd);
    for (const char* label : FrameLabels)
        QVERIFY(HasPicture(editor, label));
    // Each scripted answer was used by exactly one request.
    QCOMPARE(dialogs.UnansweredCount(), 0);
}

void TestChaptersEditor::shorterFileLimitsRanges_data()
{
    // Chapter start, end, preview start, end; the short clip lasts 2 s.
    QTest::addColumn<QList<float>>("before");
    QTest::addColumn<QList<float>>("after"); // -1 stands for the duration

    // Ends of 3 and 3.5 pass 2 s and are cut to the duration, while the starts of 0.5 and 1 stay.
    QTest::newRow("ends past the end")
        << QList<float>{0.5f, 3.0f, 1.0f, 3.5f} << QList<float>{0.5f, -1.0f, 1.0f, -1.0f};
    // Every time lies past 2 s, so all four become the duration, leaving zero-length ranges at the
    // end of the clip.
    QTest::newRow("wholly past the end")
        << QList<float>{2.5f, 3.5f, 3.0f, 3.2f} << QList<float>{-1.0f, -1.0f, -1.0f, -1.0f};
}

// A range picked for a longer file is limited to the new file's duration,
// and chapter and preview play over it end by themselves (real timer and
// position; the wait is bounded, not timed).
void TestChaptersEditor::shorterFileLimitsRanges()
{
    // Opens the 4 s clip with the row's ranges, then switches to the 2 s clip through the scripted
    // file dialog.
    RequireClips();
    QFETCH(QList<float>, before);
    QFETCH(QList<float>, after);

    TChaptersList chapters{
        MakeChapter("A", m_Clip, before[0], before[1], before[2], before[3], true)};
    CChaptersEditor editor(&chapters, 0);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    CScriptedDialogs dialogs;
    dialogs.AnswerFile(m_ShortClip);
    Click(editor, "BtnFilename");
    QCOMPARE(editor.GetPlayer()->GetFileName(), m_ShortClip);

    const float duration = float(editor.GetPlayer()->GetDuration());
    QList<float> expected;
    // A -1 in the after column is replaced with the measured duration before comparing.
    for (float t : after)
        expected << (t < 0.0f ? duration : t);
    const SChapter& chapter = editor.GetWorkingList().first();
    QCOMPARE(QList<float>({chapter.ChapterStart, chapter.ChapterEnd, chapter.PreviewStart,
                           chapter.PreviewEnd}),
             expected);
    const CTimeBar* bar = Child<CTimeBar>(editor, "TimeBar");
    // The time bar's long and short ranges must match the limited chapter and preview ranges.
    QCOMPARE(QList<float>({bar->GetLongStart(), bar->GetLongEnd(), bar->GetShortStart(),
                           bar->GetShortEnd()}),
             expected);
    QCOMPARE(Text(editor, "EditPEnd"), QString::number(double(expected[3]), 'g', 6));
    for (const char* label : FrameLabels)
        QVERIFY2(HasPicture(editor, label), label);

    // Each mode is started and then waited for, up to 10 s, until it stops by itself. This
    // includes the zero-length ranges of the second row.
    for (const char* button : {"BtnCPlay", "BtnPPlay"}) {
        Click(editor, button);
        QTRY_VERIFY_WITH_TIMEOUT(!editor.IsChapterPlaying() && !editor.IsPreviewPlaying(),
                                 10000);
        QVERIFY(!editor.GetPlayer()->IsPlaying());
        QVERIFY(!Child<QTimer>(editor, "PlaybackTimer")->isActive());
    }
}

// Each row pairs a set button with the frame label it updates.
void TestChaptersEditor::setDuringPlaybackTakesItsFrame_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::newRow("chapter end") << "BtnCEnd" << "LblVideoCEnd";
    QTest::newRow("preview start") << "BtnPStart" << "LblVideoPStart";
}

// A range end set while the video plays shows the frame at its time, the
// same frame it shows when set while the video is stopped, and playback goes
// on where it was.
void TestChaptersEditor::setDuringPlaybackTakesItsFrame()
{
    RequireClips();
    QFETCH(QString, button);
    QFETCH(QString, label);

    TChaptersList chapters{MakeChapter("A", m_Clip, 0.5f, 3.0f, 1.0f, 2.0f)};
    // Converts the label's pixmap to an image, so that frames from two editors can be compared
    // pixel for pixel.
    const auto shownFrame = [&label](const CChaptersEditor& editor) {
        return Child<QLabel>(editor, label.toLatin1().constData())->pixmap().toImage();
    };

    // The first editor stays stopped and records the frame that setting at 1.5 s shows.
    CDrivenEditor stopped(&chapters, 0);
    stopped.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stopped));
    stopped.m_Position = 1.5;
    Click(stopped, button.toLatin1().constData());
    const QImage expected = shownFrame(stopped);
    QVERIFY(!expected.isNull());

    // The second editor starts from the same unchanged ranges, because the first was never
    // applied.
    CDrivenEditor playing(&chapters, 0);
    playing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&playing));
    const QImage before = shownFrame(playing);
    // At its initial time this label shows a different frame, so the comparison below proves the
    // label was updated.
    QVERIFY(before != expected);
    Click(playing, "BtnFPlay");
    // The seek position when free play starts is recorded. It must be the same after the set,
    // which shows the set did not move playback.
    const qint64 playedFrom = playing.GetPlayer()->GetSeekPosition();
    playing.m_Position = 1.5;
    Click(playing, button.toLatin1().constData());
    QCOMPARE(shownFrame(playing), expected);
    QVERIFY(playing.IsVideoPlaying());
    QVERIFY(playing.GetPlayer()->IsPlaying());
    QCOMPARE(playing.GetPlayer()->GetSeekPosition(), playedFrom);
    Click(playing, "BtnFPlay");
    QVERIFY(!playing.GetPlayer()->IsPlaying());
}

// Left and Right on the time bar step one frame. A step back from 0 stays at 0, and a step during
// playback keeps playing.
void TestChaptersEditor::stepKeys()
{
    RequireClips();
    TChaptersList chapters{MakeChapter("A", m_Clip, 0.5f, 3.0f, 1.0f, 2.0f)};
    CDrivenEditor editor(&chapters, 0);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const CVideoPlayer* player = editor.GetPlayer();
    CTimeBar* bar = Child<CTimeBar>(editor, "TimeBar");
    const double rate = player->GetFrameRate();
    // The clip was made at 25 frames per second.
    QVERIFY(qAbs(rate - 25.0) < 0.01);

    editor.m_Position = 1.0;
    QTest::keyClick(bar, Qt::Key_Left);
    // One step back from 1.0 s seeks 1/25 s earlier, to 0.96 s.
    QCOMPARE(player->GetSeekPosition(), CVideoPlayer::SecondsToUnits(float(1.0 - 1.0 / rate)));
    // The cursor sits on the pixel after the time: within two pixels of it.
    QVERIFY(qAbs(bar->GetTime() - 1.0f) < 2 * bar->GetSecondsPerPixel());

    // One step back from the very start stays at the start.
    editor.m_Position = 0.0;
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(player->GetSeekPosition(), qint64(0));

    // A step forward during playback keeps it playing.
    editor.m_Position = -1.0;
    Click(editor, "BtnCPlay");
    QVERIFY(player->IsPlaying());
    QTest::keyClick(bar, Qt::Key_Right);
    QVERIFY(player->IsPlaying());
    QVERIFY(editor.IsChapterPlaying());
    Click(editor, "BtnCPlay");
    QVERIFY(!player->IsPlaying());

    // Without playback a step leaves the player halted on the next frame.
    QTest::keyClick(bar, Qt::Key_Right);
    QVERIFY(!player->IsPlaying());
}

// Three ways of leaving the dialog while something plays: close, Escape and delete. Each must stop
// playback and the timer, and none of them writes to the caller's list.
void TestChaptersEditor::closeStopsPlayback()
{
    RequireClips();
    TChaptersList chapters{MakeChapter("A", m_Clip, 0.5f, 3.0f, 1.0f, 2.0f)};
    const TChaptersList before = chapters;
    {
        CDrivenEditor editor(&chapters, 0);
        editor.m_Position = 0.6;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        Click(editor, "BtnCPlay");
        QVERIFY(editor.GetPlayer()->IsPlaying());
        editor.close();
        QVERIFY(!editor.GetPlayer()->IsPlaying());
        QVERIFY(!editor.IsChapterPlaying());
        QVERIFY(!Child<QTimer>(editor, "PlaybackTimer")->isActive());
    }
    {
        CDrivenEditor editor(&chapters, 0);
        editor.m_Position = 0.6;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        Click(editor, "BtnPPlay");
        // Escape rejects the dialog, which gives a result of 0, the same as Cancel.
        QTest::keyClick(Child<QWidget>(editor, "BtnOk"), Qt::Key_Escape);
        QCOMPARE(editor.result(), 0);
        QVERIFY(!editor.GetPlayer()->IsPlaying());
        QVERIFY(!editor.IsPreviewPlaying());
        QVERIFY(!Child<QTimer>(editor, "PlaybackTimer")->isActive());
    }
    {
        // Deleted while playing.
        CDrivenEditor* editor = new CDrivenEditor(&chapters, 0);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        Click(*editor, "BtnFPlay");
        // The editor is deleted while free play runs. The test only requires that this finishes
        // and leaves the list unchanged.
        delete editor;
    }
    QVERIFY(chapters == before);
}

// Deleting the only chapter during chapter play stops playback, closes the video, disables the bar
// and clears all four frames.
void TestChaptersEditor::deleteLastChapterClosesVideo()
{
    RequireClips();
    TChaptersList chapters{MakeChapter("A", m_Clip, 0.5f, 3.0f, 1.0f, 2.0f)};
    CDrivenEditor editor(&chapters, 0);
    editor.m_Position = 1.0;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Click(editor, "BtnCPlay");

    Click(editor, "BtnDelete");
    QVERIFY(editor.GetWorkingList().isEmpty());
    QVERIFY(!editor.IsVideoOpen());
    QVERIFY(!editor.IsChapterPlaying());
    QVERIFY(!editor.GetPlayer()->IsPlaying());
    CTimeBar* bar = Child<CTimeBar>(editor, "TimeBar");
    QVERIFY(!bar->isEnabled());
    for (const char* label : FrameLabels)
        QVERIFY(!HasPicture(editor, label));

    // Nothing left to play or set.
    for (const char* button : {"BtnFPlay", "BtnCStart", "BtnPEnd", "BtnFilename"})
        Click(editor, button);
    QVERIFY(!editor.IsVideoPlaying());

    // A new chapter starts without a video.
    Click(editor, "BtnNew");
    QVERIFY(!editor.IsVideoOpen());
    QVERIFY(!bar->isEnabled());
}

// Clicking another row stops chapter play and opens that chapter's own video. B's zero range gets
// defaults from the 2 s clip, and going back to A restores A's range unchanged.
void TestChaptersEditor::switchChapter()
{
    RequireClips();
    TChaptersList chapters{MakeChapter("A", m_Clip, 0.5f, 3.0f, 1.0f, 2.0f),
                           MakeChapter("B", m_ShortClip)};
    CDrivenEditor editor(&chapters, 0);
    editor.m_Position = 1.0;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Click(editor, "BtnCPlay");

    QTableWidget* table = Child<QTableWidget>(editor, "TableChapters");
    const QRect row1 = table->visualItemRect(table->item(1, 0));
    // The click lands on the centre of row 1, as a mouse selection would.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row1.center());
    QCOMPARE(editor.GetCurrentChapter(), 1);
    QVERIFY(!editor.IsChapterPlaying());
    QCOMPARE(editor.GetPlayer()->GetFileName(), m_ShortClip);
    const double duration = editor.GetPlayer()->GetDuration();
    QVERIFY(qAbs(duration - 2.0) < 0.1);
    QCOMPARE(Text(editor, "EditCEnd"), QString::number(double(float(duration)), 'g', 6));
    QCOMPARE(Child<CTimeBar>(editor, "TimeBar")->GetMaximum(), float(duration));

    // Back to the first chapter: its own range, unchanged.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(0, 0)).center());
    QCOMPARE(editor.GetCurrentChapter(), 0);
    QCOMPARE(Text(editor, "EditCEnd"), QString("3"));
    // The bar's long range is reset to A's chapter start of 0.5.
    QCOMPARE(Child<CTimeBar>(editor, "TimeBar")->GetLongStart(), 0.5f);
    QCOMPARE(editor.GetWorkingList().at(0).ChapterEnd, 3.0f);
}

// QTEST_MAIN creates the application and runs the test slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestChaptersEditor)
#include "tst_chapterseditor.moc"
