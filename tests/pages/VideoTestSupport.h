#pragma once

// Helpers of the video, preview and chapters page tests: tiny video files made
// with the ffmpeg command-line tool, and finding and dragging canvas items.

#include "canvas/CCanvasObjectItem.h"
#include "canvas/CVisualObjectsEditor.h"
#include "document/CObject.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

namespace VideoTest {

// Writes a small video (64 x 48, 10 frames a second) of the given length from
// one of ffmpeg's test sources ("testsrc", "smptebars", ...) and returns its
// path; empty when ffmpeg is missing or fails.
inline QString WriteVideo(const QString& dir, const QString& name, double seconds = 2.0,
                          const QString& source = QStringLiteral("testsrc"))
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return QString();
    const QString path = QDir(dir).filePath(name);
    QProcess process;
    process.setProgram(ffmpeg);
    process.setArguments({QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                          QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("%1=size=64x48:rate=10:duration=%2").arg(source).arg(seconds),
                          QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                          QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path});
    process.start();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QString();
    return path;
}

// The first canvas item of the view that shows an object of that name.
inline CCanvasObjectItem* FindItem(const CVisualObjectsEditor& view, const QString& name)
{
    for (CCanvasObjectItem* item : view.GetItems())
        if (item->GetObject() && item->GetObject()->GetName() == name)
            return item;
    return nullptr;
}

// A left-button drag on the view's viewport between two canvas points.
inline void DragCanvas(CVisualObjectsEditor& view, const QPoint& from, const QPoint& to)
{
    QWidget* viewport = view.viewport();
    const QPoint start = view.mapFromScene(QPointF(from));
    const QPoint end = view.mapFromScene(QPointF(to));
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, (start + end) / 2);
    QTest::mouseMove(viewport, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
}

} // namespace VideoTest
