#pragma once

#include "document/CObject.h"

// Image: drawn as picture, visible, z 1.
// Save order: Position, Size, Filename, Description, LinkText, LinkAddress.
// Sheet order: Position, Size, Description, Filename, LinkText, LinkAddress;
// in simple mode only Position.
class CObjectImage : public CObject
{
public:
    CObjectImage(); // empty name, no element, empty project directory
    CObjectImage(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void Init(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void SetLocked(bool locked) override;
    void SetPositionLocked(bool locked) override;
    void ClearPositionLock() override;
    QDomElement ToXML(QDomDocument* document, const QString& name, const QString& id,
                      bool forScript, const QString& projectDirectory) override;
    void InvalidateImage() override;

    void SetSimple() { m_Simple = true; } // no way back
    bool IsSimple() const { return m_Simple; }

    bool m_Simple = false;

    CObjectPropertyPosition2D* m_Position = nullptr; // "Position"
    CObjectPropertySize2D* m_Size = nullptr;         // "Size", read-only
    CObjectPropertyFile* m_Filename = nullptr;       // "Filename", filter 4
    CObjectPropertyText* m_Description = nullptr;    // "Description"
    CObjectPropertyText* m_LinkText = nullptr;       // "LinkText"
    CObjectPropertyText* m_LinkAddress = nullptr;    // "LinkAddress"

protected:
    QList<TKeyedProperty> SaveOrder() const override;
    QList<CObjectProperty*> SheetOrder() const override;
};
