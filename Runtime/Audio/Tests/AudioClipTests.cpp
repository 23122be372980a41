// Audio clips: how the kit is told to keep them, decoding against the
// reference PCM, streaming from a data file's "resS" companion, stream
// instances, float sample access and script-fed clips.

#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/Utilities/AudioConversion.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <fstream>
#include <mutex>
#include <thread>

namespace
{
using namespace AudioKit;

// Follows audio clips from stored bytes to the floats and sound the kit makes of them. A clip gets
// its data from a media or WAV file through FileClip, from a record that WriteClipFile stores and
// ReadClipFile loads, with or without a "resS" companion, or from a script reader. The tests then
// check mode, type, format, samples, logged messages and stream instances. Tests of playback add
// sources, call Play and mix some Frames before they look at the state, since streams are read
// while they play.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PCM WAV file of `bits` per sample made from floats.
std::string WritePCMWav(const std::string& name, const std::vector<float>& samples, int channels, int format)
{
    const std::string path = KitTest::TempPath(name);
    SF_INFO info = {};
    info.samplerate = 44100;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // The count is in frames, not single values, hence the division: six floats in stereo are
    // written as three frames. The number of samples should be a multiple of the channel count, or
    // the rest is dropped.
    sf_writef_float(file, samples.data(), sf_count_t(samples.size() / size_t(channels)));
    // Closing completes the header and flushes the data, so it has to happen before a caller opens
    // the path.
    sf_close(file);
    return path;
}

// The samples come interleaved. ClipDecodeTest reads 22050 stereo frames into a buffer of this
// vector's size, so the reference has to hold 44100 floats.
std::vector<float> Reference()
{
    KitTest::WavData wav = KitTest::ReadWav(AudioTestMedia("reference.wav"));
    return wav.samples;
}

class ClipTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
    }
};

// One row of the mode table: the stored load setting and sound type, and the mode bits they must
// give on top of the base that ClipModeTest builds.
struct ModeCase
{
    int storage;
    int type;
    Mode added;
};

class ClipModeTest : public ClipTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(ClipModeTest, StorageAndTypeChooseHowTheKitKeepsTheSound)
{
    const ModeCase& c = GetParam();
    AudioClip* clip = AllocateRuntimeInstanceID(NewObject<AudioClip>(kMemAudio));
    // The mode is read without a call to LoadSound, so a single byte that decodes to nothing is
    // enough.
    const uint8_t byte = 0;
    clip->SetAudioData(&byte, 1, c.type, 0, c.storage, true, false);
    // These bits are expected whatever the storage and type. The comparison is exact, so a mode
    // bit too many fails just as a missing one does.
    const Mode base = kModeLoopNormal | kModeMPEGSearch | kMode3DCustomRolloff | kMode3D;
    EXPECT_EQ(clip->GetMode(), base | c.added);
    DestroySingleObject(clip);
}

// A clip set to stream from disc that has its bytes in memory is opened like one that is
// decompressed on load. Among the clips kept compressed in memory, MPEG and WAV become compressed
// samples, while Ogg Vorbis becomes a stream.
INSTANTIATE_TEST_SUITE_P(
    Storage, ClipModeTest,
    ::testing::Values(ModeCase{kAudioClipDecompressOnLoad, kSoundTypeMPEG, kModeOpenMemory | kModeSoftware},
                      ModeCase{kAudioClipStreamFromDisc, kSoundTypeWAV, kModeOpenMemory | kModeSoftware},
                      ModeCase{kAudioClipCompressedInMemory, kSoundTypeMPEG,
                               kModeOpenMemory | kModeCreateCompressedSample | kModeSoftware},
                      ModeCase{kAudioClipCompressedInMemory, kSoundTypeWAV,
                               kModeOpenMemory | kModeCreateCompressedSample | kModeSoftware},
                      ModeCase{kAudioClipCompressedInMemory, kSoundTypeOggVorbis,
                               kModeOpenMemory | kModeCreateStream | kModeSoftware}));

class ClipDecodeTest : public ClipTest, public ::testing::WithParamInterface<KitTest::ReferenceCase>
{
};

