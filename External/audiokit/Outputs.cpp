/*
 * Carries finished mix blocks to a WAV file, a sound device or nowhere, behind the one interface
 * that CreateOutput hands out. The real-time outputs pull: their thread takes the system's mutex,
 * calls MixBlock, copies mixBuffer into a private block and lets go of the mutex before delivering
 * the samples. The non-real-time output is pushed to instead, through TakeBlock. Start has to come
 * before the first block. Stop waits for the pulling thread to finish, so a caller that holds the
 * system's mutex would deadlock with it.
 */
#include "External/audiokit/Outputs.h"

#include "External/audiokit/Internal.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace AudioKit
{
namespace Internal
{
namespace
{
// Shifting puts the low byte first whatever the host's byte order: 44100, which is 0xAC44, becomes
// 44 AC 00 00.
void PutLE32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(value >> (8 * i));
}

// A 16-bit PCM WAV file written under a temporary name and renamed into place
// when it is complete, so a reader never sees half a file.
class WavFile
{
public:
    // Writes a header that claims zero data bytes, to hold the place until Close knows the size.
    // If the file opens but this write fails, the result is false while m_File stays open, and it
    // is Close that deletes the partial file.
    bool Open(const std::string& path, int rate, int channels)
    {
        m_Path = path;
        // The temporary file sits beside the target because rename cannot cross file systems. The
        // process id keeps two processes that write the same path apart.
        m_TempPath = path + "." + std::to_string(getpid()) + ".tmp";
        m_Channels = channels;
        m_Rate = rate;
        m_File = fopen(m_TempPath.c_str(), "wb");
        if (m_File == nullptr)
            return false;
        uint8_t header[44] = {};
        WriteHeader(header, 0);
        m_Failed = fwrite(header, 1, sizeof(header), m_File) != sizeof(header);
        return !m_Failed;
    }

    void Append(const float* mix, int frames)
    {
        // A failed write is remembered: later blocks are dropped, and Close discards the file
        // instead of publishing one with a gap.
        if (m_File == nullptr || m_Failed)
            return;
        // The mix is interleaved, so 1024 stereo frames are 2048 samples and add 4096 bytes to the
        // data size.
        const size_t count = size_t(frames) * size_t(m_Channels);
        if (m_Samples.size() < count)
            m_Samples.resize(count);
        FloatToPCM16(mix, m_Samples.data(), count);
        m_Failed = fwrite(m_Samples.data(), sizeof(int16_t), count, m_File) != count;
        m_DataBytes += uint32_t(count * sizeof(int16_t));
    }

    // Fills in the real size, closes the file and only then renames it. A second call, or one with
    // no file open, does nothing.
    void Close()
    {
        if (m_File == nullptr)
            return;
        uint8_t header[44];
        WriteHeader(header, m_DataBytes);
        if (fseek(m_File, 0, SEEK_SET) != 0 || fwrite(header, 1, sizeof(header), m_File) != sizeof(header))
            m_Failed = true;
        // Closing flushes buffered data and may be the first step to report a full disk, so its
        // result must be known before the rename.
        if (fclose(m_File) != 0)
            m_Failed = true;
        m_File = nullptr;
        if (m_Failed || rename(m_TempPath.c_str(), m_Path.c_str()) != 0)
        {
            fprintf(stderr, "audio kit: the WAV file '%s' could not be written\n", m_Path.c_str());
            remove(m_TempPath.c_str());
        }
    }

private:
    void WriteHeader(uint8_t* h, uint32_t dataBytes) const
    {
        memcpy(h, "RIFF", 4);
        // The RIFF size leaves out the first eight bytes of the file: 4096 data bytes give 36 +
        // 4096 = 4132.
        PutLE32(h + 4, 36 + dataBytes);
        memcpy(h + 8, "WAVEfmt ", 8);
        PutLE32(h + 16, 16);
        h[20] = 1;
        h[21] = 0;
        h[22] = uint8_t(m_Channels);
        h[23] = 0;
        PutLE32(h + 24, uint32_t(m_Rate));
        // Two bytes per sample: 44100 Hz stereo gives 176400 bytes per second, and 4 bytes per
        // frame in h[32].
        PutLE32(h + 28, uint32_t(m_Rate * m_Channels * 2));
        h[32] = uint8_t(m_Channels * 2);
        h[33] = 0;
        h[34] = 16;
        h[35] = 0;
        memcpy(h + 36, "data", 4);
        PutLE32(h + 40, dataBytes);
    }

    std::string m_Path, m_TempPath;
    FILE* m_File = nullptr;
    int m_Channels = 2, m_Rate = 44100;
    uint32_t m_DataBytes = 0;
    bool m_Failed = false;
    std::vector<int16_t> m_Samples;
};

// Mixes in System::update, one block per call.
class NonRealTimeOutput : public Output
{
public:
    NonRealTimeOutput(SystemImpl& system, const std::string& fileName) : m_System(system), m_FileName(fileName) {}
    Result Start() override
    {
        // With no name nothing is opened, and Close later finds a null m_File and returns.
        if (m_FileName.empty())
            return kOK;
        return m_File.Open(m_FileName, m_System.sampleRate, m_System.outputChannels) ? kOK : kErrOutputInit;
    }
    void Stop() override { m_File.Close(); }
    bool IsRealTime() const override { return false; }
    // The file keeps the channel count it was opened with, so the block must match it; the
    // channels argument is not consulted.
    void TakeBlock(const float* mix, int frames, int channels) override
    {
        if (!m_FileName.empty())
            m_File.Append(mix, frames);
    }

private:
    SystemImpl& m_System;
    std::string m_FileName;
    WavFile m_File;
};

// The kit's mixer thread, paced by the clock: no sound, or a WAV file.
class MixerThreadOutput : public Output
{
public:
    MixerThreadOutput(SystemImpl& system, const std::string& fileName) : m_System(system), m_FileName(fileName) {}
    // Destroying a std::thread that is still joinable terminates the program, so the join must
    // happen here if Stop was not called before.
    ~MixerThreadOutput() override { Stop(); }

    Result Start() override
    {
        if (!m_FileName.empty() && !m_File.Open(m_FileName, m_System.sampleRate, m_System.outputChannels))
            return kErrOutputInit;
        // Cleared before the thread exists, so that Run cannot see a true value left by an earlier
        // Stop.
        m_Stop = false;
        m_Thread = std::thread(&MixerThreadOutput::Run, this);
        return kOK;
    }

    void Stop() override
    {
        {
            // Without this lock the flag and the notification could fall between Run's test of
            // m_Stop and its wait, and the join would last a further pause.
            std::lock_guard<std::mutex> lock(m_WaitMutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
        m_File.Close();
    }

    bool IsRealTime() const override { return true; }

private:
    // Derives the frames due from the time since the start, not from a sum of sleeps, so late
    // wake-ups do not add up; after a stall the inner loop catches up in whole blocks. With 1024
    // frames at 48000 Hz, 50 ms make 2400 frames due: two blocks are mixed, and the third waits
    // until 3072 are due.
    void Run()
    {
        const int frames = int(m_System.bufferLength);
        const int channels = m_System.outputChannels;
        std::vector<float> block(size_t(frames) * size_t(channels));
        const auto start = std::chrono::steady_clock::now();
        const std::chrono::duration<double> pause(0.5 * double(frames) / double(m_System.sampleRate));
        uint64_t mixed = 0;
        std::unique_lock<std::mutex> wait(m_WaitMutex);
        while (!m_Stop)
        {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const uint64_t due = uint64_t(elapsed * double(m_System.sampleRate));
            while (mixed + uint64_t(frames) <= due && !m_Stop)
            {
                // Released while mixing and writing, so Stop can set the flag at once; the inner
                // loop tests it again after each block.
                wait.unlock();
                {
                    // The mutex covers the mix and the copy only, so a slow disk write does not
                    // hold up other users of the system.
                    std::lock_guard<std::recursive_mutex> lock(m_System.mutex);
                    m_System.MixBlock();
                    memcpy(block.data(), m_System.mixBuffer.data(), block.size() * sizeof(float));
                }
                if (!m_FileName.empty())
                    m_File.Append(block.data(), frames);
                mixed += uint64_t(frames);
                wait.lock();
            }
            m_Wake.wait_for(wait, pause);
        }
    }

    SystemImpl& m_System;
    std::string m_FileName;
    WavFile m_File;
    std::thread m_Thread;
    std::mutex m_WaitMutex;
    std::condition_variable m_Wake;
    bool m_Stop = false;
};

// Only the first call reaches SDL. Its result is kept, failure included, so a failed start is not
// tried again.
bool InitDeviceLayer()
{
    static bool tried = false, ready = false;
    if (!tried)
    {
        tried = true;
        ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return ready;
}

// Counts without a case, such as 3 or 7, count as stereo.
int SpeakerModeForChannels(int channels)
{
    switch (channels)
    {
        case 1: return kSpeakerModeMono;
        case 4: return kSpeakerModeQuad;
        case 5: return kSpeakerModeSurround;
        case 6: return kSpeakerMode5Point1;
        case 8: return kSpeakerMode7Point1;
        default: return kSpeakerModeStereo;
    }
}

// The SDL device: its callback thread is the mixer thread.
class DeviceOutput : public Output
{
public:
    explicit DeviceOutput(SystemImpl& system) : m_System(system) {}
    ~DeviceOutput() override { Stop(); }

    Result Start() override
    {
        if (!InitDeviceLayer())
            return kErrOutputInit;
        SDL_AudioSpec want;
        SDL_zero(want);
        want.freq = m_System.sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = Uint8(m_System.outputChannels);
        want.samples = Uint16(m_System.bufferLength);
        want.callback = &DeviceOutput::Callback;
        want.userdata = this;
        // The callback uses m_Block and m_Left from its first run, so both are set before the
        // device is unpaused. Zero left makes that run mix a fresh block.
        m_Block.assign(size_t(m_System.bufferLength) * size_t(m_System.outputChannels), 0.0f);
        m_Left = 0;
        const std::string name = GetDeviceDriverName(m_System.driver);
        SDL_AudioSpec have;
        // The final 0 allows no changes to the format, so SDL converts for the hardware and the
        // callback can count on floats at the requested rate and channel count.
        m_Device = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &want, &have, 0);
        if (m_Device == 0)
            m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_Device == 0)
            return kErrOutputInit;
        SDL_PauseAudioDevice(m_Device, 0);
        return kOK;
    }

    void Stop() override
    {
        // SDL waits for a running callback to end here, so m_Block is no longer in use afterwards.
        if (m_Device != 0)
            SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
    }

    bool IsRealTime() const override { return true; }

private:
    // Bridges the device's request size and the mixer's block size by keeping the unused rest of a
    // block for the next call. With a block of 2048 floats and a request for 3000, it copies 2048,
    // mixes again, copies 952 and leaves 1096 in m_Left; the next call reads on from offset 952.
    static void Callback(void* user, Uint8* stream, int length)
    {
        DeviceOutput& self = *static_cast<DeviceOutput*>(user);
        float* out = reinterpret_cast<float*>(stream);
        size_t wanted = size_t(length) / sizeof(float);
        while (wanted > 0)
        {
            if (self.m_Left == 0)
            {
                std::lock_guard<std::recursive_mutex> lock(self.m_System.mutex);
                self.m_System.MixBlock();
                memcpy(self.m_Block.data(), self.m_System.mixBuffer.data(), self.m_Block.size() * sizeof(float));
                self.m_Left = self.m_Block.size();
            }
            const size_t count = std::min(wanted, self.m_Left);
            memcpy(out, self.m_Block.data() + (self.m_Block.size() - self.m_Left), count * sizeof(float));
            out += count;
            wanted -= count;
            self.m_Left -= count;
        }
    }

    SystemImpl& m_System;
    SDL_AudioDeviceID m_Device = 0;
    std::vector<float> m_Block;
    // Floats, not frames, at the end of m_Block that the device has not had yet.
    size_t m_Left = 0;
};
} // namespace

// The no-sound types pass an empty name, which turns off file writing in the classes they share
// with the WAV types; fileName is ignored for them.
std::unique_ptr<Output> CreateOutput(OutputType type, SystemImpl& system, const std::string& fileName)
{
    switch (type)
    {
        case kOutputNoSoundNRT: return std::unique_ptr<Output>(new NonRealTimeOutput(system, std::string()));
        case kOutputWavWriterNRT: return std::unique_ptr<Output>(new NonRealTimeOutput(system, fileName));
        case kOutputNoSound: return std::unique_ptr<Output>(new MixerThreadOutput(system, std::string()));
        case kOutputWavWriter: return std::unique_ptr<Output>(new MixerThreadOutput(system, fileName));
        case kOutputAutodetect:
        case kOutputSDL: return std::unique_ptr<Output>(new DeviceOutput(system));
        default: return nullptr;
    }
}

int GetDeviceDriverCount()
{
    if (!InitDeviceLayer())
        return 0;
    const int count = SDL_GetNumAudioDevices(0);
    // -1: the list is unknown, but the default device can be opened.
    return count < 0 ? 1 : count;
}

std::string GetDeviceDriverName(int driver)
{
    // When SDL cannot list the devices its count is -1, so driver 0 gets an empty name here, which
    // makes DeviceOutput open the default device.
    if (!InitDeviceLayer() || SDL_GetNumAudioDevices(0) <= driver)
        return std::string();
    const char* name = SDL_GetAudioDeviceName(driver, 0);
    return name != nullptr ? name : "";
}

int GetDeviceDriverSpeakerMode(int driver)
{
    SDL_AudioSpec format;
    if (!InitDeviceLayer() || SDL_GetAudioDeviceSpec(driver, 0, &format) != 0)
        return kSpeakerModeStereo;
    return SpeakerModeForChannels(format.channels);
}
} // namespace Internal
} // namespace AudioKit
