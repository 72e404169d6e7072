// The pages manager: page names and numbering, limits, insertion and
// deletion with the signals they send in order, renumbering, the context
// menu, clicks, window activation, the video page and the relays.

#include "pages/TPageType.h"
#include "widgets/CPMListBox.h"
#include "widgets/CPMListBoxItem.h"
#include "widgets/CPagesManager.h"
#include "widgets/CPanelRowDelegate.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The relays only carry video pointers; the test never needs the object.
Q_DECLARE_OPAQUE_POINTER(CObjectVideo*)

namespace {

// Every signal of the panel in one log, in emission order.
class CSignalLog
{
public:
    // Connects every panel signal to a lambda that appends one line. The panel is the context
    // object, so the connections end with it.
    explicit CSignalLog(CPagesManager* panel)
    {
        // Shared by all the connections. Each line names the signal and its arguments, for example
        // "RenamePage Links (2) -> Links (1)".
        auto add = [this](const QString& line) { m_Lines << line; };
        QObject::connect(panel, &CPagesManager::OpenPage, panel,
                         [this, add](int type, const QString& title, QDomElement* elem) {
                             add(QStringLiteral("OpenPage %1 %2").arg(type).arg(title));
                             // The element pointer of each OpenPage is kept beside the lines, in
                             // the same order, so cases can tell which element was sent.
                             m_Elements << elem;
                         });
        QObject::connect(panel, &CPagesManager::DeletePage, panel,
                         [add](const QString& t) { add("DeletePage " + t); });
        QObject::connect(panel, &CPagesManager::RenamePage, panel,
                         [add](const QString& o, const QString& n) {
                             add("RenamePage " + o + " -> " + n);
                         });
        QObject::connect(panel, &CPagesManager::UpdateObjectsList, panel,
                         [add](const QString& t) { add("UpdateObjectsList " + t); });
        QObject::connect(panel, &CPagesManager::UpdateObjectsProperties, panel,
                         [add](const QString& t) { add("UpdateObjectsProperties " + t); });
        QObject::connect(panel, &CPagesManager::AddMenuButton, panel,
                         [add](const QString& t, bool linked) {
                             // The flag is written as 0 or 1: a chapters page's own button comes
                             // as "AddMenuButton Chapters (2) 1".
                             add(QStringLiteral("AddMenuButton %1 %2").arg(t).arg(int(linked)));
                         });
        QObject::connect(panel, &CPagesManager::RemoveMenuButton, panel,
                         [add](const QString& t) { add("RemoveMenuButton " + t); });
        QObject::connect(panel, &CPagesManager::RenameMenuButton, panel,
                         [add](const QString& o, const QString& n) {
                             add("RenameMenuButton " + o + " -> " + n);
                         });
        QObject::connect(panel, &CPagesManager::Modified, panel, [add] { add("Modified"); });
        QObject::connect(panel, &CPagesManager::DuplicateNameReplaced, panel,
                         [add](const QString& o, const QString& n) {
                             add("DuplicateNameReplaced " + o + " -> " + n);
                         });
    }
    // Lets one log serve several phases of a case; both lists are emptied together.
    void Clear()
    {
        m_Lines.clear();
        m_Elements.clear();
    }