TEST_P(ClipDecodeTest, ClipsDecodeToTheReferencePCM)
{
    const KitTest::ReferenceCase& c = GetParam();
    AudioClip* clip = FileClip(AudioTestMedia(c.file), c.type, kAudioClipDecompressOnLoad);
    EXPECT_EQ(clip->GetAudioDataSize(), 0u) << "a sample's bytes go once the kit has its own";
    EXPECT_EQ(clip->GetFrequency(), 44100);
    EXPECT_EQ(clip->GetChannelCount(), 2);
    EXPECT_EQ(clip->GetSampleCount(), 22050u);
    EXPECT_FLOAT_EQ(clip->GetLengthSeconds(), 0.5f);
    const std::vector<float> reference = Reference();
    // 9.0 lies outside the range of decoded samples, so a value that GetData fails to write shows
    // up in the comparison.
    std::vector<float> decoded(reference.size(), 9.0f);
    clip->GetData(decoded.data(), 22050, 0);
    // A minimum of 0.0 marks a format that must match the reference bit for bit. The others only
    // have to stay above their signal-to-noise ratio.
    if (c.minimumSNR == 0.0)
        EXPECT_EQ(decoded, reference);
    else
        EXPECT_GT(KitTest::SignalToNoise(reference.data(), decoded.data(), reference.size()), c.minimumSNR);
}

INSTANTIATE_TEST_SUITE_P(Formats, ClipDecodeTest, ::testing::ValuesIn(KitTest::ReferenceCases()), KitTest::ReferenceCaseName);

TEST_F(ClipTest, StoredTypeAndFormatStayAndMissingOnesComeFromTheKit)
{
    // A stored type of 0 counts as missing, so type and format are both taken from what the kit
    // finds in the bytes.
    AudioClip* guessed = FileClip(AudioTestMedia("reference.wav"), 0, kAudioClipDecompressOnLoad);
    EXPECT_EQ(guessed->GetType(), kSoundTypeWAV);
    EXPECT_EQ(guessed->GetFormat(), kSoundFormatPCM16);
    // A compressed MP3 sample: the kit keeps MPEG data, whose samples floats
    // can not be read from.
    AudioClip* mp3 = FileClip(AudioTestMedia("reference.mp3"), kSoundTypeMPEG, kAudioClipCompressedInMemory);
    EXPECT_EQ(mp3->GetFormat(), kSoundFormatMPEG);
    LogCapture log;
    std::vector<float> data(8, 7.0f);
    mp3->GetData(data.data(), 4, 0);
    EXPECT_TRUE(log.Contains("Conversion from this format NOT supported"));
    // A refused read leaves the caller's buffer as it was, so callers can't count on it being
    // cleared.
    EXPECT_EQ(data[0], 7.0f);
    // A sound that is already there is kept when the loading thread made it.
    const Sound sound = mp3->GetSound();
    // The flags say that the loading thread has done its part. PostLoad must then leave the sound
    // alone, and the handle compared below is still the same one.
    mp3->PostLoad(kPostLoadFromFile | kPostLoadThreadedDone);
    EXPECT_EQ(mp3->GetSound(), sound);
}

TEST_F(ClipTest, ADamagedStoredTypeOrFormatIsTakenFromTheSound)
{
    const std::vector<uint8_t> wav = ReadBytes(AudioTestMedia("reference.wav"));
    for (const int stored : {1 << 30, -1, 6, 23})
    {
        SCOPED_TRACE(stored);
        AudioClip* clip = AllocateRuntimeInstanceID(NewObject<AudioClip>(kMemAudio));
        // The same bad number goes in as type and as format. Neither may survive loading: the
        // bytes are a 16-bit WAV, and that is what the clip must report.
        clip->SetAudioData(wav.data(), wav.size(), stored, stored, kAudioClipDecompressOnLoad, true, false);
        ASSERT_TRUE(clip->LoadSound());
        EXPECT_EQ(clip->GetType(), kSoundTypeWAV);
        EXPECT_EQ(clip->GetFormat(), kSoundFormatPCM16);
        EXPECT_EQ(clip->GetSampleCount(), 22050u);
        DestroySingleObject(clip);
    }
}

