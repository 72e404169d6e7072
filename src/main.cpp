#include "core/zkveditorMainWindow.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    // The translation is looked for in the working directory; without it
    // every text stays in its source form.
    QTranslator translator;
    if (translator.load(QStringLiteral("zkveditor_") + QLocale::system().name(),
                        QStringLiteral(".")))
        app.installTranslator(&translator);

    zkveditorMainWindow window;
    window.resize(1024, 768);
    window.show();

    window.Init(&app);
    window.ShowWorkspace();
    window.OpenCommandLineProject();

    return app.exec();
}
