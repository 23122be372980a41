// The kit's system, handles and mixer, checked on the WAV it writes.

#include "External/audiokit/Tests/KitTestSupport.h"

#include <chrono>

using namespace AudioKit;
using namespace KitTest;

namespace
{
// Makes interleaved samples of a single value, so a level read anywhere in the WAV shows the gain
// directly, without regard to the position in the sound.
std::vector<float> Constant(size_t frames, float value, int channels = 1)
{
    return std::vector<float>(frames * size_t(channels), value);
}

class MixerTest : public KitFixture
{
};

TEST(KitResults, EveryTextEndsInABlankAndUnknownCodesHaveTheirOwn)
{
    // The codes are walked by number, gaps included: a code without a text must give exactly
    // "Unknown error.", and each known text ends in a space.
    for (int code = 0; code < 80; ++code)
    {
        const std::string text = GetErrorText(Result(code));
        ASSERT_FALSE(text.empty());
        if (text != "Unknown error.")
        {
            EXPECT_EQ(text.back(), ' ') << code;
        }
    }
    EXPECT_STREQ(GetErrorText(Result(12345)), "Unknown error.");
    EXPECT_STRNE(GetErrorText(kErrInvalidHandle), "Unknown error.");
}

TEST_F(MixerTest, NullAndStaleHandlesAnswerInvalidHandle)
{
    Start();
    // Starts true so that the check below proves that a failed isPlaying still writes false.
    bool playing = true;
    EXPECT_EQ(Channel().isPlaying(&playing), kErrInvalidHandle);
    EXPECT_FALSE(playing);
    EXPECT_EQ(Sound().release(), kErrInvalidHandle);
    EXPECT_EQ(DSP().setBypass(true), kErrInvalidHandle);
    EXPECT_EQ(ChannelGroup().setVolume(1.0f), kErrInvalidHandle);

    Sound sound = FloatSound(Constant(1000, 0.5f), 1, 44100);
    Channel first = Play(sound, true);
    // The two indices start at different values, -1 and -2, so that they cannot compare equal if
    // getIndex fails to write.
    int firstIndex = -1;
    first.getIndex(&firstIndex);
    EXPECT_EQ(first.stop(), kOK);
    EXPECT_EQ(first.setVolume(0.5f), kErrInvalidHandle);
    // The slot comes back with a new generation: the old handle stays dead.
    Channel second = Play(sound, true);
    int secondIndex = -2;
    second.getIndex(&secondIndex);
    EXPECT_EQ(firstIndex, secondIndex);
    // Both handles name the same slot, yet they differ and the old one stays invalid. Code that
    // keeps a stale handle therefore cannot touch the channel that took its slot.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_EQ(second.isPlaying(&playing), kOK);
    EXPECT_TRUE(playing);

    // Releasing a sound also ends the channels that play it, even paused ones, so their handles
    // die with it.
    EXPECT_EQ(sound.release(), kOK);
    EXPECT_EQ(second.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_EQ(sound.release(), kErrInvalidHandle);
}

TEST_F(MixerTest, ClosingInvalidatesEveryHandleAndTheSystemStartsAgain)
{
    Start();
    Sound sound = FloatSound(Constant(100, 0.5f), 1, 44100);
    Channel channel = Play(sound);
    ChannelGroup group;
    ASSERT_EQ(system->createChannelGroup("Dry Group", &group), kOK);
    // Closing ends channels, groups and sounds but keeps the system object, which answers
    // kErrUninitialized until init is called again.
    ASSERT_EQ(system->close(), kOK);
    EXPECT_EQ(channel.stop(), kErrInvalidHandle);
    EXPECT_EQ(group.setVolume(0.5f), kErrInvalidHandle);
    EXPECT_EQ(sound.release(), kErrInvalidHandle);
    EXPECT_EQ(system->update(), kErrUninitialized);
    OutputDriverData driver = {};
    driver.fileName = m_Path.c_str();
    EXPECT_EQ(system->init(8, kInitNormal, &driver), kOK);
    // The DSP clock counts from 0 again after the second init, so times taken before the close
    // mean nothing afterwards.
    EXPECT_EQ(Clock(), 0u);
}

TEST_F(MixerTest, AFullSystemTakesTheLeastImportantChannel)
{
    // The last argument limits the system to two channels, so the third play has to take one of
    // them.
    Start(44100, 256, 2);
    Sound sound = FloatSound(Constant(1000, 0.5f), 1, 44100);
    Channel a = Play(sound, true), b = Play(sound, true);
    // A higher number is less important, 0 being the most important. At 200, a is the one to give
    // up its channel while b keeps its own.
    ASSERT_EQ(a.setPriority(200), kOK);
    Channel c = Play(sound, true);
    EXPECT_TRUE(bool(c));
    bool playing = false;
    EXPECT_EQ(a.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_EQ(b.isPlaying(&playing), kOK);
    // Nothing left that is as unimportant as the new one.
    ASSERT_EQ(b.setPriority(0), kOK);
    ASSERT_EQ(c.setPriority(0), kOK);
    // With both channels at priority 0 the new sound ranks below each of them, so playSound fails
    // instead of taking one.
    Channel d;
    EXPECT_EQ(system->playSound(kChannelFree, sound, true, &d), kErrChannelAlloc);
}

TEST_F(MixerTest, ADelayedStartBeginsOnExactlyThatSampleOfTheDSPClock)
{
    Start(44100, 256);
    Sound sound = FloatSound(Constant(2000, 0.5f), 1, 44100);
    Mix(3);
    const uint64_t clock = Clock();
    EXPECT_EQ(clock, 3u * 256u);
    Channel channel = Play(sound, true);
    // The clock stands at 768, so the start is frame 1768. That is 232 frames into a block of 256
    // (6 * 256 = 1536), which shows that a start is not rounded to a block.
    const uint64_t start = clock + 1000;
    // The 64-bit clock value is passed as its high and low 32-bit halves. The channel is still
    // paused here, so it cannot begin before the delay is set.
    ASSERT_EQ(channel.setDelay(kDelayTypeDSPClockStart, unsigned(start >> 32), unsigned(start)), kOK);
    ASSERT_EQ(channel.setPaused(false), kOK);
    Mix(20);
    WavData wav = Finish();
    ASSERT_EQ(wav.channels, 2);
    EXPECT_EQ(FirstSound(wav), start);
    // A centred mono sound: both sides at constant power.
    EXPECT_NEAR(wav.At(size_t(start), 0), 0.5f * 0.70710678f, 1e-3f);
    // The sound's 2000 frames end at start + 1999; the frame after it must already be silent. The
    // 23 blocks mixed in all reach frame 5887, well past that end.
    EXPECT_NEAR(wav.At(size_t(start) + 1999, 1), 0.5f * 0.70710678f, 1e-3f);
    EXPECT_NEAR(wav.At(size_t(start) + 2000, 0), 0.0f, 1e-4f);
}

TEST_F(MixerTest, AnEndedChannelFreesItselfAndItsHandleDies)
{
    Start(44100, 256);
    Sound sound = FloatSound(Constant(300, 0.5f), 1, 44100);
    Channel channel = Play(sound);
    // The 300 frames outlast the first block of 256 by 44, so the channel still plays here. The
    // second block uses up the rest, and the handle is invalid after it.
    Mix(1);
    bool playing = false;
    EXPECT_EQ(channel.isPlaying(&playing), kOK);
    Mix(1);
    EXPECT_EQ(channel.getPaused(&playing), kErrInvalidHandle);
}

TEST_F(MixerTest, EachChannelIsResampledAtItsFrequency)
{
    Start(44100, 256);
    Play(FloatSound(Constant(1000, 0.5f), 1, 22050));
    Mix(20);
    WavData wav = Finish();
    // Finds the last audible frame on the left. Its index is one less than the number of frames
    // played, hence the + 1 in the check.
    size_t last = 0;
    for (size_t f = 0; f < wav.Frames(); ++f)
        if (std::fabs(wav.At(f, 0)) > 1e-4f)
            last = f;
    // 1000 frames at half the mixer rate last 2000 output frames.
    EXPECT_NEAR(double(last + 1), 2000.0, 2.0);
}

TEST_F(MixerTest, LinearResamplingInterpolatesBetweenFrames)
{
    Start(44100, 256);
    std::vector<float> ramp(64);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / 64.0f;
    Sound sound = FloatSound(ramp, 1, 44100);
    Channel channel = Play(sound);
    // At half the mixer rate output frame f reads source position f / 2: frame 7 falls at 3.5,
    // midway between two samples, and must give 3.5 / 64. Repeating the nearest sample would be
    // off by 0.5 / 64, about 0.008, well over the tolerance.
    ASSERT_EQ(channel.setFrequency(22050.0f), kOK);
    ASSERT_EQ(channel.setPan(-1.0f), kOK);
    Mix(2);
    WavData wav = Finish();
    // Stops at 100 because the ramp has 64 samples: the last frame checked, 98, reads position 49
    // and stays clear of the end.
    for (size_t f = 0; f < 100; f += 7)
        EXPECT_NEAR(wav.At(f, 0), float(f) * 0.5f / 64.0f, 1e-3f) << f;
}

TEST_F(MixerTest, TwoDimensionalPanMovesAMonoSoundBetweenTheSpeakers)
{
    struct Case
    {
        float pan, left, right;
    };
    // The centre gives each side the square root of a half rather than a half, so the power of the
    // two sides adds up to that of a hard pan.
    const Case cases[] = {{-1.0f, 1.0f, 0.0f}, {0.0f, 0.70710678f, 0.70710678f}, {1.0f, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        Start(44100, 256);
        Channel channel = Play(FloatSound(Constant(512, 0.5f), 1, 44100), true);
        channel.setPan(c.pan);
        channel.setPaused(false);
        Mix(1);
        WavData wav = Finish();
        EXPECT_NEAR(wav.At(100, 0), 0.5f * c.left, 1e-3f) << c.pan;
        EXPECT_NEAR(wav.At(100, 1), 0.5f * c.right, 1e-3f) << c.pan;
    }
}

// Ignores the distance, so the level expected below does not depend on any rolloff curve.
float RolloffQuarter(Channel, float) { return 0.25f; }

TEST_F(MixerTest, ThreeDimensionalSoundsFollowTheListenerAndTheRolloffCallback)
{
    Start(44100, 256);
    ASSERT_EQ(system->set3DRolloffCallback(&RolloffQuarter), kOK);
    // With forward along +z and up along +y, +x is to the listener's right. Turning to -z while up
    // stays the same puts the same position on the left.
    const Vector right = {5, 0, 0}, zero = {0, 0, 0}, forward = {0, 0, 1}, up = {0, 1, 0};
    system->set3DListenerAttributes(0, &zero, &zero, &forward, &up);
    Channel channel = Play(FloatSound(Constant(4096, 0.5f), 1, 44100, kMode3D), true);
    channel.set3DAttributes(&right, &zero);
    channel.setPaused(false);
    Mix(2);
    // Facing the other way, the same sound is on the left.
    const Vector backward = {0, 0, -1};
    system->set3DListenerAttributes(0, &zero, &zero, &backward, &up);
    // The turn takes effect from frame 512. Frame 100 is read before it and frame 1034 after it,
    // two whole blocks later, so the checks do not depend on how the change is eased in. Both
    // expect 0.5 * 0.25 = 0.125 on one side and silence on the other.
    Mix(3);
    WavData wav = Finish();
    EXPECT_NEAR(wav.At(100, 1), 0.5f * 0.25f, 1e-3f);
    EXPECT_NEAR(wav.At(100, 0), 0.0f, 1e-3f);
    EXPECT_NEAR(wav.At(4 * 256 + 10, 0), 0.5f * 0.25f, 1e-3f);
    EXPECT_NEAR(wav.At(4 * 256 + 10, 1), 0.0f, 1e-3f);
}

TEST_F(MixerTest, PanLevelAndSpreadWidenAThreeDimensionalSound)
{
    struct Case
    {
        float panLevel, spread, left, right;
    };
    const float s = 0.70710678f;
    // Hard right at full pan level; a 2D centre at level 0; spread over 360
    // degrees brings the left speaker back in.
    const Case cases[] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, s, s}, {0.5f, 0.0f, 0.5f * s, 0.5f + 0.5f * s}};
    for (const Case& c : cases)
    {
        Start(44100, 256);
        const Vector right = {5, 0, 0}, zero = {0, 0, 0};
        Channel channel = Play(FloatSound(Constant(512, 0.5f), 1, 44100, kMode3D), true);
        channel.set3DAttributes(&right, &zero);
        // The source is 5 away, inside the minimum distance of 10, so distance takes nothing off
        // the level and panning alone decides the result.
        channel.set3DMinMaxDistance(10.0f, 20.0f);
        channel.set3DPanLevel(c.panLevel);
        channel.set3DSpread(c.spread);
        channel.setPaused(false);
        Mix(1);
        WavData wav = Finish();
        EXPECT_NEAR(wav.At(100, 0), 0.5f * c.left, 2e-3f) << c.panLevel;
        EXPECT_NEAR(wav.At(100, 1), 0.5f * c.right, 2e-3f) << c.panLevel;
    }
    Start(44100, 256);
    const Vector right = {5, 0, 0}, zero = {0, 0, 0};
    Channel channel = Play(FloatSound(Constant(512, 0.5f), 1, 44100, kMode3D), true);
    channel.set3DAttributes(&right, &zero);
    channel.set3DMinMaxDistance(10.0f, 20.0f);
    channel.set3DSpread(360.0f);
    channel.setPaused(false);
    Mix(1);
    WavData wav = Finish();
    EXPECT_GT(wav.At(100, 0), 0.1f);
    EXPECT_NEAR(wav.At(100, 0), wav.At(100, 1), 0.05f);
}

TEST_F(MixerTest, DopplerLowersAnApproachingListenersPitchWhenTheSourceMovesAway)
{
    Start(44100, 256);
    // The second vector is a velocity: the source is 10 ahead of a still listener and moves off at
    // 34 units a second.
    const Vector position = {0, 0, 10}, away = {0, 0, 34}, zero = {0, 0, 0}, forward = {0, 0, 1}, up = {0, 1, 0};
    system->set3DListenerAttributes(0, &zero, &zero, &forward, &up);
    Channel channel = Play(FloatSound(Constant(1000, 0.5f), 1, 44100, kMode3D), true);
    // A minimum distance far beyond the source keeps attenuation out of the result.
    channel.set3DMinMaxDistance(100.0f, 200.0f);
    channel.set3DAttributes(&position, &away);
    float attenuation = 0.0f, doppler = 0.0f;
    channel.getAudibility3D(&attenuation, &doppler);
    // With sound travelling at 340 units a second the factor is 340 / (340 + 34), about 0.909, so
    // the pitch drops.
    EXPECT_NEAR(doppler, 340.0f / 374.0f, 1e-4f);
    channel.set3DDopplerLevel(0.0f);
    // The channel is still paused, so this update puts one silent block of 256 frames at the front
    // of the WAV.
    system->update();
    channel.getAudibility3D(&attenuation, &doppler);
    EXPECT_FLOAT_EQ(doppler, 1.0f);
    channel.set3DDopplerLevel(1.0f);
    channel.setPaused(false);
    Mix(10);
    WavData wav = Finish();
    size_t last = 0;
    for (size_t f = 0; f < wav.Frames(); ++f)
        if (std::fabs(wav.At(f, 0)) > 1e-4f)
            last = f;
    // The silent block is taken off first. At 0.909 of the speed the 1000 frames last 1000 * 374 /
    // 340 = 1100 output frames, so the factor reaches the resampler and is not just reported.
    EXPECT_NEAR(double(last + 1 - 256), 1000.0 * 374.0 / 340.0, 3.0);
}

// A DSP that adds 0.1 to every sample, and one that doubles them.
Result AddTenth(DSPState*, float* in, float* out, unsigned length, int inChannels, int)
{
    // The length counts frames, while the buffers are interleaved, so the loop runs over length *
    // inChannels samples.
    for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] + 0.1f;
    return kOK;
}
Result Double(DSPState*, float* in, float* out, unsigned length, int inChannels, int)
{
    for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] * 2.0f;
    return kOK;
}
// Describes a DSP by its read callback alone and leaves the other fields zero. A failed creation
// is reported, but the handle is still returned.
DSP MakeDSP(System* system, DSPReadCallback read)
{
    DSPDescription description = {};
    description.read = read;
    DSP dsp;
    EXPECT_EQ(system->createDSP(&description, &dsp), kOK);
    return dsp;
}