TEST_F(ClipTest, FloatSamplesRoundTripTruncatedAndFullScaleSaturates)
{
    AudioClip* clip = FileClip(WritePCMWav("pcm16.wav", std::vector<float>(8, 0.0f), 1, SF_FORMAT_PCM_16),
                               kSoundTypeWAV, kAudioClipDecompressOnLoad);
    // Floats are scaled by 32768 and cut towards zero. 1.0 gives 32768, one more than 16 bits
    // hold, and becomes 32767. 0.50001 gives 16384.33 and becomes 16384. -0.00002 gives -0.66 and
    // becomes 0, where rounding down or to the nearest would make it -1.
    const float written[4] = {1.0f, -1.0f, 0.50001f, -0.000020f};
    // The offset is in frames: four values from frame 2 on land in read[2] to read[5], and read[0]
    // keeps the silence of the file.
    clip->SetData(written, 4, 2);
    float read[8];
    clip->GetData(read, 8, 0);
    EXPECT_EQ(read[0], 0.0f);
    EXPECT_EQ(read[2], 32767.0f / 32768.0f) << "full scale saturates; it does not wrap to -1";
    EXPECT_EQ(read[3], -1.0f);
    EXPECT_EQ(read[4], 16384.0f / 32768.0f);
    EXPECT_EQ(read[5], 0.0f);

    AudioClip* bytes = FileClip(WritePCMWav("pcm8.wav", std::vector<float>(4, 0.0f), 1, SF_FORMAT_PCM_U8),
                                kSoundTypeWAV, kAudioClipDecompressOnLoad);
    bytes->SetData(written, 2, 0);
    bytes->GetData(read, 2, 0);
    // Eight bits scale by 128, so 1.0 gives 128 and saturates at 127, while -1.0 fits exactly.
    EXPECT_EQ(read[0], 127.0f / 128.0f);
    EXPECT_EQ(read[1], -1.0f);
}

