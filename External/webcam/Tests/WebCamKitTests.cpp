/*
 * Exercises the kit without needing a camera: rules and conversions are called directly, while
 * sessions run on the pattern, a temporary picture or paths that cannot stream. The device list
 * and the capture-node switch are process-wide state, so a test that uses devices installs its own
 * list first and empties it at the end. Session tests pass a sink that runs on the capture thread;
 * the test thread polls with WaitFor, then pauses or closes the session before it checks pixels.
 */
#include "External/webcam/WebCamKit.h"
#include "External/webcam/WebCamV4L2.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace
{
// Polls for about 2 seconds (400 x 5 ms) and asks once more at the end, so a condition that turns
// true during the last sleep still counts.
bool WaitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 400 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}
} // namespace

TEST(WebCamKit, PresetsFollowTheRequestedWidth)
{
    auto all = [](int) { return true; };
    // The distances from 500 to the widths 192, 480, 640 and 1280 are 308, 20, 140 and 780, so row
    // 1 wins; with row 1 refused below, row 2 at 140 beats row 0 at 308.
    EXPECT_EQ(1, ChooseWebCamPreset(500, all)); // 480 x 360
    EXPECT_EQ(3, ChooseWebCamPreset(2000, all)); // 1280 x 720
    EXPECT_EQ(0, ChooseWebCamPreset(0, all)); // 192 x 144
    // A row the session cannot use is passed over; none usable gives -1.
    EXPECT_EQ(2, ChooseWebCamPreset(500, [](int row) { return row != 1; }));
    EXPECT_EQ(-1, ChooseWebCamPreset(500, [](int) { return false; }));
}

TEST(WebCamKit, RepeatedNamesAreMadeUnique)
{
    // With capture nodes on, a machine's own cameras could join the list and the count of four
    // would not hold.
    SetWebCamCaptureNodesUsed(false);
    SetWebCamDevices({{"Camera", false, ""}, {"Camera", true, ""}, {"Camera", false, ""}, {"Other", false, ""}});
    const std::vector<WebCamDevice> listed = ListWebCamDevices();
    ASSERT_EQ(4u, listed.size());
    EXPECT_EQ("Camera", listed[0].name);
    EXPECT_EQ("Camera 1", listed[1].name);
    EXPECT_TRUE(listed[1].frontFacing);
    // The suffix grows on the name built so far: "Camera" is taken, then "Camera 1" is taken, so 2
    // is appended to that.
    EXPECT_EQ("Camera 1 2", listed[2].name);
    EXPECT_EQ("Other", listed[3].name);
    SetWebCamDevices({});
}

