#pragma once

// Platform facts and requests of the script API that the host layer does not
// offer yet: the screen size and resolution request, cursor switches, URL
// opening, acceleration samples, the gyroscope, the
// device orientation, full-screen movies, the on-screen keyboard and the
// pending screenshot. Each is a small in-process state that the bindings read
// and write and that tests (or the host, once it grows these) set.
//
// TODO(core): replace with the host layer's screen manager, accelerometer,
// gyroscope, orientation, movie player, on-screen keyboard, URL opening,
// and screenshot queue once they land.

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

#include <string>
#include <vector>

namespace ExportPlatform
{
// Screen: current size in pixels and the pending resolution request.
struct ResolutionRequest
{
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    int preferredRefreshRate = 0;
    bool pending = false;
};
int GetScreenWidth();
int GetScreenHeight();
void SetScreenSize(int width, int height);
void RequestResolution(int width, int height, bool fullscreen, int preferredRefreshRate);
const ResolutionRequest& GetResolutionRequest();
void ClearResolutionRequest();
// Cursor switches: recorded only; the device has no cursor.
void SetCursorLock(bool locked);
void SetCursorVisible(bool visible);

// Opening a URL in the system: the last URL asked for.
void OpenURLInSystem(const std::string& url);
const std::string& GetLastOpenedURL();

// Acceleration: the samples of the latest input step, oldest first.
struct AccelerationEvent
{
    float x, y, z;
    float deltaTime;
};
Vector3f GetLatestAcceleration();
int CountAccelerationEvents();
bool CopyAccelerationEvent(int index, AccelerationEvent* out);
void SetAccelerationEvents(const std::vector<AccelerationEvent>& events);

// Gyroscope updates and device orientation.
int GetMainGyroIndex();
void SetGyroUpdatesEnabled(bool enabled);
bool GetGyroUpdatesEnabled();
int GetDeviceOrientation();
void SetDeviceOrientation(int orientation);

// Full-screen movies: the last movie started.
struct MovieRequest
{
    std::string path;
    ColorRGBA32 background;
    int controlMode = 0;
    int scalingMode = 0;
    bool isURL = false;
    int count = 0;
};
void StartFullScreenMovie(const std::string& path, const ColorRGBA32& background, int controlMode, int scalingMode,
                          bool isURL);
const MovieRequest& GetLastMovieRequest();

// The on-screen keyboard. One delegate serves every keyboard record: the
// latest shown keyboard's text and state.
class OnScreenKeyboard
{
public:
    OnScreenKeyboard(const std::string& text, int keyboardType, bool autocorrection, bool multiline, bool secure,
                     bool alert, const std::string& placeholder);
    ~OnScreenKeyboard();

    std::string GetText() const;
    void SetText(const std::string& text);
    void SetActive(bool active);

    int GetKeyboardType() const { return m_KeyboardType; }
    bool GetAutocorrection() const { return m_Autocorrection; }
    bool GetMultiline() const { return m_Multiline; }
    bool GetSecure() const { return m_Secure; }
    bool GetAlert() const { return m_Alert; }
    const std::string& GetPlaceholder() const { return m_Placeholder; }

private:
    void Show();

    std::string m_Text;
    int m_KeyboardType;
    bool m_Autocorrection;
    bool m_Multiline;
    bool m_Secure;
    bool m_Alert;
    std::string m_Placeholder;
};
bool HasKeyboardDelegate();
bool IsKeyboardVisible();
bool IsKeyboardDone();
// The user side of the keyboard: finishing it, and how many records live.
void SetKeyboardDone(bool done);
int GetLiveKeyboardCount();

// The single pending screenshot: the full path and the size factor.
void QueueScreenshot(const std::string& path, int superSize);
const std::string& GetPendingScreenshotPath();
int GetPendingScreenshotSuperSize();
}
