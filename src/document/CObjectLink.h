#pragma once

#include "document/CObject.h"

// Link: drawn as text, visible, z 5.
// Save and sheet order: Position, Size, Text, Link, Align, MaxLines.
class CObjectLink : public CObject
{
public:
    CObjectLink(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void Init(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void SetLocked(bool locked) override;
    void SetPositionLocked(bool locked) override;
    STextInfo GetTextInfo() override;
    QDomElement ToXML(QDomDocument* document, const QString& name, const QString& id,
                      bool forScript, const QString& projectDirectory) override;

    int GetAlign() const;    // selected index of "Align"
    int GetMaxLines() const; // value of "MaxLines"

    CObjectPropertyPosition2D* m_Position = nullptr; // "Position"
    CObjectPropertySize2D* m_Size = nullptr;         // "Size", read-only
    CObjectPropertyText* m_Text = nullptr;           // "Text" (display "Caption")
    CObjectPropertyText* m_Link = nullptr;           // "Link" (display "Address")
    CObjectPropertySelect* m_Align = nullptr;        // "Align"
    CObjectPropertyInteger* m_MaxLines = nullptr;    // "MaxLines", read-only

protected:
    QList<TKeyedProperty> SaveOrder() const override;
    QList<CObjectProperty*> SheetOrder() const override;
};