    QStringList m_Lines;
    QList<QDomElement*> m_Elements;
};

// The flags of the rows from the top, as a string of 0 and 1.
QString CurrentFlags(const CPMListBox* list)
{
    // Builds "001" when the last of three rows is current; there is one letter per row, whatever
    // the count.
    QString flags;
    for (int i = 0; i < list->count(); ++i)
        flags += list->Row(i)->IsCurrent() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

// Menu entries as text, with each separator as "-", so a whole menu compares as one list.
QStringList ActionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Matches the text exactly, ampersand included, so the delete entry is looked up as "&Delete
// page"; returns null when no entry matches.
QAction* FindAction(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

// Each case gets a new shown panel from init. cleanup destroys it and only then frees the
// elements, so the panel never outlives them.
class TestPagesManager : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CPagesManager> m_Panel;
    CPMListBox* m_List = nullptr;
    // Owner document of every element that Element() makes; nothing here appends them to it.
    QDomDocument m_Document;
    // Heap copies keep each element's address fixed while the panel and the log hold pointers to
    // it, however much the vector grows.
    std::vector<std::unique_ptr<QDomElement>> m_Elements;

    // A page element named name; an empty name stands for an element
    // without the attribute.
    QDomElement* Element(const QString& name)
    {
        QDomElement element = m_Document.createElement(QStringLiteral("PageLink"));
        // The element gets no attribute at all, rather than an empty one, for the "2:" form of
        // Build.
        if (!name.isEmpty())
            element.setAttribute(QStringLiteral("Name"), name);
        // QDomElement is a handle, so the copy refers to the same node created above.
        m_Elements.push_back(std::make_unique<QDomElement>(element));
        return m_Elements.back().get();
    }

    // Runs the context menu's entry with the given text; fails when the menu
    // does not offer it.
    bool Choose(const QString& text)
    {
        // A fresh menu built from the panel's current state. It is destroyed when Choose returns,
        // after its action has run.
        std::unique_ptr<QMenu> menu = m_Panel->CreateContextMenu();
        QAction* action = FindAction(menu.get(), text);
        if (!action)
            return false;
        // trigger() runs the entry as a click on it would, without showing the menu.
        action->trigger();
        return true;
    }

    void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // Clicks the centre of the row in viewport coordinates; the button defaults to the left
        // one.
        QTest::mouseClick(m_List->viewport(), button, {},
                          m_List->visualItemRect(m_List->item(row)).center());
    }

    // Inserts pages as the context menu and the loader do: kinds with a
    // name ("2", "2:Links (3)" for an element named so, "2:" for an element
    // without a name).
    void Build(const QStringList& pages, CPagesManager* panel = nullptr)
    {
        // rightClick builds on its own panel inside a parent widget; every other case uses
        // m_Panel.
        if (!panel)
            panel = m_Panel.get();
        for (const QString& page : pages) {
            // Worked examples: "2" calls InsertPage(2, nullptr); "2:Links (3)" calls SltAddPage(2,
            // ...) with an element named Links (3); "2:" passes an element without Name. A string
            // without a colon is read whole with toInt, so "-1" gives kind -1.
            const int colon = int(page.indexOf(QLatin1Char(':')));
            if (colon < 0)
                panel->InsertPage(page.toInt(), nullptr);
            else
                panel->SltAddPage(page.left(colon).toInt(), Element(page.mid(colon + 1)));
        }
    }

private slots:
    void initTestCase()
    {
        // Registers the video pointer type, which the relay signals carry, with the meta-type
        // system.
        qRegisterMetaType<CObjectVideo*>();
    }

    void init()
    {
        m_Panel = std::make_unique<CPagesManager>();
        // Looked up by object name. init fails before any step can use a null list, and the wait
        // that follows gives the rows their geometry.
        m_List = m_Panel->findChild<CPMListBox*>(QStringLiteral("listBox1"));
        QVERIFY(m_List);
        m_Panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_Panel.get()));
    }

    void cleanup()
    {
        // The list pointer goes first, then the panel, then the elements the panel was given.
        m_List = nullptr;
        m_Panel.reset();
        m_Elements.clear();
    }

    void construction()
    {
        QCOMPARE(m_Panel->objectName(), QStringLiteral("PagesManager"));
        QCOMPARE(m_Panel->windowTitle(), QStringLiteral("Pages manager"));
        QVERIFY(m_Panel->findChild<QGridLayout*>(QStringLiteral("PagesManagerLayout")));
        QCOMPARE(m_List->minimumSize(), QSize(0, 40));
        QCOMPARE(m_List->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(m_List->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(m_List->selectionMode(), QAbstractItemView::NoSelection);
        // A new panel is not loaded, so its insertions send no Modified until SetLoaded is called.
        QVERIFY(!m_Panel->IsLoaded());
        QCOMPARE(m_List->count(), 0);

        // The name argument becomes the object name; the size check is only a lower bound.
        CPagesManager named(nullptr, "Pages");
        QCOMPARE(named.objectName(), QStringLiteral("Pages"));
        QVERIFY(named.width() >= 413 && named.height() >= 259);
    }

    void names_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("kinds");

        // Numbered kinds (2, 3, 5 and 7 in this data) count up from 1 in parentheses; the other
        // kinds take a plain word.
        QTest::newRow("three links pages")
            << QStringList{"2", "2", "2"}
            << QStringList{"Links (1)", "Links (2)", "Links (3)"} << QList<int>{2, 2, 2};
        // Together with the titles, this row gives each kind's word: 0 Introduction, 1 Menu, 2
        // Links, 3 Text, 4 Readme, 5 Gallery, 7 Chapters, 8 Video, 9 Preview.
        QTest::newRow("every kind once")
            << QStringList{"0", "1", "2", "3", "4", "5", "7", "8", "9"}
            << QStringList{"Introduction", "Menu", "Links (1)", "Text (1)", "Readme",
                           "Gallery (1)", "Chapters (1)", "Video", "Preview"}
            << QList<int>{0, 1, 2, 3, 4, 5, 7, 8, 9};
        // Kinds 6, 10 and -1 still get a row, with an empty title.
        QTest::newRow("kinds without pages")
            << QStringList{"6", "10", "-1"} << QStringList{"", "", ""} << QList<int>{6, 10, -1};
        // Rows are grouped by kind: the second links page is placed after Links (1) and before
        // Text (1). The kinds read 1, 2, 2, 2, 3, 3 whatever the insertion order.
        QTest::newRow("a new page goes after the last of its kind")
            << QStringList{"1", "2", "3", "2", "3", "2"}
            << QStringList{"Menu", "Links (1)", "Links (2)", "Links (3)", "Text (1)", "Text (2)"}
            << QList<int>{1, 2, 2, 2, 3, 3};
        // With no introduction yet, kind 0 is appended rather than put first.
        QTest::newRow("a first introduction goes to the end")
            << QStringList{"1", "2", "0"}
            << QStringList{"Menu", "Links (1)", "Introduction"} << QList<int>{1, 2, 0};
        // The loaded "Text (1)" on a links page keeps its name, and the text page named Notes is
        // still placed after it, by kind.
        QTest::newRow("loaded names are kept as they stand")
            << QStringList{"1:Main", "2:Links (7)", "3:Notes", "2:Text (1)"}
            << QStringList{"Main", "Links (7)", "Text (1)", "Notes"} << QList<int>{1, 2, 2, 3};
        // A later page named like an earlier one would share its window and
        // be dropped by the next save: it takes a new page's name.
        QTest::newRow("loaded duplicate of a numbered kind")
            << QStringList{"3:Text (1)", "3:Text (2)", "3:Text (1)"}
            << QStringList{"Text (1)", "Text (2)", "Text (3)"} << QList<int>{3, 3, 3};
        // A single kind adds a number, from 2 on, to each repeat of a loaded name: Menu, Menu (2),
        // Menu (3).
        QTest::newRow("loaded duplicate of a single kind")
            << QStringList{"1:Menu", "1:Menu", "1:Menu"}
            << QStringList{"Menu", "Menu (2)", "Menu (3)"} << QList<int>{1, 1, 1};
        // The third page, a read-me named Text (1), finds the name taken and gets its kind's plain
        // word.
        QTest::newRow("loaded duplicate of another kind's name")
            << QStringList{"2:Text (1)", "3:Text (1)", "4:Text (1)"}
            << QStringList{"Text (1)", "Text (2)", "Readme"} << QList<int>{2, 3, 4};
        // A repeated custom name and a missing name both fall back to the next free numbered title
        // of the kind.
        QTest::newRow("loaded duplicate of a custom name")
            << QStringList{"2:Main", "2:Main", "2:"}
            << QStringList{"Main", "Links (1)", "Links (2)"} << QList<int>{2, 2, 2};
        // A page without a name could not be told from another: it takes a
        // new page's name as well.
        QTest::newRow("loaded pages without a name twice")
            << QStringList{"3:", "3:"} << QStringList{"Text (1)", "Text (2)"} << QList<int>{3, 3};
        // The word Preview already belongs to a text page, so the new preview page becomes Preview
        // (2).
        QTest::newRow("a new single page whose word is taken")
            << QStringList{"3:Preview", "9"} << QStringList{"Preview", "Preview (2)"}
            << QList<int>{3, 9};
        // Two menus and two videos load, although one page of either already stops the menu from
        // adding another.
        QTest::newRow("limits do not apply to loaded pages")
            << QStringList{"1:A", "1:B", "8:V1", "8:V2"}
            << QStringList{"A", "B", "V1", "V2"} << QList<int>{1, 1, 8, 8};
        // A number counted from the pages of the kind would repeat a loaded
        // name: Links (1) and Links (3) plus one gave a second Links (3).
        QTest::newRow("gap left by a loaded project is filled")
            << QStringList{"2:Links (1)", "2:Links (3)", "2"}
            << QStringList{"Links (1)", "Links (3)", "Links (2)"} << QList<int>{2, 2, 2};
        // With only Links (2) loaded, new pages take the lowest free numbers: 1, then 3.
        QTest::newRow("loaded Links (2) alone")
            << QStringList{"2:Links (2)", "2", "2"}
            << QStringList{"Links (2)", "Links (1)", "Links (3)"} << QList<int>{2, 2, 2};
        // Text (2) is held by the read-me page, so the new text page skips it, becomes Text (3)
        // and sits after Text (1).
        QTest::newRow("a name taken by another kind is not reused")
            << QStringList{"3:Text (1)", "4:Text (2)", "3"}
            << QStringList{"Text (1)", "Text (3)", "Text (2)"} << QList<int>{3, 3, 4};
    }

    void names()
    {
        QFETCH(QStringList, pages);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, kinds);

        Build(pages);
        QCOMPARE(m_Panel->PageTitles(), titles);
        QCOMPARE(m_Panel->PageKinds(), kinds);
        // The newest row is the only current one.
        QCOMPARE(CurrentFlags(m_List).count(QLatin1Char('1')), 1);
        // Titles are painted by the rows, so each item's own text stays empty.
        for (int i = 0; i < m_List->count(); ++i)
            QVERIFY(m_List->Row(i)->text().isEmpty());
    }

    // Each string has one letter per kind, indexed by kind; with three links pages, for instance,
    // canAdd[2] is '0'.
    void limits_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("canAdd");    // kinds 0 to 10, one letter each
        QTest::addColumn<QString>("canDelete"); // kinds 0 to 10

        //                                                 kind: 01234567890
        QTest::newRow("no pages") << QStringList{} << "11111101110" << "00000000000";
        // With one page of every kind, the numbered kinds 2, 3, 5 and 7 may still grow.
        // Introduction, Links, Text, Gallery and Preview may be deleted, while Menu, Readme,
        // Chapters and Video may not.
        QTest::newRow("one of each")
            << QStringList{"0", "1", "2", "3", "4", "5", "7", "8", "9"}
            << "00110101000" << "10110100010";
        // At three pages each numbered kind takes no more, and every one of them may be deleted,
        // chapters included.
        QTest::newRow("three of the numbered kinds")
            << QStringList{"2", "2", "2", "3", "3", "3", "5", "5", "5", "7", "7", "7"}
            << "11001000110" << "00110101000";
        // A second loaded page of a single kind makes that kind deletable, and no page of any of
        // these kinds can be added.
        QTest::newRow("two of the single kinds")
            << QStringList{"0:I", "0:J", "1:M", "1:N", "4:R", "4:S", "8:V", "8:W", "9:P", "9:Q"}
            << "00110101000" << "11001000110";
    }

    void limits()
    {
        QFETCH(QStringList, pages);
        QFETCH(QString, canAdd);
        QFETCH(QString, canDelete);

        Build(pages);
        for (int kind = 0; kind <= 10; ++kind) {
            const QByteArray where = "kind " + QByteArray::number(kind);
            QVERIFY2(m_Panel->CanAddPageType(kind) == (canAdd[kind] == '1'), where);
            QVERIFY2(m_Panel->CanDeletePageType(kind) == (canDelete[kind] == '1'), where);
        }
        // A negative kind is neither addable nor deletable.
        QVERIFY(!m_Panel->CanAddPageType(-1));
        QVERIFY(!m_Panel->CanDeletePageType(-1));
    }

    void insertionSignals_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected");

        // Pages with a menu button announce it before OpenPage. Introduction, menu and video pages
        // have no button.
        QTest::newRow("introduction: no button")
            << QStringList{} << 0
            << QStringList{"OpenPage 0 Introduction", "UpdateObjectsList Introduction",
                           "UpdateObjectsProperties Introduction"};
        QTest::newRow("menu: no button")
            << QStringList{} << 1
            << QStringList{"OpenPage 1 Menu", "UpdateObjectsList Menu",
                           "UpdateObjectsProperties Menu"};
        QTest::newRow("links")
            << QStringList{"2"} << 2
            << QStringList{"AddMenuButton Links (2) 0", "OpenPage 2 Links (2)",
                           "UpdateObjectsList Links (2)", "UpdateObjectsProperties Links (2)"};
        QTest::newRow("read-me")
            << QStringList{} << 4
            << QStringList{"AddMenuButton Readme 0", "OpenPage 4 Readme",
                           "UpdateObjectsList Readme", "UpdateObjectsProperties Readme"};
        // A chapters page first adds a ViewAll button, unlinked, then its own button flagged as
        // linked.
        QTest::newRow("chapters: a linked pair")
            << QStringList{"7"} << 7
            << QStringList{"AddMenuButton ViewAll [Chapters (2)] 0",
                           "AddMenuButton Chapters (2) 1", "OpenPage 7 Chapters (2)",
                           "UpdateObjectsList Chapters (2)",
                           "UpdateObjectsProperties Chapters (2)"};
        QTest::newRow("video: no button")
            << QStringList{} << 8
            << QStringList{"OpenPage 8 Video", "UpdateObjectsList Video",
                           "UpdateObjectsProperties Video"};
        QTest::newRow("preview")
            << QStringList{} << 9
            << QStringList{"AddMenuButton Preview 0", "OpenPage 9 Preview",
                           "UpdateObjectsList Preview", "UpdateObjectsProperties Preview"};
        // Kind 6 goes through the same sequence with an empty title.
        QTest::newRow("kind without pages")
            << QStringList{} << 6
            << QStringList{"OpenPage 6 ", "UpdateObjectsList ", "UpdateObjectsProperties "};
    }

    void insertionSignals()
    {
        QFETCH(QStringList, before);
        QFETCH(int, kind);
        QFETCH(QStringList, expected);

        Build(before);
        CSignalLog log(m_Panel.get());
        // InsertPage is given no element, so OpenPage carries null.
        m_Panel->InsertPage(kind, nullptr);
        QCOMPARE(log.m_Lines, expected);
        QCOMPARE(log.m_Elements, QList<QDomElement*>{nullptr});

        // Once the project is loaded, every insertion also marks it changed.
        m_Panel->SetLoaded();
        log.Clear();
        m_Panel->InsertPage(PAGE_TEXT, nullptr);
        // Modified comes once, after all of the page's other signals.
        QCOMPARE(log.m_Lines.last(), QStringLiteral("Modified"));
        QCOMPARE(log.m_Lines.count(QStringLiteral("Modified")), 1);
    }

    void loadingThenAdding()
    {
        CSignalLog log(m_Panel.get());
        QDomElement* menu = Element(QStringLiteral("Menu"));
        QDomElement* links = Element(QStringLiteral("My links"));
        // Loading sends the same open and update signals as adding, but without Modified.
        m_Panel->SltAddPage(PAGE_MENU, menu);
        m_Panel->SltAddPage(PAGE_LINKS, links);
        QCOMPARE(log.m_Lines,
                 (QStringList{"OpenPage 1 Menu", "UpdateObjectsList Menu",
                              "UpdateObjectsProperties Menu", "AddMenuButton My links 0",
                              "OpenPage 2 My links", "UpdateObjectsList My links",
                              "UpdateObjectsProperties My links"}));
        // The element travels on to the controller unchanged.
        QCOMPARE(log.m_Elements, (QList<QDomElement*>{menu, links}));

        m_Panel->SetLoaded();
        log.Clear();
        // After SetLoaded, a page from the menu ends with Modified, is named Links (1) beside "My
        // links", and becomes the current last row.
        QVERIFY(Choose(QStringLiteral("Add Links")));
        QCOMPARE(log.m_Lines,
                 (QStringList{"AddMenuButton Links (1) 0", "OpenPage 2 Links (1)",
                              "UpdateObjectsList Links (1)", "UpdateObjectsProperties Links (1)",
                              "Modified"}));
        QCOMPARE(m_Panel->PageTitles(), (QStringList{"Menu", "My links", "Links (1)"}));
        QCOMPARE(CurrentFlags(m_List), QStringLiteral("001"));
    }

    void loadedDuplicateIsNamedBeforeItIsOpened()
    {
        CSignalLog log(m_Panel.get());
        // The first chapters page is loaded, then the log is cleared, so only the duplicate's
        // signals are compared.
        m_Panel->SltAddPage(PAGE_CHAPTERS, Element(QStringLiteral("Chapters (1)")));
        QDomElement* second = Element(QStringLiteral("Chapters (1)"));
        log.Clear();
        m_Panel->SltAddPage(PAGE_CHAPTERS, second);
        // The menu buttons, the window and the panels all get the new name;
        // the element (the page's content) goes with it.
        QCOMPARE(log.m_Lines,
                 (QStringList{"DuplicateNameReplaced Chapters (1) -> Chapters (2)",
                              "AddMenuButton ViewAll [Chapters (2)] 0",
                              "AddMenuButton Chapters (2) 1", "OpenPage 7 Chapters (2)",
                              "UpdateObjectsList Chapters (2)",
                              "UpdateObjectsProperties Chapters (2)"}));
        QCOMPARE(log.m_Elements, QList<QDomElement*>{second});
        // The element keeps the name it was loaded with; only the signals carry the new one.
        QCOMPARE(second->attribute(QStringLiteral("Name")), QStringLiteral("Chapters (1)"));
    }

    // current is the row clicked before "&Delete page" runs. Deleting a numbered page renames the
    // following pages of its kind down by one, each with its button renamed before the page.
    void deletion_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("titles");

        QTest::newRow("first of three links pages")
            << QStringList{"1", "2", "2", "2"} << 1
            << QStringList{"RemoveMenuButton Links (1)", "DeletePage Links (1)",
                           "RenameMenuButton Links (2) -> Links (1)",
                           "RenamePage Links (2) -> Links (1)",
                           "RenameMenuButton Links (3) -> Links (2)",
                           "RenamePage Links (3) -> Links (2)"}
            << QStringList{"Menu", "Links (1)", "Links (2)"};
        // No page follows Links (3), so nothing is renamed.
        QTest::newRow("last of three renames nothing")
            << QStringList{"1", "2", "2", "2"} << 3
            << QStringList{"RemoveMenuButton Links (3)", "DeletePage Links (3)"}
            << QStringList{"Menu", "Links (1)", "Links (2)"};
        QTest::newRow("middle of three text pages")
            << QStringList{"3", "3", "3"} << 1
            << QStringList{"RemoveMenuButton Text (2)", "DeletePage Text (2)",
                           "RenameMenuButton Text (3) -> Text (2)",
                           "RenamePage Text (3) -> Text (2)"}
            << QStringList{"Text (1)", "Text (2)"};
        // Each following chapters page renames its ViewAll button, then its own button, then the
        // page.
        QTest::newRow("chapters pages rename both buttons")
            << QStringList{"1", "7", "7", "7"} << 1
            << QStringList{"RemoveMenuButton Chapters (1)", "DeletePage Chapters (1)",
                           "RenameMenuButton ViewAll [Chapters (2)] -> ViewAll [Chapters (1)]",
                           "RenameMenuButton Chapters (2) -> Chapters (1)",
                           "RenamePage Chapters (2) -> Chapters (1)",
                           "RenameMenuButton ViewAll [Chapters (3)] -> ViewAll [Chapters (2)]",
                           "RenameMenuButton Chapters (3) -> Chapters (2)",
                           "RenamePage Chapters (3) -> Chapters (2)"}
            << QStringList{"Menu", "Chapters (1)", "Chapters (2)"};
        QTest::newRow("an unnumbered page")
            << QStringList{"0", "1"} << 0
            << QStringList{"RemoveMenuButton Introduction", "DeletePage Introduction"}
            << QStringList{"Menu"};
        // Renaming does not close the gap: Links (3) keeps its number when Links (1) goes.
        QTest::newRow("loaded gap: Links (3) stays")
            << QStringList{"2:Links (1)", "2:Links (3)"} << 0
            << QStringList{"RemoveMenuButton Links (1)", "DeletePage Links (1)"}
            << QStringList{"Links (3)"};
        // When Links (2) goes, Links (x), Linksfoo (1) and the loaded Links (1) listed after it
        // all keep their names.
        QTest::newRow("loaded names of other forms stay")
            << QStringList{"2:Links (2)", "2:Links (x)", "2:Links (1)", "2:Linksfoo (1)"} << 0
            << QStringList{"RemoveMenuButton Links (2)", "DeletePage Links (2)"}
            << QStringList{"Links (x)", "Links (1)", "Linksfoo (1)"};
        // A title that is only "(1)" is deleted without renaming Links (2).
        QTest::newRow("a title that begins with a parenthesis")
            << QStringList{"2:(1)", "2:Links (2)"} << 0
            << QStringList{"RemoveMenuButton (1)", "DeletePage (1)"}
            << QStringList{"Links (2)"};
    }

    void deletion()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, current);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, titles);

        Build(pages);
        // A left click makes the row current, so the menu's delete entry acts on it.
        ClickRow(current);
        QCOMPARE(m_Panel->CurrentRowIndex(), current);
        CSignalLog log(m_Panel.get());
        QVERIFY(Choose(QStringLiteral("&Delete page")));
        QCOMPARE(log.m_Lines, expected);
        QCOMPARE(m_Panel->PageTitles(), titles);
        QCOMPARE(m_Panel->PageKinds().size(), titles.size());
        // The first row becomes current; nothing is opened for it.
        QCOMPARE(CurrentFlags(m_List), QStringLiteral("1").leftJustified(titles.size(), '0'));
    }

    void deletionKeepsKindsInStep()
    {
        // The second links page is placed after the first, so the kinds read 1, 2, 2, 3, 5 rather
        // than in insertion order.
        Build({"1", "2", "3", "2", "5"});
        QCOMPARE(m_Panel->PageKinds(), (QList<int>{1, 2, 2, 3, 5}));
        ClickRow(1);
        // Row 1 is Links (1). The other links page is renamed Links (1), and the kinds list loses
        // one 2.
        QVERIFY(Choose(QStringLiteral("&Delete page")));
        QCOMPARE(m_Panel->PageKinds(), (QList<int>{1, 2, 3, 5}));
        QCOMPARE(m_Panel->PageTitles(),
                 (QStringList{"Menu", "Links (1)", "Text (1)", "Gallery (1)"}));
        // A new links page goes after the remaining one and takes number 2.
        QVERIFY(Choose(QStringLiteral("Add Links")));
        QCOMPARE(m_Panel->PageTitles(),
                 (QStringList{"Menu", "Links (1)", "Links (2)", "Text (1)", "Gallery (1)"}));
        QCOMPARE(m_Panel->PageKinds(), (QList<int>{1, 2, 2, 3, 5}));
    }

    // With no rows the menu offers no delete entry, and calling SltDeletePage anyway sends
    // nothing.
    void deleteWithoutRows()
    {
        CSignalLog log(m_Panel.get());
        std::unique_ptr<QMenu> menu = m_Panel->CreateContextMenu();
        QVERIFY(!FindAction(menu.get(), QStringLiteral("&Delete page")));
        // invokeMethod reaches the slot by name through the meta-object, without going through the
        // menu.
        QMetaObject::invokeMethod(m_Panel.get(), "SltDeletePage");
        QCOMPARE(log.m_Lines, QStringList());
    }

    void contextMenuEntries_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("entries");

        // Add entries exist only for kinds 0, 2, 3, 5, 7 and 9, in that order; a kind that cannot
        // be added loses its entry.
        const QStringList allAdds{"Add Introduction", "Add Links", "Add Text",
                                  "Add Gallery", "Add Chapters", "Add Preview"};
        QTest::newRow("empty project") << QStringList{} << -1 << allAdds;
        QTest::newRow("one menu page") << QStringList{"1"} << 0 << allAdds;
        // The separator and the delete entry follow only when the current row's page may be
        // deleted.
        QTest::newRow("two menu pages, the current may go")
            << QStringList{"1:M", "1:N"} << 1 << allAdds + QStringList{"-", "&Delete page"};
        QTest::newRow("one read-me page") << QStringList{"4"} << 0 << allAdds;
        QTest::newRow("one chapters page") << QStringList{"7"} << 0 << allAdds;
        QTest::newRow("two chapters pages")
            << QStringList{"7", "7"} << 0 << allAdds + QStringList{"-", "&Delete page"};
        QTest::newRow("three links pages")
            << QStringList{"2", "2", "2"} << 2
            << QStringList{"Add Introduction", "Add Text", "Add Gallery", "Add Chapters",
                           "Add Preview", "-", "&Delete page"};
        // Every kind is at its limit and the single menu is current, so no entry remains at all.
        QTest::newRow("everything at its limit, current menu")
            << QStringList{"0", "1", "2", "2", "2", "3", "3", "3", "5", "5", "5", "7", "7", "7",
                           "9"}
            << 1 << QStringList{};
        // Row 14 is the preview page, which may be deleted, so only the separator and the delete
        // entry remain.
        QTest::newRow("everything at its limit, current preview")
            << QStringList{"0", "1", "2", "2", "2", "3", "3", "3", "5", "5", "5", "7", "7", "7",
                           "9"}
            << 14 << QStringList{"-", "&Delete page"};
    }

    void contextMenuEntries()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, current);
        QFETCH(QStringList, entries);

        Build(pages);
        if (current >= 0)
            ClickRow(current);
        std::unique_ptr<QMenu> menu = m_Panel->CreateContextMenu();
        QCOMPARE(ActionTexts(menu.get()), entries);

        // Every entry carries its page kind, the delete entry its own id.
        const QList<int> kinds{0, 2, 3, 5, 7, 9};
        const QStringList adds{"Add Introduction", "Add Links", "Add Text",
                               "Add Gallery", "Add Chapters", "Add Preview"};
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const int index = int(adds.indexOf(action->text()));
            // Text not found among the adds can only be the delete entry, whose data is
            // DeletePageAction.
            QCOMPARE(action->data().toInt(),
                     index < 0 ? CPagesManager::DeletePageAction : kinds[index]);
        }
    }

    void contextMenuAddsEachKind_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("kind");
        QTest::newRow("introduction") << "Add Introduction" << 0;
        QTest::newRow("links") << "Add Links" << 2;
        QTest::newRow("text") << "Add Text" << 3;
        QTest::newRow("gallery") << "Add Gallery" << 5;
        QTest::newRow("chapters") << "Add Chapters" << 7;
        QTest::newRow("preview") << "Add Preview" << 9;
    }

    // On an empty panel, each entry adds exactly one page of its kind.
    void contextMenuAddsEachKind()
    {
        QFETCH(QString, entry);
        QFETCH(int, kind);
        QVERIFY(Choose(entry));
        QCOMPARE(m_Panel->PageKinds(), QList<int>{kind});
    }

    // A right click through the window, as real input arrives: on a row it
    // makes that row current with the signals of a left click, then the menu
    // is built for that row and its entry deletes it. Below the last row, and
    // from the keyboard, the current row stays. The event goes no further
    // than the panel.
    void rightClick_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("current");    // row made current by a left click first
        QTest::addColumn<int>("clicked");    // -1: below the last row, -2: the menu key
        QTest::addColumn<QStringList>("picked"); // signals sent before the menu shows
        QTest::addColumn<QString>("deleted");    // empty: the menu offers no delete
        QTest::addColumn<QStringList>("after");  // titles once "&Delete page" ran

        // These build Introduction, Menu, Links (1), Text (1) from the top.
        const QStringList pages{"0", "1", "2", "3"};
        QTest::newRow("the row pointed at goes, not the current one")
            << pages << 3 << 0 << QStringList{"OpenPage 0 Introduction"} << "Introduction"
            << QStringList{"Menu", "Links (1)", "Text (1)"};
        QTest::newRow("on the current row")
            << pages << 2 << 2 << QStringList{"OpenPage 2 Links (1)"} << "Links (1)"
            << QStringList{"Introduction", "Menu", "Text (1)"};
        // A single menu page may not be deleted, so the menu is closed without choosing anything.
        QTest::newRow("a row that may not go: no delete entry")
            << pages << 3 << 1 << QStringList{"OpenPage 1 Menu"} << ""
            << QStringList{"Introduction", "Menu", "Links (1)", "Text (1)"};
        QTest::newRow("below the last row: the current row stays")
            << pages << 3 << -1 << QStringList{} << "Text (1)"
            << QStringList{"Introduction", "Menu", "Links (1)"};
        QTest::newRow("menu key: the current row stays")
            << pages << 2 << -2 << QStringList{} << "Links (1)"
            << QStringList{"Introduction", "Menu", "Text (1)"};
        // Deleting Links (1) turns Links (2) and Links (3) into Links (1) and Links (2).
        QTest::newRow("the others are renumbered")
            << QStringList{"1", "2", "2", "2"} << 3 << 1 << QStringList{"OpenPage 2 Links (1)"}
            << "Links (1)" << QStringList{"Menu", "Links (1)", "Links (2)"};
    }

    void rightClick()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, current);
        QFETCH(int, clicked);
        QFETCH(QStringList, picked);
        QFETCH(QString, deleted);
        QFETCH(QStringList, after);

        // A parent that would show its own menu; it counts the context-menu events that reach it.
        class CMenuParent : public QWidget
        {
        public:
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
        auto* panel = new CPagesManager(&parent);
        layout->addWidget(panel);
        // The size leaves room below the fourth row for the click into empty space.
        parent.resize(300, 300);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        auto* list = panel->findChild<CPMListBox*>(QStringLiteral("listBox1"));
        // The pages go on this panel, not on m_Panel. The left click then makes the row given by
        // current the current row, before the log starts.
        Build(pages, panel);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(current)).center());

        // Created after the left click, so it holds only what the right click and the menu cause.
        CSignalLog log(panel);
        QStringList before;  // the log as the menu opened
        QStringList shown;
        // The menu runs its own event loop: the timer answers it from there.
        QTimer answer;
        // Every 10 ms the timer looks for an open popup menu; until one appears, it returns
        // without doing anything.
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped first, so the menu is answered only once.
            answer.stop();
            // The log as it stands while the menu is open, before any entry runs.
            before = log.m_Lines;
            shown = ActionTexts(menu);
            // Clicking inside the entry's geometry runs the deletion as a user's click would;
            // without a delete entry, the menu is simply closed.
            if (QAction* remove = FindAction(menu, QStringLiteral("&Delete page")))
                QTest::mouseClick(menu, Qt::LeftButton, {},
                                  menu->actionGeometry(remove).center());
            else
                menu->close();
        });
        answer.start();

        if (clicked == -2) {
            // A menu event with keyboard reason at (5, 5); it is expected to leave the current row
            // as it was.
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  list->viewport()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(list->viewport(), &key);
        } else {
            // For -1 the click lands six pixels below the last row; for other values, at the
            // centre of that row.
            const QRect last = list->visualItemRect(list->item(list->count() - 1));
            const QPoint onList = clicked >= 0
                ? list->visualItemRect(list->item(clicked)).center()
                : QPoint(last.center().x(), last.bottom() + 6);
            // The click goes through the parent's window, in parent coordinates, so Qt delivers it
            // as real input, context-menu event included.
            QTest::mouseClick(parent.windowHandle(), Qt::RightButton, {},
                              list->viewport()->mapTo(&parent, onList));
        }
        // Waits until the timer has seen and answered the menu.
        QTRY_VERIFY(!shown.isEmpty());

        // Whatever the right click sent came before the menu opened: a left click's OpenPage for
        // the row pointed at, or nothing away from the rows.
        QCOMPARE(before, picked);
        QCOMPARE(shown.contains(QStringLiteral("&Delete page")), !deleted.isEmpty());
        // No menu event reached the parent, and no popup is left open.
        QCOMPARE(parent.m_Menus, 0);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(panel->PageTitles(), after);
        // Without a deletion, the log ends with the picked signals and the clicked row is current;
        // otherwise the two deletion signals follow them.
        if (deleted.isEmpty()) {
            QCOMPARE(log.m_Lines, picked);
            QCOMPARE(int(CurrentFlags(list).indexOf(QLatin1Char('1'))), clicked);
        } else
            QCOMPARE(log.m_Lines.mid(picked.size(), 2),
                     (QStringList{"RemoveMenuButton " + deleted, "DeletePage " + deleted}));
    }

    // Build makes Text (1), the last row, current ("001") before the click.
    void clicks_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("row");        // -1: below the last row
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("flags");

        QTest::newRow("left on a row")
            << int(Qt::LeftButton) << 1 << QStringList{"OpenPage 2 Links (1)"} << "010";
        // A left click on the row that is already current still opens its page again.
        QTest::newRow("left on the current row")
            << int(Qt::LeftButton) << 2 << QStringList{"OpenPage 3 Text (1)"} << "001";
        // A right click sent straight to the viewport here sends no page signal and leaves the
        // current row as it was.
        QTest::newRow("right press alone") << int(Qt::RightButton) << 0 << QStringList{} << "001";
        QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << QStringList{} << "001";
        QTest::newRow("left below the last row")
            << int(Qt::LeftButton) << -1 << QStringList{} << "001";
    }

    void clicks()
    {
        QFETCH(int, button);
        QFETCH(int, row);
        QFETCH(QStringList, expected);
        QFETCH(QString, flags);

        Build({"1", "2", "3"});
        CSignalLog log(m_Panel.get());
        QListWidgetItem* qtCurrent = m_List->currentItem();
        if (row >= 0) {
            ClickRow(row, Qt::MouseButton(button));
        } else {
            const QRect last = m_List->visualItemRect(m_List->item(2));
            QTest::mouseClick(m_List->viewport(), Qt::MouseButton(button), {},
                              QPoint(last.center().x(), last.bottom() + 6));
        }
        QCOMPARE(log.m_Lines, expected);
        // Every OpenPage here carries a null element, since InsertPage made the pages.
        QCOMPARE(log.m_Elements.count(nullptr), log.m_Elements.size());
        QCOMPARE(CurrentFlags(m_List), flags);
        // The list widget's own current item and selection stay as they were.
        QCOMPARE(m_List->currentItem(), qtCurrent);
        QVERIFY(m_List->selectedItems().isEmpty());
    }

    // The current row follows the activated window's title only on an exact, case-sensitive match;
    // otherwise Text (1) stays current.
    void windowActivated_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("flags");

        QTest::newRow("matching caption") << "Links (1)" << "010";
        QTest::newRow("caption of no row") << "Elsewhere" << "001";
        QTest::newRow("case differs") << "links (1)" << "001";
    }

    void windowActivated()
    {
        QFETCH(QString, caption);
        QFETCH(QString, flags);

        Build({"1", "2", "3"});
        QWidget window;
        window.setWindowTitle(caption);
        CSignalLog log(m_Panel.get());
        m_Panel->SltWindowActivated(&window);
        QCOMPARE(CurrentFlags(m_List), flags);
        // The object lists are updated with the caption whether or not a row matched.
        QCOMPARE(log.m_Lines, (QStringList{"UpdateObjectsList " + caption,
                                           "UpdateObjectsProperties " + caption}));

        log.Clear();
        // A null window changes nothing and sends nothing.
        m_Panel->SltWindowActivated(nullptr);
        QCOMPARE(log.m_Lines, QStringList());
        QCOMPARE(CurrentFlags(m_List), flags);
    }

    void videoPage()
    {
        Build({"1", "7"});
        CSignalLog log(m_Panel.get());
        // The first request adds a Video page (kind 8) at the end and opens it.
        m_Panel->SltShowPageVideo();
        QCOMPARE(log.m_Lines, (QStringList{"OpenPage 8 Video", "UpdateObjectsList Video",
                                           "UpdateObjectsProperties Video"}));
        QCOMPARE(m_Panel->PageKinds(), (QList<int>{1, 7, 8}));

        // A second request opens the existing page again.
        log.Clear();
        m_Panel->SltShowPageVideo();
        QCOMPARE(log.m_Lines, QStringList{"OpenPage 8 Video"});
        QCOMPARE(m_Panel->PageKinds(), (QList<int>{1, 7, 8}));

        // Removing the current video page makes the first row current.
        log.Clear();
        m_Panel->SltKillPageVideo();
        QCOMPARE(log.m_Lines, (QStringList{"RemoveMenuButton Video", "DeletePage Video"}));
        QCOMPARE(m_Panel->PageKinds(), (QList<int>{1, 7}));
        // Menu, the first row, is current; Chapters (1) is not.
        QCOMPARE(CurrentFlags(m_List), QStringLiteral("10"));

        // Without a video page nothing happens.
        log.Clear();
        m_Panel->SltKillPageVideo();
        QCOMPARE(log.m_Lines, QStringList());
    }

    void killVideoPageThatIsNotCurrent()
    {
        // Chapters (1), added last, is the current third row, with the video page above it.
        Build({"1", "8", "7"});
        QCOMPARE(CurrentFlags(m_List), QStringLiteral("001"));
        m_Panel->SltKillPageVideo();
        QCOMPARE(m_Panel->PageTitles(), (QStringList{"Menu", "Chapters (1)"}));
        // Removing a page that is not current leaves Chapters (1) current, now as the second row.
        QCOMPARE(CurrentFlags(m_List), QStringLiteral("01"));
    }

    void relays()
    {
        // Two local bytes give two distinct pointers, which the relays pass on without using.
        char first = 0;
        char second = 0;
        auto* one = reinterpret_cast<CObjectVideo*>(&first);
        auto* two = reinterpret_cast<CObjectVideo*>(&second);
        QList<CObjectVideo*> setVideo;
        QList<CObjectVideo*> updateVideo;
        QList<CObjectVideo*> reverse;
        QStringList positions;
        // Each relay signal is collected in its own list, so a relay wired to the wrong signal
        // would show up in the wrong list.
        connect(m_Panel.get(), &CPagesManager::SetVideo, this,
                [&](CObjectVideo* v) { setVideo << v; });
        connect(m_Panel.get(), &CPagesManager::UpdateVideo, this,
                [&](CObjectVideo* v) { updateVideo << v; });
        connect(m_Panel.get(), &CPagesManager::UpdateVideoReverse, this,
                [&](CObjectVideo* v) { reverse << v; });
        connect(m_Panel.get(), &CPagesManager::UpdateViewPosition, this,
                [&](const QString& name, SCoord2D p) {
                    positions << QStringLiteral("%1 %2 %3").arg(name).arg(p.m_X).arg(p.m_Y);
                });

        m_Panel->SltSetVideo(one);
        m_Panel->SltUpdateVideo(two);
        // A null pointer is relayed like any other.
        m_Panel->SltUpdateVideo(nullptr);
        m_Panel->SltUpdateVideoReverse(one);
        m_Panel->SltUpdateViewPosition(QStringLiteral("Chapter 1"), SCoord2D(-4, 17));

        QCOMPARE(setVideo, QList<CObjectVideo*>{one});
        QCOMPARE(updateVideo, (QList<CObjectVideo*>{two, nullptr}));
        QCOMPARE(reverse, QList<CObjectVideo*>{one});
        // SCoord2D(-4, 17) arrives together with its name as "Chapter 1 -4 17".
        QCOMPARE(positions, QStringList{"Chapter 1 -4 17"});
        // The lambdas hold references to the locals above, which end with this function.
        disconnect(m_Panel.get(), nullptr, this, nullptr);
    }

    void painting()
    {
        Build({"1", "2", "3"});
        ClickRow(1);
        const QImage image = m_List->viewport()->grab().toImage();
        for (int i = 0; i < 3; ++i) {
            const bool current = i == 1;
            // Only the top (24 times the row index) and the height of 24 are compared; left and
            // width are taken from the rectangle itself.
            QCOMPARE(m_List->visualItemRect(m_List->item(i)), QRect(
                m_List->visualItemRect(m_List->item(i)).left(), 24 * i,
                m_List->visualItemRect(m_List->item(i)).width(), 24));
            // Row 1, made current by the click, uses the current colours at its frame lines y 4
            // and 23 and at its fill at y 12; the other rows use the others.
            QCOMPARE(image.pixelColor(4, 24 * i + 4), CPanelRowDelegate::FrameColor(current));
            QCOMPARE(image.pixelColor(4, 24 * i + 12), CPanelRowDelegate::FillColor(current));
            QCOMPARE(image.pixelColor(4, 24 * i + 23), CPanelRowDelegate::FrameColor(current));
        }
    }
};

// Builds the application object that widgets need and runs each private slot as a case, with init
// and cleanup around it.
QTEST_MAIN(TestPagesManager)
#include "tst_pagesmanager.moc"
