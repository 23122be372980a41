/*
 * Puts processing units into the audio mix and runs script code on blocks of samples. Filter
 * components make their unit on demand through CreateDSP, and GatherFilterDSPs collects those
 * units and the script filters' units for whoever builds a channel group's chain. A script
 * filter's unit calls ReadCallback, which finds its filter through the user data, copies samples
 * into a shared pinned array, invokes the script and copies the result out. AudioScratchBuffers
 * owns that array and resizes it by overwriting its length word, whose place is probed once and
 * kept in gLengthWord. A unit does not outlive the kit run that made it, so handles are reset or
 * checked before reuse.
 */
#include "Runtime/Audio/AudioFilter.h"

#include "Runtime/Audio/AudioKitErrors.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingThreads.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Threads/Thread.h"

#include <algorithm>
#include <cstring>

namespace
{
// Null while there is no audio manager or its kit system has not been created; callers then leave
// their unit unmade.
AudioKit::System* KitSystem()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetSystem() : nullptr;
}

// Where a managed float array keeps its length, found once by looking for a
// known length among the header words before the elements.
struct ArrayLengthWord
{
    int offset = -1;
    int width = 0;
};

// Scans the words between the two-pointer object header and the first element for `length`. With
// 8-byte pointers and elements at 32, the offsets tried are 16, 20, 24 and 28. An offset of -1 in
// the result means no word matched.
ArrayLengthWord FindArrayLengthWord(MonoArray* array, int length)
{
    ArrayLengthWord word;
    const UInt8* object = reinterpret_cast<const UInt8*>(array);
    const UInt8* elements = reinterpret_cast<const UInt8*>(GetScriptingArrayStart<float>(array));
    for (int offset = int(sizeof(void*)) * 2; offset + 4 <= int(elements - object); offset += 4)
    {
        uint32_t value;
        memcpy(&value, object + offset, 4);
        if (value == uint32_t(length))
        {
            word.offset = offset;
            // Eight bytes are considered only if they fit before the elements and are aligned:
            // offset 24 with elements at 32 qualifies, offset 28 does not. The full 64-bit value
            // must then equal the length too, otherwise the neighbouring four bytes hold something
            // else and must not be overwritten.
            word.width = offset + 8 <= int(elements - object) && (offset % 8) == 0 ? 8 : 4;
            if (word.width == 8)
            {
                uint64_t wide;
                memcpy(&wide, object + offset, 8);
                if (wide != uint64_t(length))
                    word.width = 4;
            }
            return word;
        }
    }
    return word;
}

// Shared by all scratch buffers, since the layout is the same for every float array of the running
// scripting runtime.
ArrayLengthWord gLengthWord;
} // namespace

// --- AudioFilter

