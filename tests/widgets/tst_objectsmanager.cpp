// The objects manager: its rows (order, texts, flags, painting) and the rules
// by which clicks on them select objects on the page's canvas.

#include "widgets/CObjectsManager.h"
#include "widgets/COMListBox.h"
#include "widgets/COMListBoxItem.h"
#include "widgets/CPanelRowDelegate.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The panel only carries canvas-view pointers; the test never needs the view.
Q_DECLARE_OPAQUE_POINTER(CVisualObjectsEditor*)

namespace {

// The panel never looks behind the canvas-view pointers it carries, so any
// distinct addresses stand for two pages.
char g_PageOne;
// A second byte whose address differs from g_PageOne's, so the two casts below give two pointers
// that compare unequal.
char g_PageTwo;
// Each call returns the same address, so PageLabel and the row checks can compare editors with ==
// against a fresh call.
CVisualObjectsEditor* PageOne() { return reinterpret_cast<CVisualObjectsEditor*>(&g_PageOne); }
CVisualObjectsEditor* PageTwo() { return reinterpret_cast<CVisualObjectsEditor*>(&g_PageTwo); }

// Turns an editor pointer into the word the log uses. Any pointer other than the two pages becomes
// "?", so a row that carries a wrong editor shows up as a mismatched log line.
QString PageLabel(CVisualObjectsEditor* editor)
{
    return editor == PageOne() ? QStringLiteral("one")
                               : editor == PageTwo() ? QStringLiteral("two")
                                                     : QStringLiteral("?");
}

// Both list signals in one log, in the order they were emitted:
// "unselect <page>" and "select <page> <name> <0|1>".
class CSignalLog
{
public:
    // The list is the context object of both connections, so they end when the list is destroyed.
    // Both run in the same thread, so the lambdas run during the emission and m_Lines is complete
    // as soon as a click call returns.
    explicit CSignalLog(COMListBox* list)
    {
        QObject::connect(list, &COMListBox::UnselectAllObjects, list,
                         [this](CVisualObjectsEditor* editor) {
                             m_Lines << QStringLiteral("unselect ") + PageLabel(editor);
                         });
        QObject::connect(list, &COMListBox::SelectObject, list,
                         [this](CVisualObjectsEditor* editor, const QString& name, bool on) {
                             // A press that selects row B of page one logs "select one B 1"; a
                             // deselection ends in 0.
                             m_Lines << QStringLiteral("select %1 %2 %3")
                                            .arg(PageLabel(editor), name)
                                            .arg(on ? 1 : 0);
                         });
    }
    // Public so each case can compare it whole against its expected list. It is never cleared, so
    // a log created after setup holds only what followed.
    QStringList m_Lines;
};

// The painted texts of all rows from the top, as GetDisplayText gives them, for example "Screen
// (screen)" for the screen row.
QStringList RowTexts(const COMListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->Row(i)->GetDisplayText();
    return texts;
}

// The selected flags from the top, as a string of 0 and 1.
QString Flags(const COMListBox* list)
{
    // For the rows screen, B, C with only B selected this builds "010"; it has one letter per row.
    QString flags;
    for (int i = 0; i < list->count(); ++i)
        flags += list->Row(i)->IsSelected() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

} // namespace

// init gives every case a new shown panel and cleanup destroys it, so no row, flag or connection
// carries over from one case to the next.
class TestObjectsManager : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CObjectsManager> m_Panel;
    // Points into m_Panel, which owns the list. It is looked up by object name in init and set
    // back to null in cleanup before the panel goes.
    COMListBox* m_List = nullptr;

    // A shown panel with the rows screen (top), B, C of page one, announced
    // as a page does it (C, B, then the screen) with the given flags from the
    // top ("100": only the screen selected).
    void MakeScreenBC(const QString& flags)
    {
        // Clearing first lets the helper run again on a filled list, which
        // receiverRebuildsListDuringClick does from inside a signal.
        m_Panel->SltClear();
        // Rows show the announcements in reverse, so flags[2] belongs to C (announced first) and
        // flags[0] to the screen (announced last). For example, "011" gives Screen 0, B 1, C 1
        // from the top.
        m_Panel->SltAddObject(PageOne(), QStringLiteral("C"), OBJECT_BUTTON, flags[2] == '1');
        m_Panel->SltAddObject(PageOne(), QStringLiteral("B"), OBJECT_TEXT, flags[1] == '1');
        m_Panel->SltAddObject(PageOne(), QStringLiteral("Screen"), OBJECT_SCREEN, flags[0] == '1');
    }

