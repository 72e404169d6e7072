/*
 * Unit tests for the property sheet's cells and editors, each slot driving one component on its
 * own rather than the whole sheet. Data-driven slots pair a _data table with a slot that fetches
 * one row and compares. Modal popups are answered by a CModalWatcher built before the click that
 * opens them, because that click returns only after the popup closes. Pixel checks go through
 * Transparent and Colour, which compare against the Black and Grey constants. Loading a file in
 * the text popup is scripted through CScriptedDialogs, which also records every question asked.
 */
#include "document/CObjectProperty.h"
#include "base/FileFilters.h"
#include "forms/CScriptedDialogs.h"
#include "widgets/CEditorFilename.h"
#include "widgets/CEditorNumber.h"
#include "widgets/CEditorText.h"
#include "widgets/CEditorTextPopup.h"
#include "widgets/CPropertiesEditor.h"
#include "widgets/CPropertiesTable.h"
#include "widgets/CTableCellNumber.h"
#include "widgets/CTableCellPlain.h"
#include "widgets/CTableLine.h"
#include "widgets/FormatValueList.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QtTest>

#include "../support/FileFaults.h"

#include <functional>

namespace {

// Runs an action on the modal dialog as soon as it is shown, once.
class CModalWatcher
{
public:
    // Polls every 10 ms from inside the nested event loop of the modal dialog. It must be built
    // before the blocking click, or nothing runs while the dialog is open. Once it has fired it
    // stays stopped, so a second dialog needs a second watcher.
    explicit CModalWatcher(std::function<void(QWidget*)> action)
    {
        m_Timer.setInterval(10);
        // Capturing this is sound because the timer is a member: destroying the watcher destroys
        // the timer and its connection with it.
        QObject::connect(&m_Timer, &QTimer::timeout, [this, action]() {
            QWidget* modal = QApplication::activeModalWidget();
            // Ticks before the dialog exists or becomes visible are skipped, and the timer keeps
            // polling.
            if (!modal || !modal->isVisible())
                return;
            // The timer is stopped before the action so that a nested event loop started by the
            // action cannot run the action a second time.
            m_Timer.stop();
            action(modal);
        });
        m_Timer.start();
    }

private:
    QTimer m_Timer;
};

// Tests only the alpha channel, so any fully transparent pixel counts, whatever its colour bits
// hold.
bool Transparent(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

// Forces alpha to 0xff so the result can be compared with qRgb values, which are always opaque.
// For example, 0x80888888 becomes 0xff888888, which equals Grey.
QRgb Colour(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}

const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(0x88, 0x88, 0x88);

} // namespace

class TestPropertyCells : public QObject
{
    Q_OBJECT

private slots:
    void formatValueList_data();
    void formatValueList();
    void positionPictures();
    void numberFormat_data();
    void numberFormat();
    void numberValidatorsUseCLocale();
    void fileFilters_data();
    void fileFilters();
    void textDialog();
    void textDialogLoad();
    void textDialogWritesBackAtOnce();
    void plainCellAlignment();
};

void TestPropertyCells::formatValueList_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expected");

    // Each format letter takes one value in order. "b" shows Yes or No instead of a number.
    QTest::newRow("si") << QByteArray("si") << QVariantList{"Arial", 12} << "[ Arial, 12 ]";
    QTest::newRow("b true") << QByteArray("b") << QVariantList{true} << "[ Yes ]";
    QTest::newRow("b false") << QByteArray("b") << QVariantList{false} << "[ No ]";
    QTest::newRow("iii") << QByteArray("iii") << QVariantList{1, -2, 300} << "[ 1, -2, 300 ]";
    // With no letters only the brackets and their inner spaces remain, giving "[  ]" with two
    // spaces.
    QTest::newRow("empty") << QByteArray("") << QVariantList{} << "[  ]";
    // A letter with no value left is shown as 0: "ii" with {4} gives "[ 4, 0 ]".
    QTest::newRow("missing value") << QByteArray("ii") << QVariantList{4} << "[ 4, 0 ]";
}

void TestPropertyCells::formatValueList()
{
    QFETCH(QByteArray, format);
    QFETCH(QVariantList, values);
    QFETCH(QString, expected);
    QCOMPARE(FormatValueList(format.constData(), values), expected);
}

