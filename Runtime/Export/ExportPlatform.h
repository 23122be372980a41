#pragma once

// Platform requests and facts of the script API that belong to the host:
// URL opening, the device orientation, full-screen movies and the pending
// screenshot. The bindings call these; the host installs the calls that
// reach the device (SetHostCalls) at start-up. Without a host (tests) each
// is a small in-process state the bindings read and write.

#include "Runtime/Math/Color.h"

#include <string>

namespace ExportPlatform
{
// What the host answers; a null member keeps the in-process state.
struct HostCalls
{
    void (*openURL)(const std::string& url);
    int (*getDeviceOrientation)();
};
void SetHostCalls(const HostCalls& calls);

// Opening a URL in the system: remembered as the last URL, then handed to the host.
void OpenURLInSystem(const std::string& url);
const std::string& GetLastOpenedURL();

// Device orientation: the platform's code (0-6), unchanged.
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
// The host's movie player, called after the request is recorded (installed
// by the player's start-up; null: recorded only).
typedef void FullScreenMovieStarter(const std::string& path, const ColorRGBA32& background, int controlMode,
                                    int scalingMode, bool isURL);
void SetFullScreenMovieStarter(FullScreenMovieStarter* starter);

// The single pending screenshot: the full path and the size factor. The
// host takes it at the end of a frame and clears it.
void QueueScreenshot(const std::string& path, int superSize);
bool IsScreenshotPending();
const std::string& GetPendingScreenshotPath();
int GetPendingScreenshotSuperSize();
void ClearPendingScreenshot();
}
