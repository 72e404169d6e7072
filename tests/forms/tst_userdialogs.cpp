/*
 * Tests the user-dialog layer in two ways. CScriptedDialogs, while it lives and unless built with
 * false, is what CUserDialogs::Instance returns; it answers from queued replies, counts requests
 * left without one, and records every request for later checks. CWidgetDialogs shows real Qt
 * dialogs, which the tests drive through CModalWatcher from inside the dialog's own event loop,
 * because each dialog call blocks until the dialog closes.
 */
#include "forms/CScriptedDialogs.h"
#include "forms/CWidgetDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs an action on the modal dialog as soon as it is shown, once.
class CModalWatcher
{
public:
    // Polls every 10 ms from the event loop that the blocking dialog runs, so it must be built
    // before the dialog call that it is meant to answer.
    explicit CModalWatcher(std::function<void(QWidget*)> action)
    {
        m_Timer.setInterval(10);
        // The timer is a member, so it stops firing once the watcher goes out of scope and the
        // captured this is never used after that.
        QObject::connect(&m_Timer, &QTimer::timeout, [this, action]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // The timer stops before the action runs, so a watcher acts on only one dialog, even
            // if the action is slow to close it.
            m_Timer.stop();
            action(modal);
        });
        m_Timer.start();
    }

private:
    QTimer m_Timer;
};

} // namespace

class TestUserDialogs : public QObject
{
    Q_OBJECT

private slots:
    void scriptedInstallsAndRestores();
    void scriptedQuestions_data();
    void scriptedQuestions();
    void scriptedFiles();
    void widgetQuestion_data();
    void widgetQuestion();
    void widgetMessage();
    void widgetFileDialog();
};

void TestUserDialogs::scriptedInstallsAndRestores()
{
    CUserDialogs* real = &CUserDialogs::Instance();
    // The default instance must be the widget implementation; otherwise the final check would not
    // show that it was restored.
    QVERIFY(dynamic_cast<CWidgetDialogs*>(real));
    {
        CScriptedDialogs outer;
        QCOMPARE(&CUserDialogs::Instance(), &outer);
        {
            CScriptedDialogs inner;
            QCOMPARE(&CUserDialogs::Instance(), &inner);
        }
        QCOMPARE(&CUserDialogs::Instance(), &outer);
        // With false the object is not installed, so Instance still returns the enclosing scripted
        // object.
        CScriptedDialogs notInstalled(false);
        QCOMPARE(&CUserDialogs::Instance(), &outer);
    }
    QCOMPARE(&CUserDialogs::Instance(), real);
}

void TestUserDialogs::scriptedQuestions_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("escape");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("unanswered");

    // With buttons Yes, No and Cancel, the answer 1 or "Cancel" picks that button. An unknown text
    // or index 7 gives -1. With no queued answer, the escape button (2, or -1) is returned and
    // counted as unanswered.
    QTest::newRow("by index") << QVariant(1) << 2 << 1 << 0;
    QTest::newRow("by text") << QVariant(QStringLiteral("Cancel")) << 2 << 2 << 0;
    QTest::newRow("unknown text") << QVariant(QStringLiteral("Maybe")) << 2 << -1 << 0;
    QTest::newRow("index out of range") << QVariant(7) << 2 << -1 << 0;
    QTest::newRow("no answer gives escape") << QVariant() << 2 << 2 << 1;
    QTest::newRow("no answer, no escape") << QVariant() << -1 << -1 << 1;
}

void TestUserDialogs::scriptedQuestions()
{
    QFETCH(QVariant, answer);
    QFETCH(int, escape);
    QFETCH(int, expected);
    QFETCH(int, unanswered);

    CScriptedDialogs dialogs;
    // An Int variant selects the index overload. An invalid QVariant queues nothing, which tests
    // the fallback to the escape button.
    if (answer.typeId() == QMetaType::Int)
        dialogs.AnswerQuestion(answer.toInt());
    else if (answer.isValid())
        dialogs.AnswerQuestion(answer.toString());

    const QStringList buttons{"Yes", "No", "Cancel"};
    const int chosen = CUserDialogs::Instance().Ask(CUserDialogs::IconWarning, "Warning",
                                                    "Save?", buttons, 0, escape);
    QCOMPARE(chosen, expected);
    QCOMPARE(dialogs.UnansweredCount(), unanswered);
    // The one queued answer is used up by the single question.
    QCOMPARE(dialogs.PendingCount(), 0);
    QCOMPARE(dialogs.Asked().size(), 1);
    const CScriptedDialogs::SAsked asked = dialogs.LastAsked();
    QCOMPARE(asked.m_Kind, CScriptedDialogs::KindQuestion);
    QCOMPARE(asked.m_Icon, CUserDialogs::IconWarning);
    QCOMPARE(asked.m_Caption, QString("Warning"));
    QCOMPARE(asked.m_Text, QString("Save?"));
    QCOMPARE(asked.m_Buttons, buttons);
    QCOMPARE(asked.m_DefaultButton, 0);
    QCOMPARE(asked.m_EscapeButton, escape);
}