TEST_F(MixerTest, AGroupsDSPChainRunsTailFirstOverTheGroupsMix)
{
    Start(44100, 256);
    ChannelGroup group;
    ASSERT_EQ(system->createChannelGroup("Wet Group", &group), kOK);
    ChannelGroup parent;
    ASSERT_EQ(group.getParentGroup(&parent), kOK);
    ChannelGroup master;
    ASSERT_EQ(system->getMasterChannelGroup(&master), kOK);
    EXPECT_EQ(parent, master);
    // The order can be told from the result: adding first gives (0.2 + 0.1) * 2 = 0.6, while
    // doubling first would give 0.2 * 2 + 0.1 = 0.5. So the DSP added first runs first.
    DSP add = MakeDSP(system, &AddTenth), twice = MakeDSP(system, &Double);
    ASSERT_EQ(group.addDSP(add, nullptr), kOK);
    ASSERT_EQ(group.addDSP(twice, nullptr), kOK);
    Channel channel = Play(FloatSound(Constant(4096, 0.2f), 1, 44100), true);
    channel.setPan(-1.0f);
    ASSERT_EQ(channel.setChannelGroup(group), kOK);
    channel.setPaused(false);
    Mix(1);
    // Bypassed, then taken out of the chain, the doubling stops.
    twice.setBypass(true);
    Mix(1);
    twice.setBypass(false);
    twice.remove();
    Mix(1);
    // The volume acts after the chain: (0.2 + 0.1) * 0.5 = 0.15, where scaling before it would
    // give 0.2. The level is read in the second block after the change, at frame 1124.
    group.setVolume(0.5f);
    Mix(2);
    WavData wav = Finish();
    EXPECT_NEAR(wav.At(100, 0), (0.2f + 0.1f) * 2.0f, 1e-3f);
    // The sound is panned hard left, so the right side enters the chain as silence and leaves it
    // as (0 + 0.1) * 2. The chain thus works on the group's mix and not on the channel's own mono
    // data.
    EXPECT_NEAR(wav.At(100, 1), 0.2f, 1e-3f);
    EXPECT_NEAR(wav.At(256 + 100, 0), 0.3f, 1e-3f);
    EXPECT_NEAR(wav.At(512 + 100, 0), 0.3f, 1e-3f);
    EXPECT_NEAR(wav.At(1024 + 100, 0), 0.15f, 1e-3f);
}

