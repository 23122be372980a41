// Filters in the mix: script filters (OnAudioFilterRead, also on the mixer
// thread), filters on the listener, a script filter played as a source's
// sound, the shared arrays, the reverb filter and reverb zones.

#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Mono/MonoUtility.h"


namespace
{
using KitTest::WavData;

// Checks what filters do to the mix by recording it and measuring levels in chosen stretches.
// Tests build sources, attach script filters, a reverb filter or a reverb zone, play, mix with
// Frames and then take the recording from Finish. State such as bypass or the playing unit is read
// from the objects, and the script side reports through the statics of FilterLog. SetUp clears
// these, so the counts belong to the running test. LeftSource keeps a source on one side, which
// lets a test tell two sources apart by channel.
class FilterTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        ClearFilterLog();
    }

    // 88200 samples at 44100 are two seconds of a constant level, longer than the stretches
    // measured here. Panned fully left, the value arrives in channel 0 unchanged: 0.2 in gives 0.2
    // out.
    AudioSource& LeftSource(float value, const char* name = "Source")
    {
        AudioSource& source = AddSource(MakeObject(name), MakeClip(Constant(88200, value), 1, 44100, false));
        source.SetPan(-1.0f);
        return source;
    }
};

TEST_F(FilterTest, AScriptFilterThatDoublesItsSamplesDoublesTheAmplitude)
{
    StartAudio();
    AudioSource& plain = LeftSource(0.2f, "Plain");
    AudioSource& filtered = LeftSource(0.2f, "Filtered");
    // With one source on each side, the right channel holds only the filtered sound and the left
    // only the plain one, and their ratio is the filter's gain.
    filtered.SetPan(1.0f);
    AddScript(*filtered.GetGameObjectPtr(), "DoublingFilter");
    plain.Play();
    filtered.Play();
    Frames(4);
    EXPECT_GT(GetTestStaticNumber("FilterLog", "calls"), 0.0);
    EXPECT_EQ(GetTestStaticNumber("FilterLog", "lastChannels"), 2.0);
    WavData wav = Finish();
    // The first 256 frames are left out, so the start of the sound doesn't affect the level.
    const double ratio = KitTest::Rms(wav, 1, 256, 1024) / KitTest::Rms(wav, 0, 256, 1024);
    EXPECT_NEAR(ratio, 2.0, 1e-3);
}

TEST_F(FilterTest, OnTheMixerThreadTheFilterRunsOffTheMainThreadAndStillDoubles)
{
    StartRealTimeAudio();
    AudioSource& source = LeftSource(0.2f);
    AddScript(*source.GetGameObjectPtr(), "DoublingFilter");
    source.Play();
    Frames(1);
    // The source starts within the block after this clock reading; the
    // teardown unhooks the filter, so the measured blocks are mixed first.
    const uint64_t started = Clock();
    // The wait covers 256 samples before the source starts, the 2048 that are measured and 256 to
    // spare.
    ASSERT_TRUE(KitTest::WaitFor([&] { return Clock() >= started + 256 + 2048 + 256; }));
    EXPECT_TRUE(GetTestStaticNumber("FilterLog", "ranOffMainThread") != 0.0);
    WavData wav = Finish();
    // On the real mixer thread the start isn't known beforehand, so it is looked up in the
    // recording. The stretch measured is counted from there.
    const size_t start = KitTest::FirstSound(wav);
    ASSERT_LT(start + 2048, wav.Frames());
    EXPECT_NEAR(KitTest::Rms(wav, 0, start + 256, start + 2048), 0.4, 1e-3);
}

TEST_F(FilterTest, AThrowingFilterIsLoggedForEachBlockAndTheSoundKeepsFlowing)
{
    StartAudio();
    AudioSource& source = LeftSource(0.2f);
    AddScript(*source.GetGameObjectPtr(), "ThrowingFilter");
    source.Play();
    LoggedScriptMessages log;
    Frames(4);
    // Each call of the filter throws once and must be logged once. The number of calls depends on
    // the mixing, so the two counts are compared with each other.
    EXPECT_EQ(log.CountContaining("filter failed"), size_t(GetTestStaticNumber("FilterLog", "calls")));
    WavData wav = Finish();
    EXPECT_NEAR(wav.At(700, 0), 0.2f, 1e-3f) << "the block passes unwritten";
}

