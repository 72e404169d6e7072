/*
 * Builds the sheet rows for one document property and keeps those rows and the property in step in
 * both directions. The constructor picks row kinds and values by property type and adds them
 * through AddLine. AddLine appends table rows at the bottom, so an item's rows are contiguous,
 * with the main row first and its children after it. Each value cell gets WriteBackValue as its
 * callback, and WriteBack copies the cells into the property, refreshes the main row's bracketed
 * summary and emits ItemUpdated. ReadValues goes the other way, and UpdateFileFilter, UpdateSize
 * and KeepShownText act only on the item whose main row shows the given name.
 */
#include "widgets/CTableItem.h"

#include "document/CObjectProperty.h"
#include "widgets/CTableCellChapterId.h"
#include "widgets/CTableCellColor.h"
#include "widgets/CTableCellCombo.h"
#include "widgets/CTableCellFilename.h"
#include "widgets/CTableCellFont.h"
#include "widgets/CTableCellNumber.h"
#include "widgets/CTableCellText.h"
#include "widgets/CTableLine.h"
#include "widgets/FormatValueList.h"

#include <QColor>
#include <QFont>
#include <QCoreApplication>
#include <QTableWidget>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// Truncates toward zero; values beyond the int range stop at its ends and a
// value that is no number gives 0.
int TruncateToInt(double value)
{
    // NaN is tested first because every comparison with NaN is false, so it would otherwise reach
    // the int cast. For example, 3.9 gives 3, -3.9 gives -3 and 1e12 gives INT_MAX.
    if (std::isnan(value))
        return 0;
    if (value <= double(INT_MIN))
        return INT_MIN;
    if (value >= double(INT_MAX))
        return INT_MAX;
    return int(value);
}

float ToFloat(double value)
{
    // Follows the same scheme for float: NaN gives 0, and anything beyond plus or minus FLT_MAX,
    // infinities included, stops at the float limits. For example, 1e40 gives FLT_MAX.
    if (std::isnan(value))
        return 0.0f;
    if (value <= -double(FLT_MAX))
        return -FLT_MAX;
    if (value >= double(FLT_MAX))
        return FLT_MAX;
    return float(value);
}

// Builds an integer number record, whose range defaults to the whole int range. Colour and font
// children pass 0 to 255 instead.
SNumberRecord IntegerRecord(int value, double minimum = INT_MIN, double maximum = INT_MAX)
{
    SNumberRecord record;
    record.m_Integer = true;
    record.m_Value = value;
    record.m_Minimum = minimum;
    record.m_Maximum = maximum;
    return record;
}

// Gives the Yes or No text translated in the caller's context. ReadValues passes
// "CPropertiesEditor", while the 'b' letter of FormatValueList uses "QWidget".
QString YesNo(const char* context, bool value)
{
    return value ? QCoreApplication::translate(context, "Yes", "boolean value TRUE")
                 : QCoreApplication::translate(context, "No", "boolean value FALSE");
}

} // namespace

