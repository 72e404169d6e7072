#pragma once

// The editor's controller on a plain main window, with a settings store and
// dialogs of the test's own, for the tests that drive the core as the author
// does. A test class derives from it beside QObject and keeps the lifetimes
// it needs: the core may be made and destroyed several times in one case.

#include "core/CCore.h"
#include "forms/CScriptedDialogs.h"

#include <QMainWindow>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class CMainWindowFixture
{
protected:
    // The source tree as the application directory: its templates are the
    // ones the build installs.
    static QString SourceTreeDir() { return QStringLiteral(QAZVEL_SOURCE_DIR "/"); }

    // Sends the settings store to m_Config. Call it from initTestCase, before
    // the first store is opened: QSettings keeps the paths it found first.
    // False when the directory could not be made (the store is left alone).
    bool UseOwnSettings()
    {
        if (!m_Config.isValid())
            return false;
        qputenv("XDG_CONFIG_HOME", m_Config.path().toLocal8Bit());
        return true;
    }

    // A new shown window with a new core on it that takes its templates from
    // applicationDir (ending in '/') and has read the settings store.
    void MakeCore(const QString& applicationDir)
    {
        m_Window = std::make_unique<QMainWindow>();
        m_Window->resize(1024, 768);
        m_Core = new CCore(m_Window.get());
        m_Core->m_ApplicationDir = applicationDir;
        m_Core->LoadSettings();
        m_Window->show();
    }

    // Closes the project without asking and deletes core and window; nothing
    // when there is no core.
    void DestroyCore()
    {
        if (m_Core) {
            m_Core->CloseProject(true);
            delete m_Core;
            m_Core = nullptr;
        }
        m_Window.reset();
    }

    QTemporaryDir m_Config;
    std::unique_ptr<QMainWindow> m_Window;
    CCore* m_Core = nullptr;
    // Made and dropped by the test, independently of the core.
    std::unique_ptr<CScriptedDialogs> m_Dialogs;
};
