/*
 * Declares the boolean property, which keeps its state in the public m_Value and shares the load
 * and save interface of the other property kinds.
 */
#pragma once

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// A yes/no value.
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
