// How an audio source plays: start, resume, schedule, one-shots, stop and
// pause; its two channel groups; its filters; its answers to the engine's
// lifecycle events.

#include "Runtime/Audio/AudioSource.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioKitErrors.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Utilities/Word.h"

#include <cstdint>

// Runs a source's playback from start to release. Play resumes a paused main channel or builds a
// new one from the clip or a script filter, then chains the filters, applies the settings and
// hands the source to the manager to start. PlayOneShot adds independent channels beside it, each
// with a heap record that the source owns. UpdateChannels frees the ones that end, and Stop ends
// everything and detaches the filters. The groups have to exist before channels are assigned or
// filters chained, and they are released only after the channels have stopped.
void AudioSource::PostLoad(int mode)
{
    const bool active = IsGameObjectActive();
    if (active)
        SetupGroups();
    ApplyChannelSettings();
    // Starts the stored position at the object's real place, so that the first velocity is not
    // measured from the origin.
    if (active && (mode & (kPostLoadFromFile | kPostLoadCreated | kPostLoadActivate)) != 0)
        if (Transform* transform = QueryComponent<Transform>())
            m_LastPosition = transform->GetPosition();
    Super::PostLoad(mode);
}

void AudioSource::AddToManager()
{
    // `::IsPlaying()` is the free function, while the second call is this class's member, which
    // keeps a source that is already sounding from being restarted.
    if (m_PlayOnAwake && ::IsPlaying() && !IsPlaying() && IsGameObjectActive() && GetEnabled())
        Play(0);
}

void AudioSource::RemoveFromManager()
{
    Stop();
}

void AudioSource::Deactivate(int mode)
{
    // The source keeps sounding through a level load, so its channels, groups and manager entries
    // are all left alone.
    if (mode == Ordel::kDeactivateForLevelLoad)
        return;
    Super::Deactivate(mode);
    ReleaseGroups();
}

// Only warns: the callers carry on and play the sound anyway.
void AudioSource::WarnIfDisabled()
{
    if (!GetEnabled() || !IsGameObjectActive())
        WarningStringWithInstanceID("Can not play a disabled audio source", GetInstanceID());
}

void AudioSource::Play(UInt64 delay)
{
    WarnIfDisabled();
    SetupGroups();
    AudioClip* clip = GetAudioClip();
    // This comes before Stop, so a clip that is not ready leaves the current sound running. A null
    // clip passes, as a script filter may stand in for it.
    if (clip != nullptr && !clip->IsReadyToPlay())
        return;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetSystem() == nullptr)
        return;
    bool paused = false;
    if (m_Channel && m_Channel.getPaused(&paused) == AudioKit::kOK && paused)
    {
        // Resume where it stopped; the delay is not used.
        ApplyChannelSettings();
        m_Channel.setPaused(false);
        manager->AddAudioSource(*this);
        return;
    }
    // Clears the old channel, the one-shots and a previously played filter unit before the new
    // sound is made.
    Stop();
    if (clip != nullptr)
        m_Channel = clip->CreateChannel();
    else
    {
        std::vector<AudioKit::DSP> dsps;
        // With no clip, the game object's first filter unit becomes the sound itself, and script
        // filters are created if needed.
        if (!GetFilterDSPs(true, dsps))
            return;
        void* user = nullptr;
        dsps[0].getUserData(&user);
        // A script filter stores its own object as the unit's user data; a unit without any cannot
        // generate sound for the source.
        if (user == nullptr)
        {
            Ordel::GameObject* gameObject = GetGameObjectPtr();
            WarningString(Format("Only custom filters can be played. Please add a custom filter or an audioclip to "
                                 "the audiosource (%s).",
                                 gameObject != nullptr ? gameObject->GetName() : ""));
            return;
        }
        static_cast<AudioCustomFilter*>(user)->SetPlayingSource(this);
        m_PlayingDSP = dsps[0];
        // The unit may still sit in a filter chain, so it is taken out before it is played as a
        // source.
        m_PlayingDSP.remove();
        AUDIO_CHECK(manager->GetSystem()->playDSP(AudioKit::kChannelFree, m_PlayingDSP, true, &m_Channel));
        AUDIO_CHECK(m_Channel.setMode(AudioKit::kMode3D));
    }
    if (!m_Channel)
        return;
    // Needs m_PlayingDSP to be set already, since that is how the played unit is kept out of the
    // wet group.
    ApplyFilters();
    // The untagged address marks the main channel; the rolloff callback finds the source through
    // it.
    m_Channel.setUserData(this);
    AssignChannelGroup(m_Channel);
    ApplyChannelSettings();
    // The channel gets its position before it is scheduled, so it does not start from a wrong
    // place.
    Update3DAttributes(m_Channel);
    m_Channel.setPosition(0, AudioKit::kTimeUnitPCM);
    manager->ScheduleSource(*this, delay);
    m_Paused = false;
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    WarnIfDisabled();
    SetupGroups();
    OneShot* shot = new OneShot();
    shot->channel = clip.CreateChannel();
    ApplyFilters();
    // Bit 0 tells GetAudioSourceFromChannel that this is a one-shot record and not a source.
    shot->channel.setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(shot) | 1u));
    shot->clip = &clip;
    shot->volumeScale = volumeScale;
    shot->source = this;
    if (!shot->channel)
    {
        delete shot;
        return;
    }
    if (Transform* transform = QueryComponent<Transform>())
    {
        const AudioKit::Vector position = ToKitVector(transform->GetPosition());
        shot->channel.set3DAttributes(&position, nullptr);
    }
    // The record must be in the list before the settings are applied, because ForEachChannel
    // reaches it only there. That call gives the channel its scaled volume and its group, and only
    // then is it unpaused.
    m_OneShots.push_back(shot);
    ApplyChannelSettings();
    shot->channel.setPaused(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioSource(*this);
}