TEST_F(ClipTest, TwentyFourBitClipsAreReadButNotWritten)
{
    // Both values are exact in 24 bits, which lets the test compare them with EXPECT_EQ after the
    // trip through the file.
    const std::vector<float> samples = {0.25f, -0.5f};
    AudioClip* clip = FileClip(WritePCMWav("pcm24.wav", samples, 1, SF_FORMAT_PCM_24), kSoundTypeWAV,
                               kAudioClipDecompressOnLoad);
    LogCapture log;
    const float written[2] = {0.9f, 0.9f};
    // The write is dropped without a message, as the empty log below shows. A caller learns of it
    // only by reading the samples back.
    clip->SetData(written, 2, 0);
    float read[2];
    clip->GetData(read, 2, 0);
    EXPECT_EQ(read[0], 0.25f);
    EXPECT_EQ(read[1], -0.5f);
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(ClipTest, TooManyFramesAreCutWithAWarning)
{
    // Six floats on two channels make a clip of three frames.
    AudioClip* clip = FileClip(WritePCMWav("short.wav", std::vector<float>(6, 0.25f), 2, SF_FORMAT_FLOAT),
                               kSoundTypeWAV, kAudioClipDecompressOnLoad);
    LogCapture log;
    std::vector<float> data(20, 0.5f);
    // The 20 floats are ten stereo frames. Three fit and seven are discarded, and the warning
    // counts frames although it calls them samples.
    clip->SetData(data.data(), 10, 0);
    EXPECT_TRUE(log.Contains("Data too long to fit the audioclip: file clip. 7 sample(s) discarded"));
    std::vector<float> read(20, 9.0f);
    clip->GetData(read.data(), 10, 0);
    EXPECT_TRUE(log.Contains("Data longer than the AudioClip: file clip. 3 sample(s) copied"));
    // Three stereo frames fill read[0] to read[5]. read[6] is the first value past the clip and
    // must keep its marker.
    EXPECT_EQ(read[5], 0.5f);
    EXPECT_EQ(read[6], 9.0f);
    // Past the end nothing is written beyond the sound.
    clip->SetData(data.data(), 3, 2);
    clip->GetData(read.data(), 3, 0);
    EXPECT_EQ(read[5], 0.5f);
}

TEST_F(ClipTest, StreamedClipsRefuseSampleAccess)
{
    AudioClip* clip = FileClip(AudioTestMedia("reference.ogg"), kSoundTypeOggVorbis, kAudioClipCompressedInMemory);
    EXPECT_TRUE(clip->IsStream());
    LogCapture log;
    std::vector<float> data(4, 3.0f);
    clip->SetData(data.data(), 2, 0);
    clip->GetData(data.data(), 2, 0);
    ASSERT_EQ(log.Size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "Cannot set data on streamed sample");
    // The message carries the clip's instance ID, so a log entry can be traced back to the clip it
    // is about.
    EXPECT_EQ(log.Entries()[0].instanceID, clip->GetInstanceID());
    EXPECT_EQ(log.Entries()[1].message, "Cannot get data from streamed sample");
    EXPECT_EQ(data[0], 3.0f);
}

TEST_F(ClipTest, OverlappingPlaysOfAStreamGetInstancesThatAreReusedOnceDone)
{
    AudioClip* clip = FileClip(AudioTestMedia("reference.ogg"), kSoundTypeOggVorbis, kAudioClipCompressedInMemory);
    // The clip's own sound counts as the first instance. Of the three overlapping plays one can
    // use it, and two more are made for the others, which gives three.
    EXPECT_EQ(clip->GetStreamInstanceCount(), 1u);
    for (const char* name : {"a", "b", "c"})
        AddSource(MakeObject(name), clip).Play();
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    // Enough is mixed here for the half-second sound to end on all three sources. The fourth play
    // then finds a free instance and the count stays at three.
    Frames(100);
    AddSource(MakeObject("d"), clip).Play();
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
}

// A clip record as a data file stores it, and the same record in a file
// with a "resS" companion that holds the sound's bytes.
std::vector<UInt8> ClipRecord(AudioClip& clip)
{
    // The clip is written as object 1 of a file in memory, and that object's raw bytes are taken
    // out again. The tests can then patch the bytes and store them with WriteClipFile, which also
    // leaves type trees out.
    SerializedFileWriter writer;
    writer.SetTypeTreesEnabled(false);
    writer.AddObject(1, clip);
    SerializedFile file;
    file.InitializeReadFromMemory("record", writer.Write(), false);
    return file.GetObjectData(1);
}

// Loads object 1 the way a data file is loaded: read the object, register it under its instance
// ID, then let PostLoad set up the sound. Gives null if the file can't be opened, so callers check
// before using the clip. Each call in these tests passes an ID of its own.
AudioClip* ReadClipFile(const std::string& path, int instanceID)
{
    SerializedFile file;
    if (!file.InitializeRead(path))
        return nullptr;
    AudioClip* clip = static_cast<AudioClip*>(file.ReadObject(1, instanceID, 0));
    Object::RegisterInstanceID(clip);
    clip->PostLoad(kPostLoadFromFile);
    return clip;
}

// Stores the bytes as they are under the AudioClip class, so a patched record gets into the file
// unchanged. The object number 1 has to match the one ReadClipFile asks for. The caller removes
// the file.
std::string WriteClipFile(const std::string& name, const std::vector<UInt8>& record)
{
    SerializedFileWriter writer;
    writer.SetTypeTreesEnabled(false);
    writer.AddObjectData(1, ClassID(AudioClip), record);
    const std::string path = KitTest::TempPath(name);
    writer.WriteToFile(path);
    return path;
}

TEST_F(ClipTest, AStreamedClipReadsItsBytesFromTheResSCompanionAndOtherwiseDecodesThem)
{
    const std::vector<uint8_t> ogg = ReadBytes(AudioTestMedia("reference.ogg"));
    AudioClip* source = AllocateRuntimeInstanceID(NewObject<AudioClip>(kMemAudio));
    source->SetAudioData(ogg.data(), ogg.size(), kSoundTypeOggVorbis, 0, kAudioClipStreamFromDisc, false, false);

    // In place: read and decoded like any sample.
    const std::string inPlace = WriteClipFile("inplace.assets", ClipRecord(*source));
    AudioClip* decoded = ReadClipFile(inPlace, 900002);
    ASSERT_NE(decoded, nullptr);
    EXPECT_FALSE(decoded->IsStream());
    EXPECT_EQ(decoded->GetSampleCount(), 22050u);

    // In the companion: the record holds its size and offset instead.
    source->SetAudioData(nullptr, 0, kSoundTypeOggVorbis, 0, kAudioClipStreamFromDisc, false, false);
    std::vector<UInt8> record = ClipRecord(*source);
    // Guards the next line: sizes are unsigned, and a record shorter than four bytes would wrap
    // round to a huge size.
    ASSERT_GE(record.size(), 4u);
    // A record without audio bytes ends in their four-byte size. It is cut off and replaced by
    // eight bytes, the size of the sound and its offset in the companion.
    record.resize(record.size() - 4);
    const UInt32 range[2] = {UInt32(ogg.size()), 100};
    record.insert(record.end(), reinterpret_cast<const UInt8*>(range), reinterpret_cast<const UInt8*>(range) + 8);
    const std::string streamed = WriteClipFile("streamed.assets", record);
    {
        // The 100 filler bytes match the offset in the record, so a reader that ignored the offset
        // would hit the filler instead of the sound. The block around the stream closes the
        // companion before ReadClipFile needs it.
        std::ofstream companion(streamed + ".resS", std::ios::binary);
        companion << std::string(100, 'x');
        companion.write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
    }
    AudioClip* clip = ReadClipFile(streamed, 900004);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->HasResourceFile());
    EXPECT_TRUE(clip->IsStream());
    // The sound stays in the companion and is streamed from there, so the clip holds no bytes of
    // its own.
    EXPECT_EQ(clip->GetAudioDataSize(), 0u);
    EXPECT_EQ(clip->GetSampleCount(), 22050u);
    AudioSource& first = AddSource(MakeObject("First"), clip);
    AudioSource& second = AddSource(MakeObject("Second"), clip);
    first.Play();
    second.Play();
    Frames(4);
    EXPECT_EQ(clip->GetStreamInstanceCount(), 2u);
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    int current = 0;
    // The figure compared is the kit's total for all its sounds, not the share of this one clip.
    Manager().GetSystem()->getSoundRAM(&current, nullptr, nullptr);
    EXPECT_EQ(clip->GetRuntimeMemorySize(), current);
    remove(inPlace.c_str());
    remove(streamed.c_str());
    remove((streamed + ".resS").c_str());
}

