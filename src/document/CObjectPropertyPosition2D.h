/*
 * Declares the point property with public X and Y fields, plus the free set and get helpers that
 * move both coordinates in one call.
 */
#pragma once

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// A point in page pixels.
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

void SetPropertyXY(CObjectPropertyPosition2D* property, int x, int y);
void GetPropertyXY(const CObjectPropertyPosition2D* property, int& x, int& y);
