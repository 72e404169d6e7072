/*
 * Checks the project options dialog against a reference form: widget names, parents, texts and
 * arrangement, font scaling, the screen-size combo box, the passing of SProjectOptions through
 * SetOptions and GetOptions, the Acknowledge signal and the file pickers. Two tables in the
 * anonymous namespace drive most tests. FileEdits pairs each file line edit and its browse button
 * with a member pointer into SProjectOptions, so one loop can fill, read or compare every file
 * field. FormWidgets lists every widget with its parent and reference rectangle. File pickers are
 * answered by CScriptedDialogs, which takes queued answers and records each request so tests can
 * inspect the starting directory and filters.
 */
#include "forms/CProjectOptions.h"
#include "FormLayoutSupport.h"
#include "base/FileFilters.h"
#include "forms/CScriptedDialogs.h"

#include <QApplication>
#include <QScopeGuard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

// The line edits of the form and the record field each one shows.
struct SFieldEdit
{
    // objectName of the QLineEdit that shows the field.
    const char* m_Edit;
    // objectName of the push button that opens a file picker for the same field.
    const char* m_Button;
    // Member pointer, so record.*m_Field reads or writes the matching string of any
    // SProjectOptions.
    QString SProjectOptions::*m_Field;
};

const QList<SFieldEdit>& FileEdits()
{
    // Built once on first call; filePickers relies on this order, so BackNormal is index 0 and
    // NextClick index 9.
    static const QList<SFieldEdit> edits = {
        {"EditBackNormal", "BtnBackNormal", &SProjectOptions::BackNormal},
        {"EditBackOver", "BtnBackOver", &SProjectOptions::BackOver},
        {"EditBackClick", "BtnBackClick", &SProjectOptions::BackClick},
        {"EditBoot", "BtnBoot", &SProjectOptions::Boot},
        {"EditPrevNormal", "BtnPrevNormal", &SProjectOptions::PrevNormal},
        {"EditPrevOver", "BtnPrevOver", &SProjectOptions::PrevOver},
        {"EditPrevClick", "BtnPrevClick", &SProjectOptions::PrevClick},
        {"EditNextNormal", "BtnNextNormal", &SProjectOptions::NextNormal},
        {"EditNextOver", "BtnNextOver", &SProjectOptions::NextOver},
        {"EditNextClick", "BtnNextClick", &SProjectOptions::NextClick},
    };
    return edits;
}

