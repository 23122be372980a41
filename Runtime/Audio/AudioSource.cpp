// The audio source's record: fields, defaults, repairs and the property
// setters that push each value to every channel of the source.

#include "Runtime/Audio/AudioSource.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"

#include <algorithm>

namespace
{
// Keeps an audio source's stored properties and its sounding channels in step. A setter stores its
// value, limited where a range applies, and sends it through ForEachChannel, so a change is heard
// at once and a source with no channel just remembers it. ApplyChannelSettings replays the
// setters, which is how a new channel picks up values stored before it existed. Transfer and Reset
// write the fields directly, and Reset ends with CheckConsistency, which repairs ranges and curves
// without touching a channel.
float Clamp(float value, float low, float high) { return std::min(std::max(value, low), high); }

void ResetCurve(AnimationCurve& curve, float value)
{
    const Keyframe key(0.0f, value);
    curve.Assign(&key, &key + 1);
}

// A curve with no key gets its default; a single key's value is kept in 0..1.
void RepairCurve(AnimationCurve& curve, const Keyframe* defaults, int defaultCount)
{
    // Two or more keys are left as they are, whatever their values; only the constant form is
    // limited, so a single key of 1.5 becomes 1.
    if (curve.GetKeyCount() == 0)
        curve.Assign(defaults, defaults + defaultCount);
    else if (curve.GetKeyCount() == 1)
        curve.SetKeyValue(0, Clamp(curve.GetKey(0).value, 0.0f, 1.0f));
}
} // namespace

// The rolloff curve stays empty here until CheckConsistency fills it; the other two curves get
// their single key at once.
AudioSource::AudioSource(MemLabelId label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_PlayOnAwake(true), m_Volume(1.0f), m_Pitch(1.0f), m_Loop(false), m_Mute(false),
      m_Priority(128), m_DopplerLevel(1.0f), m_MinDistance(1.0f), m_MaxDistance(500.0f), m_Pan2D(0.0f),
      m_RolloffMode(kRolloffLogarithmic), m_BypassEffects(false), m_Paused(true), m_ScheduledDelay(0),
      m_LastPosition(Vector3f::zero), m_VelocityUpdateMode(kVelocityUpdateUndecided), m_ConeInsideAngle(360.0f),
      m_ConeOutsideAngle(360.0f), m_ConeOutsideVolume(1.0f), m_PlayingNode(this), m_ScheduledNode(this)
{
    ResetCurve(m_PanLevelCustomCurve, 1.0f);
    ResetCurve(m_SpreadCustomCurve, 0.0f);
    // No channel exists yet, so this only passes the defaults back through the setters' limits.
    ApplyChannelSettings();
}

// The order matters: the managers are left first, channels stop before the groups they play in are
// released, and the nodes leave their lists so that no list points into freed memory. The
// qualified Deactivate call bypasses this class's override, whose group release is done below
// instead.
AudioSource::~AudioSource()
{
    // A source that kept playing through a level unload (which it ignores)
    // is still in the managers when its game object is destroyed.
    if (IsAddedToManager())
        Behaviour::Deactivate(Ordel::kWillDestroyDeactivate);
    // Channels still sounding (a source played while disabled) must not
    // keep this source as their user data.
    StopChannels();
    if (m_PlayingDSP)
        m_PlayingDSP.remove();
    ReleaseGroups();
    m_PlayingNode.RemoveFromList();
    m_ScheduledNode.RemoveFromList();
}

// The strings are the keys of the saved data, so they must stay as they are, mixed spelling
// included, for existing data to load. The cone values are not transferred and keep what the
// constructor or a setter gave them.
template<class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kSimpleEditorMask);
    // Pads the stream after a bool so that the next value starts aligned; the later Align calls do
    // the same after theirs.
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan2D, "Pan2D");
    transfer.TransferWithTypeString(m_RolloffMode, "rolloffMode", "SInt32");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

void AudioSource::InitializeClass()
{
    // A filter added while the source is playing is chained in at once, without waiting for the
    // next Play.
    REGISTER_MESSAGE_VOID(AudioSource, kDidAddComponent, ApplyFilters);
}

void AudioSource::Reset()
{
    Super::Reset();
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = false;
    m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan2D = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = false;
    m_ConeInsideAngle = 360.0f;
    m_ConeOutsideAngle = 360.0f;
    m_ConeOutsideVolume = 1.0f;
    // The curves are only emptied here, because CheckConsistency puts the default keys into a
    // curve that has none.
    m_RolloffCustomCurve = AnimationCurve();
    m_PanLevelCustomCurve = AnimationCurve();
    m_SpreadCustomCurve = AnimationCurve();
    CheckConsistency();
}

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = Clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::min(std::max(m_Priority, 0), 255);
    m_Pitch = Clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = Clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    // The negated comparison also catches a NaN maximum. The small gap keeps the maximum above
    // zero, which matters because distances are divided by it: 0 and 0 become 0 and 0.000001.
    if (!(m_MaxDistance >= m_MinDistance + 0.000001f))
        m_MaxDistance = m_MinDistance + 0.000001f;
    // Curve time is distance divided by the maximum distance, so this default falls from full
    // volume at the source to silence at the maximum.
    const Keyframe rolloff[2] = {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)};
    RepairCurve(m_RolloffCustomCurve, rolloff, 2);
    const Keyframe panLevel(0.0f, 1.0f), spread(0.0f, 0.0f);
    RepairCurve(m_PanLevelCustomCurve, &panLevel, 1);
    RepairCurve(m_SpreadCustomCurve, &spread, 1);
}

