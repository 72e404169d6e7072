/*
 * Tests CPropertiesEditor end to end. Each test fills a fresh, shown sheet with properties from
 * MakeProperty, then drives it through the table: current-cell changes, mouse presses on the name
 * column and key clicks. It checks the property fields, the cell texts, the emitted signals and
 * the painted pixels. init builds the sheet and a view before every test, and cleanup destroys the
 * sheet first because it was handed raw pointers to the view and to the properties held in
 * m_Properties. File and message questions are answered by CScriptedDialogs, except in the last
 * test, which drives the application's real file dialog with a timer.
 */
#include "canvas/CVisualObjectsEditor.h"
#include "document/CObjectProperty.h"
#include "base/FileFilters.h"
#include "forms/CScriptedDialogs.h"
#include "widgets/CEditorChapter.h"
#include "widgets/CEditorFilename.h"
#include "widgets/CEditorNumber.h"
#include "widgets/CEditorText.h"
#include "widgets/CPropertiesEditor.h"
#include "widgets/CPropertiesTable.h"
#include "widgets/CTableCellColor.h"
#include "widgets/CTableCellCombo.h"
#include "widgets/CTableCellFont.h"
#include "widgets/CTableCellNumber.h"
#include "widgets/CTableItem.h"
#include "widgets/CTableLine.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cfloat>
#include <climits>
#include <memory>
#include <vector>

// Lets TPropertyType values be stored in a QVariant.
Q_DECLARE_METATYPE(TPropertyType)

namespace {

// A property of the given kind with recognisable values; kinds without a
// class of their own get an integer property to hang their rows on.
std::unique_ptr<CObjectProperty> MakeProperty(int type, const QString& name)
{
    const QString none;
    switch (type) {
    case PROPERTY_TEXT: {
        auto text = std::make_unique<CObjectPropertyText>(name, nullptr, none);
        // These values are picked so each kind shows a recognisable text. The integer 1234567 has
        // seven digits, so it shows as 1.23457e+06.
        text->m_Caption = "Hello";
        return text;
    }
    case PROPERTY_COLOR: {
        auto color = std::make_unique<CObjectPropertyColor>(name, nullptr, none);
        SetPropertyRGB(color.get(), 10, 20, 30);
        return color;
    }
    case PROPERTY_FONT:
        // The font is left at its defaults, which the tests expect to be Arial at size 12.
        return std::make_unique<CObjectPropertyFont>(name, nullptr, none);
    case PROPERTY_INTEGER: {
        auto integer = std::make_unique<CObjectPropertyInteger>(name, nullptr, none);
        integer->m_Value = 1234567;
        return integer;
    }
    case PROPERTY_FLOAT: {
        auto real = std::make_unique<CObjectPropertyFloat>(name, nullptr, none);
        real->m_Value = 0.1f;
        return real;
    }
    case PROPERTY_BOOLEAN: {
        auto boolean = std::make_unique<CObjectPropertyBoolean>(name, nullptr, none);
        boolean->m_Value = true;
        return boolean;
    }
    case PROPERTY_FILE: {
        auto file = std::make_unique<CObjectPropertyFile>(name, nullptr, none);
        file->SetFile("/media/a.avi", FILTER_VIDEOS);
        return file;
    }
    case PROPERTY_POSITION2D: {
        auto position = std::make_unique<CObjectPropertyPosition2D>(name, nullptr, none);
        SetPropertyXY(position.get(), 5, 7);
        return position;
    }
    case PROPERTY_SIZE2D: {
        auto size = std::make_unique<CObjectPropertySize2D>(name, nullptr, none);
        size->m_Width = 10;
        size->m_Height = 20;
        return size;
    }
    case PROPERTY_SELECT: {
        auto select = std::make_unique<CObjectPropertySelect>(name, nullptr, none);
        // Index 1 selects "b", so the row starts on the middle entry.
        SetPropertyEntries(select.get(), QStringList{"a", "b", "c"}, 1);
        return select;
    }
    case PROPERTY_CHAPTER: {
        auto chapter = std::make_unique<CObjectPropertyChapter>(name, nullptr, none);
        // The chapter index 1 is checked again after an edit, to see that it is kept.
        chapter->SetChapter("Chapter 2", 1);
        return chapter;
    }
    // Used for every kind without a case here, such as PROPERTY_STRING, kind 15 and unknown
    // numbers. The 42 shows whether a row reads or writes this integer.
    default: {
        auto integer = std::make_unique<CObjectPropertyInteger>(name, nullptr, none);
        integer->m_Value = 42;
        return integer;
    }
    }
}

} // namespace

class TestPropertySheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelLayout();
    void rowsPerKind_data();
    void rowsPerKind();
    void hiddenAndNullPropertiesGetNoRows();
    void expandZone();
    void nameCellMakesValueCellCurrent();
    void editNumbers_data();
    void editNumbers();
    void enterMovesToNextRow();
    void editChildNumbers_data();
    void editChildNumbers();
    void editFontName();
    void editText();
    void editChoices_data();
    void editChoices();
    void editFileWithDialog();
    void chapterButtonAsksForChapters();
    void rowsWithoutValueWriteNothing();
    void reReadShownValues();
    void directUpdateSize_data();
    void directUpdateSize();
    void directSelectFile();
    void directSelectFileWithoutEditor_data();
    void directSelectFileWithoutEditor();
    void cellColours();
    void picturesAtRealSize();
    void clearWithOpenEditorTakesNothing_data();
    void clearWithOpenEditorTakesNothing();
    void realFileDialogKeepsEditorOpen();

private:
    // Adds a property of the given kind to the sheet; the fixture owns it.
    CObjectProperty* Add(int type, const QString& name, bool readOnly = false);
    // Makes the value cell of row current and returns the editor it opened.
    QWidget* EditRow(int row);
    void PressName(int row, int x);
    QString Text(int row, int column) const;

    std::unique_ptr<CPropertiesEditor> m_Sheet;
    std::unique_ptr<CVisualObjectsEditor> m_View;
    std::vector<std::unique_ptr<CObjectProperty>> m_Properties;
};

