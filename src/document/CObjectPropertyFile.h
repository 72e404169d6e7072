#pragma once

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// A file name with the filter its file dialog offers. Held absolute in
// memory; saved relative to the project directory.
class CObjectPropertyFile : public CObjectProperty
{
public:
    CObjectPropertyFile(const QString& name, const QDomElement* element,
                        const QString& projectDirectory);
    // "Filename" is made absolute with ToAbsolutePath ("\" read as "/",
    // built-in "<PM>" names kept unchanged).
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    void SetFilename(const QString& filename);
    void SetFile(const QString& filename, TFileFilter filter);

    QString m_Filename;
    TFileFilter m_Filter = FILTER_NONE;
};

// The translated text that marks an unset file: tr("Undefined", "undefined"),
// context "QObject". A file property holding it saves an empty "Filename".
QString UndefinedFileText();
