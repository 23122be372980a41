#pragma once

// The audio kit: everything the engine's audio components use to decode,
// mix and play sound, as one layer of our own.
//
// A System owns every other object: sounds (decoded samples, compressed
// samples or streams, read from memory, from a range of a file, or from the
// caller's PCM callback), channels (one playing instance of a sound or of a
// DSP), channel groups (a tree under the master group, each with a chain of
// DSPs and a volume), DSPs (the built-in SFX reverb, or a unit whose read
// callback the caller provides) and 3D reverbs (zones whose properties the
// listener hears by distance).
//
// Sound, Channel, ChannelGroup, DSP and Reverb are handles: small values that
// name an object of one system by slot and generation. A null handle, the
// handle of a released object, of a channel that was stopped or taken for
// another sound or that ended (from the first System::update after the mixer
// played it out), and every handle of a system that was closed answer
// kErrInvalidHandle; they never reach freed memory.
//
// The mixer mixes blocks of the DSP buffer length at the software rate. The
// DSP clock counts the sample frames mixed since init, so a channel can be
// started on an exact sample of it. Each channel is resampled (linear) at its
// frequency times its doppler factor, panned in 2D (pan) or 3D (listener
// position, 3D pan level, spread), attenuated by the rolloff callback, summed
// into its channel group, and the group's DSP chain runs over the group mix.
//
// Outputs: none (mixed and dropped), a 16-bit WAV file, or the SDL audio
// device; the first two also in a non-real-time form that mixes in
// System::update (one block, or the frames due by a clock of the caller's:
// AdvancedSettings), so tests and tools get the same samples on every run.
//
// Threads: every call may come from any thread. Each takes the system's mixer
// lock (the same lock lockDSP holds), so calls see a block either before or
// after it is mixed. Real-time outputs mix on the kit's mixer thread: DSP read
// callbacks and the PCM callbacks of user streams run there, holding the
// lock; the rolloff callback runs on the thread of the kit call that needs it
// (update, setMode, set3DMinMaxDistance, set3DAttributes).

#include <cstdint>

