// The audio manager: starting the kit, speaker modes, volume, scheduled
// starts on the DSP clock, the player's pause, listeners.

#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/Audio/AudioModule.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
using KitTest::WavData;

// Adds nothing to AudioTest, so no kit runs until a test calls StartAudio. The tests here rely on
// that, since they choose their own buffer length and speaker mode, an output that fails, or a
// manager without a kit.
class AudioManagerTest : public AudioTest
{
};

struct SpeakerCase
{
    // The modes set in the manager and reported by the driver, then the number the kit must report
    // once started. These are plain ints because the kit returns its mode through an int pointer.
    int configured, driver, kitMode;
    bool warns;
};

class SpeakerModeTest : public AudioTest, public ::testing::WithParamInterface<SpeakerCase>
{
};

TEST_P(SpeakerModeTest, TheDriversModeLimitsTheConfiguredOneUnlessItIsMatrixSurround)
{
    const SpeakerCase& c = GetParam();
    LogCapture log;
    // The warning is logged while the kit starts, so the capture above has to exist before this
    // call.
    StartAudio(44100, 256, c.configured, c.driver);
    // The mode in use follows the setting, so a new setting is noticed.
    EXPECT_EQ(Manager().GetSpeakerModeInUse(), c.configured);
    // Starts at -1, which no case expects, so a query that writes nothing cannot pass by chance.
    int kitMode = -1;
    Manager().GetSystem()->getSpeakerMode(&kitMode);
    EXPECT_EQ(kitMode, c.kitMode);
    EXPECT_EQ(log.Count(kScriptingWarning), c.warns ? 1u : 0u);
    if (c.warns)
    {
        EXPECT_TRUE(log.Contains(std::string("Audio kit failed to set speaker mode ... ") +
                                 AudioKit::GetErrorText(AudioKit::kErrUnsupported)));
    }
    EXPECT_EQ(log.Count(kError), 0u);
}

// Stereo on a mono driver comes down to 1, and 5.1 on a quad driver to 3, both without a message.
// Stereo on a 5.1 driver stays at 2, so the driver's mode lowers the setting but does not raise
// it. Prologic is not lowered quietly: the kit refuses it, the single warning is logged, and the
// kit is left at 2.
INSTANTIATE_TEST_SUITE_P(Modes, SpeakerModeTest,
                         ::testing::Values(SpeakerCase{AudioKit::kSpeakerModeStereo, AudioKit::kSpeakerModeMono, 1, false},
                                           SpeakerCase{AudioKit::kSpeakerModeStereo, AudioKit::kSpeakerMode5Point1, 2, false},
                                           SpeakerCase{AudioKit::kSpeakerMode5Point1, AudioKit::kSpeakerModeQuad, 3, false},
                                           SpeakerCase{AudioKit::kSpeakerModePrologic, AudioKit::kSpeakerModeStereo, 2, true}));

TEST_F(AudioManagerTest, TheDSPBufferSettingIsUsedWhenNotZero)
{
    // A setting of 0 leaves the kit at its own length of 1024, while 512 is passed on. The buffer
    // count is 4 either way.
    for (int setting : {0, 512})
    {
        StartAudio(44100, setting);
        unsigned length = 0;
        int count = 0;
        Manager().GetSystem()->getDSPBufferSize(&length, &count);
        EXPECT_EQ(length, setting == 0 ? 1024u : 512u);
        EXPECT_EQ(count, 4);
        // Ends this pass's manager and removes its mix file, so the next pass can start a new
        // manager on the same path.
        Finish();
    }
}

