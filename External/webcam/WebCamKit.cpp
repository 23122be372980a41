/*
 * Keeps the process-wide device list and runs capture sessions that push BGRA frames into a sink
 * from a thread of their own. Listing merges the host's devices with the capture nodes found on
 * the machine, and Open picks an entry of that list by index. Open prepares the source and starts
 * the thread, which sleeps until Start; Pause parks it and Close ends it. The caller and the
 * thread share two flags under `mutex`, while `delivery` lets Pause wait for a frame in progress.
 * A camera that fails, at opening or later, gives way to the pattern.
 */
#include "External/webcam/WebCamKit.h"

#include "External/webcam/WebCamV4L2.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace
{
std::mutex gDevicesMutex;
std::vector<WebCamDevice> gDevices;
std::atomic<bool> gUseCaptureNodes{true};

// A binary PPM (P6, maxval 255) as BGRA rows; false when it is not one.
bool ReadPPM(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(file >> magic >> width >> height >> maxValue) || magic != "P6" || maxValue != 255 || width <= 0 ||
        height <= 0 || width > 8192 || height > 8192)
        return false;
    file.get(); // the one white space after the header
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    if (!file.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size())))
        return false;
    pixels.resize(size_t(width) * height);
    // File bytes 10 20 30 (hex) become 0xFF102030, which a little-endian machine stores as 30 20
    // 10 FF: B, G, R, A.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(rgb[i * 3 + 2]) | uint32_t(rgb[i * 3 + 1]) << 8 | uint32_t(rgb[i * 3]) << 16 | 0xFF000000u;
    return true;
}
} // namespace

void SetWebCamDevices(const std::vector<WebCamDevice>& devices)
{
    std::lock_guard<std::mutex> lock(gDevicesMutex);
    gDevices = devices;
}

std::string MakeWebCamNameUnique(const std::string& name, const std::vector<WebCamDevice>& listed)
{
    std::string unique = name;
    // Each failed attempt lengthens the name, so against a finite list the loop must reach a free
    // one.
    for (int attempt = 1;; ++attempt)
    {
        bool taken = false;
        for (const WebCamDevice& device : listed)
            taken = taken || device.name == unique;
        if (!taken)
            return unique;
        unique += " " + std::to_string(attempt);
    }
}

namespace
{
const int kVideoNodeCount = 64;

std::string VideoNodePath(int index)
{
    return "/dev/video" + std::to_string(index);
}

bool NodeExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}
} // namespace

std::vector<WebCamDevice> ListWebCamDevices()
{
    std::vector<WebCamDevice> devices;
    {
        // Copied under the lock so that nodes can be opened and queried below without holding it.
        std::lock_guard<std::mutex> lock(gDevicesMutex);
        devices = gDevices;
    }
    const bool useNodes = gUseCaptureNodes.load();
    std::vector<std::string> claimed;
    for (size_t i = 0; i < devices.size(); ++i)
    {
        WebCamDevice& device = devices[i];
        // A device with a picture or a path of its own is left alone. A picture device claims no
        // node, so with a picture as entry 0, /dev/video0 can still be listed further down.
        if (useNodes && device.pictureFile.empty() && device.devicePath.empty() && NodeExists(VideoNodePath(int(i))))
            device.devicePath = VideoNodePath(int(i));
        claimed.push_back(device.devicePath);
    }
    for (int node = 0; useNodes && node < kVideoNodeCount; ++node)
    {
        const std::string path = VideoNodePath(node);
        if (std::find(claimed.begin(), claimed.end(), path) != claimed.end() || !NodeExists(path))
            continue;
        const std::string card = GetV4L2CaptureName(path);
        if (!card.empty())
            devices.push_back({card, false, "", path});
    }
    std::vector<WebCamDevice> listed;
    for (WebCamDevice device : devices)
    {
        device.name = MakeWebCamNameUnique(device.name, listed);
        listed.push_back(device);
    }
    return listed;
}

void SetWebCamCaptureNodesUsed(bool used)
{
    gUseCaptureNodes = used;
}

const std::vector<WebCamPreset>& GetWebCamPresets()
{
    static const std::vector<WebCamPreset> presets = {{192, 144}, {480, 360}, {640, 480}, {1280, 720}};
    return presets;
}

