/*
 * Exercises the batch publish dialog through its widgets and public slots: widget names and texts,
 * layout at two font sizes, the project rows and their naming, the Start and Cancel buttons,
 * loading and saving batch lists, and removing rows from the list's context menu. Each test builds
 * its own dialog, and those that touch files or questions create a CScriptedDialogs first, queue
 * its answers with AnswerFile or AnswerQuestion, then call a slot or click a button and read back
 * what was asked through Asked and LastAsked. The anonymous namespace holds the reference table
 * and small helpers for finding the list, clicking buttons, reading and writing files, and driving
 * a context menu.
 */
#include "forms/CBatchPublish.h"
#include "FormLayoutSupport.h"
#include "forms/CScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "../support/FileFaults.h"

namespace {

// Every widget of the dialog: its reference geometry and its text.
struct SDialogWidget
{
    const char* m_Name;
    QRect m_Reference;
    // Checked only for widgets that are a QAbstractButton, so the list's empty text is never
    // compared.
    const char* m_Text;
};

const QList<SDialogWidget>& DialogWidgets()
{
    // Shared by widgets_data and textsFit and built once on first call. For example BtnLoad spans
    // x 10 to 90 and BtnAdd starts at x 100 on the same rows, so ArrangementBreaks requires
    // BtnLoad to stay left of BtnAdd; BtnCancel at x 20 and BtnOk at x 130 likewise keep their
    // order.
    static const QList<SDialogWidget> widgets = {
        {"BtnAdd", QRect(100, 10, 110, 26), "Add project"},
        {"BtnLoad", QRect(10, 10, 80, 26), "Load"},
        {"BtnSave", QRect(10, 40, 80, 26), "Save"},
        {"BtnOk", QRect(130, 140, 80, 26), "Start"},
        {"BtnCancel", QRect(20, 140, 80, 26), "Cancel"},
        {"ListProjects", QRect(230, 10, 240, 160), ""},
        {"CheckLog", QRect(10, 80, 210, 20), "Write log file (batch.log)"},
        {"CheckOff", QRect(10, 110, 210, 20), "Turn off computer when finished"},
    };
    return widgets;
}

// Null when the dialog has no child named ListProjects; Rows and the tests use the result without
// a check, so the dialog must provide that list.
QListWidget* List(CBatchPublish& dialog)
{
    return dialog.findChild<QListWidget*>("ListProjects");
}

// The displayed texts in list order, which tests compare against GetProjects to see that names and
// paths stay in step.
QStringList Rows(CBatchPublish& dialog)
{
    QStringList rows;
    QListWidget* list = List(dialog);
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

// QVERIFY2 returns from this helper only, so a missing button records a failure but the calling
// test carries on.
void Click(CBatchPublish& dialog, const char* name)
{
    auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Yields a marker rather than empty data when the file cannot be opened, so a comparison with
// expected contents fails visibly instead of matching an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// WriteOnly truncates an existing file; true only when it opened and every byte was written.
bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Sends a context-menu request to the list at pos (viewport coordinates);
// while the popup runs, onPopup receives it (null when none showed within a
// second) and must close it.
void RequestContextMenu(QListWidget* list, const QPoint& pos,
                        const std::function<void(QMenu*)>& onPopup)
{
    // With a 10 ms interval and up to 100 polls the wait is about one second; on the hundredth
    // poll without a popup onPopup is called with null.
    int polls = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu && ++polls < 100)
            return;
        timer.stop();
        onPopup(menu);
        // Closes a menu the callback left open, so a running popup ends and the send below can
        // return.
        if (menu && menu->isVisible())
            menu->close();
    });
    timer.start();
    // pos is in viewport coordinates; the global position is mapped from the viewport so the menu
    // can be placed at the request point.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, list->viewport()->mapToGlobal(pos));
    // When the handler runs a menu modally, this call returns only after that menu closes, so the
    // timer above must act from within it.
    QApplication::sendEvent(list->viewport(), &event);
    // Without a popup the request returns at once; give the timer its turn.
    QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 2000);
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows its namesake runs once per
// row.
class TestBatchPublishDialog : public QObject
{
    Q_OBJECT

private slots:
    void widgets_data();
    void widgets();
    void textsFit_data();
    void textsFit();
    void dialogFrame();
    void addProjectRows_data();
    void addProjectRows();
    void addProjectSkipsRepeats();
    void addButtonAndSharedDirectory();
    void startAndCancel_data();
    void startAndCancel();
    void loadList();
    void loadAsksBeforeReplacing_data();
    void loadAsksBeforeReplacing();
    void loadUnreadableKeepsList();
    void saveList_data();
    void saveList();
    void saveNothingWhenEmpty();
    void saveFailureIsReported_data();
    void saveFailureIsReported();
    void contextMenuRemovesRow();
    void contextMenuOutsideRows();
};