void TestPropertySheet::initTestCase()
{
    // Signal arguments that QSignalSpy records.
    qRegisterMetaType<CVisualObjectsEditor*>();
}

void TestPropertySheet::init()
{
    // 300x400 and exposed, because several tests click in the viewport or grab its pixels.
    m_Sheet = std::make_unique<CPropertiesEditor>();
    m_Sheet->resize(300, 400);
    m_Sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Sheet.get()));
    m_View = std::make_unique<CVisualObjectsEditor>(100, 100);
    // Binding the sheet to m_View makes UpdateObject carry this view, which editNumbers checks.
    m_Sheet->SltClear(m_View.get());
}

void TestPropertySheet::cleanup()
{
    // The sheet goes first, while the view and properties it points to still exist.
    m_Sheet.reset();
    m_View.reset();
    m_Properties.clear();
}

CObjectProperty* TestPropertySheet::Add(int type, const QString& name, bool readOnly)
{
    // m_Properties owns the property for the whole test. The sheet only gets the raw pointer.
    m_Properties.push_back(MakeProperty(type, name));
    CObjectProperty* property = m_Properties.back().get();
    m_Sheet->SltAddProperty(TPropertyType(type), property, readOnly);
    return property;
}

QWidget* TestPropertySheet::EditRow(int row)
{
    // Column 1 holds the values. Making an editable value cell current is what opens its editor. A
    // missing cell gives null.
    m_Sheet->Table()->setCurrentCell(row, 1);
    CTableCell* cell = m_Sheet->Table()->Cell(row, 1);
    return cell ? cell->Editor() : nullptr;
}

void TestPropertySheet::PressName(int row, int x)
{
    CPropertiesTable* table = m_Sheet->Table();
    // The press lands 10 pixels into the 20-pixel row. x picks the zone: in these tests 0, 5 and
    // 19 toggle a compound row, while 25 does not.
    const QPoint position(x, table->rowViewportPosition(row) + 10);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, position);
}

QString TestPropertySheet::Text(int row, int column) const
{
    QTableWidgetItem* item = m_Sheet->Table()->item(row, column);
    return item ? item->text() : QString("<none>");
}

