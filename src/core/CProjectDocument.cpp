#include "core/CProjectDocument.h"

#include "base/FileAccess.h"
#include "pages/TPageType.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>

const QString CProjectDocument::RootTag = QStringLiteral("ZKP-Document");
const QString CProjectDocument::ConfigTag = QStringLiteral("Config");
const QString CProjectDocument::Extension = QStringLiteral(".zkp");

namespace {

const QString PageTag = QStringLiteral("Page");
const QString NameAttribute = QStringLiteral("Name");
const QString XAttribute = QStringLiteral("X");
const QString YAttribute = QStringLiteral("Y");
const QString StateAttribute = QStringLiteral("State");

QString Translate(const char* text)
{
    return QCoreApplication::translate("CProjectDocument", text, "error dialog");
}

int Depth(QXmlStreamReader& reader, int limit)
{
    int depth = 0;
    int deepest = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    break;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::Invalid) {
            break;
        }
    }
    return deepest;
}

// The line (from 1) of the first byte that is not valid UTF-8, 0 when the
// bytes are valid UTF-8. A line ends at a line feed, a carriage return or
// both, as the XML reader counts lines. Each line is decoded with its end, so
// that a sequence cut short by the line end is found on its own line.
qsizetype FirstInvalidUtf8Line(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    qsizetype line = 1;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        if (end < bytes.size() && bytes.at(end) == '\r' && end + 1 < bytes.size()
            && bytes.at(end + 1) == '\n')
            ++end;
        if (end < bytes.size())
            ++end;
        const QString text = decoder(QByteArrayView(bytes).sliced(start, end - start));
        Q_UNUSED(text);
        if (decoder.hasError())
            return line;
        ++line;
        start = end;
    }
    return 0;
}

QString NotWellFormed(qsizetype line, qsizetype column, const QString& message)
{
    return Translate("The file is not well-formed XML (line %1, column %2: %3).")
        .arg(line)
        .arg(column)
        .arg(message);
}

template <typename Content>
bool ParseContent(const Content& content, QDomDocument& doc, QString* reason)
{
    if (CProjectDocument::NestingDepth(content, CProjectDocument::MaxDepth)
        > CProjectDocument::MaxDepth) {
        if (reason)
            *reason = Translate("The file nests its elements too deeply to be a project.");
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(content, &message, &line, &column)) {
        // Qt's messages end with a full stop of their own.
        if (message.endsWith(QLatin1Char('.')))
            message.chop(1);
        if (reason)
            *reason = NotWellFormed(line, column, message);
        return false;
    }
    return true;
}

// The text as the XML reader decodes the bytes: in the encoding that a byte
// order mark or the first characters show, UTF-8 when they show none, and in
// the encoding the XML declaration names when there is one.
QString ReaderText(const QByteArray& bytes)
{
    QStringDecoder decoder(
        QStringConverter::encodingForData(bytes, u'<').value_or(QStringConverter::Utf8));
    QXmlStreamReader reader(bytes);
    if (reader.readNext() == QXmlStreamReader::StartDocument
        && !reader.documentEncoding().isEmpty()) {
        QStringDecoder declared(reader.documentEncoding().toLatin1().constData());
        if (declared.isValid())
            decoder = std::move(declared);
    }
    return decoder(bytes);
}

// The index of the first character of text that XML allows nowhere (the
// controls other than tab, line feed and carriage return, U+FFFE, U+FFFF and
// a surrogate without its partner); -1 when there is none.
qsizetype FirstForbiddenCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20) {
            if (c != u'\t' && c != u'\n' && c != u'\r')
                return i;
        } else if (c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c)) {
            return i;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return i;
            ++i;
        }
    }
    return -1;
}

// Refuses text that holds a character XML allows nowhere, naming its line
// and column (from 1, as the reader counts them: a line ends at a line feed,
// a carriage return or both; columns count UTF-16 units). Qt's reader takes
// such characters in attribute names, where the attribute is then not found
// and its value is lost at the next save, and a lone surrogate of a UTF-16
// file anywhere, which the save writes as "?"; where it refuses them, its
// message does not show the character.
bool RefuseForbiddenCharacters(QStringView text, QString* reason)
{
    const qsizetype index = FirstForbiddenCharacter(text);
    if (index < 0)
        return true;
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < index; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || (c == u'\r' && text.at(i + 1) != u'\n')) {
            ++line;
            lineStart = i + 1;
        }
    }
    if (reason) {
        const QString code =
            QString::number(text.at(index).unicode(), 16).toUpper().rightJustified(4, u'0');
        *reason = NotWellFormed(line, index - lineStart + 1,
                                Translate("Invalid XML character U+%1").arg(code));
    }
    return false;
}

