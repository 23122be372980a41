#include "Runtime/Export/ExportPlatform.h"

namespace ExportPlatform
{
namespace
{
int gScreenWidth = 480;
int gScreenHeight = 320;
ResolutionRequest gResolutionRequest;
bool gCursorLocked = false;
bool gCursorVisible = true;
std::string gLastOpenedURL;
std::vector<AccelerationEvent> gAccelerationEvents;
bool gGyroEnabled = false;
int gDeviceOrientation = 0;
MovieRequest gLastMovie;
std::string gPendingScreenshot;
int gPendingScreenshotSuperSize = 0;

// The keyboard delegate: the text and state of the keyboard shown last.
struct KeyboardDelegate
{
    bool exists = false;
    bool visible = false;
    bool done = false;
    std::string text;
    const OnScreenKeyboard* owner = nullptr;
} gKeyboard;
int gLiveKeyboards = 0;
}

int GetScreenWidth() { return gScreenWidth; }
int GetScreenHeight() { return gScreenHeight; }
void SetScreenSize(int width, int height)
{
    gScreenWidth = width;
    gScreenHeight = height;
}
void RequestResolution(int width, int height, bool fullscreen, int preferredRefreshRate)
{
    gResolutionRequest.width = width;
    gResolutionRequest.height = height;
    gResolutionRequest.fullscreen = fullscreen;
    gResolutionRequest.preferredRefreshRate = preferredRefreshRate;
    gResolutionRequest.pending = true;
}
const ResolutionRequest& GetResolutionRequest() { return gResolutionRequest; }
void ClearResolutionRequest() { gResolutionRequest = ResolutionRequest(); }
void SetCursorLock(bool locked) { gCursorLocked = locked; }
void SetCursorVisible(bool visible) { gCursorVisible = visible; }

void OpenURLInSystem(const std::string& url) { gLastOpenedURL = url; }
const std::string& GetLastOpenedURL() { return gLastOpenedURL; }

Vector3f GetLatestAcceleration()
{
    if (gAccelerationEvents.empty())
        return Vector3f::zero;
    const AccelerationEvent& latest = gAccelerationEvents.back();
    return Vector3f(latest.x, latest.y, latest.z);
}
int CountAccelerationEvents() { return int(gAccelerationEvents.size()); }
bool CopyAccelerationEvent(int index, AccelerationEvent* out)
{
    if (index < 0 || index >= int(gAccelerationEvents.size()))
        return false;
    *out = gAccelerationEvents[index];
    return true;
}
void SetAccelerationEvents(const std::vector<AccelerationEvent>& events) { gAccelerationEvents = events; }

int GetMainGyroIndex() { return 0; }
void SetGyroUpdatesEnabled(bool enabled) { gGyroEnabled = enabled; }
bool GetGyroUpdatesEnabled() { return gGyroEnabled; }
int GetDeviceOrientation() { return gDeviceOrientation; }
void SetDeviceOrientation(int orientation) { gDeviceOrientation = orientation; }

void StartFullScreenMovie(const std::string& path, const ColorRGBA32& background, int controlMode, int scalingMode,
                          bool isURL)
{
    int count = gLastMovie.count + 1;
    gLastMovie.path = path;
    gLastMovie.background = background;
    gLastMovie.controlMode = controlMode;
    gLastMovie.scalingMode = scalingMode;
    gLastMovie.isURL = isURL;
    gLastMovie.count = count;
}
const MovieRequest& GetLastMovieRequest() { return gLastMovie; }

OnScreenKeyboard::OnScreenKeyboard(const std::string& text, int keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, const std::string& placeholder)
    : m_Text(text), m_KeyboardType(keyboardType), m_Autocorrection(autocorrection), m_Multiline(multiline),
      m_Secure(secure), m_Alert(alert), m_Placeholder(placeholder)
{
    ++gLiveKeyboards;
    Show();
}

OnScreenKeyboard::~OnScreenKeyboard()
{
    --gLiveKeyboards;
    if (gKeyboard.owner == this)
    {
        gKeyboard.visible = false;
        gKeyboard.owner = nullptr;
    }
}

void OnScreenKeyboard::Show()
{
    gKeyboard.exists = true;
    gKeyboard.visible = true;
    gKeyboard.done = false;
    gKeyboard.text = m_Text;
    gKeyboard.owner = this;
}

std::string OnScreenKeyboard::GetText() const
{
    return gKeyboard.owner == this ? gKeyboard.text : m_Text;
}

void OnScreenKeyboard::SetText(const std::string& text)
{
    m_Text = text;
    if (gKeyboard.owner == this)
        gKeyboard.text = text;
}

void OnScreenKeyboard::SetActive(bool active)
{
    if (active)
        Show();
    else if (gKeyboard.owner == this)
        gKeyboard.visible = false;
}

bool HasKeyboardDelegate() { return gKeyboard.exists; }
bool IsKeyboardVisible() { return gKeyboard.exists && gKeyboard.visible; }
bool IsKeyboardDone() { return gKeyboard.exists && gKeyboard.done; }
void SetKeyboardDone(bool done)
{
    gKeyboard.done = done;
    if (done)
        gKeyboard.visible = false;
}
int GetLiveKeyboardCount() { return gLiveKeyboards; }

void QueueScreenshot(const std::string& path, int superSize)
{
    gPendingScreenshot = path;
    gPendingScreenshotSuperSize = superSize;
}
const std::string& GetPendingScreenshotPath() { return gPendingScreenshot; }
int GetPendingScreenshotSuperSize() { return gPendingScreenshotSuperSize; }
}