TEST_F(MixerTest, APlayedDSPIsTheChannelsSound)
{
    Start(44100, 256);
    // AddTenth makes a source of itself when played: with silence as its input, its output is a
    // constant 0.1.
    DSP source = MakeDSP(system, &AddTenth);
    Channel channel;
    ASSERT_EQ(system->playDSP(kChannelFree, source, false, &channel), kOK);
    Mix(1);
    // Removing the DSP silences the channel; releasing it ends the channel
    // that plays it.
    source.remove();
    Mix(1);
    bool playing = false;
    EXPECT_EQ(channel.isPlaying(&playing), kOK);
    Channel again;
    // The removed DSP can be played again on a new channel. Releasing it afterwards ends that
    // channel and kills the DSP's own handle, whereas removing it left the first channel playing.
    ASSERT_EQ(system->playDSP(kChannelFree, source, true, &again), kOK);
    source.release();
    EXPECT_EQ(again.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_EQ(source.setBypass(false), kErrInvalidHandle);
    WavData wav = Finish();
    EXPECT_NEAR(wav.At(10, 0), 0.1f, 1e-3f);
    EXPECT_NEAR(wav.At(256 + 10, 0), 0.0f, 1e-4f);
}

TEST_F(MixerTest, ChildGroupsMixIntoTheirParentsAndReleasedGroupsHandTheirChannelsToTheMaster)
{
    Start(44100, 256);
    ChannelGroup outer, inner, master;
    system->getMasterChannelGroup(&master);
    system->createChannelGroup("outer", &outer);
    system->createChannelGroup("inner", &inner);
    ASSERT_EQ(outer.addGroup(inner), kOK);
    // Inner is already under outer, so the opposite link would close a loop of groups and is
    // refused.
    EXPECT_EQ(inner.addGroup(outer), kErrInvalidParam);
    outer.setVolume(0.5f);
    inner.setVolume(0.5f);
    Channel channel = Play(FloatSound(Constant(4096, 0.5f), 1, 44100), true);
    channel.setPan(-1.0f);
    channel.setChannelGroup(inner);
    channel.setPaused(false);
    Mix(2);
    // Releasing the inner group does not stop its channel. It moves to the master and not to
    // outer, so both halvings vanish.
    inner.release();
    ChannelGroup now;
    channel.getChannelGroup(&now);
    EXPECT_EQ(now, master);
    Mix(2);
    WavData wav = Finish();
    // The volumes multiply along the path: 0.5 * 0.5 * 0.5 = 0.125 through both groups. After the
    // release the bare 0.5 is left; a move to outer would have given 0.25.
    EXPECT_NEAR(wav.At(300, 0), 0.125f, 1e-3f);
    EXPECT_NEAR(wav.At(3 * 256 + 10, 0), 0.5f, 1e-3f);
}

TEST_F(MixerTest, ASideGroupIsHeardBesideTheMasterWhateverTheMastersVolume)
{
    Start(44100, 256);
    ChannelGroup master, side, none;
    system->getMasterChannelGroup(&master);
    ASSERT_EQ(system->createSideChannelGroup("movie", &side), kOK);
    // A side group has no parent: the call succeeds and gives a null handle, so callers that walk
    // up the groups must expect one.
    ASSERT_EQ(side.getParentGroup(&none), kOK);
    EXPECT_TRUE(none.IsNull());
    // With the master at 0 the game is silent, and whatever is heard in the first two blocks comes
    // through the side group. Frame 300 must therefore hold the movie's 0.5 alone, not the 0.75 of
    // both sounds.
    ASSERT_EQ(master.setVolume(0.0f), kOK);
    Channel game = Play(FloatSound(Constant(4096, 0.25f), 1, 44100), true);
    game.setPan(-1.0f);
    game.setPaused(false);
    Channel movie = Play(FloatSound(Constant(4096, 0.5f), 1, 44100), true);
    movie.setPan(-1.0f);
    movie.setChannelGroup(side);
    movie.setPaused(false);
    Mix(2);
    // Under the master again it is silenced with the game.
    ASSERT_EQ(master.addGroup(side), kOK);
    // The master now holds the side group, so linking them the other way round would close a loop.
    EXPECT_EQ(side.addGroup(master), kErrInvalidParam);
    Mix(2);
    WavData wav = Finish();
    EXPECT_NEAR(wav.At(300, 0), 0.5f, 1e-3f);
    EXPECT_NEAR(wav.At(3 * 256 + 10, 0), 0.0f, 1e-4f);
}

TEST_F(MixerTest, TheSFXReverbLeavesATailAndItsOffPresetPassesTheDrySignalOnly)
{
    for (bool off : {false, true})
    {
        Start(44100, 256);
        DSP reverb;
        ASSERT_EQ(system->createDSPByType(kDSPTypeSFXReverb, &reverb), kOK);
        EXPECT_EQ(system->createDSPByType(DSPType(3), &reverb) == kOK, false);
        // The handle is fetched again because the refused creation above was given the same
        // variable.
        ASSERT_EQ(system->createDSPByType(kDSPTypeSFXReverb, &reverb), kOK);
        const ReverbProperties& p = kReverbPresets[off ? 0 : 10];
        // The place in this array is the parameter's index, so the order has to follow the kit's
        // parameter numbering. Whole-number properties are converted because setParameter takes
        // floats.
        const float values[kSFXReverbParameterCount] = {0.0f, float(p.Room), float(p.RoomHF), p.DecayTime, p.DecayHFRatio,
                                                        float(p.Reflections), p.ReflectionsDelay, float(p.Reverb),
                                                        p.ReverbDelay, p.Diffusion, p.Density, p.HFReference,
                                                        float(p.RoomLF), p.LFReference};
        for (int i = 0; i < kSFXReverbParameterCount; ++i)
            reverb.setParameter(i, values[i]);
        float room = 0.0f;
        reverb.getParameter(kSFXReverbRoom, &room);
        EXPECT_EQ(room, float(p.Room));
        ChannelGroup master;
        system->getMasterChannelGroup(&master);
        master.addDSP(reverb, nullptr);
        // The sound lasts 256 frames and the tail is measured from frame 2000, long after the dry
        // signal has ended, so anything found there comes from the reverb. Forty blocks reach
        // frame 10239, past the window's end at 8000.
        Play(FloatSound(Constant(256, 0.5f), 1, 44100));
        Mix(40);
        WavData wav = Finish();
        // The dry signal must pass at its centred level, 0.5 * 0.7071 = 0.354, with either preset,
        // from the first frame on.
        EXPECT_NEAR(wav.At(0, 0), 0.5f * 0.70710678f, 0.02f) << off;
        const double tail = Rms(wav, 0, 2000, 8000);
        if (off)
            EXPECT_LT(tail, 1e-4) << "no reverb";
        else
            EXPECT_GT(tail, 1e-3) << "a hangar rings on";
    }
}

TEST_F(MixerTest, ReverbZonesAreHeardOnlyWithinTheirDistance)
{
    double tails[2];
    for (int inside = 0; inside < 2; ++inside)
    {
        Start(44100, 256);
        Reverb zone;
        ASSERT_EQ(system->createReverb(&zone), kOK);
        // The listener is left at its default place. The zone is put either right at the origin,
        // within its inner distance of 5, or 100 away, far outside its outer distance of 10.
        const Vector at = {inside ? 0.0f : 100.0f, 0, 0};
        zone.set3DAttributes(&at, 5.0f, 10.0f);
        zone.setProperties(&kReverbPresets[10]);
        Play(FloatSound(Constant(256, 0.5f), 1, 44100));
        Mix(40);
        WavData wav = Finish();
        tails[inside] = Rms(wav, 0, 2000, 8000);
    }
    // Both runs use the same preset and sound, so the distance alone accounts for a tail in one
    // and not in the other.
    EXPECT_LT(tails[0], 1e-4);
    EXPECT_GT(tails[1], 1e-3);
}

TEST_F(MixerTest, LoopingChannelsWrapAndStopLoopingWhenToldTo)
{
    Start(44100, 256);
    std::vector<float> ramp(100);
    // Starts at 1/200 rather than 0, so that the first frame of a pass can be told from silence.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i + 1) / 200.0f;
    Channel channel = Play(FloatSound(ramp, 1, 44100, kMode2D | kModeLoopNormal), true);
    channel.setPan(-1.0f);
    channel.setPaused(false);
    Mix(1);
    // By now 256 frames are mixed: two passes of 100 and 56 frames of the third. Frame 250 is
    // index 50 of that pass, 51 / 200 = 0.255; the pass then runs on to index 99 at frame 299, and
    // frame 300 is silent.
    channel.setMode(kModeLoopOff);
    Mix(2);
    WavData wav = Finish();
    EXPECT_NEAR(wav.At(0, 0), 0.005f, 1e-4f);
    EXPECT_NEAR(wav.At(100, 0), 0.005f, 1e-4f);
    EXPECT_NEAR(wav.At(250, 0), 0.255f, 1e-4f);
    // After the loop is turned off the channel plays to the end of the pass it is in.
    EXPECT_NEAR(wav.At(299, 0), 0.5f, 1e-4f);
    EXPECT_NEAR(wav.At(300, 0), 0.0f, 1e-4f);
}

TEST_F(MixerTest, NegativeFrequencyPlaysASampleBackwards)
{
    Start(44100, 256);
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i + 1) / 200.0f;
    Channel channel = Play(FloatSound(ramp, 1, 44100), true);
    channel.setPan(-1.0f);
    // Position 100 is one past the last frame. Played backwards, the first output is index 99 with
    // 100 / 200 = 0.5, and output frame 99 is index 0 with 0.005. The channel ends there, so the
    // next frame is silent.
    channel.setPosition(100, kTimeUnitPCM);
    channel.setFrequency(-44100.0f);
    channel.setPaused(false);
    Mix(1);
    WavData wav = Finish();
    EXPECT_NEAR(wav.At(0, 0), 0.5f, 1e-4f);
    EXPECT_NEAR(wav.At(99, 0), 0.005f, 1e-4f);
    EXPECT_NEAR(wav.At(100, 0), 0.0f, 1e-4f);
}