QLineEdit* Edit(QWidget& dialog, const char* name)
{
    // Yields null when no line edit has that name; callers dereference it directly.
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

void Click(QWidget& dialog, const char* name)
{
    auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    // A real left click, so the button's clicked signal and the dialog's slots run as for a user.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Every widget of the form: its parent, its reference geometry and its text.
struct SFormWidget
{
    const char* m_Name;
    // objectName of the expected parent; "Project options" is the dialog itself, the tab names are
    // the pages.
    const char* m_Parent;
    // Not compared as-is; textsFit passes these to ArrangementBreaks, which checks that the form
    // keeps this arrangement of rows and columns.
    QRect m_Reference;
    // Empty for widgets whose text is not checked, and for line edits, which must start empty.
    const char* m_Text;
};

const QList<SFormWidget>& FormWidgets()
{
    static const QList<SFormWidget> widgets = {
        {"LblSize", "tab", QRect(10, 20, 70, 20), "Screen size"},
        {"ComboSize", "tab", QRect(80, 20, 180, 20), ""},
        {"LblBack", "tab", QRect(10, 60, 70, 20), "Back button"},
        {"LblBackNormal", "tab", QRect(90, 60, 40, 20), "Normal"},
        {"EditBackNormal", "tab", QRect(140, 60, 160, 20), ""},
        {"BtnBackNormal", "tab", QRect(304, 60, 22, 20), "..."},
        {"LblBackOver", "tab", QRect(90, 90, 40, 20), "Over"},
        {"EditBackOver", "tab", QRect(140, 90, 160, 20), ""},
        {"BtnBackOver", "tab", QRect(304, 90, 22, 20), "..."},
        {"LblBackClick", "tab", QRect(90, 120, 40, 20), "Click"},
        {"EditBackClick", "tab", QRect(140, 120, 160, 20), ""},
        {"BtnBackClick", "tab", QRect(304, 120, 22, 20), "..."},
        {"LblBoot", "tab", QRect(10, 160, 120, 20), "Boot image (mpeg)"},
        {"EditBoot", "tab", QRect(140, 160, 160, 20), ""},
        {"BtnBoot", "tab", QRect(304, 160, 22, 20), "..."},
        {"LblTitle", "tab", QRect(10, 200, 70, 20), "Title"},
        {"EditTitle", "tab", QRect(80, 200, 180, 20), ""},
        {"LblPrev", "tab_2", QRect(10, 20, 70, 20), "Prev button"},
        {"LblPrevNormal", "tab_2", QRect(90, 20, 40, 20), "Normal"},
        {"EditPrevNormal", "tab_2", QRect(140, 20, 160, 20), ""},
        {"BtnPrevNormal", "tab_2", QRect(304, 20, 22, 20), "..."},
        {"LblPrevOver", "tab_2", QRect(90, 50, 40, 20), "Over"},
        {"EditPrevOver", "tab_2", QRect(140, 50, 160, 20), ""},
        {"BtnPrevOver", "tab_2", QRect(304, 50, 22, 20), "..."},
        {"LblPrevClick", "tab_2", QRect(90, 80, 40, 20), "Click"},
        {"EditPrevClick", "tab_2", QRect(140, 80, 160, 20), ""},
        {"BtnPrevClick", "tab_2", QRect(304, 80, 22, 20), "..."},
        {"LblNext", "tab_2", QRect(10, 120, 70, 20), "Next button"},
        {"LblNextNormal", "tab_2", QRect(90, 120, 40, 20), "Normal"},
        {"EditNextNormal", "tab_2", QRect(140, 120, 160, 20), ""},
        {"BtnNextNormal", "tab_2", QRect(304, 120, 22, 20), "..."},
        {"LblNextOver", "tab_2", QRect(90, 150, 40, 20), "Over"},
        {"EditNextOver", "tab_2", QRect(140, 150, 160, 20), ""},
        {"BtnNextOver", "tab_2", QRect(304, 150, 22, 20), "..."},
        {"LblNextClick", "tab_2", QRect(90, 180, 40, 20), "Click"},
        {"EditNextClick", "tab_2", QRect(140, 180, 160, 20), ""},
        {"BtnNextClick", "tab_2", QRect(304, 180, 22, 20), "..."},
        {"LblAuthor", "tab_3", QRect(10, 20, 50, 20), "Author"},
        {"EditAuthor", "tab_3", QRect(60, 20, 260, 20), ""},
        {"LblComment", "tab_3", QRect(10, 60, 50, 20), "Comment"},
        {"EditComment", "tab_3", QRect(60, 60, 260, 190), ""},
        {"BtnOk", "Project options", QRect(90, 330, 82, 26), "Ok"},
        {"BtnCancel", "Project options", QRect(190, 330, 82, 26), "Cancel"},
        {"tabAbout", "Project options", QRect(10, 10, 340, 310), ""},
    };
    return widgets;
}

} // namespace

class TestProjectOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void widgets_data();
    void widgets();
    void textsFit_data();
    void textsFit();
    void dialogFrame();
    void openingTabAndFocus_data();
    void openingTabAndFocus();
    void screenSize_data();
    void screenSize();
    void fieldsPassThroughUnchanged();
    void fileNamesShowWhole_data();
    void fileNamesShowWhole();
    void commentComesBackExactly_data();
    void commentComesBackExactly();
    void okAcknowledgesWhileOpen();
    void cancelAndEscapeDoNotAcknowledge_data();
    void cancelAndEscapeDoNotAcknowledge();
    void filePickers();
    void cancelledPickerKeepsTextButMovesDirectory();
};

