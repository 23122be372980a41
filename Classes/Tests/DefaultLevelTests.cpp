// The player on its default data, as a user sees it: the frame shows the lit,
// textured cube over the camera's background, the cube turns from frame to
// frame, a tap on the cube (found by a ray cast) reaches the cube's script,
// the cube's looping hum can be recorded, the script's GUI label and Reverse
// button sit at the top left, and sparks rise from the cube on both devices.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
PlayerRunResult RunDefaultLevel(const TempFolder& folder, const std::string& arguments)
{
    return RunPlayer(folder, arguments + " " + ORDEL_DEFAULT_DATA);
}

// The camera's background colour (0.19, 0.30, 0.47) in bytes.
const Pixel kBackground = {48, 77, 120};

// Pixels of the square of half size `half` around the frame's centre that differ.
int CountDifferentPixels(const Frame& a, const Frame& b, int half)
{
    int count = 0;
    for (int y = a.height / 2 - half; y < a.height / 2 + half; ++y)
        for (int x = a.width / 2 - half; x < a.width / 2 + half; ++x)
            if (!Near(a.At(x, y), b.At(x, y), 24))
                ++count;
    return count;
}

TEST(DefaultLevel, FrameShowsTheLitTexturedCubeOverTheBackground)
{
    const TempFolder folder;
    const std::string frames = folder / "lit";
    const PlayerRunResult run = RunDefaultLevel(folder, "--headless --frames 3 --write-frames " + frames + " --every 3");
    ASSERT_EQ(0, run.status) << run.output;
    Frame frame;
    ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00003.png"), frame)) << run.output;
    ASSERT_EQ(320, frame.width);
    ASSERT_EQ(480, frame.height);

    // The corners are the camera's background.
    const int corners[][2] = {{2, 2}, {frame.width - 3, 2}, {2, frame.height - 3}, {frame.width - 3, frame.height - 3}};
    for (const auto& c : corners)
    {
        const Pixel p = frame.At(c[0], c[1]);
        EXPECT_TRUE(Near(p, kBackground, 4)) << c[0] << "," << c[1] << ": " << p.r << " " << p.g << " " << p.b;
    }

    // Around the centre the cube covers the background, and the light makes
    // its white texels bright: ambient light alone leaves them below half.
    int cube = 0, bright = 0, warm = 0;
    for (int y = frame.height / 2 - 30; y < frame.height / 2 + 30; ++y)
        for (int x = frame.width / 2 - 30; x < frame.width / 2 + 30; ++x)
        {
            const Pixel p = frame.At(x, y);
            cube += !Near(p, kBackground, 24);
            bright += std::min(p.r, std::min(p.g, p.b)) > 200;
            // The texture's orange squares.
            warm += p.r > p.b + 80;
        }
    EXPECT_EQ(3600, cube);
    EXPECT_GT(bright, 200);
    EXPECT_GT(warm, 200);
    EXPECT_NE(std::string::npos, run.output.find("Spinner: started")) << run.output;
}

TEST(DefaultLevel, CubeTurnsBetweenFrames)
{
    const TempFolder folder;
    const std::string frames = folder / "turning";
    const PlayerRunResult run = RunDefaultLevel(folder, "--headless --realtime --frames 30 --write-frames " + frames + " --every 15");
    ASSERT_EQ(0, run.status) << run.output;
    Frame first, later;
    ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00000.png"), first)) << run.output;
    ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00015.png"), later)) << run.output;
    EXPECT_GT(CountDifferentPixels(first, later, 80), 500);
    // Away from the cube nothing moves.
    EXPECT_TRUE(Near(first.At(5, 5), later.At(5, 5), 0));
}

// Bright texels of the cube tinted green by the script: green well above red and blue.
int CountGreenTinted(const Frame& frame)
{
    int count = 0;
    for (int y = frame.height / 2 - 40; y < frame.height / 2 + 40; ++y)
        for (int x = frame.width / 2 - 40; x < frame.width / 2 + 40; ++x)
        {
            const Pixel p = frame.At(x, y);
            count += p.g > 150 && p.g > p.r + 50 && p.g > p.b + 50;
        }
    return count;
}