AudioFilter::AudioFilter(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_DSPType(kNoAudioFilterDSP)
{
}

AudioFilter::~AudioFilter()
{
    ReleaseDSP();
}

template<class TransferFunction>
void AudioFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void AudioFilter::PostLoad(int mode)
{
    Super::PostLoad(mode);
    Update();
}

void AudioFilter::AddToManager()
{
    if (!m_DSP)
        CreateDSP();
    Update();
    m_DSP.setBypass(false);
}

// Disabling keeps the unit and its place in the chain and just bypasses it, so enabling again
// needs no rebuild.
void AudioFilter::RemoveFromManager()
{
    if (m_DSP)
        m_DSP.setBypass(true);
}

void AudioFilter::CreateDSP()
{
    AudioKit::System* system = KitSystem();
    if (m_DSP || m_DSPType == kNoAudioFilterDSP || system == nullptr)
        return;
    system->createDSPByType(AudioKit::DSPType(m_DSPType), &m_DSP);
    if (m_DSP)
        m_DSP.setBypass(!GetEnabled());
}

AudioKit::DSP AudioFilter::GetDSP()
{
    if (!m_DSP)
        CreateDSP();
    return m_DSP;
}

// Resetting the handle makes the next GetDSP or AddToManager create a fresh unit; this is how
// filters come back after the kit restarts.
void AudioFilter::ReleaseDSP()
{
    if (m_DSP)
        m_DSP.release();
    m_DSP = AudioKit::DSP();
}

IMPLEMENT_CLASS(AudioFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioFilter)

// --- AudioCustomFilter

AudioCustomFilter::AudioCustomFilter(MonoBehaviour& behaviour)
    : m_ScriptDomain(nullptr), m_Behaviour(&behaviour), m_PlayingSource(nullptr)
{
    Init();
}

AudioCustomFilter::~AudioCustomFilter()
{
    Cleanup();
}

// The unit holds `this` as its user data, so the filter must stay at its address until Cleanup has
// released the unit. The domain is noted here because the mixer thread has to attach to it before
// it can run managed code. The unit stays bypassed until its user lifts the bypass.
void AudioCustomFilter::Init()
{
    AudioKit::System* system = KitSystem();
    if (system == nullptr)
        return;
    AudioKit::DSPDescription description = {};
    description.channels = 0;
    description.read = &AudioCustomFilter::ReadCallback;
    description.userdata = this;
    AUDIO_CHECK(system->createDSP(&description, &m_DSP));
    m_DSP.setBypass(true);
    m_ScriptDomain = mono_domain_get();
}

AudioKit::DSP AudioCustomFilter::GetOrCreateDSP()
{
    // A unit of a kit that was restarted is gone: make a new one.
    bool bypass = false;
    // The bypass value itself is not used: the call is a cheap probe that tells a live handle from
    // one whose kit is gone.
    if (!m_DSP || m_DSP.getBypass(&bypass) == AudioKit::kErrInvalidHandle)
    {
        m_DSP = AudioKit::DSP();
        Init();
    }
    return m_DSP;
}

void AudioCustomFilter::Cleanup()
{
    if (!m_DSP)
        return;
    // The source is stopped before the unit it plays is released.
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop();
    m_PlayingSource = nullptr;
    const AudioKit::Result result = m_DSP.release();
    // A unit that went with a restarted kit needs no release.
    if (result != AudioKit::kErrInvalidHandle)
        AUDIO_CHECK(result);
    m_DSP = AudioKit::DSP();
}

// Returns kOK even when the script cannot run, so a disabled behaviour or missing buffers do not
// count as a kit error.
AudioKit::Result AudioCustomFilter::ReadCallback(AudioKit::DSPState* state, float* in, float* out, unsigned length,
                                                 int inChannels, int outChannels)
{
    void* user = nullptr;
    state->instance.getUserData(&user);
    AudioCustomFilter* filter = static_cast<AudioCustomFilter*>(user);
    if (filter == nullptr || inChannels < 1)
        return AudioKit::kOK;
    MonoBehaviour& behaviour = *filter->m_Behaviour;
    if (!behaviour.GetEnabled())
        return AudioKit::kOK;
    AudioManager* manager = GetAudioManagerPtr();
    AudioScratchBuffers* scratch = manager != nullptr ? manager->GetScratchBuffers() : nullptr;
    // Capacity is 0 when the arrays could not be prepared, which ends here. The test also
    // guarantees that `piece` below is at least one frame; a piece of 0 would keep the loop from
    // advancing.
    if (scratch == nullptr || scratch->GetFilterCapacity() < inChannels)
        return AudioKit::kOK;
    // A successful attach must be paired with the detach at the end. The returns above all come
    // before it, and later failures leave the loop with a break, so that a new early return below
    // this point would have to detach first.
    const bool attach = !Thread::CurrentThreadIsMainThread();
    if (attach && AttachScriptingThread(filter->m_ScriptDomain) == nullptr)
        return AudioKit::kOK;
    MonoObject* instance = behaviour.GetInstance();
    MonoMethod* method = behaviour.GetMethod(kScriptAudioFilterRead);
    // Blocks larger than the shared array go through the script in pieces
    // of whole frames.
    const unsigned piece = unsigned(scratch->GetFilterCapacity() / inChannels);
    for (unsigned done = 0; instance != nullptr && method != nullptr && done < length;)
    {
        const unsigned frames = std::min(piece, length - done);
        const int count = int(frames) * inChannels;
        // The same array comes back for each piece, with its length cut to `count`, so the script
        // sees exactly the samples of this piece.
        MonoArray* array = scratch->GetFilterReadArray(count);
        if (array == nullptr)
            break;
        float* elements = GetScriptingArrayStart<float>(array);
        // Offsets are in floats, not frames: the second piece of the 6-channel case starts at 341
        // * 6 = 2046.
        memcpy(elements, in + size_t(done) * size_t(inChannels), size_t(count) * sizeof(float));
        int channels = inChannels;
        // Mono takes a reference argument as the pointer itself and a value argument by its
        // address, hence the local copy of the channel count.
        void* arguments[] = {array, &channels};
        MonoObject* exception = nullptr;
        InvokeScriptingMethod(method, instance, arguments, &exception);
        // `elements` is still valid after the call because the array is pinned. An exception is
        // logged against the behaviour and the remaining pieces still run.
        if (exception != nullptr)
            LogScriptException(exception, behaviour.GetInstanceID(), "");
        else
            memcpy(out + size_t(done) * size_t(inChannels), elements, size_t(count) * sizeof(float));
        done += frames;
    }
    if (attach)
        DetachScriptingThread();
    return AudioKit::kOK;
}

// Appends to `out` without clearing it, so the answer describes this object's filters only when
// the vector comes in empty.
bool GatherFilterDSPs(Ordel::GameObject& gameObject, bool create, std::vector<AudioKit::DSP>& out)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Ordel::Component* component = gameObject.GetComponentPtrAtIndex(i);
        AudioKit::DSP dsp;
        if (AudioFilter* filter = dynamic_pptr_cast<AudioFilter>(component))
            dsp = filter->GetDSP();
        else if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(component))
        {
            AudioCustomFilter* custom = create ? behaviour->GetAudioCustomFilter() : behaviour->GetExistingAudioCustomFilter();
            if (custom != nullptr)
                dsp = create ? custom->GetOrCreateDSP() : custom->GetDSP();
        }
        if (dsp)
            out.push_back(dsp);
    }
    return !out.empty();
}