TEST_F(FilterTest, ScriptFiltersFollowTheirBehaviourAndScriptsWithoutTheMethodHaveNone)
{
    StartAudio();
    // The object starts inactive. Its script has the filter method but gets no filter until
    // Activate is called below.
    Ordel::GameObject& inactive = MakeObject("Inactive", Vector3f::zero, false);
    MonoBehaviour* later = AddScript(inactive, "DoublingFilter");
    EXPECT_EQ(later->GetAudioCustomFilter(), nullptr);
    MonoBehaviour* plain = AddScript(MakeObject("Plain"), "NoFilter");
    EXPECT_EQ(plain->GetAudioCustomFilter(), nullptr);

    inactive.Activate();
    AudioCustomFilter* filter = later->GetAudioCustomFilter();
    ASSERT_NE(filter, nullptr);
    bool bypass = true;
    filter->GetDSP().getBypass(&bypass);
    EXPECT_FALSE(bypass);
    // Disabling the script keeps the filter and only bypasses its unit, so the filter pointer
    // taken above stays in use.
    later->SetEnabled(false);
    filter->GetDSP().getBypass(&bypass);
    EXPECT_TRUE(bypass);
}

TEST_F(FilterTest, AFilterAddedToAPlayingSourcesObjectActsAtOnce)
{
    StartAudio();
    AudioSource& source = LeftSource(0.2f);
    source.Play();
    Frames(2);
    AddScript(*source.GetGameObjectPtr(), "DoublingFilter");
    Frames(2);
    WavData wav = Finish();
    // The filter is added after two blocks of 256. Sample 300 is in the second block and still
    // plain, while sample 778 is in the fourth and doubled.
    EXPECT_NEAR(wav.At(300, 0), 0.2f, 1e-3f);
    EXPECT_NEAR(wav.At(3 * 256 + 10, 0), 0.4f, 1e-3f);
}

TEST_F(FilterTest, ListenerFiltersActOnEverySourceEvenWhenTheListenerIsDisabled)
{
    StartAudio();
    AudioListener& listener = MakeListener();
    listener.SetEnabled(false);
    AddScript(*listener.GetGameObjectPtr(), "DoublingFilter");
    AudioSource& dry = LeftSource(0.1f);
    // The source bypasses its own effects but not the listener's filter, so 0.1 still comes out as
    // 0.2.
    dry.SetBypassEffects(true);
    dry.Play();
    Frames(3);
    WavData wav = Finish();
    EXPECT_NEAR(wav.At(300, 0), 0.2f, 1e-3f);
}

TEST_F(FilterTest, ASourceWithoutAClipPlaysItsScriptFilterUntilTheFilterGoes)
{
    StartAudio();
    Ordel::GameObject& gameObject = MakeObject("Generator");
    AudioSource& source = AddSource(gameObject, nullptr);
    MonoBehaviour* generator = AddScript(gameObject, "ConstantFilter");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Without a clip the source plays the filter's unit itself. Source and filter point at each
    // other, so destroying the script must also stop the source and clear its unit, as checked
    // below.
    EXPECT_EQ(source.GetPlayingDSP(), generator->GetAudioCustomFilter()->GetDSP());
    EXPECT_EQ(generator->GetAudioCustomFilter()->GetPlayingSource(), &source);
    Frames(3);
    DestroyObjectHighLevel(generator, true);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(bool(source.GetPlayingDSP()));
    WavData wav = Finish();
    // Played as a 3D sound at the listener's place: centred, both sides -3 dB.
    EXPECT_NEAR(wav.At(300, 0), 0.25f * 0.70710678f * 2.0f, 2e-3f);
}

TEST_F(FilterTest, TheSharedArraysNeverGetALengthBeyondTheirCapacity)
{
    // The capacities are 16 and 32. A request for 100 or 33 is cut to the capacity, 5 stays 5, and
    // a negative one gives length 0.
    AudioScratchBuffers buffers(16, 32);
    EXPECT_EQ(GetScriptingArrayLength(buffers.GetPCMReadArray(100)), 16);
    EXPECT_EQ(GetScriptingArrayLength(buffers.GetPCMReadArray(5)), 5);
    EXPECT_EQ(GetScriptingArrayLength(buffers.GetFilterReadArray(33)), 32);
    EXPECT_EQ(GetScriptingArrayLength(buffers.GetFilterReadArray(-2)), 0);
}