TEST(KitOutputs, TheRealTimeWavWriterWritesAtTheClockAndRenamesItsFileWhenClosed)
{
    const std::string path = TempPath("realtime.wav");
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOK);
    system->setOutput(kOutputWavWriter);
    OutputDriverData driver = {};
    driver.fileName = path.c_str();
    // Taken before init, so the measured time covers all of the mixer's run and the upper limit
    // below holds.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(system->init(8, kInitNormal, &driver), kOK);
    // The mixer runs on its own thread, so the test waits for progress, more than 4410 frames or a
    // tenth of a second, instead of assuming a fixed delay.
    ASSERT_TRUE(WaitFor([&] { return DSPClock(system) > 44100u / 10; })) << "the mixer thread makes progress";
    FILE* early = fopen(path.c_str(), "rb");
    EXPECT_EQ(early, nullptr) << "the file appears only once it is complete";
    if (early != nullptr)
        fclose(early);
    // Read before the release: the thread may mix more until it stops, so the file holds at least
    // this many frames.
    const uint64_t mixed = DSPClock(system);
    system->release();
    const double ran = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    WavData wav = ReadWav(path);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_GE(wav.Frames(), size_t(mixed));
    // Paced by the clock: never more than the time it ran (a slow machine
    // only makes it write less).
    EXPECT_LE(double(wav.Frames()), ran * 44100.0);
    remove(path.c_str());
}