void TestPropertySheet::panelLayout()
{
    QCOMPARE(m_Sheet->objectName(), QString("PropertiesEditor"));
    QCOMPARE(m_Sheet->windowTitle(), QString("Properties editor"));
    CPropertiesTable* table = m_Sheet->findChild<CPropertiesTable*>("Table");
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("Property"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Value"));
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The name column is fixed at 128 pixels.
    QCOMPARE(table->columnWidth(0), 128);

    // Column 1 fills the rest of the viewport, also after a resize.
    for (int width : {300, 450}) {
        m_Sheet->resize(width, 300);
        QCoreApplication::processEvents();
        QCOMPARE(table->columnWidth(0), 128);
        QCOMPARE(table->columnWidth(1), table->viewport()->width() - 128);
    }

    // The second constructor argument becomes the object name.
    CPropertiesEditor named(nullptr, "Sheet");
    QCOMPARE(named.objectName(), QString("Sheet"));

    // Expanding the colour row shows its three children. All four rows must be 20 pixels tall.
    Add(PROPERTY_COLOR, "Color");
    PressName(0, 5);
    QCOMPARE(table->rowCount(), 4);
    for (int row = 0; row < table->rowCount(); ++row)
        QCOMPARE(table->rowHeight(row), 20);
}

void TestPropertySheet::rowsPerKind_data()
{
    // Each row gives a kind number, the main row's text, the child names and texts, and whether
    // the main value can be edited.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("mainText");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QStringList>("childTexts");
    QTest::addColumn<bool>("mainEditable");

    const QStringList none;
    QTest::newRow("0 text") << 0 << "Hello" << none << none << true;
    // Compound kinds show their parts in brackets, and their main value cannot be edited; only the
    // children can.
    QTest::newRow("1 colour") << 1 << "[ 10, 20, 30 ]" << QStringList{"Red", "Green", "Blue"}
                              << QStringList{"10", "20", "30"} << false;
    QTest::newRow("2 font") << 2 << "[ Arial, 12 ]" << QStringList{"Name", "Size"}
                            << QStringList{"Arial", "12"} << false;
    QTest::newRow("3 integer") << 3 << "1.23457e+06" << none << none << true;
    QTest::newRow("4 real") << 4 << "0.1" << none << none << true;
    QTest::newRow("5 boolean") << 5 << "Yes" << none << none << true;
    // Kind 6 hangs on the default integer property, yet shows an empty text: this row does not
    // read that integer.
    QTest::newRow("6 string") << 6 << "" << none << none << true;
    QTest::newRow("7 file") << 7 << "/media/a.avi" << none << none << true;
    QTest::newRow("8 position") << 8 << "[ 5, 7 ]" << QStringList{"X", "Y"}
                                << QStringList{"5", "7"} << false;
    // Kinds 9, 11 and 12 also hang on an integer property, but show zeros in every part.
    QTest::newRow("9 position 3D") << 9 << "[ 0, 0, 0 ]" << QStringList{"X", "Y", "Z"}
                                   << QStringList{"0", "0", "0"} << false;
    QTest::newRow("10 size") << 10 << "[ 10, 20 ]" << QStringList{"Width", "Height"}
                             << QStringList{"10", "20"} << false;
    QTest::newRow("11 size 3D") << 11 << "[ 0, 0, 0 ]"
                                << QStringList{"Width", "Height", "Depth"}
                                << QStringList{"0", "0", "0"} << false;
    QTest::newRow("12 texture") << 12 << "[ 0, 0 ]" << QStringList{"U", "V"}
                                << QStringList{"0", "0"} << false;
    // Kind 14 shows nothing and cannot be edited.
    QTest::newRow("14 extra") << 14 << "" << none << none << false;
    QTest::newRow("15 first integer") << 15 << "42" << none << none << true;
    QTest::newRow("19 choice") << 19 << "b" << none << none << true;
    QTest::newRow("20 chapter") << 20 << "Chapter 2" << none << none << true;
}

void TestPropertySheet::rowsPerKind()
{
    QFETCH(int, type);
    QFETCH(QString, mainText);
    QFETCH(QStringList, children);
    QFETCH(QStringList, childTexts);
    QFETCH(bool, mainEditable);

    Add(type, "Prop");
    Add(PROPERTY_INTEGER, "After");
    CPropertiesTable* table = m_Sheet->Table();
    // One row for the main line, one per child, and one for "After". Items counts properties, not
    // rows.
    QCOMPARE(table->rowCount(), 1 + children.size() + 1);
    QCOMPARE(m_Sheet->Items().size(), 2);
    QCOMPARE(Text(0, 0), QString("Prop"));
    QCOMPARE(Text(0, 1), mainText);
    QCOMPARE(table->Cell(0, 1)->EditType() == CTableCell::EditWhenCurrent, mainEditable);
    QVERIFY(!table->isRowHidden(0));
    // The main row's picture: a plus box for compound kinds, blank otherwise.
    const TLinePosition mainPosition = children.isEmpty() ? POSITION_SINGLE : POSITION_COLLAPSED;
    QCOMPARE(table->Cell(0, 0)->Picture().toImage(),
             CTableLine::PositionPicture(mainPosition).toImage());
    // Child rows start hidden, are always editable, and carry the 32-pixel-wide child picture.
    for (int i = 0; i < children.size(); ++i) {
        const int row = 1 + i;
        QCOMPARE(Text(row, 0), children.at(i));
        QCOMPARE(Text(row, 1), childTexts.at(i));
        QVERIFY(table->isRowHidden(row));
        QCOMPARE(table->Cell(row, 1)->EditType(), CTableCell::EditWhenCurrent);
        QCOMPARE(table->Cell(row, 0)->Picture().width(), 32);
    }
    const int afterRow = 1 + children.size();
    QCOMPARE(Text(afterRow, 0), QString("After"));
    QVERIFY(!table->isRowHidden(afterRow));
}

void TestPropertySheet::hiddenAndNullPropertiesGetNoRows()
{
    Add(PROPERTY_INTEGER, "First");
    // Pushed directly instead of through Add, so m_Shown can be cleared before the sheet sees the
    // property.
    m_Properties.push_back(MakeProperty(PROPERTY_INTEGER, "Hidden"));
    m_Properties.back()->m_Shown = false;
    m_Sheet->SltAddProperty(PROPERTY_INTEGER, m_Properties.back().get(), false);
    m_Sheet->SltAddProperty(PROPERTY_INTEGER, nullptr, false);
    Add(99, "Unknown kind");
    Add(PROPERTY_INTEGER, "Second");

    // The hidden property, the null pointer and the unknown kind 99 add no rows, so only "First"
    // and "Second" remain.
    QCOMPARE(m_Sheet->Table()->rowCount(), 2);
    QCOMPARE(Text(0, 0), QString("First"));
    QCOMPARE(Text(1, 0), QString("Second"));

    // A new fill starts from nothing.
    m_Sheet->SltClear(nullptr);
    QCOMPARE(m_Sheet->Table()->rowCount(), 0);
    QVERIFY(m_Sheet->Items().isEmpty());
    QCOMPARE(m_Sheet->ShownEditor(), nullptr);
}

void TestPropertySheet::expandZone()
{
    // Rows: Color at 0 with children 1 to 3, then Order at 4.
    Add(PROPERTY_COLOR, "Color");
    Add(PROPERTY_INTEGER, "Order");
    CPropertiesTable* table = m_Sheet->Table();
    CTableItem* color = m_Sheet->Items().at(0);

    // x 25 lies past the expand zone, so the children stay hidden. x 19 lies inside and expands
    // them.
    PressName(0, 25); // outside the expand zone
    QVERIFY(table->isRowHidden(1));
    PressName(0, 19);
    QVERIFY(color->IsExpanded());
    for (int row = 1; row <= 3; ++row)
        QVERIFY(!table->isRowHidden(row));
    QCOMPARE(table->Cell(0, 0)->Picture().toImage(),
             CTableLine::PositionPicture(POSITION_EXPANDED).toImage());

    PressName(2, 5); // a child row has nothing to toggle
    QVERIFY(color->IsExpanded());
    PressName(4, 5); // a single-row property neither
    QVERIFY(!table->isRowHidden(1));

    // x 0 is also inside the zone, so the row collapses and its plus picture returns.
    PressName(0, 0);
    QVERIFY(!color->IsExpanded());
    for (int row = 1; row <= 3; ++row)
        QVERIFY(table->isRowHidden(row));
    QCOMPARE(table->Cell(0, 0)->Picture().toImage(),
             CTableLine::PositionPicture(POSITION_COLLAPSED).toImage());
}

void TestPropertySheet::nameCellMakesValueCellCurrent()
{
    Add(PROPERTY_TEXT, "Caption");
    Add(PROPERTY_INTEGER, "Order");
    // x 60 is past the expand zone on the name column. The press moves the current cell to the
    // value column of the same row and opens its editor.
    PressName(1, 60);
    CPropertiesTable* table = m_Sheet->Table();
    QCOMPARE(table->currentRow(), 1);
    QCOMPARE(table->currentColumn(), 1);
    QVERIFY(dynamic_cast<CEditorNumber*>(table->Cell(1, 1)->Editor()));
    QCOMPARE(dynamic_cast<CEditorNumber*>(table->Cell(1, 1)->Editor())->text(),
             QString("1.23457e+06"));
}

void TestPropertySheet::editNumbers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("rangeOn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");

    // An empty typed text means: open the editor and press Enter.
    QTest::newRow("integer rounded to 6 digits") << 3 << false << "" << 1234570.0
                                                 << "1.23457e+06";
    QTest::newRow("integer typed") << 3 << false << "-17" << -17.0 << "-17";
    // The integer keeps 7, but the cell keeps showing the typed text "7.9". Likewise, with the
    // range on, 50 is stored as 10 while "50" stays shown.
    QTest::newRow("integer truncated") << 3 << false << "7.9" << 7.0 << "7.9";
    QTest::newRow("integer clamped by range") << 3 << true << "50" << 10.0 << "50";
    // Text that is no number, including "nan", stores 0 and shows "0".
    QTest::newRow("integer, no number") << 3 << false << "abc" << 0.0 << "0";
    // 1e20 is stored as INT_MAX, which then shows in six-digit form as 2.14748e+09.
    QTest::newRow("integer beyond int") << 3 << false << "1e20" << double(INT_MAX)
                                        << "2.14748e+09";
    QTest::newRow("integer, no number (nan)") << 3 << false << "nan" << 0.0 << "0";
    QTest::newRow("real unchanged") << 4 << false << "" << double(0.1f) << "0.1";
    QTest::newRow("real typed") << 4 << false << "2.5" << 2.5 << "2.5";
    QTest::newRow("real exponent") << 4 << false << "1.5e3" << 1500.0 << "1500";
    // 1e300 is stored as FLT_MAX, but the cell shows the typed value, 1e+300.
    QTest::newRow("real beyond float") << 4 << false << "1e300" << double(FLT_MAX) << "1e+300";
    // Kind 15 shows the new text but leaves the value at 42 and the Changed flag unset.
    QTest::newRow("first integer kind writes nothing") << 15 << false << "5" << 42.0 << "5";
}

