#pragma once

#include "document/CObject.h"

// Page background: drawn as picture, not visible, z 0.
// Save and sheet order: BkgPicture, BkgColor, Color, Font.
class CObjectScreen : public CObject
{
public:
    CObjectScreen(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void Init(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void SetLocked(bool locked) override;
    QDomElement ToXML(QDomDocument* document, const QString& name, const QString& id,
                      bool forScript, const QString& projectDirectory) override;
    void InvalidateImage() override;

    CObjectPropertyFile* m_BkgPicture = nullptr;  // "BkgPicture", filter 4
    CObjectPropertyColor* m_BkgColor = nullptr;   // "BkgColor", new: white
    CObjectPropertyColor* m_Color = nullptr;      // "Color", new: black
    CObjectPropertyFont* m_Font = nullptr;        // "Font", new: "Arial" 12

protected:
    QList<TKeyedProperty> SaveOrder() const override;
    QList<CObjectProperty*> SheetOrder() const override;
};
