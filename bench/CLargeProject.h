#pragma once

// Shared by the benchmarks that work on a large generated project: the work
// directory from the command line, the generation of the project and the
// median of timed runs. Header only: each bench_<area>_<name>.cpp is built
// alone. A friend of CCore, like the benchmarks themselves.

#include "core/CCore.h"
#include "core/PageFactory.h"
#include "document/CObjectImage.h"
#include "document/CObjectPropertyFile.h"
#include "pages/CPage.h"
#include "pages/CPageGallery.h"
#include "pages/TPageType.h"
#include "widgets/CPagesManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

class CLargeProject
{
public:
    // Makes the run headless (QT_QPA_PLATFORM=offscreen when absent) and
    // returns the absolute work directory: argv[1], created when missing, or
    // else a temporary directory held by temporary. The settings store is
    // pointed at the work directory, so the user's settings stay alone: call
    // this before the first settings store is opened.
    static QString PrepareWorkDir(int argc, char** argv,
                                  std::unique_ptr<QTemporaryDir>* temporary)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QString workDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
        if (workDir.isEmpty()) {
            *temporary = std::make_unique<QTemporaryDir>();
            workDir = (*temporary)->path();
        }
        QDir().mkpath(workDir);
        workDir = QDir(workDir).absolutePath();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(workDir + "/config"));
        return workDir;
    }

    // The number of runs: argv[2], at least 1; 7 when absent.
    static int Runs(int argc, char** argv)
    {
        return argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    }

    // Writes four gradient pictures of different sizes, PNG and JPEG in
    // turn, to <workDir>/img and returns their paths.
    static QStringList WritePictures(const QString& workDir)
    {
        QDir().mkpath(workDir + "/img");
        QStringList files;
        const QList<QSize> sizes = {{640, 480}, {800, 600}, {352, 288}, {1024, 768}};
        for (int i = 0; i < sizes.size(); ++i) {
            QImage image(sizes.at(i), QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, image.width(), image.height());
            gradient.setColorAt(0, QColor::fromHsv(i * 80, 200, 230));
            gradient.setColorAt(1, QColor::fromHsv(i * 80 + 40, 120, 60));
            painter.fillRect(image.rect(), gradient);
            painter.end();
            const QString file = workDir + QStringLiteral("/img/picture%1.%2")
                                               .arg(i)
                                               .arg(i % 2 ? "jpg" : "png");
            image.save(file);
            files << file;
        }
        return files;
    }

    // Opens a new project from the default template and fills it: every
    // page kind that exists at its limit, and every gallery up to 100 images
    // over the pictures of WritePictures. Returns false, with a message,
    // when the template did not open; otherwise stores the number of
    // galleries and of picture files.
    static bool Generate(CCore* core, const QString& workDir, int* galleries, int* pictureFiles)
    {
        core->SltProjectNew();
        if (!core->m_Open) {
            std::fprintf(stderr, "The default template did not open (%s).\n",
                         qPrintable(core->m_ApplicationDir + "templates/default/default.zkp"));
            return false;
        }
        CPagesManager* pages = core->m_PagesManager;
        for (int kind : {PAGE_INTRODUCTION, PAGE_LINKS, PAGE_TEXT, PAGE_GALLERY, PAGE_CHAPTERS,
                         PAGE_PREVIEW}) {
            while (HasPageClass(kind) && pages->CanAddPageType(kind))
                pages->InsertPage(kind, nullptr);
        }
        const QStringList pictures = WritePictures(workDir);
        *galleries = 0;
        for (CPage* page : core->m_PageWindows) {
            auto* gallery = qobject_cast<CPageGallery*>(page);
            if (!gallery)
                continue;
            ++*galleries;
            while (gallery->GetImageCount() < 100) {
                CObjectImage* image = gallery->AddImage(QString(), nullptr, QString());
                image->m_Filename->m_Filename =
                    pictures.at(gallery->GetImageCount() % pictures.size());
            }
        }
        *pictureFiles = int(pictures.size());
        return true;
    }

    // The median time in milliseconds of runs calls of timed, each after a
    // call of prepare (when given) that is not timed.
    static double Median(int runs, const std::function<void()>& prepare,
                         const std::function<void()>& timed)
    {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            if (prepare)
                prepare();
            QElapsedTimer timer;
            timer.start();
            timed();
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::sort(times.begin(), times.end());
        return times.at(times.size() / 2);
    }
};