namespace AudioKit
{
class System;
class Sound;
class Channel;
class ChannelGroup;
class DSP;
class Reverb;

// Results. The numbers of kErrFormat and kErrInvalidHandle are fixed; the
// engine tests for them.
enum Result
{
    kOK = 0,
    kErrAlreadyLocked = 1,
    kErrBadCommand = 2,
    kErrChannelAlloc = 10,
    kErrDSPConnection = 14,
    kErrFileBad = 19,
    kErrFileCouldNotSeek = 20,
    kErrFileEOF = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInitialization = 32,
    kErrInitialized = 33,
    kErrInternal = 34,
    kErrInvalidFloat = 35,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrInvalidPosition = 38,
    kErrInvalidSpeaker = 39,
    kErrMemory = 43,
    kErrNotReady = 46,
    kErrOutputInit = 52,
    kErrOutputWrite = 53,
    kErrPluginMissing = 58,
    kErrUninitialized = 68,
    kErrUnsupported = 69
};

// The result's text with a trailing space; a code missing from the table
// reads "Unknown error.". Never null.
const char* GetErrorText(Result result);

// Mode flags of sounds and channels.
enum ModeFlags : unsigned
{
    kModeDefault = 0x0,
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeMPEGSearch = 0x8000,
    kMode3DCustomRolloff = 0x4000000
};
typedef unsigned Mode;

// Sound types: what a file holds. Only WAV, AIFF, MPEG, Ogg Vorbis and the
// platform decoder's type (MPEG again) are decoded; tracker modules and the
// console formats are refused with kErrFormat.
enum SoundType
{
    kSoundTypeUnknown = 0,
    kSoundTypeAIFF = 2,
    kSoundTypeGCADPCM = 9,
    kSoundTypeIT = 10,
    kSoundTypeMOD = 12,
    kSoundTypeMPEG = 13,
    kSoundTypeOggVorbis = 14,
    kSoundTypeRaw = 16,
    kSoundTypeS3M = 17,
    kSoundTypeUser = 19,
    kSoundTypeWAV = 20,
    kSoundTypeXM = 21,
    kSoundTypeXMA = 22,
    kSoundTypeAudioQueue = 24
};

// Sample formats: how a sound keeps its samples.
enum SoundFormat
{
    kSoundFormatNone = 0,
    kSoundFormatPCM8 = 1,      // signed bytes
    kSoundFormatPCM16 = 2,
    kSoundFormatPCM24 = 3,     // three bytes, least significant first
    kSoundFormatPCM32 = 4,
    kSoundFormatPCMFloat = 5,
    kSoundFormatMPEG = 10      // compressed sample: the encoded bytes
};

// A stored number as a type or format: one that names none is unknown, so a
// damaged file never holds a value the enumeration lacks.
inline SoundType SoundTypeFromInt(int value)
{
    switch (value)
    {
        case kSoundTypeAIFF: case kSoundTypeGCADPCM: case kSoundTypeIT: case kSoundTypeMOD: case kSoundTypeMPEG:
        case kSoundTypeOggVorbis: case kSoundTypeRaw: case kSoundTypeS3M: case kSoundTypeUser: case kSoundTypeWAV:
        case kSoundTypeXM: case kSoundTypeXMA: case kSoundTypeAudioQueue: return SoundType(value);
        default: return kSoundTypeUnknown;
    }
}

inline SoundFormat SoundFormatFromInt(int value)
{
    switch (value)
    {
        case kSoundFormatPCM8: case kSoundFormatPCM16: case kSoundFormatPCM24: case kSoundFormatPCM32:
        case kSoundFormatPCMFloat: case kSoundFormatMPEG: return SoundFormat(value);
        default: return kSoundFormatNone;
    }
}

enum TimeUnit
{
    kTimeUnitMS = 1,
    kTimeUnitPCM = 2,          // sample frames
    kTimeUnitPCMBytes = 4,
    kTimeUnitRawBytes = 8
};

enum OutputType
{
    kOutputAutodetect = 0,     // the SDL device
    kOutputNoSound = 2,
    kOutputWavWriter = 3,      // real time, to a file
    kOutputNoSoundNRT = 4,     // one block per System::update
    kOutputWavWriterNRT = 5,
    kOutputSDL = 6
};

// Speaker modes and their output channel counts.
enum SpeakerMode
{
    kSpeakerModeRaw = 0,       // 2 channels, no panning between them
    kSpeakerModeMono = 1,
    kSpeakerModeStereo = 2,
    kSpeakerModeQuad = 3,
    kSpeakerModeSurround = 4,  // 5 channels
    kSpeakerMode5Point1 = 5,
    kSpeakerMode7Point1 = 6,
    kSpeakerModePrologic = 7,  // matrix-encoded surround: refused, the kit has no encoder
    kSpeakerModeCount = 8
};
int GetSpeakerModeChannels(int speakerMode);

enum { kInitNormal = 0 };
enum { kChannelFree = -1, kChannelReuse = -2 };
enum { kDebugLevelNone = 0 };
enum DelayType
{
    kDelayTypeEndMS = 0,
    kDelayTypeDSPClockStart = 1,
    kDelayTypeDSPClockEnd = 2
};
enum SystemCallbackType
{
    kSystemCallbackDeviceListChanged = 0
};
enum DSPType
{
    kDSPTypeUnknown = 0,
    kDSPTypeSFXReverb = 17
};
// Parameters of the SFX reverb DSP, by index.
enum SFXReverbParameter
{
    kSFXReverbDryLevel = 0,         // mB, -10000..0
    kSFXReverbRoom = 1,             // mB, -10000..0
    kSFXReverbRoomHF = 2,           // mB, -10000..0
    kSFXReverbDecayTime = 3,        // s, 0.1..20
    kSFXReverbDecayHFRatio = 4,     // 0.1..2
    kSFXReverbReflectionsLevel = 5, // mB, -10000..1000
    kSFXReverbReflectionsDelay = 6, // s, 0..0.3
    kSFXReverbReverbLevel = 7,      // mB, -10000..2000
    kSFXReverbReverbDelay = 8,      // s, 0..0.1
    kSFXReverbDiffusion = 9,        // %, 0..100
    kSFXReverbDensity = 10,         // %, 0..100
    kSFXReverbHFReference = 11,     // Hz, 20..20000
    kSFXReverbRoomLF = 12,          // mB, -10000..0
    kSFXReverbLFReference = 13,     // Hz, 20..1000
    kSFXReverbParameterCount = 14
};
enum { kMemoryAll = 0xFFFFFFFFu };

struct Vector
{
    float x, y, z;
};

// Reverb properties (80 bytes): the environment a 3D reverb or the SFX reverb
// models. Levels are in millibels.
struct ReverbProperties
{
    int Instance;
    int Environment;       // -1: user-defined / off
    float EnvDiffusion;
    int Room;
    int RoomHF;
    int RoomLF;
    float DecayTime;
    float DecayHFRatio;
    float DecayLFRatio;
    int Reflections;
    float ReflectionsDelay;
    int Reverb;
    float ReverbDelay;
    float ModulationTime;
    float ModulationDepth;
    float HFReference;
    float LFReference;
    float Diffusion;
    float Density;
    unsigned Flags;
};
static_assert(sizeof(ReverbProperties) == 80, "reverb properties are 80 bytes");

// The reverb presets: row 0 is "off", rows 1 to 26 the environments (generic,
// padded cell, room, bathroom, living room, stone room, auditorium, concert
// hall, cave, arena, hangar, carpeted hallway, hallway, stone corridor, alley,
// forest, city, mountains, quarry, plain, parking lot, sewer pipe, underwater,
// drugged, dizzy, psychotic).
enum { kReverbPresetCount = 27 };
extern const ReverbProperties kReverbPresets[kReverbPresetCount];

// Callbacks.
typedef Result (*SoundPCMReadCallback)(Sound sound, void* data, unsigned dataLength);
typedef Result (*SoundPCMSetPositionCallback)(Sound sound, int subsound, unsigned position, TimeUnit unit);
typedef Result (*SystemCallback)(System* system, SystemCallbackType type, void* commandData1, void* commandData2);
typedef float (*RolloffCallback)(Channel channel, float distance);

struct DSPState;
// Reads one block: `length` frames of `inChannels` interleaved floats from
// `in`, written to `out` (which holds a copy of `in` on entry, so a callback
// that writes nothing passes the block through).
typedef Result (*DSPReadCallback)(DSPState* state, float* in, float* out, unsigned length, int inChannels,
                                  int outChannels);

// What the kit is told when it creates a sound. Zero it, set cbsize to its
// size, then the members that apply.
struct CreateSoundExInfo
{
    int cbsize;
    unsigned length;                // bytes to read (memory, file range), or the user sound's bytes
    unsigned fileoffset;            // start of the sound in the file
    int numchannels;                // user sounds
    int defaultfrequency;           // user sounds
    SoundFormat format;             // user sounds
    SoundPCMReadCallback pcmreadcallback;
    SoundPCMSetPositionCallback pcmsetposcallback;
    SoundType suggestedsoundtype;   // tried first
    void* userdata;                 // the sound's user data
    int audioqueuepolicy;           // 0 hardware decoder first, 1 software only (both: our MPEG decoder)
};

struct DSPDescription
{
    char name[32];
    int channels;                   // 0: whatever the mixer gives
    DSPReadCallback read;
    void* userdata;                 // the DSP's user data
};

// What System::init takes as its extra driver data.
struct OutputDriverData
{
    int sessionCategory;            // platform audio session; unused by the SDL device
    bool forceSpeakerOutput;
    bool forceMixWithOthers;
    const char* fileName;           // the WAV writers' file (written to a temporary name, renamed at close)
};

// Settings beside the public ones, set before init.
struct AdvancedSettings
{
    int cbsize;
    // Speaker mode the file and no-sound outputs report as their driver's
    // control-panel mode (kSpeakerModeStereo by default).
    int virtualDriverSpeakerMode;
    // The clock (seconds) a non-real-time output plays by, or null. With a
    // clock each System::update hands the output exactly the sample frames
    // due from init to the clock's reading, mixing as many blocks as they
    // take (what is left of the last block goes out at the next update);
    // without one each update mixes one block.
    double (*mixClock)();
};

// Capability bits of a driver (informational).
enum { kCapsOutputMultichannel = 0x2, kCapsOutputFormatPCM16 = 0x4 };

// Creates a system (not initialised yet).
Result System_Create(System** system);
// Kit diagnostics: nothing is logged at level 0 (the only level).
Result Debug_SetLevel(unsigned level);

class System
{
public:
    // Closes the system if needed and frees it; the pointer is gone afterwards.
    Result release();

