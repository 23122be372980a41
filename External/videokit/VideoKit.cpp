/*
 * Plays the Theora stream of an Ogg file by the caller's clock: bytes become pages, pages become
 * packets, and packets become frames in the decoder. Open reads the headers and, to find their
 * end, the first picture packet too, which it keeps for the first decode. DecodeFrameAt then takes
 * packets until the next frame lies in the future, and GetPlane gives views into the decoder's own
 * memory. Close frees what one file needed, so the same object can open another.
 */
#include "External/videokit/VideoKit.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstddef>
#include <cstring>

// The sync state, info and comment stay initialised for the object's whole life; the file, stream,
// setup and decoder exist only while their pointer or flag says so.
struct VideoStream::Impl
{
    FILE* file = nullptr;
    ogg_sync_state sync;
    ogg_stream_state stream;
    bool streamOpen = false;
    int serial = 0;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    th_ycbcr_buffer buffer;
    ogg_packet pending; // the first picture packet, read with the headers
    bool hasPending = false;
};

namespace
{
// Reads the file into the sync layer until a page comes out; false at its end.
bool NextPage(FILE* file, ogg_sync_state& sync, ogg_page& page)
{
    // Pages left from an earlier read come out first, and a page cut off by one read is completed
    // by the next.
    while (ogg_sync_pageout(&sync, &page) != 1)
    {
        char* buffer = ogg_sync_buffer(&sync, 65536);
        const size_t got = fread(buffer, 1, 65536, file);
        if (got == 0)
            return false;
        ogg_sync_wrote(&sync, long(got));
    }
    return true;
}
} // namespace

VideoStream::VideoStream()
    : m_Impl(new Impl())
{
    ogg_sync_init(&m_Impl->sync);
    th_info_init(&m_Impl->info);
    th_comment_init(&m_Impl->comment);
}

VideoStream::~VideoStream()
{
    Close();
    ogg_sync_clear(&m_Impl->sync);
    th_info_clear(&m_Impl->info);
    th_comment_clear(&m_Impl->comment);
    delete m_Impl;
}

// Works in any state, since each part is released only if held. m_Error is left alone, so Open can
// close after a failure and still report the reason.
void VideoStream::Close()
{
    Impl& s = *m_Impl;
    if (s.decoder != nullptr)
        th_decode_free(s.decoder);
    s.decoder = nullptr;
    if (s.setup != nullptr)
        th_setup_free(s.setup);
    s.setup = nullptr;
    if (s.streamOpen)
        ogg_stream_clear(&s.stream);
    s.streamOpen = false;
    if (s.file != nullptr)
        fclose(s.file);
    s.file = nullptr;
    s.hasPending = false;
    // Bytes of the old file still buffered would otherwise be parsed ahead of the next file's.
    ogg_sync_reset(&s.sync);
    th_info_clear(&s.info);
    th_info_init(&s.info);
    th_comment_clear(&s.comment);
    th_comment_init(&s.comment);
    m_PictureWidth = m_PictureHeight = 0;
    m_FrameIndex = -1;
    m_Finished = false;
    m_HasFrame = false;
}

bool VideoStream::Open(const std::string& path)
{
    Close();
    m_Error.clear();
    m_Impl->file = fopen(path.c_str(), "rb");
    if (m_Impl->file == nullptr)
    {
        m_Error = "The movie '" + path + "' could not be opened";
        return false;
    }
    if (!ReadHeaders())
    {
        if (m_Error.empty())
            m_Error = "The movie '" + path + "' holds no Theora video stream";
        Close();
        return false;
    }
    return true;
}

// The stream's packets, in order; false at the end of the file.
bool VideoStream::ReadPacket(void* packetOut)
{
    Impl& s = *m_Impl;
    ogg_packet* packet = static_cast<ogg_packet*>(packetOut);
    for (;;)
    {
        // The packet's bytes belong to the stream state and last only until the next call, so the
        // caller must use them first.
        if (s.streamOpen && ogg_stream_packetout(&s.stream, packet) == 1)
            return true;
        ogg_page page;
        if (!NextPage(s.file, s.sync, page))
            return false;
        // libogg refuses a page with another serial number, so a sound track's pages drop out
        // here.
        if (s.streamOpen)
            ogg_stream_pagein(&s.stream, &page);
        else if (ogg_page_bos(&page))
        {
            // A new logical stream: looked at as a candidate Theora stream.
            s.serial = ogg_page_serialno(&page);
            ogg_stream_init(&s.stream, s.serial);
            s.streamOpen = true;
            ogg_stream_pagein(&s.stream, &page);
        }
    }
}

