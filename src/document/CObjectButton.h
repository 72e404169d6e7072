#pragma once

#include "document/CObject.h"

// Button: drawn as picture, visible, z 3.
// Save and sheet order: Position, Size, Normal, Over, Click, Order, Link.
class CObjectButton : public CObject
{
public:
    CObjectButton(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void Init(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void SetLocked(bool locked) override;
    QDomElement ToXML(QDomDocument* document, const QString& name, const QString& id,
                      bool forScript, const QString& projectDirectory) override;
    void InvalidateImage() override;

    bool IsLink() const;   // value of "Link"
    int GetOrder() const;  // value of "Order"

    CObjectPropertyPosition2D* m_Position = nullptr; // "Position"
    CObjectPropertySize2D* m_Size = nullptr;         // "Size", read-only
    CObjectPropertyFile* m_Normal = nullptr;         // "Normal", filter 4
    CObjectPropertyFile* m_Over = nullptr;           // "Over", filter 4
    CObjectPropertyFile* m_Click = nullptr;          // "Click", filter 4
    CObjectPropertyInteger* m_Order = nullptr;       // "Order" (display "TabOrder")
    CObjectPropertyBoolean* m_Link = nullptr;        // "Link", read-only, not shown

protected:
    QList<TKeyedProperty> SaveOrder() const override;
    QList<CObjectProperty*> SheetOrder() const override;
};