TEST(WebCamKit, SessionsDeliverPatternOrPictureFramesOnTheirOwnThreadUntilPaused)
{
    const std::string picture = ::testing::TempDir() + "ordel-webcam-" + std::to_string(getpid()) + ".ppm";
    {
        std::ofstream file(picture, std::ios::binary);
        file << "P6\n2 1\n255\n";
        file.write("\x10\x20\x30\xF0\xE0\xD0", 6);
    }
    SetWebCamCaptureNodesUsed(false);
    SetWebCamDevices({{"Pattern", false, ""}, {"Picture", false, picture}, {"Broken", false, picture + ".missing"}});
    std::mutex mutex;
    std::vector<uint32_t> last;
    std::atomic<int> frames{0};
    std::thread::id thread;
    auto sink = [&](const uint8_t* bgra, int width, int height, int rowBytes) {
        // The lock covers both the copy and the counter, so a reader holding it sees pixels that
        // belong to the current count.
        std::lock_guard<std::mutex> lock(mutex);
        last.assign(reinterpret_cast<const uint32_t*>(bgra), reinterpret_cast<const uint32_t*>(bgra) + width * height);
        EXPECT_EQ(width * 4, rowBytes);
        thread = std::this_thread::get_id();
        ++frames;
    };

    WebCamSession session;
    ASSERT_TRUE(session.Open(0, 100, 0, 120, sink)) << session.GetError();
    EXPECT_EQ(192, session.GetWidth());
    EXPECT_EQ(144, session.GetHeight());
    EXPECT_EQ(0, frames.load()) << "nothing before Start";
    session.Start();
    ASSERT_TRUE(WaitFor([&] { return frames.load() >= 3; }));
    session.Pause();
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_NE(std::this_thread::get_id(), thread);
        // The session numbers its frames from 0 and counts up only on delivery, so the last of n
        // frames has number n - 1. For number 2 the pixel at x = 40 is in bar (40 - 2) / 16 = 2,
        // cyan.
        const int shown = frames.load() - 1;
        EXPECT_EQ(WebCamPatternPixel(40, 7, shown), last[7 * 192 + 40]);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int paused = frames.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(paused, frames.load()) << "no frames while paused";

    // Opening again closes the paused session first. The buffer keeps its 192 x 144 pixels until a
    // new frame lands, so the wait below looks at its size.
    ASSERT_TRUE(session.Open(1, 640, 0, 60, sink)) << session.GetError();
    session.Start();
    ASSERT_TRUE(WaitFor([&] { std::lock_guard<std::mutex> lock(mutex); return last.size() == 640u * 480u; }));
    session.Close();
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(0xFF102030u, last[0]); // left half: the picture's first pixel, as BGRA
        EXPECT_EQ(0xFFF0E0D0u, last[639]);
    }
    EXPECT_FALSE(session.Open(2, 640, 0, 60, sink));
    EXPECT_NE(std::string::npos, session.GetError().find("not a binary PPM"));
    EXPECT_FALSE(session.Open(3, 640, 0, 60, sink));
    SetWebCamDevices({});
    remove(picture.c_str());
}

TEST(WebCamKit, YUYVBecomesBGRA)
{
    // One pixel pair (Y0 U Y1 V) of BT.601 limited-range YUYV and the two
    // BGRA pixels it must give, each channel within 1 of the reference.
    struct Case
    {
        const char* what;
        uint8_t yuyv[4];
        uint8_t bgra[8];
    };
    // The last row shows that dark luma is not raised to 16 first: 1.164 * (0 - 16) is about -19
    // and the zero chroma adds about 154 to green, which leaves 135, while red and blue clamp to
    // 0.
    const Case cases[] = {
        {"black", {16, 128, 16, 128}, {0, 0, 0, 255, 0, 0, 0, 255}},
        {"white", {235, 128, 235, 128}, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"mid grey", {126, 128, 126, 128}, {128, 128, 128, 255, 128, 128, 128, 255}},
        {"red", {81, 90, 81, 240}, {0, 0, 255, 255, 0, 0, 255, 255}},
        {"green", {145, 54, 145, 34}, {0, 255, 0, 255, 0, 255, 0, 255}},
        {"blue", {41, 240, 41, 110}, {255, 0, 0, 255, 255, 0, 0, 255}},
        {"each pixel its own luma, shared chroma", {16, 128, 235, 128}, {0, 0, 0, 255, 255, 255, 255, 255}},
        {"above white clamps", {255, 128, 255, 128}, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"red beyond range clamps", {81, 90, 81, 255}, {0, 0, 255, 255, 0, 0, 255, 255}},
        {"below black clamps", {0, 0, 0, 0}, {0, 135, 0, 255, 0, 135, 0, 255}},
    };
    for (const Case& c : cases)
    {
        uint8_t out[8];
        ConvertYUYVToBGRA(c.yuyv, 4, 2, 1, out, 8);
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(c.bgra[i], out[i], 1) << c.what << ", byte " << i;
    }
}