CTableItem::CTableItem(QTableWidget* table, TPropertyType type, CObjectProperty* property,
                       bool readOnly)
    : m_Type(type)
    , m_Property(property)
    , m_Table(table)
{
    // Without a property no rows are made, so MainLine() gets null from QList::value and
    // MainName() is empty.
    if (!property)
        return;
    const bool ro = readOnly;
    const QString name = property->GetName();
    auto* text = dynamic_cast<CObjectPropertyText*>(property);
    // Only text properties carry a caption; the other types in the text group below start with an
    // empty row.
    const QString caption = text ? text->m_Caption : QString();

    // Unnamed type values share the rows of the named cases they are grouped with. A type not
    // listed here adds no rows at all.
    switch (qint32(type)) {
    case PROPERTY_TEXT:
    case PROPERTY_STRING:
    case 13:
    case 16:
    case 17:
    case 18:
        // This is a single text row, and ro is passed both as noEdit and as readOnly.
        AddLine(LINE_TEXT, table, property, name, caption, POSITION_SINGLE, ro, ro);
        break;
    case PROPERTY_COLOR: {
        auto* color = dynamic_cast<CObjectPropertyColor*>(property);
        const int red = color ? color->m_Red : 0;
        const int green = color ? color->m_Green : 0;
        const int blue = color ? color->m_Blue : 0;
        // The swatch gets components bounded to 0 to 255, while the children keep the raw values
        // inside their 0 to 255 number range.
        AddLine(LINE_COLOR, table, property, name, QColor(qBound(0, red, 255),
                                                          qBound(0, green, 255),
                                                          qBound(0, blue, 255)),
                POSITION_COLLAPSED, ro, ro);
        AddNumberChild(tr("Red", "red color component"), POSITION_CHILD, red, 0, 255, ro);
        AddNumberChild(tr("Green", "green color component"), POSITION_CHILD, green, 0, 255, ro);
        AddNumberChild(tr("Blue", "blue color component"), POSITION_LAST_CHILD, blue, 0, 255, ro);
        // The main row's text becomes the children's summary; for example, red 255, green 128 and
        // blue 0 show "[ 255, 128, 0 ]".
        SetMainText(ChildSummary("iii"));
        break;
    }
    case PROPERTY_FONT: {
        auto* font = dynamic_cast<CObjectPropertyFont*>(property);
        const QString family = font ? font->m_FontName : QString();
        const int size = font ? font->m_FontSize : 0;
        QFont shownFont(family);
        // A size of 0 or less leaves the font at its default point size, because QFont ignores
        // non-positive point sizes.
        if (size > 0)
            shownFont.setPointSize(size);
        // The font row itself is never edited (noEdit is true). Its name and size are edited in
        // the two child rows, which WriteBack finds at line indexes 1 and 2.
        AddLine(LINE_FONT, table, property, name, shownFont, POSITION_COLLAPSED, true, ro);
        AddLine(LINE_TEXT, table, property, tr("Name", "font value name"), family,
                POSITION_CHILD, ro, ro);
        AddNumberChild(tr("Size", "font value size"), POSITION_CHILD, size, 0, 255, ro);
        // The summary puts the name before the size, for example "[ Sans, 12 ]".
        SetMainText(FormatValueList("si", {family, size}));
        break;
    }
    case PROPERTY_INTEGER:
    case 15: {
        auto* integer = dynamic_cast<CObjectPropertyInteger*>(property);
        // Uses an integer record over the full int range; a property that isn't an integer
        // property shows 0.
        AddLine(LINE_NUMBER, table, property, name,
                QVariant::fromValue(IntegerRecord(integer ? integer->m_Value : 0)),
                POSITION_SINGLE, ro, ro);
        break;
    }
    case PROPERTY_FLOAT: {
        auto* real = dynamic_cast<CObjectPropertyFloat*>(property);
        // Real numbers get the widest double range, so the cell limits nothing and only the
        // property's own range can clamp in WriteBack.
        SNumberRecord record;
        record.m_Integer = false;
        record.m_Value = real ? double(real->m_Value) : 0.0;
        record.m_Minimum = -DBL_MAX;
        record.m_Maximum = DBL_MAX;
        record.m_Decimals = 1000; // the sheet limits no decimals
        AddLine(LINE_NUMBER, table, property, name, QVariant::fromValue(record), POSITION_SINGLE,
                ro, ro);
        break;
    }
    case PROPERTY_BOOLEAN: {
        auto* boolean = dynamic_cast<CObjectPropertyBoolean*>(property);
        const QStringList entries{tr("No", "boolean value FALSE"), tr("Yes", "boolean value TRUE")};
        // Index 1 selects "Yes", and a failed cast counts as false.
        const int index = boolean && boolean->m_Value ? 1 : 0;
        AddLine(LINE_COMBO, table, property, name, QVariantList{entries, index}, POSITION_SINGLE,
                ro, ro);
        break;
    }
    case PROPERTY_FILE: {
        auto* file = dynamic_cast<CObjectPropertyFile*>(property);
        // The filter travels as an int in the pair, and CreateCells casts it back to TFileFilter.
        AddLine(LINE_FILENAME, table, property, name,
                QVariantList{file ? file->m_Filename : QString(),
                             int(file ? file->m_Filter : FILTER_NONE)},
                POSITION_SINGLE, ro, ro);
        break;
    }
    case PROPERTY_POSITION2D:
    case PROPERTY_POSITION3D:
    case PROPERTY_SIZE2D:
    case PROPERTY_SIZE3D:
    case PROPERTY_TEXCOORDS: {
        // Only the 2D position and size classes are read; a property of neither class starts at
        // zeros.
        QList<int> values{0, 0, 0};
        if (auto* position = dynamic_cast<CObjectPropertyPosition2D*>(property))
            values = {position->m_X, position->m_Y, 0};
        else if (auto* size = dynamic_cast<CObjectPropertySize2D*>(property))
            values = {size->m_Width, size->m_Height, 0};
        QStringList names;
        // The defaults fit two children. The three-child kinds replace them so that the third
        // child gets the closing branch picture.
        QList<TLinePosition> positions{POSITION_CHILD, POSITION_LAST_CHILD};
        if (type == PROPERTY_POSITION2D) {
            names = QStringList{tr("X", "x coord"), tr("Y", "y coord")};
        } else if (type == PROPERTY_POSITION3D) {
            names = QStringList{tr("X", "x coord"), tr("Y", "y coord"), tr("Z", "z coord")};
            positions = {POSITION_CHILD, POSITION_CHILD, POSITION_LAST_CHILD};
        } else if (type == PROPERTY_SIZE2D) {
            names = QStringList{tr("Width", "width"), tr("Height", "height")};
        } else if (type == PROPERTY_SIZE3D) {
            names = QStringList{tr("Width", "width"), tr("Height", "height"),
                                tr("Depth", "depth")};
            positions = {POSITION_CHILD, POSITION_CHILD, POSITION_LAST_CHILD};
        } else {
            names = QStringList{tr("U", "u coord"), tr("V", "v coord")};
            positions = {POSITION_CHILD, POSITION_CHILD};
        }
        // The main row is a never-edited text row whose text becomes the summary below.
        AddLine(LINE_TEXT, table, property, name, QString(), POSITION_COLLAPSED, true, ro);
        // Children take the full int range. values.at(2) is read only for the three-child kinds,
        // where the list always has three entries.
        for (int i = 0; i < names.size(); ++i)
            AddNumberChild(names.at(i), positions.at(i), values.at(i), INT_MIN, INT_MAX, ro);
        // For example, a 2D position at 10, 20 shows "[ 10, 20 ]".
        SetMainText(ChildSummary(names.size() == 3 ? "iii" : "ii"));
        break;
    }
    case 14:
        // Extra rows get a zero and an empty text as their pair.
        AddLine(LINE_EXTRA, table, property, name, QVariantList{0, QString()}, POSITION_SINGLE,
                ro, ro);
        break;
    case PROPERTY_SELECT: {
        auto* select = dynamic_cast<CObjectPropertySelect*>(property);
        QStringList entries = select ? select->m_Entries : QStringList();
        int index = select ? select->m_Selected : 0;
        // Joining catches both an empty list and a list of empty strings. Either case gets a
        // single "Unavailable" entry, selected at index 0.
        if (entries.join(QString()).isEmpty()) {
            entries = QStringList{tr("Unavailable", "select default value")};
            index = 0;
        }
        AddLine(LINE_COMBO, table, property, name, QVariantList{entries, index}, POSITION_SINGLE,
                ro, ro);
        break;
    }
    case PROPERTY_CHAPTER: {
        auto* chapter = dynamic_cast<CObjectPropertyChapter*>(property);
        CTableLine* line = AddLine(LINE_CHAPTER_ID, table, property, name,
                                   chapter ? chapter->m_ChapterName : QString(), POSITION_SINGLE,
                                   ro, ro);
        // A chapter-edit request passes from the cell to the line, then to this item's slot, which
        // re-emits it.
        connect(line, &CTableLine::DoEditChapters, this, &CTableItem::SltDoEditChapters);
        break;
    }
    default:
        break;
    }
}

