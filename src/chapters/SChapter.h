#pragma once

#include <QString>

// One video chapter: its name, its video file, the chapter and preview ranges
// in seconds, the preview-loop flag, the two flags handed to the generator
// with the chapter's video, and the view settings that the chapters page keeps
// for it. A chapter constructed without values has its texts empty, all
// numbers 0 and the flags of a new chapter (see DefaultChapter).
struct SChapter
{
    QString Name;
    QString Filename;
    float ChapterStart = 0.0f;
    // 0 means the chapter range has not been set yet.
    float ChapterEnd = 0.0f;
    float PreviewStart = 0.0f;
    float PreviewEnd = 0.0f;
    bool PreviewLoop = true;
    bool Crypted = true;
    bool SoloDecrypt = false;
    QString ViewText;
    QString ViewURL;
    int ViewEffect = 0;
    int ViewX = 0;
    int ViewY = 0;
    int ViewWidth = 0;
    int ViewHeight = 0;
    QString ViewFilename;

    bool operator==(const SChapter& other) const;
    bool operator!=(const SChapter& other) const { return !(*this == other); }
};

// A new chapter as the chapters editor adds it: named tr("New") (context
// CChaptersEditor, comment "chapters editor"), no file, all times 0, preview
// loop and Crypted on, SoloDecrypt off, no view settings.
SChapter DefaultChapter();
