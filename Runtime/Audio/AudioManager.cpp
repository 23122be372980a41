/*
 * Starts, runs and stops the audio kit and keeps the lists of sources, listeners and reverb zones
 * that take part in the mix. PostLoad brings the kit up through InitAudioSystem and
 * SetupOutputDriver, and restarts it when the speaker mode setting differs from the one in use.
 * FrameUpdate and FixedUpdate then drive the listed objects, with scheduled sources moving into
 * the playing list at the start of a frame. Shutdown strips the kit's resources from live objects
 * before closing it, and a reload hands them out again in dependency order. The scratch buffers
 * are shared with the mixer thread, so they are exchanged under the mixer lock and deleted after
 * the close.
 */
#include "Runtime/Audio/AudioManager.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioKitErrors.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/Scripting/MonoBehaviour.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
AudioOutputSettings gOutputSettings;

// The audio kit's text for a failed start step follows the fixed sentence.
const char kInitFailed[] = "Audio kit failed to initialize ... ";

// When the set of devices changes, output moves to driver 0. With no driver left the current
// setting stays as it is and the callback reports success.
AudioKit::Result DeviceListChangedCallback(AudioKit::System* system, AudioKit::SystemCallbackType type, void*, void*)
{
    if (type != AudioKit::kSystemCallbackDeviceListChanged)
        return AudioKit::kOK;
    int drivers = 0;
    AudioKit::Result result = system->getNumDrivers(&drivers);
    if (result != AudioKit::kOK || drivers == 0)
        return result;
    result = system->setDriver(0);
    if (result != AudioKit::kOK)
        ErrorString(std::string("Audio kit failed to initialize default device...(") + AudioKit::GetErrorText(result) + ")");
    return result;
}

// T must be the class that `classID` names, as the cast is unchecked. The objects are gathered
// before the first step, so a step must not destroy one that is still waiting its turn.
template<class T>
void ForEachLiveObject(int classID, void (*step)(T&))
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(classID, &objects);
    for (Object* object : objects)
        step(*static_cast<T*>(object));
}
} // namespace

void SetAudioOutputSettings(const AudioOutputSettings& settings) { gOutputSettings = settings; }
const AudioOutputSettings& GetAudioOutputSettings() { return gOutputSettings; }

AudioManager::AudioManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Volume(1.0f), m_RolloffScale(1.0f), m_SpeedOfSound(347.0f),
      m_DopplerFactor(1.0f), m_DefaultSpeakerMode(AudioKit::kSpeakerModeStereo), m_DSPBufferSize(0),
      m_CurrentVolume(1.0f), m_System(nullptr), m_SpeakerModeInUse(AudioKit::kSpeakerModeStereo),
      m_DriverSpeakerMode(AudioKit::kSpeakerModeStereo), m_LastError(0), m_ScratchBuffers(nullptr)
{
}

// Shutdown comes first, because the sources, clips and zones give back their kit objects while the
// system still exists. It closes the system but does not release it; that happens here.
AudioManager::~AudioManager()
{
    ShutdownAudioSystem();
    if (m_System != nullptr)
        m_System->release();
    m_System = nullptr;
    m_Sources.Clear();
    m_PausedSources.Clear();
    m_Listeners.Clear();
    m_ScheduledSources.Clear();
    m_ReverbZones.Clear();
}

template<class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The names are keys in saved data, so changing one, spaces included, loses the stored value.
    // Volume set at run time is not among them.
    transfer.Transfer(m_Volume, "m_Volume", kSimpleEditorMask);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.TransferWithTypeString(m_DefaultSpeakerMode, "Default Speaker Mode", "SInt32");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
}

// Restores the saved settings to the constructor's defaults; the two sets have to be kept equal.
// The running kit is not touched.
void AudioManager::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_SpeedOfSound = 347.0f;
    m_DopplerFactor = 1.0f;
    m_DefaultSpeakerMode = AudioKit::kSpeakerModeStereo;
    m_DSPBufferSize = 0;
}