CTableItem::~CTableItem()
{
    // The item owns its lines, and deleting a line also deletes its two cells.
    qDeleteAll(m_Lines);
}

CTableLine* CTableItem::AddLine(TLineKind kind, QTableWidget* table, CObjectProperty* property,
                                const QString& name, const QVariant& value,
                                TLinePosition position, bool noEdit, bool readOnly)
{
    auto* line = new CTableLine(kind);
    // The cells and the table row exist after this call, so Row() below is valid.
    line->CreateCells(table, kind, property, value, position, noEdit);
    // Only the value cell gets the write-back callback, and each callback writes the whole item
    // back, not just this line.
    line->m_ValueCell->SetCallback(&CTableItem::WriteBackValue, this);
    line->m_NameCell->SetReadOnly(readOnly);
    line->m_ValueCell->SetReadOnly(readOnly);
    // The name text is set here because CreateCells makes the name cell with empty text.
    line->m_NameCell->setText(name);
    const int row = line->Row();
    table->setRowHidden(row, false);
    // A child records the line added just before it as its parent, and that line lists the new
    // line's index, which is m_Lines.size() before the append. A child added with no earlier lines
    // stays visible and has no parent.
    if ((position == POSITION_CHILD || position == POSITION_LAST_CHILD) && !m_Lines.isEmpty()) {
        line->m_Parent = m_Lines.size() - 1;
        m_Lines.last()->m_Children.append(m_Lines.size());
        table->setRowHidden(row, true); // child rows start collapsed
    }
    m_Lines.append(line);
    // Each added line resets the flag to collapsed, which matches the hidden child rows.
    m_Expanded = false;
    return line;
}

