/*
 * Reads and writes the project's options as attributes of one "Options" element. A single table
 * gives each attribute's name, kind and record member, and it drives both the writer and the
 * reader, so attribute order and names cannot drift between them. Text fields are copied as they
 * are, numbers are decimal, and file names change between absolute in memory and relative in the
 * project form.
 */
#include "document/SProjectOptions.h"

#include "base/PathFunctions.h"
#include "document/PropertyElement.h"

#include <QDomNode>

namespace {

enum TOptionKind { OPTION_NUMBER, OPTION_TEXT, OPTION_FILE };

// Each table entry sets exactly one member pointer: m_Number for OPTION_NUMBER, m_Text for text
// and file. The switches dereference only the pointer that matches the kind.
struct SOptionField
{
    const char* m_Key;
    TOptionKind m_Kind;
    int SProjectOptions::*m_Number;
    QString SProjectOptions::*m_Text;
};

// Attribute order of the written element.
const SOptionField WriteOrder[] = {
    {"SizeWidth", OPTION_NUMBER, &SProjectOptions::SizeWidth, nullptr},
    {"SizeHeight", OPTION_NUMBER, &SProjectOptions::SizeHeight, nullptr},
    {"Title", OPTION_TEXT, nullptr, &SProjectOptions::Title},
    {"Author", OPTION_TEXT, nullptr, &SProjectOptions::Author},
    {"Comment", OPTION_TEXT, nullptr, &SProjectOptions::Comment},
    {"BackNormal", OPTION_FILE, nullptr, &SProjectOptions::BackNormal},
    {"BackOver", OPTION_FILE, nullptr, &SProjectOptions::BackOver},
    {"BackClick", OPTION_FILE, nullptr, &SProjectOptions::BackClick},
    {"Boot", OPTION_FILE, nullptr, &SProjectOptions::Boot},
    {"PrevNormal", OPTION_FILE, nullptr, &SProjectOptions::PrevNormal},
    {"PrevOver", OPTION_FILE, nullptr, &SProjectOptions::PrevOver},
    {"PrevClick", OPTION_FILE, nullptr, &SProjectOptions::PrevClick},
    {"NextNormal", OPTION_FILE, nullptr, &SProjectOptions::NextNormal},
    {"NextOver", OPTION_FILE, nullptr, &SProjectOptions::NextOver},
    {"NextClick", OPTION_FILE, nullptr, &SProjectOptions::NextClick},
};

// Finds the "Options" element among the children of the root element.
// Comments and other non-element nodes between the children are stepped over:
// a remark in a hand-edited file must not reset the project's options (the
// next save would then write the defaults over them).
QDomElement FindOptionsElement(const QDomDocument& doc)
{
    const QDomElement root = doc.documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement() && node.toElement().tagName() == QLatin1String("Options"))
            return node.toElement();
    }
    return QDomElement();
}

} // namespace

void InitProjectOptions(SProjectOptions& record)
{
    // Assigning a default-constructed record empties every string and restores 352 x 288.
    record = SProjectOptions();
}

QDomElement ProjectOptionsToXML(QDomDocument& doc, SProjectOptions record, bool script,
                                QString projectDir)
{
    QDomElement element = doc.createElement(QStringLiteral("Options"));
    // The suffixes are empty in project form, so the same key + suffix expression serves both
    // forms.
    const QString numberSigil = script ? QStringLiteral("%") : QString();
    const QString textSigil = script ? QStringLiteral("$") : QString();

    for (const SOptionField& field : WriteOrder) {
        const QString key = QString::fromLatin1(field.m_Key);
        switch (field.m_Kind) {
        case OPTION_NUMBER:
            element.setAttribute(key + numberSigil, QString::number(record.*field.m_Number));
            break;
        case OPTION_TEXT:
        case OPTION_FILE: {
            const QString& value = record.*field.m_Text;
            QString written;
            // In script form file names are quoted like text and not made relative, so
            // ToRelativePath only ever runs for the project form.
            if (script)
                written = QuoteScriptText(value); // file names stay absolute
            else if (field.m_Kind == OPTION_FILE)
                written = ToRelativePath(projectDir, value);
            else
                written = value;
            element.setAttribute(key + textSigil, written);
            break;
        }
        }
    }
    return element;
}

void ProjectOptionsFromXML(SProjectOptions& record, const QDomDocument* doc, QString projectDir)
{
    // The record is reset first, so every early return and every skipped attribute leaves a
    // default and never a value from before the call.
    InitProjectOptions(record);
    if (!doc)
        return;
    const QDomElement options = FindOptionsElement(*doc);
    if (options.isNull())
        return;

    // Keys are looked up without suffixes, so only project-form attributes are found. A
    // script-form element leaves the defaults.
    for (const SOptionField& field : WriteOrder) {
        const QString key = QString::fromLatin1(field.m_Key);
        // An absent attribute keeps its default, whereas a present but empty one overwrites it: an
        // empty SizeWidth gives 0.
        if (!options.hasAttribute(key))
            continue;
        const QString value = options.attribute(key);
        switch (field.m_Kind) {
        case OPTION_NUMBER:
            // toInt accepts whole decimal text only: "640" gives 640, while "640px" and "6.4" give
            // 0.
            record.*field.m_Number = value.toInt(nullptr, 10); // not a number: 0
            break;
        case OPTION_TEXT:
            record.*field.m_Text = value;
            break;
        case OPTION_FILE:
            // Stored "img/back.png" becomes an absolute path under projectDir, the reverse of
            // ToRelativePath in the writer.
            record.*field.m_Text = ToAbsolutePath(projectDir, value);
            break;
        }
    }
}