TEST_F(ClipTest, AHardwareStreamIsMadeForEachPlayAndPlaysOnOneSourceAtATime)
{
    const std::vector<uint8_t> mp3 = ReadBytes(AudioTestMedia("reference.mp3"));
    AudioClip* source = AllocateRuntimeInstanceID(NewObject<AudioClip>(kMemAudio));
    // The last flag, false in the tests above, asks for a hardware stream. The clip has no bytes
    // here because they go into the companion, this time from offset 0.
    source->SetAudioData(nullptr, 0, kSoundTypeMPEG, 0, kAudioClipStreamFromDisc, false, true);
    std::vector<UInt8> record = ClipRecord(*source);
    record.resize(record.size() - 4);
    const UInt32 range[2] = {UInt32(mp3.size()), 0};
    record.insert(record.end(), reinterpret_cast<const UInt8*>(range), reinterpret_cast<const UInt8*>(range) + 8);
    const std::string path = WriteClipFile("hardware.assets", record);
    {
        std::ofstream companion(path + ".resS", std::ios::binary);
        companion.write(reinterpret_cast<const char*>(mp3.data()), std::streamsize(mp3.size()));
    }
    AudioClip* clip = ReadClipFile(path, 900006);
    ASSERT_NE(clip, nullptr);
    // Nothing is opened until a source plays the clip, so length and sample count are zero after
    // loading. They are right once Play has made the sound.
    EXPECT_EQ(clip->GetSampleCount(), 0u);
    EXPECT_EQ(clip->GetLengthSeconds(), 0.0f);
    AudioSource& first = AddSource(MakeObject("First"), clip);
    AudioSource& second = AddSource(MakeObject("Second"), clip);
    first.Play();
    SoundType type;
    clip->GetSound().getFormat(&type, nullptr, nullptr, nullptr);
    EXPECT_EQ(type, kSoundTypeAudioQueue);
    EXPECT_EQ(clip->GetSampleCount(), 22050u);
    Frames(2);
    // Playing on the second source takes the stream away from the first, unlike a software stream,
    // which gets one instance for each source.
    second.Play();
    Frames(2);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    remove(path.c_str());
    remove((path + ".resS").c_str());
}