// A success leaves the earlier error in place, so m_LastError tells of the latest failure, not of
// the latest call.
bool AudioManager::RecordKitResult(AudioKit::Result result)
{
    if (result == AudioKit::kOK)
        return true;
    m_LastError = result;
    m_LastErrorString = AudioKit::GetErrorText(result);
    return false;
}

// Expects a failing result: on kOK the text appended would be that of an older error. The constant
// false lets callers fail with a single return.
bool AudioManager::StartFailed(const char* message, AudioKit::Result result)
{
    RecordKitResult(result);
    ErrorString(std::string(message) + m_LastErrorString);
    return false;
}

void AudioManager::PostLoad(int mode)
{
    Super::PostLoad(mode);
    if (m_System == nullptr)
    {
        InitAudioSystem();
        if (m_System == nullptr)
            return;
    }
    // The speaker mode is set before the kit's init, so a changed setting takes a full restart,
    // whereas volume and 3D settings are applied to the running kit below.
    if (m_SpeakerModeInUse != m_DefaultSpeakerMode)
    {
        ReloadAudioSystem();
        if (m_System == nullptr)
            return;
    }
    m_CurrentVolume = m_Volume;
    // Fetched anew, since a reload above has replaced the group handle.
    m_System->getMasterChannelGroup(&m_MasterGroup);
    m_MasterGroup.setVolume(m_CurrentVolume);
    m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

bool AudioManager::InitAudioSystem()
{
    AudioKit::Debug_SetLevel(AudioKit::kDebugLevelNone);
    // The system object survives ShutdownAudioSystem, so a reload starts the same object again and
    // skips creation.
    if (m_System == nullptr)
    {
        const AudioKit::Result created = AudioKit::System_Create(&m_System);
        if (created != AudioKit::kOK)
        {
            m_System = nullptr;
            return StartFailed(kInitFailed, created);
        }
    }
    if (!SetupOutputDriver())
        return false;
    AudioKit::Result result;
    bool ok = true;
    // The chain stops at the first failing step, and that step's message is the one logged.
    if ((result = m_System->setStreamBufferSize(64000, AudioKit::kTimeUnitRawBytes)) != AudioKit::kOK)
        ok = StartFailed(kInitFailed, result);
    else if ((result = m_System->setCallback(&DeviceListChangedCallback)) != AudioKit::kOK)
        ok = StartFailed("Audio kit failed to setup system callbacks ... ", result);
    else if ((result = m_System->set3DRolloffCallback(&RolloffCallback)) != AudioKit::kOK)
        ok = StartFailed("Audio kit failed to setup channel callbacks ... ", result);
    else if ((result = m_System->getMasterChannelGroup(&m_MasterGroup)) != AudioKit::kOK)
        ok = StartFailed("Audio kit failed to setup channel groups ... ", result);
    else if ((result = m_System->createChannelGroup(nullptr, &m_ExtraGroup)) != AudioKit::kOK)
        ok = StartFailed("Audio kit failed to setup channel groups ... ", result);
    if (!ok)
    {
        // The kit was started: close it again, so its mixer thread never
        // runs a filter without the scratch arrays the callbacks need.
        m_System->close();
        // The handles belonged to the run just closed and must not be used again.
        m_MasterGroup = AudioKit::ChannelGroup();
        m_ExtraGroup = AudioKit::ChannelGroup();
        return false;
    }
    m_ExtraGroup.setVolume(1.0f);
    // From here the field holds the requested mode, not the one SetupOutputDriver may have lowered
    // to suit the driver. PostLoad compares it with the setting, so a lowered value left here
    // would restart the kit on every load.
    m_SpeakerModeInUse = m_DefaultSpeakerMode;
    unsigned bufferLength = 0;
    m_System->getDSPBufferSize(&bufferLength, nullptr);
    int outputChannels = 0, inputChannels = 0;
    m_System->getSoftwareFormat(nullptr, nullptr, &outputChannels, &inputChannels, nullptr, nullptr);
    // The mixer thread runs already: it reads the arrays under the mixer lock.
    AudioScratchBuffers* buffers = new AudioScratchBuffers(4096, int(bufferLength) * std::max(outputChannels, inputChannels));
    m_System->lockDSP();
    // Just the pointer changes hands under the lock, so the mixer is held up briefly. Afterwards
    // `buffers` holds the previous object, or null on a first start, and it is deleted once the
    // mixer can no longer reach it.
    std::swap(buffers, m_ScratchBuffers);
    m_System->unlockDSP();
    delete buffers;
    return true;
}

// Chooses output, format and speaker mode, then calls init as its last step. The settings have to
// be made before that call, so new ones belong above it.
bool AudioManager::SetupOutputDriver()
{
    // The host's choice of output comes first; the automatic output is the
    // platform's device.
    if (gOutputSettings.output != AudioKit::kOutputAutodetect)
        m_System->setOutput(gOutputSettings.output);
    // A rate of 0 or less keeps the kit's own format.
    if (gOutputSettings.sampleRate > 0)
        m_System->setSoftwareFormat(gOutputSettings.sampleRate, AudioKit::kSoundFormatPCMFloat, 0, 0);
    AudioKit::AdvancedSettings advanced = {};
    advanced.cbsize = sizeof(advanced);
    advanced.virtualDriverSpeakerMode = gOutputSettings.driverSpeakerMode;
    advanced.mixClock = gOutputSettings.mixClock;
    m_System->setAdvancedSettings(&advanced);

    int drivers = 0;
    AudioKit::Result result = m_System->getNumDrivers(&drivers);
    if (result != AudioKit::kOK)
        return StartFailed("Audio kit failed to getting number of drivers fails ... ", result);
    // Without any device the kit still starts, on an output that makes no sound, so that sources
    // and clips go on working.
    if (drivers == 0 && (result = m_System->setOutput(AudioKit::kOutputNoSound)) != AudioKit::kOK)
        return StartFailed("Audio kit failed to initialize nosound device... ", result);
    int driver = 0;
    m_System->getDriver(&driver);
    if ((result = m_System->getDriverCaps(driver, nullptr, nullptr, &m_DriverSpeakerMode)) != AudioKit::kOK)
        return StartFailed("Audio kit failed to get driver capabilities ... ", result);
    m_SpeakerModeInUse = m_DefaultSpeakerMode;
    // The lower of the two modes by enum value wins: a stereo setting on a driver that reports a
    // lower mode uses the driver's. Prologic is exempt, because it carries its surround channels
    // inside a stereo signal.
    if (m_DriverSpeakerMode < m_DefaultSpeakerMode && m_DefaultSpeakerMode != AudioKit::kSpeakerModePrologic)
        m_SpeakerModeInUse = m_DriverSpeakerMode;
    // A refused speaker mode is logged as a warning and the start goes on, unlike the other
    // failures here.
    if ((result = m_System->setSpeakerMode(m_SpeakerModeInUse)) != AudioKit::kOK)
    {
        RecordKitResult(result);
        WarningString(std::string("Audio kit failed to set speaker mode ... ") + m_LastErrorString);
    }
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // Without player settings the music already playing on the device is not overridden, and the
    // session mixes with it.
    const bool overrideMusic = settings != nullptr && settings->overrideIPodMusic;
    AudioKit::OutputDriverData driverData = {};
    driverData.sessionCategory = overrideMusic ? 2 : 1;
    driverData.forceSpeakerOutput = false;
    driverData.forceMixWithOthers = !overrideMusic;
    // The pointer refers to the string inside the global settings, so those must not change while
    // init reads it.
    driverData.fileName = gOutputSettings.fileName.empty() ? nullptr : gOutputSettings.fileName.c_str();
    // A size of 0 leaves the kit's default buffer length.
    if (m_DSPBufferSize != 0 &&
        (result = m_System->setDSPBufferSize(unsigned(m_DSPBufferSize), 4)) != AudioKit::kOK)
        return StartFailed("Audio kit failed to set DSP Buffer size ... ", result);
    if ((result = m_System->init(100, AudioKit::kInitNormal, &driverData)) != AudioKit::kOK)
        return StartFailed(kInitFailed, result);
    return true;
}

// The order goes from users to what they use: sources stop first, then filters, zones and groups
// go, and clips give up their sounds once no source plays them. The system is closed last and
// stays allocated for a restart.
void AudioManager::ShutdownAudioSystem()
{
    if (m_System != nullptr)
    {
        ForEachLiveObject<AudioSource>(ClassID(AudioSource), [](AudioSource& s) { s.ReleaseAudioResources(); });
        ForEachLiveObject<AudioListener>(ClassID(AudioListener), [](AudioListener& l) { l.ReleaseFilters(); });
        ForEachLiveObject<AudioReverbZone>(ClassID(AudioReverbZone), [](AudioReverbZone& z) { z.Cleanup(); });
        m_ExtraGroup.release();
        m_MasterGroup.release();
        m_ExtraGroup = AudioKit::ChannelGroup();
        m_MasterGroup = AudioKit::ChannelGroup();
        ForEachLiveObject<AudioClip>(ClassID(AudioClip), [](AudioClip& c) { c.Cleanup(); });
        m_System->close();
    }
    // Deleted after the close, when no mixer thread is left to call a script filter that reads
    // them. This also runs when there is no system.
    delete m_ScratchBuffers;
    m_ScratchBuffers = nullptr;
}

// Rebuilds in the order of dependence: clips get their sounds back before the sources that play
// them, and script filters get their units before sources and listeners put filters into the mix.
void AudioManager::ReloadAudioSystem()
{
    ShutdownAudioSystem();
    InitAudioSystem();
    ForEachLiveObject<AudioClip>(ClassID(AudioClip), [](AudioClip& c) { c.ReloadSound(); });
    ForEachLiveObject<MonoBehaviour>(ClassID(MonoBehaviour), [](MonoBehaviour& behaviour) {
        // A rebuilt unit comes out of Init bypassed, so the behaviour's enabled state is put back
        // on it. Behaviours without a filter are not given one.
        if (AudioCustomFilter* filter = behaviour.GetExistingAudioCustomFilter())
            filter->GetOrCreateDSP().setBypass(!behaviour.GetEnabled());
    });
    ForEachLiveObject<AudioSource>(ClassID(AudioSource), [](AudioSource& s) { s.PostLoad(kPostLoadReapply); });
    // The filter components' units were released at shutdown; ApplyFilters makes new ones and adds
    // them to the new master group.
    for (ListNode<AudioListener>& node : m_Listeners)
        node->ApplyFilters();
    for (ListNode<AudioReverbZone>& node : m_ReverbZones)
        node->Init();
}

// Scheduled sources come first, so they are in the playing list and get their Update in this same
// frame. Listeners go before sources, and the kit's own update comes last, after the frame's
// changes have been made.
void AudioManager::FrameUpdate()
{
    if (m_System == nullptr)
        return;
    ProcessScheduledSources();
    for (ListNode<AudioListener>& node : m_Listeners)
        node->Update();
    // A plain walk would break if a source left the list during its own Update; this iterator
    // allows for it.
    SafeIterator<List<AudioSource>> sources(m_Sources);
    while (sources.Next())
        (*sources)->Update();
    for (ListNode<AudioReverbZone>& node : m_ReverbZones)
        node->Update();
    m_System->update();
}

void AudioManager::FixedUpdate()
{
    if (m_System == nullptr)
        return;
    for (ListNode<AudioListener>& node : m_Listeners)
        node->FixedUpdate();
    for (ListNode<AudioSource>& node : m_Sources)
        node->FixedUpdate();
}

// The mixer lock keeps the clock still for the whole walk: two sources scheduled with the same
// delay get the same start and begin together, however long the loop takes.
void AudioManager::ProcessScheduledSources()
{
    m_System->lockDSP();
    unsigned high = 0, low = 0;
    m_System->getDSPClock(&high, &low);
    for (ListNode<AudioSource>& node : m_ScheduledSources)
    {
        AudioSource& source = *node;
        const UInt64 delay = source.GetScheduledDelay();
        if (delay != 0)
        {
            // The 64-bit sum of the clock and the delay, carry into the high word.
            const UInt64 start = ((UInt64(high) << 32) | low) + delay;
            source.GetChannel().setDelay(AudioKit::kDelayTypeDSPClockStart, unsigned(start >> 32), unsigned(start));
        }
        // The pause state follows the delay, so a channel is not let go before its start time is
        // known. A source with a delay of 0 starts as soon as it is unpaused.
        source.GetChannel().setPaused(source.GetPausedFlag());
        // Links the playing node, which is separate from the scheduled node, so the list being
        // walked is undisturbed; it is emptied in one go after the loop.
        m_Sources.PushBack(source.GetPlayingNode());
    }
    m_System->unlockDSP();
    m_ScheduledSources.Clear();
}

// A source's playing node sits in either the playing or the paused list. Pausing moves the node of
// each source that is playing; one that is idle stays where it is, with just its one-shots paused.
void AudioManager::SetPause(bool pause)
{
    if (pause)
    {
        SafeIterator<List<AudioSource>> sources(m_Sources);
        while (sources.Next())
        {
            AudioSource& source = **sources;
            source.PauseOneShots();
            if (source.IsPlaying())
            {
                source.Pause();
                m_PausedSources.PushBack(source.GetPlayingNode());
            }
        }
        return;
    }
    // Each resumed source leaves the paused list (Play links it back into the
    // playing list, or Stop unlinks it); one that stays is taken out, so the
    // walk always ends.
    while (!m_PausedSources.empty())
    {
        ListNode<AudioSource>& node = m_PausedSources.front();
        node->Play(0);
        if (!m_PausedSources.empty() && &m_PausedSources.front() == &node)
            node.RemoveFromList();
    }
    // Runs after the loop so that the sources Play has just linked back are included.
    for (ListNode<AudioSource>& node : m_Sources)
        node->ResumeOneShots();
}

// Changes the volume in use but not the saved m_Volume, which the next PostLoad applies again.
// Without a kit the value is dropped.
void AudioManager::SetVolume(float volume)
{
    if (m_System == nullptr)
        return;
    m_MasterGroup.setVolume(volume);
    m_CurrentVolume = volume;
}

// The listener added last wins; when it is removed, the one added before it takes over again.
AudioListener* AudioManager::GetAudioListener() const
{
    return m_Listeners.empty() ? nullptr : const_cast<List<AudioListener>&>(m_Listeners).back().GetData();
}

void AudioManager::AddAudioListener(AudioListener& listener) { m_Listeners.PushBack(listener.GetListenerNode()); }
void AudioManager::RemoveAudioListener(AudioListener& listener) { listener.GetListenerNode().RemoveFromList(); }
void AudioManager::AddAudioSource(AudioSource& source) { m_Sources.PushBack(source.GetPlayingNode()); }

// Unlinking the playing node takes the source out of the playing or the paused list, whichever
// holds it.
void AudioManager::RemoveAudioSource(AudioSource& source)
{
    source.GetScheduledNode().RemoveFromList();
    source.GetPlayingNode().RemoveFromList();
}

// Until the next frame moves it back, the source is in the scheduled list alone and gets no Update
// from the manager. `delay` counts ticks of the mixer clock, with 0 for no wait.
void AudioManager::ScheduleSource(AudioSource& source, UInt64 delay)
{
    source.GetPlayingNode().RemoveFromList();
    source.SetScheduledDelay(delay);
    m_ScheduledSources.PushBack(source.GetScheduledNode());
}

void AudioManager::AddReverbZone(AudioReverbZone& zone) { m_ReverbZones.PushBack(zone.GetZoneNode()); }
void AudioManager::RemoveReverbZone(AudioReverbZone& zone) { zone.GetZoneNode().RemoveFromList(); }

namespace
{
// Compares node addresses. A linked playing node may be in either of two lists, so being linked
// does not tell which one; the search takes time in proportion to the list.
template<class T>
bool ListHolds(const List<T>& list, const ListNode<T>& node)
{
    for (const ListNode<T>& entry : list)
        if (&entry == &node)
            return true;
    return false;
}
} // namespace

bool AudioManager::IsPlayingListed(const AudioSource& source) const
{
    return ListHolds(m_Sources, const_cast<AudioSource&>(source).GetPlayingNode());
}
bool AudioManager::IsPausedListed(const AudioSource& source) const
{
    return ListHolds(m_PausedSources, const_cast<AudioSource&>(source).GetPlayingNode());
}
bool AudioManager::IsScheduledListed(const AudioSource& source) const
{
    return ListHolds(m_ScheduledSources, const_cast<AudioSource&>(source).GetScheduledNode());
}

void AudioManager::UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                            const Vector3f& forward)
{
    if (m_System == nullptr)
        return;
    const AudioKit::Vector p = ToKitVector(position), v = ToKitVector(velocity), f = ToKitVector(forward),
                           u = ToKitVector(up);
    // The kit takes forward before up, the reverse of this method's own parameters; swapping them
    // would tilt the listener without any error.
    m_System->set3DListenerAttributes(0, &p, &v, &f, &u);
}

