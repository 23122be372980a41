// An audio clip's samples as floats, and clips whose sound a script makes.

#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Utilities/AudioConversion.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreads.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>

namespace
{
// Reads back the pointer that BuildCreateInfo stored as user data. It can be null, and both
// callbacks check for that.
AudioClip* ClipOfSound(AudioKit::Sound sound)
{
    void* user = nullptr;
    sound.getUserData(&user);
    return static_cast<AudioClip*>(user);
}

// Attaches the calling thread to the scripting runtime for a callback and
// detaches it again (a thread that was attached before stays so).
class ScopedScriptingThread
{
public:
    // A null domain, as on a clip whose SetupScriptCallbacks has not run, counts as not attached;
    // the callbacks then return without entering managed code.
    explicit ScopedScriptingThread(MonoDomain* domain) : m_Attached(domain != nullptr && AttachScriptingThread(domain) != nullptr) {}
    ~ScopedScriptingThread()
    {
        if (m_Attached)
            DetachScriptingThread();
    }
    bool IsAttached() const { return m_Attached; }

private:
    bool m_Attached;
};
} // namespace

// Returns true even when the kit made no sound, so a caller who needs to know must look at
// GetSound. The script settings are stored before CreateSound because GetMode and BuildCreateInfo
// read them.
bool AudioClip::InitScriptClip(const char* name, int length, int channels, int frequency, bool is3D, bool stream)
{
    Cleanup();
    m_ScriptClip = true;
    m_ScriptLength = length;
    m_ScriptStream = stream;
    // Keeps 16 bits of the count, so 2 stays 2 while 65537 would become 1.
    m_Channels = int(SInt16(channels));
    m_Frequency = frequency;
    // Float samples of 32 bits match the factor 4 in BuildCreateInfo and the division by 4 in
    // PCMReaderCallback.
    m_Format = AudioKit::kSoundFormatPCMFloat;
    m_BitsPerSample = 32;
    m_3D = is3D;
    SetName(name);
    // Comes before CreateSound: if the kit asks for samples while it makes the sound, the reader
    // method has to be known, or the callback returns without writing.
    SetupScriptCallbacks();
    m_Sound = CreateSound();
    RecordObjectCreatedWhilePlaying(this);
    return true;
}

void AudioClip::SetupScriptCallbacks()
{
    m_ScriptDomain = mono_domain_get();
    // Cleared first, so a clip without a managed object does not keep methods from an earlier
    // call. The callbacks take null to mean that there is nothing to run.
    m_ReaderMethod = nullptr;
    m_SetPositionMethod = nullptr;
    MonoObject* managed = ObjectToScriptingObject(this);
    if (managed == nullptr)
        return;
    MonoClass* klass = mono_object_get_class(managed);
    // The last argument is the number of parameters the method must have.
    m_ReaderMethod = mono_class_get_method_from_name(klass, "InvokePCMReaderCallback_Internal", 1);
    m_SetPositionMethod = mono_class_get_method_from_name(klass, "InvokePCMSetPositionCallback_Internal", 1);
}

// The argument follows the runtime's calling rule: a value type is passed by its address, an
// object by its own pointer. An exception is logged here and does not reach the kit.
void AudioClip::InvokeScriptCallback(MonoMethod* method, void* argument)
{
    MonoObject* managed = static_cast<MonoObject*>(GetCachedScriptingObject());
    if (method == nullptr || managed == nullptr)
        return;
    void* arguments[] = {argument};
    MonoObject* exception = nullptr;
    InvokeScriptingMethod(method, managed, arguments, &exception);
    if (exception != nullptr)
        LogScriptException(exception, GetInstanceID(), "");
}

// Reports kOK on every path, so trouble in a script does not become a kit error; samples that were
// not produced are simply left unwritten in the buffer.
AudioKit::Result AudioClip::PCMReaderCallback(AudioKit::Sound sound, void* data, unsigned length)
{
    AudioClip* clip = ClipOfSound(sound);
    AudioManager* manager = GetAudioManagerPtr();
    AudioScratchBuffers* scratch = manager != nullptr ? manager->GetScratchBuffers() : nullptr;
    if (clip == nullptr || scratch == nullptr || clip->m_ReaderMethod == nullptr)
        return AudioKit::kOK;
    ScopedScriptingThread thread(clip->m_ScriptDomain);
    if (!thread.IsAttached())
        return AudioKit::kOK;
    // One thread at a time uses the shared reader array: a second thread
    // reading meanwhile gets an array of its own for the call (waiting could
    // deadlock against the mixer lock the first holds). A block larger than
    // the array is read in pieces, each a call of the script.
    std::unique_lock<std::mutex> shared(scratch->GetReaderMutex(), std::try_to_lock);
    float* out = static_cast<float*>(data);
    // The kit counts bytes and the script counts floats. A block of 4096 bytes is 1024 floats;
    // with a reader capacity of 400 the script is called for 400, 400 and 224.
    const int total = int(length / 4);
    for (int done = 0; done < total;)
    {
        // At least 1, so that the loop advances even when the capacity is 0.
        const int count = std::min(total - done, std::max(scratch->GetReaderCapacity(), 1));
        MonoArray* array = shared.owns_lock() && scratch->GetReaderCapacity() > 0
                               ? scratch->GetPCMReadArray(count)
                               : CreateScriptingArray(mono_get_single_class(), count);
        // Fetched again for each piece, since the managed object may be gone after the previous
        // call.
        MonoObject* managed = static_cast<MonoObject*>(clip->GetCachedScriptingObject());
        if (managed == nullptr || array == nullptr)
            break;
        void* arguments[] = {array};
        MonoObject* exception = nullptr;
        InvokeScriptingMethod(clip->m_ReaderMethod, managed, arguments, &exception);
        if (exception != nullptr)
            LogScriptException(exception, clip->GetInstanceID(), "");
        else
            memcpy(out + done, GetScriptingArrayStart<float>(array), size_t(count) * sizeof(float));
        // Advances after an exception too; otherwise a script that keeps throwing would hold the
        // loop on the same piece.
        done += count;
    }
    return AudioKit::kOK;
}

