/*
 * Turns a project into the generator's script in three steps. First, the options and every page
 * element are copied into one scratch DOM tree, with call elements after each page. Next, the tree
 * is flattened depth-first into name=value lines and bare call lines. Last, those lines are
 * rewritten in place. Page elements belong to other documents, so they are imported deep rather
 * than appended. Array counters live only inside one RewriteLines call, so each script numbers its
 * arrays afresh.
 */
#include "core/CScriptGenerator.h"

#include "core/CCompilerConfig.h"
#include "core/CScriptLine.h"

#include <QCoreApplication>
#include <QDomNamedNodeMap>
#include <QDomNode>

#include <algorithm>
#include <array>

namespace {

const QString NameAttribute = QStringLiteral("Name");
const QString DummyTag = QStringLiteral("Dummy");

// Drops what would break a script line or its "name=value" form: control
// characters (line breaks above all, NEL among them), the Unicode line and paragraph
// separators, double quotes and "=". A page or object name comes from a
// project file, which may have been received from anyone.
QString CleanName(const QString& name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        // The range 0x7f to 0x9f covers DEL and the C1 controls.
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f)
            || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QLatin1Char('"')
            || c == QLatin1Char('='))
            continue;
        result += c;
    }
    return result;
}

// The state of one array group during one RewriteLines call: m_Counter is the last index given
// out, and m_LastIdentifier is the identifier it was given for, so consecutive lines with the same
// identifier share one index.
struct SGroup
{
    QString m_Name;
    int m_Counter = 0;
    QString m_LastIdentifier;
};

// Numbers a line of the group: the identifier (what follows the group name up
// to the next "_") is dropped from the name and the group's counter, raised
// whenever the identifier changes, goes in brackets before the "=".
void Renumber(QString& line, SGroup& group)
{
    // Only lines whose name starts with the group name right after the one-character sigil are
    // renumbered; any other line is left as it is.
    if (line.size() <= group.m_Name.size()
        || QStringView(line).mid(1, group.m_Name.size()) != group.m_Name)
        return;
    const QString rest = line.mid(1 + group.m_Name.size());
    const int nameEnd = CScriptLine::NameEnd(rest);
    int underscore = rest.indexOf(QLatin1Char('_'));
    if (underscore > nameEnd)
        underscore = -1; // the "_" belongs to the value
    // Example, for group MENU_LINKTO: $MENU_LINKTOPLAY_TEXT="Go" gives rest PLAY_TEXT="Go",
    // identifier PLAY and tail _TEXT="Go". If PLAY differs from the previous identifier the
    // counter rises, say to 1, and the line becomes $MENU_LINKTO_TEXT[1]="Go".
    const QString identifier = underscore < 0 ? rest.left(nameEnd) : rest.left(underscore);
    if (identifier != group.m_LastIdentifier) {
        group.m_LastIdentifier = identifier;
        ++group.m_Counter;
    }
    // Without an underscore in the name, the tail starts at "=": $GALLERY_IMAGEPIC=x becomes
    // $GALLERY_IMAGE[n]=x.
    QString tail = underscore < 0 ? rest.mid(nameEnd) : rest.mid(underscore);
    const int equal = tail.indexOf(QLatin1Char('='));
    // A line with no "=" gets the index at its end.
    tail.insert(equal < 0 ? tail.size() : equal,
                QLatin1Char('[') + QString::number(group.m_Counter) + QLatin1Char(']'));
    line = line.left(1) + group.m_Name + tail;
}

} // namespace

