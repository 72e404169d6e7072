#include "base/PathFunctions.h"

#include <QDir>

namespace {

const QString kBuiltInPrefix = QStringLiteral("<PM>");

QString Slashes(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

bool IsDriveLetterName(const QString& name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter()
        && name.at(0).unicode() < 128 && (name.size() == 2 || name.at(2) == QLatin1Char('/'));
}

// QDir::cleanPath resolves "." and "..", drops repeated separators and keeps a
// ".." that climbs above the root ("/../x" stays as is). A drive letter is
// only an ordinary first component to it on this platform, so "C:/a/../../x"
// would come out as the relative "x"; the drive root is therefore split off
// and the rest cleaned as a rooted path, giving "C:/../x" like "/../x".
QString Clean(const QString& path)
{
    if (IsDriveLetterName(path) && path.size() > 2)
        return path.left(2) + QDir::cleanPath(path.mid(2));
    return QDir::cleanPath(path);
}

} // namespace

bool IsAbsoluteFileName(const QString& fileName)
{
    const QString name = Slashes(fileName);
    return name.startsWith(QLatin1Char('/')) || IsDriveLetterName(name);
}

QString ToAbsolutePath(const QString& projectDirectory, const QString& fileName)
{
    if (fileName.isEmpty())
        return QString();
    if (fileName.startsWith(kBuiltInPrefix))
        return fileName;
    const QString name = Slashes(fileName);
    if (IsAbsoluteFileName(name))
        return Clean(name);
    QString directory = Slashes(projectDirectory);
    if (!IsAbsoluteFileName(directory)) {
        // A relative (or empty) project directory is taken against the
        // working directory, so the result is always absolute.
        const QString current = QDir::currentPath();
        directory = directory.isEmpty() ? current : current + QLatin1Char('/') + directory;
    }
    return Clean(directory + QLatin1Char('/') + name);
}

QString ToRelativePath(const QString& projectDirectory, const QString& fileName)
{
    // 1. "/" throughout.
    const QString dir = Slashes(projectDirectory);
    const QString file = Slashes(fileName);

    // 2. No separator (empty names and built-in picture names included).
    if (!file.contains(QLatin1Char('/')) || file.startsWith(kBuiltInPrefix))
        return file;
    // Without a project directory there is nothing to be relative to.
    if (dir.isEmpty())
        return file;

    // 3. A name that holds the project directory: strip it only where it
    //    leads the name followed by "/"; otherwise keep the name, so that
    //    C:/proj2/x.png against C:/proj is not cut to "2/x.png".
    if (file.contains(dir, Qt::CaseSensitive)) {
        const QString prefix = dir + QLatin1Char('/');
        if (file.startsWith(prefix, Qt::CaseSensitive))
            return file.mid(prefix.size());
        return file;
    }

    // 4. Common beginning, character by character (case-sensitive).
    int common = 0;
    while (common < dir.size() && common < file.size() && dir.at(common) == file.at(common))
        ++common;
    if (common < 2)
        return file;

    // 5. Back to just before its last "/": the common directory.
    const QString beginning = file.left(common);
    const int lastSlash = beginning.lastIndexOf(QLatin1Char('/'));
    if (lastSlash < 0)
        return file; // no directory in common at all
    const QString commonDir = beginning.left(lastSlash);

    // 6. Steps up from the project directory to the common directory.
    const int n = int(dir.count(QLatin1Char('/'))) - int(commonDir.count(QLatin1Char('/')));

    // 7. Strip the common directory where it leads the name (it was taken
    //    from the name's beginning, so it always does); copies further on
    //    belong to the rest of the name and stay.
    QString rest = file;
    const QString commonPrefix = commonDir + QLatin1Char('/');
    if (rest.startsWith(commonPrefix, Qt::CaseInsensitive))
        rest = rest.mid(commonPrefix.size());

    // 8. "../" n times in front.
    QString result;
    for (int i = 0; i < n; ++i)
        result += QStringLiteral("../");
    return result + rest;
}
