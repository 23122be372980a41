// The windowed player on a virtual X server: the engine's context draws
// straight into the window (no read-back), and what the X server shows in the
// window is the frame the headless player draws.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>
// After the test framework: the X headers define macros such as None.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
// The first window below `root` named `name`.
Window FindWindow(Display* display, Window root, const char* name)
{
    char* title = nullptr;
    if (XFetchName(display, root, &title) && title != nullptr)
    {
        const bool match = std::string(title) == name;
        XFree(title);
        if (match)
            return root;
    }
    Window parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count))
    {
        for (unsigned i = 0; i < count && found == 0; ++i)
            found = FindWindow(display, children[i], name);
        if (children != nullptr)
            XFree(children);
    }
    return found;
}

// What the X server shows in the window, as a frame picture.
bool CaptureWindow(const std::string& displayName, const char* name, Frame& frame)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr)
        return false;
    bool ok = false;
    if (Window window = FindWindow(display, DefaultRootWindow(display), name))
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        if (XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap))
        {
            frame.width = attributes.width;
            frame.height = attributes.height;
            frame.rgba.resize(size_t(frame.width) * frame.height * 4);
            auto channel = [](unsigned long pixel, unsigned long mask) {
                int shift = 0;
                while (mask != 0 && (mask & 1) == 0)
                    mask >>= 1, ++shift;
                return int(((pixel >> shift) & mask) * 255 / (mask != 0 ? mask : 1));
            };
            for (int y = 0; y < frame.height; ++y)
                for (int x = 0; x < frame.width; ++x)
                {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    unsigned char* p = &frame.rgba[(size_t(y) * frame.width + x) * 4];
                    p[0] = (unsigned char)channel(pixel, image->red_mask);
                    p[1] = (unsigned char)channel(pixel, image->green_mask);
                    p[2] = (unsigned char)channel(pixel, image->blue_mask);
                    p[3] = 255;
                }
            XDestroyImage(image);
            ok = true;
        }
    }
    XCloseDisplay(display);
    return ok;
}

TEST(WindowedPlayer, TheWindowShowsTheHeadlessFrame)
{
    // A virtual X server of our own, on a free display number it tells us.
    const VirtualXServer server("800x800x24");
    if (server.Display().empty())
        GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
    const std::string display = server.Display();

    // The seam level draws the same picture every frame. The application
    // resigns at tick 3: no frame runs after that and the window keeps the
    // last one presented.
    const TempFolder folder;
    const std::string timeline = WriteTextFile(folder, "resign.txt", "3 resign\n");
    ChildProcess player({ORDEL_PLAYER, "--window", "--frames", "1200", "--timeline", timeline, ORDEL_SEAM_DATA},
                        {"DISPLAY=" + display, "ORDEL_USER_FOLDER=" + (folder / "user")});
    ASSERT_TRUE(player.WaitForOutput("-> applicationWillResignActive()", 60.0)) << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("no window could be opened")) << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("drawing off-screen")) << player.Output();
    // The X server maps and exposes the window on its own time: on a loaded
    // machine the player may have resigned before the window can be read.
    Frame shown;
    bool captured = false;
    for (int attempt = 0; attempt < 100 && !(captured = CaptureWindow(display, "OrdelPlayer", shown)); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(captured) << player.Output();
    player.Stop();

    const PlayerRunResult headless =
        RunPlayer(folder, "--headless --frames 3 --write-frames " + (folder / "frames") + " " + ORDEL_SEAM_DATA);
    ASSERT_EQ(0, headless.status) << headless.output;
    Frame drawn;
    ASSERT_TRUE(LoadFrame(AppendPathName(folder / "frames", "frame-00003.png"), drawn)) << headless.output;

    ASSERT_EQ(drawn.width, shown.width);
    ASSERT_EQ(drawn.height, shown.height);
    int differing = 0;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            differing += !Near(drawn.At(x, y), shown.At(x, y), 3);
    EXPECT_EQ(0, differing);
}
} // namespace