// The results match kVelocityUpdateFixed (1) and kVelocityUpdateDynamic (2). A rigidbody on any
// ancestor counts too, because it moves its children in the fixed step: a listener on a camera
// below a car with a rigidbody gets 1.
int AudioManager::GetRigidbodyKind(Ordel::GameObject& gameObject)
{
    if (gameObject.QueryComponentImplementation(ClassID(Rigidbody)) != nullptr)
        return 1;
    Transform* transform = gameObject.GetTransformPtr();
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
    {
        Ordel::GameObject* owner = parent->GetGameObjectPtr();
        if (owner != nullptr && owner->QueryComponentImplementation(ClassID(Rigidbody)) != nullptr)
            return 1;
    }
    return 2;
}

// `info` is taken by value, so the changes below stay out of the caller's copy. On failure the
// sound is empty and the error is kept in m_LastError.
AudioKit::Sound AudioManager::CreateSound(const char* nameOrData, AudioKit::CreateSoundExInfo info, AudioKit::Mode mode,
                                          bool useHardware)
{
    if (m_System == nullptr)
        return AudioKit::Sound();
    if (mode & AudioKit::kModeCreateStream)
    {
        // MPEG streams are first offered to the audio queue decoder.
        if (info.suggestedsoundtype == AudioKit::kSoundTypeMPEG)
            info.suggestedsoundtype = AudioKit::kSoundTypeAudioQueue;
        info.audioqueuepolicy = useHardware ? 0 : 1;
    }
    AudioKit::Sound sound;
    AudioKit::Result result = m_System->createSound(nameOrData, mode, &info, &sound);
    // If the format is refused, one more attempt is made with the type set to plain MPEG. A stream
    // the audio queue turned down thus falls back to the kit's own decoder, and data of another
    // type gets this second try as well.
    if (result == AudioKit::kErrFormat)
    {
        info.suggestedsoundtype = AudioKit::kSoundTypeMPEG;
        result = m_System->createSound(nameOrData, mode, &info, &sound);
    }
    if (!RecordKitResult(result))
        return AudioKit::Sound();
    sound.setMode(AudioKit::kModeLoopOff);
    return sound;
}