// One row per table entry, named after the widget, so a failure names the widget.
void TestBatchPublishDialog::widgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    for (const SDialogWidget& widget : DialogWidgets())
        QTest::newRow(widget.m_Name) << widget.m_Name << widget.m_Text;
}

void TestBatchPublishDialog::widgets()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    CBatchPublish dialog;
    auto* widget = dialog.findChild<QWidget*>(name);
    QVERIFY(widget);
    // Requires each widget to be a direct child of the dialog, with no container in between.
    QCOMPARE(widget->parentWidget(), &dialog);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QCOMPARE(button->text(), text);
}

void TestBatchPublishDialog::textsFit_data()
{
    QTest::addColumn<int>("extraPoints");
    QTest::newRow("system font") << 0;
    // Four points above the system font size, applied through CLargerFont in textsFit.
    QTest::newRow("larger font") << 4;
}

// Every button and check box shows its whole text, at the system font and
// at a larger one, and the dialog keeps the reference arrangement: the
// buttons and choices on the left, the list on the right.
void TestBatchPublishDialog::textsFit()
{
    QFETCH(int, extraPoints);
    // Declared before the dialog so the dialog is built at the changed font and destroyed before
    // the destructor restores the system font.
    const FormLayout::CLargerFont font(extraPoints);

    CBatchPublish dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The reference size is 480 x 180; a larger font may make the dialog bigger, never smaller.
    QVERIFY(dialog.width() >= 480 && dialog.height() >= 180);
    const QStringList problems = FormLayout::TextsThatDoNotFit(&dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    // Converts the table into the name and rectangle pairs that ArrangementBreaks compares widget
    // by widget.
    QList<FormLayout::SReference> reference;
    for (const SDialogWidget& widget : DialogWidgets())
        reference << FormLayout::SReference{widget.m_Name, widget.m_Reference};
    const QStringList breaks = FormLayout::ArrangementBreaks(&dialog, reference);
    QVERIFY2(breaks.isEmpty(), qPrintable(breaks.join("; ")));
}

void TestBatchPublishDialog::dialogFrame()
{
    CBatchPublish dialog;
    QCOMPARE(dialog.objectName(), QString("Batch publish"));
    QCOMPARE(dialog.windowTitle(), QString("Batch publish"));
    // At least the reference size, and no smaller than the layout needs.
    QCOMPARE(dialog.size(), QSize(480, 180).expandedTo(dialog.minimumSizeHint()));
    // Defaults of a new dialog: log file on, turn off off, and no projects.
    QVERIFY(dialog.GetWriteLog());
    QVERIFY(!dialog.GetTurnOff());
    QVERIFY(dialog.GetProjects().isEmpty());
    QCOMPARE(List(dialog)->count(), 0);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.focusWidget());
    // Showing the dialog puts focus on the Start button.
    QCOMPARE(dialog.focusWidget()->objectName(), QString("BtnOk"));

    // The two choices follow their check boxes.
    QTest::mouseClick(dialog.findChild<QCheckBox*>("CheckLog"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QCheckBox*>("CheckOff"), Qt::LeftButton);
    QVERIFY(!dialog.GetWriteLog());
    QVERIFY(dialog.GetTurnOff());

    // The checks below show that the second argument becomes the object name and true makes the
    // dialog modal.
    CBatchPublish named(nullptr, "Batch", true);
    QCOMPARE(named.objectName(), QString("Batch"));
    QVERIFY(named.isModal());
}

void TestBatchPublishDialog::addProjectRows_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("row");

    // The row is the text after the last forward slash, or after the last backslash when there is
    // no forward slash, with the part from the last dot removed unless that dot is the first
    // character.
    QTest::newRow("slashes") << "/work/demo/Demo.zkp" << "Demo";
    QTest::newRow("backslashes") << "C:\\Work\\Demo.zkp" << "Demo";
    // There is a forward slash before b, so the cut falls there and the later backslash is kept:
    // b\Demo.zkp, which loses .zkp and gives b\Demo.
    QTest::newRow("mixed: last slash wins") << "C:\\a/b\\Demo.zkp" << "b\\Demo";
    QTest::newRow("no extension") << "/work/Makefile" << "Makefile";
    QTest::newRow("two dots") << "/work/demo.v2.zkp" << "demo.v2";
    QTest::newRow("leading dot only") << "/work/.zkp" << ".zkp";
    QTest::newRow("hidden with extension") << "/work/.hidden.zkp" << ".hidden";
    QTest::newRow("dot in directory") << "/work.d/project" << "project";
    QTest::newRow("bare name") << "Demo.zkp" << "Demo";
}