TEST(DefaultLevel, TapOnTheCubeTurnsItAndATapBesideItDoesNot)
{
    const TempFolder folder;
    const std::string frames = folder / "tapped";
    // The script casts a ray through the touch: a tap beside the cube (near
    // the middle of the screen, but off it) misses; the one on it hits.
    const std::string timeline = WriteTextFile(folder, "tap.txt", "2 tap 0 236 330\n4 tap 1 160 240\n");
    const PlayerRunResult run = RunDefaultLevel(folder, "--headless --frames 8 --write-frames " + frames + " --every 4 --timeline " + timeline);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ(1, CountOccurrences(run.output, "Spinner: tap on the cube, turning right")) << run.output;
    EXPECT_EQ(0, CountOccurrences(run.output, "turning left")) << run.output;
    // The script reaches the cube's sparks (prewarmed, so some are in the air).
    const size_t sparks = run.output.find(" sparks in the air");
    ASSERT_NE(std::string::npos, sparks) << run.output;
    const size_t number = run.output.rfind("Spinner: ", sparks) + std::strlen("Spinner: ");
    EXPECT_GT(std::atoi(run.output.c_str() + number), 0) << run.output;

    // The frame drawn before the tap is untinted, the one after it green.
    Frame before, after;
    ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00000.png"), before)) << run.output;
    ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00008.png"), after)) << run.output;
    EXPECT_EQ(0, CountGreenTinted(before));
    EXPECT_GT(CountGreenTinted(after), 200);
}

TEST(DefaultLevel, TheCubesLoopingHumIsRecorded)
{
    const TempFolder folder;
    const std::string wav = folder / "hum.wav";
    const PlayerRunResult run = RunDefaultLevel(folder, "--headless --realtime --frames 50 --write-audio " + wav);
    ASSERT_EQ(0, run.status) << run.output;
    std::vector<short> samples;
    int channels = 0;
    ASSERT_TRUE(LoadWav(wav, samples, channels)) << run.output;
    ASSERT_EQ(2, channels);
    // More than one pass of the half-second hum (22050 frames at 44100 Hz),
    // loud enough to hear, and each pass the same as the one before.
    const size_t frames = samples.size() / 2, period = 22050, window = 4000;
    ASSERT_GT(frames, period + 8000) << run.output;
    size_t start = 0;
    while (start < frames && samples[start * 2] == 0)
        ++start;
    ASSERT_LT(start + period + window, frames);
    double energy = 0.0, difference = 0.0;
    for (size_t f = start + 100; f < start + 100 + window; ++f)
    {
        const double a = samples[f * 2], b = samples[(f + period) * 2];
        energy += a * a;
        difference += (a - b) * (a - b);
    }
    EXPECT_GT(std::sqrt(energy / window), 0.02 * 32768.0);
    EXPECT_LT(difference, energy * 1e-4);
}

// The script's GUI: a label at (10, 10, 200, 24) and a button at (10, 40,
// 120, 36), screen coordinates from the top left.
struct GUIRect
{
    int x, y, width, height;
};
const GUIRect kLabelRect = {10, 10, 200, 24};
const GUIRect kButtonRect = {10, 40, 120, 36};

// The button's panel: grey, well apart from the background.
int CountPanelPixels(const Frame& frame, const GUIRect& r)
{
    int count = 0;
    for (int y = r.y + 3; y < r.y + r.height - 3; ++y)
        for (int x = r.x + 3; x < r.x + r.width - 3; ++x)
        {
            const Pixel p = frame.At(x, y);
            count += std::abs(p.r - p.g) < 16 && std::abs(p.g - p.b) < 16 && p.r > 60 && p.r < 140;
        }
    return count;
}

// Light text pixels.
int CountTextPixels(const Frame& frame, const GUIRect& r)
{
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
        {
            const Pixel p = frame.At(x, y);
            count += std::min(p.r, std::min(p.g, p.b)) > 170;
        }
    return count;
}