    QPoint RowCenter(int row) const
    {
        // In viewport coordinates, the space the mouse events below are sent in.
        return m_List->visualItemRect(m_List->item(row)).center();
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy in receiverRebuildsListDuringClick records SelectObject, whose first argument
        // is an editor pointer; the type has to be registered for the spy to store it.
        qRegisterMetaType<CVisualObjectsEditor*>();
    }

    void init()
    {
        m_Panel = std::make_unique<CObjectsManager>();
        // The list is found by its object name; QVERIFY fails the case here, before any step can
        // use a null m_List.
        m_List = m_Panel->findChild<COMListBox*>(QStringLiteral("listBox1"));
        QVERIFY(m_List);
        m_Panel->show();
        // Waiting for exposure gives the rows real geometry, which visualItemRect, the mouse
        // positions and the grabbed images all rely on.
        QVERIFY(QTest::qWaitForWindowExposed(m_Panel.get()));
    }

    void cleanup()
    {
        // The pointer is dropped first, so nothing in this class refers to the list once reset
        // destroys the panel and its children.
        m_List = nullptr;
        m_Panel.reset();
    }

    void construction()
    {
        QCOMPARE(m_Panel->objectName(), QStringLiteral("ObjectsManager"));
        QCOMPARE(m_Panel->windowTitle(), QStringLiteral("Objects manager"));
        QVERIFY(m_Panel->findChild<QGridLayout*>(QStringLiteral("ObjectsManagerLayout")));
        QCOMPARE(m_List->minimumSize(), QSize(0, 40));
        QCOMPARE(m_List->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(m_List->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // NoSelection keeps the list widget's own selection empty. The rows hold their selected
        // flag themselves, which clicks() checks through selectedItems.
        QCOMPARE(m_List->selectionMode(), QAbstractItemView::NoSelection);

        // The second constructor argument becomes the object name; the size check is only a lower
        // bound.
        CObjectsManager named(nullptr, "Objects");
        QCOMPARE(named.objectName(), QStringLiteral("Objects"));
        QVERIFY(named.width() >= 413 && named.height() >= 259);
    }

    void rows_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QStringList>("expected");

        // Kinds are cast to TObjectType in rows(). Each row text is the name followed by the
        // kind's word in parentheses, and rows come out in reverse order of announcement.
        QTest::newRow("announced order reversed")
            << QStringList{"A", "B", "Screen"} << QList<int>{2, 3, 1}
            << QStringList{"Screen (screen)", "B (text)", "A (button)"};
        QTest::newRow("every kind")
            << QStringList{"s", "b", "t", "l", "v", "i", "c"} << QList<int>{1, 2, 3, 4, 5, 6, 7}
            << QStringList{"c (compositing)", "i (image)", "v (video)", "l (link)",
                           "t (text)", "b (button)", "s (screen)"};
        // Values outside 1 to 7, negative ones included, all get the word "unknown".
        QTest::newRow("kinds outside 1 to 7")
            << QStringList{"zero", "eight", "negative"} << QList<int>{0, 8, -3}
            << QStringList{"negative (unknown)", "eight (unknown)", "zero (unknown)"};
        // Names are not parsed: "a (b)" keeps its parentheses and gets the suffix appended, and an
        // empty name leaves only the space and the suffix.
        QTest::newRow("empty and odd names")
            << QStringList{"", "a (b)"} << QList<int>{6, 4}
            << QStringList{"a (b) (link)", " (image)"};
    }

    void rows()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, kinds);
        QFETCH(QStringList, expected);

        // Announced entry i is selected when i is even. Row i shows entry size-1-i, which the
        // checks below use: with three names, row 0 (entry 2) is selected and row 1 (entry 1) is
        // not.
        for (int i = 0; i < names.size(); ++i)
            m_Panel->SltAddObject(PageOne(), names[i], static_cast<TObjectType>(kinds[i]),
                                  i % 2 == 0);
        QCOMPARE(RowTexts(m_List), expected);
        for (int i = 0; i < m_List->count(); ++i) {
            const COMListBoxItem* row = m_List->Row(i);
            QCOMPARE(row->GetObjectName(), names[names.size() - 1 - i]);
            QCOMPARE(row->IsSelected(), (names.size() - 1 - i) % 2 == 0);
            QVERIFY(row->GetEditor() == PageOne());
            // The list's own text stays empty: the rows paint their text.
            QVERIFY(row->text().isEmpty());
        }

