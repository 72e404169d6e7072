// Times the preparation of a publish run for a large project: the script
// lines, the text export and the generator configuration (with the rewriting
// of the file names and the script file), beside the time to write the same
// bytes with plain file writes.
//
// The project is generated as the project-files benchmark does: every page
// kind that exists at its limit, three galleries of 100 images each over a
// few real picture files, and the menu with a button for every page.
//
// Usage: bench_core_publish [work directory] [runs]
// Run headless with QT_QPA_PLATFORM=offscreen (set when absent). The settings
// store is pointed at the work directory, so the user's settings stay alone.

#include "CLargeProject.h"

#include "core/CCompilerConfig.h"
#include "core/CCore.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

class CPublishBench
{
public:
    CPublishBench(const QString& workDir, int runs)
        : m_WorkDir(workDir), m_Runs(runs)
    {
    }

    int Run();

private:
    bool Generate();
    double Median(const std::function<void()>& timed);
    // The whole preparation of a publish run, as the pipeline does it.
    void Prepare();

    QString m_WorkDir;
    int m_Runs;
    std::unique_ptr<QMainWindow> m_Window;
    CCore* m_Core = nullptr;
    QStringList m_Lines;
};

bool CPublishBench::Generate()
{
    int galleries = 0;
    int pictureFiles = 0;
    if (!CLargeProject::Generate(m_Core, m_WorkDir, &galleries, &pictureFiles))
        return false;
    std::printf("Generated project: %d pages, %d galleries of 100 images\n",
                int(m_Core->m_PageWindows.size()), galleries);
    m_Core->m_ProjectPath = m_WorkDir + "/large.zkp";
    return true;
}

double CPublishBench::Median(const std::function<void()>& timed)
{
    return CLargeProject::Median(m_Runs, {}, timed);
}

void CPublishBench::Prepare()
{
    m_Lines = m_Core->GenerateScriptLines();
    const QString tmpDir = m_Core->m_ToolsDir + "tmp/";
    m_Core->ExportTextPages(tmpDir, &m_Lines);
    QStringList sources;
    QStringList targets;
    m_Core->WriteCompilerConfig(m_Core->m_ToolsDir + "large", true, &m_Lines, &sources, &targets);
    CCompilerConfig::RewriteFileNames(&m_Lines, sources, targets);
    m_Core->WriteLines(m_Core->m_ToolsDir + "zkvconfig.xq", m_Lines);
}

int CPublishBench::Run()
{
    m_Window = std::make_unique<QMainWindow>();
    m_Window->resize(1280, 900);
    m_Core = new CCore(m_Window.get());
    m_Core->m_ApplicationDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    m_Core->m_ToolsDir = m_WorkDir + "/tools/";
    QDir().mkpath(m_Core->m_ToolsDir + "tmp");
    m_Core->LoadSettings();
    m_Window->show();
    if (!Generate())
        return 1;

    QStringList lines;
    const double script = Median([this, &lines] { lines = m_Core->GenerateScriptLines(); });
    const double whole = Median([this] { Prepare(); });

    // The bytes the preparation wrote: script, configuration, exported texts.
    QList<QPair<QString, QByteArray>> files;
    qint64 total = 0;
    QDirIterator it(m_Core->m_ToolsDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            files.append({path + ".copy", file.readAll()});
            total += files.last().second.size();
        }
    }
    const double write = Median([&files] {
        for (const auto& entry : files) {
            QFile file(entry.first);
            if (file.open(QIODevice::WriteOnly))
                file.write(entry.second);
        }
    });
    for (const auto& entry : files)
        QFile::remove(entry.first);

    std::printf("Script: %d lines; %d files, %lld bytes written per run; %d runs each (median)\n",
                int(m_Lines.size()), int(files.size()), static_cast<long long>(total), m_Runs);
    std::printf("%-44s %10.2f ms\n", "GenerateScriptLines", script);
    std::printf("%-44s %10.2f ms\n", "script + export + configuration + script file", whole);
    std::printf("%-44s %10.2f ms\n", "plain writes of the same bytes", write);
    std::printf("%-44s %10.1f x\n", "preparation / plain writes", write > 0 ? whole / write : 0.0);
    m_Core->CloseProject(true);
    delete m_Core;
    m_Window.reset();
    return 0;
}

int main(int argc, char** argv)
{
    std::unique_ptr<QTemporaryDir> temporary;
    const QString workDir = CLargeProject::PrepareWorkDir(argc, argv, &temporary);
    const int runs = CLargeProject::Runs(argc, argv);

    QApplication app(argc, argv);
    CPublishBench bench(workDir, runs);
    return bench.Run();
}
