#include "PlatformDependent/iPhonePlayer/MovieSound.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <vector>

namespace
{
AudioKit::System* AudioSystem()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetSystem() : nullptr;
}

// The output's frame of this moment, the one a picture shown now meets.
void SetDelayToNow(AudioKit::System& system, AudioKit::Channel channel, AudioKit::DelayType type)
{
    unsigned high = 0, low = 0;
    if (system.getOutputDSPClock(&high, &low) == AudioKit::kOK)
        channel.setDelay(type, high, low);
}

// Sounds stopped at the output's frame of their last picture: the mix may
// not have reached it yet, so each lives on until its channel has ended.
struct EndingSound
{
    AudioKit::Sound sound;
    AudioKit::Channel channel;
    AudioKit::ChannelGroup group;
};
std::vector<EndingSound> gEnding;
} // namespace

void ReleaseEndedMovieSounds()
{
    for (size_t i = gEnding.size(); i-- > 0;)
    {
        EndingSound& ending = gEnding[i];
        bool playing = false;
        if (ending.channel.isPlaying(&playing) == AudioKit::kOK && playing)
            continue;
        // Handles of a closed audio system answer "invalid" and reach nothing.
        ending.channel.stop();
        ending.sound.release();
        ending.group.release();
        gEnding.erase(gEnding.begin() + ptrdiff_t(i));
    }
}

MovieSound::~MovieSound()
{
    Stop();
}

bool MovieSound::Start(const std::string& path, bool ownLevel)
{
    Stop();
    ReleaseEndedMovieSounds();
    AudioKit::System* system = AudioSystem();
    if (system == nullptr)
        return false;
    const AudioKit::Mode mode = AudioKit::kModeCreateStream | AudioKit::kMode2D | AudioKit::kModeLoopOff |
                                AudioKit::kModeSoftware;
    AudioKit::Result result = system->createSound(path.c_str(), mode, nullptr, &m_Sound);
    if (result == AudioKit::kErrFormat)
        return false;
    if (result == AudioKit::kOK && ownLevel)
        result = system->createSideChannelGroup("movie", &m_OwnLevel);
    if (result == AudioKit::kOK)
        result = system->playSound(AudioKit::kChannelFree, m_Sound, true, &m_Channel);
    if (result == AudioKit::kOK && ownLevel)
        result = m_Channel.setChannelGroup(m_OwnLevel);
    if (result == AudioKit::kOK)
    {
        SetDelayToNow(*system, m_Channel, AudioKit::kDelayTypeDSPClockStart);
        result = m_Channel.setPaused(false);
    }
    if (result != AudioKit::kOK)
    {
        WarningString(std::string("The movie's sound track cannot be played: ") + AudioKit::GetErrorText(result) +
                      "(" + path + ")");
        Stop();
        return false;
    }
    return true;
}

void MovieSound::SetPaused(bool paused)
{
    m_Channel.setPaused(paused);
}

void MovieSound::Stop()
{
    // The channel is asked first: a sound already over (or a movie's sound
    // stopped at the program's exit, when the engine's objects are gone)
    // never reaches for the audio manager.
    bool paused = true;
    AudioKit::System* system = nullptr;
    if (m_Channel.getPaused(&paused) == AudioKit::kOK && !paused && (system = AudioSystem()) != nullptr)
    {
        SetDelayToNow(*system, m_Channel, AudioKit::kDelayTypeDSPClockEnd);
        gEnding.push_back({m_Sound, m_Channel, m_OwnLevel});
    }
    else
    {
        // Handles of a closed audio system answer "invalid" and reach nothing.
        m_Channel.stop();
        m_Sound.release();
        m_OwnLevel.release();
    }
    m_Channel = AudioKit::Channel();
    m_Sound = AudioKit::Sound();
    m_OwnLevel = AudioKit::ChannelGroup();
    ReleaseEndedMovieSounds();
}

bool MovieSound::IsPlaying()
{
    bool playing = false;
    return m_Channel.isPlaying(&playing) == AudioKit::kOK && playing;
}

void MixMovieSound()
{
    if (AudioKit::System* system = AudioSystem())
        system->update();
    ReleaseEndedMovieSounds();
}