TEST_F(AudioManagerTest, TheVolumeNeedsAKitAndPostLoadAppliesTheSettingAgain)
{
    // Made without PostLoad, which is what starts the kit, so SetVolume has nothing to act on and
    // the volume stays at 1.
    AudioManager* idle = static_cast<AudioManager*>(Object::Produce(ClassID(AudioManager)));
    idle->SetVolume(0.3f);
    EXPECT_EQ(idle->GetVolume(), 1.0f);
    DestroySingleObject(idle);

    StartAudio();
    AudioClip* clip = MakeClip(Constant(4096, 0.5f), 1, 44100, false);
    AudioSource& source = AddSource(MakeObject("Source"), clip);
    // Panned hard left, so channel 0 carries the clip's 0.5 unchanged and the levels below depend
    // on the manager's volume alone.
    source.SetPan(-1.0f);
    source.Play();
    Frames(2);
    Manager().SetVolume(0.5f);
    EXPECT_EQ(Manager().GetVolume(), 0.5f);
    Frames(2);
    Manager().SetSettingsVolume(0.8f);
    Manager().PostLoad(kPostLoadFromFile);
    EXPECT_EQ(Manager().GetVolume(), 0.8f);
    Frames(2);
    WavData wav = Finish();
    // Two blocks of 256 are mixed at each volume, and each later level is read in the second block
    // after its change. Frame 300 is in block 1 at full volume: 0.5. Frame 778 is in block 3: 0.5
    // * 0.5 = 0.25. Frame 1290 is in block 5: 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(wav.At(300, 0), 0.5f, 1e-3f);
    EXPECT_NEAR(wav.At(3 * 256 + 10, 0), 0.25f, 1e-3f);
    EXPECT_NEAR(wav.At(5 * 256 + 10, 0), 0.4f, 1e-3f);
}

TEST_F(AudioManagerTest, ANewSpeakerModeRestartsTheKitAndReloadsClipsWhileTheSameOneOnlyReappliesSettings)
{
    StartAudio();
    AudioClip* clip = FileClip(AudioTestMedia("reference.ogg"), AudioKit::kSoundTypeOggVorbis, kAudioClipCompressedInMemory);
    AudioKit::System* system = Manager().GetSystem();
    // The sound handle shows whether the clip was loaded again: it survives a PostLoad with an
    // unchanged mode and differs after the restart.
    const AudioKit::Sound before = clip->GetSound();
    Manager().PostLoad(kPostLoadFromFile);
    EXPECT_EQ(clip->GetSound(), before);

    Manager().SetDefaultSpeakerMode(AudioKit::kSpeakerModeMono);
    Manager().PostLoad(kPostLoadFromFile);
    // The restart reuses the same system object, so pointers to it stay usable while the sounds
    // made from it are replaced.
    EXPECT_EQ(Manager().GetSystem(), system);
    EXPECT_EQ(Manager().GetSpeakerModeInUse(), AudioKit::kSpeakerModeMono);
    EXPECT_NE(clip->GetSound(), before);
    EXPECT_EQ(clip->GetSampleCount(), 22050u);
    int outputs = 0;
    system->getSoftwareFormat(nullptr, nullptr, &outputs, nullptr, nullptr, nullptr);
    EXPECT_EQ(outputs, 1);
}

TEST_F(AudioManagerTest, ScheduledStartsCountFromOneDSPClockReadingOnTheExactSample)
{
    StartAudio(44100, 256);
    AudioClip* clip = MakeClip(Constant(1000, 0.5f), 1, 44100, false);
    AudioSource& now = AddSource(MakeObject("Now"), clip);
    AudioSource& later = AddSource(MakeObject("Later"), clip);
    now.SetPan(-1.0f);
    later.SetPan(1.0f);
    // Moves the clock off zero, so a start counted from zero instead of from the current reading
    // would show up.
    Frames(3);
    now.Play(0);
    later.Play(44100);
    // Playing already, though the channels wait for the manager's next step.
    EXPECT_TRUE(now.IsPlaying());
    EXPECT_TRUE(Manager().IsScheduledListed(later));
    // Read after both Play calls and before the next step. No block is mixed in between, so this
    // is the reading both starts count from.
    const uint64_t clock = Clock();
    // 180 blocks are 46080 samples, enough for the delay of 44100 and the whole clip of 1000 after
    // it. By then the delayed source has moved from the scheduled list to the playing list.
    Frames(180);
    EXPECT_TRUE(Manager().IsPlayingListed(later));
    WavData wav = Finish();
    // The opposite pans give each source a side of its own, so the first nonzero frame on a side
    // is that source's exact start. A side that stays silent ends its search at the mix's length
    // and fails the comparison.
    size_t left = 0, right = 0;
    while (left < wav.Frames() && wav.At(left, 0) == 0.0f)
        ++left;
    while (right < wav.Frames() && wav.At(right, 1) == 0.0f)
        ++right;
    EXPECT_EQ(left, clock);
    EXPECT_EQ(right, clock + 44100);
    EXPECT_NEAR(wav.At(right, 1), 0.5f, 1e-3f);
}

