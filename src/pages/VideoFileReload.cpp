/*
 * Closes the video player held by an object's canvas item; a null object, a different item kind or
 * an item without a player is left alone.
 */
#include "pages/VideoFileReload.h"

#include "canvas/CCanvasObjectItem.h"
#include "document/CObject.h"
#include "media/CVideoPlayer.h"

void ReleaseVideoFile(CObject* object)
{
    if (!object)
        return;
    auto* item = dynamic_cast<CCanvasObjectItem*>(object->GetCanvasItem());
    if (CVideoPlayer* player = item ? item->GetVideoPlayer() : nullptr)
        player->Close();
}
