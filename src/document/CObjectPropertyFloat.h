#pragma once

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <limits>

// A float, optionally limited to a range.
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
