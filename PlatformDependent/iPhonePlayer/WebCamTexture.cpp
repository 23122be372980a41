/*
 * Moves camera frames from a capture session into a video texture. Play opens the session on first
 * use, and its callback, ReceiveFrame, copies each frame into a pending buffer; UpdateFrame later
 * flips that copy into the frame buffer and uploads it. The pending pixels, their size and the
 * updated flag are shared between the two sides under m_FrameMutex. The device list must be
 * installed by ConnectWebCams before a device can be found.
 */
#include "PlatformDependent/iPhonePlayer/WebCamTexture.h"

#include "External/webcam/WebCamKit.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

WebCamTexture::WebCamTexture(MemLabelId label, ObjectCreationMode mode)
    : BaseVideoTexture(label, mode)
{
}

// Members are destroyed in reverse order of declaration, so without the explicit reset m_Pending
// and the mutex would go before the session.
WebCamTexture::~WebCamTexture()
{
    // The capture thread ends before the buffers it writes go.
    m_Session.reset();
}

int WebCamTexture::FindDevice() const
{
    const std::vector<WebCamDevice> devices = ListWebCamDevices();
    if (m_DeviceName.empty())
    {
        if (devices.empty())
        {
            ErrorString("No available webcams are found. Either there is no webcam connected, or they are all in use "
                        "by other applications (like Skype).");
            return -1;
        }
        return 0;
    }
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].name == m_DeviceName)
            return int(i);
    ErrorString("Cannot find webcam device " + m_DeviceName + ".");
    return -1;
}

bool WebCamTexture::CreateCapture()
{
    const int index = FindDevice();
    if (index < 0)
        return false;
    // The session stays local until Open succeeds, so after a failure m_Session is still null and
    // the next Play tries again.
    std::unique_ptr<WebCamSession> session(new WebCamSession());
    if (!session->Open(index, m_RequestedWidth, m_RequestedHeight, int(m_RequestedFPS),
                       [this](const uint8_t* bgra, int width, int height, int rowBytes) {
                           ReceiveFrame(bgra, width, height, rowBytes);
                       }))
    {
        ErrorString(session->GetError());
        return false;
    }
    m_Session = std::move(session);
    return true;
}

void WebCamTexture::ReceiveFrame(const uint8_t* bgra, int width, int height, int rowBytes)
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_Pending.resize(size_t(width) * height);
    // Rows are copied singly because the source may be padded: with width 100 and rowBytes 448,
    // row 2 is read at byte 896 and stored at pixel 200.
    for (int row = 0; row < height; ++row)
        std::memcpy(&m_Pending[size_t(row) * width], bgra + size_t(row) * rowBytes, size_t(width) * 4);
    m_PendingWidth = width;
    m_PendingHeight = height;
    m_IsUpdated = true;
}

void WebCamTexture::UpdateFrame()
{
    if (m_Session == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    if (!m_IsUpdated)
        return;
    if (GetImageBuffer() == nullptr || m_PendingWidth != m_VideoWidth || m_PendingHeight != m_VideoHeight)
        InitVideoMemory(m_PendingWidth, m_PendingHeight);
    // Fetched only after InitVideoMemory may have run. If it is null, m_IsUpdated stays set and
    // the next call tries the same frame again.
    uint32_t* buffer = GetImageBuffer();
    if (buffer == nullptr)
        return;
    // Camera rows come top first; the frame buffer keeps the bottom row first.
    for (int row = 0; row < m_PendingHeight; ++row)
        std::memcpy(buffer + size_t(m_PendingHeight - 1 - row) * GetPaddedWidth(), &m_Pending[size_t(row) * m_PendingWidth],
                    size_t(m_PendingWidth) * 4);
    m_IsUpdated = false;
    UploadTextureData();
}

void WebCamTexture::Play()
{
    if (m_Session != nullptr || CreateCapture())
        m_Session->Start();
    BaseVideoTexture::Play();
}

void WebCamTexture::Pause()
{
    if (m_Session != nullptr)
        m_Session->Pause();
    BaseVideoTexture::Pause();
}

void WebCamTexture::Stop()
{
    if (m_Session != nullptr)
    {
        // Reset before the lock is taken: the capture thread may be waiting for m_FrameMutex in
        // ReceiveFrame, and ending it while holding that mutex could deadlock.
        m_Session.reset();
        std::lock_guard<std::mutex> lock(m_FrameMutex);
        // Drops a frame not yet shown, so a later Play doesn't begin with an old picture.
        m_IsUpdated = false;
        ReleaseVideoMemory();
    }
    BaseVideoTexture::Stop();
}

namespace
{
std::string gPictureFile;
}

void SetWebCamPictureFile(const std::string& path)
{
    gPictureFile = path;
}

void ConnectWebCams()
{
    // The back camera comes first, so it is the one an empty device name selects.
    std::vector<WebCamDevice> devices = {{"Back Camera", false, ""}};
    if (!gPictureFile.empty())
        devices.push_back({"Front Camera", true, gPictureFile});
    SetWebCamDevices(devices);
}

WebCamTexture* CreateWebCamTexture(MemLabelId label, ObjectCreationMode mode)
{
    WebCamTexture* texture = AllocateRuntimeInstanceID(NewObject<WebCamTexture>(label, mode));
    texture->Reset();
    return texture;
}