void TestBatchPublishDialog::addProjectRows()
{
    QFETCH(QString, path);
    QFETCH(QString, row);

    CBatchPublish dialog;
    dialog.AddProject(path);
    QCOMPARE(Rows(dialog), QStringList{row});
    // The project is stored exactly as given, not normalised.
    QCOMPARE(dialog.GetProjects(), QStringList{path});

    // The row's picture is a blank, fully transparent 16 x 16 one.
    const QIcon icon = List(dialog)->item(0)->icon();
    QVERIFY(!icon.isNull());
    const QImage picture = icon.pixmap(16, 16).toImage();
    QCOMPARE(picture.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            QCOMPARE(qAlpha(picture.pixel(x, y)), 0);
}

void TestBatchPublishDialog::addProjectSkipsRepeats()
{
    CBatchPublish dialog;
    dialog.AddProject("/work/a.zkp");
    dialog.AddProject("/work/a.zkp");
    // An empty path adds nothing.
    dialog.AddProject(QString());
    // The same file spelled differently is another entry.
    dialog.AddProject("/work/A.zkp");
    dialog.AddProject("\\work\\a.zkp");
    QCOMPARE(dialog.GetProjects(), (QStringList{"/work/a.zkp", "/work/A.zkp", "\\work\\a.zkp"}));
    QCOMPARE(Rows(dialog), (QStringList{"a", "A", "a"}));
    // Rows of the same name are told apart by their tool tips.
    QStringList tips;
    for (int i = 0; i < List(dialog)->count(); ++i)
        tips.append(List(dialog)->item(i)->toolTip());
    QCOMPARE(tips, (QStringList{"/work/a.zkp", "/work/A.zkp", "\\work\\a.zkp"}));
}

void TestBatchPublishDialog::addButtonAndSharedDirectory()
{
    CScriptedDialogs dialogs;
    CBatchPublish dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Queues the answer the next file picker returns.
    dialogs.AnswerFile("/projects/one/First.zkp");
    Click(dialog, "BtnAdd");
    QCOMPARE(dialog.GetProjects(), QStringList{"/projects/one/First.zkp"});
    CScriptedDialogs::SAsked asked = dialogs.LastAsked();
    QCOMPARE(asked.m_FileMode, CUserDialogs::FileOpen);
    QCOMPARE(asked.m_Request.m_Filters, (QStringList{"Projects (*.zkp)", "All files (*)"}));

    // A cancelled picker adds nothing but still moves the shared directory.
    dialogs.AnswerFile(QString(), "/projects/two");
    Click(dialog, "BtnAdd");
    QCOMPARE(dialog.GetProjects().size(), 1);
    // The second picker opened in the directory of the file chosen first.
    QCOMPARE(dialogs.LastAsked().m_Request.m_Directory, QString("/projects/one"));

    // The batch-file picker of another dialog opens where the last one was left.
    CBatchPublish other;
    other.AddProject("/x.zkp");
    dialogs.AnswerFile(QString());
    other.SltBtnSaveClick();
    asked = dialogs.LastAsked();
    QCOMPARE(asked.m_FileMode, CUserDialogs::FileSave);
    // The directory carries over between dialog instances and from the Add picker to the Save
    // picker.
    QCOMPARE(asked.m_Request.m_Directory, QString("/projects/two"));
    QCOMPARE(asked.m_Request.m_Filters, (QStringList{"Batch Files (*.zkb)", "All files (*)"}));
    // Every queued answer has been used.
    QCOMPARE(dialogs.UnansweredCount(), 0);
}

void TestBatchPublishDialog::startAndCancel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("acknowledged");
    // 1 and 0 are the values exec returns for accepted and rejected dialogs; Start also sends
    // Acknowledge once.
    QTest::newRow("Start") << "BtnOk" << 1 << 1;
    QTest::newRow("Cancel") << "BtnCancel" << 0 << 0;
}

