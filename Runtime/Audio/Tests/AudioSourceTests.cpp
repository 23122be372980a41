// Audio sources: their record and repairs, property setters on every channel,
// playback, one-shots, groups, and distance attenuation measured in the mix.

#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
using KitTest::WavData;

// Starts the kit with the default settings before each test, so a test has just its sources to
// build. Nothing is mixed until it calls Frames.
class SourceTest : public AudioTest
{
protected:
    void SetUp() override
    {
        // Must come first: the base SetUp chooses the path that StartAudio hands to the kit as its
        // output file.
        AudioTest::SetUp();
        StartAudio();
    }

    // Gives a source with one second of a constant level, panned hard left so that a flat sound
    // reaches channel 0 at exactly that value. Play has been called on return but no frame has
    // run, so the first block is still to be mixed.
    AudioSource& PlayingSource(float value = 0.5f, bool is3D = false, const Vector3f& at = Vector3f::zero)
    {
        AudioSource& source = AddSource(MakeObject("Source", at), MakeClip(Constant(44100, value), 1, 44100, is3D));
        source.SetPan(-1.0f);
        source.Play();
        return source;
    }

    static float ChannelVolume(AudioKit::Channel channel)
    {
        // No volume expected in these tests is negative, so a query that writes nothing fails the
        // comparison.
        float volume = -1.0f;
        channel.getVolume(&volume);
        return volume;
    }
};

TEST_F(SourceTest, SettersClampAndReachTheMainAndOneShotChannels)
{
    AudioSource& source = PlayingSource();
    AudioClip* clip = source.GetAudioClip();
    source.SetVolume(1.5f);
    EXPECT_EQ(source.GetVolume(), 1.0f);
    EXPECT_EQ(ChannelVolume(source.GetChannel()), 1.0f);
    source.PlayOneShot(*clip, 0.5f);
    EXPECT_EQ(ChannelVolume(source.GetOneShots()[0]->channel), 0.5f);
    // A one-shot keeps its own scale and is multiplied by the source's volume: 0.5 * 0.5 = 0.25.
    // The change reaches a one-shot that is already playing.
    source.SetVolume(0.5f);
    EXPECT_EQ(ChannelVolume(source.GetOneShots()[0]->channel), 0.25f);

    source.SetPriority(300);
    EXPECT_EQ(source.GetPriority(), 255);
    source.SetPriority(-5);
    EXPECT_EQ(source.GetPriority(), 0);
    // The maximum distance cannot be set below the minimum: asking for 2 with a minimum of 4 gives
    // 4.
    source.SetMinDistance(4.0f);
    source.SetMaxDistance(2.0f);
    EXPECT_EQ(source.GetMaxDistance(), 4.0f);

    // Negative pitch is kept rather than clamped to zero. The channel's frequency is the clip's
    // rate times the pitch, here 44100 * -1.
    source.SetPitch(-1.0f);
    EXPECT_EQ(source.GetPitch(), -1.0f);
    float frequency = 0.0f;
    source.GetChannel().getFrequency(&frequency);
    EXPECT_EQ(frequency, -44100.0f);

    // Looping never reaches a one-shot.
    source.SetLoop(true);
    AudioKit::Mode mode = 0;
    source.GetChannel().getMode(&mode);
    EXPECT_TRUE(mode & AudioKit::kModeLoopNormal);
    source.GetOneShots()[0]->channel.getMode(&mode);
    EXPECT_TRUE(mode & AudioKit::kModeLoopOff);
}

TEST_F(SourceTest, WithoutAClipThePitchReachesOnlyTheOneShots)
{
    // The clip's rate is 22050, so pitch 2 gives 44100. The different rate shows that the one-shot
    // uses the rate of its own clip, as the source has none.
    AudioClip* clip = MakeClip(Constant(44100, 0.5f), 1, 22050, false);
    AudioSource& source = AddSource(MakeObject("Source"), nullptr);
    source.PlayOneShot(*clip, 1.0f);
    source.SetPitch(2.0f);
    float frequency = 0.0f;
    source.GetOneShots()[0]->channel.getFrequency(&frequency);
    EXPECT_EQ(frequency, 44100.0f);
    EXPECT_FALSE(bool(source.GetChannel()));
    EXPECT_FALSE(source.IsPlaying()) << "one-shots do not count";
}

