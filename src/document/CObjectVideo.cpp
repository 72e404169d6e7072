/*
 * Builds a video object's properties from a stored element and writes them back in a fixed order.
 * The constructor only delegates to Init, so re-running Init on an existing object rebuilds every
 * property the same way. Init looks each property up by key among the element's children, and then
 * forces a few flags that no stored value can override. The lock setters flip each property's
 * read-only flag. SaveOrder decides what is written, and SheetOrder, driven by the list mode,
 * decides which properties the sheet lists.
 */
#include "document/CObjectVideo.h"

#include <QCoreApplication>

// The names are translated on each call, so a new property gets them in the current language.
// Index 0, "None", is the selection a fresh ViewEffect starts with.
QStringList DefaultViewEffectEntries()
{
    return {QCoreApplication::translate("QObject", "None", "Video ViewEffect"),
            QCoreApplication::translate("QObject", "3dText", "Video ViewEffect"),
            QCoreApplication::translate("QObject", "3dScene", "Video ViewEffect"),
            QCoreApplication::translate("QObject", "3dImage", "Video ViewEffect"),
            QCoreApplication::translate("QObject", "2dImage", "Video ViewEffect")};
}

CObjectVideo::CObjectVideo(const QString& name, const QDomElement* element,
                           const QString& projectDirectory)
{
    Init(name, element, projectDirectory);
}

void CObjectVideo::Init(const QString& name, const QDomElement* element,
                        const QString& projectDirectory)
{
    BeginInit(OBJECT_VIDEO, true, true, 2, name);
    // These are set after BeginInit, so a re-initialised video starts again with the preview frame
    // on, list mode 0 (every property) and role 0.
    m_PreviewFrame = true;
    m_ListMode = 0;
    m_Role = 0;

    // The children are collected once and shared by every MakeProperty call below, so each key,
    // such as "Title", must match the key SaveOrder writes for that property or the value is lost
    // on reload.
    const auto children = CollectChildren(element);
    // Only ViewEffect's MakeProperty is given this flag, because it is the only property that
    // needs different set-up when nothing was stored.
    bool fresh = false;
    m_Position = MakeProperty<CObjectPropertyPosition2D>(
        children, "Position", QCoreApplication::translate("QObject", "Position", "property name"),
        projectDirectory);
    m_Size = MakeProperty<CObjectPropertySize2D>(
        children, "Size", QCoreApplication::translate("QObject", "Size", "property name"),
        projectDirectory);
    // The chapter property is never read from the element: always fresh.
    m_Chapter = MakeProperty<CObjectPropertyChapter>(
        {}, "", QCoreApplication::translate("QObject", "Chapter", "property name"),
        projectDirectory);
    m_Title = MakeProperty<CObjectPropertyText>(
        children, "Title", QCoreApplication::translate("QObject", "Title", "property name"),
        projectDirectory);
    m_Filename = MakeProperty<CObjectPropertyFile>(
        children, "Filename", QCoreApplication::translate("QObject", "FileName", "property name"),
        projectDirectory);
    m_TimeStart = MakeProperty<CObjectPropertyFloat>(
        children, "TimeStart", QCoreApplication::translate("QObject", "TimeStart", "property name"),
        projectDirectory);
    m_TimeEnd = MakeProperty<CObjectPropertyFloat>(
        children, "TimeEnd", QCoreApplication::translate("QObject", "TimeEnd", "property name"),
        projectDirectory);
    m_PreviewStart = MakeProperty<CObjectPropertyFloat>(
        children, "PreviewStart",
        QCoreApplication::translate("QObject", "PreviewStart", "property name"), projectDirectory);
    m_PreviewEnd = MakeProperty<CObjectPropertyFloat>(
        children, "PreviewEnd",
        QCoreApplication::translate("QObject", "PreviewEnd", "property name"), projectDirectory);
    m_PreviewLoop = MakeProperty<CObjectPropertyBoolean>(
        children, "PreviewLoop",
        QCoreApplication::translate("QObject", "PreviewLoop", "property name"), projectDirectory);
    m_Crypted = MakeProperty<CObjectPropertyBoolean>(
        children, "Crypted", QCoreApplication::translate("QObject", "Crypted", "property name"),
        projectDirectory);
    m_SoloDecrypt = MakeProperty<CObjectPropertyBoolean>(
        children, "SoloDecrypt",
        QCoreApplication::translate("QObject", "SoloDecrypt", "property name"), projectDirectory);
    m_ViewText = MakeProperty<CObjectPropertyText>(
        children, "ViewText", QCoreApplication::translate("QObject", "ViewText", "property name"),
        projectDirectory);
    m_ViewURL = MakeProperty<CObjectPropertyText>(
        children, "ViewURL", QCoreApplication::translate("QObject", "ViewURL", "property name"),
        projectDirectory);
    m_ViewEffect = MakeProperty<CObjectPropertySelect>(
        children, "ViewEffect",
        QCoreApplication::translate("QObject", "ViewEffect", "property name"), projectDirectory,
        &fresh);
    // A new ViewEffect gets the five default entries with index 0 selected. A loaded one is not
    // passed through SetEntries, whose 0 would move its stored selection back to "None"; it goes
    // to MakeUsable with the defaults instead.
    if (fresh)
        m_ViewEffect->SetEntries(DefaultViewEffectEntries(), 0);
    else
        m_ViewEffect->MakeUsable(DefaultViewEffectEntries());
    m_ViewPosition = MakeProperty<CObjectPropertyPosition2D>(
        children, "ViewPosition",
        QCoreApplication::translate("QObject", "ViewPosition", "property name"), projectDirectory);
    m_ViewSize = MakeProperty<CObjectPropertySize2D>(
        children, "ViewSize", QCoreApplication::translate("QObject", "ViewSize", "property name"),
        projectDirectory);
    m_ViewFilename = MakeProperty<CObjectPropertyFile>(
        children, "ViewFilename",
        QCoreApplication::translate("QObject", "ViewFilename", "property name"), projectDirectory);

    // These flags are set after every property has been created, so they hold whatever the element
    // contained. Size and ViewSize start read-only, Filename offers video files, and ViewFilename
    // uses FILTER_NONE.
    m_Size->m_ReadOnly = true;
    m_Filename->m_Filter = FILTER_VIDEOS;
    m_ViewSize->m_ReadOnly = true;
    m_ViewFilename->m_Filter = FILTER_NONE;
}