void CTableItem::AddNumberChild(const QString& name, TLinePosition position, int value,
                                double minimum, double maximum, bool readOnly)
{
    // Number children always use the item's own table and property, and readOnly is passed both as
    // noEdit and as readOnly.
    AddLine(LINE_NUMBER, m_Table, m_Property, name,
            QVariant::fromValue(IntegerRecord(value, minimum, maximum)), position, readOnly,
            readOnly);
}

QString CTableItem::MainName() const
{
    const CTableLine* main = MainLine();
    return main && main->m_NameCell ? main->m_NameCell->text() : QString();
}

QList<int> CTableItem::ChildNumbers() const
{
    QList<int> numbers;
    // Starts at 1 to skip the main row, and skips rows that aren't numbers, so a font item yields
    // only its size.
    for (int i = 1; i < m_Lines.size(); ++i) {
        if (auto* number = dynamic_cast<CTableCellNumber*>(m_Lines.at(i)->m_ValueCell))
            numbers.append(TruncateToInt(number->Value()));
    }
    return numbers;
}

void CTableItem::SetChildNumber(int child, int value)
{
    // Only child indexes are accepted; index 0 and indexes past the last line are ignored.
    if (child < 1 || child >= m_Lines.size())
        return;
    if (auto* number = dynamic_cast<CTableCellNumber*>(m_Lines.at(child)->m_ValueCell))
        number->SetValueAndText(value, QString::number(value));
}

QString CTableItem::ChildSummary(const char* format) const
{
    QVariantList values;
    // Each number child adds one value in row order, and FormatValueList shows any value missing
    // from the list as 0.
    for (int number : ChildNumbers())
        values.append(number);
    return FormatValueList(format, values);
}