// Written form: the text QDomDocument::save writes with an indentation of 8,
// except that the attributes of an element come sorted by name (project files
// use no namespaces: names are written as they stand). QDom keeps
// them in a hash, whose order changes from run to run: saving the same
// project twice must give the same bytes, for authors who keep their
// projects under version control.
constexpr int Indent = 8;

// The escaping QDom applies: "<", "&" and "]]>" always; in attribute values
// also the quote and the white space that attribute value normalisation
// would turn into spaces (line feed, carriage return, tab), so that they
// survive a round trip; in text the carriage return.
QString Escaped(const QString& value, bool attribute, bool escapeQuote)
{
    // Most values hold none of these: they are written as they stand.
    const bool plain = std::none_of(value.cbegin(), value.cend(), [](QChar c) {
        return c == u'<' || c == u'&' || c == u'"' || c == u'>' || c == u'\r' || c == u'\n'
               || c == u'\t';
    });
    if (plain)
        return value;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'"':
            out += escapeQuote ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case u'>':
            if (i >= 2 && value.at(i - 1) == u']' && value.at(i - 2) == u']')
                out += QLatin1String("&gt;");
            else
                out += c;
            break;
        case u'\r':
            out += QLatin1String("&#xd;");
            break;
        case u'\n':
            out += attribute ? QLatin1String("&#xa;") : QLatin1String("\n");
            break;
        case u'\t':
            out += attribute ? QLatin1String("&#x9;") : QLatin1String("\t");
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

bool IsText(const QDomNode& node)
{
    // CDATA sections are text nodes to QDom's writer as well.
    return !node.isNull() && (node.isText() || node.isCDATASection());
}

void AppendNode(QString& out, const QDomNode& node, int depth)
{
    const QString indent(depth * Indent, QLatin1Char(' '));
    const bool textBefore = IsText(node.previousSibling());
    const bool textAfter = IsText(node.nextSibling());

    if (node.isElement()) {
        const QDomElement element = node.toElement();
        if (!textBefore)
            out += indent;
        out += QLatin1Char('<') + element.tagName();
        QList<QDomAttr> attributes;
        const QDomNamedNodeMap map = element.attributes();
        attributes.reserve(map.count());
        for (int i = 0; i < map.count(); ++i)
            attributes.append(map.item(i).toAttr());
        std::sort(attributes.begin(), attributes.end(),
                  [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
        for (const QDomAttr& attribute : std::as_const(attributes)) {
            out += QLatin1Char(' ') + attribute.name() + QLatin1String("=\"")
                   + Escaped(attribute.value(), true, true) + QLatin1Char('"');
        }
        const QDomNode first = element.firstChild();
        if (first.isNull()) {
            out += QLatin1String("/>");
        } else {
            out += QLatin1Char('>');
            if (!IsText(first))
                out += QLatin1Char('\n');
            for (QDomNode child = first; !child.isNull(); child = child.nextSibling())
                AppendNode(out, child, depth + 1);
            if (!IsText(element.lastChild()))
                out += indent;
            out += QLatin1String("</") + element.tagName() + QLatin1Char('>');
        }
        if (!textAfter)
            out += QLatin1Char('\n');
    } else if (node.isCDATASection()) {
        out += QLatin1String("<![CDATA[") + node.nodeValue() + QLatin1String("]]>");
    } else if (node.isText()) {
        // Quotes are escaped only in text outside an element.
        const bool inElement = node.parentNode().isElement();
        out += Escaped(node.nodeValue(), false, !inElement);
    } else if (node.isComment()) {
        if (!textBefore)
            out += indent;
        const QString value = node.nodeValue();
        out += QLatin1String("<!--") + value;
        if (value.endsWith(QLatin1Char('-')))
            out += QLatin1Char(' ');
        out += QLatin1String("-->");
        if (!textAfter)
            out += QLatin1Char('\n');
    } else {
        // Declarations, processing instructions and the rare kinds that a
        // project never holds: as QDom writes them.
        QTextStream stream(&out);
        node.save(stream, Indent);
    }
}

} // namespace

bool CProjectDocument::Read(const QString& path, QDomDocument& doc, QString* reason,
                            qsizetype* windows1252Line)
{
    doc = QDomDocument();
    if (windows1252Line)
        *windows1252Line = 0;
    QByteArray bytes;
    if (!ReadWholeFile(path, MaxFileSize, &bytes, reason))
        return false;
    return Parse(bytes, doc, reason, windows1252Line);
}

bool CProjectDocument::Parse(const QByteArray& bytes, QDomDocument& doc, QString* reason,
                             qsizetype* windows1252Line)
{
    doc = QDomDocument();
    if (windows1252Line)
        *windows1252Line = 0;
    if (bytes.trimmed().isEmpty()) {
        if (reason)
            *reason = Translate("The file is empty.");
        return false;
    }
    // A failed parse leaves a partial tree behind: it must never be used.
    QDomDocument parsed;
    bool ok = ParseContent(bytes, parsed, reason);
    QString text;
    const qsizetype invalidLine = ok ? 0 : FirstInvalidUtf8Line(bytes);
    if (invalidLine > 0) {
        // A UTF-8 byte order mark is no text of the file, whatever the bytes
        // after it are.
        text = DecodeWindows1252(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        parsed = QDomDocument();
        ok = ParseContent(text, parsed, reason);
    } else {
        text = ReaderText(bytes);
    }
    if (!RefuseForbiddenCharacters(text, reason) || !ok)
        return false;
    if (parsed.documentElement().tagName() != RootTag) {
        if (reason)
            *reason = Translate("The file is not a project: its root element is not \"%1\".")
                          .arg(RootTag);
        return false;
    }
    doc = parsed;
    if (windows1252Line)
        *windows1252Line = invalidLine;
    return true;
}

QByteArray CProjectDocument::ToBytes(const QDomDocument& doc)
{
    QString text;
    for (QDomNode node = doc.firstChild(); !node.isNull(); node = node.nextSibling())
        AppendNode(text, node, 0);
    return text.toUtf8();
}

bool CProjectDocument::Write(const QString& path, const QDomDocument& doc, QString* reason)
{
    return WriteWholeFile(path, ToBytes(doc), reason);
}

int CProjectDocument::PageTypeOfTag(const QString& tag)
{
    static const struct
    {
        const char* tag;
        int type;
    } table[] = {
        {"PageIntro", PAGE_INTRODUCTION}, {"PageMenu", PAGE_MENU},
        {"PageLink", PAGE_LINKS},         {"PageText", PAGE_TEXT},
        {"PageReadMe", PAGE_READ_ME},     {"PageGallery", PAGE_GALLERY},
        {"PageChapters", PAGE_CHAPTERS},  {"PagePreview", PAGE_PREVIEW},
    };
    for (const auto& entry : table) {
        if (tag == QLatin1String(entry.tag))
            return entry.type;
    }
    return -1;
}

QDomElement CProjectDocument::CreateConfigElement(QDomDocument& doc,
                                                  const QList<SPageConfig>& entries)
{
    QDomElement config = doc.createElement(ConfigTag);
    for (const SPageConfig& entry : entries) {
        QDomElement page = doc.createElement(PageTag);
        page.setAttribute(NameAttribute, entry.Name);
        page.setAttribute(XAttribute, QString::number(entry.X));
        page.setAttribute(YAttribute, QString::number(entry.Y));
        page.setAttribute(StateAttribute, QString::number(entry.State));
        config.appendChild(page);
    }
    return config;
}

QList<SPageConfig> CProjectDocument::ReadConfigEntries(const QDomDocument& doc)
{
    QList<SPageConfig> entries;
    // Comments and other non-element nodes are stepped over, as the
    // "Options" element is found: a remark in a hand-edited file must not
    // cost the windows their places.
    const QDomElement config = doc.documentElement().firstChildElement(ConfigTag);
    if (config.isNull())
        return entries;
    for (QDomElement page = config.firstChildElement(PageTag); !page.isNull();
         page = page.nextSiblingElement(PageTag)) {
        if (!page.hasAttribute(NameAttribute) || !page.hasAttribute(XAttribute)
            || !page.hasAttribute(YAttribute) || !page.hasAttribute(StateAttribute))
            continue;
        SPageConfig entry;
        entry.Name = page.attribute(NameAttribute);
        entry.X = page.attribute(XAttribute).toInt(nullptr, 10);
        entry.Y = page.attribute(YAttribute).toInt(nullptr, 10);
        entry.State = page.attribute(StateAttribute).toInt(nullptr, 10);
        entries.append(entry);
    }
    return entries;
}

const SPageConfig* CProjectDocument::FindConfigEntry(const QList<SPageConfig>& entries,
                                                     const QString& name)
{
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->Name == name)
            return &*it;
    }
    return nullptr;
}

QString CProjectDocument::WithProjectExtension(const QString& name)
{
    if (name.right(4).toLower() == Extension)
        return name;
    return name + Extension;
}

int CProjectDocument::NestingDepth(const QByteArray& bytes, int limit)
{
    QXmlStreamReader reader(bytes);
    return Depth(reader, limit);
}

int CProjectDocument::NestingDepth(const QString& text, int limit)
{
    QXmlStreamReader reader(text);
    return Depth(reader, limit);
}

QString CProjectDocument::DecodeWindows1252(const QByteArray& bytes)
{
    // 0x80 to 0x9F; the undefined positions keep their own code.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F)
            text.append(QChar(high[byte - 0x80]));
        else
            text.append(QChar(byte));
    }
    return text;
}
