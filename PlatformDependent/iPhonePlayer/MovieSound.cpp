#include "PlatformDependent/iPhonePlayer/MovieSound.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
AudioKit::System* AudioSystem()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetSystem() : nullptr;
}
} // namespace

MovieSound::~MovieSound()
{
    Stop();
}

bool MovieSound::Start(const std::string& path, bool ownLevel)
{
    Stop();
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
        result = m_Channel.setPaused(false);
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
    // Handles of a closed audio system answer "invalid" and reach nothing.
    m_Channel.stop();
    m_Sound.release();
    m_OwnLevel.release();
    m_Channel = AudioKit::Channel();
    m_Sound = AudioKit::Sound();
    m_OwnLevel = AudioKit::ChannelGroup();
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
}