void TestUserDialogs::scriptedFiles()
{
    CScriptedDialogs dialogs;
    // Three replies queued in order: a path, an empty string meaning cancelled, and a path with an
    // explicit shown directory.
    dialogs.AnswerFile("C:/media/a.avi");
    dialogs.AnswerFile(QString());
    dialogs.AnswerFile("/p/out.zkp", "/elsewhere");

    SFileDialogRequest request;
    request.m_Caption = "Load";
    request.m_Directory = "/start";
    request.m_Filters = QStringList{"Videos (*.avi)"};

    QString shown;
    QCOMPARE(CUserDialogs::Instance().OpenFileName(request, &shown), QString("C:/media/a.avi"));
    // Without an explicit shown directory, the path's parent is reported. For the cancelled reply,
    // the request's m_Directory "/start" is reported.
    QCOMPARE(shown, QString("C:/media"));
    QCOMPARE(CUserDialogs::Instance().SaveFileName(request, &shown), QString());
    QCOMPARE(shown, QString("/start"));
    QCOMPARE(CUserDialogs::Instance().SaveFileName(request, &shown), QString("/p/out.zkp"));
    QCOMPARE(shown, QString("/elsewhere"));
    // Nothing queued any more: cancelled, and counted.
    QCOMPARE(CUserDialogs::Instance().DirectoryName(request), QString());
    QCOMPARE(dialogs.UnansweredCount(), 1);

    CUserDialogs::Instance().Error("Error", "Broken");
    // Five records: open, save, save, directory, then the error message.
    QCOMPARE(dialogs.Asked().size(), 5);
    QCOMPARE(dialogs.Asked().at(0).m_FileMode, CUserDialogs::FileOpen);
    QCOMPARE(dialogs.Asked().at(1).m_FileMode, CUserDialogs::FileSave);
    QCOMPARE(dialogs.Asked().at(3).m_FileMode, CUserDialogs::FileDirectory);
    QCOMPARE(dialogs.Asked().at(0).m_Request.m_Filters, request.m_Filters);
    QCOMPARE(dialogs.Asked().at(0).m_Caption, QString("Load"));
    QCOMPARE(dialogs.LastAsked().m_Kind, CScriptedDialogs::KindMessage);
    QCOMPARE(dialogs.LastAsked().m_Icon, CUserDialogs::IconCritical);
    QCOMPARE(dialogs.LastAsked().m_Text, QString("Broken"));
}

void TestUserDialogs::widgetQuestion_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("expected");

    QTest::newRow("click No") << "No" << 1;
    // Return takes the default button (0, "Yes"); Escape takes the escape button (2, "Cancel").
    QTest::newRow("Enter takes the default") << "Enter" << 0;
    QTest::newRow("Escape takes the escape button") << "Escape" << 2;
}

void TestUserDialogs::widgetQuestion()
{
    QFETCH(QString, press);
    QFETCH(int, expected);

    bool seen = false;
    CModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Only recorded here and checked after Ask returns, because a failed check inside the
        // timer slot would merely leave the lambda.
        seen = box && box->windowTitle() == "Warning" && box->text() == "Save?"
               && box->buttons().size() == 3 && box->defaultButton()
               && box->defaultButton()->text() == "Yes";
        if (press == "Enter")
            QTest::keyClick(modal, Qt::Key_Return);
        else if (press == "Escape")
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            for (QAbstractButton* button : box->buttons())
                if (button->text() == press)
                    button->click();
    });
    CWidgetDialogs dialogs;
    QCOMPARE(dialogs.Ask(CUserDialogs::IconWarning, "Warning", "Save?",
                         QStringList{"Yes", "No", "Cancel"}, 0, 2),
             expected);
    QVERIFY(seen);
}

void TestUserDialogs::widgetMessage()
{
    QString title;
    CModalWatcher watcher([&](QWidget* modal) {
        title = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    CWidgetDialogs dialogs;
    dialogs.Error("Error", "Broken");
    QCOMPARE(title, QString("Error"));
}

void TestUserDialogs::widgetFileDialog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("a.zkp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    bool native = true;
    QStringList filters;
    CModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // A native dialog has no Qt child widgets to fill in, so the test requires the Qt-drawn
        // dialog and finds its name field by object name.
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        filters = dialog->nameFilters();
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        edit->setText("a.zkp");
        static_cast<QDialog*>(dialog)->accept();
    });
    SFileDialogRequest request;
    request.m_Directory = dir.path();
    request.m_Filters = QStringList{"Projects (*.zkp)"};
    CWidgetDialogs dialogs;
    QString shown;
    const QString chosen = dialogs.OpenFileName(request, &shown);
    QVERIFY(!native);
    QCOMPARE(filters, request.m_Filters);
    // Canonical paths are compared because the temporary directory may be reached through a
    // symbolic link.
    QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(file.fileName()).canonicalFilePath());
    QCOMPARE(QDir(shown).canonicalPath(), QDir(dir.path()).canonicalPath());

    // Cancelled: empty, the shown directory still reported.
    CModalWatcher cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // Cleared so that the check below shows a cancelled dialog still writes the shown directory.
    shown.clear();
    QCOMPARE(dialogs.SaveFileName(request, &shown), QString());
    QCOMPARE(QDir(shown).canonicalPath(), QDir(dir.path()).canonicalPath());
}

// QTEST_MAIN creates the QApplication that the widget tests and QApplication::activeModalWidget
// need.
QTEST_MAIN(TestUserDialogs)
#include "tst_userdialogs.moc"
