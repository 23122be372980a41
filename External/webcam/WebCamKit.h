#pragma once

// The camera kit of this host: what the engine uses of a platform's capture
// devices. A device is a frame source the host names at start-up: a
// Video4Linux2 capture node (/dev/videoN) when one answers, else a generated
// test pattern (colour bars that move one column per frame), or a binary PPM
// ("P6", 8-bit) picture file shown as every frame. A capture session delivers
// 32-bit BGRA frames on its own thread ("cameraQueue") at the session's rate.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct WebCamDevice
{
    std::string name;
    bool frontFacing = false;
    std::string pictureFile; // empty: the test pattern
    // A V4L2 capture node tried first; when it cannot stream YUYV frames the
    // session logs why and shows the test pattern. Empty: the pattern only.
    std::string devicePath;
};

// The devices the host offers, in order; names are made unique on listing.
void SetWebCamDevices(const std::vector<WebCamDevice>& devices);
// The devices with unique names: a repeated name gets " 1", " 2", ...
// appended to the name built so far. While capture nodes are used (below),
// a host pattern device at index i is backed by /dev/video<i> when that node
// exists, and every other streaming capture node of /dev/video0 ..
// /dev/video63 follows the host's devices under its card name.
std::vector<WebCamDevice> ListWebCamDevices();
// Whether the machine's capture nodes back and join the listed devices: on
// by default (the player captures from real cameras). Tests that expect the
// test pattern turn it off, so a machine with a camera gives the same
// frames; a device with its own devicePath still opens that node.
void SetWebCamCaptureNodesUsed(bool used);
std::string MakeWebCamNameUnique(const std::string& name, const std::vector<WebCamDevice>& listed);

// The capture presets a session offers, tried in this order.
struct WebCamPreset
{
    int width, height;
};
const std::vector<WebCamPreset>& GetWebCamPresets();
// The preset row for a requested width: a row replaces the chosen one only
// when its width is strictly closer to the request; -1 when none can be used.
int ChooseWebCamPreset(int requestedWidth, const std::function<bool(int row)>& canUse);

// The pattern's BGRA pixel at (x, y) of frame `frame`.
uint32_t WebCamPatternPixel(int x, int y, int frame);

class WebCamSession
{
public:
    // Called on the capture thread with each frame (rows top first).
    typedef std::function<void(const uint8_t* bgra, int width, int height, int rowBytes)> FrameSink;

    // False (with GetError) for an index outside the device list or a
    // picture file that cannot be read. Size from the preset chosen for
    // `width` (a capture node may answer another size); `fps` <= 0 means 30
    // (a capture node delivers at its own rate).
    bool Open(int deviceIndex, int width, int height, int fps, FrameSink sink);
    const std::string& GetError() const { return m_Error; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    void Start();  // frames flow
    void Pause();  // frames stop (none reaches the sink after it returns); the session stays
    void Close();  // the thread ends; Open may be called again
    bool IsRunning() const;

    WebCamSession();
    ~WebCamSession();
    WebCamSession(const WebCamSession&) = delete;
    WebCamSession& operator=(const WebCamSession&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    std::string m_Error;
    int m_Width = 0;
    int m_Height = 0;
};