void TestPropertyCells::positionPictures()
{
    // Collapsed picture: a 16x22 black square outline from 5 to 13 on both axes, with the plus
    // arms at distance 2 from the centre (9,9). The inside corner (6,6) and the points just
    // outside the box stay transparent.
    const QImage plus = CTableLine::PositionPicture(POSITION_COLLAPSED).toImage();
    QCOMPARE(plus.size(), QSize(16, 22));
    for (int i = 5; i <= 13; ++i) {
        QCOMPARE(Colour(plus, i, 5), Black);
        QCOMPARE(Colour(plus, i, 13), Black);
        QCOMPARE(Colour(plus, 5, i), Black);
        QCOMPARE(Colour(plus, 13, i), Black);
    }
    QCOMPARE(Colour(plus, 7, 9), Black);
    QCOMPARE(Colour(plus, 11, 9), Black);
    QCOMPARE(Colour(plus, 9, 7), Black);
    QCOMPARE(Colour(plus, 9, 11), Black);
    QVERIFY(Transparent(plus, 6, 6));
    QVERIFY(Transparent(plus, 9, 14));
    QVERIFY(Transparent(plus, 4, 9));

    // Expanded picture: the centre is black, but (9,7) is transparent because there is no vertical
    // arm. A grey line runs from below the box down to the bottom row, 21.
    const QImage minus = CTableLine::PositionPicture(POSITION_EXPANDED).toImage();
    QCOMPARE(minus.size(), QSize(16, 22));
    QCOMPARE(Colour(minus, 9, 9), Black);
    QVERIFY(Transparent(minus, 9, 7));
    QCOMPARE(Colour(minus, 9, 14), Grey);
    QCOMPARE(Colour(minus, 9, 21), Grey);

    // Child picture is 32 wide: a grey vertical line spans the full height at x 9, and a grey
    // branch at y 10 leads right.
    const QImage child = CTableLine::PositionPicture(POSITION_CHILD).toImage();
    QCOMPARE(child.size(), QSize(32, 22));
    QCOMPARE(Colour(child, 9, 0), Grey);
    QCOMPARE(Colour(child, 9, 21), Grey);
    QCOMPARE(Colour(child, 20, 10), Grey);
    QCOMPARE(Colour(child, 28, 10), Grey); // right end of the circle
    QCOMPARE(Colour(child, 26, 8), Grey);  // top of the circle
    QVERIFY(Transparent(child, 26, 10));   // the circle is open inside
    QVERIFY(Transparent(child, 29, 10));

    // Last-child picture: the vertical line stops at y 10, so everything below it is transparent.
    const QImage last = CTableLine::PositionPicture(POSITION_LAST_CHILD).toImage();
    QCOMPARE(last.size(), QSize(32, 22));
    QCOMPARE(Colour(last, 9, 10), Grey);
    QVERIFY(Transparent(last, 9, 11));
    QVERIFY(Transparent(last, 9, 21));

    // The values 3, 4 and 7, cast to TLinePosition, must give fully transparent 16x22 pictures.
    for (int position : {3, 4, 7}) {
        const QImage blank = CTableLine::PositionPicture(TLinePosition(position)).toImage();
        QCOMPARE(blank.size(), QSize(16, 22));
        for (int y = 0; y < blank.height(); ++y)
            for (int x = 0; x < blank.width(); ++x)
                QVERIFY(Transparent(blank, x, y));
    }
}

void TestPropertyCells::numberFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    // The expectations follow six significant digits: 999999 stays as it is, 1234567 becomes
    // 1.23457e+06, and 3.14159265 becomes 3.14159.
    QTest::newRow("small integer") << 42.0 << "42";
    QTest::newRow("six digits") << 999999.0 << "999999";
    QTest::newRow("seven digits") << 1234567.0 << "1.23457e+06";
    QTest::newRow("real") << 0.1 << "0.1";
    QTest::newRow("rounded real") << 3.14159265 << "3.14159";
    QTest::newRow("negative") << -2147483648.0 << "-2.14748e+09";
}

void TestPropertyCells::numberFormat()
{
    QFETCH(double, value);
    QFETCH(QString, shown);

    // The cell takes its text from the record. The editor it creates must show the same text, and
    // the cell must keep a pointer to that editor.
    SNumberRecord record;
    record.m_Integer = false;
    record.m_Value = value;
    record.m_Minimum = -1e9;
    record.m_Maximum = 1e9;
    CTableCellNumber cell(record);
    QCOMPARE(cell.text(), shown);
    QWidget parent;
    auto* editor = dynamic_cast<CEditorNumber*>(cell.createEditor(&parent));
    QVERIFY(editor);
    QCOMPARE(editor->text(), shown);
    QCOMPARE(cell.Editor(), editor);
}

