// The effects sample in a player run: the camera's EffectTour script shows the
// unfiltered picture, then every effect of both families alone for a few
// frames. Each effect's frame must differ from the unfiltered one (the
// accumulation blur's, of a still scene, equals it), and no effect may turn
// itself off on the player's ES 2.0 device.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace
{
// The sample shows each effect for 90 frames; the test's timeline asks the
// tour for a faster pace before its first frame.
const int kSampleFramesPerEffect = 90; // the sample's EffectTour.framesPerEffect
const int kFramesPerEffect = 4;
const int kEffects = 24;

// The tour's phases in order: "none", then the effects' class names.
std::vector<std::string> TourPhases(const std::string& output)
{
    std::vector<std::string> phases;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t at = line.find("EFFECT TOUR ");
        if (at == std::string::npos)
            continue;
        std::istringstream words(line.substr(at + 12));
        int phase = -1;
        std::string name;
        if (words >> phase >> name && phase == int(phases.size()))
            phases.push_back(name);
    }
    return phases;
}

// Pixels whose colour differs by more than `tolerance` in some channel.
int CountChanged(const Frame& a, const Frame& b, int tolerance)
{
    int changed = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > tolerance)
            {
                ++changed;
                break;
            }
    return changed;
}

// The middle frame of a phase: a frame off either way still shows it. Only
// these are written (--every half a phase).
std::string PhaseFrame(const TempFolder& folder, int phase)
{
    char name[32];
    snprintf(name, sizeof(name), "frame-%05d.png", phase * kFramesPerEffect + kFramesPerEffect / 2);
    return AppendPathName(folder / "frames", name);
}

// Left to its own pace, the tour shows each effect for a second and a half of
// a 60 Hz display: a hundred frames see the unfiltered picture and the first
// effect only.
TEST(PlayerEffects, EachEffectShowsLongEnoughToBeSeen)
{
    TempFolder folder;
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames " + std::to_string(kSampleFramesPerEffect + 10) +
                                                      " " + ORDEL_EFFECTS_SAMPLE_DATA);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ(2u, TourPhases(run.output).size()) << run.output;
}

TEST(PlayerEffects, EveryEffectShowsAloneOnTheCamera)
{
    TempFolder folder;
    const int frames = (kEffects + 1) * kFramesPerEffect + 1;
    const std::string timeline = WriteTextFile(folder, "pace.txt", "0 message Camera SetFramesPerEffect int " +
                                                                        std::to_string(kFramesPerEffect) + "\n");
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames " + std::to_string(frames) + " --write-frames " +
                                                      (folder / "frames") + " --every " +
                                                      std::to_string(kFramesPerEffect / 2) + " --timeline " + timeline +
                                                      " " + ORDEL_EFFECTS_SAMPLE_DATA);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ(0, CountOccurrences(run.output, "is turned off")) << run.output;
    const std::vector<std::string> phases = TourPhases(run.output);
    ASSERT_EQ(size_t(kEffects + 1), phases.size()) << run.output;
    for (const char* family : {"ShaderEffects.", "ScreenEffects."})
    {
        int count = 0;
        for (const std::string& phase : phases)
            count += phase.compare(0, strlen(family), family) == 0;
        EXPECT_EQ(kEffects / 2, count) << family;
    }

    Frame plain;
    ASSERT_TRUE(LoadFrame(PhaseFrame(folder, 0), plain)) << run.output;
    ASSERT_EQ(320, plain.width);
    ASSERT_EQ(480, plain.height);
    // The unfiltered picture: the red cube in the middle, white sky above it.
    EXPECT_TRUE(Near(plain.At(160, 240), {255, 0, 0}, 10));
    EXPECT_TRUE(Near(plain.At(160, 20), {255, 255, 255}, 10));
    for (size_t phase = 1; phase < phases.size(); ++phase)
    {
        Frame frame;
        ASSERT_TRUE(LoadFrame(PhaseFrame(folder, int(phase)), frame)) << phases[phase];
        // Accumulation blends the frame with the frames before it: on a
        // still scene that is the frame itself.
        if (phases[phase] == "ShaderEffects.AccumulationBlurEffect")
            EXPECT_LT(CountChanged(plain, frame, 8), 100) << phases[phase] << " changes a still picture";
        else
            EXPECT_GT(CountChanged(plain, frame, 8), 100) << phases[phase] << " leaves the frame as it is";
    }
}
} // namespace
