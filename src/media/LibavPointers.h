/*
 * Pairs each libav type with the function that releases it, so a std::unique_ptr of that type
 * calls the right one when it goes out of scope; two helpers allocate a frame or a packet straight
 * into such a pointer.
 */
#pragma once

// Owning pointers for the libav types, one deleter per type, so that every
// object the player takes from FFmpeg is released on every path.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

struct AVFormatContextDeleter
{
    // avformat_close_input takes the pointer's address and nulls it; only the deleter's local copy
    // is nulled here.
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
using AVFormatContextPtr = std::unique_ptr<AVFormatContext, AVFormatContextDeleter>;

struct AVCodecContextDeleter
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
using AVCodecContextPtr = std::unique_ptr<AVCodecContext, AVCodecContextDeleter>;

struct AVFrameDeleter
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using AVFramePtr = std::unique_ptr<AVFrame, AVFrameDeleter>;

struct AVPacketDeleter
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
using AVPacketPtr = std::unique_ptr<AVPacket, AVPacketDeleter>;

struct SwsContextDeleter
{
    // sws_freeContext takes the context itself, unlike the other free functions here, which take
    // its address.
    void operator()(SwsContext *context) const { sws_freeContext(context); }
};
using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextDeleter>;

struct SwrContextDeleter
{
    void operator()(SwrContext *context) const { swr_free(&context); }
};
using SwrContextPtr = std::unique_ptr<SwrContext, SwrContextDeleter>;

struct AVDictionaryDeleter
{
    void operator()(AVDictionary *dictionary) const { av_dict_free(&dictionary); }
};
using AVDictionaryPtr = std::unique_ptr<AVDictionary, AVDictionaryDeleter>;

inline AVFramePtr makeAVFrame()
{
    // av_frame_alloc returns null when allocation fails, so the result may be empty and must be
    // checked before use.
    return AVFramePtr(av_frame_alloc());
}

inline AVPacketPtr makeAVPacket()
{
    return AVPacketPtr(av_packet_alloc());
}
