#pragma once

// The launch screen: the picture the player shows from window creation until
// the run loop is prepared, and the activity indicator drawn over it while
// the first level loads. The picture is "<bundle>/<name>.png" for the launch
// image name of the current orientation; it is turned to stay upright on the
// device while the view turns with the interface. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

// What the launch image's name depends on.
struct LaunchImageDevice
{
    bool iPad = false;
    float screenHeightPoints = 480.0f; // the main screen's portrait height
    float screenScale = 1.0f;
    // The orientations the application supports (the player settings' enabled set).
    bool portraitSupported = true;
    bool landscapeSupported = true;
};

// "Default" + middle part + "@2x" above scale 1. On an iPad the middle part is
// "-Portrait" for portrait codes (and for every code when no landscape
// orientation is supported), else "-Landscape"; elsewhere "-568h" on a
// 568-point-high screen, else nothing.
std::string LaunchImageName(int orientation, const LaunchImageDevice& device);

struct LaunchViewState
{
    bool exists = false;
    std::string imageName;
    // The picture, top row first, RGBA; empty when the bundle has none.
    int imageWidth = 0, imageHeight = 0;
    std::vector<uint8_t> pixels;
    // The rotation table's entry the view is turned by (1 identity, 2 by pi,
    // 3 by pi/2, 4 by -pi/2), its centre and bounds in the GL view's points.
    int transform = 1;
    float centerX = 0, centerY = 0, boundsWidth = 0, boundsHeight = 0;
};

struct ActivityIndicatorState
{
    bool exists = false;
    bool animating = false;
    int style = -1;
    float centerX = 0, centerY = 0;
};

// Made with the window: the view covers the screen (portrait points); an
// indicator of the style is added when the style is 0 or more.
void CreateLaunchView(float screenWidth, float screenHeight, int activityIndicatorStyle);
// The picture named `name` from the bundle (missing or unreadable: none).
void SetLaunchImage(const std::string& bundlePath, const std::string& name);
// Turns the view upright for the interface orientation `code` of a GL view of
// the screen's portrait size: code 2 by the table's entry 2 centred at
// (w/2, h/2), codes 3 and 4 by the other landscape code's entry centred at
// (h/2, w/2), code 1 unturned; the bounds are the screen's.
void TurnLaunchViewUpright(int code, float screenWidth, float screenHeight);
// The indicator in the middle of a view of that size.
void CentreActivityIndicator(float viewWidth, float viewHeight);
// Draws the picture into the current framebuffer (the GL view's surface of
// width x height pixels at `scale` pixels per point), on an OpenGL ES 2.0 or
// 1.1 context. False without a picture.
bool DrawLaunchView(int surfaceWidth, int surfaceHeight, float scale);
// At run-loop preparation: the view and the indicator go.
void RemoveLaunchView();
const LaunchViewState& GetLaunchView();
const ActivityIndicatorState& GetActivityIndicator();
