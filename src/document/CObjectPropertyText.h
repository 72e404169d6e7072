/*
 * Declares the text property, which keeps caption, font and colour as separate public fields.
 * SetTextInfo and GetTextInfo move them as one STextInfo value, which CObjectText uses when it
 * reports its text.
 */
#pragma once

#include "document/CObjectProperty.h"
#include "document/STextInfo.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// A caption with its font and colour: the value of a text property.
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
