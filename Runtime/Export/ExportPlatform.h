#pragma once

// Platform facts and requests of the script API that the host layer does not
// offer yet: URL opening, the device orientation, full-screen movies and the
// pending screenshot. Each is a small in-process state that the bindings read
// and write and that tests (or the host, once it grows these) set.
//
// TODO(core): replace with the host layer's device orientation, movie player,
// URL opening and screenshot queue once they land.

#include "Runtime/Math/Color.h"

#include <string>

namespace ExportPlatform
{
// Opening a URL in the system: the last URL asked for.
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

// The single pending screenshot: the full path and the size factor.
void QueueScreenshot(const std::string& path, int superSize);
const std::string& GetPendingScreenshotPath();
int GetPendingScreenshotSuperSize();
}
