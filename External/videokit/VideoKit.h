#pragma once

// The video-texture kit: an Ogg Theora stream read from a file and decoded
// frame by frame into its Y, U and V planes (the engine uploads each plane as
// a luminance texture). Time is the caller's: DecodeFrameAt(seconds) decodes
// forward to the frame shown at that time of the movie. No window is needed.
//
// Over libogg and libtheora (decoder). Files are read in pieces; a stream
// that is not Theora, or whose headers are broken, fails to open with a
// message.

#include <cstdint>
#include <cstdio>
#include <string>

struct VideoPlane
{
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

class VideoStream
{
public:
    VideoStream();
    ~VideoStream();

    // False with GetError set when the file cannot be read or holds no Theora stream.
    bool Open(const std::string& path);
    void Close();
    const std::string& GetError() const { return m_Error; }

    int GetPictureWidth() const { return m_PictureWidth; }
    int GetPictureHeight() const { return m_PictureHeight; }
    // Frames per second (0 before Open).
    double GetFrameRate() const;
    // The pixel aspect ratio times the picture's width over its height.
    float GetAspectRatio() const;

    // Decodes forward until the frame due at `seconds` (a frame is due from
    // its index / frame rate). True when a new frame was decoded; false when
    // the current one is still due or the stream ended (see IsFinished).
    bool DecodeFrameAt(double seconds);
    bool IsFinished() const { return m_Finished; }
    // The time the next frame is due, in seconds.
    double GetNextFrameTime() const;
    int64_t GetDecodedFrameCount() const { return m_FrameIndex + 1; }

    // 0 Y, 1 U (Cb), 2 V (Cr) of the last decoded frame, its picture region
    // alone (the coded frame's padding around it left out, rows keep the
    // frame's stride); empty before one.
    VideoPlane GetPlane(int index) const;
    // The size every frame's plane has, known from the headers once the
    // stream is open (so textures can be made before the first frame); false
    // before Open or for another index.
    bool GetPlaneSize(int index, int& width, int& height) const;

    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

private:
    struct Impl;
    bool ReadPacket(void* packet);
    bool ReadHeaders();

    Impl* m_Impl;
    std::string m_Error;
    int m_PictureWidth = 0;
    int m_PictureHeight = 0;
    int64_t m_FrameIndex = -1;
    bool m_Finished = false;
    bool m_HasFrame = false;
};
