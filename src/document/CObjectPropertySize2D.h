/*
 * Declares the size property, whose public width and height fields owning objects read directly,
 * as CObjectText::GetSize does.
 */
#pragma once

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// A width and height in pixels.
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