void TestProjectOptionsDialog::widgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    // One row per widget, named after it, so a failure names the widget.
    for (const SFormWidget& widget : FormWidgets())
        QTest::newRow(widget.m_Name) << widget.m_Name << widget.m_Parent << widget.m_Text;
}

void TestProjectOptionsDialog::widgets()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, text);

    CProjectOptions dialog;
    auto* widget = dialog.findChild<QWidget*>(name);
    QVERIFY(widget);
    QVERIFY(widget->parentWidget());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    // Only labels, buttons and line edits have their text checked; the combo box, text edit and
    // tab widget are checked for their parent only.
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        QVERIFY(edit->text().isEmpty());
}

void TestProjectOptionsDialog::textsFit_data()
{
    QTest::addColumn<int>("extraPoints");
    QTest::newRow("system font") << 0;
    QTest::newRow("larger font") << 4;
}

// Every label, button and combo box shows its whole text on every page, at
// the system font and at a larger one, and the form keeps the reference
// arrangement of rows and columns.
void TestProjectOptionsDialog::textsFit()
{
    QFETCH(int, extraPoints);
    // Created before the dialog, so the dialog is built while it is in effect; 0 extra points
    // keeps the system font.
    const FormLayout::CLargerFont font(extraPoints);

    CProjectOptions dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog may grow for a larger font but never drops below the reference 361 by 362.
    QVERIFY(dialog.width() >= 361 && dialog.height() >= 362);
    auto* tabs = dialog.findChild<QTabWidget*>("tabAbout");
    for (int page = 0; page < tabs->count(); ++page) {
        // Each page is made current and events processed, so its widgets are laid out and visible
        // when measured.
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const QStringList problems = FormLayout::TextsThatDoNotFit(&dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
    QList<FormLayout::SReference> reference;
    for (const SFormWidget& widget : FormWidgets())
        reference << FormLayout::SReference{widget.m_Name, widget.m_Reference};
    // Each entry returned describes one place where the arrangement differs from the reference.
    const QStringList breaks = FormLayout::ArrangementBreaks(&dialog, reference);
    QVERIFY2(breaks.isEmpty(), qPrintable(breaks.join("; ")));
}

void TestProjectOptionsDialog::dialogFrame()
{
    CProjectOptions dialog;
    QCOMPARE(dialog.objectName(), QString("Project options"));
    QCOMPARE(dialog.windowTitle(), QString("Project options"));
    // At least the reference size, and no smaller than the layouts need.
    QCOMPARE(dialog.size(), QSize(361, 362).expandedTo(dialog.minimumSizeHint()));

    auto* tabs = dialog.findChild<QTabWidget*>("tabAbout");
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->widget(0)->objectName(), QString("tab"));
    QCOMPARE(tabs->widget(1)->objectName(), QString("tab_2"));
    QCOMPARE(tabs->widget(2)->objectName(), QString("tab_3"));
    QCOMPARE(tabs->tabText(0), QString("General"));
    QCOMPARE(tabs->tabText(1), QString("Galleries"));
    QCOMPARE(tabs->tabText(2), QString("About"));

    auto* combo = dialog.findChild<QComboBox*>("ComboSize");
    QVERIFY(combo);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QString("352x288 - CIF (PAL)"));
    QCOMPARE(combo->itemText(1), QString("352x240 - CIF (NTSC)"));
    QCOMPARE(combo->itemText(2), QString("320x240 - NTSC"));
    QCOMPARE(combo->currentIndex(), 0);

    // Arguments are the opening tab index, parent, name and modal, as the named and modal checks
    // show.
    CProjectOptions named(0, nullptr, "Options");
    QCOMPARE(named.objectName(), QString("Options"));
    CProjectOptions modal(0, nullptr, nullptr, true);
    QVERIFY(modal.isModal());
}

void TestProjectOptionsDialog::openingTabAndFocus_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("page");
    QTest::newRow("general") << 0 << "tab";
    QTest::newRow("galleries") << 1 << "tab_2";
    QTest::newRow("about") << 2 << "tab_3";
}