TEST_F(AudioManagerTest, APauseBetweenPlayAndTheNextStepKeepsTheChannelPaused)
{
    StartAudio();
    AudioSource& source = AddSource(MakeObject("Source"), MakeClip(Constant(1000, 0.5f), 1, 44100, false));
    source.Play(0);
    // No frame runs between Play and Pause, so the step that would set the channel going finds the
    // source paused already and must leave it so.
    source.Pause();
    Frames(4);
    bool paused = false;
    source.GetChannel().getPaused(&paused);
    EXPECT_TRUE(paused);
    EXPECT_FALSE(source.IsPlaying());
    // Four blocks make a mix of 1024 frames, numbered 0 to 1023. A first sound at 1024 therefore
    // means the whole mix is silent.
    EXPECT_EQ(KitTest::FirstSound(Finish()), size_t(4 * 256));
}

TEST_F(AudioManagerTest, ThePlayersPauseStopsPlayingSourcesAndResumesOnlyThose)
{
    StartAudio();
    AudioClip* clip = MakeClip(Constant(20000, 0.5f), 1, 44100, false);
    AudioSource& playing = AddSource(MakeObject("Playing"), clip);
    AudioSource& scriptPaused = AddSource(MakeObject("Paused"), clip);
    playing.Play();
    scriptPaused.Play();
    playing.PlayOneShot(*clip, 1.0f);
    Frames(3);
    // Paused by its own call before the player pauses. It stays in the playing list rather than
    // the paused one, which is how the resume knows to leave it alone.
    scriptPaused.Pause();
    Manager().SetPause(true);
    EXPECT_TRUE(Manager().IsPausedListed(playing));
    EXPECT_TRUE(Manager().IsPlayingListed(scriptPaused));
    bool paused = false;
    playing.GetOneShots()[0]->channel.getPaused(&paused);
    EXPECT_TRUE(paused);
    unsigned before = 0;
    playing.GetChannel().getPosition(&before, AudioKit::kTimeUnitPCM);
    // Steps go on during the player's pause, and the position must not move. It is read again
    // straight after the resume, before another block could advance it.
    Frames(3);
    Manager().SetPause(false);
    EXPECT_TRUE(Manager().IsPlayingListed(playing));
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FALSE(scriptPaused.IsPlaying());
    unsigned after = 0;
    playing.GetChannel().getPosition(&after, AudioKit::kTimeUnitPCM);
    EXPECT_EQ(after, before);
    playing.GetOneShots()[0]->channel.getPaused(&paused);
    EXPECT_FALSE(paused);
}

TEST_F(AudioManagerTest, ResumingEndsWhenAPausedSourceLostItsChannel)
{
    StartAudio();
    AudioClip* clip = MakeClip(Constant(20000, 0.5f), 1, 44100, false);
    AudioSource& first = AddSource(MakeObject("First"), clip);
    AudioSource& second = AddSource(MakeObject("Second"), clip);
    first.Play();
    second.Play();
    Frames(2);
    Manager().SetPause(true);
    // The kit takes the first one's channel while the player is paused.
    first.GetChannel().stop();
    Manager().SetPause(false);
    // Both sources leave the paused list, including the one whose channel is gone, so a dead
    // channel cannot hold up the resume. That source still reports playing here, where no frame
    // step has followed the stop.
    EXPECT_FALSE(Manager().IsPausedListed(first));
    EXPECT_FALSE(Manager().IsPausedListed(second));
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(first.IsPlaying());
}

TEST_F(AudioManagerTest, AKitThatCannotStartLeavesTheManagerQuietAndWorking)
{
    // Set up by hand because StartAudio would put the fixture's writable path in the settings. The
    // manager still goes into m_Manager, so Frames and TearDown work as usual.
    AudioOutputSettings settings;
    settings.output = AudioKit::kOutputWavWriterNRT;
    settings.fileName = "/nonexistent-folder/mix.wav";
    SetAudioOutputSettings(settings);
    LogCapture log;
    m_Manager = MakeGlobalManager<AudioManager>(ManagerContext::kAudioManager);
    m_Manager->PostLoad(kPostLoadCreated);
    EXPECT_EQ(log.Count(kError), 1u);
    EXPECT_TRUE(log.Contains(std::string("Audio kit failed to initialize ... ") +
                             AudioKit::GetErrorText(AudioKit::kErrOutputInit)));
    // The system object exists even though its start failed, so the missing master group is what
    // tells the two states apart.
    EXPECT_NE(Manager().GetSystem(), nullptr);
    EXPECT_FALSE(bool(Manager().GetMasterGroup()));
    AudioClip* clip = MakeClip(Constant(100, 0.5f), 1, 44100, false);
    EXPECT_FALSE(bool(clip->GetSound()));
    AudioSource& source = AddSource(MakeObject("Source"), clip);
    source.Play();
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
    // A later load of the settings does not try again.
    m_Manager->PostLoad(kPostLoadFromFile);
    // Counts messages that begin with the text, over the whole capture: the failure from the first
    // PostLoad and no second one.
    size_t starts = 0;
    for (const std::string& message : log.Messages())
        starts += message.find("Audio kit failed to initialize") == 0;
    EXPECT_EQ(starts, 1u);
}

