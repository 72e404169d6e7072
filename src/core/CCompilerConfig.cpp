/*
 * Builds the generator's configuration lines, writes them to disk, and afterwards rewrites file
 * paths in the script lines to the places they were given. ConfigLines emits the [Configuration]
 * and [Script] sections, plus [FileList] in a publish run. Every quoted value goes through a check
 * that remembers the first refused value, and any refusal turns the whole result into an empty
 * list with an error. CTargets hands out places inside the published file. The sources and targets
 * it reports feed RewriteFileNames, which the pipeline runs on the same lines after a successful
 * write so the script refers to the packed places.
 */
#include "core/CCompilerConfig.h"

#include "core/CScriptLine.h"
#include "core/CTextFileWriter.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace {

const QLatin1Char Quote('"');

QString Quoted(const QString& value)
{
    return Quote + value + Quote;
}

QString KeyLine(const QString& key, const QString& value)
{
    return key + QStringLiteral(" = ") + value;
}

// Shows line breaks of a refused value in a log line instead of breaking it.
QString Visible(QString value)
{
    // Example: a value holding "a", a line feed and "b" is logged as the four characters a, \, n,
    // b.
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return value;
}

bool IsSet(const QString& field)
{
    // The placeholder is compared in the current language, so a field holding another language's
    // "Undefined" text counts as set.
    return !field.isEmpty()
           && field != QCoreApplication::translate("CCore", "Undefined", "undefined");
}

// Hands out the places inside the published file: the same source always gets
// the same place, and a different source whose file name is already taken
// gets the name with "_2", "_3", ... before its extension. Places that differ
// only in case count as taken, since the generator may run where file names
// ignore case.
class CTargets
{
public:
    QString TargetOf(const QString& source)
    {
        // A source seen before gets the place it got the first time, and the taken set is left as
        // it was.
        const auto found = m_BySource.constFind(source);
        if (found != m_BySource.constEnd())
            return found.value();

        const QString name = CCompilerConfig::FileNameOf(source);
        QString target = QStringLiteral("data/") + name;
        // Taken places are stored lower-cased, so data/Logo.png and data/logo.png collide.
        if (m_Used.contains(target.toLower())) {
            // The extension starts at the last dot. A dot at position 0 (".hidden") or no dot
            // leaves the whole name as the stem, so ".hidden" becomes data/.hidden_2, while
            // "a.tar.gz" becomes data/a.tar_2.gz.
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            const QString stem = dot > 0 ? name.left(dot) : name;
            const QString suffix = dot > 0 ? name.mid(dot) : QString();
            // Counts up from 2 to the first free place. With data/logo.png and data/logo_2.png
            // taken, a third logo.png gets data/logo_3.png.
            for (int n = 2;; ++n) {
                target = QStringLiteral("data/") + stem + QLatin1Char('_') + QString::number(n)
                         + suffix;
                if (!m_Used.contains(target.toLower()))
                    break;
            }
        }
        // Recording both the place and the source makes later calls see the place as taken and
        // repeat the same answer for the same source.
        m_Used.insert(target.toLower());
        m_BySource.insert(source, target);
        return target;
    }

private:
    QHash<QString, QString> m_BySource;
    QSet<QString> m_Used;
};

// The index of the last "/" (on Windows, when there is none, of the last
// "\"), or -1.
int LastSeparator(const QString& path)
{
    // Example on Windows: "C:\x\y.png" has no "/", so it splits at the last "\"; "C:\x/y\z.png"
    // splits at the "/", giving the name "y\z.png".
    int position = path.lastIndexOf(QLatin1Char('/'));
#ifdef Q_OS_WIN
    if (position < 0)
        position = path.lastIndexOf(QLatin1Char('\\'));
#endif
    return position;
}

} // namespace

QString CCompilerConfig::FileNameOf(const QString& path)
{
    const int position = LastSeparator(path);
    // Without a separator the whole path is the name; a trailing separator gives an empty name.
    return position < 0 ? path : path.mid(position + 1);
}

QString CCompilerConfig::DirectoryOf(const QString& path)
{
    const int position = LastSeparator(path);
    // Without a separator the directory is empty; "/a.png" also gives an empty directory, since
    // the slash at 0 leaves nothing before it.
    return position < 0 ? QString() : path.left(position);
}

bool CCompilerConfig::IsSafeValue(const QString& value)
{
    return !value.contains(Quote) && !value.contains(QLatin1Char('\r'))
           && !value.contains(QLatin1Char('\n'));
}

bool CCompilerConfig::FilePathOfLine(const QString& line, QString* path)
{
    const QString name = CScriptLine::NamePart(line);
    // The name must end in _FILE or hold _FILE[ for the line to count; only then is its quoted
    // value read, and that read decides the result.
    if (!name.endsWith(QLatin1String("_FILE")) && !name.contains(QLatin1String("_FILE[")))
        return false;
    return CScriptLine::QuotedValue(line, path);
}

