#pragma once

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

// One entry chosen from a list of texts.
class CObjectPropertySelect : public CObjectProperty
{
public:
    CObjectPropertySelect(const QString& name, const QDomElement* element,
                          const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    // Project form: "Entries" (joined with ",") and "Selected". Script form:
    // only "Entries$" with the selected entry quoted; an index outside the
    // entries writes an empty quoted text.
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    void SetEntries(QStringList entries, int selected);
    // For a list read from a file: no entries at all take the kind's
    // defaults, and an index outside the entries takes the first entry, so
    // the sheet and the script always have an entry to show.
    void MakeUsable(const QStringList& defaultEntries);
    // The selected entry, or an empty text when the index is outside.
    QString GetSelectedEntry() const;

    QStringList m_Entries;
    int m_Selected = 0;
};

void SetPropertyEntries(CObjectPropertySelect* property, QStringList entries, int selected);
