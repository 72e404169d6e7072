// Times the project file round: loading and building a large project, saving
// it, and for the same file what QDomDocument alone needs to parse and to
// write it.
//
// The project is generated first: every page kind that exists at its limit,
// three galleries of 100 images each over a few real picture files, and the
// menu with a button for every page.
//
// Usage: bench_core_projectfiles [work directory] [runs]
// Run headless with QT_QPA_PLATFORM=offscreen (set when absent). The settings
// store is pointed at the work directory, so the user's settings stay alone.

#include "CLargeProject.h"

#include "core/CCore.h"
#include "core/CProjectDocument.h"
#include "core/PageFactory.h"
#include "pages/TPageType.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

// Holds one main window and one controller for a run. Run generates and saves the project, then
// times five things on that one file: loading, saving, a bare DOM parse, a read through
// CProjectDocument and a DOM write.
class CProjectFilesBench
{
public:
    CProjectFilesBench(const QString& workDir, int runs)
        : m_WorkDir(workDir), m_Runs(runs)
    {
    }

    int Run();

private:
    // Fills a new project through CLargeProject::Generate, prints its page count and any page
    // kinds without a class, then saves it to path and closes it. Returns false when the template
    // did not open or the save failed.
    bool Generate(const QString& path);
    // Calls CLargeProject::Median with m_Runs. prepare may be empty; when given, it runs untimed
    // before each timed call.
    double Median(const std::function<void()>& prepare, const std::function<void()>& timed);

    QString m_WorkDir;
    int m_Runs;
    std::unique_ptr<QMainWindow> m_Window;
    // Created in Run with m_Window as its parent, and deleted by Run before the window is reset.
    CCore* m_Core = nullptr;
};

bool CProjectFilesBench::Generate(const QString& path)
{
    int galleries = 0;
    int pictureFiles = 0;
    // The gallery and picture counts are only printed. A false here means the default template did
    // not open, and its message is already on stderr.
    if (!CLargeProject::Generate(m_Core, m_WorkDir, &galleries, &pictureFiles))
        return false;
    std::printf("Generated project: %d pages (", int(m_Core->m_PageWindows.size()));
    QStringList missing;
    // This list also holds the menu and read-me kinds, which the generation does not insert, so
    // the report covers every kind whose class is missing.
    for (int kind : {PAGE_INTRODUCTION, PAGE_MENU, PAGE_LINKS, PAGE_TEXT, PAGE_READ_ME,
                     PAGE_GALLERY, PAGE_CHAPTERS, PAGE_PREVIEW}) {
        if (!HasPageClass(kind))
            missing << QString::number(kind);
    }
    std::printf("%s), %d galleries of 100 images over %d picture files\n",
                missing.isEmpty() ? "every kind"
                                  : qPrintable("kinds without a class: " + missing.join(", ")),
                galleries, pictureFiles);
    // Saved before closing, so the file exists for the timed loads that follow.
    const bool saved = m_Core->SaveProject(path);
    m_Core->CloseProject(true);
    return saved;
}

double CProjectFilesBench::Median(const std::function<void()>& prepare,
                                  const std::function<void()>& timed)
{
    return CLargeProject::Median(m_Runs, prepare, timed);
}

int CProjectFilesBench::Run()
{
    m_Window = std::make_unique<QMainWindow>();
    m_Window->resize(1280, 900);
    m_Core = new CCore(m_Window.get());
    m_Core->m_ApplicationDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    m_Core->LoadSettings();
    m_Window->show();

    const QString path = m_WorkDir + "/large.zkp";
    if (!Generate(path))
        return 1;
    // Reads the file's bytes once, so the DOM parse is timed on the same input without any file
    // read. An unreadable file gives empty bytes.
    const QByteArray bytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    std::printf("File: %s, %lld bytes, %d runs each (median)\n", qPrintable(path),
                static_cast<long long>(bytes.size()), m_Runs);

    bool ok = true;
    // Each run first closes the project (untimed), then times LoadProject. Once any run fails, ok
    // stays false.
    const double load = Median([this] { m_Core->CloseProject(true); },
                               [this, &path, &ok] { ok = m_Core->LoadProject(path) && ok; });
    // The save timing below needs an open project, so a load that reports success but leaves none
    // open also stops the run.
    if (!ok || !m_Core->m_Open) {
        std::fprintf(stderr, "The generated project did not load.\n");
        return 1;
    }
    const QString savePath = m_WorkDir + "/saved.zkp";
    // Saves to a second path, so the generated file stays the input of the read timing below.
    const double save = Median({}, [this, &savePath, &ok] { ok = m_Core->SaveProject(savePath) && ok; });
    m_Core->CloseProject(true);

    QDomDocument doc;
    // doc is reset before each run, so every parse starts from an empty document. After the last
    // run doc holds the parsed project, which the write timing serializes.
    const double parse = Median([&doc] { doc = QDomDocument(); },
                                [&doc, &bytes] { doc.setContent(bytes); });
    QDomDocument checked;
    // Reads the same file through CProjectDocument::Read, file reading included. The result is not
    // checked.
    const double read = Median([&checked] { checked = QDomDocument(); },
                               [&checked, &path] { CProjectDocument::Read(path, checked); });
    QByteArray written;
    // Times ToBytes plus a plain file write. The file goes to the system temporary folder and is
    // removed after the timing.
    const double write = Median({}, [&doc, &written] {
        written = CProjectDocument::ToBytes(doc);
        QFile file(QDir::tempPath() + "/bench_dom_write.zkp");
        if (file.open(QIODevice::WriteOnly))
            file.write(written);
    });
    QFile::remove(QDir::tempPath() + "/bench_dom_write.zkp");

    std::printf("%-34s %10.2f ms\n", "load and build project", load);
    std::printf("%-34s %10.2f ms\n", "save project", save);
    std::printf("%-34s %10.2f ms\n", "QDomDocument parse (same bytes)", parse);
    std::printf("%-34s %10.2f ms\n", "QDomDocument write (to a file)", write);
    std::printf("%-34s %10.2f ms\n", "project document read (checks)", read);
    // Each ratio is 0 when its divisor timing is 0, so a very fast run does not divide by zero.
    std::printf("%-34s %10.1f x\n", "load / parse", parse > 0 ? load / parse : 0.0);
    std::printf("%-34s %10.1f x\n", "save / write", write > 0 ? save / write : 0.0);
    std::printf("%-34s %10.2f x\n", "checked read / parse", parse > 0 ? read / parse : 0.0);
    // The project was closed after the save timing, so the controller is deleted with no project
    // open.
    delete m_Core;
    m_Window.reset();
    return ok ? 0 : 1;
}

int main(int argc, char** argv)
{
    std::unique_ptr<QTemporaryDir> temporary;
    const QString workDir = CLargeProject::PrepareWorkDir(argc, argv, &temporary);
    const int runs = CLargeProject::Runs(argc, argv);

    QApplication app(argc, argv);
    CProjectFilesBench bench(workDir, runs);
    return bench.Run();
}
