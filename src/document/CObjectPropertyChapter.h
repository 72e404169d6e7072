/*
 * Declares the chapter property. FromXML reads its public name and index, ToXML writes them, and
 * SetChapter sets them together; the index starts at -1.
 */
#pragma once

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// A chapter of the video, by name and index (-1: none).
class CObjectPropertyChapter : public CObjectProperty
{
public:
    CObjectPropertyChapter(const QString& name, const QDomElement* element,
                           const QString& projectDirectory);
    void FromXML(const QDomElement* element, const QString& projectDirectory);
    QDomElement ToXML(QDomDocument* document, bool forScript,
                      const QString& projectDirectory) const override;

    void SetChapter(const QString& name, int index);

    QString m_ChapterName;
    int m_ChapterIndex = -1;
};