void TestPropertySheet::editNumbers()
{
    QFETCH(int, type);
    QFETCH(bool, rangeOn);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);

    CObjectProperty* property = Add(type, "Number");
    // The range fields are set only on integer properties, and only take effect when m_RangeOn is
    // set.
    if (auto* integer = dynamic_cast<CObjectPropertyInteger*>(property)) {
        integer->m_RangeOn = rangeOn;
        integer->m_Min = 0;
        integer->m_Max = 10;
    }
    QSignalSpy updates(m_Sheet.get(), &CPropertiesEditor::UpdateObject);
    QSignalSpy modified(m_Sheet.get(), &CPropertiesEditor::Modified);

    auto* editor = dynamic_cast<CEditorNumber*>(EditRow(0));
    QVERIFY(editor);
    QCOMPARE(editor->alignment() & Qt::AlignRight, Qt::AlignRight);
    if (!typed.isEmpty())
        editor->setText(typed); // past the validator, as a paste would be
    // Return ends the edit. It emits one UpdateObject carrying the view from init, and one
    // Modified.
    QTest::keyClick(editor, Qt::Key_Return);

    if (auto* integer = dynamic_cast<CObjectPropertyInteger*>(property))
        QCOMPARE(double(integer->m_Value), stored);
    else
        QCOMPARE(double(dynamic_cast<CObjectPropertyFloat*>(property)->m_Value), stored);
    QCOMPARE(Text(0, 1), shown);
    QCOMPARE(property->m_Changed, type != 15);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.at(0).at(0).value<CVisualObjectsEditor*>(), m_View.get());
    QCOMPARE(modified.count(), 1);
}

void TestPropertySheet::enterMovesToNextRow()
{
    Add(PROPERTY_INTEGER, "A");
    // Rows: A at 0, Color at 1 with hidden children 2 to 4, B at 5.
    Add(PROPERTY_COLOR, "Color"); // its children are hidden and skipped
    Add(PROPERTY_FLOAT, "B");
    auto* editor = dynamic_cast<CEditorNumber*>(EditRow(0));
    QVERIFY(editor);
    // Enter moves to the value column of the next row. A compound main row opens no editor there.
    QTest::keyClick(editor, Qt::Key_Enter);
    CPropertiesTable* table = m_Sheet->Table();
    QCOMPARE(table->currentRow(), 1);
    QCOMPARE(table->currentColumn(), 1);
    QCOMPARE(table->Cell(1, 1)->Editor(), nullptr); // the colour row is not edited
    table->setCurrentCell(0, 1);
    editor = dynamic_cast<CEditorNumber*>(table->Cell(0, 1)->Editor());
    QVERIFY(editor);
    table->setCurrentCell(1, 1);
    // Down from row 1 skips the hidden rows 2 to 4 and lands on B at row 5, opening its editor.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 5);
    QVERIFY(dynamic_cast<CEditorNumber*>(table->Cell(5, 1)->Editor()));

    // Escape ends the edit without taking it.
    auto* real = static_cast<CObjectPropertyFloat*>(m_Properties.back().get());
    dynamic_cast<CEditorNumber*>(table->Cell(5, 1)->Editor())->setText("9");
    QTest::keyClick(table->Cell(5, 1)->Editor(), Qt::Key_Escape);
    QCOMPARE(real->m_Value, 0.1f);
    QVERIFY(!real->m_Changed);
}

void TestPropertySheet::editChildNumbers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("mainText");

    // child is the row below the main row: 1 is the first part. For example, colour child 2 is
    // green.
    QTest::newRow("colour green") << 1 << 2 << "200" << 200 << "[ 10, 200, 30 ]";
    QTest::newRow("font size") << 2 << 2 << "20" << 20 << "[ Arial, 20 ]";
    QTest::newRow("position y") << 8 << 2 << "-3" << -3 << "[ 5, -3 ]";
    QTest::newRow("size width") << 10 << 1 << "64" << 64 << "[ 64, 20 ]";
    QTest::newRow("3D size depth") << 11 << 3 << "9" << 9 << "[ 0, 0, 9 ]";
    // Enter takes a text the validator holds as intermediate; the number
    // stops at the row's range.
    QTest::newRow("colour red above 255") << 1 << 1 << "300" << 255 << "[ 255, 20, 30 ]";
    QTest::newRow("colour blue below 0") << 1 << 3 << "-40" << 0 << "[ 10, 20, 0 ]";
    QTest::newRow("font size above 255") << 2 << 2 << "999" << 255 << "[ Arial, 255 ]";
    // -1e12 clamps to INT_MIN. The main row shows all its digits, unlike a single integer row.
    QTest::newRow("position beyond int") << 8 << 1 << "-1e12" << INT_MIN
                                         << "[ -2147483648, 7 ]";
    QTest::newRow("size, no number") << 10 << 2 << "nan" << 0 << "[ 10, 0 ]";
}

