#pragma once

// Filters: kit units placed in the mix. A filter component (class 181, the
// base of the reverb filter) owns one built-in unit; a script filter
// (AudioCustomFilter) hands each block to a script behaviour's
// OnAudioFilterRead on the mixer thread. Where it works depends on its game
// object: in the wet group of each source there, in the master group when the
// listener is there, or in place of the clip of a source that has none.
// AudioScratchBuffers are the two pinned managed float arrays the script
// callbacks exchange samples through.

#include "External/audiokit/AudioKit.h"
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Mono/MonoIncludes.h"

#include <mutex>

#include <vector>

class AudioSource;
class MonoBehaviour;
namespace Ordel { class GameObject; }

enum { kNoAudioFilterDSP = 0x10000 };

class AudioFilter : public Behaviour
{
    REGISTER_DERIVED_CLASS(AudioFilter, Behaviour)
    DECLARE_OBJECT_SERIALIZE(AudioFilter)

    AudioFilter(MemLabelId label, ObjectCreationMode mode);
    ~AudioFilter() override;

    void PostLoad(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Makes the unit unless it exists or the type is kNoAudioFilterDSP; its
    // bypass follows the enabled state.
    void CreateDSP();
    // The unit, made first when missing (it may stay none).
    AudioKit::DSP GetDSP();
    AudioKit::DSP GetExistingDSP() const { return m_DSP; }
    void ReleaseDSP();
    int GetDSPType() const { return m_DSPType; }

protected:
    int m_DSPType;
    AudioKit::DSP m_DSP;
};

// A script behaviour's filter: its unit's read callback runs the script.
class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour& behaviour);
    virtual ~AudioCustomFilter();

    // Makes the unit (bypassed) and notes the current scripting domain.
    void Init();
    AudioKit::DSP GetOrCreateDSP();
    AudioKit::DSP GetDSP() const { return m_DSP; }
    // Stops the source playing it and releases the unit.
    void Cleanup();

    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    MonoBehaviour& GetBehaviour() const { return *m_Behaviour; }

    // The kit's read callback: the block through OnAudioFilterRead, in pieces
    // the shared filter array holds.
    static AudioKit::Result ReadCallback(AudioKit::DSPState* state, float* in, float* out, unsigned length,
                                         int inChannels, int outChannels);

private:
    MonoDomain* m_ScriptDomain;
    AudioKit::DSP m_DSP;
    MonoBehaviour* m_Behaviour;
    AudioSource* m_PlayingSource;
};

// The units of a game object's filters in component order: each filter
// component's (made when missing) and each script filter's (made, with its
// unit, only when `create`). False when there are none.
bool GatherFilterDSPs(Ordel::GameObject& gameObject, bool create, std::vector<AudioKit::DSP>& out);

// Installs the hooks through which script behaviours make their filters.
void InstallScriptAudioFilterHooks();

// The managed float arrays shared by the script callbacks: pinned, made once
// when the kit starts, never given a length beyond their capacity.
class AudioScratchBuffers
{
public:
    AudioScratchBuffers(int readerCapacity, int filterCapacity);
    // Frees both handles.
    ~AudioScratchBuffers();

    // The array with its length word set to `count` (at most the capacity).
    MonoArray* GetPCMReadArray(int count);
    MonoArray* GetFilterReadArray(int count);
    int GetReaderCapacity() const { return m_ReaderCapacity; }
    int GetFilterCapacity() const { return m_FilterCapacity; }
    // Held while a thread uses the reader array: one user at a time. (The
    // filter array has one user: the thread that mixes.)
    std::mutex& GetReaderMutex() { return m_ReaderMutex; }

private:
    static MonoArray* SetLength(MonoArray* array, int count, int capacity);

    MonoArray* m_ReaderArray;
    uint32_t m_ReaderHandle;
    int m_ReaderCapacity;
    MonoArray* m_FilterArray;
    uint32_t m_FilterHandle;
    int m_FilterCapacity;
    std::mutex m_ReaderMutex;
};
