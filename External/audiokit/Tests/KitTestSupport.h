#pragma once

// What the kit tests share: a system mixing into a WAV file one block per
// update, sounds made from floats, and the WAV read back.

#include "External/audiokit/AudioKit.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace KitTest
{
// A file name unique to this process and test.
inline std::string TempPath(const std::string& name)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "none";
    for (char& c : test)
        if (c == '/')
            c = '_';
    return ::testing::TempDir() + "audiokit-" + std::to_string(getpid()) + "-" + test + "-" + name;
}

// Real-time outputs mix on their own thread, paced by the clock, and a
// loaded machine may leave that thread waiting for a long time: a test waits
// for the progress it needs (mixed samples, a channel's end), never for a
// fixed time. False only when the condition still fails after `seconds`.
inline bool WaitFor(const std::function<bool()>& condition, double seconds = 60.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The system's DSP clock: the samples its mixer has made.
inline uint64_t DSPClock(AudioKit::System* system)
{
    unsigned high = 0, low = 0;
    system->getDSPClock(&high, &low);
    return (uint64_t(high) << 32) | low;
}

// A float WAV file image of interleaved samples.
inline std::vector<uint8_t> MakeFloatWav(const std::vector<float>& samples, int channels, int rate)
{
    std::vector<uint8_t> bytes(44 + samples.size() * 4);
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i)); };
    auto put16 = [&](size_t at, uint16_t v) { bytes[at] = uint8_t(v); bytes[at + 1] = uint8_t(v >> 8); };
    memcpy(&bytes[0], "RIFF", 4);
    put32(4, uint32_t(36 + samples.size() * 4));
    memcpy(&bytes[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 3);
    put16(22, uint16_t(channels));
    put32(24, uint32_t(rate));
    put32(28, uint32_t(rate * channels * 4));
    put16(32, uint16_t(channels * 4));
    put16(34, 32);
    memcpy(&bytes[36], "data", 4);
    put32(40, uint32_t(samples.size() * 4));
    memcpy(&bytes[44], samples.data(), samples.size() * 4);
    return bytes;
}

struct WavData
{
    std::vector<float> samples;
    int channels = 0;
    int rate = 0;
    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    float At(size_t frame, int channel) const { return samples[frame * size_t(channels) + size_t(channel)]; }
};

inline WavData ReadWav(const std::string& path)
{
    WavData data;
    SF_INFO info;
    memset(&info, 0, sizeof(info));
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return data;
    data.channels = info.channels;
    data.rate = info.samplerate;
    data.samples.resize(size_t(info.frames) * size_t(info.channels));
    sf_readf_float(file, data.samples.data(), info.frames);
    sf_close(file);
    return data;
}

// Root mean square of one channel over [begin, end).
inline double Rms(const WavData& wav, int channel, size_t begin, size_t end)
{
    double sum = 0.0;
    end = std::min(end, wav.Frames());
    for (size_t f = begin; f < end; ++f)
        sum += double(wav.At(f, channel)) * double(wav.At(f, channel));
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}

// Signal-to-noise ratio in dB of decoded samples against the reference, over
// the middle eight tenths (codecs may smear the edges).
template<class T>
inline double SignalToNoise(const T* reference, const T* decoded, size_t count)
{
    double signal = 0.0, noise = 0.0;
    for (size_t i = count / 10; i < count * 9 / 10; ++i)
    {
        const double r = double(reference[i]), d = double(decoded[i]);
        signal += r * r;
        noise += (r - d) * (r - d);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1e-12));
}

// The reference sounds made at build time, each with its type and how close
// its decoded PCM comes to the WAV's (0: exact; otherwise a signal-to-noise
// floor in dB).
struct ReferenceCase
{
    const char* file;
    AudioKit::SoundType type;
    double minimumSNR;
};

inline std::vector<ReferenceCase> ReferenceCases()
{
    return {{"reference.wav", AudioKit::kSoundTypeWAV, 0.0},
            {"reference.aiff", AudioKit::kSoundTypeAIFF, 0.0},
            {"reference.ogg", AudioKit::kSoundTypeOggVorbis, 25.0},
            {"reference.mp3", AudioKit::kSoundTypeMPEG, 25.0}};
}

inline std::string ReferenceCaseName(const ::testing::TestParamInfo<ReferenceCase>& info)
{
    const std::string name = info.param.file;
    return name.substr(name.find('.') + 1);
}

// The first frame where any channel is not silent, or the frame count.
inline size_t FirstSound(const WavData& wav, float threshold = 1e-4f)
{
    for (size_t f = 0; f < wav.Frames(); ++f)
        for (int c = 0; c < wav.channels; ++c)
            if (std::fabs(wav.At(f, c)) > threshold)
                return f;
    return wav.Frames();
}

// A system mixing to a WAV file in the test's temp folder, one block of
// `blockLength` frames per update.
class KitFixture : public ::testing::Test
{
protected:
    void Start(int rate = 44100, unsigned blockLength = 256, int maxChannels = 32, int speakerMode = AudioKit::kSpeakerModeStereo)
    {
        m_Path = TempPath("mix.wav");
        ASSERT_EQ(AudioKit::System_Create(&system), AudioKit::kOK);
        ASSERT_EQ(system->setOutput(AudioKit::kOutputWavWriterNRT), AudioKit::kOK);
        ASSERT_EQ(system->setSoftwareFormat(rate, AudioKit::kSoundFormatPCMFloat, 0, 8), AudioKit::kOK);
        ASSERT_EQ(system->setDSPBufferSize(blockLength, 4), AudioKit::kOK);
        ASSERT_EQ(system->setSpeakerMode(speakerMode), AudioKit::kOK);
        AudioKit::OutputDriverData driver = {};
        driver.fileName = m_Path.c_str();
        ASSERT_EQ(system->init(maxChannels, AudioKit::kInitNormal, &driver), AudioKit::kOK);
        m_BlockLength = blockLength;
    }

    void Mix(int blocks)
    {
        for (int i = 0; i < blocks; ++i)
            system->update();
    }

    // Closes the system and reads what it wrote.
    WavData Finish()
    {
        if (system != nullptr)
        {
            system->release();
            system = nullptr;
        }
        WavData wav = ReadWav(m_Path);
        remove(m_Path.c_str());
        return wav;
    }

    void TearDown() override
    {
        if (system != nullptr)
            system->release();
        system = nullptr;
        remove(m_Path.c_str());
    }

    AudioKit::Sound FloatSound(const std::vector<float>& samples, int channels, int rate,
                               AudioKit::Mode mode = AudioKit::kMode2D)
    {
        std::vector<uint8_t> wav = MakeFloatWav(samples, channels, rate);
        AudioKit::CreateSoundExInfo info = {};
        info.cbsize = sizeof(info);
        info.length = unsigned(wav.size());
        AudioKit::Sound sound;
        EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(wav.data()), mode | AudioKit::kModeOpenMemory, &info, &sound),
                  AudioKit::kOK);
        return sound;
    }

    AudioKit::Channel Play(AudioKit::Sound sound, bool paused = false)
    {
        AudioKit::Channel channel;
        EXPECT_EQ(system->playSound(AudioKit::kChannelFree, sound, paused, &channel), AudioKit::kOK);
        return channel;
    }

    uint64_t Clock() { return DSPClock(system); }

    AudioKit::System* system = nullptr;
    std::string m_Path;
    unsigned m_BlockLength = 256;
};
} // namespace KitTest
