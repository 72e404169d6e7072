/*
 * Loads an image, giving a null QImage on failure.
 */
#include "document/ImageFile.h"

#include "document/FileAccess.h"

QImage LoadImageFile(const QString& path)
{
    QImage image;
    if (IsReadableRegularFile(path))
        image.load(path);
    return image;
}