// A clock the test moves.
double gTestMixClock = 0.0;
// The kit takes the clock as a plain function pointer, which cannot carry state, so the time lives
// in a global variable.
double TestMixClock()
{
    return gTestMixClock;
}

// A non-real-time WAV output playing a looping rising ramp, by the test's
// clock or, with `clocked` false, one block per update.
System* StartRampWriter(const std::string& path, bool clocked, Sound& ramp)
{
    System* system = nullptr;
    if (System_Create(&system) != kOK)
        return nullptr;
    system->setOutput(kOutputWavWriterNRT);
    // The settings have to be made before init. A null mixClock selects one block per update.
    AdvancedSettings advanced = {};
    advanced.cbsize = sizeof(advanced);
    advanced.mixClock = clocked ? &TestMixClock : nullptr;
    system->setAdvancedSettings(&advanced);
    OutputDriverData driver = {};
    driver.fileName = path.c_str();
    if (system->init(8, kInitNormal, &driver) != kOK)
        return nullptr;
    // A ramp makes neighbouring frames differ, so a frame lost, repeated or shifted at a block's
    // edge changes the output, which a constant sound would hide.
    std::vector<float> samples(1000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(i) / 1000.0f;
    const std::vector<uint8_t> wav = MakeFloatWav(samples, 1, 44100);
    CreateSoundExInfo info = {};
    info.cbsize = sizeof(info);
    info.length = unsigned(wav.size());
    Channel channel;
    if (system->createSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory | kModeLoopNormal, &info, &ramp) != kOK ||
        system->playSound(kChannelFree, ramp, false, &channel) != kOK)
        return nullptr;
    return system;
}

