#pragma once

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <limits>

// An int, optionally limited to a range.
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