QStringList CCompilerConfig::ConfigLines(const QString& base, bool publish,
                                         const SProjectOptions& options,
                                         const QString& projectPath,
                                         const QString& toolsDirectory, const QStringList& lines,
                                         QStringList* sources, QStringList* targets,
                                         QString* error)
{
    QString refused;
    // refused holds the first value that failed. Once it is set, every later check fails at once
    // without replacing it, so the error names the first bad value. Lines keep being built, and
    // the list is discarded at the end.
    auto safe = [&refused](const QString& value) {
        if (!refused.isEmpty())
            return false;
        if (IsSafeValue(value))
            return true;
        refused = value;
        return false;
    };

    // The project name is the text after the last "/" of base on every platform, unlike
    // FileNameOf.
    const int slash = base.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? base : base.mid(slash + 1);
    // WriteCompilerConfig computes the same directory for its result, so the two must stay alike.
    const QString outputDirectory = DirectoryOf(projectPath) + QStringLiteral("/published");

    QStringList out;
    out << QStringLiteral("[Configuration]");
    const QString outputName = name + (publish ? QStringLiteral(".zkv")
                                               : QStringLiteral("-preview.zkv"));
    safe(outputName);
    out << KeyLine(QStringLiteral("outputfilename"), Quoted(outputName));
    safe(outputDirectory);
    out << KeyLine(QStringLiteral("outputdirectory"), Quoted(outputDirectory));
    // An unset boot option leaves the boot key out entirely.
    if (IsSet(options.Boot)) {
        safe(options.Boot);
        out << KeyLine(QStringLiteral("boot"), Quoted(options.Boot));
    }
    out << QString() << QStringLiteral("[Script]");
    // The script name is appended without a separator, so toolsDirectory must end with one;
    // m_ToolsDir does.
    const QString fixedScript = toolsDirectory + QStringLiteral("zkv.xq");
    const QString projectScript = name + QStringLiteral(".xqs");
    safe(fixedScript);
    safe(projectScript);
    out << KeyLine(QStringLiteral("script"),
                   Quoted(fixedScript) + QStringLiteral(" , ") + Quoted(projectScript));
    out << QStringLiteral("viewsource = TRUE") << QStringLiteral("disableboot = TRUE")
        << QStringLiteral("disablecontextmenu = FALSE");

    // Only a publish run lists files; a preview leaves sources and targets untouched.
    if (publish) {
        out << QString() << QStringLiteral("[FileList]");
        CTargets places;
        // Each call writes one source line and returns the place, so a repeated path is listed
        // again under its earlier place.
        auto sourceLine = [&out, &places, &safe](const QString& path) {
            safe(path);
            const QString target = places.TargetOf(path);
            out << KeyLine(QStringLiteral("source"),
                           Quoted(path) + QStringLiteral(" , ") + Quoted(target));
            return target;
        };
        // Images are taken first, so on a file-name clash an image keeps the plain place and a
        // script file gets the numbered one. Unset images are skipped.
        const QString* const images[] = {
            &options.BackNormal, &options.BackOver, &options.BackClick,
            &options.PrevNormal, &options.PrevOver, &options.PrevClick,
            &options.NextNormal, &options.NextOver, &options.NextClick,
        };
        for (const QString* image : images) {
            if (IsSet(*image))
                sourceLine(*image);
        }
        for (const QString& line : lines) {
            QString path;
            // Lines that are not file-name assignments, or whose path is empty, add nothing.
            if (!FilePathOfLine(line, &path) || path.isEmpty())
                continue;
            const QString target = sourceLine(path);
            // sources and targets grow in step, one pair per listed file, so RewriteFileNames can
            // pair them by index.
            if (sources)
                sources->append(path);
            if (targets)
                targets->append(target);
        }
    }

    // A single refused value discards the whole list, so no partial file is ever written.
    if (!refused.isEmpty()) {
        if (error)
            *error = tr("Process aborted (critical error): the file name \"%1\" holds a double "
                        "quote or a line break and cannot be written to the config file.",
                        "log")
                         .arg(Visible(refused));
        return QStringList();
    }
    return out;
}

CCompilerConfig::SResult CCompilerConfig::WriteCompilerConfig(
    const QString& base, bool publish, const SProjectOptions& options,
    const QString& projectPath, const QString& toolsDirectory, const QStringList& lines,
    QStringList* sources, QStringList* targets)
{
    SResult result;
    // Set before anything can fail, so the caller gets the output directory even on failure.
    result.m_OutputDirectory = DirectoryOf(projectPath) + QStringLiteral("/published");
    QString error;
    const QStringList out = ConfigLines(base, publish, options, projectPath, toolsDirectory,
                                        lines, sources, targets, &error);
    // A refused value returns with m_Written false and nothing on disk.
    if (!error.isEmpty()) {
        result.m_Error = error;
        return result;
    }
    // Example: base /app/tools/demo gives /app/tools/demo.vdnrc.
    const QString path = base + QStringLiteral(".vdnrc");
    QString reason;
    result.m_Written = CTextFileWriter::WriteLines(path, out, &reason);
    if (!result.m_Written)
        result.m_Error = QCoreApplication::translate("CCore", "Could not write %1: %2", "log")
                             .arg(path, reason);
    return result;
}

void CCompilerConfig::RewriteFileNames(QStringList* lines, const QStringList& sources,
                                       const QStringList& targets)
{
    // A null list is left alone.
    if (!lines)
        return;
    // Entries beyond the shorter of the two lists are ignored.
    const int pairs = qMin(sources.size(), targets.size());
    for (QString& line : *lines) {
        QString value;
        const QString name = CScriptLine::NamePart(line);
        // Options lines qualify whenever their name holds OPTIONS_ and they have a quoted value;
        // all other lines must be file-name assignments.
        const bool options = name.contains(QLatin1String("OPTIONS_"));
        if (!(options && CScriptLine::QuotedValue(line, &value)) && !FilePathOfLine(line, &value))
            continue;
        for (int i = 0; i < pairs; ++i) {
            // The first source that equals the value wins.
            if (sources.at(i) == value) {
                // Keeps the line's first name.size() + 1 characters and replaces the rest with the
                // quoted target, so anything after the old value is dropped too.
                line = line.left(name.size() + 1) + Quoted(targets.at(i));
                break;
            }
        }
    }
}