// The ramp on both writers, the test's clock at 100 s; their files go with it.
struct RampWriters
{
    RampWriters()
    {
        // Set before the writers start, because the clocked one counts its frames from the time it
        // finds at the start.
        gTestMixClock = 100.0;
        clocked = StartRampWriter(clockedPath, true, clockedRamp);
        blocks = StartRampWriter(blockPath, false, blockRamp);
    }
    ~RampWriters()
    {
        // Closes the outputs before their files are removed, so nothing is written to those paths
        // after the clean-up.
        Release();
        remove(clockedPath.c_str());
        remove(blockPath.c_str());
    }
    // Closes both files.
    void Release()
    {
        for (System** system : {&clocked, &blocks})
            if (*system != nullptr)
                (*system)->release();
        // Nulled so that the destructor's call does nothing when a test has already released the
        // writers.
        clocked = blocks = nullptr;
    }

    const std::string clockedPath = TempPath("clocked.wav"), blockPath = TempPath("blocks.wav");
    Sound clockedRamp, blockRamp;
    System* clocked = nullptr;
    System* blocks = nullptr;
};

TEST(KitOutputs, AClockedWavWriterHoldsExactlyTheFramesOfTheClocksTimeAndTheMixOfOneBlockAnUpdate)
{
    RampWriters writers;
    System* clocked = writers.clocked;
    System* blocks = writers.blocks;
    ASSERT_NE(clocked, nullptr);
    ASSERT_NE(blocks, nullptr);
    // Uneven steps, one standing still, some inside a block, one over many:
    // 0.0101 s is 445.41 frames (445), 1/60 s is 735.
    for (double step : {0.0101, 0.0, 1.0 / 60.0, 1.0 / 60.0, 0.25, 0.001})
    {
        gTestMixClock += step;
        ASSERT_EQ(clocked->update(), kOK);
    }
    // The steps add up to 12984.51 frames, rounded to 12985. Rounding each step on its own would
    // give 445 + 735 + 735 + 11025 + 44 = 12984, so the writer must count from the total time to
    // match.
    const size_t due = size_t((gTestMixClock - 100.0) * 44100.0 + 0.5);
    // One update mixes 1024 frames here, so 12985 due frames take 13 updates, 13312 frames; the
    // surplus at the end is not compared.
    for (size_t mixed = 0; mixed < due; mixed += 1024)
        ASSERT_EQ(blocks->update(), kOK);
    // Both files must be closed before they are read back.
    writers.Release();

    const WavData byClock = ReadWav(writers.clockedPath), byBlock = ReadWav(writers.blockPath);
    EXPECT_EQ(due, byClock.Frames());
    ASSERT_GE(byBlock.Frames(), due);
    size_t differing = 0;
    // The samples are compared for exact equality, so cutting the mix at other places may not
    // change even the rounding.
    for (size_t f = 0; f < due; ++f)
        differing += byClock.At(f, 0) != byBlock.At(f, 0);
    EXPECT_EQ(0u, differing) << "the same mix, cut at other places";
    EXPECT_GT(Rms(byClock, 0, 0, due), 0.1);
}

