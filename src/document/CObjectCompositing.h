#pragma once

#include "document/CObject.h"

// Compositing frame of the gallery and chapters pages: drawn as text, not
// visible, z 0. Save and sheet order: TextColor, FrameColor, Layout.
class CObjectCompositing : public CObject
{
public:
    CObjectCompositing(const QString& name, const QDomElement* element,
                       const QString& projectDirectory);

    void Init(const QString& name, const QDomElement* element, const QString& projectDirectory);

    void UpdateItem() override;            // nothing
    void SetLocked(bool locked) override;  // does not store the locked flag
    QDomElement ToXML(QDomDocument* document, const QString& name, const QString& id,
                      bool forScript, const QString& projectDirectory) override;

    CObjectPropertyColor* m_TextColor = nullptr;  // "TextColor", new: black
    CObjectPropertyColor* m_FrameColor = nullptr; // "FrameColor", new: black
    CObjectPropertySize2D* m_Layout = nullptr;    // "Layout": columns x rows, new 2 x 2

protected:
    QList<TKeyedProperty> SaveOrder() const override;
    QList<CObjectProperty*> SheetOrder() const override;
};