void TestPropertyCells::numberValidatorsUseCLocale()
{
    const QLocale before;
    // A German default locale would accept a comma as the decimal sign. The checks below expect
    // the validators to keep to C-locale rules anyway.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QWidget parent;
    CEditorNumber real(&parent, false, -1000, 1000, 1000);
    // An integer editor from 0 to 255: 255 passes and 256 is not acceptable, so the range reaches
    // the validator.
    CEditorNumber integer(&parent, true, 0, 255, 0);
    QString text = "2.5";
    int position = 0;
    QCOMPARE(real.validator()->validate(text, position), QValidator::Acceptable);
    text = "1e2";
    QCOMPARE(real.validator()->validate(text, position), QValidator::Acceptable);
    text = "2,5";
    QVERIFY(real.validator()->validate(text, position) != QValidator::Acceptable);
    text = "255";
    QCOMPARE(integer.validator()->validate(text, position), QValidator::Acceptable);
    text = "256";
    QVERIFY(integer.validator()->validate(text, position) != QValidator::Acceptable);
    // The default locale is restored before the last check, so later tests do not run in German.
    QLocale::setDefault(before);
    QCOMPARE(real.alignment() & Qt::AlignRight, Qt::AlignRight);
}

void TestPropertyCells::fileFilters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("text");

    // Each filter index maps to one name filter. Index 0 gives an empty pattern, and both 9 and -1
    // fall back to "All files (*)".
    QTest::newRow("0") << 0 << "None ()";
    QTest::newRow("1") << 1 << "Projects (*.zkp)";
    QTest::newRow("2") << 2 << "Published files (*.zkv)";
    QTest::newRow("3") << 3 << "Text files (*.txt *.text)";
    // Rows 4 and 5 are built with the same helpers as the expected text, so they follow whatever
    // suffix lists those helpers return.
    QTest::newRow("4") << 4 << NameFilter("Images", ImageFileSuffixes());
    QTest::newRow("5") << 5 << NameFilter("Videos", VideoFileSuffixes());
    QTest::newRow("6") << 6 << "Scenes (*.scn)";
    QTest::newRow("9") << 9 << "All files (*)";
    QTest::newRow("-1") << -1 << "All files (*)";
}

void TestPropertyCells::fileFilters()
{
    QFETCH(int, filter);
    QFETCH(QString, text);
    QCOMPARE(CEditorFilename::FilterText(filter), text);
}

void TestPropertyCells::textDialog()
{
    QWidget parent;
    auto* editor = new CEditorText(&parent);
    editor->LineEdit()->setText("short");
    QSignalSpy changed(editor, &CEditorText::ValueChanged);

    QString opened;
    // Any modal that is not the text popup is closed so the click returns instead of hanging. The
    // popup has to open on the line edit's current text.
    CModalWatcher accept([&](QWidget* modal) {
        auto* popup = qobject_cast<CEditorTextPopup*>(modal);
        if (!popup) {
            modal->close();
            return;
        }
        opened = popup->TextEdit()->toPlainText();
        // Text with several lines and markup must come back as plain text in the line edit.
        popup->TextEdit()->setPlainText("a longer\ntext <b>");
        popup->findChild<QPushButton*>("Ok")->click();
    });
    editor->Button()->click();
    QCOMPARE(opened, QString("short"));
    QCOMPARE(editor->LineEdit()->text(), QString("a longer\ntext <b>"));
    // Accepting the popup emits ValueChanged exactly once.
    QCOMPARE(changed.count(), 1);

    // The first watcher has already stopped, so the second popup needs its own watcher. Here the
    // edited text must be thrown away and no further signal may come.
    CModalWatcher cancel([&](QWidget* modal) {
        if (auto* popup = qobject_cast<CEditorTextPopup*>(modal))
            popup->TextEdit()->setPlainText("thrown away");
        if (auto* button = modal->findChild<QPushButton*>("Cancel"))
            button->click();
        else
            modal->close();
    });
    editor->Button()->click();
    QCOMPARE(editor->LineEdit()->text(), QString("a longer\ntext <b>"));
    QCOMPARE(changed.count(), 1);
}

