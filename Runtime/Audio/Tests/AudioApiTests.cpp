// The audio script API, driven from the test scripts.

#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
// Runs cases of the AudioCases test script on real engine objects and compares the text a case
// returns, or the engine state it leaves behind, with what is expected. Each test builds its
// sources and clips through the AudioTest helpers, passes their script twins in an argument array
// and reads the outcome afterwards. SetUp starts audio at 22050, half the 44100 rate of the clips,
// so a sample count converted between the two rates can be told from one that was passed on
// unchanged.
class AudioApi : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio(22050);
    }
};

MonoObject* Twin(Object* object)
{
    return ObjectToScriptingObject(object);
}

TEST_F(AudioApi, VolumeClampsAndANullOneShotIsIgnored)
{
    AudioSource& source = AddSource(MakeObject("Source"), nullptr);
    void* arguments[] = {Twin(&source)};
    EXPECT_EQ(RunAudioText("AudioCases", "SourceProperties", arguments), "1 0");
}

TEST_F(AudioApi, ANullOneShotOnADestroyedSourceDoesNothingWhilePlayRaises)
{
    AudioSource& source = AddSource(MakeObject("Source"), nullptr);
    void* arguments[] = {Twin(&source)};
    EXPECT_EQ(RunAudioText("AudioCases", "NullOneShotOnDestroyedSource", arguments), "NullReferenceException:");
}

TEST_F(AudioApi, PauseAndPlayTurnIsPlayingOffAndOn)
{
    AudioSource& source = AddSource(MakeObject("Source"), nullptr);
    AudioClip* clip = MakeClip(Constant(1000, 0.5f), 1, 44100, false);
    void* arguments[] = {Twin(&source), Twin(clip)};
    EXPECT_EQ(RunAudioText("AudioCases", "PlayPauseIsPlaying", arguments), "True False True False True");
}

TEST_F(AudioApi, ADelayIsConvertedFromSamplesAt44100ToMixerSamples)
{
    AudioSource& source = AddSource(MakeObject("Source"), MakeClip(Constant(1000, 0.5f), 1, 44100, false));
    long long delay = 44100;
    // An object goes in as itself, a value as its address. The array therefore keeps pointing at
    // delay, and the second call below sees the new value without the array being built again.
    void* arguments[] = {Twin(&source), &delay};
    RunAudioCase("AudioCases", "PlayWithDelay", arguments);
    // 44100 samples at 44100 Hz are one second, which is 22050 samples of a mixer started at
    // 22050.
    EXPECT_EQ(source.GetScheduledDelay(), 22050u);
    // (A paused channel would resume without the delay: start afresh.)
    source.Stop();
    delay = 0;
    RunAudioCase("AudioCases", "PlayWithDelay", arguments);
    EXPECT_EQ(source.GetScheduledDelay(), 0u);
}

TEST_F(AudioApi, SampleDataTransfersWholeFramesOfTheArray)
{
    // The lambda returns a pointer to its argument array, and that array points at the numbers.
    // All of them are static so that they still exist when RunAudioCase reads them after the
    // lambda has returned.
    MonoObject* clip = RunAudioCase("AudioCases", "MakeSilentClip", [] {
        static int frames = 4, channels = 2;
        static void* arguments[] = {&frames, &channels};
        return arguments;
    }());
    ASSERT_NE(clip, nullptr);
    void* arguments[] = {clip};
    // Five values on a stereo clip are two frames; the write lands at frame 1.
    EXPECT_EQ(RunAudioText("AudioCases", "ClipData", arguments), "4 2 44100 0.000 0,0,0.5,-0.5,1,-1");
}

TEST_F(AudioApi, TheListenerVolumeIsTheManagersAndTheShortcutFindsTheSource)
{
    EXPECT_EQ(RunAudioText("AudioCases", "ListenerVolume"), "1 0.5");
    EXPECT_EQ(Manager().GetVolume(), 0.5f);
    Ordel::GameObject& gameObject = MakeObject("Holder");
    AddSource(gameObject, nullptr);
    void* arguments[] = {Twin(&gameObject)};
    EXPECT_EQ(RunAudioText("AudioCases", "Shortcuts", arguments), "True True");
}

TEST_F(AudioApi, PlayClipAtPositionLeavesATemporarySourceThatGoesAfterTheClip)
{
    AudioClip* clip = MakeClip(Constant(4410, 0.5f), 1, 44100, true);
    TimeManager& time = GetTimeManager();
    // The clock is pinned before ResetTime, so that game time starts from a known 10.0 and moves
    // only where the test moves it.
    SetMonotonicSecondsOverride(10.0);
    time.ResetTime();
    void* arguments[] = {Twin(clip)};
    RunAudioCase("AudioCases", "PlayAtPosition", arguments);
    Transform* transform = FindTransformWithPath("One shot audio");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->GetPosition(), Vector3f(1, 2, 3));
    AudioSource* source = transform->QueryComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    GetDelayedCallManager().RunDue(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_NE(FindTransformWithPath("One shot audio"), nullptr);
    // The clip lasts 4410 / 44100 = 0.1 s. A clock of 10.05 is short of its end and 10.2 is past
    // it, so the delayed removal is due by the time RunDue is called again.
    SetMonotonicSecondsOverride(10.05);
    time.UpdateFrameTime();
    SetMonotonicSecondsOverride(10.2);
    time.UpdateFrameTime();
    ClearMonotonicSecondsOverride();
    GetDelayedCallManager().RunDue(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(FindTransformWithPath("One shot audio"), nullptr);
}
} // namespace
