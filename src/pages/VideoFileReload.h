#pragma once

class CObject;

// A video object's canvas item keeps its video file open between frame
// grabs. Closing it makes the next grab open the file again, so that a page
// refresh shows a file that changed on disk, not what the open file held.
void ReleaseVideoFile(CObject* object);