void CTableItem::SetMainText(const QString& text)
{
    // Does nothing when there is no main line.
    if (CTableLine* main = MainLine())
        main->m_ValueCell->setText(text);
}

void CTableItem::WriteBackValue(CTableItem* item)
{
    // The static callback gets the item pointer as its only context, so a null item is ignored.
    if (item)
        item->WriteBack();
}

void CTableItem::WriteBack()
{
    CTableLine* main = MainLine();
    // With no rows or no property nothing is written, and ItemUpdated is not emitted either.
    if (!main || !m_Property)
        return;
    CTableCell* cell = main->m_ValueCell;
    // Only the default case clears this, so a listed type marks the property changed even when one
    // of its casts fails.
    bool written = true;

    switch (qint32(m_Type)) {
    case PROPERTY_TEXT:
        if (auto* text = dynamic_cast<CObjectPropertyText*>(m_Property)) {
            if (auto* textCell = dynamic_cast<CTableCellText*>(cell)) {
                // Reads the current text info and replaces only the caption, so the other fields
                // keep their values.
                STextInfo info = text->GetTextInfo();
                info.m_Caption = textCell->KeptText();
                text->SetTextInfo(info);
            }
        }
        break;
    case PROPERTY_COLOR: {
        const QList<int> rgb = ChildNumbers();
        // The colour is written only when exactly three number children exist, but the summary
        // below is refreshed either way.
        if (rgb.size() == 3) {
            if (auto* color = dynamic_cast<CObjectPropertyColor*>(m_Property))
                SetPropertyRGB(color, rgb.at(0), rgb.at(1), rgb.at(2));
            // The swatch shows bounded components, so 300 shows as 255, while the raw numbers go
            // to SetPropertyRGB.
            if (auto* colorCell = dynamic_cast<CTableCellColor*>(cell))
                colorCell->SetColor(QColor(qBound(0, rgb.at(0), 255), qBound(0, rgb.at(1), 255),
                                           qBound(0, rgb.at(2), 255)));
        }
        SetMainText(ChildSummary("iii"));
        break;
    }
    case PROPERTY_FONT: {
        // The font's parts sit at fixed line indexes: the name text at 1 and the size number at 2,
        // in the order the constructor adds them.
        auto* nameCell = m_Lines.size() > 1 ? dynamic_cast<CTableCellText*>(m_Lines.at(1)->m_ValueCell)
                                            : nullptr;
        auto* sizeCell = m_Lines.size() > 2
                             ? dynamic_cast<CTableCellNumber*>(m_Lines.at(2)->m_ValueCell)
                             : nullptr;
        // If either cell is missing, neither the font property nor the summary is updated.
        if (!nameCell || !sizeCell)
            break;
        // The name comes from the cell's kept text rather than its shown text, and the size is
        // truncated toward zero.
        const SFontInfo info(nameCell->KeptText(), TruncateToInt(sizeCell->Value()));
        if (auto* font = dynamic_cast<CObjectPropertyFont*>(m_Property))
            font->SetFont(info);
        if (auto* fontCell = dynamic_cast<CTableCellFont*>(cell)) {
            QFont shownFont(info.m_Name);
            if (info.m_Size > 0)
                shownFont.setPointSize(info.m_Size);
            fontCell->SetFont(shownFont);
        }
        SetMainText(FormatValueList("si", {info.m_Name, info.m_Size}));
        break;
    }
    case PROPERTY_INTEGER: {
        auto* integer = dynamic_cast<CObjectPropertyInteger*>(m_Property);
        auto* number = dynamic_cast<CTableCellNumber*>(cell);
        if (integer && number) {
            const int value = TruncateToInt(number->Value());
            // The truncated value goes through the property's Clamp only when m_RangeOn is set;
            // otherwise it is stored as it is.
            integer->m_Value = integer->m_RangeOn ? integer->Clamp(value) : value;
        }
        break;
    }
    case PROPERTY_FLOAT: {
        auto* real = dynamic_cast<CObjectPropertyFloat*>(m_Property);
        auto* number = dynamic_cast<CTableCellNumber*>(cell);
        if (real && number) {
            // ToFloat bounds the double to the float range before any Clamp, so the conversion
            // cannot overflow.
            const float value = ToFloat(number->Value());
            real->m_Value = real->m_RangeOn ? real->Clamp(value) : value;
        }
        break;
    }
    case PROPERTY_BOOLEAN:
        if (auto* boolean = dynamic_cast<CObjectPropertyBoolean*>(m_Property)) {
            // Any index other than 0 counts as true.
            if (auto* combo = dynamic_cast<CTableCellCombo*>(cell))
                boolean->m_Value = combo->CurrentIndex() != 0;
        }
        break;
    case PROPERTY_FILE:
        if (auto* file = dynamic_cast<CObjectPropertyFile*>(m_Property)) {
            if (auto* fileCell = dynamic_cast<CTableCellFilename*>(cell))
                file->SetFilename(fileCell->KeptText());
        }
        break;
    case PROPERTY_POSITION2D:
    case PROPERTY_SIZE2D:
    case PROPERTY_TEXCOORDS: {
        const QList<int> values = ChildNumbers();
        // Two numbers are needed. A position goes through SetPropertyXY, a size is set field by
        // field, and a property of neither class only gets its summary refreshed.
        if (values.size() >= 2) {
            if (auto* position = dynamic_cast<CObjectPropertyPosition2D*>(m_Property))
                SetPropertyXY(position, values.at(0), values.at(1));
            else if (auto* size = dynamic_cast<CObjectPropertySize2D*>(m_Property)) {
                size->m_Width = values.at(0);
                size->m_Height = values.at(1);
            }
        }
        SetMainText(ChildSummary("ii"));
        break;
    }
    case PROPERTY_POSITION3D:
    case PROPERTY_SIZE3D:
        // The 3D kinds only refresh their summary, yet they still count as written.
        SetMainText(ChildSummary("iii"));
        break;
    case PROPERTY_SELECT:
        if (auto* select = dynamic_cast<CObjectPropertySelect*>(m_Property)) {
            if (auto* combo = dynamic_cast<CTableCellCombo*>(cell))
                select->SetEntries(select->m_Entries, combo->CurrentIndex());
        }
        break;
    case PROPERTY_CHAPTER:
        if (auto* chapter = dynamic_cast<CObjectPropertyChapter*>(m_Property)) {
            if (auto* chapterCell = dynamic_cast<CTableCellChapterId*>(cell))
                chapter->SetChapter(chapterCell->KeptText(), chapter->m_ChapterIndex);
        }
        break;
    default:
        // Rows without a value of their own (6, 13 to 18) write nothing.
        written = false;
        break;
    }
    if (written)
        m_Property->m_Changed = true;
    // Emitted after each write-back that gets past the checks above, even when a type wrote
    // nothing.
    emit ItemUpdated();
}

