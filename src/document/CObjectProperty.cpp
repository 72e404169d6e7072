#include "document/CObjectProperty.h"

#include "document/PathFunctions.h"
#include "document/PropertyElement.h"

#include <QCoreApplication>

namespace {

// The text of an attribute; absent reads as empty text.
QString Attr(const QDomElement* element, const char* name)
{
    return element->attribute(QString::fromLatin1(name));
}

// QString::toInt in base 10; empty or not a number gives 0.
int AttrInt(const QDomElement* element, const char* name)
{
    bool ok = false;
    const int value = Attr(element, name).toInt(&ok, 10);
    return ok ? value : 0;
}

float AttrFloat(const QDomElement* element, const char* name)
{
    bool ok = false;
    const float value = Attr(element, name).toFloat(&ok);
    return ok ? value : 0.0f;
}

QString DefaultCaption()
{
    return QCoreApplication::translate("QObject", "Undefined");
}

} // namespace

QString UndefinedFileText()
{
    return QCoreApplication::translate("QObject", "Undefined", "undefined");
}

// ---------------------------------------------------------------- base

CObjectProperty::CObjectProperty(const QString& name)
    : QObject(nullptr), m_Name(name)
{
}

CObjectProperty::~CObjectProperty() = default;

QDomElement CObjectProperty::ToXML(QDomDocument* document, bool, const QString&) const
{
    return document->createElement(QStringLiteral("ObjectProperty"));
}

// ---------------------------------------------------------------- text

CObjectPropertyText::CObjectPropertyText(const QString& name, const QDomElement* element,
                                         const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyText::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_TEXT;
    if (!element) {
        m_Caption = DefaultCaption();
        m_FontName = QStringLiteral("arial");
        m_FontSize = 12;
        m_Red = m_Green = m_Blue = 0;
        return;
    }
    m_Caption = Attr(element, "Caption");
    m_FontName = Attr(element, "FontName");
    m_FontSize = AttrInt(element, "FontSize");
    m_Red = AttrInt(element, "ColorRed");
    m_Green = AttrInt(element, "ColorGreen");
    m_Blue = AttrInt(element, "ColorBlue");
}

QDomElement CObjectPropertyText::ToXML(QDomDocument* document, bool forScript,
                                       const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyText"), forScript)
        .Text(QStringLiteral("Caption"), m_Caption)
        .Text(QStringLiteral("FontName"), m_FontName)
        .Int(QStringLiteral("FontSize"), m_FontSize)
        .Int(QStringLiteral("ColorRed"), m_Red)
        .Int(QStringLiteral("ColorGreen"), m_Green)
        .Int(QStringLiteral("ColorBlue"), m_Blue)
        .Element();
}

void CObjectPropertyText::SetTextInfo(const STextInfo& info)
{
    m_Caption = info.m_Caption;
    m_FontName = info.m_Font.m_Name;
    m_FontSize = info.m_Font.m_Size;
    m_Red = info.m_Red;
    m_Green = info.m_Green;
    m_Blue = info.m_Blue;
}

STextInfo CObjectPropertyText::GetTextInfo() const
{
    return STextInfo(m_Caption, SFontInfo(m_FontName, m_FontSize), m_Red, m_Green, m_Blue);
}

// ---------------------------------------------------------------- colour

CObjectPropertyColor::CObjectPropertyColor(const QString& name, const QDomElement* element,
                                           const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyColor::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_COLOR;
    if (!element) {
        m_Red = m_Green = m_Blue = 0;
        return;
    }
    m_Red = AttrInt(element, "Red");
    m_Green = AttrInt(element, "Green");
    m_Blue = AttrInt(element, "Blue");
}

QDomElement CObjectPropertyColor::ToXML(QDomDocument* document, bool forScript,
                                        const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyColor"), forScript)
        .Int(QStringLiteral("Red"), m_Red)
        .Int(QStringLiteral("Green"), m_Green)
        .Int(QStringLiteral("Blue"), m_Blue)
        .Element();
}

// ---------------------------------------------------------------- font

CObjectPropertyFont::CObjectPropertyFont(const QString& name, const QDomElement* element,
                                         const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyFont::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_FONT;
    if (!element) {
        m_FontName = QStringLiteral("Arial");
        m_FontSize = 12;
        return;
    }
    // "FontName" survives the object's overwriting of "Name"; files written
    // before it existed carry the family (or, saved by an object, the key)
    // in "Name" only.
    if (element->hasAttribute(QStringLiteral("FontName")))
        m_FontName = Attr(element, "FontName");
    else
        m_FontName = Attr(element, "Name");
    m_FontSize = AttrInt(element, "Size");
}