int ChooseWebCamPreset(int requestedWidth, const std::function<bool(int row)>& canUse)
{
    const std::vector<WebCamPreset>& presets = GetWebCamPresets();
    int chosen = -1;
    for (int row = 0; row < int(presets.size()); ++row)
    {
        // A tie keeps the earlier row: for 560, both 480 and 640 are 80 away and row 1 stays.
        // `canUse` is asked only about rows that would improve the choice.
        if (chosen >= 0 && std::abs(presets[row].width - requestedWidth) >= std::abs(presets[chosen].width - requestedWidth))
            continue;
        if (canUse(row))
            chosen = row;
    }
    return chosen;
}

uint32_t WebCamPatternPixel(int x, int y, int frame)
{
    // Eight bars (white, yellow, cyan, green, magenta, red, blue, black) of
    // 16 pixels, moving right by a pixel per frame; BGRA in memory order.
    static const uint32_t bars[8] = {0xFFFFFFFFu, 0xFFFFFF00u, 0xFF00FFFFu, 0xFF00FF00u,
                                     0xFFFF00FFu, 0xFFFF0000u, 0xFF0000FFu, 0xFF000000u};
    (void)y;
    // The remainder of a negative number is negative in C++, so 128 is added before the second
    // one. For x = 0 and frame 1, -1 becomes 127 and picks bar 7, black.
    return bars[(((x - frame) % 128 + 128) % 128) / 16];
}

// Shared by the caller and the capture thread. `running` and `quit` are guarded by `mutex`; the
// source, the sink and the rate are set before the thread starts and then used by that thread
// alone, so they need no lock.
struct WebCamSession::Impl
{
    std::mutex mutex;
    std::condition_variable wake;
    // Held while a frame is handed to the sink: Pause takes it after clearing
    // `running`, so no frame reaches the sink once Pause has returned. Taken
    // before `mutex`, never while holding it.
    std::mutex delivery;
    bool running = false;
    bool quit = false;
    std::thread thread;
    FrameSink sink;
    std::vector<uint32_t> picture; // the file's pixels; empty for the pattern
    int pictureWidth = 0, pictureHeight = 0;
    int fps = 30;
    std::unique_ptr<V4L2Capture> camera; // null: the pattern or the picture
    std::string cameraName;

    // One frame from the camera; false when none came. A failing camera is
    // closed and the pattern takes its place.
    bool ReadCamera(uint32_t* frame)
    {
        std::string reason;
        // The 100 ms limit bounds how long a silent camera can hold up Close, which joins this
        // thread.
        const int result = camera->Read(frame, 100, reason);
        if (result < 0)
        {
            WarningString("Camera " + cameraName + ": " + reason + "; showing the test pattern instead");
            camera.reset();
        }
        return result > 0;
    }

    // Hands a frame to the sink unless the session was paused or closed
    // while it was being made; true when it was handed over.
    bool Deliver(const uint32_t* frame, int width, int height)
    {
        std::lock_guard<std::mutex> hold(delivery);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!running || quit)
                return false;
        }
        // The sink runs with `delivery` held and `mutex` free, so it may call Start or IsRunning,
        // but not Pause, which takes `delivery`, nor Close, which joins this very thread.
        sink(reinterpret_cast<const uint8_t*>(frame), width, height, width * 4);
        return true;
    }

    void Loop(int width, int height)
    {
        std::vector<uint32_t> frame(size_t(width) * height);
        int index = 0;
        auto next = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(mutex);
        for (;;)
        {
            wake.wait(lock, [&] { return quit || running; });
            if (quit)
                return;
            lock.unlock();
            if (camera != nullptr)
            {
                // The device sets the pace: Read waits for its next frame.
                if (ReadCamera(frame.data()))
                    Deliver(frame.data(), width, height);
                // Keeps the deadline current, so that a pattern taking over from a failed camera
                // starts at its normal pace instead of rushing to catch up.
                next = std::chrono::steady_clock::now();
                lock.lock();
                continue;
            }
            // A picture is scaled by nearest pixel: 2 pixels across 640 columns show pixel 0 up to
            // column 319 (638 / 640 = 0) and pixel 1 from column 320.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    frame[size_t(y) * width + x] =
                        picture.empty() ? WebCamPatternPixel(x, y, index)
                                        : picture[size_t(y * pictureHeight / height) * pictureWidth + x * pictureWidth / width];
            if (Deliver(frame.data(), width, height))
                ++index;
            // Adding to the last deadline rather than to the present time keeps small delays from
            // piling up; 120 frames a second gives steps of 8333 microseconds.
            next += std::chrono::microseconds(1000000 / fps);
            lock.lock();
            // Only `quit` ends this wait early; a Start in the meantime does not shorten the
            // interval.
            wake.wait_until(lock, next, [&] { return quit; });
        }
    }
};

