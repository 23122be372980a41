#include "External/webcam/WebCamKit.h"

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
    EXPECT_EQ(1, ChooseWebCamPreset(500, all)); // 480 x 360
    EXPECT_EQ(3, ChooseWebCamPreset(2000, all)); // 1280 x 720
    EXPECT_EQ(0, ChooseWebCamPreset(0, all)); // 192 x 144
    // A row the session cannot use is passed over; none usable gives -1.
    EXPECT_EQ(2, ChooseWebCamPreset(500, [](int row) { return row != 1; }));
    EXPECT_EQ(-1, ChooseWebCamPreset(500, [](int) { return false; }));
}

TEST(WebCamKit, RepeatedNamesAreMadeUnique)
{
    SetWebCamDevices({{"Camera", false, ""}, {"Camera", true, ""}, {"Camera", false, ""}, {"Other", false, ""}});
    const std::vector<WebCamDevice> listed = ListWebCamDevices();
    ASSERT_EQ(4u, listed.size());
    EXPECT_EQ("Camera", listed[0].name);
    EXPECT_EQ("Camera 1", listed[1].name);
    EXPECT_TRUE(listed[1].frontFacing);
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
    SetWebCamDevices({{"Pattern", false, ""}, {"Picture", false, picture}, {"Broken", false, picture + ".missing"}});
    std::mutex mutex;
    std::vector<uint32_t> last;
    std::atomic<int> frames{0};
    std::thread::id thread;
    auto sink = [&](const uint8_t* bgra, int width, int height, int rowBytes) {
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
        const int shown = frames.load() - 1;
        EXPECT_EQ(WebCamPatternPixel(40, 7, shown), last[7 * 192 + 40]);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int paused = frames.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(paused, frames.load()) << "no frames while paused";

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
