// The stage played by the player on both devices: the movie overlay's
// walkthrough, whose pictures show the movie texture's colours through the
// YUV shader (a program on ES 2.0, combiner passes on ES 1.1) over the
// whole screen, its picture edge to edge without the padding of its coded
// frames, and the scene again once a touch has closed it; and the
// interlude's full-screen movie, whose sound track is heard in the recorded
// mix with its pictures, while the game's sound is faded out.

#include "Classes/Tests/PlayerRun.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
// The movie's quadrants: red and green above, blue and white below.
const struct
{
    int x, y;
    Pixel colour;
} kQuadrants[] = {{80, 120, {255, 0, 0}}, {240, 120, {0, 255, 0}}, {80, 360, {0, 0, 255}}, {240, 360, {255, 255, 255}},
                  // Beside the quadrants' meeting point and in the screen's corners: the
                  // picture fills the screen, not its coded frame, which pads it above and left.
                  {176, 264, {255, 255, 255}}, {4, 4, {255, 0, 0}}, {315, 4, {0, 255, 0}},
                  {4, 475, {0, 0, 255}}, {315, 475, {255, 255, 255}}};
} // namespace

TEST(PresentationRun, TheMovieOverlayShowsTheMoviesColoursOnBothDevicesUntilATouch)
{
    for (const char* device : {"", "--gles1 "})
    {
        SCOPED_TRACE(*device != '\0' ? "ES 1.1" : "ES 2.0");
        TempFolder folder;
        const std::string captures = folder / "captures";
        const PlayerRunResult run =
            RunPlayer(folder, "--headless " + std::string(device) + "--walkthrough " PRESENTATION_WALKS "/Overlay.walk --captures " +
                                  captures + " " PRESENTATION_TEST_DATA);
        ASSERT_EQ(0, run.status) << run.output;
        ASSERT_NE(std::string::npos, run.output.find(*device != '\0' ? "Creating OpenGLES1.x graphics device"
                                                                       : "Creating OpenGLES2.0 graphics device"));
        Frame shown, closed;
        ASSERT_TRUE(LoadFrame(AppendPathName(captures, "overlay.png"), shown));
        ASSERT_TRUE(LoadFrame(AppendPathName(captures, "closed.png"), closed));
        for (const auto& q : kQuadrants)
        {
            EXPECT_EQ(8 * 8, CountNear(shown, q.x, q.y, 4, q.colour, 8)) << q.x << " " << q.y;
            EXPECT_EQ(0, CountNear(closed, q.x, q.y, 4, q.colour, 40)) << q.x << " " << q.y;
        }
    }
}

namespace
{
// The left channel of a 16-bit stereo WAV the player recorded, in [-1, 1].
std::vector<float> LeftChannel(const std::string& path)
{
    std::string bytes;
    std::vector<float> left;
    if (!ReadStringFromFile(&bytes, path) || bytes.size() < 44)
        return left;
    for (size_t at = 44; at + 4 <= bytes.size(); at += 4)
    {
        int16_t sample;
        std::memcpy(&sample, bytes.data() + at, 2);
        left.push_back(sample / 32768.0f);
    }
    return left;
}

const int kSamplesPerTick = 44100 / 30;

// The first and one past the last sample of [from, to) louder than `level`; -1 when none is.
void LoudSpan(const std::vector<float>& samples, long from, long to, float level, long& first, long& end)
{
    first = end = -1;
    for (long i = std::max(0L, from); i < std::min(long(samples.size()), to); ++i)
        if (std::fabs(samples[size_t(i)]) > level)
        {
            if (first < 0)
                first = i;
            end = i + 1;
        }
}
} // namespace

TEST(PresentationRun, TheInterludesMovieIsHeardWithItsPicturesThoughTheGamesSoundIsFadedOut)
{
    TempFolder folder;
    const std::string frames = folder / "frames", wav = folder / "mix.wav";
    const PlayerRunResult run = RunPlayer(folder, "--headless --walkthrough " PRESENTATION_WALKS "/Interlude.walk "
                                                  "--write-frames " + frames + " --write-audio " + wav +
                                                      " " PRESENTATION_TEST_DATA);
    ASSERT_EQ(0, run.status) << run.output;
    // The movie's pictures (grey over black) by the tick they were shown in.
    std::vector<int> movieTicks;
    int presented = 0;
    for (; presented < 1000; ++presented)
    {
        char name[32];
        snprintf(name, sizeof(name), "frame-%05d.png", presented);
        Frame frame;
        if (!LoadFrame(AppendPathName(frames, name), frame))
            break;
        if (CountNear(frame, frame.width / 2, frame.height / 2, 4, {126, 126, 126}, 12) == 8 * 8)
            movieTicks.push_back(presented);
    }
    // One second of pictures. The recording holds the ticks of the run, the
    // first before any frame was presented: frame p was shown at the clock
    // reading that ends tick p + (ticks - frames presented), the mix's frame
    // the output plays as the picture appears.
    ASSERT_GE(movieTicks.size(), 29u);
    ASSERT_LE(movieTicks.size(), 31u);
    const std::vector<float> left = LeftChannel(wav);
    const long before = long(left.size()) / kSamplesPerTick - presented;
    ASSERT_GE(before, 0);
    const long shown = movieTicks.front() + before + 1, ended = movieTicks.back() + before + 2;
    // The tone peaks at 0.35 a side (half of full scale, panned to the middle);
    // the game's sound is faded out meanwhile.
    long first = -1, end = -1;
    LoudSpan(left, (shown - 5) * kSamplesPerTick, (ended + 5) * kSamplesPerTick, 0.25f, first, end);
    ASSERT_GE(first, 0) << "the movie's sound is not in the mix";
    // To the tone's first rise past the level (a few dozen samples).
    EXPECT_NEAR(double(shown), double(first) / kSamplesPerTick, 0.05);
    EXPECT_NEAR(double(ended), double(end) / kSamplesPerTick, 0.05);
}
