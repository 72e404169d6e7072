// Times opening projects whose pages hold many objects, each at two sizes
// four times apart, to show whether the open time grows in proportion to the
// size: a gallery of 800 and of 3 200 pictures, a chapters page of 25 and of
// 100 chapter videos, and a project of 75 and of 300 links pages (each with
// its menu button). For the galleries the renumbering of every picture is
// timed as well.
//
// The projects are written from a small saved project whose gallery
// pictures, chapter videos or links pages are repeated in the file; the
// pictures are the four files of CLargeProject::WritePictures and the
// chapters show a short video made with the ffmpeg tool (without it they
// have no file).
//
// Usage: bench_core_largepages [work directory] [runs]
// QAZVEL_BENCH_CASES=pcl (the default) runs the pictures, chapters and links
// pages cases; fewer letters run fewer.
// Run headless with QT_QPA_PLATFORM=offscreen (set when absent). The settings
// store is pointed at the work directory, so the user's settings stay alone.

#include "CLargeProject.h"

#include "core/CCore.h"
#include "core/CProjectDocument.h"
#include "document/CObjectVideo.h"
#include "pages/CPageChapters.h"
#include "pages/CPageGallery.h"
#include "pages/TPageType.h"
#include "widgets/CPagesManager.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

class CLargePagesBench
{
public:
    CLargePagesBench(const QString& workDir, int runs)
        : m_WorkDir(workDir), m_Runs(runs)
    {
    }

    int Run();

private:
    // What a case repeats in the project file.
    enum TKind
    {
        KindPictures,
        KindChapters,
        KindLinksPages
    };

    // The small project: one gallery with a picture of each file, the
    // template's chapters page with one chapter and one links page.
    bool WriteSeed();
    // Writes the seed with count pictures, chapters or links pages.
    bool WriteCase(TKind kind, int count, const QString& path) const;
    // Median open time in milliseconds; false when the project did not open.
    bool TimeOpen(const QString& path, double* milliseconds);
    // Median time of renumbering the open gallery with its pictures.
    double TimeRenumber();
    void RunCase(TKind kind, const char* what, int small, int large, bool* ok);
    QString WriteVideo() const;

    QString m_WorkDir;
    int m_Runs;
    std::unique_ptr<QMainWindow> m_Window;
    CCore* m_Core = nullptr;
    QDomDocument m_Seed;
};

