/*
 * Invisible compositing frame with a text colour, a frame colour and a column-by-row layout. It
 * ignores canvas refreshes and does not record its own locked state. Init rebuilds the three
 * properties from the element, and ToXML writes them in the order SaveOrder gives.
 */
#include "document/CObjectCompositing.h"

#include <QCoreApplication>

CObjectCompositing::CObjectCompositing(const QString& name, const QDomElement* element,
                                       const QString& projectDirectory)
{
    Init(name, element, projectDirectory);
}

void CObjectCompositing::Init(const QString& name, const QDomElement* element,
                              const QString& projectDirectory)
{
    // Sets the fixed flags: not drawn as a picture, not visible, at depth 0.
    BeginInit(OBJECT_COMPOSITING, false, false, 0, name);

    const auto children = CollectChildren(element);
    // Set by the Layout call to tell whether a "Layout" child was found.
    bool fresh = false;
    m_TextColor = MakeProperty<CObjectPropertyColor>(
        children, "TextColor", QCoreApplication::translate("QObject", "TextColor", "property name"),
        projectDirectory);
    m_FrameColor = MakeProperty<CObjectPropertyColor>(
        children, "FrameColor",
        QCoreApplication::translate("QObject", "FrameColor", "property name"), projectDirectory);
    m_Layout = MakeProperty<CObjectPropertySize2D>(
        children, "Layout", QCoreApplication::translate("QObject", "Layout", "property name"),
        projectDirectory, &fresh);
    // Only a fresh layout becomes 2 x 2; a loaded layout keeps the values read from the file.
    if (fresh) {
        m_Layout->m_Width = 2;
        m_Layout->m_Height = 2;
    }
}

// Any canvas item that has been set is never asked to refresh.
void CObjectCompositing::UpdateItem()
{
}

void CObjectCompositing::SetLocked(bool locked)
{
    // The compositing object's own locked flag is not stored.
    m_TextColor->m_ReadOnly = locked;
    // IsLocked therefore keeps whatever m_Locked already held; BeginInit does not reset it.
    m_FrameColor->m_ReadOnly = locked;
    m_Layout->m_ReadOnly = locked;
}

QDomElement CObjectCompositing::ToXML(QDomDocument* document, const QString& name,
                                      const QString& id, bool forScript,
                                      const QString& projectDirectory)
{
    return WriteElement(document, QStringLiteral("ObjectCompositing"), name, id, forScript,
                        projectDirectory);
}

QList<CObject::TKeyedProperty> CObjectCompositing::SaveOrder() const
{
    // The keys match those used in Init, so every saved value is read back into the same property.
    return {{QStringLiteral("TextColor"), m_TextColor},
            {QStringLiteral("FrameColor"), m_FrameColor},
            {QStringLiteral("Layout"), m_Layout}};
}

QList<CObjectProperty*> CObjectCompositing::SheetOrder() const
{
    return {m_TextColor, m_FrameColor, m_Layout};
}