void TestPropertyCells::textDialogLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("caption.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Loaded caption\nsecond line");
    file.close();

    const QString pipe = dir.filePath("pipe.txt");
    // The pipe is a FIFO: opening it for reading would block until a writer appeared.
    QVERIFY(MakeFifo(pipe));

    // Supplies answers to the popup's file questions from a queue and records every question,
    // including the message boxes.
    CScriptedDialogs dialogs;
    CEditorTextPopup popup(nullptr);
    popup.TextEdit()->setPlainText("before");
    auto* load = popup.findChild<QPushButton*>("Load");
    QVERIFY(load);

    // A file that cannot be read changes nothing and is said in an error box
    // naming it; a pipe is never opened (it would wait for a writer).
    CPipeWatch watch(pipe);
    // The three unreadable cases are a missing file, the FIFO and a directory.
    for (const QString& bad : {dir.filePath("missing.txt"), pipe, dir.path()}) {
        dialogs.Clear();
        dialogs.AnswerFile(bad);
        load->click();
        QCOMPARE(popup.TextEdit()->toPlainText(), QString("before"));
        // Each bad load asks two questions: the file choice, then the critical message naming the
        // path.
        QCOMPARE(dialogs.Asked().size(), 2);
        QCOMPARE(dialogs.LastAsked().m_Kind, CScriptedDialogs::KindMessage);
        QCOMPARE(dialogs.LastAsked().m_Icon, CUserDialogs::IconCritical);
        QVERIFY(dialogs.LastAsked().m_Text.contains(bad));
    }
    QVERIFY(!watch.Opened());

    dialogs.Clear();
    // Two answers are queued: a real file for the first click, then an empty name, which the
    // second click must treat as a cancel.
    dialogs.AnswerFile(file.fileName());
    dialogs.AnswerFile(QString());
    load->click();
    QCOMPARE(popup.TextEdit()->toPlainText(), QString("Loaded caption\nsecond line"));
    load->click(); // cancelled
    QCOMPARE(popup.TextEdit()->toPlainText(), QString("Loaded caption\nsecond line"));

    // Only the two file questions were asked after the Clear. The cancel produced no message box.
    QCOMPARE(dialogs.Asked().size(), 2);
    QCOMPARE(dialogs.LastAsked().m_Request.m_Filters,
             (QStringList{"Text files (*.txt *.text)", "All files (*)"}));
    QCOMPARE(dialogs.UnansweredCount(), 0);
}

void TestPropertyCells::textDialogWritesBackAtOnce()
{
    // The sheet is shown and exposed so that setting the current cell opens a real editor.
    CPropertiesEditor sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    CObjectPropertyText text("Caption", nullptr, QString());
    // Cleared with no view. Only the Modified signal is watched here.
    sheet.SltClear(nullptr);
    sheet.SltAddProperty(PROPERTY_TEXT, &text, false);
    QSignalSpy modified(&sheet, &CPropertiesEditor::Modified);

    sheet.Table()->setCurrentCell(0, 1);
    auto* editor = qobject_cast<CEditorText*>(sheet.Table()->Cell(0, 1)->Editor());
    QVERIFY(editor);
    CModalWatcher accept([](QWidget* modal) {
        auto* popup = qobject_cast<CEditorTextPopup*>(modal);
        if (!popup) {
            modal->close();
            return;
        }
        popup->TextEdit()->setPlainText("From the dialog");
        popup->findChild<QPushButton*>("Ok")->click();
    });
    editor->Button()->click();
    // Taken while the edit is still open.
    QCOMPARE(text.m_Caption, QString("From the dialog"));
    QVERIFY(text.m_Changed);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(sheet.Table()->Cell(0, 1)->Editor(), editor);
    // text was declared after sheet and so is destroyed first. Clearing here keeps the sheet from
    // holding the property's pointer at that moment.
    sheet.SltClear(nullptr);
}

void TestPropertyCells::plainCellAlignment()
{
    // Text that reads as a number is right-aligned, and other text is left-aligned. Plain cells
    // are never editable.
    CTableCellPlain number("1.5e+06", QPixmap());
    QCOMPARE(number.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    CTableCellPlain word("Arial", QPixmap());
    QCOMPARE(word.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(word.flags() & Qt::ItemIsEditable, Qt::ItemFlags());
}

QTEST_MAIN(TestPropertyCells)
#include "tst_propertycells.moc"