void TestProjectOptionsDialog::openingTabAndFocus()
{
    QFETCH(int, tab);
    QFETCH(QString, page);

    CProjectOptions dialog(tab);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* tabs = dialog.findChild<QTabWidget*>("tabAbout");
    QCOMPARE(tabs->currentWidget()->objectName(), page);
    QVERIFY(dialog.focusWidget());
    // The OK button gets focus whatever page opens, so Return confirms at once.
    QCOMPARE(dialog.focusWidget()->objectName(), QString("BtnOk"));
}

void TestProjectOptionsDialog::screenSize_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("shownEntry");
    QTest::addColumn<QSize>("confirmed");

    QTest::newRow("PAL") << QSize(352, 288) << 0 << QSize(352, 288);
    QTest::newRow("CIF NTSC") << QSize(352, 240) << 1 << QSize(352, 240);
    QTest::newRow("NTSC") << QSize(320, 240) << 2 << QSize(320, 240);
    // Only a project file can carry other sizes; the form offers the first.
    QTest::newRow("from a file") << QSize(640, 480) << 0 << QSize(352, 288);
    // Width and height swapped do not match an entry, so orientation counts.
    QTest::newRow("swapped") << QSize(240, 352) << 0 << QSize(352, 288);
}

void TestProjectOptionsDialog::screenSize()
{
    QFETCH(QSize, stored);
    QFETCH(int, shownEntry);
    QFETCH(QSize, confirmed);

    SProjectOptions record;
    record.SizeWidth = stored.width();
    record.SizeHeight = stored.height();
    CProjectOptions dialog;
    dialog.SetOptions(record);
    // A size the combo does not offer shows entry 0.
    QCOMPARE(dialog.findChild<QComboBox*>("ComboSize")->currentIndex(), shownEntry);

    SProjectOptions back;
    dialog.GetOptions(back);
    // GetOptions reports the combo's current entry, not the stored size, so 640 by 480 comes back
    // as 352 by 288.
    QCOMPARE(QSize(back.SizeWidth, back.SizeHeight), confirmed);

    // Choosing another entry in the combo box is what GetOptions reports.
    auto* combo = dialog.findChild<QComboBox*>("ComboSize");
    // Entry 2 is the 320 by 240 item listed in dialogFrame.
    combo->setCurrentIndex(2);
    dialog.GetOptions(back);
    QCOMPARE(QSize(back.SizeWidth, back.SizeHeight), QSize(320, 240));
}

// How much of a line edit's text is on show: the distance its cursor travels
// from the first to the past-the-end position (the field scrolls by less than
// the text's width when it cannot show the text whole).
int ShownTextWidth(QLineEdit* edit)
{
    // Cursor at the start scrolls the field to show the beginning.
    edit->setCursorPosition(0);
    edit->grab(); // the scroll offset is worked out when the field paints
    // x of the cursor's centre in the field's coordinates.
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // Past-the-end position, as int because QString::size may be wider.
    edit->setCursorPosition(int(edit->text().size()));
    edit->grab();
    // Equals the text's width when it fits; less when the field had to scroll to reach the end.
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - start;
}

void TestProjectOptionsDialog::fileNamesShowWhole_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("whole");
    QTest::newRow("relative") << "../pictures/" << true;
    QTest::newRow("absolute") << "/home/author/shows/pictures/" << true;
    QTest::newRow("wider than half the screen")
        << QString("/home/author/presentations/").repeated(6) << false;
}