TEST_F(ClipTest, AScriptFedSampleIsReadWholeAndAStreamInPiecesTheSharedArrayHolds)
{
    int frames = 3000, channels = 2;
    MonoBoolean stream = 0;
    // The array holds addresses, so the later changes to frames, channels and stream reach the
    // calls that follow.
    void* arguments[] = {&frames, &channels, &stream};
    AudioClip* sample = ScriptingObjectToObject<AudioClip>(RunAudioCase("AudioCases", "MakeRampClip", arguments));
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->IsScriptClip());
    EXPECT_EQ(sample->GetSampleCount(), 3000u);
    float read[4];
    sample->GetData(read, 2, 0);
    // The ramp counts single values from 1: value i is (i + 1) / 32768. The second frame's right
    // channel is value 3, so it reads 4 / 32768.
    EXPECT_FLOAT_EQ(read[0], 1.0f / 32768.0f);
    EXPECT_FLOAT_EQ(read[3], 4.0f / 32768.0f);

    // Four channels: the kit reads a sample in 2048-frame blocks, twice what
    // the shared array holds; the script sees them in pieces that fit.
    frames = 4096;
    channels = 4;
    RunAudioCase("AudioCases", "MakeRampClip", arguments);
    // 4096 frames of four channels are 16384 values. With 4096 values to a piece, that takes four
    // reads. The counts hold only the newest clip's reads, not those of the stereo clip before it.
    EXPECT_EQ(GetTestStaticNumber("Ramp", "reads"), 4.0);
    EXPECT_EQ(GetTestStaticNumber("Ramp", "largestRead"), 4096.0);

    // A stream is read as it plays, from its start.
    frames = 44100;
    stream = 1;
    AudioClip* streamed = ScriptingObjectToObject<AudioClip>(RunAudioCase("AudioCases", "MakeRampClip", arguments));
    ASSERT_NE(streamed, nullptr);
    // Making a stream reads nothing yet. The script is first told its position when the source
    // plays, and the reads come with the mixing.
    EXPECT_EQ(GetTestStaticNumber("Ramp", "reads"), 0.0);
    AudioSource& source = AddSource(MakeObject("Source"), streamed);
    source.Play();
    EXPECT_GE(GetTestStaticNumber("Ramp", "positions"), 1.0);
    EXPECT_EQ(GetTestStaticNumber("Ramp", "lastPosition"), 0.0);
    Frames(4);
    EXPECT_GT(GetTestStaticNumber("Ramp", "reads"), 1.0);
    EXPECT_LE(GetTestStaticNumber("Ramp", "largestRead"), 4096.0);
}

TEST_F(ClipTest, AReaderNeverWaitsForTheSharedArrayAnotherThreadHolds)
{
    // Another thread (the mixer reading a stream) holds the shared array;
    // a clip read meanwhile gets an array of its own and still gets its data.
    std::mutex& shared = Manager().GetScratchBuffers()->GetReaderMutex();
    // A gate for the helper thread. It is locked before the thread starts, so the thread can't run
    // through and let go of the shared array too early.
    std::mutex held;
    held.lock();
    std::thread holder([&] {
        std::lock_guard<std::mutex> lock(shared);
        // The thread waits here with the shared mutex in its hands until the main thread opens the
        // gate.
        held.lock();
        held.unlock();
    });
    // Taking the lock means the helper doesn't have it yet, so it is given back at once for the
    // helper to take. The loop ends when the attempt fails.
    while (shared.try_lock())
    {
        shared.unlock();
        std::this_thread::yield();
    }
    int frames = 100, channels = 1;
    MonoBoolean stream = 0;
    void* arguments[] = {&frames, &channels, &stream};
    AudioClip* clip = ScriptingObjectToObject<AudioClip>(RunAudioCase("AudioCases", "MakeRampClip", arguments));
    // Gate and join come before the ASSERT, which returns from the test when it fails. Destroying
    // a thread that hasn't been joined would end the whole process.
    held.unlock();
    holder.join();
    ASSERT_NE(clip, nullptr);
    float read[2];
    clip->GetData(read, 2, 98);
    // Reading from frame 98 gives the last two of 100 ramp values, so the data is there up to the
    // end.
    EXPECT_FLOAT_EQ(read[0], 99.0f / 32768.0f);
    EXPECT_FLOAT_EQ(read[1], 100.0f / 32768.0f);
}

TEST_F(ClipTest, AThrowingReaderIsLoggedAndLeavesSilence)
{
    int frames = 1000, channels = 1;
    MonoBoolean stream = 1;
    void* arguments[] = {&frames, &channels, &stream};
    AudioClip* clip = ScriptingObjectToObject<AudioClip>(RunAudioCase("AudioCases", "MakeRampClip", arguments));
    ASSERT_NE(clip, nullptr);
    // Set after the clip is made. A stream isn't read until it plays, so the exceptions come up
    // during mixing, not in the script that makes the clip.
    SetTestStaticNumber("Ramp", "throwing", 1);
    AudioSource& source = AddSource(MakeObject("Source"), clip);
    source.Play();
    LoggedScriptMessages log;
    Frames(4);
    EXPECT_GT(log.CountContaining("reader failed"), 0u);
    KitTest::WavData wav = Finish();
    // A first sound at the frame count means that none was found in the whole recording.
    EXPECT_EQ(KitTest::FirstSound(wav), wav.Frames());
}
} // namespace