void TestPropertySheet::editChildNumbers()
{
    QFETCH(int, type);
    QFETCH(int, child);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, mainText);

    CObjectProperty* property = Add(type, "Compound");
    QSignalSpy modified(m_Sheet.get(), &CPropertiesEditor::Modified);
    // Expanding first makes the child row visible before its editor is opened.
    PressName(0, 5);
    auto* editor = dynamic_cast<CEditorNumber*>(EditRow(child));
    QVERIFY(editor);
    editor->setText(typed); // past the validator, as a paste would be
    QTest::keyClick(editor, Qt::Key_Return);

    QCOMPARE(Text(0, 1), mainText);
    // The child cell shows the stored value in the standard number form, not the typed text.
    QCOMPARE(Text(child, 1), CTableCellNumber::FormatNumber(stored));
    QCOMPARE(modified.count(), 1);
    // Kind 11 hangs on an integer property, so its Changed flag is not required.
    QVERIFY(property->m_Changed || type == PROPERTY_SIZE3D);
    const QList<CTableLine*>& lines = m_Sheet->Items().at(0)->Lines();
    // For colour and font, the main row's special cell must also pick up the new part.
    if (auto* color = dynamic_cast<CObjectPropertyColor*>(property)) {
        const QList<int> rgb{color->m_Red, color->m_Green, color->m_Blue};
        QCOMPARE(rgb.at(child - 1), stored);
        QCOMPARE(static_cast<CTableCellColor*>(lines.at(0)->m_ValueCell)->Color(),
                 QColor(rgb.at(0), rgb.at(1), rgb.at(2)));
    } else if (auto* font = dynamic_cast<CObjectPropertyFont*>(property)) {
        QCOMPARE(font->m_FontName, QString("Arial"));
        QCOMPARE(font->m_FontSize, stored);
        QCOMPARE(static_cast<CTableCellFont*>(lines.at(0)->m_ValueCell)->Font().pointSize(),
                 stored);
    } else if (auto* position = dynamic_cast<CObjectPropertyPosition2D*>(property)) {
        QCOMPARE(child == 1 ? position->m_X : position->m_Y, stored);
    } else if (auto* size = dynamic_cast<CObjectPropertySize2D*>(property)) {
        QCOMPARE(child == 1 ? size->m_Width : size->m_Height, stored);
    }
}

void TestPropertySheet::editFontName()
{
    auto* font = static_cast<CObjectPropertyFont*>(Add(PROPERTY_FONT, "Font"));
    PressName(0, 5);
    // Child row 1 of a font is its name, edited as text. The size in row 2 must stay at 12.
    auto* editor = qobject_cast<CEditorText*>(EditRow(1));
    QVERIFY(editor);
    QCOMPARE(editor->LineEdit()->text(), QString("Arial"));
    editor->LineEdit()->setText("Times");
    QTest::keyClick(editor->LineEdit(), Qt::Key_Return);
    QCOMPARE(font->m_FontName, QString("Times"));
    QCOMPARE(font->m_FontSize, 12);
    QCOMPARE(Text(0, 1), QString("[ Times, 12 ]"));
    QVERIFY(font->m_Changed);
}

void TestPropertySheet::editText()
{
    auto* text = static_cast<CObjectPropertyText*>(Add(PROPERTY_TEXT, "Caption"));
    // Fields outside the caption are set so the test can see that an edit of the caption leaves
    // them alone.
    text->m_FontName = "Verdana";
    text->m_Red = 9;
    Add(PROPERTY_INTEGER, "Order");
    QSignalSpy modified(m_Sheet.get(), &CPropertiesEditor::Modified);

    auto* editor = qobject_cast<CEditorText*>(EditRow(0));
    QVERIFY(editor);
    QCOMPARE(editor->LineEdit()->text(), QString("Hello"));
    editor->LineEdit()->setText("World");
    // A click on another row ends the edit and takes it.
    PressName(1, 60);
    QCOMPARE(text->m_Caption, QString("World"));
    QCOMPARE(text->m_FontName, QString("Verdana"));
    QCOMPARE(text->m_Red, 9);
    QVERIFY(text->m_Changed);
    QCOMPARE(Text(0, 1), QString("World"));
    QCOMPARE(modified.count(), 1);

    // The editor opens again on the kept text.
    editor = qobject_cast<CEditorText*>(EditRow(0));
    QVERIFY(editor);
    QCOMPARE(editor->LineEdit()->text(), QString("World"));
}

void TestPropertySheet::editChoices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("keyDowns");
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<QString>("shown");

    // A boolean opens a combo of "No" and "Yes", where true is index 1. A choice row opens on its
    // selected entry.
    QTest::newRow("boolean left as it was") << 5 << 0 << 1 << "Yes";
    QTest::newRow("choice left as it was") << 19 << 0 << 1 << "b";
    QTest::newRow("choice picks c") << 19 << 1 << 2 << "c";
}