TEST(WebCamKit, YUYVRowsFollowTheirStridesAndAnOddWidthEndsOnHalfAPair)
{
    // Three pixels wide, two rows: each row is two pairs (8 bytes) padded to
    // 12; the output rows are padded to 16 bytes and the padding is kept.
    const uint8_t yuyv[24] = {16, 128, 235, 128, 81, 90, 0xEE, 240, 9, 9, 9, 9,
                              235, 128, 16, 128, 41, 240, 0xEE, 110, 9, 9, 9, 9};
    uint8_t out[32];
    memset(out, 0x55, sizeof(out));
    // 0xEE sits in the second luma slot of the last pair and 9 in the input padding, so reading
    // either would give a wrong colour. The third pixel must come from 81, 90, 240 (red) and 41,
    // 240, 110 (blue).
    ConvertYUYVToBGRA(yuyv, 12, 3, 2, out, 16);
    const uint8_t expected[32] = {0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 255, 0x55, 0x55, 0x55, 0x55,
                                  255, 255, 255, 255, 0, 0, 0, 255, 255, 0, 0, 255, 0x55, 0x55, 0x55, 0x55};
    for (int i = 0; i < 32; ++i)
        EXPECT_NEAR(expected[i], out[i], 1) << "byte " << i;
}

TEST(WebCamKit, PathsThatCannotStreamAreRefusedWithTheirReason)
{
    const std::string file = ::testing::TempDir() + "ordel-webcam-node-" + std::to_string(getpid());
    std::ofstream(file) << "not a device";
    struct Case
    {
        std::string path;
        const char* reason;
    };
    // Each row gets one step further than the one before: the path is missing, it exists but is no
    // character device, and it opens but does not answer the capability query.
    const Case cases[] = {
        {"/dev/ordel-no-such-video-node", "cannot be found"},
        {file, "not a device node"},
        {"/dev/null", "not a streaming video capture device"},
    };
    for (const Case& c : cases)
    {
        V4L2Capture capture;
        std::string reason;
        EXPECT_FALSE(capture.Open(c.path, 640, 480, reason)) << c.path;
        EXPECT_NE(std::string::npos, reason.find(c.reason)) << c.path << ": " << reason;
        EXPECT_EQ("", GetV4L2CaptureName(c.path)) << c.path;
    }
    remove(file.c_str());
}

TEST(WebCamKit, ACameraThatCannotStreamFallsBackToThePatternWithOneLogLine)
{
    SetWebCamDevices({{"Null", false, "", "/dev/null"}, {"Gone", false, "", "/dev/ordel-no-such-video-node"}});
    std::atomic<int> frames{0};
    std::atomic<uint32_t> firstPixel{0};
    auto sink = [&](const uint8_t* bgra, int, int, int) {
        // fetch_add returns the old count, so the pixel is stored for the first frame only.
        if (frames.fetch_add(1) == 0)
            firstPixel = reinterpret_cast<const uint32_t*>(bgra)[0];
    };
    struct Case
    {
        int index;
        const char* line;
    };
    const Case cases[] = {
        {0, "Camera 'Null' (/dev/null): it is not a streaming video capture device; showing the test pattern instead"},
        {1, "Camera 'Gone' (/dev/ordel-no-such-video-node): it cannot be found (No such file or directory); showing the "
            "test pattern instead"},
    };
    for (const Case& c : cases)
    {
        frames = 0;
        WebCamSession session;
        {
            LogCapture log;
            ASSERT_TRUE(session.Open(c.index, 640, 0, 120, sink)) << session.GetError();
            ASSERT_EQ(1u, log.Size());
            EXPECT_TRUE(log.Contains(c.line)) << log.Entries()[0].message;
        }
        EXPECT_EQ(640, session.GetWidth());
        EXPECT_EQ(480, session.GetHeight());
        session.Start();
        ASSERT_TRUE(WaitFor([&] { return frames.load() >= 1; }));
        // The counter rises before the pixel is stored; Close joins the capture thread, so the
        // store is finished when it is read.
        session.Close();
        EXPECT_EQ(WebCamPatternPixel(0, 0, 0), firstPixel.load());
    }
    SetWebCamDevices({});
}