void CTableItem::UpdateFileFilter(const QString& name, TFileFilter filter)
{
    // Acts only on the item whose main row shows this name.
    if (MainName() != name)
        return;
    // A main value cell of any other kind is left as it is.
    if (auto* file = dynamic_cast<CTableCellFilename*>(MainLine()->m_ValueCell))
        file->SetFilter(filter);
}

void CTableItem::UpdateSize(const QString& name, const SSize2D& size)
{
    if (m_Type != PROPERTY_SIZE2D || m_Lines.size() < 3 || MainName() != name)
        return;
    // For example, a width of 320 and a height of 200 show "[ 320, 200 ]".
    SetMainText(FormatValueList("ii", {size.m_Width, size.m_Height}));
    // The child numbers follow also while collapsed: a later edit of one of
    // them writes both back, and must not write an old value of the other.
    SetChildNumber(1, size.m_Width);
    SetChildNumber(2, size.m_Height);
}

void CTableItem::ReadValues()
{
    CTableLine* main = MainLine();
    // Nothing is read when there are no rows or no property.
    if (!main || !m_Property)
        return;
    switch (qint32(m_Type)) {
    case PROPERTY_TEXT:
        if (auto* text = dynamic_cast<CObjectPropertyText*>(m_Property))
            SetMainText(text->m_Caption);
        break;
    case PROPERTY_COLOR:
        if (auto* color = dynamic_cast<CObjectPropertyColor*>(m_Property)) {
            // Children 1 to 3 hold red, green and blue in the order the constructor adds them, and
            // SetChildNumber ignores any that are missing.
            SetChildNumber(1, color->m_Red);
            SetChildNumber(2, color->m_Green);
            SetChildNumber(3, color->m_Blue);
            // The summary is built from the property's raw values rather than read back from the
            // children.
            SetMainText(FormatValueList("iii", {color->m_Red, color->m_Green, color->m_Blue}));
        }
        break;
    case PROPERTY_BOOLEAN:
        if (auto* boolean = dynamic_cast<CObjectPropertyBoolean*>(m_Property))
            SetMainText(YesNo("CPropertiesEditor", boolean->m_Value));
        break;
    case PROPERTY_FILE:
        if (auto* file = dynamic_cast<CObjectPropertyFile*>(m_Property))
            SetMainText(file->m_Filename);
        break;
    case PROPERTY_POSITION2D:
    case PROPERTY_SIZE2D: {
        int first = 0;
        int second = 0;
        if (auto* position = dynamic_cast<CObjectPropertyPosition2D*>(m_Property)) {
            first = position->m_X;
            second = position->m_Y;
        } else if (auto* size = dynamic_cast<CObjectPropertySize2D*>(m_Property)) {
            first = size->m_Width;
            second = size->m_Height;
        } else {
            // For a property of neither 2D class, this leaves the switch without touching the
            // rows.
            break;
        }
        SetChildNumber(1, first);
        SetChildNumber(2, second);
        SetMainText(FormatValueList("ii", {first, second}));
        break;
    }
    case PROPERTY_CHAPTER:
        if (auto* chapter = dynamic_cast<CObjectPropertyChapter*>(m_Property))
            SetMainText(chapter->m_ChapterName);
        break;
    default:
        // 3D positions have no property class to read from; the other kinds
        // are not changed behind the sheet's back.
        break;
    }
}

