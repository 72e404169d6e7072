#include "CGenerator.h"

#include "CArchiveWriter.h"
#include "CGeneratorConfig.h"
#include "base/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cstdio>

namespace {

QString Tr(const char* text, const char* comment = nullptr, int n = -1)
{
    return QCoreApplication::translate("CGenerator", text, comment, n);
}

void Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

const char* const ScriptFileName = "zkvconfig.xq";
// The largest script read, as for the configuration: far beyond any
// presentation's, yet a stray huge file is refused rather than held whole.
const qint64 MaxScriptSize = 64 * 1024 * 1024;

// The pictures the editor and the player hold themselves instead of files.
const char* const BuiltInPrefix = "<PM>";
const char* const BuiltInPictures[] = {"None", "3dText", "3dScene", "3dImage"};

// The form in which two entry names are compared: libarchive composes a
// letter and its accents into one character (Unicode NFC) whenever it
// converts a name through a UTF-8 locale, the player's as a rule, so names
// differing only there are read back as one.
QString EntryKey(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C);
}

} // namespace

bool CGenerator::IsBuiltInName(const QString& path)
{
    return path.startsWith(QLatin1String(BuiltInPrefix));
}

bool CGenerator::IsKnownBuiltIn(const QString& path)
{
    return IsBuiltInName(path) && KnownBuiltIns().contains(path);
}

QStringList CGenerator::KnownBuiltIns()
{
    QStringList names;
    for (const char* ending : BuiltInPictures)
        names.append(QLatin1String(BuiltInPrefix) + QLatin1String(ending));
    return names;
}

QString CGenerator::BuiltInsFileName()
{
    return QStringLiteral("builtins.lst");
}

QString CGenerator::BuiltInLine(const QString& name, const QString& target)
{
    return QStringLiteral("builtin = \"%1\" , \"%2\"").arg(name, target);
}

QString CGenerator::Unquote(const QString& argument)
{
    QString path = argument.trimmed();
    for (const QChar quote : {QLatin1Char('\''), QLatin1Char('"')}) {
        if (path.size() >= 2 && path.startsWith(quote) && path.endsWith(quote))
            path = path.mid(1, path.size() - 2);
    }
    return path;
}

void CGenerator::Step(const QString& text)
{
    Print(stdout, text);
}

void CGenerator::Detail(const QString& text)
{
    if (m_Verbose)
        Print(stdout, text);
}

int CGenerator::Error(const QString& text)
{
    std::fflush(stdout);
    Print(stderr, Tr("vdnrc: error: %1").arg(text));
    return ExitFailure;
}

int CGenerator::Run(const QStringList& arguments)
{
    QStringList paths;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("-v")) {
            m_Verbose = true;
        } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            Print(stdout, Tr("usage: vdnrc [-v] CONFIGURATION-FILE"));
            return ExitSuccess;
        } else {
            paths.append(Unquote(argument));
        }
    }
    if (paths.size() != 1 || paths.first().isEmpty()) {
        Print(stderr, Tr("usage: vdnrc [-v] CONFIGURATION-FILE"));
        return ExitUsage;
    }
    return Generate(paths.first());
}

