#pragma once

// Typed, named values of a visual object (Part 1.101) and their XML elements
// (Part 1.102). Properties have no meta-object of their own: their texts are
// translated in the context "QObject".
//
// Values are plain public fields that the property sheet and the pages read and
// write directly; none of the setters touches the changed flag.

#include "document/DocumentTypes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QObject>
#include <QString>
#include <QStringList>

#include <limits>

class CObjectProperty : public QObject
{
public:
    explicit CObjectProperty(const QString& name);
    ~CObjectProperty() override;

    // Copy of the name: the key ("Position") when read from a project
    // element, the translated display name when created fresh.
    QString GetName() const { return m_Name; }
    TPropertyType GetType() const { return m_Type; }

    // Reserved virtual operations of the original interface; they do nothing.
    virtual void Reserved1(int) {}
    virtual void Reserved2(int) {}
    virtual void Reserved3(int) {}
    virtual void Reserved4() {}
    virtual int Reserved5(int) { return 0; }

    // The property's element (Part 1.102), not attached anywhere. The base
    // writes a bare "ObjectProperty". forScript selects the script form; the
    // project directory is used by the file-name kind only.
    virtual QDomElement ToXML(QDomDocument* document, bool forScript,
                              const QString& projectDirectory) const;

    // Base fields, in the spec's order.
    TPropertyType m_Type = PROPERTY_TEXT;
    QString m_Name;
    bool m_ReadOnly = false;
    bool m_RangeOn = false; // writers store integers/reals through Clamp when set
    bool m_Changed = false; // the canvas must take the value over
    bool m_Shown = true;    // false keeps the property out of the property sheet
};

// Every kind is constructed with (name, element pointer or null, project
// directory) and reads itself with FromXML in its constructor: from the
// element's attributes, or the defaults of Part 1.101 when the pointer is null.

class CObjectPropertyText : public CObjectProperty
{
public:
    CObjectPropertyText(const QString& name, const QDomElement* element,
                        const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    void SetTextInfo(const STextInfo& info);
    STextInfo GetTextInfo() const;

    QString m_Caption;
    QString m_FontName;
    int m_FontSize = 0;
    int m_Red = 0;
    int m_Green = 0;
    int m_Blue = 0;
};

class CObjectPropertyColor : public CObjectProperty
{
public:
    CObjectPropertyColor(const QString& name, const QDomElement* element,
                         const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    int m_Red = 0;
    int m_Green = 0;
    int m_Blue = 0;
};

class CObjectPropertyFont : public CObjectProperty
{
public:
    CObjectPropertyFont(const QString& name, const QDomElement* element,
                        const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    // Project form also writes the family in the extra attribute "FontName"
    // (read first), because the object overwrites "Name" with its key.
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    void SetFont(const SFontInfo& font);
    SFontInfo GetFont() const;

    QString m_FontName;
    int m_FontSize = 0;
};

class CObjectPropertyInteger : public CObjectProperty
{
public:
    CObjectPropertyInteger(const QString& name, const QDomElement* element,
                           const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    // min when value < min; otherwise max when value > max; otherwise value.
    int Clamp(int value) const;

    int m_Value = 0;
    // Used only while m_RangeOn is set; initially the whole int range.
    int m_Min = std::numeric_limits<int>::min();
    int m_Max = std::numeric_limits<int>::max();
};

class CObjectPropertyFloat : public CObjectProperty
{
public:
    CObjectPropertyFloat(const QString& name, const QDomElement* element,
                         const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    float Clamp(float value) const;

    float m_Value = 0.0f;
    // Used only while m_RangeOn is set; initially the whole finite range.
    float m_Min = -std::numeric_limits<float>::max();
    float m_Max = std::numeric_limits<float>::max();
};

class CObjectPropertyBoolean : public CObjectProperty
{
public:
    CObjectPropertyBoolean(const QString& name, const QDomElement* element,
                           const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    bool m_Value = false;
};

class CObjectPropertyFile : public CObjectProperty
{
public:
    CObjectPropertyFile(const QString& name, const QDomElement* element,
                        const QString& projectDirectory);
    // "Filename" is made absolute with ToAbsolutePath ("\" read as "/",
    // built-in "<PM>" names kept unchanged).
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    void SetFilename(const QString& filename);
    void SetFile(const QString& filename, TFileFilter filter);

    QString m_Filename;
    TFileFilter m_Filter = FILTER_NONE;
};

class CObjectPropertyPosition2D : public CObjectProperty
{
public:
    CObjectPropertyPosition2D(const QString& name, const QDomElement* element,
                              const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    int m_X = 0;
    int m_Y = 0;
};

class CObjectPropertySize2D : public CObjectProperty
{
public:
    CObjectPropertySize2D(const QString& name, const QDomElement* element,
                          const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    int m_Width = 0;
    int m_Height = 0;
};

class CObjectPropertySelect : public CObjectProperty
{
public:
    CObjectPropertySelect(const QString& name, const QDomElement* element,
                          const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    // Project form: "Entries" (joined with ",") and "Selected". Script form:
    // only "Entries$" with the selected entry quoted; an index outside the
    // entries writes an empty quoted text.
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    void SetEntries(QStringList entries, int selected);
    // The selected entry, or an empty text when the index is outside.
    QString GetSelectedEntry() const;

    QStringList m_Entries;
    int m_Selected = 0;
};

class CObjectPropertyChapter : public CObjectProperty
{
public:
    CObjectPropertyChapter(const QString& name, const QDomElement* element,
                           const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    void SetChapter(const QString& name, int index);

    QString m_ChapterName;
    int m_ChapterIndex = -1;
};

// Plain helpers that take the property first (Part 1.101).
void SetPropertyRGB(CObjectPropertyColor* property, int red, int green, int blue);
void SetPropertyXY(CObjectPropertyPosition2D* property, int x, int y);
void GetPropertyXY(const CObjectPropertyPosition2D* property, int& x, int& y);
void SetPropertyEntries(CObjectPropertySelect* property, QStringList entries, int selected);

// Constructs the class of the given kind (null for kinds without a class).
CObjectProperty* CreateProperty(TPropertyType type, const QString& name,
                                const QDomElement* element, const QString& projectDirectory);

// The translated text that marks an unset file: tr("Undefined", "undefined"),
// context "QObject".
QString UndefinedFileText();