void TestPropertySheet::editChoices()
{
    QFETCH(int, type);
    QFETCH(int, keyDowns);
    QFETCH(int, storedIndex);
    QFETCH(QString, shown);

    CObjectProperty* property = Add(type, "Choice");
    auto* combo = qobject_cast<QComboBox*>(EditRow(0));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 1);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    QCOMPARE(entries, (type == 5 ? QStringList{"No", "Yes"} : QStringList{"a", "b", "c"}));
    for (int i = 0; i < keyDowns; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    // Return ends the edit and stores the combo's current index, or a boolean built from it.
    QTest::keyClick(combo, Qt::Key_Return);

    if (auto* boolean = dynamic_cast<CObjectPropertyBoolean*>(property)) {
        QCOMPARE(boolean->m_Value, storedIndex != 0);
    } else {
        auto* select = static_cast<CObjectPropertySelect*>(property);
        QCOMPARE(select->m_Selected, storedIndex);
        QCOMPARE(select->m_Entries, (QStringList{"a", "b", "c"}));
    }
    QVERIFY(property->m_Changed);
    QCOMPARE(Text(0, 1), shown);

    // Boolean: choosing "No" stores false.
    if (type == 5) {
        combo = qobject_cast<QComboBox*>(EditRow(0));
        QVERIFY(combo);
        // On a boolean combo, Up emits activated, which is taken at once without Return.
        QTest::keyClick(combo, Qt::Key_Up); // activated: taken at once
        QCOMPARE(static_cast<CObjectPropertyBoolean*>(property)->m_Value, false);
        QCOMPARE(Text(0, 1), QString("No"));
    }
}

void TestPropertySheet::editFileWithDialog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = QDir::currentPath();
    auto* file = static_cast<CObjectPropertyFile*>(Add(PROPERTY_FILE, "Video"));
    // Filter 9 is set and the row added again after a clear, because the row takes its filter when
    // it is added. Filter 9 gives only "All files (*)" in the dialog.
    file->m_Filter = TFileFilter(9);
    m_Sheet->SltClear(m_View.get());
    m_Sheet->SltAddProperty(PROPERTY_FILE, file, false);

    CScriptedDialogs dialogs;
    // One answer is queued, so the second click further down has no answer, and the test expects
    // that to count as a cancel.
    dialogs.AnswerFile(dir.filePath("a.avi"));
    QSignalSpy updates(m_Sheet.get(), &CPropertiesEditor::UpdateObject);
    auto* editor = qobject_cast<CEditorFilename*>(EditRow(0));
    QVERIFY(editor);
    QCOMPARE(editor->LineEdit()->text(), QString("/media/a.avi"));
    editor->Button()->click();

    QCOMPARE(dialogs.Asked().size(), 1);
    QCOMPARE(dialogs.LastAsked().m_FileMode, CUserDialogs::FileOpen);
    QCOMPARE(dialogs.LastAsked().m_Request.m_Filters, QStringList{"All files (*)"});
    // The dialog starts in the current directory. After a file is chosen, the current directory
    // becomes that file's folder, so it is restored at the end.
    QCOMPARE(dialogs.LastAsked().m_Request.m_Directory, before);
    QCOMPARE(file->m_Filename, dir.filePath("a.avi"));
    QCOMPARE(editor->LineEdit()->text(), dir.filePath("a.avi"));
    QCOMPARE(Text(0, 1), dir.filePath("a.avi"));
    QCOMPARE(QDir::currentPath(), QDir(dir.path()).absolutePath());
    QCOMPARE(updates.count(), 1);
    QVERIFY(file->m_Changed);

    // Cancelling changes nothing.
    file->m_Changed = false;
    editor->Button()->click();
    QCOMPARE(file->m_Filename, dir.filePath("a.avi"));
    QVERIFY(!file->m_Changed);
    QDir::setCurrent(before);
}

void TestPropertySheet::chapterButtonAsksForChapters()
{
    auto* chapter = static_cast<CObjectPropertyChapter*>(Add(PROPERTY_CHAPTER, "Chapter"));
    QSignalSpy requests(m_Sheet.get(), &CPropertiesEditor::DoEditChapters);
    auto* editor = qobject_cast<CEditorChapter*>(EditRow(0));
    QVERIFY(editor);
    // The chapter's line edit is disabled. The button asks for chapters by emitting DoEditChapters
    // with the current name, and opens no dialog.
    QVERIFY(!editor->LineEdit()->isEnabled());
    editor->Button()->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), QString("Chapter 2"));

    // Ending the edit stores the name with the chapter's own index.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(chapter->m_ChapterName, QString("Chapter 2"));
    QCOMPARE(chapter->m_ChapterIndex, 1);
    QVERIFY(chapter->m_Changed);
}

void TestPropertySheet::rowsWithoutValueWriteNothing()
{
    // PROPERTY_STRING hangs on the default integer 42. Return still emits UpdateObject once, but
    // writes neither the value nor the Changed flag.
    CObjectProperty* property = Add(PROPERTY_STRING, "Plain");
    QSignalSpy updates(m_Sheet.get(), &CPropertiesEditor::UpdateObject);
    auto* editor = qobject_cast<CEditorText*>(EditRow(0));
    QVERIFY(editor);
    editor->LineEdit()->setText("x");
    QTest::keyClick(editor->LineEdit(), Qt::Key_Return);
    QCOMPARE(updates.count(), 1);
    QVERIFY(!property->m_Changed);
    QCOMPARE(static_cast<CObjectPropertyInteger*>(property)->m_Value, 42);
}