TEST_F(SourceTest, RepairsClampTheLoadedRecordAndGiveEmptyCurvesTheirDefaults)
{
    AudioSource& source = AddSource(MakeObject("Source"), nullptr);
    source.SetMinDistance(3.0f);
    source.GetCustomRolloffCurve() = AnimationCurve();
    source.GetPanLevelCurve() = AnimationCurve();
    // A spread key of 4 is out of range, and the repair brings it down to 1 while keeping the key.
    AnimationCurve spread;
    spread.AddKey(Keyframe(0.0f, 4.0f));
    source.GetSpreadCurve() = spread;
    // As if read from a file: a maximum below the minimum.
    source.SetMaxDistance(3.0f);
    // The setter has left the maximum equal to the minimum of 3. The repair lifts it by 0.000001,
    // so the two differ and the range between them is not zero.
    source.CheckConsistency();
    EXPECT_FLOAT_EQ(source.GetMaxDistance(), 3.000001f);
    // Asserted rather than expected, because the lines below read keys that would not exist if the
    // default curve were missing.
    ASSERT_EQ(source.GetCustomRolloffCurve().GetKeyCount(), 2);
    EXPECT_EQ(source.GetCustomRolloffCurve().GetKey(0).value, 1.0f);
    EXPECT_EQ(source.GetCustomRolloffCurve().GetKey(1).time, 1.0f);
    ASSERT_EQ(source.GetPanLevelCurve().GetKeyCount(), 1);
    EXPECT_EQ(source.GetPanLevelCurve().GetKey(0).value, 1.0f);
    EXPECT_EQ(source.GetSpreadCurve().GetKey(0).value, 1.0f);
}

TEST_F(SourceTest, PlayRestartsAPlayingSourceAndResumesAPausedOne)
{
    AudioSource& source = PlayingSource();
    Frames(3);
    const AudioKit::Channel first = source.GetChannel();
    source.Play();
    // A new channel shows that the clip was started afresh rather than left running.
    EXPECT_NE(source.GetChannel(), first);
    Frames(3);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    AudioKit::Channel paused = source.GetChannel();
    unsigned before = 0, after = 0;
    paused.getPosition(&before, AudioKit::kTimeUnitPCM);
    // Asks for a delay of a second, which a resume ignores: the same channel goes on and has moved
    // by one block of 256 after one frame.
    source.Play(44100);
    EXPECT_EQ(source.GetChannel(), paused);
    EXPECT_TRUE(source.GetPausedFlag()) << "a resume leaves the flag";
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    paused.getPosition(&after, AudioKit::kTimeUnitPCM);
    EXPECT_EQ(after, before + 256) << "resumed at once, without the delay";
}

TEST_F(SourceTest, TheSameClipKeepsPlayingAndAnotherStopsTheSource)
{
    AudioSource& source = PlayingSource();
    Frames(1);
    source.SetAudioClip(source.GetAudioClip());
    EXPECT_TRUE(source.IsPlaying());
    source.SetAudioClip(MakeClip(Constant(100, 0.1f), 1, 44100, false));
    EXPECT_FALSE(source.IsPlaying());
    source.SetAudioClip(nullptr);
    EXPECT_EQ(source.GetAudioClip(), nullptr);
}