void TestBatchPublishDialog::startAndCancel()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(int, acknowledged);

    CBatchPublish dialog(nullptr, nullptr, true);
    dialog.AddProject("/a.zkp");
    QSignalSpy acknowledge(&dialog, &CBatchPublish::Acknowledge);
    QSignalSpy finished(&dialog, &QDialog::finished);
    int shownResult = -1;
    // A zero-delay timer fires once exec's event loop runs, so the click happens while the dialog
    // is shown modally.
    QTimer::singleShot(0, &dialog, [&]() {
        Click(dialog, button.toLatin1().constData());
    });
    shownResult = dialog.exec();
    QCOMPARE(shownResult, result);
    QCOMPARE(acknowledge.count(), acknowledged);
    if (acknowledged)
        QCOMPARE(acknowledge.at(0).at(0).value<CBatchPublish*>(), &dialog);
    // The list is read after the dialog has closed.
    QCOMPARE(dialog.GetProjects(), QStringList{"/a.zkp"});
}

void TestBatchPublishDialog::loadList()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The list lies in a subfolder so ../Four.zkp resolves above it: lists/../Four.zkp becomes the
    // temporary folder's Four.zkp.
    const QString listPath = temp.path() + "/lists/batch.zkb";
    QVERIFY(QDir().mkpath(temp.path() + "/lists"));
    // Empty lines are skipped, repeats added once, a Windows line end is not
    // part of the path, and relative paths are taken from the list's folder.
    QVERIFY(WriteAll(listPath, "/abs/One.zkp\n\n/abs/Two.zkp\r\n/abs/One.zkp\n"
                               "sub/Three.zkp\n../Four.zkp\nC:/win/Five.zkp\n"
                               "/abs/with space .zkp"));

    CScriptedDialogs dialogs;
    CBatchPublish dialog;
    dialogs.AnswerFile(listPath);
    dialog.SltBtnLoadClick();
    QCOMPARE(dialogs.Asked().size(), 1); // no question for an empty list
    QCOMPARE(dialogs.LastAsked().m_FileMode, CUserDialogs::FileOpen);
    QCOMPARE(dialogs.LastAsked().m_Request.m_Filters, (QStringList{"Batch Files (*.zkb)", "All files (*)"}));
    // C:/win/Five.zkp is taken as written, not joined to the list's folder.
    QCOMPARE(dialog.GetProjects(),
             (QStringList{"/abs/One.zkp", "/abs/Two.zkp", temp.path() + "/lists/sub/Three.zkp",
                          temp.path() + "/Four.zkp", "C:/win/Five.zkp", "/abs/with space .zkp"}));
    QCOMPARE(Rows(dialog), (QStringList{"One", "Two", "Three", "Four", "Five", "with space "}));

    // A long list of repeats gives one row per project.
    const QString repeats = temp.path() + "/repeats.zkb";
    QByteArray many;
    // 20000 lines alternating and starting with Even; order of first appearance gives Even then
    // Odd.
    for (int i = 0; i < 20000; ++i)
        many += (i % 2 ? "/r/Odd.zkp\n" : "/r/Even.zkp\n");
    QVERIFY(WriteAll(repeats, many));
    CBatchPublish repeated;
    dialogs.AnswerFile(repeats);
    repeated.SltBtnLoadClick();
    QCOMPARE(repeated.GetProjects(), (QStringList{"/r/Even.zkp", "/r/Odd.zkp"}));

    // Saved again, the list reads back the same.
    const QString again = temp.path() + "/again.zkb";
    dialogs.AnswerFile(again);
    // The saved list holds the resolved absolute paths, so reading it back gives the same entries.
    dialog.SltBtnSaveClick();
    CBatchPublish reloaded;
    dialogs.AnswerFile(again);
    reloaded.SltBtnLoadClick();
    QCOMPARE(reloaded.GetProjects(), dialog.GetProjects());
}

