#pragma once

#include <QImage>
#include <QString>

// The picture in the file at path, or a null image when path does not name a
// readable regular file or the file holds no picture Qt can read. Named
// pipes and devices are never opened, so a picture path can not block the
// caller.
QImage LoadImageFile(const QString& path);
