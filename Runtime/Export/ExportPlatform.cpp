/*
 * Keeps the latest platform requests in variables shared by these functions, so that they can be
 * read back, and passes opened URLs and movies on to functions plugged in at run time. Without
 * such a function a request is still recorded. Screenshots are only recorded here, and one stays
 * pending until it is cleared or replaced.
 */
#include "Runtime/Export/ExportPlatform.h"

namespace ExportPlatform
{
namespace
{
HostCalls gHost = {};
std::string gLastOpenedURL;
int gDeviceOrientation = 0;
MovieRequest gLastMovie;
FullScreenMovieStarter* gMovieStarter = nullptr;
std::string gPendingScreenshot;
int gPendingScreenshotSuperSize = 0;
}

void SetHostCalls(const HostCalls& calls)
{
    gHost = calls;
}

void OpenURLInSystem(const std::string& url)
{
    gLastOpenedURL = url;
    if (gHost.openURL != nullptr)
        gHost.openURL(url);
}

const std::string& GetLastOpenedURL() { return gLastOpenedURL; }

int GetDeviceOrientation()
{
    // An installed host function wins, so the stored orientation shows only while there is none.
    return gHost.getDeviceOrientation != nullptr ? gHost.getDeviceOrientation() : gDeviceOrientation;
}

void SetDeviceOrientation(int orientation) { gDeviceOrientation = orientation; }

void StartFullScreenMovie(const std::string& path, const ColorRGBA32& background, int controlMode, int scalingMode,
                          bool isURL)
{
    // Goes up with each request, so a repeat of the same movie can be told from the one before.
    int count = gLastMovie.count + 1;
    gLastMovie.path = path;
    gLastMovie.background = background;
    gLastMovie.controlMode = controlMode;
    gLastMovie.scalingMode = scalingMode;
    gLastMovie.isURL = isURL;
    gLastMovie.count = count;
    if (gMovieStarter != nullptr)
        gMovieStarter(path, background, controlMode, scalingMode, isURL);
}
void SetFullScreenMovieStarter(FullScreenMovieStarter* starter) { gMovieStarter = starter; }
const MovieRequest& GetLastMovieRequest() { return gLastMovie; }

void QueueScreenshot(const std::string& path, int superSize)
{
    gPendingScreenshot = path;
    gPendingScreenshotSuperSize = superSize;
}
// The path doubles as the pending flag: queueing an empty path leaves nothing pending.
bool IsScreenshotPending() { return !gPendingScreenshot.empty(); }
const std::string& GetPendingScreenshotPath() { return gPendingScreenshot; }
int GetPendingScreenshotSuperSize() { return gPendingScreenshotSuperSize; }
void ClearPendingScreenshot()
{
    gPendingScreenshot.clear();
    gPendingScreenshotSuperSize = 0;
}
}