void TestBatchPublishDialog::loadAsksBeforeReplacing_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QStringList>("projects");
    QTest::newRow("Yes") << QVariant(QString("Yes")) << QStringList{"/new/New.zkp"};
    QTest::newRow("Cancel") << QVariant(QString("Cancel")) << QStringList{"/old/Old.zkp"};
    // No answer is queued for this row, and the test expects the old list kept, as for Cancel.
    QTest::newRow("dismissed") << QVariant() << QStringList{"/old/Old.zkp"};
}

void TestBatchPublishDialog::loadAsksBeforeReplacing()
{
    QFETCH(QVariant, answer);
    QFETCH(QStringList, projects);

    QTemporaryDir temp;
    const QString listPath = temp.path() + "/b.zkb";
    QVERIFY(WriteAll(listPath, "/new/New.zkp"));

    CScriptedDialogs dialogs;
    CBatchPublish dialog;
    dialog.AddProject("/old/Old.zkp");
    if (answer.isValid())
        dialogs.AnswerQuestion(answer.toString());
    dialogs.AnswerFile(listPath);
    dialog.SltBtnLoadClick();

    // With projects already in the list, the question comes before the file picker, so it is the
    // first thing asked.
    const CScriptedDialogs::SAsked question = dialogs.Asked().first();
    QCOMPARE(question.m_Kind, CScriptedDialogs::KindQuestion);
    QCOMPARE(question.m_Icon, CUserDialogs::IconWarning);
    QCOMPARE(question.m_Caption, QString("Warning"));
    QCOMPARE(question.m_Text, QString("Unsaved data will be lost.\n\nContinue ?"));
    QCOMPARE(question.m_Buttons, (QStringList{"Yes", "Cancel"}));
    // Both default and escape map to Cancel, the button at index 1.
    QCOMPARE(question.m_DefaultButton, 1);
    QCOMPARE(question.m_EscapeButton, 1);
    QCOMPARE(dialog.GetProjects(), projects);
    QCOMPARE(List(dialog)->count(), projects.size());
}