QStringList CScriptGenerator::GenerateScriptLines(const SProjectOptions& options,
                                                  const QString& projectPath,
                                                  const QList<SPage>& pages,
                                                  const QStringList& tabOrder)
{
    // One scratch document holds both the options element and the script tree, so the options are
    // flattened by the same code as the pages.
    QDomDocument doc;
    const QDomElement optionsElement =
        ProjectOptionsToXML(doc, options, true, CCompilerConfig::DirectoryOf(projectPath));

    QDomElement root = doc.createElement(QStringLiteral("Script"));
    // The call opens the tree, so in the output it follows the options' assignments and comes
    // before every page.
    root.appendChild(MakeCallElement(&doc, QStringLiteral("generate_options()")));

    // Window order first, leaving out video pages and the pages of the tab
    // order; then the tab order's pages in tab order.
    for (const SPage& page : pages) {
        if (page.m_Type == PAGE_VIDEO || tabOrder.contains(page.m_Name))
            continue;
        AppendPage(&doc, &root, page);
    }
    // Every page whose name equals an entry is appended for that entry, so a name given twice in
    // tabOrder appends its page twice.
    for (const QString& entry : tabOrder) {
        for (const SPage& page : pages) {
            if (page.m_Name == entry)
                AppendPage(&doc, &root, page);
        }
    }

    QStringList lines;
    // A null options element gives no OPTIONS lines, but generate_options() is still written.
    if (!optionsElement.isNull())
        FlattenElement(optionsElement, &lines, QStringLiteral("OPTIONS"));
    // The root has no Name attribute, so its children are flattened with an empty prefix: a page
    // branch named "Menu" gives names starting with MENU.
    FlattenElement(root, &lines, QString());
    RewriteLines(&lines);
    return lines;
}

void CScriptGenerator::AppendPage(QDomDocument* doc, QDomElement* root, const SPage& page)
{
    // A page without an element still gets its calls.
    if (!page.m_Element.isNull())
        root->appendChild(doc->importNode(page.m_Element, true));
    // A chapters page is followed by generate_viewall() and then by generate_chapters().
    if (page.m_Type == PAGE_CHAPTERS)
        root->appendChild(MakeCallElement(doc, QStringLiteral("generate_viewall()")));
    const QString kind = CallKind(page.m_Type);
    // PAGE_NONE has no kind and so gets no call.
    if (!kind.isEmpty())
        root->appendChild(MakeCallElement(doc, QStringLiteral("generate_") + kind
                                                   + QStringLiteral("()")));
}

void CScriptGenerator::FlattenElement(const QDomElement& element, QStringList* out,
                                      QString prefix)
{
    if (element.isNull() || !out)
        return;

    if (element.firstChild().isElement()) {
        if (!prefix.isEmpty())
            prefix += QLatin1Char('_');
        QString name = CleanName(element.attribute(NameAttribute));
        name.remove(QLatin1Char(' '));
        // Example: "Link (2)[x]" loses its space, is cut at "[" to "Link(2)", then at "(" to
        // "Link", and joins the prefix as LINK.
        if (name.contains(QLatin1Char('('))) {
            const int bracket = name.indexOf(QLatin1Char('['));
            if (bracket >= 0)
                name.truncate(bracket);
            const int parenthesis = name.indexOf(QLatin1Char('('));
            if (parenthesis >= 0)
                name.truncate(parenthesis);
        }
        prefix += name.toUpper();
        // The walk stops at the first node that is not an element, so children after a text or
        // comment node are not flattened.
        for (QDomNode child = element.firstChild(); child.isElement();
             child = child.nextSibling())
            FlattenElement(child.toElement(), out, prefix);
        return;
    }

    if (element.hasAttribute(NameAttribute))
        prefix += QLatin1Char('_') + CleanName(element.attribute(NameAttribute)).toUpper();

    // Attributes in name order: the DOM's own order changes from run to run.
    const QDomNamedNodeMap map = element.attributes();
    QList<QDomAttr> attributes;
    for (int i = 0; i < map.count(); ++i)
        attributes.append(map.item(i).toAttr());
    // QString's operator< compares UTF-16 code units, so the order is case-sensitive: "Z%" sorts
    // before "a%".
    std::sort(attributes.begin(), attributes.end(),
              [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });

    for (const QDomAttr& attribute : attributes) {
        const QString name = attribute.name();
        const QString lower = name.toLower();
        // A "name" attribute is skipped in any case; only the exact "Name" joined the prefix
        // above.
        if (lower == QLatin1String("name"))
            continue;
        if (lower == QLatin1String("dummy")) {
            out->append(attribute.value());
            continue;
        }
        if (name.isEmpty())
            continue;
        // The last character of the attribute name is the sigil. Example: Width% = 10 under prefix
        // MENU_PLAY gives %MENU_PLAY_WIDTH=10, and abbreviation later turns this into
        // %MENU_PLAY_W=10.
        out->append(name.right(1) + prefix + QLatin1Char('_')
                    + CleanName(name.left(name.size() - 1)).toUpper() + QLatin1Char('=')
                    + CScriptLine::EncodeLineBreaks(attribute.value()));
    }
}