// The kit picks a free channel. Starting with `paused` set lets the caller set up the channel
// before it is heard. The result is an empty channel without a kit or on failure.
AudioKit::Channel AudioManager::PlaySound(AudioKit::Sound sound, bool paused)
{
    AudioKit::Channel channel;
    if (m_System == nullptr)
        return channel;
    if (!RecordKitResult(m_System->playSound(AudioKit::kChannelFree, sound, paused, &channel)))
        return AudioKit::Channel();
    return channel;
}

// Gives 0 without a kit, so callers must check before dividing by it.
int AudioManager::GetMixerSampleRate() const
{
    int rate = 0;
    if (m_System != nullptr)
        m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    return rate;
}

// Null when no audio manager is registered, for example during startup or teardown; code that can
// run then should use this and test the result.
AudioManager* GetAudioManagerPtr()
{
    return dynamic_pptr_cast<AudioManager>(GetGlobalManagerPtr(ManagerContext::kAudioManager));
}

// For callers that cannot work without the manager: its absence is a programming error here, not a
// case to handle.
AudioManager& AudioManagerInstance()
{
    AudioManager* manager = GetAudioManagerPtr();
    Assert(manager != nullptr);
    return *manager;
}

IMPLEMENT_CLASS(AudioManager)
IMPLEMENT_OBJECT_SERIALIZE(AudioManager)
