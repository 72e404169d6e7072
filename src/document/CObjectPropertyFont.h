#pragma once

#include "document/CObjectProperty.h"
#include "document/SFontInfo.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// A font family and point size.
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