void AudioSource::StopChannels()
{
    m_Channel.stop();
    m_Channel = AudioKit::Channel();
    for (OneShot* shot : m_OneShots)
    {
        // The channel's user data points at the record, so the channel is stopped before the
        // record is deleted.
        shot->channel.stop();
        delete shot;
    }
    m_OneShots.clear();
}

void AudioSource::Stop()
{
    StopChannels();
    if (m_PlayingDSP)
    {
        m_PlayingDSP.remove();
        void* user = nullptr;
        m_PlayingDSP.getUserData(&user);
        // The filter holds a pointer back to this source, which must be cleared when the source no
        // longer plays it.
        if (user != nullptr)
            static_cast<AudioCustomFilter*>(user)->SetPlayingSource(nullptr);
        m_PlayingDSP = AudioKit::DSP();
    }
    std::vector<AudioKit::DSP> dsps;
    // Passing false avoids creating script filters merely to remove them. The next Play or
    // PlayOneShot chains the units again.
    GetFilterDSPs(false, dsps);
    for (AudioKit::DSP& dsp : dsps)
        AUDIO_CHECK(dsp.remove());
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioSource(*this);
}

// One-shots carry on; PauseOneShots handles those.
void AudioSource::Pause()
{
    m_Paused = true;
    m_Channel.setPaused(true);
}

// Only the main channel counts, so a source with nothing but one-shots reports false.
bool AudioSource::IsPlaying() const
{
    if (!m_Channel)
        return false;
    // The kit's calls are made on a copy of the handle because this method is const.
    AudioKit::Channel channel = m_Channel;
    bool playing = false, paused = false;
    channel.isPlaying(&playing);
    if (channel.getPaused(&paused) != AudioKit::kOK)
        return false;
    // After Play the flag is false, so a source waiting out its delay on a paused channel already
    // counts as playing.
    if (!m_Paused)
        return true;
    return playing && !paused;
}

void AudioSource::SetAudioClip(AudioClip* clip)
{
    const int id = clip != nullptr ? clip->GetInstanceID() : 0;
    // Compared by instance ID, with 0 for null, so setting the same clip again does not interrupt
    // it.
    if (id == m_AudioClip.GetInstanceID())
        return;
    Stop();
    m_AudioClip.SetInstanceID(id);
}

void AudioSource::PauseOneShots()
{
    for (OneShot* shot : m_OneShots)
        shot->channel.setPaused(true);
}

void AudioSource::ResumeOneShots()
{
    for (OneShot* shot : m_OneShots)
        shot->channel.setPaused(false);
}

