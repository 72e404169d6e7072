/*
 * Decides from a packet's bytes whether its picture may be skipped. The container's disposable
 * flag is trusted first. H.264 and HEVC packets are split into NAL units by forEachNalUnit, in the
 * length-field or start-code layout that lengthSizeOf reads from the extradata, and each slice
 * header is checked. MPEG-1/2 packets are judged by their picture header. Any other codec, or a
 * layout that cannot be followed, gives false.
 */
#include "media/PacketReference.h"

#include <functional>

namespace {

// Calls visit(header, size) for every NAL unit of data; false when the
// layout cannot be followed. lengthSize 0 means start-code (Annex B) layout.
bool forEachNalUnit(const uint8_t *data, int size, int lengthSize,
                    const std::function<bool(const uint8_t *, int)> &visit)
{
    if (lengthSize > 0) {
        int offset = 0;
        while (offset + lengthSize <= size) {
            int length = 0;
            for (int i = 0; i < lengthSize; ++i)
                length = (length << 8) | data[offset + i];
            offset += lengthSize;
            // Example: lengthSize 4 and bytes 00 00 00 05 give a 5-byte unit. A zero length, a
            // length past the end, or leftover bytes too few for a length field end the walk with
            // false.
            if (length <= 0 || length > size - offset)
                return false;
            if (!visit(data + offset, length))
                return false;
            offset += length;
        }
        return offset == size;
    }
    int start = -1;
    for (int i = 0; i + 2 < size; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            // Adjacent start codes give a unit of size 0, which both visitors skip. The last unit
            // runs to the end of the data.
            if (start >= 0 && !visit(data + start, i - start))
                return false;
            start = i + 3;
            i += 2;
        }
    }
    if (start < 0)
        return false;
    return visit(data + start, size - start);
}

int lengthSizeOf(const AVCodecParameters *parameters, int configurationOffset)
{
    // An "avcC"/"hvcC" configuration record starts with version 1 and gives
    // the size of the NAL length fields; otherwise start codes separate units.
    if (parameters->extradata_size > configurationOffset && parameters->extradata[0] == 1)
        return (parameters->extradata[configurationOffset] & 3) + 1;
    return 0;
}

bool isNonReferenceH264(const AVCodecParameters *parameters, const AVPacket *packet)
{
    bool slices = false;
    bool reference = false;
    const bool followed = forEachNalUnit(packet->data, packet->size, lengthSizeOf(parameters, 4),
                                         [&](const uint8_t *unit, int size) {
        if (size < 1)
            return true;
        const int type = unit[0] & 0x1f;
        if (type >= 1 && type <= 5) {
            slices = true;
            // This is nal_ref_idc, the two bits above the type. Nonzero means other pictures may
            // refer to the slice, so one such slice makes the whole packet a reference.
            if ((unit[0] >> 5) & 3)
                reference = true;
        }
        return true;
    });
    return followed && slices && !reference;
}

bool isNonReferenceHevc(const AVCodecParameters *parameters, const AVPacket *packet)
{
    bool slices = false;
    bool reference = false;
    const bool followed = forEachNalUnit(packet->data, packet->size, lengthSizeOf(parameters, 21),
                                         [&](const uint8_t *unit, int size) {
        if (size < 2)
            return true;
        // The HEVC NAL header is two bytes; the type is bits 1 to 6 of the first, and types 0 to
        // 31 are slices.
        const int type = (unit[0] >> 1) & 0x3f;
        // Example: type 0 is non-reference; types 1 (odd) and 19 (above 14) count as references.
        if (type <= 31) {
            slices = true;
            // Sub-layer non-reference pictures: the even types up to 14.
            if (type > 14 || (type & 1))
                reference = true;
        }
        return true;
    });
    return followed && slices && !reference;
}

bool isMpegBPicture(const AVPacket *packet)
{
    const uint8_t *data = packet->data;
    for (int i = 0; i + 5 < packet->size; ++i) {
        // Only the first picture start code 00 00 01 00 counts. After its 10-bit temporal
        // reference, bits 3 to 5 of byte i + 5 hold the picture coding type, and 3 is B.
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1 && data[i + 3] == 0)
            return ((data[i + 5] >> 3) & 7) == 3;
    }
    return false;
}

} // namespace

bool IsNonReferencePacket(const AVCodecParameters *parameters, const AVPacket *packet)
{
    if (!packet || !packet->data || packet->size <= 0)
        return false;
    if (packet->flags & AV_PKT_FLAG_DISPOSABLE)
        return true;
    switch (parameters->codec_id) {
    case AV_CODEC_ID_H264:
        return isNonReferenceH264(parameters, packet);
    case AV_CODEC_ID_HEVC:
        return isNonReferenceHevc(parameters, packet);
    case AV_CODEC_ID_MPEG1VIDEO:
    case AV_CODEC_ID_MPEG2VIDEO:
        return isMpegBPicture(packet);
    default:
        return false;
    }
}
