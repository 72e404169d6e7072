/*
 * Copies the template pictures that a project document names into the project's pictures folder
 * and points the names at the copies. CarryTemplatePictures builds a CCarrier and does nothing
 * unless the project lies outside the templates directory. CarryInElement then walks the whole
 * element tree and passes each picture attribute through Carry. CCarrier remembers each picture it
 * has handled, so a picture named twice is copied once. It also remembers each target it has used,
 * so two different pictures with one file name get separate copies. Failures are collected as
 * messages and returned.
 */
#include "core/TemplatePictures.h"

#include "base/FileAccess.h"
#include "base/PathFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("CCore", text, "template pictures");
}

const char* const OptionPictureAttributes[] = {
    "BackNormal", "BackOver", "BackClick", "PrevNormal", "PrevOver", "PrevClick",
    "NextNormal", "NextOver", "NextClick", "Boot"};

bool IsInside(const QString& path, const QString& directory)
{
    // Adding "/" keeps a sibling such as /t/templates2 from counting as inside /t/templates. The
    // comparison is on text only, so both paths must already be in the same form.
    return path.startsWith(directory + QLatin1Char('/'));
}

// Template pictures are small; anything larger is not one of ours.
constexpr qint64 MaxPictureSize = 64 * 1024 * 1024;

// Whole-file comparison; a failed read counts as different so that nothing
// is ever overwritten on a guess.
bool SameContents(const QString& a, const QString& b)
{
    QByteArray first;
    QByteArray second;
    // Sizes are compared first, so files of different sizes are told apart without being read.
    return QFileInfo(a).size() == QFileInfo(b).size()
           && ReadWholeFile(a, MaxPictureSize, &first) && ReadWholeFile(b, MaxPictureSize, &second)
           && first == second;
}

class CCarrier
{
public:
    CCarrier(const QString& projectDirectory, const QString& templatesDirectory)
        : m_ProjectDirectory(QDir::cleanPath(projectDirectory)),
          m_TemplatesDirectory(QDir::cleanPath(templatesDirectory))
    {
    }

    bool Active() const
    {
        // Inactive when either directory is empty, or when the project is the templates directory
        // or lies below it.
        return !m_ProjectDirectory.isEmpty() && !m_TemplatesDirectory.isEmpty()
               && m_ProjectDirectory != m_TemplatesDirectory
               && !IsInside(m_ProjectDirectory, m_TemplatesDirectory);
    }

    // The stored name to write in place of stored (relative to the project
    // directory); stored itself when it names no template picture or the
    // copy failed.
    QString Carry(const QString& stored)
    {
        if (stored.isEmpty())
            return stored;
        const QString absolute = ToAbsolutePath(m_ProjectDirectory, stored);
        if (!IsInside(absolute, m_TemplatesDirectory) || !QFileInfo(absolute).isFile())
            return stored;
        // A picture met before gets the same answer again. An empty entry records a failed copy,
        // so within one save that failure is neither retried nor reported twice.
        const auto done = m_Carried.constFind(absolute);
        if (done != m_Carried.constEnd())
            return done->isEmpty() ? stored : *done;
        const QString copy = CopyOf(absolute);
        m_Carried.insert(absolute, copy);
        return copy.isEmpty() ? stored : copy;
    }

    QStringList Errors() const { return m_Errors; }

private:
    // Copies the picture into the project's folder; the stored name of the
    // copy, or empty (with a message) when it could not be made.
    QString CopyOf(const QString& source)
    {
        const QString folder = m_ProjectDirectory + QLatin1Char('/') + CarriedPicturesFolder();
        // If the folder cannot be made or is not a directory, this copy is abandoned with a
        // message and the caller keeps the original name.
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            m_Errors.append(Tr("Cannot create the folder %1 for the template pictures.")
                                .arg(QDir::toNativeSeparators(folder)));
            return QString();
        }
        const QFileInfo info(source);
        const QString base = info.completeBaseName();
        // completeBaseName keeps everything but the last suffix, so a.b.png gives the base a.b and
        // the suffix .png.
        const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        // The candidates are the original name, then base_2, base_3 and so on: back.png is tried
        // first and back_2.png second. A name used earlier in this save is skipped, an existing
        // file with the same contents is reused, and an existing different file is skipped. The
        // first free name receives the copy, and the loop ends only through a return.
        for (int n = 1;; ++n) {
            const QString name = n == 1 ? info.fileName()
                                        : base + QLatin1Char('_') + QString::number(n) + suffix;
            const QString target = folder + QLatin1Char('/') + name;
            const QString stored = CarriedPicturesFolder() + QLatin1Char('/') + name;
            if (m_Taken.contains(target))
                continue;
            if (QFileInfo::exists(target)) {
                if (QFileInfo(target).isFile() && SameContents(source, target)) {
                    m_Taken.insert(target);
                    return stored;
                }
                continue;
            }
            if (!WriteCopy(source, target))
                return QString();
            m_Taken.insert(target);
            return stored;
        }
    }

    bool WriteCopy(const QString& source, const QString& target)
    {
        QByteArray data;
        QString reason;
        if (ReadWholeFile(source, MaxPictureSize, &data, &reason)
            && WriteWholeFile(target, data, &reason))
            return true;
        m_Errors.append(Tr("Cannot copy the template picture %1 to %2: %3")
                            .arg(QDir::toNativeSeparators(source),
                                 QDir::toNativeSeparators(target), reason));
        return false;
    }

    QString m_ProjectDirectory;
    QString m_TemplatesDirectory;
    QHash<QString, QString> m_Carried; // template picture -> stored name of its copy
    QSet<QString> m_Taken;             // copies made or reused by this save
    QStringList m_Errors;
};

void CarryInElement(QDomElement element, CCarrier* carrier)
{
    for (; !element.isNull(); element = element.nextSiblingElement()) {
        const QString tag = element.tagName();
        if (tag == QLatin1String("ObjectPropertyFile")) {
            const QString name = QStringLiteral("Filename");
            if (element.hasAttribute(name))
                element.setAttribute(name, carrier->Carry(element.attribute(name)));
        } else if (tag == QLatin1String("Options")) {
            for (const char* attribute : OptionPictureAttributes) {
                const QString name = QLatin1String(attribute);
                if (element.hasAttribute(name))
                    element.setAttribute(name, carrier->Carry(element.attribute(name)));
            }
        }
        // Recursing into each element's children after handling its own attributes carries nested
        // elements too, at any depth.
        CarryInElement(element.firstChildElement(), carrier);
    }
}

} // namespace

QString CarriedPicturesFolder()
{
    return QStringLiteral("pictures");
}

QStringList CarryTemplatePictures(QDomDocument* document, const QString& projectDirectory,
                                  const QString& templatesDirectory)
{
    CCarrier carrier(projectDirectory, templatesDirectory);
    if (!carrier.Active())
        return {};
    // document must not be null; it is dereferenced without a check.
    CarryInElement(document->documentElement(), &carrier);
    return carrier.Errors();
}