QDomElement CScriptGenerator::MakeCallElement(QDomDocument* doc, const QString& text)
{
    if (!doc)
        return QDomElement();
    // Once flattened, this is a leaf with no Name, and its Dummy attribute is written alone as the
    // call line.
    QDomElement element = doc->createElement(DummyTag);
    element.setAttribute(DummyTag, text);
    return element;
}

QString CScriptGenerator::CallKind(TPageType type)
{
    switch (type) {
    case PAGE_MENU: return QStringLiteral("menu");
    case PAGE_INTRODUCTION: return QStringLiteral("intro");
    case PAGE_LINKS: return QStringLiteral("link");
    case PAGE_TEXT: return QStringLiteral("text");
    case PAGE_READ_ME: return QStringLiteral("readme");
    case PAGE_GALLERY: return QStringLiteral("gallery");
    case PAGE_CHAPTERS: return QStringLiteral("chapters");
    case PAGE_VIDEO: return QStringLiteral("video");
    case PAGE_PREVIEW: return QStringLiteral("preview");
    case PAGE_NONE: break;
    }
    return QString();
}

void CScriptGenerator::RewriteLines(QStringList* lines)
{
    if (!lines)
        return;
    // The value matched is the current translation of "Undefined" in context CCore, with its
    // quotes.
    const QString unset = QLatin1Char('"')
                          + QCoreApplication::translate("CCore", "Undefined", "undefined")
                          + QLatin1Char('"');
    std::array<SGroup, 4> groups;
    groups[0].m_Name = QStringLiteral("MENU_LINKTO");
    groups[1].m_Name = QStringLiteral("CHAPTERS_CHAPTER");
    groups[2].m_Name = QStringLiteral("LINKS_LINK");
    groups[3].m_Name = QStringLiteral("GALLERY_IMAGE");

    for (QString& line : *lines) {
        // Only a value that is the unset word and nothing else is emptied: a
        // longer text (or one line of a caption) that reads so is kept.
        const int nameEnd = CScriptLine::NameEnd(line);
        // nameEnd < size means the line has an "="; a call line is never emptied.
        if (nameEnd < line.size() && QStringView(line).mid(nameEnd + 1) == unset)
            line = line.left(nameEnd + 1) + QStringLiteral("\"\"");

        // The four group names do not start one another, so at most one group renumbers a line.
        for (SGroup& group : groups)
            Renumber(line, group);

        // Abbreviation runs after numbering and only on the name part, so values are never
        // shortened and the groups are matched by their long names.
        const int end = CScriptLine::NameEnd(line);
        line = Abbreviate(line.left(end)) + line.mid(end);
    }
}

QString CScriptGenerator::Abbreviate(QString namePart)
{
    static const char* const Words[][2] = {
        {"BUTTON", "BTN"},    {"CHAPTER", "CHAP"},     {"PREVIOUS", "PREV"},
        {"DESCRIPTION", "DESC"}, {"ADDRESS", "ADDR"},  {"VALUE", "VAL"},
        {"GALLERY", "GAL"},   {"INTRODUCTION", "INT"}, {"WIDTH", "W"},
        {"HEIGHT", "H"},      {"RED", "R"},            {"GREEN", "G"},
        {"BLUE", "B"},        {"UNDERLINE", "UL"},     {"PREVIEW", "PRV"},
        {"FILENAME", "FILE"}, {"FILTER", "FLTR"},
    };
    // Replacements are of substrings, in table order, anywhere in the name part: BUTTON_WIDTH
    // becomes BTN_W, and CHAPTERS_CHAPTER becomes CHAPS_CHAP.
    for (const auto& word : Words)
        namePart.replace(QLatin1String(word[0]), QLatin1String(word[1]));
    return namePart;
}
