#pragma once

// The audio source (class 82): plays sound from a game object. It owns at most
// one main channel (for its clip, or for a script filter standing in for one),
// as many one-shot channels as asked for, and two channel groups under the
// master group: "Wet Group", where the filters of its game object act, and "Dry
// Group" for bypassing them. Every property setter stores the value and pushes
// it to each channel at once. Each frame (or fixed step, under a rigidbody) it
// tells the kit where its channels are; the kit asks back for the distance
// attenuation through the rolloff callback.

#include "External/audiokit/AudioKit.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

#include <vector>

class AudioClip;
class AudioSource;

enum AudioRolloffMode
{
    kRolloffLogarithmic = 0,  // inverse distance
    kRolloffLinear = 1,
    kRolloffCustom = 2
};

// One one-shot channel of a source.
struct OneShot
{
    AudioKit::Channel channel;
    PPtr<AudioClip> clip;
    float volumeScale = 1.0f;
    AudioSource* source = nullptr;
};

// The source that owns a channel, from the channel's user data: the source
// itself for a main channel, its one-shot record (address with bit 0 set)
// for a one-shot channel; null for none.
AudioSource* GetAudioSourceFromChannel(AudioKit::Channel channel);

// Attenuation 0..1 of the source at a distance, by its rolloff mode.
float CalculateRolloffAttenuation(AudioSource& source, float distance);
// The function installed as the kit's rolloff callback.
float RolloffCallback(AudioKit::Channel channel, float distance);

class AudioSource : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioSource, AudioBehaviour)
    DECLARE_OBJECT_SERIALIZE(AudioSource)

    AudioSource(MemLabelId label, ObjectCreationMode mode);
    // Releases the groups and leaves the manager's lists.
    ~AudioSource() override;

    // Binds "OnDidAddComponent" to ApplyFilters.
    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void CheckConsistency() override;
    void PostLoad(int mode) override;
    void Deactivate(int mode) override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // --- Properties: stored (clamped), then sent to every channel.
    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetLoop(bool loop);
    bool GetLoop() const { return m_Loop; }
    void SetMute(bool mute);
    bool GetMute() const { return m_Mute; }
    void SetPriority(int priority);
    int GetPriority() const { return m_Priority; }
    void SetDopplerLevel(float level);
    float GetDopplerLevel() const { return m_DopplerLevel; }
    void SetMinDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetPan(float pan);
    float GetPan() const { return m_Pan2D; }
    void SetBypassEffects(bool bypass);
    bool GetBypassEffects() const { return m_BypassEffects; }
    void SetConeInsideAngle(float angle);
    void SetConeOutsideAngle(float angle);
    void SetConeOutsideVolume(float volume);
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    int GetRolloffMode() const { return m_RolloffMode; }
    AnimationCurve& GetCustomRolloffCurve() { return m_RolloffCustomCurve; }
    AnimationCurve& GetPanLevelCurve() { return m_PanLevelCustomCurve; }
    AnimationCurve& GetSpreadCurve() { return m_SpreadCustomCurve; }
    // Every setter with the stored value, then the main channel's 2D/3D mode.
    void ApplyChannelSettings();

    // --- Playback.
    AudioClip* GetAudioClip() const;
    // Another clip stops the source first.
    void SetAudioClip(AudioClip* clip);
    // Starts (or resumes) the source; delay in mixer samples.
    void Play(UInt64 delay = 0);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop();
    void Pause();
    bool IsPlaying() const;
    void PauseOneShots();
    void ResumeOneShots();
    void SetupGroups();
    void ReleaseGroups();
    void AssignChannelGroup(AudioKit::Channel channel);
    // Drops ended one-shots and a main channel the kit took back; 3D update.
    void UpdateChannels();
    // The audio system shuts down: stop, release filters and groups.
    void ReleaseAudioResources();

    // --- Filters of the game object.
    // The units of the game object's filters (making script filters when
    // `create`); false when there are none.
    bool GetFilterDSPs(bool create, std::vector<AudioKit::DSP>& out) const;
    // The gathered units (but the one played as the sound) into the wet group.
    void ApplyFilters();

    // --- 3D.
    // Position, velocity, pan level and spread of one channel; false for a
    // null channel or a stale handle.
    bool Update3DAttributes(AudioKit::Channel channel);

    // Manager bookkeeping.
    ListNode<AudioSource>& GetPlayingNode() { return m_PlayingNode; }
    ListNode<AudioSource>& GetScheduledNode() { return m_ScheduledNode; }
    UInt64 GetScheduledDelay() const { return m_ScheduledDelay; }
    void SetScheduledDelay(UInt64 delay) { m_ScheduledDelay = delay; }
    bool GetPausedFlag() const { return m_Paused; }
    AudioKit::Channel GetChannel() const { return m_Channel; }
    const std::vector<OneShot*>& GetOneShots() const { return m_OneShots; }
    AudioKit::ChannelGroup GetDryGroup() const { return m_DryGroup; }
    AudioKit::ChannelGroup GetWetGroup() const { return m_WetGroup; }
    AudioKit::DSP GetPlayingDSP() const { return m_PlayingDSP; }
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }

private:
    // Stops the main and the one-shot channels and forgets them.
    void StopChannels();
    void DecideUpdateMode();
    // Applies `f` to the main channel, then to every one-shot channel.
    template<class F>
    void ForEachChannel(F f);
    void ApplyConeSettings();
    float EvaluateDistanceCurve(AnimationCurve& curve, float t);
    void WarnIfDisabled();

    // Serialized.
    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake;
    float m_Volume;
    float m_Pitch;
    bool m_Loop;
    bool m_Mute;
    int m_Priority;
    float m_DopplerLevel;
    float m_MinDistance;
    float m_MaxDistance;
    float m_Pan2D;
    int m_RolloffMode;
    bool m_BypassEffects;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

    // Run time.
    AudioKit::Channel m_Channel;
    std::vector<OneShot*> m_OneShots;
    AudioKit::ChannelGroup m_DryGroup;
    AudioKit::ChannelGroup m_WetGroup;
    bool m_Paused;
    UInt64 m_ScheduledDelay;
    Vector3f m_LastPosition;
    int m_VelocityUpdateMode;
    AudioKit::DSP m_PlayingDSP;
    float m_ConeInsideAngle;
    float m_ConeOutsideAngle;
    float m_ConeOutsideVolume;
    ListNode<AudioSource> m_PlayingNode;
    ListNode<AudioSource> m_ScheduledNode;
};