// Where a picture shown now meets the mix: the frame due by the clock, though
// a block is mixed past it; without a clock, the next frame to mix.
TEST(KitOutputs, TheOutputClockIsTheFrameTheClockMakesDueOrTheNextToMix)
{
    RampWriters writers;
    ASSERT_TRUE(writers.clocked != nullptr && writers.blocks != nullptr);
    // The step makes 445 frames due, yet the update mixes a whole block of 1024.
    gTestMixClock += 0.0101;
    writers.clocked->update();
    writers.blocks->update();
    const struct
    {
        System* system;
        double step;
        uint64_t mixed, output;
    } rows[] = {{writers.clocked, 0.0, 1024, 445}, {writers.clocked, 0.01, 1024, 886}, {writers.blocks, 0.0, 1024, 1024}};
    for (const auto& row : rows)
    {
        gTestMixClock += row.step;
        // High starts at 1, so a call that fails to write the upper half gives a wrong value.
        unsigned high = 1, low = 0;
        ASSERT_EQ(row.system->getOutputDSPClock(&high, &low), kOK);
        EXPECT_EQ(row.output, (uint64_t(high) << 32) | low);
        EXPECT_EQ(row.mixed, DSPClock(row.system));
    }
}

TEST(KitOutputs, AWavOutputWithoutAFileNameOrWithAnUnwritableOneDoesNotStart)
{
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOK);
    system->setOutput(kOutputWavWriterNRT);
    // A failed init leaves the system uninitialised but usable: init may be tried again, and the
    // calls that need a running mixer answer kErrUninitialized.
    EXPECT_EQ(system->init(8, kInitNormal, nullptr), kErrOutputInit);
    OutputDriverData driver = {};
    driver.fileName = "/nonexistent-folder/x.wav";
    EXPECT_EQ(system->init(8, kInitNormal, &driver), kErrOutputInit);
    ChannelGroup master;
    EXPECT_EQ(system->getMasterChannelGroup(&master), kErrUninitialized);
    EXPECT_EQ(system->update(), kErrUninitialized);
    system->release();
}