TEST_F(SourceTest, ADisabledSourceWarnsAndPlays)
{
    AudioSource& source = AddSource(MakeObject("Source"), MakeClip(Constant(100, 0.1f), 1, 44100, false));
    source.SetEnabled(false);
    LogCapture log;
    source.Play();
    // An assertion, since the entry read below must exist. The instance ID ties the warning to
    // this source.
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Can not play a disabled audio source");
    EXPECT_EQ(log.Entries()[0].mode, kScriptingWarning);
    EXPECT_EQ(log.Entries()[0].instanceID, source.GetInstanceID());
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SourceTest, WithoutAClipOnlyAScriptFilterCanBeTheSound)
{
    Ordel::GameObject& gameObject = MakeObject("Filtered");
    AudioSource& source = AddSource(gameObject, nullptr);
    LogCapture log;
    // With neither a clip nor a filter, Play does nothing and logs nothing. The message appears
    // once the object has a filter that is not a script.
    source.Play();
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_FALSE(source.IsPlaying());
    AddComponent(gameObject, ClassID(AudioReverbFilter));
    source.Play();
    EXPECT_TRUE(log.Contains("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                             "audiosource (Filtered)."));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceTest, LevelLoadDeactivationLeavesTheSourcePlayingAndOtherDeactivationStopsIt)
{
    AudioSource& source = PlayingSource();
    Frames(1);
    // Given to the component alone. A level load must not cut the sound, so the channel and the
    // groups it plays through both stay.
    source.Deactivate(Ordel::kDeactivateForLevelLoad);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(bool(source.GetWetGroup()));
    // A normal deactivation stops the source and drops its groups. Activating the object makes the
    // wet group again, which a later Play needs.
    source.GetGameObjectPtr()->Deactivate(Ordel::kNormalDeactivate);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(bool(source.GetWetGroup()));
    source.GetGameObjectPtr()->Activate();
    EXPECT_TRUE(bool(source.GetWetGroup()));
}

TEST_F(SourceTest, EndedChannelsAreForgottenAtTheNextUpdate)
{
    AudioSource& source = AddSource(MakeObject("Short"), MakeClip(Constant(300, 0.1f), 1, 44100, false));
    AudioClip* clip = source.GetAudioClip();
    source.Play();
    source.PlayOneShot(*clip, 1.0f);
    // The clip's 300 samples end inside the second block of 256, and the third step finds both
    // channels finished and lets them go.
    Frames(3);
    EXPECT_FALSE(bool(source.GetChannel()));
    EXPECT_TRUE(source.GetOneShots().empty());
    EXPECT_TRUE(Manager().IsPlayingListed(source)) << "it stays listed until stopped";
}

// With a real-time output the mixer thread plays a clip out at its own pace;
// scripts still see it playing for the rest of that frame and ended the frame
// after, as with one block mixed per frame.
class RealTimeSourceTest : public AudioTest
{
};

TEST_F(RealTimeSourceTest, AClipThatPlayedOutOnTheMixerThreadIsSeenEndedAfterTheNextFrameStep)
{
    StartRealTimeAudio();
    AudioSource& source = AddSource(MakeObject("Short"), MakeClip(Constant(300, 0.1f), 1, 44100, false));
    source.Play();
    source.PlayOneShot(*source.GetAudioClip(), 1.0f);
    Frames(1);
    // Read after the step that sets the channels going. The wait covers the clip's 300 samples and
    // two blocks more, so the clip has played out before the checks.
    const uint64_t started = Clock();
    ASSERT_TRUE(KitTest::WaitFor([&] { return Clock() >= started + 300 + 2 * 256; }));
    EXPECT_TRUE(source.IsPlaying()) << "played out, but this frame's step is done";
    // The end is noticed in two stages: after this step IsPlaying is false, and after the next one
    // the channel and the one-shot are released.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(bool(source.GetChannel()));
    EXPECT_TRUE(source.GetOneShots().empty());
}

TEST_F(SourceTest, BypassingEffectsPlaysInTheDryGroupOutOfReachOfTheSourcesFilters)
{
    AudioSource& wet = PlayingSource(0.25f);
    // The filter sits on the source's wet group and doubles 0.25 to 0.5, so the level in the mix
    // tells which group the channel played in.
    AddScript(*wet.GetGameObjectPtr(), "DoublingFilter");
    Frames(2);
    wet.SetBypassEffects(true);
    AudioKit::ChannelGroup group;
    wet.GetChannel().getChannelGroup(&group);
    EXPECT_EQ(group, wet.GetDryGroup());
    Frames(2);
    WavData wav = Finish();
    // Frame 300 is in block 1, before the bypass. Frame 778 is in block 3, the second block after
    // it, where the filter no longer counts.
    EXPECT_NEAR(wav.At(300, 0), 0.5f, 1e-3f);
    EXPECT_NEAR(wav.At(3 * 256 + 10, 0), 0.25f, 1e-3f);
}

struct RolloffCase
{
    int mode;
    // The scale is the manager's and applies to all sources. The attenuation is the expected
    // factor, where 1 is full level and 0 is silence.
    float minimum, maximum, scale, distance, attenuation;
};

class RolloffTest : public SourceTest, public ::testing::WithParamInterface<RolloffCase>
{
};

TEST_P(RolloffTest, EachModeAttenuatesByItsFormula)
{
    const RolloffCase& c = GetParam();
    Manager().SetRolloffScale(c.scale);
    AudioSource& source = AddSource(MakeObject("Source", Vector3f(0, 0, c.distance)), MakeClip(Constant(44100, 0.5f), 1, 44100, true));
    source.SetRolloffMode(c.mode);
    source.SetMinDistance(c.minimum);
    source.SetMaxDistance(c.maximum);
    // Checks the formula by itself first, so a failure further down points to the mix rather than
    // the arithmetic.
    EXPECT_NEAR(CalculateRolloffAttenuation(source, c.distance), c.attenuation, 1e-6f);

    // Measured in the mix: the level straight ahead of the listener over the
    // level the same sound has at the listener (centred: both sides at -3 dB).
    MakeListener(Vector3f::zero);
    source.Play();
    Frames(5);
    WavData wav = Finish();
    const double full = 0.5 * 0.70710678;
    EXPECT_NEAR(KitTest::Rms(wav, 0, 512, 1024) / full, c.attenuation, 2e-3);
    EXPECT_NEAR(KitTest::Rms(wav, 1, 512, 1024) / full, c.attenuation, 2e-3);
}

// Logarithmic is minimum / (minimum + scale * (distance - minimum)): 1 / (1 + 9) = 0.1, and 1 / (1
// + 2 * 9) = 1/19 at scale 2. Closer than the minimum it stays at 1. Linear is (11 - 6) / (11 - 1)
// = 0.5 and reaches 0 beyond the maximum; with equal distances of 4 there is no range to divide
// by, and 3 gives 1. Custom reads the default curve at 250 / 500. A mode of 3 does not attenuate.
INSTANTIATE_TEST_SUITE_P(Modes, RolloffTest,
                         ::testing::Values(RolloffCase{kRolloffLogarithmic, 1.0f, 500.0f, 1.0f, 10.0f, 0.1f},
                                           RolloffCase{kRolloffLogarithmic, 1.0f, 500.0f, 2.0f, 10.0f, 1.0f / 19.0f},
                                           RolloffCase{kRolloffLogarithmic, 1.0f, 500.0f, 1.0f, 0.5f, 1.0f},
                                           RolloffCase{kRolloffLinear, 1.0f, 11.0f, 1.0f, 6.0f, 0.5f},
                                           RolloffCase{kRolloffLinear, 1.0f, 11.0f, 1.0f, 20.0f, 0.0f},
                                           RolloffCase{kRolloffLinear, 4.0f, 4.0f, 1.0f, 3.0f, 1.0f},
                                           RolloffCase{kRolloffCustom, 1.0f, 500.0f, 1.0f, 250.0f, 0.5f},
                                           RolloffCase{3, 1.0f, 500.0f, 1.0f, 250.0f, 1.0f}));

TEST_F(SourceTest, AChannelWithoutASourceIsNotHeard)
{
    AudioClip* clip = MakeClip(Constant(100, 0.5f), 1, 44100, true);
    // Made straight from the clip, so no source is attached to it. The rolloff callback must cope
    // with that and answers with silence.
    AudioKit::Channel channel = clip->CreateChannel();
    EXPECT_EQ(RolloffCallback(channel, 1.0f), 0.0f);
    EXPECT_EQ(GetAudioSourceFromChannel(channel), nullptr);
}

TEST_F(SourceTest, PanLevelAndSpreadFollowTheirCurvesOverTheNormalisedDistance)
{
    MakeListener(Vector3f::zero);
    AudioSource& source = AddSource(MakeObject("Source", Vector3f(0, 0, 50)), MakeClip(Constant(44100, 0.5f), 1, 44100, true));
    AnimationCurve level;
    level.AddKey(Keyframe(0.0f, 1.0f));
    level.AddKey(Keyframe(1.0f, 0.0f));
    source.GetPanLevelCurve() = level;
    AnimationCurve spread;
    spread.AddKey(Keyframe(0.0f, 0.0f));
    spread.AddKey(Keyframe(1.0f, 1.0f));
    source.GetSpreadCurve() = spread;
    // At distance 50 of 100 both curves are read at 0.5. The pan level falls from 1 to 0 and gives
    // 0.5; the spread rises from 0 to 1 and gives 0.5, which becomes 0.5 * 360 = 180 degrees.
    source.SetMaxDistance(100.0f);
    source.Play();
    Frames(2);
    float panLevel = -1.0f, degrees = -1.0f;
    source.GetChannel().get3DPanLevel(&panLevel);
    source.GetChannel().get3DSpread(&degrees);
    EXPECT_FLOAT_EQ(panLevel, 0.5f);
    EXPECT_FLOAT_EQ(degrees, 180.0f);
}
} // namespace
