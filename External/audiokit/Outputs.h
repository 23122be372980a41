#pragma once

// Where the mix goes: nowhere, a 16-bit WAV file, or the SDL audio device.
// Real-time outputs mix on their own thread (the kit's mixer thread, or the
// device's callback thread) at the software rate; the non-real-time forms mix
// one block whenever System::update asks.

#include "External/audiokit/AudioKit.h"

#include <memory>
#include <string>

namespace AudioKit
{
namespace Internal
{
class SystemImpl;

class Output
{
public:
    virtual ~Output() {}
    // Opens the target and, for real-time outputs, starts mixing.
    virtual Result Start() = 0;
    // Stops mixing (joining the mixer thread) and closes the target. Called
    // without the mixer lock held.
    virtual void Stop() = 0;
    virtual bool IsRealTime() const = 0;
    // Non-real-time outputs: the system mixed one block (under the lock);
    // the output takes it.
    virtual void TakeBlock(const float* mix, int frames, int channels) {}
};

// The output for the type, or null for a type the kit does not have.
std::unique_ptr<Output> CreateOutput(OutputType type, SystemImpl& system, const std::string& fileName);

// Drivers of the SDL device: its count (0 when the device layer cannot
// start), a name and the speaker mode of its channel count.
int GetDeviceDriverCount();
std::string GetDeviceDriverName(int driver);
int GetDeviceDriverSpeakerMode(int driver);
} // namespace Internal
} // namespace AudioKit