void TestProjectOptionsDialog::fileNamesShowWhole()
{
    QFETCH(QString, folder);
    QFETCH(bool, whole);

    SProjectOptions record;
    // A size the combo offers, so only the file names vary between rows.
    record.SizeWidth = 352;
    record.SizeHeight = 288;
    int i = 0;
    for (const SFieldEdit& edit : FileEdits())
        record.*edit.m_Field = folder + QStringLiteral("button-state-%1.png").arg(i++);

    CProjectOptions dialog;
    dialog.SetOptions(record);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect screen = dialog.screen()->availableGeometry();
    const int screenWidth = screen.width();
    QVERIFY(dialog.width() <= screenWidth);
    // It was placed with its final size: centred, not grown to the right.
    QVERIFY2(qAbs(dialog.frameGeometry().center().x() - screen.center().x()) <= 2,
             qPrintable(QString::number(dialog.frameGeometry().center().x())));

    for (const SFieldEdit& edit : FileEdits()) {
        QLineEdit* field = Edit(dialog, edit.m_Edit);
        // The field lies inside its page, on the dialog.
        dialog.findChild<QTabWidget*>()->setCurrentWidget(field->parentWidget());
        QVERIFY(field->parentWidget()->rect().contains(field->geometry()));
        QVERIFY(dialog.rect().contains(
            QRect(field->mapTo(&dialog, QPoint(0, 0)), field->size())));
        const int textWidth = field->fontMetrics().horizontalAdvance(field->text());
        const int shown = ShownTextWidth(field);
        if (whole) {
            // One pixel of slack for rounding between metrics and cursor positions.
            QVERIFY2(shown >= textWidth - 1, edit.m_Edit);
        } else {
            QVERIFY2(shown < textWidth, edit.m_Edit);
            // A name too long to show whole still widens the field to about half the screen, less
            // 20 pixels.
            QVERIFY(field->width() >= screenWidth / 2 - 20);
            // Its end, the file's own name, is what shows.
            QCOMPARE(field->cursorPosition(), int(field->text().size()));
        }
    }
    // What the dialog hands back is still exactly what it was given.
    SProjectOptions back;
    dialog.GetOptions(back);
    // Widening and scrolling the fields change only what shows, never the strings handed back.
    for (const SFieldEdit& edit : FileEdits())
        QCOMPARE(back.*edit.m_Field, record.*edit.m_Field);
}

void TestProjectOptionsDialog::fieldsPassThroughUnchanged()
{
    SProjectOptions record;
    record.SizeWidth = 352;
    record.SizeHeight = 240;
    int i = 0;
    for (const SFieldEdit& edit : FileEdits())
        record.*edit.m_Field = QStringLiteral("../pictures/missing %1.png").arg(i++);
    // Leading and trailing spaces and backslashes must survive unchanged.
    record.Boot = QStringLiteral("  C:\\Boot\\intro.mpg  ");
    record.Title = QStringLiteral("A \"quoted\" title");
    record.Author = QStringLiteral("Someone <someone@example.org>");
    // Markup and trailing blank lines must come back as plain text, not as rich text or trimmed.
    record.Comment = QStringLiteral("first line\nsecond line with <b>markup</b> & text\n\n");

    CProjectOptions dialog;
    dialog.SetOptions(record);
    for (const SFieldEdit& edit : FileEdits())
        QCOMPARE(Edit(dialog, edit.m_Edit)->text(), record.*edit.m_Field);
    QCOMPARE(dialog.findChild<QTextEdit*>("EditComment")->toPlainText(), record.Comment);

    SProjectOptions back;
    // Preset to a wrong value, so the check shows GetOptions overwrites every field.
    back.SizeWidth = 1;
    dialog.GetOptions(back);
    QCOMPARE(back.SizeWidth, 352);
    QCOMPARE(back.SizeHeight, 240);
    for (const SFieldEdit& edit : FileEdits())
        QCOMPARE(back.*edit.m_Field, record.*edit.m_Field);
    QCOMPARE(back.Title, record.Title);
    QCOMPARE(back.Author, record.Author);
    QCOMPARE(back.Comment, record.Comment);

    // What the author types is passed on exactly as typed.
    QLineEdit* title = Edit(dialog, "EditTitle");
    title->clear();
    // Spaces the author types are not trimmed.
    QTest::keyClicks(title, QStringLiteral(" New title "));
    dialog.GetOptions(back);
    QCOMPARE(back.Title, QStringLiteral(" New title "));
}