QString CLargePagesBench::WriteVideo() const
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return QString();
    const QString path = m_WorkDir + QStringLiteral("/chapter.avi");
    QProcess process;
    process.start(ffmpeg, {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                           "testsrc=size=320x240:rate=25:duration=4", "-c:v", "mpeg4", path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QString();
    return path;
}

bool CLargePagesBench::WriteSeed()
{
    m_Core->SltProjectNew();
    if (!m_Core->m_Open) {
        std::fprintf(stderr, "The default template did not open.\n");
        return false;
    }
    CPagesManager* pages = m_Core->m_PagesManager;
    pages->InsertPage(PAGE_GALLERY, nullptr);
    pages->InsertPage(PAGE_LINKS, nullptr);
    const QStringList pictures = CLargeProject::WritePictures(m_WorkDir);
    const QString video = WriteVideo();
    std::printf("Chapter videos: %s\n",
                video.isEmpty() ? "none (no ffmpeg tool)" : "a 4 s 320x240 MPEG-4 clip");
    for (CPage* page : m_Core->m_PageWindows) {
        if (auto* gallery = qobject_cast<CPageGallery*>(page)) {
            for (const QString& picture : pictures)
                gallery->AddImage(QString(), nullptr, QString())->m_Filename->m_Filename =
                    picture;
        } else if (auto* chapters = qobject_cast<CPageChapters*>(page)) {
            if (chapters->GetChapterCount() == 0)
                chapters->AddChapter(QString(), nullptr, QString())->m_Filename->m_Filename =
                    video;
        }
    }
    const QString path = m_WorkDir + QStringLiteral("/seed.zkp");
    const bool saved = m_Core->SaveProject(path);
    m_Core->CloseProject(true);
    return saved && CProjectDocument::Read(path, m_Seed);
}

bool CLargePagesBench::WriteCase(TKind kind, int count, const QString& path) const
{
    QDomDocument document = m_Seed.cloneNode(true).toDocument();
    QDomElement root = document.documentElement();
    if (kind == KindLinksPages) {
        const QDomElement links = root.firstChildElement(QStringLiteral("PageLink"));
        if (links.isNull())
            return false;
        QDomElement last = links;
        for (int i = 2; i <= count; ++i) {
            QDomElement copy = links.cloneNode(true).toElement();
            copy.setAttribute(QStringLiteral("Name"), QStringLiteral("Links (%1)").arg(i));
            root.insertAfter(copy, last);
            last = copy;
        }
    } else {
        const QString tag = kind == KindPictures ? QStringLiteral("PageGallery")
                                                 : QStringLiteral("PageChapters");
        const QString itemTag = kind == KindPictures ? QStringLiteral("ObjectImage")
                                                     : QStringLiteral("ObjectVideo");
        QDomElement page = root.firstChildElement(tag);
        QList<QDomElement> items;
        for (QDomElement child = page.firstChildElement(itemTag); !child.isNull();
             child = child.nextSiblingElement(itemTag))
            items << child;
        if (items.isEmpty())
            return false;
        QDomElement copyAfter = items.last();
        for (int i = int(items.size()); i < count; ++i) {
            QDomElement copy = items.at(i % items.size()).cloneNode(true).toElement();
            page.insertAfter(copy, copyAfter);
            copyAfter = copy;
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(CProjectDocument::ToBytes(document)) > 0;
}

bool CLargePagesBench::TimeOpen(const QString& path, double* milliseconds)
{
    bool ok = true;
    *milliseconds = CLargeProject::Median(
        m_Runs, [this] { m_Core->CloseProject(true); },
        [this, &path, &ok] { ok = m_Core->LoadProject(path) && ok; });
    return ok && m_Core->m_Open;
}

double CLargePagesBench::TimeRenumber()
{
    CPageGallery* gallery = nullptr;
    for (CPage* page : m_Core->m_PageWindows)
        if (!gallery)
            gallery = qobject_cast<CPageGallery*>(page);
    if (!gallery)
        return 0.0;
    return CLargeProject::Median(m_Runs, {}, [gallery] { gallery->RenumberImages(true); });
}

void CLargePagesBench::RunCase(TKind kind, const char* what, int small, int large, bool* ok)
{
    double open[2] = {0.0, 0.0};
    double renumber[2] = {0.0, 0.0};
    const int counts[2] = {small, large};
    for (int i = 0; i < 2; ++i) {
        const QString path =
            m_WorkDir + QStringLiteral("/large-%1-%2.zkp").arg(kind).arg(counts[i]);
        if (!WriteCase(kind, counts[i], path) || !TimeOpen(path, &open[i])) {
            std::fprintf(stderr, "The project with %d %s did not open.\n", counts[i], what);
            *ok = false;
            return;
        }
        if (kind == KindPictures)
            renumber[i] = TimeRenumber();
        m_Core->CloseProject(true);
        std::printf("open, %5d %-15s %10.1f ms", counts[i], what, open[i]);
        if (kind == KindPictures)
            std::printf("   renumber %8.1f ms", renumber[i]);
        std::printf("\n");
    }
    std::printf("  %d / %d %s: open %.2f x", large, small, what,
                open[0] > 0 ? open[1] / open[0] : 0.0);
    if (kind == KindPictures)
        std::printf(", renumber %.2f x", renumber[0] > 0 ? renumber[1] / renumber[0] : 0.0);
    std::printf(" (%d x the objects)\n", large / small);
}

int CLargePagesBench::Run()
{
    m_Window = std::make_unique<QMainWindow>();
    m_Window->resize(1280, 900);
    m_Core = new CCore(m_Window.get());
    m_Core->m_ApplicationDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    m_Core->LoadSettings();
    m_Window->show();

    bool ok = WriteSeed();
    if (ok) {
        std::printf("%d runs each (median)\n", m_Runs);
        // QAZVEL_BENCH_CASES picks cases by letter (p, c, l) for profiling.
        const QByteArray cases = qEnvironmentVariableIsSet("QAZVEL_BENCH_CASES")
                                     ? qgetenv("QAZVEL_BENCH_CASES")
                                     : QByteArray("pcl");
        if (cases.contains('p'))
            RunCase(KindPictures, "pictures", 800, 3200, &ok);
        if (cases.contains('c'))
            RunCase(KindChapters, "chapter videos", 25, 100, &ok);
        if (cases.contains('l'))
            RunCase(KindLinksPages, "links pages", 75, 300, &ok);
    }
    m_Core->CloseProject(true);
    delete m_Core;
    m_Window.reset();
    return ok ? 0 : 1;
}

int main(int argc, char** argv)
{
    std::unique_ptr<QTemporaryDir> temporary;
    const QString workDir = CLargeProject::PrepareWorkDir(argc, argv, &temporary);
    const int runs = CLargeProject::Runs(argc, argv);

    // Each line as soon as it is measured, also into a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    CLargePagesBench bench(workDir, runs);
    return bench.Run();
}