        // SltClear removes every row, whatever its flag.
        m_Panel->SltClear();
        QCOMPARE(m_List->count(), 0);
    }

    void addWithoutFlagIsUnselected()
    {
        // Leaving out the last argument of SltAddObject adds the row unselected.
        m_Panel->SltAddObject(PageTwo(), QStringLiteral("X"), OBJECT_IMAGE);
        QCOMPARE(m_List->count(), 1);
        QVERIFY(!m_List->Row(0)->IsSelected());
        QVERIFY(m_List->Row(0)->GetEditor() == PageTwo());
    }

    // The canvas reports its selection through these slots: they change
    // flags by exact name, every matching row, and never echo a signal.
    void slotsChangeFlagsSilently()
    {
        // Shown from the top, these are Screen (selected), Twin as text, twin, and Twin as button,
        // so the flags start as "1000".
        m_Panel->SltAddObject(PageOne(), QStringLiteral("Twin"), OBJECT_BUTTON, false);
        m_Panel->SltAddObject(PageOne(), QStringLiteral("twin"), OBJECT_BUTTON, false);
        m_Panel->SltAddObject(PageOne(), QStringLiteral("Twin"), OBJECT_TEXT, false);
        m_Panel->SltAddObject(PageOne(), QStringLiteral("Screen"), OBJECT_SCREEN, true);
        // The log starts after the rows exist, so it records only what the selection slots do.
        CSignalLog log(m_List);

        // Both rows named exactly "Twin" change; "twin" differs in case and stays unselected.
        m_Panel->SltSelectObject(QStringLiteral("Twin"), true);
        QCOMPARE(Flags(m_List), QStringLiteral("1101"));
        m_Panel->SltSelectObject(QStringLiteral("Nobody"), true);
        QCOMPARE(Flags(m_List), QStringLiteral("1101"));
        // Turning the screen off leaves the two Twin rows selected, giving "0101". Setting a flag
        // that is already set changes nothing.
        m_Panel->SltSelectObject(QStringLiteral("Screen"), false);
        m_Panel->SltSelectObject(QStringLiteral("Twin"), true); // already set
        QCOMPARE(Flags(m_List), QStringLiteral("0101"));
        m_Panel->SltSelectObject(QStringLiteral("Twin"), false);
        QCOMPARE(Flags(m_List), QStringLiteral("0000"));
        // This sets row 2 alone ("0010"); SltUnselectAll then clears every row.
        m_Panel->SltSelectObject(QStringLiteral("twin"), true);
        m_Panel->SltUnselectAll();
        QCOMPARE(Flags(m_List), QStringLiteral("0000"));

        // Slots that take part in nothing.
        m_Panel->SltRenameObject(QStringLiteral("Twin"), QStringLiteral("Other"));
        m_Panel->SltRemoveObject(QStringLiteral("Twin"));
        // Renaming and removing by name leave all four rows in place.
        QCOMPARE(m_List->count(), 4);
        // None of the slot calls above produced a signal.
        QCOMPARE(log.m_Lines, QStringList());
    }

    // Every row of data starts from MakeScreenBC's three rows and clicks one row with the left
    // button. A plain click unselects the page, then selects the row alone. Shift, with no other
    // modifier and no other button held, toggles one object, and the screen is never kept selected
    // beside objects.
    void clicks_data()
    {
        QTest::addColumn<QString>("flags");     // before, from the top: screen, B, C
        QTest::addColumn<int>("row");           // 0 screen, 1 B, 2 C
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("heldButtons");   // held before the left press
        QTest::addColumn<QStringList>("expectedSignals");
        QTest::addColumn<QString>("after");

        const int shift = Qt::ShiftModifier;
        QTest::newRow("plain click selects the row alone")
            << "011" << 1 << 0 << 0
            << QStringList{"unselect one", "select one B 1"} << "010";
        QTest::newRow("plain click on the screen")
            << "010" << 0 << 0 << 0
            << QStringList{"unselect one", "select one Screen 1"} << "100";
        QTest::newRow("shift adds C to B")
            << "010" << 2 << shift << 0 << QStringList{"select one C 1"} << "011";
        QTest::newRow("shift removes B, C stays")
            << "011" << 1 << shift << 0 << QStringList{"select one B 0"} << "001";
        // From "001", shift on C clears the only object; the screen is selected afterwards, ending
        // at "100".
        QTest::newRow("shift removes the last object, the screen follows")
            << "001" << 2 << shift << 0
            << QStringList{"select one C 0", "select one Screen 1"} << "100";
        QTest::newRow("shift adds to the screen, the screen goes")
            << "100" << 1 << shift << 0
            << QStringList{"select one B 1", "select one Screen 0"} << "010";
        // The top row is the screen, so shift on it behaves like a plain click.
        QTest::newRow("shift on the top row is a plain click")
            << "011" << 0 << shift << 0
            << QStringList{"unselect one", "select one Screen 1"} << "100";
        QTest::newRow("ctrl+shift is a plain click")
            << "011" << 2 << int(Qt::ShiftModifier | Qt::ControlModifier) << 0
            << QStringList{"unselect one", "select one C 1"} << "001";
        QTest::newRow("shift with another button held is a plain click")
            << "010" << 2 << shift << int(Qt::RightButton)
            << QStringList{"unselect one", "select one C 1"} << "001";
        QTest::newRow("alt is a plain click")
            << "010" << 2 << int(Qt::AltModifier) << 0
            << QStringList{"unselect one", "select one C 1"} << "001";
    }

    void clicks()
    {
        QFETCH(QString, flags);
        QFETCH(int, row);
        QFETCH(int, modifiers);
        QFETCH(int, heldButtons);
        QFETCH(QStringList, expectedSignals);
        QFETCH(QString, after);

        MakeScreenBC(flags);
        QCOMPARE(Flags(m_List), flags);
        CSignalLog log(m_List);
        // Kept to show that clicks leave the list widget's current item where it was.
        QListWidgetItem* qtCurrent = m_List->currentItem();

        const QPoint pos = RowCenter(row);
        // QTest::mouseClick cannot report another button as held. So that case sends a single raw
        // press whose buttons include RightButton beside the left one, and no release follows.
        if (heldButtons == 0) {
            QTest::mouseClick(m_List->viewport(), Qt::LeftButton,
                              Qt::KeyboardModifiers(modifiers), pos);
        } else {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos),
                              QPointF(m_List->viewport()->mapToGlobal(pos)), Qt::LeftButton,
                              Qt::MouseButtons(heldButtons) | Qt::LeftButton,
                              Qt::KeyboardModifiers(modifiers));
            QApplication::sendEvent(m_List->viewport(), &press);
        }

        QCOMPARE(log.m_Lines, expectedSignals);
        QCOMPARE(Flags(m_List), after);
        // The list's own current item and selection are left alone.
        QCOMPARE(m_List->currentItem(), qtCurrent);
        QVERIFY(m_List->selectedItems().isEmpty());
    }

    // Presses that reach none of the selection rules: buttons other than the left one on row C,
    // and a left click in the empty space below the last row.
    void clicksThatDoNothing_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("belowLastRow");

        QTest::newRow("right button") << int(Qt::RightButton) << false;
        QTest::newRow("middle button") << int(Qt::MiddleButton) << false;
        QTest::newRow("left below the last row") << int(Qt::LeftButton) << true;
    }

    void clicksThatDoNothing()
    {
        QFETCH(int, button);
        QFETCH(bool, belowLastRow);

        MakeScreenBC(QStringLiteral("010"));
        CSignalLog log(m_List);
        const QRect last = m_List->visualItemRect(m_List->item(2));
        // Six pixels below the last row's bottom edge; the check that follows confirms no row lies
        // there, so the case really clicks empty space.
        const QPoint pos = belowLastRow ? QPoint(last.center().x(), last.bottom() + 6)
                                        : RowCenter(2);
        QVERIFY(!belowLastRow || !m_List->itemAt(pos));
        QTest::mouseClick(m_List->viewport(), Qt::MouseButton(button), {}, pos);
        QCOMPARE(log.m_Lines, QStringList());
        // B is still the only selected row.
        QCOMPARE(Flags(m_List), QStringLiteral("010"));
    }

    void clickOnEmptyList()
    {
        CSignalLog log(m_List);
        // A shift click at (10, 10) on an empty list hits no row and sends nothing.
        QTest::mouseClick(m_List->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
        QCOMPARE(log.m_Lines, QStringList());
    }

    // A double click arrives as press, release, press, double click,
    // release: the rows answer the two presses and nothing more.
    void doubleClickSendsNoExtraPress()
    {
        MakeScreenBC(QStringLiteral("100"));
        CSignalLog log(m_List);
        const QPoint pos = RowCenter(1);
        // Each press on B does what a plain click does, even the second one when B is already the
        // only row selected, so the log holds the same two lines twice.
        QTest::mousePress(m_List->viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(m_List->viewport(), Qt::LeftButton, {}, pos);
        QTest::mousePress(m_List->viewport(), Qt::LeftButton, {}, pos);
        // The double-click event itself adds no third unselect and select pair.
        QTest::mouseDClick(m_List->viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(m_List->viewport(), Qt::LeftButton, {}, pos);
        const QStringList once{"unselect one", "select one B 1"};
        QCOMPARE(log.m_Lines, once + once);
        QCOMPARE(Flags(m_List), QStringLiteral("010"));
    }

    // A page that answers a selection by announcing its objects again
    // rebuilds the list inside the emission; the click must stop using the
    // rows it held.
    void receiverRebuildsListDuringClick_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("onUnselect");
        QTest::newRow("plain click, rebuilt on unselect") << 0 << true;
        QTest::newRow("plain click, rebuilt on select") << 0 << false;
        QTest::newRow("shift click, rebuilt on select") << int(Qt::ShiftModifier) << false;
    }

    void receiverRebuildsListDuringClick()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, onUnselect);

        // Starting from "001", a click on C reaches the receiver, which replaces every row with a
        // fresh set flagged "100".
        MakeScreenBC(QStringLiteral("001"));
        const auto rebuild = [this] { MakeScreenBC(QStringLiteral("100")); };
        if (onUnselect)
            connect(m_List, &COMListBox::UnselectAllObjects, this, rebuild);
        else
            connect(m_List, &COMListBox::SelectObject, this, rebuild);
        // Counts SelectObject emissions to show the click stops after the rebuild. With the
        // rebuild on unselect, none follows. With it on select, only the first one comes, although
        // a shift click on the only selected object would otherwise also select the screen.
        QSignalSpy selects(m_List, &COMListBox::SelectObject);
        QTest::mouseClick(m_List->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers),
                          RowCenter(2));
        // The rebuilt rows are left as the receiver made them: three rows, with only the screen
        // selected.
        QCOMPARE(m_List->count(), 3);
        QCOMPARE(Flags(m_List), QStringLiteral("100"));
        QCOMPARE(selects.count(), onUnselect ? 0 : 1);
        // Without this, the rebuild lambda would run again on any later emission in this case.
        disconnect(m_List, nullptr, this, nullptr);
    }

    void contextMenuIsSwallowed()
    {
        // A parent that would show its own menu, as a dock's main window does.
        class CMenuParent : public QWidget
        {
        public:
            // Counts the context-menu events that reach the parent; accepting them ends their
            // propagation there.
            int m_Menus = 0;

        protected:
            void contextMenuEvent(QContextMenuEvent* event) override
            {
                ++m_Menus;
                event->accept();
            }
        };

        CMenuParent parent;
        auto* layout = new QVBoxLayout(&parent);
        // Owned by parent through the Qt object tree, so both are destroyed when parent goes out
        // of scope.
        auto* panel = new CObjectsManager(&parent);
        layout->addWidget(panel);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        panel->SltAddObject(PageOne(), QStringLiteral("Screen"), OBJECT_SCREEN, true);
        auto* list = panel->findChild<COMListBox*>(QStringLiteral("listBox1"));
        CSignalLog log(list);

        const QPoint onRow = list->visualItemRect(list->item(0)).center();
        // One event lands on a row in the viewport and the other directly on the panel; neither
        // may reach the parent.
        QContextMenuEvent onList(QContextMenuEvent::Mouse, onRow,
                                 list->viewport()->mapToGlobal(onRow));
        QApplication::sendEvent(list->viewport(), &onList);
        QContextMenuEvent onPanel(QContextMenuEvent::Mouse, QPoint(1, 1),
                                  panel->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(panel, &onPanel);

        QCOMPARE(parent.m_Menus, 0);
        QCOMPARE(log.m_Lines, QStringList());
        // The screen row stays selected: the menu events selected and deselected nothing.
        QCOMPARE(Flags(list), QStringLiteral("1"));
    }

    void painting()
    {
        MakeScreenBC(QStringLiteral("010"));
        for (int i = 0; i < 3; ++i) {
            const QRect rect = m_List->visualItemRect(m_List->item(i));
            // Rows are 24 pixels high and stacked from the top of the viewport with no gap.
            QCOMPARE(rect.height(), 24);
            QCOMPARE(rect.top(), 24 * i);
        }
        // The row width is the list width less the scroll bar, which is always on, and 8 more
        // pixels.
        QCOMPARE(CPanelRowDelegate::RowWidth(m_List),
                 m_List->width() - m_List->verticalScrollBar()->width() - 8);

        const QImage image = m_List->viewport()->grab().toImage();
        // Pixel (4, 1) lies in the first background line of row 0, so it gives the viewport's
        // background colour.
        const QColor background = image.pixelColor(4, 1);
        for (int i = 0; i < 3; ++i) {
            const bool selected = i == 1;
            const int top = 24 * i;
            const QString where = QStringLiteral("row %1").arg(i);
            // Four background lines, the frame line, the fill, the frame line.
            QVERIFY2(image.pixelColor(4, top + 3) != CPanelRowDelegate::FrameColor(selected),
                     qPrintable(where));
            // Pixel row 3 of each row must be background and not frame, so the frame starts
            // exactly at pixel row 4.
            QCOMPARE(image.pixelColor(4, top + 3), background);
            QCOMPARE(image.pixelColor(4, top + 4), CPanelRowDelegate::FrameColor(selected));
            // Pixel row 10 lies in the fill between the top frame at 4 and the bottom frame at 23.
            // Row 1 (B) uses the selected colours; rows 0 and 2 use the unselected ones.
            QCOMPARE(image.pixelColor(4, top + 10), CPanelRowDelegate::FillColor(selected));
            QCOMPARE(image.pixelColor(4, top + 23), CPanelRowDelegate::FrameColor(selected));
            // The left frame line lies at x -1, outside the row.
            QCOMPARE(image.pixelColor(0, top + 10), CPanelRowDelegate::FillColor(selected));
        }
        // Pins the four colour values themselves, so changing one shows here even if the pixels
        // still match the functions.
        QCOMPARE(CPanelRowDelegate::FillColor(true), QColor(0xFA, 0xEA, 0xDA));
        QCOMPARE(CPanelRowDelegate::FillColor(false), QColor(0xDA, 0xEA, 0xFA));
        QCOMPARE(CPanelRowDelegate::FrameColor(true), QColor(0xCA, 0xBA, 0xAA));
        QCOMPARE(CPanelRowDelegate::FrameColor(false), QColor(0xAA, 0xBA, 0xCA));

        // Black text inside the band of the top row, after x 8.
        bool dark = false;
        // Scans x 8 to 59 and y 6 to 18 of row 0 for any pixel with lightness below 80, taken as
        // glyph ink.
        for (int x = 8; x < 60 && !dark; ++x)
            for (int y = 6; y <= 18 && !dark; ++y)
                dark = image.pixelColor(x, y).lightness() < 80;
        QVERIFY(dark);

        // A flag change repaints the row.
        m_Panel->SltSelectObject(QStringLiteral("Screen"), true);
        const QImage repainted = m_List->viewport()->grab().toImage();
        // Row 0's fill at (4, 10) now has the selected colour, so the viewport was repainted after
        // the slot.
        QCOMPARE(repainted.pixelColor(4, 10), CPanelRowDelegate::FillColor(true));
    }
};

// QTEST_MAIN builds the application object that widgets need and runs every private slot as a
// case, with init and cleanup around each.
QTEST_MAIN(TestObjectsManager)
#include "tst_objectsmanager.moc"