TEST(DefaultLevel, GUIShowsALabelAndAButtonAtTheTopLeft)
{
    const TempFolder folder;
    const std::string frames = folder / "gui";
    const PlayerRunResult run = RunDefaultLevel(folder, "--headless --frames 3 --write-frames " + frames + " --every 3");
    ASSERT_EQ(0, run.status) << run.output;
    Frame frame;
    ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00003.png"), frame)) << run.output;
    // Most of the button's inside is its panel, with the word in light text.
    const int inside = (kButtonRect.width - 6) * (kButtonRect.height - 6);
    EXPECT_GT(CountPanelPixels(frame, kButtonRect), inside * 2 / 3);
    EXPECT_GT(CountTextPixels(frame, kButtonRect), 20);
    EXPECT_GT(CountTextPixels(frame, kLabelRect), 40);
    // Nothing of the GUI outside its rectangles (the frame's right half up there).
    const GUIRect right = {240, 10, 70, 70};
    EXPECT_EQ(0, CountTextPixels(frame, right));
    EXPECT_EQ(0, CountPanelPixels(frame, right));
}

TEST(DefaultLevel, ButtonReversesTheSpinnerAndTheLabelFollows)
{
    const TempFolder folder;
    const std::string frames = folder / "button";
    // A tap on the button; one where it would be if rows were counted from
    // the bottom misses it (and the cube).
    const std::string timeline = WriteTextFile(folder, "button.txt", "2 tap 0 40 58\n4 tap 1 40 422\n");
    const PlayerRunResult run = RunDefaultLevel(folder, "--headless --frames 8 --write-frames " + frames + " --every 8 --timeline " + timeline);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ(1, CountOccurrences(run.output, "Spinner: button, turning right")) << run.output;
    EXPECT_EQ(0, CountOccurrences(run.output, "turning left")) << run.output;
    EXPECT_EQ(0, CountOccurrences(run.output, "tap on the cube")) << run.output;

    Frame before, after;
    ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00000.png"), before)) << run.output;
    ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00008.png"), after)) << run.output;
    EXPECT_EQ(0, CountGreenTinted(before));
    EXPECT_GT(CountGreenTinted(after), 200);
    // "Turning left" became "Turning right".
    int changed = 0;
    for (int y = kLabelRect.y; y < kLabelRect.y + kLabelRect.height; ++y)
        for (int x = kLabelRect.x; x < kLabelRect.x + kLabelRect.width; ++x)
            changed += !Near(before.At(x, y), after.At(x, y), 24);
    EXPECT_GT(changed, 20);
}

// Warm spark pixels in the rows above the cube that the turning cube never
// reaches (its corners stay within 84 pixels of the centre).
int CountSparkPixels(const Frame& frame)
{
    int count = 0;
    for (int y = 90; y < 150; ++y)
        for (int x = 10; x < 200; ++x)
        {
            const Pixel p = frame.At(x, y);
            count += p.r > 110 && p.r > p.b + 30 && p.g > 90;
        }
    return count;
}

TEST(DefaultLevel, TheCubeGivesOffSparksOnBothDevices)
{
    for (const char* device : {"", " --gles1"})
    {
        const TempFolder folder;
        const std::string frames = folder / "sparks";
        const PlayerRunResult run =
            RunDefaultLevel(folder, std::string("--headless --frames 40 --write-frames ") + frames + " --every 40" + device);
        ASSERT_EQ(0, run.status) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(*device != '\0' ? "Creating OpenGLES1.x graphics device"
                                                                      : "Creating OpenGLES2.0 graphics device"));
        Frame frame;
        ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00040.png"), frame)) << run.output;
        EXPECT_GT(CountSparkPixels(frame), 100) << device;
        // The corners stay the camera's background.
        EXPECT_TRUE(Near(frame.At(2, 2), kBackground, 4)) << device;
        EXPECT_TRUE(Near(frame.At(frame.width - 3, frame.height - 3), kBackground, 4)) << device;
    }
}
} // namespace
