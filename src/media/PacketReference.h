#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

// True when no other picture refers to the picture in packet, so that a
// decoder looking for a later picture may leave it out: H.264 and HEVC
// pictures whose slices are all marked non-reference, MPEG-1/2 B-pictures,
// and packets the container marks disposable. False whenever unsure.
bool IsNonReferencePacket(const AVCodecParameters *parameters, const AVPacket *packet);