void TestPropertySheet::reReadShownValues()
{
    QSignalSpy modified(m_Sheet.get(), &CPropertiesEditor::Modified);
    // SltUpdateObjectProperties emits Modified even with no rows.
    m_Sheet->SltUpdateObjectProperties();
    QCOMPARE(modified.count(), 1); // also for an empty sheet

    auto* position = static_cast<CObjectPropertyPosition2D*>(Add(PROPERTY_POSITION2D, "Position"));
    auto* integer = static_cast<CObjectPropertyInteger*>(Add(PROPERTY_INTEGER, "Order"));
    auto* boolean = static_cast<CObjectPropertyBoolean*>(Add(PROPERTY_BOOLEAN, "Visible"));
    auto* text = static_cast<CObjectPropertyText*>(Add(PROPERTY_TEXT, "Caption"));
    // Position rows: 0 to 2; Order 3; Visible 4; Caption 5.
    PressName(0, 5);
    auto* childEditor = dynamic_cast<CEditorNumber*>(EditRow(1));
    QVERIFY(childEditor);

    // The fields change behind the sheet's back. The re-read must then show them, including in the
    // open child editor.
    SetPropertyXY(position, 120, 1234567);
    integer->m_Value = 99;
    boolean->m_Value = false;
    text->m_Caption = "Moved";
    m_Sheet->SltUpdateObjectProperties();

    QCOMPARE(modified.count(), 2);
    QCOMPARE(Text(0, 1), QString("[ 120, 1234567 ]"));
    QCOMPARE(Text(1, 1), QString("120"));
    QCOMPARE(Text(2, 1), QString("1234567"));
    QCOMPARE(childEditor->text(), QString("120"));
    QCOMPARE(Text(3, 1), QString("1.23457e+06")); // integers are not re-read
    // Booleans and the text's shown caption are re-read.
    QCOMPARE(Text(4, 1), QString("No"));
    QCOMPARE(Text(5, 1), QString("Moved"));

    // Only the shown text changed: the text editor still opens on the kept text.
    auto* textEditor = qobject_cast<CEditorText*>(EditRow(5));
    QVERIFY(textEditor);
    QCOMPARE(textEditor->LineEdit()->text(), QString("Hello"));
}

void TestPropertySheet::directUpdateSize_data()
{
    QTest::addColumn<bool>("expandFirst");
    QTest::newRow("collapsed") << false;
    QTest::newRow("expanded") << true;
}

void TestPropertySheet::directUpdateSize()
{
    QFETCH(bool, expandFirst);

    // Rows: Size at 0 with children 1 and 2, Other at 3 with children 4 and 5.
    auto* size = static_cast<CObjectPropertySize2D*>(Add(PROPERTY_SIZE2D, "Size"));
    Add(PROPERTY_POSITION2D, "Other");
    if (expandFirst)
        PressName(0, 5);
    // The page resized the object: the property holds the new size.
    size->m_Width = 30;
    size->m_Height = 40;
    // The update finds its row by name. A name that belongs to a position row changes nothing.
    m_Sheet->SltDirectUpdateSize("Size", SSize2D(30, 40));
    m_Sheet->SltDirectUpdateSize("Other", SSize2D(1, 2));
    QCOMPARE(Text(0, 1), QString("[ 30, 40 ]"));
    QCOMPARE(Text(3, 1), QString("[ 5, 7 ]")); // not a size row

    // A later edit of the width writes back the new height, not the old one.
    if (!expandFirst)
        PressName(0, 5);
    QCOMPARE(Text(2, 1), QString("40"));
    auto* editor = dynamic_cast<CEditorNumber*>(EditRow(1));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("30"));
    editor->setText("50");
    // The width edit must write back the height given by the direct update, 40, and not the 20 the
    // row began with.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(size->m_Width, 50);
    QCOMPARE(size->m_Height, 40);
    QCOMPARE(Text(0, 1), QString("[ 50, 40 ]"));
}

void TestPropertySheet::directSelectFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = QDir::currentPath();
    // Rows: Order at 0, Picture at 1.
    Add(PROPERTY_INTEGER, "Order");
    auto* file = static_cast<CObjectPropertyFile*>(Add(PROPERTY_FILE, "Picture"));
    // Changes only the sheet's own filter for that row. The property's m_Filter keeps
    // FILTER_VIDEOS.
    m_Sheet->SltDirectUpdateFileFilter("Picture", FILTER_IMAGES);
    m_Sheet->SltDirectUpdateFileFilter("Order", FILTER_TEXT); // not a file row: nothing

    CScriptedDialogs dialogs;
    dialogs.AnswerFile(dir.filePath("b.png"));
    m_Sheet->SltDirectSelectFile("Picture");
    QCOMPARE(dialogs.Asked().size(), 1);
    // The chosen filter comes first, followed by "All files (*)".
    QCOMPARE(dialogs.LastAsked().m_Request.m_Filters,
             (QStringList{NameFilter("Images", ImageFileSuffixes()), "All files (*)"}));
    QCOMPARE(file->m_Filename, dir.filePath("b.png"));
    QCOMPARE(file->m_Filter, FILTER_VIDEOS); // the sheet's filter is its own
    // Selecting a file directly makes the file row current.
    QCOMPARE(m_Sheet->Table()->currentRow(), 1);

    // Asked again while its editor is open: the same editor runs the dialog.
    dialogs.AnswerFile(dir.filePath("c.png"));
    m_Sheet->SltDirectSelectFile("Picture");
    QCOMPARE(file->m_Filename, dir.filePath("c.png"));
    QCOMPARE(dialogs.UnansweredCount(), 0);
    QDir::setCurrent(before);
}

void TestPropertySheet::directSelectFileWithoutEditor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only file row") << int(PROPERTY_FILE) << true;
    QTest::newRow("text row") << int(PROPERTY_TEXT) << false;
    QTest::newRow("colour row") << int(PROPERTY_COLOR) << false;
    // -1 adds no row at all. In each case no dialog may be asked.
    QTest::newRow("no such row") << -1 << false;
}

void TestPropertySheet::directSelectFileWithoutEditor()
{
    QFETCH(int, type);
    QFETCH(bool, readOnly);

    if (type >= 0)
        Add(type, "Picture", readOnly);
    CScriptedDialogs dialogs;
    m_Sheet->SltDirectSelectFile("Picture");
    QVERIFY(dialogs.Asked().isEmpty());
}