int CGenerator::Generate(const QString& configPath)
{
    Step(Tr("Reading configuration %1").arg(configPath));
    // Both files are read once, through the checked read: a pipe or a device
    // in their place is refused at once instead of blocking or never ending.
    QByteArray configData;
    QString error;
    if (!ReadWholeFile(configPath, CGeneratorConfig::MaxFileSize, &configData, &error))
        return Error(Tr("cannot read the configuration file %1: %2").arg(configPath, error));
    CGeneratorConfig config;
    if (!config.Parse(configData, &error))
        return Error(error);

    const QFileInfo configInfo(configPath);
    // The configuration is stored under its own name, beside the script.
    if (EntryKey(configInfo.fileName()) == QLatin1String(ScriptFileName))
        return Error(Tr("the configuration file cannot be named %1: that entry holds the script")
                         .arg(QLatin1String(ScriptFileName)));
    const QString scriptPath = configInfo.absoluteDir().filePath(QLatin1String(ScriptFileName));
    Step(Tr("Reading script %1").arg(scriptPath));
    QByteArray scriptData;
    if (!ReadWholeFile(scriptPath, MaxScriptSize, &scriptData, &error))
        return Error(Tr("cannot read the script %1: %2").arg(scriptPath, error));

    // The files to add, each target once. The same file listed twice (used by
    // two properties) is added once; two different files under one target
    // cannot both be stored, and keeping either would show the wrong file in
    // the presentation, so that is an error.
    struct SEntry
    {
        QString m_Target;
        QString m_Path;
    };
    QList<SEntry> entries;
    QHash<QString, QString> pathOfTarget;
    QStringList missing;
    QStringList unusable;
    QStringList clashes;
    QList<SEntry> builtIns;
    QStringList unknownBuiltIns;
    auto addEntry = [&](const QString& target, const QString& path) {
        if (IsBuiltInName(path)) {
            if (!IsKnownBuiltIn(path)) {
                if (!unknownBuiltIns.contains(path))
                    unknownBuiltIns.append(path);
                return;
            }
            // Nothing to read: the player draws it. The name stands in for a
            // path, so a file and a built-in picture under one target clash.
            const auto taken = pathOfTarget.constFind(EntryKey(target));
            if (taken != pathOfTarget.constEnd()) {
                if (*taken != path)
                    clashes.append(Tr("%1 and %2 would both be stored as %3; rename one of them")
                                       .arg(*taken, path, target));
                return;
            }
            pathOfTarget.insert(EntryKey(target), path);
            builtIns.append({target, path});
            return;
        }
        const QFileInfo info(path);
        if (!info.exists()) {
            if (!missing.contains(path))
                missing.append(path);
            return;
        }
        // A pipe would block the run and a device never end: only regular
        // files are stored.
        QString reason;
        if (!IsReadableRegularFile(path, &reason)) {
            const QString message = Tr("cannot store %1: %2").arg(path, reason);
            if (!unusable.contains(message))
                unusable.append(message);
            return;
        }
        const QString canonical = info.canonicalFilePath();
        const auto taken = pathOfTarget.constFind(EntryKey(target));
        if (taken != pathOfTarget.constEnd()) {
            if (*taken != canonical)
                clashes.append(Tr("%1 and %2 would both be stored as %3; rename one of them")
                                   .arg(*taken, canonical, target));
            return;
        }
        pathOfTarget.insert(EntryKey(target), canonical);
        entries.append({target, path});
    };

    const QList<CGeneratorConfig::SSource> sources = config.Sources();
    Step(Tr("Checking %n listed file(s)", nullptr, static_cast<int>(sources.size())
                                                       + (config.Boot().isEmpty() ? 0 : 1)));
    if (!config.Boot().isEmpty())
        addEntry(QLatin1String("boot/") + QFileInfo(config.Boot()).fileName(), config.Boot());
    for (const CGeneratorConfig::SSource& source : sources)
        addEntry(source.m_Target, source.m_Path);
    if (!builtIns.isEmpty() && pathOfTarget.contains(BuiltInsFileName()))
        clashes.append(Tr("%1 cannot be stored as %2: that entry records the built-in pictures")
                           .arg(pathOfTarget.value(BuiltInsFileName()), BuiltInsFileName()));
    if (!builtIns.isEmpty() && EntryKey(configInfo.fileName()) == BuiltInsFileName())
        clashes.append(Tr("the configuration file cannot be named %1: that entry records the built-in pictures")
                           .arg(BuiltInsFileName()));
    // The script and the configuration are stored under their own names; a
    // listed file there would make a second entry of that name.
    for (const QString& reserved : {QString::fromLatin1(ScriptFileName), configInfo.fileName()}) {
        if (pathOfTarget.contains(EntryKey(reserved)))
            clashes.append(Tr("%1 cannot be stored as %2: that entry holds the %3")
                               .arg(pathOfTarget.value(EntryKey(reserved)), reserved,
                                    reserved == QLatin1String(ScriptFileName) ? Tr("script")
                                                                              : Tr("configuration")));
    }
    if (!unknownBuiltIns.isEmpty()) {
        for (const QString& name : std::as_const(unknownBuiltIns))
            Error(Tr("%1 is not a built-in picture (known: %2)")
                      .arg(name, KnownBuiltIns().join(QLatin1String(", "))));
    }
    for (const QString& message : std::as_const(unusable))
        Error(message);
    if (!missing.isEmpty()) {
        for (const QString& path : std::as_const(missing))
            Error(Tr("missing file: %1").arg(path));
        return Error(Tr("%n listed file(s) missing; nothing was generated", nullptr,
                        static_cast<int>(missing.size())));
    }
    if (!unusable.isEmpty())
        return Error(Tr("%n listed file(s) cannot be stored; nothing was generated", nullptr,
                        static_cast<int>(unusable.size())));
    if (!unknownBuiltIns.isEmpty())
        return Error(Tr("nothing was generated"));
    if (!clashes.isEmpty()) {
        for (const QString& clash : std::as_const(clashes))
            Error(clash);
        return Error(Tr("nothing was generated"));
    }

    const QString outputDirectory = config.OutputDirectory();
    if (!QDir().mkpath(outputDirectory))
        return Error(Tr("cannot create the output directory %1").arg(outputDirectory));
    const QString outputPath = QDir::cleanPath(outputDirectory + QLatin1Char('/') + config.OutputFileName());
    Step(Tr("Writing %1").arg(outputPath));

    CArchiveWriter writer;
    bool ok = writer.Open(outputPath);
    if (ok) {
        Detail(Tr("Adding %1").arg(QLatin1String(ScriptFileName)));
        ok = writer.AddData(QLatin1String(ScriptFileName), scriptData);
    }
    if (ok) {
        Detail(Tr("Adding %1").arg(configInfo.fileName()));
        ok = writer.AddData(configInfo.fileName(), configData);
    }
    for (int i = 0; ok && i < entries.size(); ++i) {
        Detail(Tr("Adding %1 from %2").arg(entries.at(i).m_Target, entries.at(i).m_Path));
        ok = writer.AddFile(entries.at(i).m_Target, entries.at(i).m_Path);
    }
    if (ok && !builtIns.isEmpty()) {
        // The built-in pictures are recorded by name for the player.
        QStringList lines;
        for (const SEntry& entry : std::as_const(builtIns)) {
            Detail(Tr("Recording %1 as the built-in picture %2").arg(entry.m_Target, entry.m_Path));
            lines.append(BuiltInLine(entry.m_Path, entry.m_Target));
        }
        ok = writer.AddData(BuiltInsFileName(), (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    if (ok)
        ok = writer.Commit();
    if (!ok)
        return Error(writer.ErrorString());

    Step(Tr("%n file(s) stored", nullptr, static_cast<int>(entries.size()) + 2));
    if (!builtIns.isEmpty())
        Step(Tr("%n built-in picture(s) recorded", nullptr, static_cast<int>(builtIns.size())));
    Step(QLatin1String("File Generated : ") + outputPath);
    return ExitSuccess;
}