TEST(KitOutputs, SettingsBeforeInitAreCheckedAndRefusedAfterIt)
{
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOK);
    system->setOutput(kOutputNoSoundNRT);
    // Two errors are kept apart: Prologic is a mode the kit knows but does not mix, while 42 is no
    // mode at all.
    EXPECT_EQ(system->setSpeakerMode(kSpeakerModePrologic), kErrUnsupported);
    EXPECT_EQ(system->setSpeakerMode(42), kErrInvalidSpeaker);
    EXPECT_EQ(system->setSpeakerMode(kSpeakerModeMono), kOK);
    EXPECT_EQ(system->setDSPBufferSize(1024, 4), kOK);
    AdvancedSettings advanced = {};
    advanced.cbsize = sizeof(advanced);
    // This is the mode the virtual driver reports in its caps. It does not override the mixer's
    // own mode, which was set to mono, so one output channel is expected after init.
    advanced.virtualDriverSpeakerMode = kSpeakerMode5Point1;
    EXPECT_EQ(system->setAdvancedSettings(&advanced), kOK);
    int mode = -1, count = 0;
    EXPECT_EQ(system->getNumDrivers(&count), kOK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(system->getDriverCaps(0, nullptr, nullptr, &mode), kOK);
    EXPECT_EQ(mode, kSpeakerMode5Point1);
    EXPECT_EQ(system->init(8, kInitNormal, nullptr), kOK);
    int outputs = 0;
    system->getSoftwareFormat(nullptr, nullptr, &outputs, nullptr, nullptr, nullptr);
    EXPECT_EQ(outputs, 1);
    // The speaker mode and the buffer size are fixed once init has run, so changing them is
    // refused and not silently ignored.
    EXPECT_EQ(system->setSpeakerMode(kSpeakerModeStereo), kErrInitialized);
    EXPECT_EQ(system->setDSPBufferSize(512, 4), kErrInitialized);
    system->release();
}

// The mixer thread plays channels out at its own pace; they end at the next
// update, so a caller that updates once a frame sees every end at a frame
// boundary however far the thread has got.
TEST(KitOutputs, OnTheMixerThreadChannelsThatPlayedOutOrReachedTheirEndClockEndAtTheNextUpdate)
{
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOK);
    system->setOutput(kOutputNoSound);
    ASSERT_EQ(system->init(8, kInitNormal, nullptr), kOK);
    // 441 frames are 10 ms, so this sound runs out long before the end clock set for the looping
    // one.
    std::vector<uint8_t> wav = MakeFloatWav(std::vector<float>(441, 0.5f), 1, 44100);
    CreateSoundExInfo info = {};
    info.cbsize = sizeof(info);
    info.length = unsigned(wav.size());
    Sound sound;
    ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory, &info, &sound), kOK);
    Channel once, looping;
    // Holds the mixer thread off while the clock is read and both channels are set up. Otherwise
    // the clock could move on between the reading and the delay, and the first channel could start
    // blocks ahead of the second.
    system->lockDSP();
    const uint64_t clock = DSPClock(system);
    ASSERT_EQ(system->playSound(kChannelFree, sound, false, &once), kOK);
    // Started paused so that looping and the end clock are set before it plays. Without the loop
    // it would run out after 441 frames and not test the end clock at 2000.
    ASSERT_EQ(system->playSound(kChannelFree, sound, true, &looping), kOK);
    looping.setMode(kModeLoopNormal);
    const uint64_t end = clock + 2000;
    looping.setDelay(kDelayTypeDSPClockEnd, unsigned(end >> 32), unsigned(end));
    looping.setPaused(false);
    system->unlockDSP();
    unsigned block = 0;
    system->getDSPBufferSize(&block, nullptr);
    // Waits two blocks beyond the end clock, so that the block holding it has surely been mixed
    // before the channels are examined.
    ASSERT_TRUE(WaitFor([&] { return DSPClock(system) >= end + 2 * block; }));
    bool playing = false;
    // Both channels are finished as far as the mixer is concerned, yet their handles stay valid
    // and they still count as playing. The update below ends both together.
    EXPECT_EQ(once.isPlaying(&playing), kOK) << "played out, but no update yet";
    EXPECT_EQ(looping.isPlaying(&playing), kOK) << "past its end clock, but no update yet";
    int count = 0;
    system->getChannelsPlaying(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(system->update(), kOK);
    EXPECT_EQ(once.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_EQ(looping.isPlaying(&playing), kErrInvalidHandle);
    system->getChannelsPlaying(&count);
    EXPECT_EQ(count, 0);
    system->release();
}
} // namespace