void TestPropertySheet::cellColours()
{
    Add(PROPERTY_TEXT, "Editable");
    Add(PROPERTY_TEXT, "Fixed", true);
    Add(PROPERTY_INTEGER, "Order");
    CPropertiesTable* table = m_Sheet->Table();
    QVERIFY(qobject_cast<CEditorText*>(EditRow(0)));
    QCOMPARE(table->Cell(1, 1)->EditType(), CTableCell::EditNever);
    // Paints the table before the grab.
    QCoreApplication::processEvents();

    const QImage shot = table->viewport()->grab().toImage();
    const auto colourAt = [&](int row, int column) {
        // The sample point is 4 pixels from the right edge of the cell, away from left-aligned
        // text.
        const int x = table->columnViewportPosition(column) + table->columnWidth(column) - 4;
        return QColor(shot.pixel(x, table->rowViewportPosition(row) + 10));
    };
    // Expected backgrounds: #FAEADA for the current editable row, #CCCCCC for a read-only row,
    // #DAEAFA for other editable rows, and #DDDDDD once the read-only row is current.
    QCOMPARE(colourAt(0, 0), QColor("#FAEADA")); // current row, editable
    QCOMPARE(colourAt(1, 0), QColor("#CCCCCC")); // read-only
    QCOMPARE(colourAt(1, 1), QColor("#CCCCCC"));
    // Editable; the number is right-aligned, so the left edge is free.
    QCOMPARE(QColor(shot.pixel(table->columnViewportPosition(1) + 2,
                               table->rowViewportPosition(2) + 10)),
             QColor("#DAEAFA"));

    table->setCurrentCell(1, 1); // a read-only row opens no editor
    QCOMPARE(table->Cell(1, 1)->Editor(), nullptr);
    QCoreApplication::processEvents();
    const QImage selected = table->viewport()->grab().toImage();
    const int x = table->columnViewportPosition(1) + table->columnWidth(1) - 4;
    QCOMPARE(QColor(selected.pixel(x, table->rowViewportPosition(1) + 10)), QColor("#DDDDDD"));
}

void TestPropertySheet::picturesAtRealSize()
{
    Add(PROPERTY_COLOR, "Color");
    PressName(0, 5);
    CPropertiesTable* table = m_Sheet->Table();
    // Making a child row current keeps the main row in the plain editable colour checked below.
    table->setCurrentCell(3, 1); // keep the main row unselected
    QCoreApplication::processEvents();
    const QImage shot = table->viewport()->grab().toImage();
    // The 22-pixel pictures sit centred in 20-pixel rows, unscaled.
    const int top = table->rowViewportPosition(0) - 1;
    const QRgb black = qRgb(0, 0, 0);
    const QRgb grey = qRgb(0x88, 0x88, 0x88);
    QCOMPARE(shot.pixel(5, top + 5) | 0xff000000u, black);  // box, top left
    QCOMPARE(shot.pixel(13, top + 13) | 0xff000000u, black); // box, bottom right
    QCOMPARE(shot.pixel(11, top + 9) | 0xff000000u, black);  // minus
    QCOMPARE(shot.pixel(9, top + 16) | 0xff000000u, grey);   // line down to the children
    QCOMPARE(QColor(shot.pixel(9, top + 7)), QColor("#DAEAFA")); // no plus any more
    // The child picture is shifted the same way. The branch is at picture x 20 and the circle's
    // right end at x 28, both at y 10.
    const int childTop = table->rowViewportPosition(1) - 1;
    QCOMPARE(shot.pixel(20, childTop + 10) | 0xff000000u, grey); // branch
    QCOMPARE(shot.pixel(28, childTop + 10) | 0xff000000u, grey); // circle
}

void TestPropertySheet::clearWithOpenEditorTakesNothing_data()
{
    QTest::addColumn<bool>("deleteProperty");
    QTest::newRow("property kept") << false;
    QTest::newRow("property deleted before the clear") << true;
}

void TestPropertySheet::clearWithOpenEditorTakesNothing()
{
    QFETCH(bool, deleteProperty);

    auto* text = static_cast<CObjectPropertyText*>(Add(PROPERTY_TEXT, "Caption"));
    Add(PROPERTY_INTEGER, "Order");
    QSignalSpy updates(m_Sheet.get(), &CPropertiesEditor::UpdateObject);
    auto* editor = qobject_cast<CEditorText*>(EditRow(0));
    QVERIFY(editor);
    // The typed text must not reach the property when the sheet is cleared with the editor still
    // open.
    editor->LineEdit()->setText("typed, not taken");
    if (deleteProperty)
        m_Properties.clear(); // the page removed the object with its properties
    m_Sheet->SltClear(nullptr);
    // Runs anything the clear posted before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(m_Sheet->Table()->rowCount(), 0);
    QCOMPARE(updates.count(), 0);
    if (!deleteProperty) {
        QCOMPARE(text->m_Caption, QString("Hello"));
        QVERIFY(!text->m_Changed);
    }
    // The sheet fills again as usual.
    Add(PROPERTY_INTEGER, "Next");
    QVERIFY(dynamic_cast<CEditorNumber*>(EditRow(0)));
}

void TestPropertySheet::realFileDialogKeepsEditorOpen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty file is created so that the open dialog can accept an existing name.
    QFile picture(dir.filePath("real.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.close();
    const QString before = QDir::currentPath();
    // The dialog starts in the temporary folder, so the bare name "real.png" resolves there.
    QDir::setCurrent(dir.path());

    auto* file = static_cast<CObjectPropertyFile*>(Add(PROPERTY_FILE, "Picture"));
    auto* editor = qobject_cast<CEditorFilename*>(EditRow(0));
    QVERIFY(editor);
    editor->LineEdit()->setFocus();
    QTimer accept;
    accept.setInterval(10);
    // Finds the visible modal dialog, types the name into its line edit called fileNameEdit if
    // there is one, and accepts the dialog. The timer stops first, so this runs once.
    connect(&accept, &QTimer::timeout, [&]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        accept.stop();
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
            name->setText("real.png");
        dialog->accept();
    });
    accept.start();
    editor->Button()->click(); // the application's own file dialog
    accept.stop();
    QDir::setCurrent(before);

    QCOMPARE(QFileInfo(file->m_Filename).fileName(), QString("real.png"));
    QVERIFY(file->m_Changed);
    // The editor that ran the dialog is still the open one after it returns.
    QCOMPARE(m_Sheet->Table()->Cell(0, 1)->Editor(), editor);
}

QTEST_MAIN(TestPropertySheet)
#include "tst_propertysheet.moc"
