/*
 * Reads and writes the editor's settings through one QSettings object owned for the store's
 * lifetime. On Windows that object is the native registry below HKEY_CURRENT_USER\Software;
 * elsewhere it is a user-scope INI file. Keys are full paths from that root, so the same key
 * strings serve both backends. The viewer's and player's install paths are only read here, never
 * written.
 */
#include "core/CSettingsStore.h"

#include <QSettings>

namespace {

const QString QazvelGroup = QStringLiteral("/Vordane/Vordane Qazvel/");
const QString MasterVolumeKey = QStringLiteral("/Vordane/Vordane Qazvel/MasterVolume");
const QString DockInfoKey = QStringLiteral("/Vordane/Vordane Qazvel/DockInfo");
const QString ViewerInstallKey = QStringLiteral("/Vordane/Vordane Viewer/InstallPath");
const QString PlayerInstallKey = QStringLiteral("/Vordane/Vordane Tovix/InstallPath");

} // namespace

CSettingsStore::CSettingsStore()
{
#ifdef Q_OS_WIN
    m_Settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software"),
                                             QSettings::NativeFormat);
#else
    m_Settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Vordane"),
                                             QStringLiteral("Vordane"));
#endif
}

CSettingsStore::~CSettingsStore() = default;

QString CSettingsStore::RecentKey(int n)
{
    // Recent files live in numbered keys, Recent1 up to MaxRecentFiles, inside the editor's group.
    return QazvelGroup + QStringLiteral("Recent") + QString::number(n);
}

QStringList CSettingsStore::ReadRecentFiles() const
{
    QStringList files;
    for (int n = 1; n <= MaxRecentFiles; ++n) {
        const QString value = m_Settings->value(RecentKey(n), QString()).toString();
        // Empty or missing entries are skipped, so a gap in the numbering closes up in the
        // returned list.
        if (!value.isEmpty())
            files.append(value);
    }
    return files;
}

void CSettingsStore::WriteRecentFiles(const QStringList& files)
{
    // Only the first MaxRecentFiles entries are stored. Keys above the count are removed, so
    // writing two files leaves Recent1 and Recent2 and deletes Recent3 onward.
    const int count = qMin(int(files.size()), MaxRecentFiles);
    for (int i = 0; i < count; ++i)
        m_Settings->setValue(RecentKey(i + 1), files.at(i));
    for (int n = count + 1; n <= MaxRecentFiles; ++n)
        m_Settings->remove(RecentKey(n));
}

int CSettingsStore::ReadMasterVolume() const
{
    bool ok = false;
    const int volume = m_Settings->value(MasterVolumeKey, DefaultMasterVolume).toInt(&ok);
    // A stored value that is not a number gives the default, not 0.
    return ok ? volume : DefaultMasterVolume;
}

void CSettingsStore::WriteMasterVolume(int volume)
{
    m_Settings->setValue(MasterVolumeKey, volume);
}

QString CSettingsStore::ReadDockInfo() const
{
    return m_Settings->value(DockInfoKey, QString()).toString();
}

void CSettingsStore::WriteDockInfo(const QString& layout)
{
    m_Settings->setValue(DockInfoKey, layout);
}

QString CSettingsStore::ReadViewerInstallPath() const
{
    return m_Settings->value(ViewerInstallKey, QString()).toString();
}

QString CSettingsStore::ReadPlayerInstallPath() const
{
    return m_Settings->value(PlayerInstallKey, QString()).toString();
}

void CSettingsStore::Sync()
{
    // sync() writes pending changes to storage and rereads changes made by other processes.
    m_Settings->sync();
}

QString CSettingsStore::FileName() const
{
#ifdef Q_OS_WIN
    // The registry has no file to name, so Windows gets an empty string.
    return QString();
#else
    return m_Settings->fileName();
#endif
}