QDomElement CObjectPropertyFont::ToXML(QDomDocument* document, bool forScript,
                                       const QString&) const
{
    CPropertyElementBuilder builder(document, QStringLiteral("ObjectPropertyFont"), forScript);
    builder.Text(QStringLiteral("Name"), m_FontName).Int(QStringLiteral("Size"), m_FontSize);
    // In script form "Name$" is not overwritten by the object's "Name", so
    // the script form stays exactly as specified.
    if (!forScript)
        builder.Text(QStringLiteral("FontName"), m_FontName);
    return builder.Element();
}

void CObjectPropertyFont::SetFont(const SFontInfo& font)
{
    m_FontName = font.m_Name;
    m_FontSize = font.m_Size;
}

SFontInfo CObjectPropertyFont::GetFont() const
{
    return SFontInfo(m_FontName, m_FontSize);
}

// ---------------------------------------------------------------- integer

CObjectPropertyInteger::CObjectPropertyInteger(const QString& name, const QDomElement* element,
                                               const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyInteger::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_INTEGER;
    m_Value = element ? AttrInt(element, "Value") : 0;
}

QDomElement CObjectPropertyInteger::ToXML(QDomDocument* document, bool forScript,
                                          const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyInteger"), forScript)
        .Int(QStringLiteral("Value"), m_Value)
        .Element();
}

int CObjectPropertyInteger::Clamp(int value) const
{
    if (value < m_Min)
        return m_Min;
    if (value > m_Max)
        return m_Max;
    return value;
}

// ---------------------------------------------------------------- real

CObjectPropertyFloat::CObjectPropertyFloat(const QString& name, const QDomElement* element,
                                           const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyFloat::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_FLOAT;
    m_Value = element ? AttrFloat(element, "Value") : 0.0f;
}

QDomElement CObjectPropertyFloat::ToXML(QDomDocument* document, bool forScript,
                                        const QString&) const
{
    QString text;
    text.setNum(double(m_Value), 'f', 6);
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyFloat"), forScript)
        .Formatted(QStringLiteral("Value"), text)
        .Element();
}

float CObjectPropertyFloat::Clamp(float value) const
{
    if (value < m_Min)
        return m_Min;
    if (value > m_Max)
        return m_Max;
    return value;
}

// ---------------------------------------------------------------- boolean

CObjectPropertyBoolean::CObjectPropertyBoolean(const QString& name, const QDomElement* element,
                                               const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyBoolean::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_BOOLEAN;
    m_Value = element ? AttrInt(element, "Value") != 0 : false;
}

QDomElement CObjectPropertyBoolean::ToXML(QDomDocument* document, bool forScript,
                                          const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyBoolean"), forScript)
        .Bool(QStringLiteral("Value"), m_Value)
        .Element();
}

// ---------------------------------------------------------------- file name

