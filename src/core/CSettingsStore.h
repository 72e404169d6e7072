#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The user's settings store and the only keys the editor reads or writes:
// "/Vordane/Vordane Qazvel/Recent1" to "Recent8" (the recent project files,
// 1 the most recent), "/Vordane/Vordane Qazvel/MasterVolume",
// "/Vordane/Vordane Qazvel/DockInfo" (the main window's dock layout) and the
// install paths that the viewer and the player of the same family leave under
// "/Vordane/Vordane Viewer/InstallPath" and "/Vordane/Vordane Tovix/InstallPath".
//
// On Windows the keys live in the registry below HKEY_CURRENT_USER\Software,
// where the other programs of the family find them; elsewhere in the INI file
// "Vordane/Vordane.ini" of the user's configuration directory
// ($XDG_CONFIG_HOME, ~/.config by default), which tests point at a temporary
// directory through the environment.
class CSettingsStore
{
public:
    static constexpr int MaxRecentFiles = 8;
    static constexpr int DefaultMasterVolume = 255;

    CSettingsStore();
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // The non-empty values of Recent1 to Recent8, in key order, unchanged
    // (equal values are not merged).
    QStringList ReadRecentFiles() const;
    // Writes entry i under Recent(i + 1) and removes the keys above the count,
    // so that entries dropped during the run do not come back at the next
    // start. Entries beyond the eighth are not written.
    void WriteRecentFiles(const QStringList& files);

    // The stored volume as it stands (no range test); 255 when absent.
    int ReadMasterVolume() const;
    void WriteMasterVolume(int volume);

    // The dock layout as text; empty when absent.
    QString ReadDockInfo() const;
    void WriteDockInfo(const QString& layout);

    QString ReadViewerInstallPath() const;
    QString ReadPlayerInstallPath() const;

    // Writes pending changes to the store now.
    void Sync();

    // The file behind the store (empty on Windows).
    QString FileName() const;

    // The key of recent entry n (1 to 8).
    static QString RecentKey(int n);

private:
    std::unique_ptr<QSettings> m_Settings;
};