    // Before init.
    Result setOutput(OutputType output);
    Result getOutput(OutputType* output);
    Result getNumDrivers(int* count);
    Result getDriver(int* driver);
    Result setDriver(int driver);
    Result getDriverInfo(int id, char* name, int nameLength);
    Result getDriverCaps(int id, unsigned* caps, int* controlPanelOutputRate, int* controlPanelSpeakerMode);
    Result setSpeakerMode(int speakerMode);
    Result getSpeakerMode(int* speakerMode);
    Result setSoftwareFormat(int sampleRate, SoundFormat format, int numOutputChannels, int maxInputChannels);
    Result getSoftwareFormat(int* sampleRate, SoundFormat* format, int* numOutputChannels, int* maxInputChannels,
                             int* resampleMethod, int* bits);
    Result setDSPBufferSize(unsigned bufferLength, int numBuffers);
    Result getDSPBufferSize(unsigned* bufferLength, int* numBuffers);
    Result setStreamBufferSize(unsigned fileBufferSize, TimeUnit unit);
    Result setAdvancedSettings(const AdvancedSettings* settings);
    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);

    // Starts the output and the mixer with `maxChannels` channels.
    Result init(int maxChannels, unsigned flags, const void* extraDriverData);
    // Stops the output and the mixer and releases every object made by this
    // system; the system can be initialised again.
    Result close();
    // 3D calculations (rolloff callback, doppler), freeing of ended channels,
    // device list checks; the non-real-time outputs mix here.
    Result update();

