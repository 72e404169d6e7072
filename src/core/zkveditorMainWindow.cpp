/*
 * Creates the main window and the controller it owns, and passes each start-up step to that
 * controller unchanged. The controller is created last in the constructor, after the title and
 * tool-button style are set.
 */
#include "core/zkveditorMainWindow.h"

#include "core/CCore.h"

zkveditorMainWindow::zkveditorMainWindow(QWidget* parent, const char* name)
    : QMainWindow(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setWindowTitle(CCore::BaseCaption());
    // Tool buttons show their text labels only.
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_Controller = std::make_unique<CCore>(this);
}

zkveditorMainWindow::~zkveditorMainWindow() = default;

void zkveditorMainWindow::Init(QApplication* app)
{
    m_Controller->Init(app);
}

void zkveditorMainWindow::ShowWorkspace()
{
    m_Controller->ShowWorkspace();
}

void zkveditorMainWindow::OpenCommandLineProject()
{
    m_Controller->OpenCommandLineProject();
}