void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    if (system == nullptr)
        return;
    if (!m_DryGroup)
        AUDIO_CHECK(system->createChannelGroup("Dry Group", &m_DryGroup));
    if (!m_WetGroup)
        AUDIO_CHECK(system->createChannelGroup("Wet Group", &m_WetGroup));
    AudioKit::ChannelGroup parent;
    m_DryGroup.getParentGroup(&parent);
    // Both groups are attached together, so the dry group's parent answers for the pair and
    // repeated calls change nothing.
    if (parent == manager->GetMasterGroup())
        return;
    AudioKit::ChannelGroup master = manager->GetMasterGroup();
    AUDIO_CHECK(master.addGroup(m_DryGroup));
    AUDIO_CHECK(master.addGroup(m_WetGroup));
}

void AudioSource::ReleaseGroups()
{
    if (m_DryGroup)
        AUDIO_CHECK(m_DryGroup.release());
    // Clearing the handle lets SetupGroups create a new group later.
    m_DryGroup = AudioKit::ChannelGroup();
    if (m_WetGroup)
        AUDIO_CHECK(m_WetGroup.release());
    m_WetGroup = AudioKit::ChannelGroup();
}

void AudioSource::AssignChannelGroup(AudioKit::Channel channel)
{
    AudioKit::ChannelGroup target = m_BypassEffects ? m_DryGroup : m_WetGroup;
    AudioKit::ChannelGroup current;
    // Leaves the channel where it is if it is already in the right group or the group has not been
    // created.
    if (channel.getChannelGroup(&current) != AudioKit::kOK || current == target || !target)
        return;
    AUDIO_CHECK(channel.setChannelGroup(target));
}

void AudioSource::UpdateChannels()
{
    // A disabled source is not updated, so its ended one-shots stay in the list until it is
    // enabled or stopped.
    if (!GetEnabled() || !IsGameObjectActive())
        return;
    for (size_t i = 0; i < m_OneShots.size();)
    {
        OneShot* shot = m_OneShots[i];
        bool playing = true;
        shot->channel.isPlaying(&playing);
        if (playing && Update3DAttributes(shot->channel))
        {
            ++i;
            continue;
        }
        shot->channel.stop();
        delete shot;
        // The next record moves into slot i, so the index advances only when a one-shot is kept.
        m_OneShots.erase(m_OneShots.begin() + ptrdiff_t(i));
    }
    if (m_Channel)
    {
        bool paused = false;
        // The kit can take a channel back, for instance when the sound ends; dropping the stale
        // handle makes IsPlaying return false.
        if (m_Channel.getPaused(&paused) == AudioKit::kErrInvalidHandle)
            m_Channel = AudioKit::Channel();
        else if (!paused)
            Update3DAttributes(m_Channel);
    }
}

void AudioSource::ReleaseAudioResources()
{
    // Stopping first detaches the units from the groups before the filters release them; the
    // groups go last.
    Stop();
    if (Ordel::GameObject* gameObject = GetGameObjectPtr())
    {
        // Built-in filters release their unit directly, while script filters are reached through
        // their behaviour and only if one already exists.
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Ordel::Component* component = gameObject->GetComponentPtrAtIndex(i);
            if (AudioFilter* filter = dynamic_pptr_cast<AudioFilter>(component))
                filter->ReleaseDSP();
            else if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(component))
                if (AudioCustomFilter* custom = behaviour->GetExistingAudioCustomFilter())
                    custom->Cleanup();
        }
    }
    ReleaseGroups();
}

bool AudioSource::GetFilterDSPs(bool create, std::vector<AudioKit::DSP>& out) const
{
    Ordel::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && GatherFilterDSPs(*gameObject, create, out);
}

void AudioSource::ApplyFilters()
{
    if (!m_WetGroup)
        return;
    std::vector<AudioKit::DSP> dsps;
    GetFilterDSPs(true, dsps);
    for (AudioKit::DSP& dsp : dsps)
    {
        if (dsp == m_PlayingDSP)
            continue;
        // Removing before adding keeps a unit from being chained twice, since this runs on each
        // new sound and each added component.
        AUDIO_CHECK(dsp.remove());
        AUDIO_CHECK(m_WetGroup.addDSP(dsp, nullptr));
    }
}
