/*
 * Compares chapters field by field and builds the chapter the chapters editor adds. The default
 * name is translated each time DefaultChapter runs, so it follows the language active at that
 * moment.
 */
#include "chapters/SChapter.h"

#include <QCoreApplication>

bool SChapter::operator==(const SChapter& other) const
{
    // All seventeen fields of the struct take part. Floats compare exactly, so two chapters whose
    // times differ only by rounding count as different.
    return Name == other.Name && Filename == other.Filename
           && ChapterStart == other.ChapterStart && ChapterEnd == other.ChapterEnd
           && PreviewStart == other.PreviewStart && PreviewEnd == other.PreviewEnd
           && PreviewLoop == other.PreviewLoop && Crypted == other.Crypted
           && SoloDecrypt == other.SoloDecrypt && ViewText == other.ViewText
           && ViewURL == other.ViewURL && ViewEffect == other.ViewEffect
           && ViewX == other.ViewX && ViewY == other.ViewY && ViewWidth == other.ViewWidth
           && ViewHeight == other.ViewHeight && ViewFilename == other.ViewFilename;
}

SChapter DefaultChapter()
{
    SChapter chapter;
    chapter.Name = QCoreApplication::translate("CChaptersEditor", "New", "chapters editor");
    return chapter;
}
