/*
 * Builds the page background object from four properties, each made by MakeProperty from the
 * element's children under a fixed key. The read-only flags of all four follow the lock, and
 * SaveOrder and SheetOrder fix the order for saving and for the property sheet.
 */
#include "document/CObjectScreen.h"

#include <QCoreApplication>

CObjectScreen::CObjectScreen(const QString& name, const QDomElement* element,
                             const QString& projectDirectory)
{
    Init(name, element, projectDirectory);
}

void CObjectScreen::Init(const QString& name, const QDomElement* element,
                         const QString& projectDirectory)
{
    BeginInit(OBJECT_SCREEN, true, false, 0, name);
    m_BkgPicture = nullptr;
    m_BkgColor = nullptr;
    m_Color = nullptr;
    m_Font = nullptr;

    const auto children = CollectChildren(element);
    // Only the background colour passes fresh, so only it gets a non-default start: white (255,
    // 255, 255) instead of the colour property's black.
    bool fresh = false;
    m_BkgPicture = MakeProperty<CObjectPropertyFile>(
        children, "BkgPicture", QCoreApplication::translate("QObject", "BkgImage", "property name"),
        projectDirectory);
    m_BkgColor = MakeProperty<CObjectPropertyColor>(
        children, "BkgColor", QCoreApplication::translate("QObject", "BkgColor", "property name"),
        projectDirectory, &fresh);
    if (fresh)
        SetPropertyRGB(m_BkgColor, 255, 255, 255);
    m_Color = MakeProperty<CObjectPropertyColor>(
        children, "Color", QCoreApplication::translate("QObject", "Color", "property name"),
        projectDirectory);
    m_Font = MakeProperty<CObjectPropertyFont>(
        children, "Font", QCoreApplication::translate("QObject", "Font", "property name"),
        projectDirectory);

    // The filter is set after creation on every Init, so any filter read from the file is replaced
    // by FILTER_IMAGES.
    m_BkgPicture->m_Filter = FILTER_IMAGES;
}

// All four properties follow the lock, unlike CObjectText, where some stay read-only regardless.
void CObjectScreen::SetLocked(bool locked)
{
    m_Locked = locked;
    m_BkgPicture->m_ReadOnly = locked;
    m_BkgColor->m_ReadOnly = locked;
    m_Color->m_ReadOnly = locked;
    m_Font->m_ReadOnly = locked;
}

QDomElement CObjectScreen::ToXML(QDomDocument* document, const QString& name, const QString& id,
                                 bool forScript, const QString& projectDirectory)
{
    return WriteElement(document, QStringLiteral("ObjectScreen"), name, id, forScript,
                        projectDirectory);
}

// Only raises the picture property's m_Changed flag; whatever reads that flag decides what to
// redo.
void CObjectScreen::InvalidateImage()
{
    m_BkgPicture->m_Changed = true;
}

QList<CObject::TKeyedProperty> CObjectScreen::SaveOrder() const
{
    return {{QStringLiteral("BkgPicture"), m_BkgPicture},
            {QStringLiteral("BkgColor"), m_BkgColor},
            {QStringLiteral("Color"), m_Color},
            {QStringLiteral("Font"), m_Font}};
}

QList<CObjectProperty*> CObjectScreen::SheetOrder() const
{
    return {m_BkgPicture, m_BkgColor, m_Color, m_Font};
}