WebCamSession::WebCamSession() = default;

WebCamSession::~WebCamSession()
{
    // A std::thread destroyed while joinable terminates the process, so the thread must be joined
    // first.
    Close();
}

bool WebCamSession::Open(int deviceIndex, int width, int height, int fps, FrameSink sink)
{
    Close();
    const std::vector<WebCamDevice> devices = ListWebCamDevices();
    if (deviceIndex < 0 || deviceIndex >= int(devices.size()))
    {
        m_Error = "No camera " + std::to_string(deviceIndex);
        return false;
    }
    std::unique_ptr<Impl> impl(new Impl());
    if (!devices[deviceIndex].pictureFile.empty() &&
        !ReadPPM(devices[deviceIndex].pictureFile, impl->picture, impl->pictureWidth, impl->pictureHeight))
    {
        m_Error = "The camera picture '" + devices[deviceIndex].pictureFile + "' is not a binary PPM file";
        return false;
    }
    (void)height; // the preset follows the requested width only
    // Every row is allowed, so the result cannot be -1 and is a valid index.
    const int row = ChooseWebCamPreset(width, [](int) { return true; });
    m_Width = GetWebCamPresets()[row].width;
    m_Height = GetWebCamPresets()[row].height;
    const WebCamDevice& device = devices[deviceIndex];
    if (device.pictureFile.empty() && !device.devicePath.empty())
    {
        impl->camera.reset(new V4L2Capture());
        impl->cameraName = "'" + device.name + "' (" + device.devicePath + ")";
        std::string reason;
        // The size is replaced only on success, so the fallback pattern keeps the preset's size.
        if (impl->camera->Open(device.devicePath, m_Width, m_Height, reason))
        {
            m_Width = impl->camera->GetWidth();
            m_Height = impl->camera->GetHeight();
        }
        else
        {
            WarningString("Camera " + impl->cameraName + ": " + reason + "; showing the test pattern instead");
            impl->camera.reset();
        }
    }
    // Stays within 1 to 240, so the division in Loop never meets a zero.
    impl->fps = fps > 0 ? std::min(fps, 240) : 30;
    impl->sink = std::move(sink);
    m_Impl = std::move(impl);
    Impl* session = m_Impl.get();
    const int w = m_Width, h = m_Height;
    // The thread gets a plain pointer, valid because Close joins it before freeing the Impl, and
    // copies of the size, so it does not touch the session object.
    m_Impl->thread = std::thread([session, w, h] { session->Loop(w, h); });
    m_Error.clear();
    return true;
}

void WebCamSession::Start()
{
    if (m_Impl == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        // Set under the lock, or the thread could test the flag, miss the change and then sleep
        // through the notification.
        m_Impl->running = true;
    }
    m_Impl->wake.notify_all();
}

void WebCamSession::Pause()
{
    if (m_Impl == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        // `mutex` is released before `delivery` is taken; Deliver locks `delivery` first, so
        // holding both here could deadlock.
        m_Impl->running = false;
    }
    // Waits out a frame being handed over right now.
    std::lock_guard<std::mutex> wait(m_Impl->delivery);
}

bool WebCamSession::IsRunning() const
{
    if (m_Impl == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->running;
}

void WebCamSession::Close()
{
    if (m_Impl == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        m_Impl->quit = true;
    }
    m_Impl->wake.notify_all();
    // Waits for a sink call or camera read in progress; the Impl, and with it the camera, is freed
    // only after that.
    m_Impl->thread.join();
    m_Impl.reset();
}