void TestBatchPublishDialog::loadUnreadableKeepsList()
{
    QTemporaryDir temp;
    CScriptedDialogs dialogs;
    CBatchPublish dialog;
    dialog.AddProject("/old/Old.zkp");
    dialogs.AnswerQuestion("Yes");
    // The missing file brings a critical message and the list stays as it was.
    dialogs.AnswerFile(temp.path() + "/missing.zkb");
    dialog.SltBtnLoadClick();
    QCOMPARE(dialog.GetProjects(), QStringList{"/old/Old.zkp"});
    QCOMPARE(Rows(dialog), QStringList{"Old"});
    QCOMPARE(dialogs.LastAsked().m_Kind, CScriptedDialogs::KindMessage);
    QCOMPARE(dialogs.LastAsked().m_Icon, CUserDialogs::IconCritical);

    // So does a file far too large to be a batch list.
    const QString huge = temp.path() + "/huge.zkb";
    // 5 * 1024 * 1024 = 5242880 bytes of nothing but line feeds; the old list must stay and a
    // message must follow.
    QVERIFY(WriteAll(huge, QByteArray(5 * 1024 * 1024, '\n')));
    dialogs.AnswerQuestion("Yes");
    dialogs.AnswerFile(huge);
    dialog.SltBtnLoadClick();
    QCOMPARE(dialog.GetProjects(), QStringList{"/old/Old.zkp"});
    QCOMPARE(dialogs.LastAsked().m_Kind, CScriptedDialogs::KindMessage);

    // And a named pipe, which is not opened (it would wait for a writer).
    const QString pipe = temp.path() + "/pipe.zkb";
    QVERIFY(MakeFifo(pipe));
    {
        // The watch's scope ends before the list and the message are checked.
        CPipeWatch watch(pipe);
        dialogs.AnswerQuestion("Yes");
        dialogs.AnswerFile(pipe);
        dialog.SltBtnLoadClick();
        QVERIFY(!watch.Opened());
    }
    QCOMPARE(dialog.GetProjects(), QStringList{"/old/Old.zkp"});
    // The message begins with a fixed line, then the path on its own line.
    QVERIFY2(dialogs.LastAsked().m_Text.startsWith("Could not read the batch list file\n" + pipe),
             qPrintable(dialogs.LastAsked().m_Text));
    QVERIFY(dialogs.LastAsked().m_Text.contains("not a regular file"));

    // A cancelled picker after Yes leaves the list as well.
    dialogs.AnswerQuestion("Yes");
    dialogs.AnswerFile(QString());
    dialog.SltBtnLoadClick();
    QCOMPARE(dialog.GetProjects(), QStringList{"/old/Old.zkp"});
}

void TestBatchPublishDialog::saveList_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // .zkb is appended unless the chosen name already ends in lowercase .zkb, so list.ZKB becomes
    // list.ZKB.zkb.
    QTest::newRow("no extension") << "list" << "list.zkb";
    QTest::newRow("extension") << "list.zkb" << "list.zkb";
    QTest::newRow("capital extension") << "list.ZKB" << "list.ZKB.zkb";
    QTest::newRow("other extension") << "list.txt" << "list.txt.zkb";
}

void TestBatchPublishDialog::saveList()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);

    QTemporaryDir temp;
    // Old content longer than the list shows whether the file is truncated rather than partly
    // overwritten.
    QVERIFY(WriteAll(temp.path() + "/" + written, "old content that is longer than the list"));
    CScriptedDialogs dialogs;
    CBatchPublish dialog;
    dialog.AddProject("/work/One.zkp");
    dialog.AddProject("C:\\Work\\Two.zkp");
    dialogs.AnswerFile(temp.path() + "/" + chosen);
    dialog.SltBtnSaveClick();

    // Replaced without a question; one line feed between paths, none after.
    QCOMPARE(dialogs.Asked().size(), 1);
    QCOMPARE(ReadAll(temp.path() + "/" + written), QByteArray("/work/One.zkp\nC:\\Work\\Two.zkp"));
}

void TestBatchPublishDialog::saveNothingWhenEmpty()
{
    CScriptedDialogs dialogs;
    CBatchPublish dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // With no projects, Save opens no picker and shows no message.
    Click(dialog, "BtnSave");
    QVERIFY(dialogs.Asked().isEmpty());
}

void TestBatchPublishDialog::saveFailureIsReported_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("no such directory") << "directory";
    QTest::newRow("full disk") << "full";
}