TEST_F(AudioManagerTest, SourcesHearTheListenerEnabledLast)
{
    StartAudio();
    EXPECT_EQ(Manager().GetAudioListener(), nullptr);
    AudioListener& first = MakeListener(Vector3f(1, 0, 0));
    AudioListener& second = MakeListener(Vector3f(2, 0, 0));
    EXPECT_EQ(Manager().GetAudioListener(), &second);
    // Disabling the current listener falls back to the one enabled before it, and enabling it
    // again puts it back in front.
    second.SetEnabled(false);
    EXPECT_EQ(Manager().GetAudioListener(), &first);
    second.SetEnabled(true);
    EXPECT_EQ(Manager().GetAudioListener(), &second);
    EXPECT_EQ(AudioManager::GetRigidbodyKind(*first.GetGameObjectPtr()), 2);
}

TEST_F(AudioManagerTest, TheListenersFirstVelocityIsMeasuredFromWhereItWasEnabled)
{
    StartAudio();
    TimeManager& time = GetTimeManager();
    SetMonotonicSecondsOverride(100.0);
    time.ResetTime();
    AudioListener& listener = MakeListener(Vector3f(5, 0, 0));
    // Moved after the listener was enabled at x = 5 and before the first audio step, so this one
    // unit is the whole distance measured.
    listener.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(6, 0, 0));
    // Both time steps are 0.25 s, so the frame's delta is 0.25 and the velocity is (6 - 5) / 0.25
    // = 4.
    SetMonotonicSecondsOverride(100.25);
    time.UpdateFrameTime();
    SetMonotonicSecondsOverride(100.5);
    time.UpdateFrameTime();
    Frames(1);
    ClearMonotonicSecondsOverride();
    EXPECT_EQ(listener.GetVelocityUpdateMode(), kVelocityUpdateDynamic);
    AudioKit::Vector position, velocity, forward, up;
    Manager().GetSystem()->get3DListenerAttributes(0, &position, &velocity, &forward, &up);
    EXPECT_FLOAT_EQ(position.x, 6.0f);
    EXPECT_FLOAT_EQ(velocity.x, 4.0f);
    EXPECT_FLOAT_EQ(forward.z, 1.0f);
    EXPECT_FLOAT_EQ(up.y, 1.0f);
}

// A player frame runs the audio step once: the managers' frame call later in
// the frame must not measure the listener again (it would find it where it
// was measured and report it still).
TEST_F(AudioManagerTest, APlayerFrameMeasuresTheMovingListenerOnce)
{
    StartAudio();
    PlayerHooks hooks = {};
    ConnectAudioModule(hooks);
    TimeManager& time = GetTimeManager();
    SetMonotonicSecondsOverride(100.0);
    time.ResetTime();
    AudioListener& listener = MakeListener(Vector3f(5, 0, 0));
    listener.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(6, 0, 0));
    SetMonotonicSecondsOverride(100.25);
    time.UpdateFrameTime();
    // The clock is advanced but UpdateFrameTime is not called here, since the player frame takes
    // the new time itself. Its delta is again 0.25 s, which gives the velocity of 4.
    SetMonotonicSecondsOverride(100.5);
    PlayerLoop();
    // The hooks and the clock override outlive the test unless removed, and would act on player
    // frames run by later tests.
    ClearPlayerLoopHooks();
    ClearMonotonicSecondsOverride();
    AudioKit::Vector position, velocity, forward, up;
    Manager().GetSystem()->get3DListenerAttributes(0, &position, &velocity, &forward, &up);
    EXPECT_FLOAT_EQ(position.x, 6.0f);
    EXPECT_FLOAT_EQ(velocity.x, 4.0f);
}
} // namespace