void CTableItem::KeepShownText(const QString& name)
{
    if (MainName() != name)
        return;
    // Copies the shown text into the kept text, which WriteBack later reads. Main cells that
    // aren't text cells are ignored.
    if (auto* text = dynamic_cast<CTableCellText*>(MainLine()->m_ValueCell))
        text->SetKeptText(text->text());
}

void CTableItem::ToggleExpanded()
{
    CTableLine* main = MainLine();
    // With no main line, or a main line that lists no children, nothing is toggled.
    if (!main || main->m_Children.isEmpty())
        return;
    const int row = main->Row();
    // The item's rows follow its main row without gaps, so line i sits at row + i, and every later
    // line is hidden or shown together.
    for (int i = 1; i < m_Lines.size(); ++i)
        m_Table->setRowHidden(row + i, m_Expanded);
    // The picture shows the state being entered: the plus box when hiding, and the minus box with
    // its stem when showing.
    main->m_NameCell->SetPicture(
        CTableLine::PositionPicture(m_Expanded ? POSITION_COLLAPSED : POSITION_EXPANDED));
    m_Expanded = !m_Expanded;
}

void CTableItem::SltDoEditChapters(const QString& chapterName)
{
    // Passes the chapter name on to whatever listens to the item.
    emit DoEditChapters(chapterName);
}
