#pragma once

// Typed, named values of a visual object and their XML elements. Properties
// have no meta-object of their own: their texts are translated in the context
// "QObject".
//
// Values are plain public fields that the property sheet and the pages read and
// write directly; none of the setters touches the changed flag.
//
// Every kind is constructed with (name, element pointer or null, project
// directory) and reads itself with FromXML in its constructor: from the
// element's attributes, or the kind's defaults when the pointer is null.

#include "document/DocumentTypes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QObject>
#include <QString>

class CObjectProperty : public QObject
{
public:
    explicit CObjectProperty(const QString& name);
    ~CObjectProperty() override;

    // Copy of the name: the key ("Position") when read from a project
    // element, the translated display name when created fresh.
    QString GetName() const { return m_Name; }
    TPropertyType GetType() const { return m_Type; }

    // Reserved virtual operations; they do nothing.
    virtual void Reserved1(int) {}
    virtual void Reserved2(int) {}
    virtual void Reserved3(int) {}
    virtual void Reserved4() {}
    virtual int Reserved5(int) { return 0; }

    // The property's element, not attached anywhere. The base writes a bare
    // "ObjectProperty". forScript selects the script form; the project
    // directory is used by the file-name kind only.
    virtual QDomElement ToXML(QDomDocument* document, bool forScript,
                              const QString& projectDirectory) const;

    TPropertyType m_Type = PROPERTY_TEXT;
    QString m_Name;
    bool m_ReadOnly = false;
    bool m_RangeOn = false; // writers store integers/reals through Clamp when set
    bool m_Changed = false; // the canvas must take the value over
    bool m_Shown = true;    // false keeps the property out of the property sheet
};

// Constructs the class of the given kind (null for kinds without a class).
CObjectProperty* CreateProperty(TPropertyType type, const QString& name,
                                const QDomElement* element, const QString& projectDirectory);

// Gathers the kinds for convenience, so this one include gives all of them.
#include "document/CObjectPropertyBoolean.h"
#include "document/CObjectPropertyChapter.h"
#include "document/CObjectPropertyColor.h"
#include "document/CObjectPropertyFile.h"
#include "document/CObjectPropertyFloat.h"
#include "document/CObjectPropertyFont.h"
#include "document/CObjectPropertyInteger.h"
#include "document/CObjectPropertyPosition2D.h"
#include "document/CObjectPropertySelect.h"
#include "document/CObjectPropertySize2D.h"
#include "document/CObjectPropertyText.h"