bool VideoStream::ReadHeaders()
{
    Impl& s = *m_Impl;
    ogg_packet packet;
    for (;;)
    {
        if (!ReadPacket(&packet))
            return false;
        // Positive means a header was taken, zero that the packet is already picture data,
        // negative that it is no usable Theora header.
        const int result = th_decode_headerin(&s.info, &s.comment, &s.setup, &packet);
        if (result > 0)
            continue;
        if (result < 0)
        {
            // Not Theora: the next logical stream is tried.
            if (s.info.frame_width != 0 || packet.b_o_s == 0)
                return m_Error = "The movie's Theora headers are broken", false;
            // With no stream open, ReadPacket passes over the rejected stream's later pages and
            // waits for the next page that begins a stream.
            ogg_stream_clear(&s.stream);
            s.streamOpen = false;
            continue;
        }
        // The first picture packet.
        s.pending = packet;
        // Only the pointer to the bytes was copied, so this packet must be decoded before
        // ReadPacket runs again.
        s.hasPending = true;
        break;
    }
    s.decoder = th_decode_alloc(&s.info, s.setup);
    if (s.decoder == nullptr)
        return m_Error = "The movie's Theora stream cannot be decoded", false;
    m_PictureWidth = int(s.info.pic_width);
    m_PictureHeight = int(s.info.pic_height);
    return true;
}

double VideoStream::GetFrameRate() const
{
    const th_info& info = m_Impl->info;
    return info.fps_denominator != 0 ? double(info.fps_numerator) / double(info.fps_denominator) : 0.0;
}

float VideoStream::GetAspectRatio() const
{
    const th_info& info = m_Impl->info;
    if (m_PictureHeight == 0)
        return 0.0f;
    // A zero in the pixel aspect means it is not stated, and pixels count as square: 48 x 32 gives
    // 1.5, but 2.0 with 4:3 pixels.
    const double pixel = info.aspect_numerator != 0 && info.aspect_denominator != 0
                             ? double(info.aspect_numerator) / double(info.aspect_denominator)
                             : 1.0;
    return float(pixel * m_PictureWidth / m_PictureHeight);
}

double VideoStream::GetNextFrameTime() const
{
    const double rate = GetFrameRate();
    return rate > 0.0 ? double(m_FrameIndex + 1) / rate : 0.0;
}

bool VideoStream::DecodeFrameAt(double seconds)
{
    Impl& s = *m_Impl;
    if (s.decoder == nullptr || m_Finished)
        return false;
    bool decoded = false;
    // The 1e-9 lets a frame due exactly now through despite rounding. Late frames are decoded, not
    // skipped, because Theora codes most frames as changes to earlier ones.
    while (GetNextFrameTime() <= seconds + 1e-9)
    {
        ogg_packet packet;
        if (s.hasPending)
        {
            packet = s.pending;
            s.hasPending = false;
        }
        else if (!ReadPacket(&packet))
        {
            m_Finished = true;
            break;
        }
        ogg_int64_t granule = 0;
        const int result = th_decode_packetin(s.decoder, &packet, &granule);
        // A repeated frame still fills its place in time and counts; a packet that fails is
        // dropped without moving the index.
        if (result != 0 && result != TH_DUPFRAME)
            continue;
        ++m_FrameIndex;
        decoded = true;
    }
    if (decoded)
    {
        th_decode_ycbcr_out(s.decoder, s.buffer);
        m_HasFrame = true;
    }
    return decoded;
}

namespace
{
// The picture region of a plane: Theora codes frames in blocks of 16 pixels
// and places the picture inside at an offset; chroma planes of a subsampled
// format take the region's halves, rounded outwards.
struct PlaneRegion
{
    int x, y, width, height;
};

// The near edge is halved downwards and the far edge upwards, so an odd edge keeps its chroma
// sample: edges 5 and 10 become 2 and 5, three samples wide.
PlaneRegion PictureRegion(const th_info& info, int index)
{
    int x0 = int(info.pic_x), y0 = int(info.pic_y);
    int x1 = x0 + int(info.pic_width), y1 = y0 + int(info.pic_height);
    // The pixel format's low bit keeps full-width chroma, the next full height.
    if (index > 0 && (info.pixel_fmt & 1) == 0)
        x0 >>= 1, x1 = (x1 + 1) >> 1;
    if (index > 0 && (info.pixel_fmt & 2) == 0)
        y0 >>= 1, y1 = (y1 + 1) >> 1;
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

VideoPlane VideoStream::GetPlane(int index) const
{
    VideoPlane plane;
    if (!m_HasFrame || index < 0 || index > 2)
        return plane;
    const th_img_plane& source = m_Impl->buffer[index];
    const PlaneRegion region = PictureRegion(m_Impl->info, index);
    if (region.x + region.width > source.width || region.y + region.height > source.height)
        return plane;
    // Nothing is copied: the view starts at the picture's first sample, keeps the coded frame's
    // stride, and holds only until the next decode or Close.
    plane.data = source.data + std::ptrdiff_t(region.y) * source.stride + region.x;
    plane.width = region.width;
    plane.height = region.height;
    plane.stride = source.stride;
    return plane;
}

// Needs the headers alone, so it answers before any frame is decoded; on false, width and height
// are left untouched.
bool VideoStream::GetPlaneSize(int index, int& width, int& height) const
{
    if (m_Impl->decoder == nullptr || index < 0 || index > 2)
        return false;
    const PlaneRegion region = PictureRegion(m_Impl->info, index);
    width = region.width;
    height = region.height;
    return true;
}
