// libFuzzer target over the kit's decoders: the input is a sound file in
// memory, made by every road a clip takes: decoded whole (its samples locked
// and read), kept compressed, and streamed through the mixer for a few
// blocks, looping, so a stream's end and its seek back to the start are
// reached.

#include "External/audiokit/AudioKit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
// What the samples sum to, kept so the reads are not left out.
volatile uint8_t gSink = 0;

AudioKit::System* System()
{
    static AudioKit::System* system = [] {
        AudioKit::System* made = nullptr;
        if (AudioKit::System_Create(&made) != AudioKit::kOK || made->setOutput(AudioKit::kOutputNoSoundNRT) != AudioKit::kOK ||
            made->setDSPBufferSize(1024, 4) != AudioKit::kOK || made->init(8, AudioKit::kInitNormal, nullptr) != AudioKit::kOK)
            abort();
        return made;
    }();
    return system;
}

void Play(AudioKit::System& system, const uint8_t* data, size_t size, AudioKit::Mode mode)
{
    AudioKit::CreateSoundExInfo info = {};
    info.cbsize = sizeof(info);
    info.length = unsigned(size);
    AudioKit::Sound sound;
    if (system.createSound(reinterpret_cast<const char*>(data), mode | AudioKit::kModeOpenMemory, &info, &sound) != AudioKit::kOK)
        return;
    unsigned frames = 0;
    int channels = 0, bits = 0;
    sound.getLength(&frames, AudioKit::kTimeUnitPCM);
    sound.getFormat(nullptr, nullptr, &channels, &bits);
    void* samples = nullptr;
    unsigned length = 0;
    if ((mode & AudioKit::kModeCreateStream) == 0 && sound.lock(0, 1u << 20, &samples, nullptr, &length, nullptr) == AudioKit::kOK)
    {
        uint8_t sum = 0;
        for (unsigned i = 0; i < length; ++i)
            sum = uint8_t(sum + static_cast<const uint8_t*>(samples)[i]);
        gSink = sum;
        sound.unlock(samples, nullptr, length, 0);
    }
    AudioKit::Channel channel;
    if (system.playSound(AudioKit::kChannelFree, sound, false, &channel) == AudioKit::kOK)
        for (int block = 0; block < 16; ++block)
            system.update();
    channel.stop();
    sound.release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    AudioKit::System& system = *System();
    Play(system, data, size, AudioKit::kModeCreateSample);
    Play(system, data, size, AudioKit::kModeCreateCompressedSample);
    Play(system, data, size, AudioKit::kModeCreateStream | AudioKit::kModeLoopNormal);
    return 0;
}