void TestBatchPublishDialog::saveFailureIsReported()
{
    QFETCH(QString, fault);
    QTemporaryDir temp;
    CScriptedDialogs dialogs;
    CBatchPublish dialog;
    dialog.AddProject("/work/One.zkp");
    // "/work/" plus 3000 letters plus ".zkp" is 3010 characters, so the list is over 3000 bytes,
    // beyond the 1024-byte limit in the full case.
    dialog.AddProject(QStringLiteral("/work/") + QString(3000, 'p') + ".zkp");
    const QString path = fault == "directory" ? temp.path() + "/no/such/dir/list.zkb"
                                              : temp.path() + "/list.zkb";
    // In the full case an earlier list already exists, and it must survive the failed write.
    if (fault == "full")
        QVERIFY(WriteAll(path, "/earlier/List.zkp"));
    dialogs.AnswerFile(path);
    {
        // Only the full case asks for a 1024-byte limit; the limit's scope ends before the files
        // are read back.
        CFileSizeLimit limit(fault == "full" ? 1024 : RLIM_INFINITY);
        dialog.SltBtnSaveClick();
    }
    QCOMPARE(dialogs.LastAsked().m_Kind, CScriptedDialogs::KindMessage);
    QCOMPARE(dialogs.LastAsked().m_Icon, CUserDialogs::IconCritical);
    QVERIFY2(dialogs.LastAsked().m_Text.startsWith("Could not write the batch list file\n" + path
                                                   + "\n\n"),
             qPrintable(dialogs.LastAsked().m_Text));
    if (fault == "full")
        QCOMPARE(ReadAll(path), QByteArray("/earlier/List.zkp"));
    else
        QVERIFY(!QFile::exists(path));
    // Apart from the earlier list, no file, hidden ones included, may remain in the folder.
    QCOMPARE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden),
             fault == "full" ? QStringList{"list.zkb"} : QStringList());
    // A failed save keeps both projects.
    QCOMPARE(dialog.GetProjects().size(), 2);
}

void TestBatchPublishDialog::contextMenuRemovesRow()
{
    CBatchPublish dialog;
    dialog.AddProject("/p/A.zkp");
    dialog.AddProject("/p/B.zkp");
    dialog.AddProject("/p/C.zkp");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* list = List(dialog);
    // Row 0 is current while the request lands on row 1, so removal must follow the request
    // position.
    list->setCurrentRow(0); // the request, not the current row, picks the row

    const QPoint onB = list->visualItemRect(list->item(1)).center();
    QStringList entries;
    RequestContextMenu(list, onB, [&](QMenu* menu) {
        QVERIFY(menu);
        QCOMPARE(menu->parentWidget(), list);
        for (QAction* action : menu->actions())
            entries.append(action->text());
        // With one entry, Down makes it active and Return triggers it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QCOMPARE(entries, QStringList{"Remove from list"});
    QCOMPARE(dialog.GetProjects(), (QStringList{"/p/A.zkp", "/p/C.zkp"}));
    QCOMPARE(Rows(dialog), (QStringList{"A", "C"}));
    // A removed project can be added again.
    dialog.AddProject("/p/B.zkp");
    QCOMPARE(dialog.GetProjects(), (QStringList{"/p/A.zkp", "/p/C.zkp", "/p/B.zkp"}));
    // The second add is a repeat and is ignored, leaving three rows.
    dialog.AddProject("/p/B.zkp");
    QCOMPARE(List(dialog)->count(), 3);

    // Closing the menu without choosing removes nothing.
    RequestContextMenu(list, list->visualItemRect(list->item(0)).center(), [](QMenu* menu) {
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QCOMPARE(dialog.GetProjects(), (QStringList{"/p/A.zkp", "/p/C.zkp", "/p/B.zkp"}));
}

void TestBatchPublishDialog::contextMenuOutsideRows()
{
    CBatchPublish dialog;
    dialog.AddProject("/p/A.zkp");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* list = List(dialog);

    bool menuShown = true;
    // Five pixels above the viewport's bottom, below the single row, as the itemAt check confirms.
    const QPoint belowRows(10, list->viewport()->height() - 5);
    QVERIFY(!list->itemAt(belowRows));
    // menuShown starts true, so only a null from the poll, after about a second, clears it.
    RequestContextMenu(list, belowRows, [&](QMenu* menu) { menuShown = menu != nullptr; });
    QVERIFY(!menuShown);
    QCOMPARE(dialog.GetProjects(), QStringList{"/p/A.zkp"});

    // Removing with no current row does nothing.
    list->setCurrentRow(-1);
    // With no current row, calling the delete slot directly removes nothing.
    dialog.SltPopupMenuDelete();
    QCOMPARE(dialog.GetProjects(), QStringList{"/p/A.zkp"});
}

// Creates the application object and runs every test slot.
QTEST_MAIN(TestBatchPublishDialog)
#include "tst_batchpublishdialog.moc"