// A null record tells `f` that it has the main channel, which is how setters treat one-shots
// differently. `f` must not add or remove one-shots, since the vector is being iterated.
template<class F>
void AudioSource::ForEachChannel(F f)
{
    if (m_Channel)
        f(m_Channel, static_cast<OneShot*>(nullptr));
    for (OneShot* shot : m_OneShots)
        f(shot->channel, shot);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = Clamp(volume, 0.0f, 1.0f);
    ForEachChannel([&](AudioKit::Channel channel, OneShot* shot) {
        // A one-shot keeps its own scale under the source's volume: volume 0.5 with scale 0.5
        // sends 0.25.
        channel.setVolume(shot != nullptr ? m_Volume * shot->volumeScale : m_Volume);
    });
}

void AudioSource::SetPitch(float pitch)
{
    m_Pitch = pitch;
    AudioClip* clip = GetAudioClip();
    ForEachChannel([&](AudioKit::Channel channel, OneShot* shot) {
        // Pitch is relative to the rate of the clip each channel plays: 44100 Hz at pitch 0.5
        // gives 22050. A channel with no clip, such as a script filter's, keeps its frequency.
        AudioClip* played = shot != nullptr ? shot->clip.Resolve() : clip;
        if (played != nullptr)
            channel.setFrequency(m_Pitch * float(played->GetFrequency()));
    });
}

void AudioSource::SetLoop(bool loop)
{
    ForEachChannel([&](AudioKit::Channel channel, OneShot* shot) {
        // One-shots are forced not to loop, because UpdateChannels frees them only once they end.
        channel.setMode(shot == nullptr && loop ? AudioKit::kModeLoopNormal : AudioKit::kModeLoopOff);
    });
    m_Loop = loop;
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([&](AudioKit::Channel channel, OneShot*) { channel.setMute(mute); });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::min(std::max(priority, 0), 255);
    ForEachChannel([&](AudioKit::Channel channel, OneShot*) { channel.setPriority(m_Priority); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = Clamp(level, 0.0f, 5.0f);
    ForEachChannel([&](AudioKit::Channel channel, OneShot*) { channel.set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0f);
    // The kit takes both distances in one call, so changing either one sends the pair.
    ForEachChannel([&](AudioKit::Channel channel, OneShot*) { channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance)
{
    // The maximum is held at or above the stored minimum: asking for 2 with a minimum of 5 stores
    // 5. The two can therefore be equal, a case the linear rolloff tests for.
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([&](AudioKit::Channel channel, OneShot*) { channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetPan(float pan)
{
    m_Pan2D = Clamp(pan, -1.0f, 1.0f);
    ForEachChannel([&](AudioKit::Channel channel, OneShot*) { channel.setPan(m_Pan2D); });
}

void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    // AssignChannelGroup reads the flag, so it has to be stored before this runs.
    ForEachChannel([&](AudioKit::Channel channel, OneShot*) { AssignChannelGroup(channel); });
}

// The kit takes the three cone values together, so each cone setter stores its own and sends them
// all.
void AudioSource::ApplyConeSettings()
{
    ForEachChannel([&](AudioKit::Channel channel, OneShot*) {
        channel.set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    });
}

void AudioSource::SetConeInsideAngle(float angle)
{
    m_ConeInsideAngle = angle;
    ApplyConeSettings();
}

void AudioSource::SetConeOutsideAngle(float angle)
{
    m_ConeOutsideAngle = angle;
    ApplyConeSettings();
}

void AudioSource::SetConeOutsideVolume(float volume)
{
    m_ConeOutsideVolume = Clamp(volume, 0.0f, 1.0f);
    ApplyConeSettings();
}

// The groups should exist before this is called, as the bypass setting can only move a channel
// into a group that is there; PostLoad and Play call SetupGroups first for that reason.
void AudioSource::ApplyChannelSettings()
{
    SetConeOutsideAngle(m_ConeOutsideAngle);
    SetConeInsideAngle(m_ConeInsideAngle);
    SetConeOutsideVolume(m_ConeOutsideVolume);
    SetBypassEffects(m_BypassEffects);
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan2D);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    AudioClip* clip = GetAudioClip();
    // Without a clip the mode is left alone, so a script filter's channel keeps the 3D mode that
    // Play gave it.
    if (clip != nullptr && m_Channel)
        m_Channel.setMode(clip->Is3D() ? AudioKit::kMode3D : AudioKit::kMode2D);
}

AudioClip* AudioSource::GetAudioClip() const
{
    return m_AudioClip.Resolve();
}

IMPLEMENT_CLASS_INIT_ONLY(AudioSource)
IMPLEMENT_OBJECT_SERIALIZE(AudioSource)
