#pragma once

#include "core/SPageConfig.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

// The project file as a whole: reading it into a document with every check a
// load needs, writing a document safely, the "Config" element with the window
// positions, the tags of the page elements and the ".zkp" naming rule. The
// pages, objects, properties and the "Options" element write and read their
// own elements; this class only deals with the document around them.
//
// A project document is the root element "ZKP-Document" holding "Config",
// "Options" and one element per page, written with an indentation of 8 spaces
// and no XML declaration.
class CProjectDocument
{
public:
    static const QString RootTag;     // "ZKP-Document"
    static const QString ConfigTag;   // "Config"
    static const QString Extension;   // ".zkp"

    // No project nests its elements anywhere near this deep (root, page,
    // object, property and the few children of a property). Deeper files are
    // refused before a tree is built, so a damaged or hostile file cannot keep
    // the DOM busy for minutes.
    static constexpr int MaxDepth = 64;

    // Far larger than any project (they hold names and numbers, the pictures
    // and videos are files of their own); a larger file is refused before it
    // is read.
    static constexpr qint64 MaxFileSize = 256 * 1024 * 1024;

    // Reads the file at path into doc. True only when the file is a regular
    // file of at most MaxFileSize bytes that could be read, parses completely
    // and its root element is "ZKP-Document"; otherwise doc is left empty and
    // reason (when given) says why, for the author; windows1252Line as for
    // Parse. Pipes and devices are never opened.
    static bool Read(const QString& path, QDomDocument& doc, QString* reason = nullptr,
                     qsizetype* windows1252Line = nullptr);

    // The same checks on the bytes of a file. Bytes that are not valid UTF-8
    // and do not parse as they stand (older project files carry no XML
    // declaration and a local 8-bit encoding) are read again as
    // Windows-1252; windows1252Line (when given) is then the line (from 1) of
    // the first byte that is not valid UTF-8, else 0. A text that holds a
    // character XML allows nowhere (U+0000, ...) is refused as not
    // well-formed, wherever the character stands.
    static bool Parse(const QByteArray& bytes, QDomDocument& doc, QString* reason = nullptr,
                      qsizetype* windows1252Line = nullptr);

    // The document as it is written to a file: indent 8, UTF-8, no declaration.
    static QByteArray ToBytes(const QDomDocument& doc);

    // Writes the document through a QSaveFile: an existing file is replaced
    // only once the new content is complete on disk. False, with the reason,
    // when the file cannot be created, written or committed; the old file is
    // then untouched.
    static bool Write(const QString& path, const QDomDocument& doc, QString* reason = nullptr);

    // The page kind (TPageType) that a root child with this tag opens, -1 for
    // every other tag ("Config", "Options", the video page's bare "Page", ...).
    static int PageTypeOfTag(const QString& tag);

    // A new "Config" element holding one "Page" element per entry, in order;
    // returned unattached.
    static QDomElement CreateConfigElement(QDomDocument& doc, const QList<SPageConfig>& entries);

    // The entries of the first "Config" element among the root's children.
    // Only its "Page" children carrying all of "Name", "X", "Y" and "State"
    // give an entry; other elements and non-element nodes (comments) are
    // stepped over. A number that is not a decimal integer reads as 0.
    static QList<SPageConfig> ReadConfigEntries(const QDomDocument& doc);

    // The last entry named exactly name, or null.
    static const SPageConfig* FindConfigEntry(const QList<SPageConfig>& entries,
                                              const QString& name);

    // The name a project is saved under: ".zkp" is appended unless the name
    // already ends with it, compared without regard to case.
    static QString WithProjectExtension(const QString& name);

    // The deepest element nesting of the XML text, counted until it exceeds
    // limit (the count then stops there) or the text stops being well formed.
    static int NestingDepth(const QByteArray& bytes, int limit);
    static int NestingDepth(const QString& text, int limit);

    // Windows-1252 bytes as text (undefined bytes map to the same code point,
    // as Windows does).
    static QString DecodeWindows1252(const QByteArray& bytes);
};
