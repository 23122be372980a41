#pragma once

// A texture whose pixels come from a camera of the camera kit
// (External/webcam): the device chosen by name (empty: the first), started,
// paused and stopped with the video texture's Play, Pause and Stop. Frames
// arrive on the capture thread into a pending copy; once per frame
// (UpdateVideoTextures, the player loop's video-texture step) the newest one
// goes into the frame buffer, rows flipped to bottom first, and is uploaded.
// The frame buffer is (re)sized from the first frame and whenever the
// camera's frame size changes.

#include "Runtime/Graphics/BaseVideoTexture.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class WebCamSession;

class WebCamTexture : public BaseVideoTexture
{
public:
    WebCamTexture(MemLabelId label, ObjectCreationMode mode);
    ~WebCamTexture() override;

    void SetDevice(const std::string& name) { m_DeviceName = name; }
    const std::string& GetDevice() const { return m_DeviceName; }
    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }

    void UpdateFrame() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetBufferTextureFormat() const override { return kTexFormatBGRA32; }

    // Whether a capture session exists (Play made one, Stop ended it).
    bool HasCapture() const { return m_Session != nullptr; }
    // The device's index for the name, -1 (and the error logged) when there is none.
    int FindDevice() const;

private:
    bool CreateCapture();
    void ReceiveFrame(const uint8_t* bgra, int width, int height, int rowBytes);

    std::string m_DeviceName;
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    std::unique_ptr<WebCamSession> m_Session;

    // Shared with the capture thread.
    std::mutex m_FrameMutex;
    std::vector<uint32_t> m_Pending;
    int m_PendingWidth = 0;
    int m_PendingHeight = 0;
    bool m_IsUpdated = false;
};

WebCamTexture* CreateWebCamTexture(MemLabelId label, ObjectCreationMode mode);

// The host's cameras: a back camera showing the kit's test pattern and, when
// a picture file is given (the player's --camera-picture), a front camera
// showing it. Installed by the player's start-up.
void SetWebCamPictureFile(const std::string& path);
void ConnectWebCams();
