#pragma once

// Capture from a Video4Linux2 device node (/dev/videoN): the kit asks for
// YUYV 4:2:2 frames at a size (the driver may answer with another), maps a
// few driver buffers and streams them, converting each frame to the BGRA the
// session's sink takes. Used by WebCamSession; a failure at any step leaves
// the caller a reason to report before it falls back to the test pattern.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// YUYV rows (Y0 U Y1 V per pixel pair, BT.601 limited range) to BGRA rows
// (B, G, R, A=255 in memory order), colours clamped to 0..255. A row of
// `width` pixels reads ((width + 1) / 2) * 4 bytes; an odd width's last
// pixel uses the first half of its pair.
void ConvertYUYVToBGRA(const uint8_t* yuyv, int yuyvRowBytes, int width, int height, uint8_t* bgra, int bgraRowBytes);

// The card name of a node that is a streaming video capture device; empty
// for anything else (missing, not a device, another kind of V4L2 node).
std::string GetV4L2CaptureName(const std::string& path);

class V4L2Capture
{
public:
    // Opens `path`, asks for YUYV at width x height and starts streaming.
    // False with `reason` (naming the failed step) when any step fails; the
    // device is then closed again.
    bool Open(const std::string& path, int width, int height, std::string& reason);
    // Waits up to timeoutMs for a frame and writes it as BGRA (width * 4
    // bytes a row) to `bgra`: 1 with a frame, 0 when none came, -1 with
    // `reason` when the device failed.
    int Read(uint32_t* bgra, int timeoutMs, std::string& reason);
    // Stops streaming, unmaps the buffers and closes the node.
    void Close();

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    V4L2Capture() = default;
    ~V4L2Capture() { Close(); }
    V4L2Capture(const V4L2Capture&) = delete;
    V4L2Capture& operator=(const V4L2Capture&) = delete;

private:
    struct Buffer
    {
        void* start;
        size_t length;
    };
    bool Fail(const std::string& step, std::string& reason);
    bool MapBuffers(std::string& reason);

    int m_Fd = -1;
    std::vector<Buffer> m_Buffers;
    bool m_Streaming = false;
    int m_Width = 0, m_Height = 0, m_RowBytes = 0;
};
