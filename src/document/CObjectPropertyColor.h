/*
 * Declares the colour property with public channel fields and the free SetPropertyRGB helper,
 * which the screen object uses to give a fresh background colour its white default.
 */
#pragma once

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// An RGB colour, each channel as an int.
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

void SetPropertyRGB(CObjectPropertyColor* property, int red, int green, int blue);
