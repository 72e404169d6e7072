#include "base/FileFilters.h"

#include <QImageReader>

QStringList VideoFileSuffixes()
{
    // The demuxers the player accepts read these containers: MP4 and
    // QuickTime, Matroska and WebM, MPEG program and transport streams, AVI,
    // ASF, Flash video, Ogg and 3GPP. Bare MPEG video streams (.m1v, .m2v)
    // open too but carry no duration to mark chapters against.
    return QStringList{
        QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("mov"),
        QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("mpg"),
        QStringLiteral("mpeg"), QStringLiteral("mpe"), QStringLiteral("vob"), QStringLiteral("ts"),
        QStringLiteral("m2ts"), QStringLiteral("mts"), QStringLiteral("avi"),
        QStringLiteral("wmv"), QStringLiteral("asf"), QStringLiteral("flv"),
        QStringLiteral("ogv"), QStringLiteral("3gp"),
    };
}

QStringList ImageFileSuffixes()
{
    QStringList readable;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        if (!suffix.isEmpty() && !readable.contains(suffix))
            readable << suffix;
    }
    // The JPEG reader knows its files by their content, so the rarer ".jpe"
    // loads as well.
    if (readable.contains(QStringLiteral("jpeg")) && !readable.contains(QStringLiteral("jpe")))
        readable << QStringLiteral("jpe");

    static const QStringList common{QStringLiteral("png"), QStringLiteral("jpg"),
                                    QStringLiteral("jpeg"), QStringLiteral("jpe"),
                                    QStringLiteral("bmp"), QStringLiteral("gif")};
    QStringList suffixes;
    for (const QString& suffix : common)
        if (readable.removeAll(suffix) > 0)
            suffixes << suffix;
    readable.sort();
    return suffixes + readable;
}

QString NameFilter(const QString& name, const QStringList& suffixes)
{
    QStringList patterns;
    patterns.reserve(suffixes.size());
    for (const QString& suffix : suffixes)
        patterns << QStringLiteral("*.") + suffix;
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString AllFilesFilter(const QString& name)
{
    return name + QStringLiteral(" (*)");
}

QStringList WithAllFiles(QStringList filters, const QString& allFilesName)
{
    for (const QString& filter : std::as_const(filters))
        if (filter.endsWith(QLatin1String(" (*)")))
            return filters;
    filters << AllFilesFilter(allFilesName);
    return filters;
}