void TestProjectOptionsDialog::commentComesBackExactly_data()
{
    QTest::addColumn<QString>("comment");
    // What the text edit shows for it.
    QTest::addColumn<QString>("shown");

    // The text edit turns CR LF, lone CR and the line and paragraph separators into newlines and
    // the no-break space into a space; shown holds that form.
    QTest::newRow("CR LF") << "one\r\ntwo\r\n" << "one\ntwo\n";
    QTest::newRow("lone CR") << "one\rtwo" << "one\ntwo";
    QTest::newRow("no-break space") << QString("10\u00A0km") << "10 km";
    QTest::newRow("line separator") << QString("one\u2028two") << "one\ntwo";
    QTest::newRow("paragraph separator") << QString("one\u2029two") << "one\ntwo";
    QTest::newRow("all at once")
        << QString("\u00A0a\r\nb\rc\u2028d\r\n\r\n") << " a\nb\nc\nd\n\n";
}

// The text edit rewrites some characters; a comment the author did not
// change must not be rewritten with them.
void TestProjectOptionsDialog::commentComesBackExactly()
{
    QFETCH(QString, comment);
    QFETCH(QString, shown);

    SProjectOptions record;
    record.Comment = comment;
    // Opens on the About page, where the comment edit lives, so it is visible.
    CProjectOptions dialog(2);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.SetOptions(record);
    auto* edit = dialog.findChild<QTextEdit*>("EditComment");
    QCOMPARE(edit->toPlainText(), shown);

    SProjectOptions back;
    dialog.GetOptions(back);
    // An untouched comment comes back as the original, not as the text edit's rewritten form.
    QCOMPARE(back.Comment, comment);

    // Typed text is passed on as the text edit holds it.
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("!"));
    dialog.GetOptions(back);
    // Once the author edits, the text edit's form is what is passed on.
    QCOMPARE(back.Comment, shown + "!");

    // Taken back, the comment is the untouched one again.
    QTest::keyClick(edit, Qt::Key_Backspace);
    dialog.GetOptions(back);
    // After the typed character is removed the content equals what was first shown, and the
    // original comes back; the dialog compares content, not whether the edit was touched.
    QCOMPARE(back.Comment, comment);

    // A later record replaces the earlier one.
    record.Comment = QStringLiteral("other\r\n");
    dialog.SetOptions(record);
    dialog.GetOptions(back);
    // SetOptions replaces the remembered original, so the new comment, with its CR LF, is
    // returned.
    QCOMPARE(back.Comment, record.Comment);
}

void TestProjectOptionsDialog::okAcknowledgesWhileOpen()
{
    SProjectOptions record;
    record.Title = QStringLiteral("Demo");
    CProjectOptions dialog(0, nullptr, nullptr, true);
    dialog.SetOptions(record);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    SProjectOptions read;
    bool openWhileRead = false;
    CProjectOptions* acknowledged = nullptr;
    // Captures by reference and reads the record inside the signal, while the dialog is still up.
    connect(&dialog, &CProjectOptions::Acknowledge, this, [&](CProjectOptions* po) {
        acknowledged = po;
        openWhileRead = po->isVisible();
        po->GetOptions(read);
    });
    QSignalSpy finished(&dialog, &QDialog::finished);

    Click(dialog, "BtnOk");
    // The signal carries the dialog's own pointer.
    QCOMPARE(acknowledged, &dialog);
    // Acknowledge is emitted before the dialog hides, so receivers can still read its fields.
    QVERIFY(openWhileRead);
    QCOMPARE(read.Title, QStringLiteral("Demo"));
    QCOMPARE(finished.count(), 1);
    // finished with 1, QDialog::Accepted, after Acknowledge.
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    QVERIFY(!dialog.isVisible());
}

