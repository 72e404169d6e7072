/*
 * Keeps a file name and a file-dialog filter. The name is made absolute on load. It is written
 * relative to the project directory in project form and left absolute in script form.
 */
#include "document/CObjectPropertyFile.h"

#include "base/PathFunctions.h"
#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

#include <QCoreApplication>

using namespace PropertyAttributes;

QString UndefinedFileText()
{
    return QCoreApplication::translate("QObject", "Undefined", "undefined");
}

CObjectPropertyFile::CObjectPropertyFile(const QString& name, const QDomElement* element,
                                         const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyFile::FromXML(const QDomElement* element, const QString& projectDirectory)
{
    m_Type = PROPERTY_FILE;
    if (!element) {
        m_Filename.clear();
        m_Filter = FILTER_NONE;
        return;
    }
    m_Filename = ToAbsolutePath(projectDirectory, Attr(element, "Filename"));
    // The stored integer is cast straight to TFileFilter, with no check that it is a known filter.
    m_Filter = static_cast<TFileFilter>(AttrInt(element, "Filter"));
}

QDomElement CObjectPropertyFile::ToXML(QDomDocument* document, bool forScript,
                                       const QString& projectDirectory) const
{
    QString name;
    // The unset-file marker is written as an empty name, so the translated marker never reaches
    // the file. Scripts get the absolute name, and project files get it relative to
    // projectDirectory.
    if (m_Filename == UndefinedFileText())
        name.clear();
    else if (forScript)
        name = m_Filename;
    else
        name = ToRelativePath(projectDirectory, m_Filename);
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyFile"), forScript)
        .Text(QStringLiteral("Filename"), name)
        .Int(QStringLiteral("Filter"), int(m_Filter))
        .Element();
}

void CObjectPropertyFile::SetFilename(const QString& filename)
{
    m_Filename = filename;
}

void CObjectPropertyFile::SetFile(const QString& filename, TFileFilter filter)
{
    m_Filename = filename;
    m_Filter = filter;
}