TEST_F(FilterTest, TheReverbFilterSendsItsFieldsAndPresetsOverrideMost)
{
    StartAudio();
    Ordel::GameObject& gameObject = MakeObject("Reverb");
    AudioReverbFilter& filter = *static_cast<AudioReverbFilter*>(AddComponent(gameObject, ClassID(AudioReverbFilter)));
    AudioKit::DSP dsp = filter.GetDSP();
    ASSERT_TRUE(bool(dsp));
    // Listed in the order of the unit's parameter indices, which the loop uses to read the values
    // back from the unit.
    const float defaults[14] = {0, 0, 0, 1.0f, 0.5f, -10000, 0, 0, 0.04f, 100, 100, 5000, 0, 250};
    for (int i = 0; i < 14; ++i)
    {
        float value = -1.0f;
        dsp.getParameter(i, &value);
        EXPECT_FLOAT_EQ(value, defaults[i]) << i;
    }
    filter.SetReverbPreset(1);
    // Update applies the chosen preset. The getters below then show the preset's values in the
    // filter's own fields.
    filter.Update();
    EXPECT_FLOAT_EQ(filter.GetParameterField(1), -1000.0f);
    EXPECT_FLOAT_EQ(filter.GetParameterField(2), -100.0f);
    EXPECT_FLOAT_EQ(filter.GetDecayTime(), 1.49f);
    EXPECT_FLOAT_EQ(filter.GetParameterField(5), -2602.0f);
    EXPECT_FLOAT_EQ(filter.GetReverbLevel(), 200.0f);
    EXPECT_FLOAT_EQ(filter.GetParameterField(8), 0.011f);
    EXPECT_FLOAT_EQ(filter.GetDryLevel(), 0.0f);
    float delay = -1.0f;
    dsp.getParameter(AudioKit::kSFXReverbReflectionsDelay, &delay);
    EXPECT_EQ(delay, 0.0f) << "the reflections delay is the field's, not the preset's";

    // The values set after this preset are kept rather than replaced, and CheckConsistency brings
    // them into range: a decay time of 0 becomes 0.1, 50000 becomes 20000, 3000 becomes 2000, and
    // a rolloff of 10 comes back as 0.
    filter.SetReverbPreset(27);
    filter.SetDecayTime(0.0f);
    filter.SetHFReference(50000.0f);
    filter.SetReverbLevel(3000.0f);
    filter.SetRoomRolloff(10.0f);
    filter.CheckConsistency();
    EXPECT_FLOAT_EQ(filter.GetDecayTime(), 0.1f);
    EXPECT_FLOAT_EQ(filter.GetHFReference(), 20000.0f);
    EXPECT_FLOAT_EQ(filter.GetReverbLevel(), 2000.0f);
    EXPECT_FLOAT_EQ(filter.GetRoomRolloff(), 0.0f);

    filter.SetEnabled(false);
    bool bypass = false;
    dsp.getBypass(&bypass);
    EXPECT_TRUE(bypass) << "a disabled filter keeps its unit, bypassed";
}

TEST_F(FilterTest, AReverbFilterOnASourceLeavesATail)
{
    StartAudio();
    // The clip is only 512 frames long. The level is measured from frame 3000 on, long after its
    // end, so whatever is heard there is the reverb's tail.
    AudioSource& source = AddSource(MakeObject("Source"), MakeClip(Constant(512, 0.5f), 1, 44100, false));
    AudioReverbFilter& filter = *static_cast<AudioReverbFilter*>(AddComponent(*source.GetGameObjectPtr(), ClassID(AudioReverbFilter)));
    filter.SetReverbPreset(10);
    filter.Update();
    source.Play();
    Frames(40);
    WavData wav = Finish();
    EXPECT_GT(KitTest::Rms(wav, 0, 3000, 9000), 1e-3);
}

TEST_F(FilterTest, AZoneWithAUserPresetKeepsRowZerosFlagsAndIsHeardInside)
{
    StartAudio();
    MakeListener(Vector3f::zero);
    Ordel::GameObject& gameObject = MakeObject("Zone", Vector3f(1, 0, 0));
    AudioReverbZone& zone = *static_cast<AudioReverbZone*>(AddComponent(gameObject, ClassID(AudioReverbZone)));
    zone.SetPreset(30);
    // Room and decay time must come from this row. Flags and environment don't: the zone reports
    // the flags of row 0 and an environment of -1.
    zone.GetUserProperties() = AudioKit::kReverbPresets[10];
    const AudioKit::ReverbProperties properties = zone.GetReverbProperties();
    EXPECT_EQ(properties.Flags, 0x33fu);
    EXPECT_EQ(properties.Environment, -1);
    EXPECT_EQ(properties.Room, -1000);
    EXPECT_FLOAT_EQ(properties.DecayTime, 7.24f);
    const AudioKit::Reverb reverb = zone.GetReverb();
    ASSERT_TRUE(bool(reverb));
    zone.Init();
    // A second Init must keep the reverb it has. The same handle shows that no other one was made.
    EXPECT_EQ(zone.GetReverb().GetHandleID().object, reverb.GetHandleID().object);
    AddSource(MakeObject("Source"), MakeClip(Constant(512, 0.5f), 1, 44100, false)).Play();
    Frames(40);
    WavData wav = Finish();
    EXPECT_GT(KitTest::Rms(wav, 0, 3000, 9000), 1e-3);
}
} // namespace