    Result set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale);
    Result set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                   const Vector* forward, const Vector* up);
    Result get3DListenerAttributes(int listener, Vector* position, Vector* velocity, Vector* forward, Vector* up);

    Result getMasterChannelGroup(ChannelGroup* group);
    Result createChannelGroup(const char* name, ChannelGroup* group);
    // A group mixed beside the master group, not under it: the master's
    // volume, pause and DSP chain leave it alone (a movie's sound track
    // plays at its own level while the game's sound is faded out). Its
    // parent is the null group; addGroup puts it under another group.
    Result createSideChannelGroup(const char* name, ChannelGroup* group);

    // Sounds from a file name, or from memory (kModeOpenMemory: `nameOrData`
    // points at exinfo->length bytes, which the kit copies), or generated by
    // the user's callbacks (kModeOpenUser). Sounds are created with loop off
    // unless the mode says otherwise.
    Result createSound(const char* nameOrData, Mode mode, CreateSoundExInfo* exinfo, Sound* sound);
    // Plays on a free channel (or the one given); a stream already playing is
    // taken from its channel first.
    Result playSound(int channelIndex, Sound sound, bool paused, Channel* channel);
    Result createDSP(const DSPDescription* description, DSP* dsp);
    Result createDSPByType(DSPType type, DSP* dsp);
    Result playDSP(int channelIndex, DSP dsp, bool paused, Channel* channel);
    Result createReverb(Reverb* reverb);

    // The mixer lock (recursive): held while a block is mixed.
    Result lockDSP();
    Result unlockDSP();
    // Sample frames mixed since init.
    Result getDSPClock(unsigned* high, unsigned* low);
    // The DSP clock of the frame the output plays now: with a mix clock, the
    // frame due at its reading (a block may be mixed past it already);
    // otherwise the next frame to be mixed. A channel started or ended at
    // it (Channel::setDelay) sounds from or up to that very frame.
    Result getOutputDSPClock(unsigned* high, unsigned* low);
    Result getChannelsPlaying(int* channels);
    // Bytes of sound data the kit holds now, the most it held, and the total
    // it may hold (0: no limit).
    Result getSoundRAM(int* currentAllocated, int* maxAllocated, int* total);

    Result setUserData(void* userData);
    Result getUserData(void** userData);

