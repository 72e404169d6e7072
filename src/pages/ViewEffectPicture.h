#pragma once

#include "document/DocumentTypes.h"

#include <QString>

class CObjectPropertyFile;
class CObjectPropertySelect;

// The view-effect picture of the video and preview pages: which picture file
// shows a video's view effect, by the index of its ViewEffect choice. Indices
// 0 to 3 select the built-in pictures "<PM>None", "<PM>3dText",
// "<PM>3dScene" and "<PM>3dImage"; 4 (2dImage) shows the video's own view
// file.
namespace ViewEffectPicture {

enum { EFFECT_NONE = 0, EFFECT_3D_TEXT = 1, EFFECT_3D_SCENE = 2, EFFECT_3D_IMAGE = 3,
       EFFECT_2D_IMAGE = 4 };

// The built-in picture name of effect indices 0 to 3; empty for any other.
QString BuiltinName(int effect);

// The file filter of the view file that goes with the effect: text files for
// 3dText, scenes for 3dScene, images for 3dImage and 2dImage, none for None;
// current for an index outside 0 to 4.
TFileFilter FilterFor(int effect, TFileFilter current);

// Sets picture to what the effect shows: a built-in name (file filter kept)
// or, for 2dImage, the view file (file and filter). Returns false and leaves
// the picture alone for an index outside 0 to 4.
bool Apply(CObjectPropertyFile* picture, int effect, const CObjectPropertyFile* viewFile);

} // namespace ViewEffectPicture
