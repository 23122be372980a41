// A headless run's clock follows its display ticks, not the machine: a box
// dropped from five metres rests on the floor after 400 frames, and the same
// run twice gives the same log, the same frame pictures and the same
// recorded audio, which holds exactly the samples of the time played.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// The number after `label` in the output; -1000 when it is not there.
double NumberAfter(const std::string& output, const std::string& label)
{
    const size_t at = output.find(label);
    return at == std::string::npos ? -1000.0 : std::atof(output.c_str() + at + label.size());
}

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    ReadStringFromFile(&bytes, path);
    return bytes;
}

// The default level, headless, for `ticks` display ticks: its frame
// pictures every 30 ticks and its sound.
struct DefaultRun
{
    PlayerRunResult result;
    std::string frames, wav;
};

DefaultRun RunDefaultLevel(const TempFolder& folder, int ticks)
{
    DefaultRun run;
    run.frames = folder / "frames";
    run.wav = folder / "mix.wav";
    run.result = RunPlayer(folder, "--headless --frames " + std::to_string(ticks) + " --write-frames " + run.frames +
                                       " --every 30 --write-audio " + run.wav + " " + ORDEL_DEFAULT_DATA);
    return run;
}

const size_t kWavHeaderBytes = 44;
const size_t kBytesPerFrame = 4; // 16-bit stereo
} // namespace

TEST(HeadlessClock, ADroppedBoxRestsOnTheFloorAfterFourHundredFramesOnEveryRun)
{
    std::string lines[2];
    for (std::string& drop : lines)
    {
        const TempFolder folder;
        const PlayerRunResult run = RunPlayer(folder, std::string("--headless --frames 401 ") + ORDEL_DROP_DATA);
        ASSERT_EQ(0, run.status) << run.output;
        // 400 frames at the level's 30 a second.
        EXPECT_NEAR(13.3, NumberAfter(run.output, "Drop: frame 400 at "), 0.05) << run.output;
        EXPECT_NEAR(0.5, NumberAfter(run.output, ", the box at height "), 0.01) << run.output;
        EXPECT_NEAR(0.0, NumberAfter(run.output, ", speed "), 0.01) << run.output;
        for (size_t at = run.output.find("Drop: "); at != std::string::npos; at = run.output.find("Drop: ", at + 1))
            drop += run.output.substr(at, run.output.find('\n', at) - at) + "\n";
    }
    // The same fall, and the same draws of the scripts' random generator.
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(std::string::npos, lines[0].find("Drop: a random draw ")) << lines[0];
}

TEST(HeadlessClock, TheSameRunTwiceGivesTheSameFramesAndTheSameSound)
{
    const TempFolder first, second, shorter;
    const DefaultRun a = RunDefaultLevel(first, 120), b = RunDefaultLevel(second, 120), c = RunDefaultLevel(shorter, 60);
    ASSERT_EQ(0, a.result.status) << a.result.output;
    ASSERT_EQ(0, b.result.status) << b.result.output;
    ASSERT_EQ(0, c.result.status) << c.result.output;
    for (int frame = 0; frame <= 120; frame += 30)
    {
        char name[32];
        snprintf(name, sizeof(name), "frame-%05d.png", frame);
        const std::string picture = ReadBytes(AppendPathName(a.frames, name));
        ASSERT_FALSE(picture.empty()) << name;
        EXPECT_TRUE(picture == ReadBytes(AppendPathName(b.frames, name))) << name;
    }
    const std::string sound = ReadBytes(a.wav), again = ReadBytes(b.wav), half = ReadBytes(c.wav);
    ASSERT_GT(half.size(), kWavHeaderBytes);
    EXPECT_TRUE(sound == again) << sound.size() << " and " << again.size() << " bytes";

    // The shorter run's sound is the start of the longer one's, and the
    // longer holds exactly the samples of its 60 more ticks: two seconds at
    // 30 ticks a second and 44100 samples a second.
    EXPECT_EQ(sound.substr(kWavHeaderBytes, half.size() - kWavHeaderBytes), half.substr(kWavHeaderBytes));
    EXPECT_EQ(2u * 44100u * kBytesPerFrame, sound.size() - half.size());
}