protected:
    System() = default;
    ~System() = default;
};

// Handle bits: the system and the object slot with its generation.
struct HandleID
{
    uint32_t system = 0;
    uint32_t object = 0;
};

class Sound
{
public:
    Sound() = default;
    bool IsNull() const { return m_ID.object == 0; }
    explicit operator bool() const { return !IsNull(); }
    bool operator==(const Sound& other) const { return m_ID.system == other.m_ID.system && m_ID.object == other.m_ID.object; }
    bool operator!=(const Sound& other) const { return !(*this == other); }

    Result release();
    Result getFormat(SoundType* type, SoundFormat* format, int* channels, int* bits);
    Result getDefaults(float* frequency, float* volume, float* pan, int* priority);
    Result setDefaults(float frequency, float volume, float pan, int priority);
    Result getMode(Mode* mode);
    // Loop (off, normal) and 2D/3D of the channels it plays on from now on.
    Result setMode(Mode mode);
    Result getLength(unsigned* length, TimeUnit unit);
    // Bytes the sound holds (the memory bits select nothing finer here).
    Result getMemoryInfo(unsigned memoryBits, unsigned eventMemoryBits, unsigned* memoryUsed, void* details);
    // Direct access to a sample's data (not streams): byte range
    // [offset, offset + length), cut at the end; the second region is always
    // empty. Unlock with the same pointers.
    Result lock(unsigned offset, unsigned length, void** ptr1, void** ptr2, unsigned* len1, unsigned* len2);
    Result unlock(void* ptr1, void* ptr2, unsigned len1, unsigned len2);
    Result setUserData(void* userData);
    Result getUserData(void** userData);

    const HandleID& GetHandleID() const { return m_ID; }
    static Sound FromHandleID(const HandleID& id) { Sound s; s.m_ID = id; return s; }

private:
    HandleID m_ID;
};

class Channel
{
public:
    Channel() = default;
    bool IsNull() const { return m_ID.object == 0; }
    explicit operator bool() const { return !IsNull(); }
    bool operator==(const Channel& other) const { return m_ID.system == other.m_ID.system && m_ID.object == other.m_ID.object; }
    bool operator!=(const Channel& other) const { return !(*this == other); }

    Result stop();
    // True while the channel holds its sound, paused or not.
    Result isPlaying(bool* playing);
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    // Hz; negative plays a sample backwards.
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency);
    Result setPan(float pan);
    Result setMute(bool mute);
    Result getMute(bool* mute);
    Result setPriority(int priority);
    Result getPriority(int* priority);
    // Loop off / normal and 2D / 3D.
    Result setMode(Mode mode);
    Result getMode(Mode* mode);
    Result setPosition(unsigned position, TimeUnit unit);
    Result getPosition(unsigned* position, TimeUnit unit);
    // A start (or end) on the DSP clock: the sample frame high * 2^32 + low.
    Result setDelay(DelayType type, unsigned high, unsigned low);
    Result getDelay(DelayType type, unsigned* high, unsigned* low);
    Result set3DAttributes(const Vector* position, const Vector* velocity);
    Result get3DAttributes(Vector* position, Vector* velocity);
    Result set3DMinMaxDistance(float minDistance, float maxDistance);
    Result get3DMinMaxDistance(float* minDistance, float* maxDistance);
    Result set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    Result set3DConeOrientation(const Vector* orientation);
    Result set3DDopplerLevel(float level);
    Result get3DDopplerLevel(float* level);
    Result set3DPanLevel(float level);
    Result get3DPanLevel(float* level);
    // Degrees, 0..360.
    Result set3DSpread(float angle);
    Result get3DSpread(float* angle);
    Result setChannelGroup(ChannelGroup group);
    Result getChannelGroup(ChannelGroup* group);
    Result getCurrentSound(Sound* sound);
    Result setUserData(void* userData);
    Result getUserData(void** userData);
    // The channel's slot number in the system.
    Result getIndex(int* index);
    // Its distance attenuation (0..1) and doppler factor after the last 3D calculation.
    Result getAudibility3D(float* attenuation, float* doppler);

    const HandleID& GetHandleID() const { return m_ID; }
    static Channel FromHandleID(const HandleID& id) { Channel c; c.m_ID = id; return c; }

