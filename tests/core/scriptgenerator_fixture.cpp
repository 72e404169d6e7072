/*
 * Turns the fixtures' indented notation into DOM pages: ReadPages takes the file's lines from
 * ReadLines, starts a page at each "page <type> <name>" header and hands the lines under it to
 * ParseTree, which nests the elements ParseLine makes by their indent.
 */
#include "scriptgenerator_fixture.h"

#include <QFile>

namespace ScriptFixture {

namespace {

int IndentOf(const QString& line)
{
    int n = 0;
    // Only spaces count toward indent; a tab is taken as part of the tag.
    while (n < line.size() && line.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

QString Unescape(QString value)
{
    value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    value.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    return value;
}

QDomElement ParseLine(const QString& text, QDomDocument* doc)
{
    const int space = text.indexOf(QLatin1Char(' '));
    QDomElement element = doc->createElement(space < 0 ? text : text.left(space));
    if (space >= 0) {
        // Values cannot hold "|"; each value runs from the first "=" on, so it may hold "=".
        const QStringList attributes = text.mid(space + 1).split(QLatin1Char('|'));
        for (const QString& attribute : attributes) {
            const int equal = attribute.indexOf(QLatin1Char('='));
            // Pieces with no "=" or an empty name are dropped.
            if (equal > 0)
                element.setAttribute(attribute.left(equal), Unescape(attribute.mid(equal + 1)));
        }
    }
    return element;
}

} // namespace

QDomElement ParseTree(const QStringList& lines, QDomDocument* doc)
{
    QDomElement root;
    QList<QPair<int, QDomElement>> stack;
    for (const QString& line : lines) {
        const int indent = IndentOf(line);
        QDomElement element = ParseLine(line.mid(indent), doc);
        // Popping entries at equal or deeper indent leaves the parent on top: for indents 0, 2, 4,
        // 2 the last line pops 4 and 2 and joins the 0 element.
        while (!stack.isEmpty() && stack.last().first >= indent)
            stack.removeLast();
        // Each line with no shallower line above it replaces root, so only the last one is
        // returned.
        if (stack.isEmpty())
            root = element;
        else
            stack.last().second.appendChild(element);
        stack.append({indent, element});
    }
    return root;
}

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList result;
    // A "\r" from CRLF line ends stays on each line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Only a "#" in the first column marks a comment.
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            result.append(line);
    }
    return result;
}

bool ReadPages(const QString& path, QDomDocument* doc, QList<CScriptGenerator::SPage>* pages)
{
    const QStringList lines = ReadLines(path);
    if (lines.isEmpty())
        return false;
    QStringList block;
    CScriptGenerator::SPage page;
    bool inPage = false;
    auto finish = [&]() {
        if (inPage) {
            page.m_Element = ParseTree(block, doc);
            pages->append(page);
        }
        block.clear();
    };
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("page "))) {
            finish();
            const QString rest = line.mid(5);
            const int space = rest.indexOf(QLatin1Char(' '));
            // A malformed header fails the whole read; pages already appended stay in pages.
            if (space < 0)
                return false;
            page = CScriptGenerator::SPage();
            // A type that is not a number becomes 0.
            page.m_Type = TPageType(rest.left(space).toInt());
            page.m_Name = rest.mid(space + 1);
            inPage = true;
        } else if (inPage) {
            block.append(line);
        } else {
            return false;
        }
    }
    finish();
    return true;
}

} // namespace ScriptFixture