AudioKit::Result AudioClip::PCMSetPositionCallback(AudioKit::Sound sound, int, unsigned position, AudioKit::TimeUnit)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr || clip->m_SetPositionMethod == nullptr)
        return AudioKit::kOK;
    ScopedScriptingThread thread(clip->m_ScriptDomain);
    if (!thread.IsAttached())
        return AudioKit::kOK;
    int value = int(position);
    clip->InvokeScriptCallback(clip->m_SetPositionMethod, &value);
    return AudioKit::kOK;
}

// Count and offset are in frames, so source must hold count times the channel count of floats. The
// kit may hand out the locked range as two regions, which are filled one after the other from the
// same source.
void AudioClip::SetData(const float* source, unsigned count, unsigned offset)
{
    if (GetMode() & AudioKit::kModeCreateStream)
    {
        ErrorStringWithInstanceID("Cannot set data on streamed sample", GetInstanceID());
        return;
    }
    if (!m_Sound)
        return;
    const unsigned total = GetSampleCount();
    if (count > total)
    {
        WarningString(Format("Data too long to fit the audioclip: %s. %i sample(s) discarded", GetName(), int(count - total)));
        count = total;
    }
    // Bytes in one frame: stereo at 16 bits gives 2 * 2 = 4, so frame 100 starts at byte 400.
    const unsigned frameSize = unsigned(m_Channels) * unsigned(m_BitsPerSample / 8);
    void *first = nullptr, *second = nullptr;
    unsigned firstLength = 0, secondLength = 0;
    const AudioKit::Result result = m_Sound.lock(offset * frameSize, count * frameSize, &first, &second, &firstLength, &secondLength);
    if (result != AudioKit::kOK)
    {
        ErrorString(AudioKit::GetErrorText(result));
        return;
    }
    // Never more values than a region holds.
    const unsigned sampleBytes = unsigned(std::max(PCMSampleBytes(m_Format), 1));
    const size_t values = std::min<size_t>(size_t(count) * size_t(m_Channels), firstLength / sampleBytes);
    ConvertFloatToPCM(m_Format, source, source + values, first);
    if (second != nullptr && secondLength > 0)
    {
        // Takes up the source where the first region stopped. For 300 stereo frames of 16 bits,
        // 600 values, a first region of 400 bytes takes 200 and a second of 800 bytes takes the
        // other 400.
        const size_t rest = std::min<size_t>(size_t(count) * size_t(m_Channels) - values, secondLength / sampleBytes);
        ConvertFloatToPCM(m_Format, source + values, source + values + rest, second);
    }
    // The kit needs the same pointers and lengths that lock gave, so neither may be changed in
    // between.
    m_Sound.unlock(first, second, firstLength, secondLength);
}

// Mirrors SetData: destination must have room for count times the channel count of floats. A count
// above the clip's length is cut, and the rest of destination stays as it was.
void AudioClip::GetData(float* destination, unsigned count, unsigned offset)
{
    if (GetMode() & AudioKit::kModeCreateStream)
    {
        ErrorStringWithInstanceID("Cannot get data from streamed sample", GetInstanceID());
        return;
    }
    if (!m_Sound)
        return;
    const unsigned total = GetSampleCount();
    if (count > total)
    {
        WarningString(Format("Data longer than the AudioClip: %s. %i sample(s) copied", GetName(), int(total)));
        count = total;
    }
    const unsigned frameSize = unsigned(m_Channels) * unsigned(m_BitsPerSample / 8);
    const unsigned bytes = count * frameSize;
    void *first = nullptr, *second = nullptr;
    unsigned firstLength = 0, secondLength = 0;
    const AudioKit::Result result = m_Sound.lock(offset * frameSize, bytes, &first, &second, &firstLength, &secondLength);
    if (result != AudioKit::kOK)
    {
        ErrorString(AudioKit::GetErrorText(result));
        return;
    }
    const UInt8* start = static_cast<const UInt8*>(first);
    // The usual case of one region; the end is limited to the bytes asked for, so a longer region
    // cannot overrun destination.
    if (second == nullptr || secondLength == 0)
        ConvertPCMToFloat(m_Format, start, start + std::min(firstLength, bytes), destination);
    else if (firstLength + secondLength > bytes)
        WarningString(Format("Array can not hold the number of samples (%d)", int(firstLength + secondLength - bytes)));
    else
    {
        const int sampleBytes = std::max(PCMSampleBytes(m_Format), 1);
        ConvertPCMToFloat(m_Format, start, start + firstLength, destination);
        const UInt8* next = static_cast<const UInt8*>(second);
        // The offset is in floats, not bytes: a first region of 400 bytes at 2 bytes a sample
        // filled 200 floats, so the second starts at destination + 200.
        ConvertPCMToFloat(m_Format, next, next + secondLength, destination + firstLength / unsigned(sampleBytes));
    }
    m_Sound.unlock(first, second, firstLength, secondLength);
}
