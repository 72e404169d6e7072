#pragma once

#include <QImage>
#include <QString>

// Pictures held by the program instead of files. A picture file name that
// begins with "<PM>" selects one of them by its ending ("None", "3dText",
// "3dScene", "3dImage"); the placeholder stands in for every picture that
// cannot be read.
class CBuiltinPictures
{
public:
    // The prefix that marks a built-in picture name.
    static QString Prefix();
    static bool IsBuiltinName(const QString& name);

    // 64 x 64: shown for unreadable pictures, unopenable videos and by every
    // new picture item until its picture is loaded.
    static QImage Placeholder();
    // 0 x 0 (a null image): no view picture.
    static QImage None();
    // 100 x 50 on a transparent background: the view pictures of the video
    // view effects 3dText, 3dScene and 3dImage.
    static QImage Text3D();
    static QImage Scene3D();
    static QImage Image3D();

    // The built-in picture that name selects; the placeholder for a name
    // that is not one of the four known ones.
    static QImage ForName(const QString& name);
};