void CObjectVideo::SetLocked(bool locked)
{
    // Every property follows the lock except Size, which stays read-only whether locked is true or
    // false.
    m_Locked = locked;
    m_Position->m_ReadOnly = locked;
    m_Size->m_ReadOnly = true;
    m_Chapter->m_ReadOnly = locked;
    m_Title->m_ReadOnly = locked;
    m_Filename->m_ReadOnly = locked;
    m_TimeStart->m_ReadOnly = locked;
    m_TimeEnd->m_ReadOnly = locked;
    m_PreviewStart->m_ReadOnly = locked;
    m_PreviewEnd->m_ReadOnly = locked;
    m_PreviewLoop->m_ReadOnly = locked;
    m_Crypted->m_ReadOnly = locked;
    m_SoloDecrypt->m_ReadOnly = locked;
    m_ViewText->m_ReadOnly = locked;
    m_ViewURL->m_ReadOnly = locked;
    m_ViewEffect->m_ReadOnly = locked;
    m_ViewPosition->m_ReadOnly = locked;
    m_ViewSize->m_ReadOnly = locked;
    m_ViewFilename->m_ReadOnly = locked;
}

void CObjectVideo::SetPositionLocked(bool locked)
{
    // Only Position follows the position lock. Size is reasserted as read-only, so unlocking the
    // position never makes the size editable.
    m_PositionLocked = locked;
    m_Position->m_ReadOnly = locked;
    m_Size->m_ReadOnly = true;
}

QDomElement CObjectVideo::ToXML(QDomDocument* document, const QString& name, const QString& id,
                                bool forScript, const QString& projectDirectory)
{
    // Only the tag, "ObjectVideo", is chosen here; the attributes and children come from the base
    // class's WriteElement.
    return WriteElement(document, QStringLiteral("ObjectVideo"), name, id, forScript,
                        projectDirectory);
}

void CObjectVideo::InvalidateImage()
{
    // The only effect is marking the file property as changed; nothing is reloaded in this method.
    m_Filename->m_Changed = true;
}

QList<CObject::TKeyedProperty> CObjectVideo::SaveOrder() const
{
    // There are 17 entries and the chapter property is not among them, so it is never written.
    // This fits Init, which never reads it either. The key strings here are the ones Init looks
    // up, so renaming one on either side alone drops that value on the next load.
    return {{QStringLiteral("Position"), m_Position},
            {QStringLiteral("Size"), m_Size},
            {QStringLiteral("Title"), m_Title},
            {QStringLiteral("Filename"), m_Filename},
            {QStringLiteral("TimeStart"), m_TimeStart},
            {QStringLiteral("TimeEnd"), m_TimeEnd},
            {QStringLiteral("PreviewStart"), m_PreviewStart},
            {QStringLiteral("PreviewEnd"), m_PreviewEnd},
            {QStringLiteral("PreviewLoop"), m_PreviewLoop},
            {QStringLiteral("Crypted"), m_Crypted},
            {QStringLiteral("SoloDecrypt"), m_SoloDecrypt},
            {QStringLiteral("ViewText"), m_ViewText},
            {QStringLiteral("ViewURL"), m_ViewURL},
            {QStringLiteral("ViewEffect"), m_ViewEffect},
            {QStringLiteral("ViewFilename"), m_ViewFilename},
            {QStringLiteral("ViewPosition"), m_ViewPosition},
            {QStringLiteral("ViewSize"), m_ViewSize}};
}

QList<CObjectProperty*> CObjectVideo::SheetOrder() const
{
    // Mode 0 lists all 18 properties, including Chapter. Mode 1 lists 8 (position, size and the
    // View properties) and mode 2 lists 9 (the same plus Filename). Any other mode returns an
    // empty list, so the sheet shows nothing.
    switch (m_ListMode) {
    case 0:
        return {m_Position,    m_Size,       m_Chapter,      m_Title,      m_Filename,
                m_TimeStart,   m_TimeEnd,    m_PreviewStart, m_PreviewEnd, m_PreviewLoop,
                m_Crypted,     m_SoloDecrypt, m_ViewText,    m_ViewURL,    m_ViewFilename,
                m_ViewEffect,  m_ViewPosition, m_ViewSize};
    case 1:
        return {m_Position,     m_Size,       m_ViewText,     m_ViewURL,
                m_ViewFilename, m_ViewEffect, m_ViewPosition, m_ViewSize};
    case 2:
        return {m_Position,     m_Size,       m_Filename,     m_ViewText, m_ViewURL,
                m_ViewFilename, m_ViewEffect, m_ViewPosition, m_ViewSize};
    default:
        return {};
    }
}