void TestProjectOptionsDialog::cancelAndEscapeDoNotAcknowledge_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void TestProjectOptionsDialog::cancelAndEscapeDoNotAcknowledge()
{
    QFETCH(bool, escape);

    CProjectOptions dialog(0, nullptr, nullptr, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy acknowledged(&dialog, &CProjectOptions::Acknowledge);
    QSignalSpy finished(&dialog, &QDialog::finished);

    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        Click(dialog, "BtnCancel");
    QCOMPARE(acknowledged.count(), 0);
    QCOMPARE(finished.count(), 1);
    // finished with 0, QDialog::Rejected, and no Acknowledge, for both Cancel and Escape.
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
}

void TestProjectOptionsDialog::filePickers()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    CScriptedDialogs dialogs;
    CProjectOptions dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Empty for the first picker; each later one starts where the previous answer's file lay.
    QString expectedStart; // the first picker opens in the current directory
    int i = 0;
    for (const SFieldEdit& edit : FileEdits()) {
        const QString directory = temp.path() + QStringLiteral("/dir%1").arg(i);
        const QString file = directory + QStringLiteral("/picture%1.png").arg(i);
        ++i;
        // The answer is queued before the click, so the picker the click opens takes it.
        dialogs.AnswerFile(file);

        // The field's button sits on a hidden tab for the second page.
        auto* tabs = dialog.findChild<QTabWidget*>("tabAbout");
        auto* button = dialog.findChild<QPushButton*>(QLatin1String(edit.m_Button));
        // Makes the button's page current, so the click reaches a visible widget.
        tabs->setCurrentWidget(button->parentWidget());
        Click(dialog, edit.m_Button);

        QCOMPARE(Edit(dialog, edit.m_Edit)->text(), file);
        const CScriptedDialogs::SAsked asked = dialogs.LastAsked();
        QCOMPARE(asked.m_Kind, CScriptedDialogs::KindFile);
        QCOMPARE(asked.m_FileMode, CUserDialogs::FileOpen);
        // The first picker gets the empty directory; after that, the directory of the file just
        // picked.
        QCOMPARE(asked.m_Request.m_Directory, expectedStart);
        // Images first, built from the shared suffix list, then all files.
        QCOMPARE(asked.m_Request.m_Filters,
                 (QStringList{NameFilter("Images", ImageFileSuffixes()), "All files (*)"}));
        expectedStart = directory;
    }
    // One request per file field, and every queued answer was taken.
    QCOMPARE(dialogs.Asked().size(), FileEdits().size());
    QCOMPARE(dialogs.UnansweredCount(), 0);

    // Each picker fills only its own field.
    SProjectOptions back;
    dialog.GetOptions(back);
    QCOMPARE(back.BackNormal, temp.path() + "/dir0/picture0.png");
    QCOMPARE(back.NextClick, temp.path() + "/dir9/picture9.png");
}

void TestProjectOptionsDialog::cancelledPickerKeepsTextButMovesDirectory()
{
    CScriptedDialogs dialogs;
    CProjectOptions dialog;
    SProjectOptions record;
    record.Boot = QStringLiteral("typed/by hand.mpg");
    dialog.SetOptions(record);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // An empty file name is a cancel; the second argument is the directory the picker ended in.
    dialogs.AnswerFile(QString(), QStringLiteral("/where/the/author/went"));
    Click(dialog, "BtnBoot");
    // Cancelling leaves the typed text as it was.
    QCOMPARE(Edit(dialog, "EditBoot")->text(), QStringLiteral("typed/by hand.mpg"));

    dialogs.AnswerFile(QString());
    Click(dialog, "BtnBackOver");
    // Even a cancelled picker moves the starting directory of the next one.
    QCOMPARE(dialogs.LastAsked().m_Request.m_Directory, QStringLiteral("/where/the/author/went"));
    // A cancel on an empty field leaves it empty.
    QVERIFY(Edit(dialog, "EditBackOver")->text().isEmpty());

    // A new dialog does not remember the last directory.
    CProjectOptions second;
    dialogs.AnswerFile(QString());
    // Called directly as a slot, with the dialog never shown.
    second.SltFileSelectNextOver();
    // The starting directory belongs to one dialog object; a new one starts empty.
    QVERIFY(dialogs.LastAsked().m_Request.m_Directory.isEmpty());
}

QTEST_MAIN(TestProjectOptionsDialog)
#include "tst_projectoptionsdialog.moc"
