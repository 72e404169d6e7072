/*
 * Loads the picture only after the path passes the regular-file check.
 */
#include "base/ImageFile.h"

#include "base/FileAccess.h"

QImage LoadImageFile(const QString& path)
{
    QImage image;
    if (IsReadableRegularFile(path))
        image.load(path);
    return image;
}
