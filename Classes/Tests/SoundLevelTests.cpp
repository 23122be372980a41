// The sound level played by the player, its mix recorded: a clip streamed
// from the data file's "resS" companion sounds as its Ogg file decodes, and
// a chained Ogg clip plays its stereo link, then its mono link on both sides.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// How alike two runs of samples are: 1 for the same shape at any level.
double Correlation(const short* a, const short* b, size_t count, size_t strideA, size_t strideB)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double x = a[i * strideA], y = b[i * strideB];
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

double Rms(const short* samples, size_t count, size_t stride)
{
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[i * stride]) * samples[i * stride];
    return count > 0 ? std::sqrt(sum / double(count)) / 32768.0 : 0.0;
}
} // namespace

TEST(SoundLevel, AStreamedClipAndAChainedOggPlayAsTheirFilesDecode)
{
    const TempFolder folder;
    const std::string wav = folder / "mix.wav";
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames 60 --write-audio " + wav + " " + ORDEL_SOUND_DATA);
    ASSERT_EQ(0, run.status) << run.output;
    // The streamed clip's bytes stay in the companion file, not in the level's.
    std::string ogg, assets, streamed;
    ASSERT_TRUE(ReadStringFromFile(&ogg, AppendPathName(ORDEL_AUDIO_MEDIA, "reference.ogg")));
    ASSERT_TRUE(ReadStringFromFile(&assets, AppendPathName(ORDEL_SOUND_DATA, "sharedassets0.assets")));
    ASSERT_TRUE(ReadStringFromFile(&streamed, AppendPathName(ORDEL_SOUND_DATA, "sharedassets0.assets.resS")));
    EXPECT_EQ(ogg, streamed);
    EXPECT_EQ(std::string::npos, assets.find(ogg.substr(0, 4096)));
    // 0.5 s of two sines; a stereo link of 0.25 s, then a mono link of 0.3 s.
    EXPECT_NE(std::string::npos, run.output.find("Sound: the streamed clip has 22050 samples of 2 channels at 44100 Hz"))
        << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Sound: the chained clip has 24255 samples of 2 channels at 44100 Hz"))
        << run.output;

    std::vector<short> mix, reference;
    int channels = 0, referenceChannels = 0;
    ASSERT_TRUE(LoadWav(wav, mix, channels)) << run.output;
    ASSERT_TRUE(LoadWav(AppendPathName(ORDEL_AUDIO_MEDIA, "reference.wav"), reference, referenceChannels));
    ASSERT_EQ(2, channels);
    ASSERT_EQ(2, referenceChannels);
    size_t start = 0;
    while (start < mix.size() / 2 && mix[start * 2] == 0)
        ++start;
    ASSERT_LT(start + 22050, mix.size() / 2) << "the streamed clip is not heard";
    for (int side = 0; side < 2; ++side)
        EXPECT_GT(Correlation(&mix[start * 2 + side], &reference[side], 22000, 2, 2), 0.99) << "side " << side;

    // The chained clip, after the silence that follows the streamed one: its
    // mono link, from 0.25 s on, the same on both sides.
    size_t chain = start + 22050;
    while (chain < mix.size() / 2 && mix[chain * 2] == 0)
        ++chain;
    const size_t mono = chain + 44100 / 4, length = 44100 / 4;
    ASSERT_LT(mono + length, mix.size() / 2) << "the chained clip is not heard";
    EXPECT_GT(chain, start + 22050 + 4410) << "no silence between the clips";
    EXPECT_GT(Rms(&mix[mono * 2], length, 2), 0.1);
    EXPECT_GT(Rms(&mix[mono * 2 + 1], length, 2), 0.1);
    EXPECT_GT(Correlation(&mix[mono * 2], &mix[mono * 2 + 1], length, 2, 2), 0.999);
}
