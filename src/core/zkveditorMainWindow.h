#pragma once

#include <QMainWindow>

#include <memory>

class CCore;
class QApplication;

// The application's main window: menus, toolbar, the workspace of page
// windows and, while a project is open, the dock panels. Everything it shows
// is built and run by its controller, which it creates and keeps.
class zkveditorMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit zkveditorMainWindow(QWidget* parent = nullptr, const char* name = nullptr);
    ~zkveditorMainWindow() override;

    // Start-up steps, forwarded to the controller.
    void Init(QApplication* app);
    void ShowWorkspace();
    void OpenCommandLineProject();

    CCore* Controller() const { return m_Controller.get(); }

private:
    // Lives as long as the window; destroyed before the window's children
    // so that nothing reaches it while they go.
    std::unique_ptr<CCore> m_Controller;
};