CObjectPropertyFile::CObjectPropertyFile(const QString& name, const QDomElement* element,
                                         const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyFile::FromXML(const QDomElement* element, const QString& projectDirectory)
{
    m_Type = PROPERTY_FILE;
    if (!element) {
        m_Filename.clear();
        m_Filter = FILTER_NONE;
        return;
    }
    m_Filename = ToAbsolutePath(projectDirectory, Attr(element, "Filename"));
    m_Filter = static_cast<TFileFilter>(AttrInt(element, "Filter"));
}

QDomElement CObjectPropertyFile::ToXML(QDomDocument* document, bool forScript,
                                       const QString& projectDirectory) const
{
    QString name;
    if (m_Filename == UndefinedFileText())
        name.clear();
    else if (forScript)
        name = m_Filename;
    else
        name = ToRelativePath(projectDirectory, m_Filename);
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyFile"), forScript)
        .Text(QStringLiteral("Filename"), name)
        .Int(QStringLiteral("Filter"), int(m_Filter))
        .Element();
}

void CObjectPropertyFile::SetFilename(const QString& filename)
{
    m_Filename = filename;
}

void CObjectPropertyFile::SetFile(const QString& filename, TFileFilter filter)
{
    m_Filename = filename;
    m_Filter = filter;
}

// ---------------------------------------------------------------- 2D position

CObjectPropertyPosition2D::CObjectPropertyPosition2D(const QString& name,
                                                     const QDomElement* element,
                                                     const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyPosition2D::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_POSITION2D;
    m_X = element ? AttrInt(element, "X") : 0;
    m_Y = element ? AttrInt(element, "Y") : 0;
}

QDomElement CObjectPropertyPosition2D::ToXML(QDomDocument* document, bool forScript,
                                             const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyPosition2D"), forScript)
        .Int(QStringLiteral("X"), m_X)
        .Int(QStringLiteral("Y"), m_Y)
        .Element();
}

// ---------------------------------------------------------------- 2D size

CObjectPropertySize2D::CObjectPropertySize2D(const QString& name, const QDomElement* element,
                                             const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertySize2D::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_SIZE2D;
    m_Width = element ? AttrInt(element, "Width") : 0;
    m_Height = element ? AttrInt(element, "Height") : 0;
}

QDomElement CObjectPropertySize2D::ToXML(QDomDocument* document, bool forScript,
                                         const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertySize2D"), forScript)
        .Int(QStringLiteral("Width"), m_Width)
        .Int(QStringLiteral("Height"), m_Height)
        .Element();
}

// ---------------------------------------------------------------- choice

CObjectPropertySelect::CObjectPropertySelect(const QString& name, const QDomElement* element,
                                             const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertySelect::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_SELECT;
    if (!element) {
        m_Entries.clear();
        m_Selected = 0;
        return;
    }
    m_Entries = Attr(element, "Entries").split(QLatin1Char(','), Qt::SkipEmptyParts);
    m_Selected = AttrInt(element, "Selected");
}

QDomElement CObjectPropertySelect::ToXML(QDomDocument* document, bool forScript,
                                         const QString&) const
{
    QDomElement element = document->createElement(QStringLiteral("ObjectProperty"));
    element.setTagName(QStringLiteral("ObjectPropertySelect"));
    if (forScript) {
        element.setAttribute(QStringLiteral("Entries$"), QuoteScriptText(GetSelectedEntry()));
    } else {
        element.setAttribute(QStringLiteral("Entries"), m_Entries.join(QLatin1Char(',')));
        element.setAttribute(QStringLiteral("Selected"), QString::number(m_Selected));
    }
    return element;
}

void CObjectPropertySelect::SetEntries(QStringList entries, int selected)
{
    m_Entries = entries;
    m_Selected = selected;
}

QString CObjectPropertySelect::GetSelectedEntry() const
{
    if (m_Selected < 0 || m_Selected >= m_Entries.size())
        return QString();
    return m_Entries.at(m_Selected);
}

// ---------------------------------------------------------------- chapter

CObjectPropertyChapter::CObjectPropertyChapter(const QString& name, const QDomElement* element,
                                               const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyChapter::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_CHAPTER;
    if (!element) {
        m_ChapterName.clear();
        m_ChapterIndex = -1;
        return;
    }
    m_ChapterName = Attr(element, "Name");
    m_ChapterIndex = AttrInt(element, "Index");
}

QDomElement CObjectPropertyChapter::ToXML(QDomDocument* document, bool forScript,
                                          const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyChapter"), forScript)
        .Text(QStringLiteral("Name"), m_ChapterName)
        .Int(QStringLiteral("Index"), m_ChapterIndex)
        .Element();
}

void CObjectPropertyChapter::SetChapter(const QString& name, int index)
{
    m_ChapterName = name;
    m_ChapterIndex = index;
}

// ---------------------------------------------------------------- free helpers

void SetPropertyRGB(CObjectPropertyColor* property, int red, int green, int blue)
{
    property->m_Red = red;
    property->m_Green = green;
    property->m_Blue = blue;
}

void SetPropertyXY(CObjectPropertyPosition2D* property, int x, int y)
{
    property->m_X = x;
    property->m_Y = y;
}

void GetPropertyXY(const CObjectPropertyPosition2D* property, int& x, int& y)
{
    x = property->m_X;
    y = property->m_Y;
}

void SetPropertyEntries(CObjectPropertySelect* property, QStringList entries, int selected)
{
    property->SetEntries(entries, selected);
}

CObjectProperty* CreateProperty(TPropertyType type, const QString& name,
                                const QDomElement* element, const QString& projectDirectory)
{
    switch (type) {
    case PROPERTY_TEXT: return new CObjectPropertyText(name, element, projectDirectory);
    case PROPERTY_COLOR: return new CObjectPropertyColor(name, element, projectDirectory);
    case PROPERTY_FONT: return new CObjectPropertyFont(name, element, projectDirectory);
    case PROPERTY_INTEGER: return new CObjectPropertyInteger(name, element, projectDirectory);
    case PROPERTY_FLOAT: return new CObjectPropertyFloat(name, element, projectDirectory);
    case PROPERTY_BOOLEAN: return new CObjectPropertyBoolean(name, element, projectDirectory);
    case PROPERTY_FILE: return new CObjectPropertyFile(name, element, projectDirectory);
    case PROPERTY_POSITION2D: return new CObjectPropertyPosition2D(name, element, projectDirectory);
    case PROPERTY_SIZE2D: return new CObjectPropertySize2D(name, element, projectDirectory);
    case PROPERTY_SELECT: return new CObjectPropertySelect(name, element, projectDirectory);
    case PROPERTY_CHAPTER: return new CObjectPropertyChapter(name, element, projectDirectory);
    default: return nullptr;
    }
}
