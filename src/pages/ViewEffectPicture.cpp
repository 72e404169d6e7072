/*
 * Maps a ViewEffect index to the picture that shows it and to the filter of the view file; Apply
 * joins BuiltinName for indices 0 to 3 with the view file for index 4.
 */
#include "pages/ViewEffectPicture.h"

#include "canvas/CBuiltinPictures.h"
#include "document/CObjectPropertyFile.h"

namespace ViewEffectPicture {

QString BuiltinName(int effect)
{
    switch (effect) {
    case EFFECT_NONE:
        return CBuiltinPictures::Prefix() + QStringLiteral("None");
    case EFFECT_3D_TEXT:
        return CBuiltinPictures::Prefix() + QStringLiteral("3dText");
    case EFFECT_3D_SCENE:
        return CBuiltinPictures::Prefix() + QStringLiteral("3dScene");
    case EFFECT_3D_IMAGE:
        return CBuiltinPictures::Prefix() + QStringLiteral("3dImage");
    default:
        return QString();
    }
}

TFileFilter FilterFor(int effect, TFileFilter current)
{
    switch (effect) {
    case EFFECT_NONE:
        return FILTER_NONE;
    case EFFECT_3D_TEXT:
        return FILTER_TEXT;
    case EFFECT_3D_SCENE:
        return FILTER_SCENES;
    case EFFECT_3D_IMAGE:
    case EFFECT_2D_IMAGE:
        return FILTER_IMAGES;
    default:
        // Outside 0 to 4 the caller's filter is returned unchanged.
        return current;
    }
}

bool Apply(CObjectPropertyFile* picture, int effect, const CObjectPropertyFile* viewFile)
{
    if (!picture)
        return false;
    // For 2dImage, a null viewFile leaves the picture as it was and gives false.
    if (effect == EFFECT_2D_IMAGE) {
        if (viewFile)
            picture->SetFile(viewFile->m_Filename, viewFile->m_Filter);
        return viewFile != nullptr;
    }
    const QString name = BuiltinName(effect);
    // An empty name means an index outside 0 to 4 here, since 4 was handled above.
    if (name.isEmpty())
        return false;
    // Only the filename is set; the picture's filter stays as it was.
    picture->SetFilename(name);
    return true;
}

} // namespace ViewEffectPicture
