#pragma once

// Thirty-two voices around a listener, as a busy level has them: eight Ogg
// Vorbis streams and eight compressed MP3 samples decoding as they play,
// sixteen PCM samples; every voice 3D, looping, at its own pitch, moving
// (doppler) and attenuated through a rolloff callback. The reference sounds
// are the ones made at build time.

#include "External/audiokit/AudioKit.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace KitTest
{
class VoiceScene
{
public:
    enum { kVoices = 32, kBlock = 1024, kRate = 44100 };

    // False when the media or the kit is missing.
    bool Start(const std::string& mediaFolder)
    {
        if (AudioKit::System_Create(&system) != AudioKit::kOK)
            return false;
        system->setOutput(AudioKit::kOutputNoSoundNRT);
        system->setDSPBufferSize(kBlock, 4);
        system->set3DRolloffCallback([](AudioKit::Channel, float distance) { return 1.0f / (1.0f + 0.1f * distance); });
        if (system->init(64, AudioKit::kInitNormal, nullptr) != AudioKit::kOK)
            return false;
        ogg = ReadFile(mediaFolder + "/reference.ogg");
        mp3 = ReadFile(mediaFolder + "/reference.mp3");
        AudioKit::Sound compressed = Load(mp3, AudioKit::kModeCreateCompressedSample);
        AudioKit::Sound pcm;
        AudioKit::CreateSoundExInfo info = {};
        info.cbsize = sizeof(info);
        if (system->createSound((mediaFolder + "/reference.wav").c_str(), AudioKit::kModeCreateSample, &info, &pcm) != AudioKit::kOK)
            return false;
        for (int i = 0; i < kVoices; ++i)
        {
            AudioKit::Sound sound = i < 8 ? Load(ogg, AudioKit::kModeCreateStream) : i < 16 ? compressed : pcm;
            AudioKit::Channel channel;
            if (!sound || system->playSound(AudioKit::kChannelFree, sound, true, &channel) != AudioKit::kOK)
                return false;
            const float angle = 6.2831853f * float(i) / float(kVoices), radius = 2.0f + float(i % 5);
            const AudioKit::Vector position = {radius * std::sin(angle), 0.0f, radius * std::cos(angle)};
            const AudioKit::Vector velocity = {3.0f * std::cos(angle), 0.0f, -3.0f * std::sin(angle)};
            channel.setMode(AudioKit::kMode3D | AudioKit::kModeLoopNormal);
            channel.set3DAttributes(&position, &velocity);
            channel.set3DSpread(float(i % 4) * 30.0f);
            channel.setFrequency(float(kRate) * (0.75f + 0.5f * float(i) / float(kVoices)));
            channel.setVolume(1.0f / kVoices);
            channel.setPaused(false);
            channels.push_back(channel);
        }
        return true;
    }

    // Mixes one block (3D update included).
    void MixBlock() { system->update(); }

    ~VoiceScene()
    {
        if (system != nullptr)
            system->release();
    }

    AudioKit::System* system = nullptr;
    std::vector<AudioKit::Channel> channels;

private:
    static std::vector<char> ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    AudioKit::Sound Load(const std::vector<char>& bytes, AudioKit::Mode mode)
    {
        AudioKit::CreateSoundExInfo info = {};
        info.cbsize = sizeof(info);
        info.length = unsigned(bytes.size());
        AudioKit::Sound sound;
        if (bytes.empty() || system->createSound(bytes.data(), mode | AudioKit::kModeOpenMemory, &info, &sound) != AudioKit::kOK)
            return AudioKit::Sound();
        return sound;
    }

    std::vector<char> ogg, mp3;
};
} // namespace KitTest