private:
    HandleID m_ID;
};

class ChannelGroup
{
public:
    ChannelGroup() = default;
    bool IsNull() const { return m_ID.object == 0; }
    explicit operator bool() const { return !IsNull(); }
    bool operator==(const ChannelGroup& other) const { return m_ID.system == other.m_ID.system && m_ID.object == other.m_ID.object; }
    bool operator!=(const ChannelGroup& other) const { return !(*this == other); }

    // Its channels and child groups move to the master group. The master
    // group itself is released by System::close only.
    Result release();
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setMute(bool mute);
    Result setPaused(bool paused);
    // Makes `group` a child of this one (taking it from its parent).
    Result addGroup(ChannelGroup group);
    Result getParentGroup(ChannelGroup* group);
    Result getNumChannels(int* channels);
    Result getName(char* name, int nameLength);
    // Puts the DSP at the head of this group's chain: it runs after the DSPs
    // already there. The DSP leaves any place it was in first. The connection
    // out-parameter may be null.
    Result addDSP(DSP dsp, void* connection);

    const HandleID& GetHandleID() const { return m_ID; }
    static ChannelGroup FromHandleID(const HandleID& id) { ChannelGroup g; g.m_ID = id; return g; }

private:
    HandleID m_ID;
};

class DSP
{
public:
    DSP() = default;
    bool IsNull() const { return m_ID.object == 0; }
    explicit operator bool() const { return !IsNull(); }
    bool operator==(const DSP& other) const { return m_ID.system == other.m_ID.system && m_ID.object == other.m_ID.object; }
    bool operator!=(const DSP& other) const { return !(*this == other); }

    // Leaves its place and is freed; a channel playing it is stopped.
    Result release();
    // Leaves the group chain that holds it, or the channel that plays it.
    Result remove();
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    Result setParameter(int index, float value);
    Result getParameter(int index, float* value);
    Result getNumParameters(int* count);
    Result setUserData(void* userData);
    Result getUserData(void** userData);

    const HandleID& GetHandleID() const { return m_ID; }
    static DSP FromHandleID(const HandleID& id) { DSP d; d.m_ID = id; return d; }

private:
    HandleID m_ID;
};

// What a DSP read callback is handed: the DSP it runs for.
struct DSPState
{
    DSP instance;
};

class Reverb
{
public:
    Reverb() = default;
    bool IsNull() const { return m_ID.object == 0; }
    explicit operator bool() const { return !IsNull(); }

    Result release();
    // Full inside minDistance, fading out to maxDistance.
    Result set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    Result get3DAttributes(Vector* position, float* minDistance, float* maxDistance);
    Result setProperties(const ReverbProperties* properties);
    Result getProperties(ReverbProperties* properties);
    Result setActive(bool active);
    Result getActive(bool* active);

    const HandleID& GetHandleID() const { return m_ID; }
    static Reverb FromHandleID(const HandleID& id) { Reverb r; r.m_ID = id; return r; }

private:
    HandleID m_ID;
};
} // namespace AudioKit