void InstallScriptAudioFilterHooks()
{
    // Static because the hooks are handed over by address and must outlive this call. Setting the
    // bypass goes through GetOrCreateDSP, so it also replaces a unit lost to a kit restart.
    static const ScriptAudioFilterHooks hooks = {
        [](MonoBehaviour& behaviour) -> AudioCustomFilter* { return new AudioCustomFilter(behaviour); },
        [](AudioCustomFilter* filter, bool bypass) { filter->GetOrCreateDSP().setBypass(bypass); },
        [](AudioCustomFilter* filter) { delete filter; },
    };
    SetScriptAudioFilterHooks(&hooks);
}

// --- AudioScratchBuffers

namespace
{
// The handle stays 0 when no array is made, which the destructor reads as nothing to free. Pinning
// keeps the collector from moving the array, so raw pointers into it can be kept.
MonoArray* NewPinnedFloatArray(int capacity, uint32_t& handle)
{
    handle = 0;
    MonoDomain* domain = mono_domain_get();
    if (domain == nullptr || capacity < 1)
        return nullptr;
    MonoArray* array = mono_array_new(domain, mono_get_single_class(), uintptr_t(capacity));
    if (array == nullptr)
        return nullptr;
    handle = NewPinnedScriptingHandle(reinterpret_cast<MonoObject*>(array));
    // Must run before any SetLength: the probe depends on the length still being equal to the
    // capacity.
    if (gLengthWord.offset < 0)
        gLengthWord = FindArrayLengthWord(array, capacity);
    return array;
}
} // namespace

AudioScratchBuffers::AudioScratchBuffers(int readerCapacity, int filterCapacity)
    : m_ReaderCapacity(readerCapacity), m_FilterCapacity(filterCapacity)
{
    m_ReaderArray = NewPinnedFloatArray(readerCapacity, m_ReaderHandle);
    m_FilterArray = NewPinnedFloatArray(filterCapacity, m_FilterHandle);
    // Without a known length word the arrays could not be shortened to a block, so both are
    // dropped and the capacities set to 0, which turns script filters off. The handles are kept
    // for the destructor to free.
    if (gLengthWord.offset < 0)
    {
        m_ReaderArray = m_FilterArray = nullptr;
        m_ReaderCapacity = m_FilterCapacity = 0;
    }
}

AudioScratchBuffers::~AudioScratchBuffers()
{
    if (m_ReaderHandle != 0)
        FreeScriptingHandle(m_ReaderHandle);
    if (m_FilterHandle != 0)
        FreeScriptingHandle(m_FilterHandle);
}

// Rewrites the length in place instead of allocating, as this runs for each block. The array is
// shared, so a new call changes the length seen by whoever still holds the earlier result. A
// request for 5000 from an array of 4096 yields 4096, and a negative one yields 0.
MonoArray* AudioScratchBuffers::SetLength(MonoArray* array, int count, int capacity)
{
    if (array == nullptr || gLengthWord.offset < 0)
        return nullptr;
    // Never beyond the storage the array was made with.
    count = std::min(std::max(count, 0), capacity);
    if (GetScriptingArrayLength(array) != count)
    {
        UInt8* word = reinterpret_cast<UInt8*>(array) + gLengthWord.offset;
        if (gLengthWord.width == 8)
        {
            const uint64_t value = uint64_t(count);
            memcpy(word, &value, 8);
        }
        else
        {
            const uint32_t value = uint32_t(count);
            memcpy(word, &value, 4);
        }
    }
    return array;
}

MonoArray* AudioScratchBuffers::GetPCMReadArray(int count) { return SetLength(m_ReaderArray, count, m_ReaderCapacity); }
MonoArray* AudioScratchBuffers::GetFilterReadArray(int count) { return SetLength(m_FilterArray, count, m_FilterCapacity); }
