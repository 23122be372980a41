// The kit's sounds: the decoders against reference PCM made at build time
// (sox, oggenc and lame from one generated WAV), streams, compressed samples,
// user sounds and sample locking.

#include "External/audiokit/Tests/KitTestSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#ifndef AUDIOKIT_TEST_MEDIA
#error "AUDIOKIT_TEST_MEDIA names the folder of the reference media"
#endif

using namespace AudioKit;
using namespace KitTest;

namespace
{
std::string Media(const char* name) { return std::string(AUDIOKIT_TEST_MEDIA) + "/" + name; }

// A file that cannot be opened gives an empty vector, since the iterators meet the end at once;
// callers that need the bytes check what follows from them.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The reference: stereo, 44100 Hz, 22050 frames of two sines.
std::vector<int16_t> Reference()
{
    // The info is zeroed first because libsndfile expects a format of 0 when it opens anything but
    // a raw file for reading.
    SF_INFO info;
    memset(&info, 0, sizeof(info));
    SNDFILE* file = sf_open(Media("reference.wav").c_str(), SFM_READ, &info);
    std::vector<int16_t> samples(size_t(info.frames) * size_t(info.channels));
    if (file != nullptr)
    {
        sf_readf_short(file, samples.data(), info.frames);
        sf_close(file);
    }
    return samples;
}

// Each test begins with a running system from SetUp. A test that calls Finish to read the mix and
// then needs the kit again calls Start itself.
class DecoderTest : public KitFixture
{
protected:
    void SetUp() override { Start(); }

    // Creates a sound and checks the result against the expected one, kOK unless told otherwise.
    // The check is not fatal, so after a failure, expected or not, the caller gets the handle as
    // createSound left it and should drop it.
    Sound Load(const std::string& path, Mode mode, SoundType suggested = kSoundTypeUnknown, Result expected = kOK)
    {
        CreateSoundExInfo info = {};
        info.cbsize = sizeof(info);
        info.suggestedsoundtype = suggested;
        Sound sound;
        EXPECT_EQ(system->createSound(path.c_str(), mode, &info, &sound), expected) << path;
        return sound;
    }
};

// Runs the one test body below once for each reference case, so a new format is covered by adding
// a case to the table rather than by writing a test.
class DecoderCaseTest : public DecoderTest, public ::testing::WithParamInterface<KitTest::ReferenceCase>
{
};

TEST_P(DecoderCaseTest, DecodesToTheReferencePCM)
{
    const KitTest::ReferenceCase& c = GetParam();
    Sound sound = Load(Media(c.file), kModeCreateSample | kModeMPEGSearch);
    SoundType type;
    SoundFormat format;
    int channels = 0, bits = 0;
    ASSERT_EQ(sound.getFormat(&type, &format, &channels, &bits), kOK);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(format, kSoundFormatPCM16);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(bits, 16);
    float frequency = 0.0f;
    sound.getDefaults(&frequency, nullptr, nullptr, nullptr);
    EXPECT_EQ(frequency, 44100.0f);
    unsigned frames = 0, milliseconds = 0;
    sound.getLength(&frames, kTimeUnitPCM);
    sound.getLength(&milliseconds, kTimeUnitMS);
    // 22050 frames at 44100 Hz are half a second, hence 500 ms. A decoder that keeps the padding
    // of a lossy encoder fails here before the samples are compared.
    EXPECT_EQ(frames, 22050u);
    EXPECT_EQ(milliseconds, 500u);

    const std::vector<int16_t> reference = Reference();
    void *data = nullptr, *second = nullptr;
    unsigned length = 0, secondLength = 0;
    // Lock offsets and lengths are in bytes: a frame of two 16-bit samples takes 4, so the whole
    // sound is 22050 * 4 = 88200. The length is asserted because the comparison below reads that
    // many bytes.
    ASSERT_EQ(sound.lock(0, frames * 4, &data, &second, &length, &secondLength), kOK);
    ASSERT_EQ(length, frames * 4);
    EXPECT_EQ(secondLength, 0u);
    // A minimum SNR of exactly 0.0 marks a case that must match the reference bit for bit; any
    // other value is the ratio that the decoded signal has to exceed.
    const int16_t* decoded = static_cast<const int16_t*>(data);
    if (c.minimumSNR == 0.0)
        EXPECT_EQ(memcmp(decoded, reference.data(), length), 0);
    else
        EXPECT_GT(SignalToNoise(reference.data(), decoded, reference.size()), c.minimumSNR);
    sound.unlock(data, second, length, secondLength);
}

INSTANTIATE_TEST_SUITE_P(Formats, DecoderCaseTest, ::testing::ValuesIn(KitTest::ReferenceCases()), KitTest::ReferenceCaseName);

TEST_F(DecoderTest, TheSuggestedTypeIsTriedFirstAndTheBytesDecideAfterIt)
{
    // Ogg bytes announced as WAV still decode; the platform decoder's type is kept.
    Sound ogg = Load(Media("reference.ogg"), kModeCreateStream, kSoundTypeWAV);
    SoundType type;
    ogg.getFormat(&type, nullptr, nullptr, nullptr);
    EXPECT_EQ(type, kSoundTypeOggVorbis);
    Sound queued = Load(Media("reference.mp3"), kModeCreateStream, kSoundTypeAudioQueue);
    queued.getFormat(&type, nullptr, nullptr, nullptr);
    EXPECT_EQ(type, kSoundTypeAudioQueue);

    // Bytes that no decoder accepts give kErrFormat with or without a suggested type, so a wrong
    // suggestion does not force a decoder on them. A file that is not there has its own error.
    const std::string junk = TempPath("junk.bin");
    {
        std::ofstream out(junk, std::ios::binary);
        out << std::string(4000, 'x');
    }
    Load(junk, kModeCreateSample, kSoundTypeUnknown, kErrFormat);
    Load(junk, kModeCreateSample, kSoundTypeMPEG, kErrFormat);
    Load(Media("missing.wav"), kModeCreateSample, kSoundTypeUnknown, kErrFileNotFound);
    remove(junk.c_str());
}

TEST_F(DecoderTest, AStreamPlaysOnOneChannelAtATime)
{
    std::vector<uint8_t> bytes = ReadFile(Media("reference.ogg"));
    CreateSoundExInfo info = {};
    info.cbsize = sizeof(info);
    // With kModeOpenMemory the first argument is a bare pointer, so the length has to come from
    // the info.
    info.length = unsigned(bytes.size());
    Sound stream;
    ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(bytes.data()), kModeOpenMemory | kModeCreateStream, &info, &stream), kOK);
    bytes.assign(bytes.size(), 0);  // the kit keeps its own copy
    Channel first = Play(stream);
    Mix(2);
    // The second play takes the stream over from the first: the earlier handle turns invalid while
    // the new one lives. A sample, by contrast, can sound on several channels at once.
    Channel second = Play(stream);
    bool playing = false;
    EXPECT_EQ(first.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_EQ(second.isPlaying(&playing), kOK);
    // Two refusals are told apart. Without a pointer for the data the arguments are wrong; with
    // proper arguments the call is still refused, because a stream has no whole body of PCM to
    // lock.
    EXPECT_EQ(stream.lock(0, 4, nullptr, nullptr, nullptr, nullptr), kErrInvalidParam);
    void* data = nullptr;
    unsigned length = 0;
    EXPECT_EQ(stream.lock(0, 4, &data, nullptr, &length, nullptr), kErrBadCommand);
    // The second play starts the stream from its beginning.
    unsigned position = 99;
    EXPECT_EQ(second.getPosition(&position, kTimeUnitPCM), kOK);
    EXPECT_EQ(position, 0u);
    Mix(10);
    WavData wav = Finish();
    EXPECT_GT(Rms(wav, 0, 512 + 1000, 512 + 2500), 0.1);
}

TEST_F(DecoderTest, AStreamReadsItsRangeOfALargerFile)
{
    // Builds a container of 100 junk bytes, the whole WAV and 300 more junk bytes. With fileoffset
    // 100 and the WAV's size as length, the decoder must find the header at the offset and stop
    // before the trailing junk.
    const std::vector<uint8_t> wav = ReadFile(Media("reference.wav"));
    const std::string path = TempPath("container.resS");
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(100, 'j');
        out.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        out << std::string(300, 'k');
    }
    CreateSoundExInfo info = {};
    info.cbsize = sizeof(info);
    info.fileoffset = 100;
    info.length = unsigned(wav.size());
    Sound stream;
    ASSERT_EQ(system->createSound(path.c_str(), kModeCreateStream, &info, &stream), kOK);
    unsigned frames = 0;
    stream.getLength(&frames, kTimeUnitPCM);
    EXPECT_EQ(frames, 22050u);
    // Started paused, so the pan is in place before the first frame is mixed; output frame 0 is
    // then frame 0 of the file.
    Channel channel = Play(stream, true);
    channel.setPan(0.0f);
    channel.setPaused(false);
    Mix(4);
    WavData mix = Finish();
    const std::vector<int16_t> reference = Reference();
    // The reference is interleaved, so the left sample of frame f is at f * 2, and dividing by
    // 32768 brings 16-bit values to the mixer's float range. The step of 37 spreads the checks
    // over blocks without testing each frame.
    for (size_t f = 0; f < 1000; f += 37)
        EXPECT_NEAR(mix.At(f, 0), reference[f * 2] / 32768.0f, 2e-3f) << f;

    // The container is the WAV's size + 400 bytes long, so this offset lies 600 bytes past its end
    // and creation must fail instead of giving an empty stream.
    info.fileoffset = unsigned(wav.size() + 1000);
    Start();
    EXPECT_EQ(system->createSound(path.c_str(), kModeCreateStream, &info, &stream), kErrFileBad);
    remove(path.c_str());
}

TEST_F(DecoderTest, ACompressedMPEGSampleKeepsItsBytesAndPlaysOnSeveralChannels)
{
    // A compressed sample stays encoded in memory: its format reads as MPEG, not PCM16, and both
    // its memory and its raw length equal the size of the file. Decoding happens per channel while
    // mixing, which lets two channels play it together.
    Sound sound = Load(Media("reference.mp3"), kModeCreateCompressedSample);
    SoundFormat format;
    sound.getFormat(nullptr, &format, nullptr, nullptr);
    EXPECT_EQ(format, kSoundFormatMPEG);
    unsigned memory = 0, raw = 0;
    sound.getMemoryInfo(kMemoryAll, 0, &memory, nullptr);
    sound.getLength(&raw, kTimeUnitRawBytes);
    EXPECT_EQ(memory, unsigned(ReadFile(Media("reference.mp3")).size()));
    EXPECT_EQ(raw, memory);
    Channel a = Play(sound), b = Play(sound);
    Mix(20);
    bool playing = false;
    EXPECT_EQ(a.isPlaying(&playing), kOK);
    EXPECT_EQ(b.isPlaying(&playing), kOK);
    WavData mix = Finish();
    EXPECT_GT(Rms(mix, 0, 1000, 4000), 0.2);
}

TEST_F(DecoderTest, SoundMemoryFollowsTheSoundsThatExist)
{
    // The figures are compared as differences, because the system may hold sound memory before the
    // test. The decoded sample adds 22050 frames of 4 bytes, 88200 in all, and its release must
    // give back exactly that; the peak stays at or above the highest value seen.
    int before = 0, during = 0, after = 0, peak = 0;
    system->getSoundRAM(&before, nullptr, nullptr);
    Sound sound = Load(Media("reference.wav"), kModeCreateSample);
    system->getSoundRAM(&during, &peak, nullptr);
    EXPECT_EQ(during - before, 22050 * 4);
    sound.release();
    system->getSoundRAM(&after, nullptr, nullptr);
    EXPECT_EQ(after, before);
    EXPECT_GE(peak, during);
}

TEST_F(DecoderTest, LockingASampleGivesItsBytesCutAtTheEnd)
{
    // Three mono floats are 12 bytes. Locking 100 bytes from offset 4 is cut to the 8 that remain,
    // so data[0] is the second sample and data[1] the third.
    std::vector<float> samples = {0.25f, -0.5f, 0.75f};
    Sound sound = FloatSound(samples, 1, 44100);
    void *data = nullptr, *second = nullptr;
    // The 7 shows that lock writes the second length even when there is no second part.
    unsigned length = 0, secondLength = 7;
    ASSERT_EQ(sound.lock(4, 100, &data, &second, &length, &secondLength), kOK);
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(secondLength, 0u);
    EXPECT_EQ(static_cast<float*>(data)[0], -0.5f);
    static_cast<float*>(data)[1] = 0.125f;
    // While a lock is held, both another lock and a play are refused. Unlocking clears that state,
    // otherwise the locks below would fail with kErrAlreadyLocked too.
    EXPECT_EQ(sound.lock(0, 4, &data, &second, &length, &secondLength), kErrAlreadyLocked);
    Channel channel;
    EXPECT_EQ(system->playSound(kChannelFree, sound, false, &channel), kErrAlreadyLocked);
    EXPECT_EQ(sound.unlock(data, second, length, secondLength), kOK);
    // Offset 13 is past the 12 bytes and is an error, whereas a length that runs over the end is
    // merely cut.
    EXPECT_EQ(sound.lock(13, 4, &data, &second, &length, &secondLength), kErrInvalidPosition);
    // Byte 8 is the third sample, written through the first lock, so the change reached the sound
    // itself.
    ASSERT_EQ(sound.lock(8, 4, &data, &second, &length, &secondLength), kOK);
    EXPECT_EQ(static_cast<float*>(data)[0], 0.125f);
    sound.unlock(data, second, length, secondLength);
}

// A sample's frames as 16-bit samples, with its channel count.
struct Decoded
{
    int channels = 0;
    std::vector<int16_t> samples;
    // A default Decoded has no channels and counts as 0 frames, without a division by zero; the
    // chain test uses that for a link that does not play.
    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// Copies a 16-bit sample out through a lock. If the length is zero or the lock fails, the samples
// stay empty and the caller's frame counts reveal it.
Decoded DecodeWhole(Sound sound)
{
    Decoded out;
    sound.getFormat(nullptr, nullptr, &out.channels, nullptr);
    unsigned frames = 0;
    sound.getLength(&frames, kTimeUnitPCM);
    void* data = nullptr;
    unsigned length = 0;
    // Frames become bytes by channels * 2, so 10000 stereo frames ask for 40000 bytes; the granted
    // length is halved again to count samples.
    if (frames > 0 && sound.lock(0, frames * unsigned(out.channels) * 2, &data, nullptr, &length, nullptr) == kOK)
    {
        const int16_t* samples = static_cast<const int16_t*>(data);
        out.samples.assign(samples, samples + length / 2);
        sound.unlock(data, nullptr, length, 0);
    }
    return out;
}

// Chained Ogg files: link after link, each decoded with its own channels and
// mixed to the first link's (a mono link on both sides, a stereo one to the
// mean of its sides); a link at another rate ends the sound. Each part is
// compared with the same link decoded on its own.
TEST_F(DecoderTest, AChainedOggPlaysEachLinkMixedToTheFirstLinksChannels)
{
    const struct
    {
        const char* chain;
        const char* links[2]; // the second null: it does not play
    } cases[] = {{"chain-stereo-mono.ogg", {"link-stereo.ogg", "link-mono.ogg"}},
                 {"chain-mono-stereo.ogg", {"link-mono.ogg", "link-stereo.ogg"}},
                 {"chain-two-rates.ogg", {"link-stereo.ogg", nullptr}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chain);
        const Decoded chain = DecodeWhole(Load(Media(c.chain), kModeCreateSample));
        const Decoded first = DecodeWhole(Load(Media(c.links[0]), kModeCreateSample));
        // For the chain with two rates the second link is an empty Decoded, so the frame sum below
        // demands that the chain hold the first link and nothing after it.
        const Decoded second = c.links[1] != nullptr ? DecodeWhole(Load(Media(c.links[1]), kModeCreateSample)) : Decoded();
        ASSERT_GT(first.Frames(), 10000u);
        ASSERT_EQ(first.channels, chain.channels);
        ASSERT_EQ(first.Frames() + second.Frames(), chain.Frames());
        EXPECT_EQ(0, memcmp(chain.samples.data(), first.samples.data(), first.samples.size() * 2));
        // The first link's samples are already in the chain's channel layout, so their number is
        // also the offset at which the second link begins.
        const int16_t* rest = chain.samples.data() + first.samples.size();
        for (size_t f = 0; f < second.Frames(); ++f)
            for (int out = 0; out < chain.channels; ++out)
            {
                // A mono link is expected unchanged on each output channel. A stereo one is
                // averaged: sides of 100 and 201 give 150 in integer division, and the tolerance
                // of 1 allows the decoder to round the other way.
                const int expected = second.channels == 1 ? second.samples[f]
                                                          : (second.samples[2 * f] + second.samples[2 * f + 1]) / 2;
                ASSERT_NEAR(expected, rest[f * size_t(chain.channels) + size_t(out)], 1) << "frame " << f;
            }
    }
    // Streamed, through the mixer to the end and round its loop.
    Sound stream = Load(Media("chain-stereo-mono.ogg"), kModeCreateStream | kModeLoopNormal);
    Play(stream);
    Mix(200);
    WavData mix = Finish();
    EXPECT_GT(Rms(mix, 1, 11025 + 2000, 11025 + 8000), 0.1) << "the mono link sounds on the right too";
}

// A length the file announces and does not hold is not taken at its word:
// an MP3 whose info frame counts two billion frames decodes to the frames it
// has, in the memory they take.
TEST_F(DecoderTest, ASampleHoldsTheFramesItsFileHasWhateverItsHeaderAnnounces)
{
    const std::vector<uint8_t> mp3 = ReadFile(Media("reference.mp3"));
    const std::string info = "Info";
    const auto tag = std::search(mp3.begin(), mp3.end(), info.begin(), info.end());
    ASSERT_NE(mp3.end(), tag);
    // The tag takes 4 bytes and the flags 4 more, which gives the 8. The byte just before the
    // count is the lowest of the big-endian flags, and its bit 0 says that a count follows.
    const size_t count = size_t(tag - mp3.begin()) + 8; // after the tag and its flags: the frame count, big-endian
    ASSERT_NE(0, mp3[count - 1] & 1) << "the info frame has no frame count";
    unsigned whole = 0;
    // The pass with 0 leaves the file as it is and must come first, because it records in whole
    // the length that the altered file is held against.
    for (const uint32_t frames : {0u, 0x7FFFFFFFu})
    {
        SCOPED_TRACE(frames);
        std::vector<uint8_t> bytes = mp3;
        // Writes the count with its highest byte first: 0x7FFFFFFF becomes 7F FF FF FF through
        // shifts of 24, 16, 8 and 0.
        if (frames != 0)
            for (int b = 0; b < 4; ++b)
                bytes[count + size_t(b)] = uint8_t(frames >> (24 - 8 * b));
        CreateSoundExInfo exinfo = {};
        exinfo.cbsize = sizeof(exinfo);
        exinfo.length = unsigned(bytes.size());
        Sound sound;
        ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(bytes.data()), kModeOpenMemory | kModeCreateSample, &exinfo,
                                      &sound),
                  kOK);
        unsigned length = 0, memory = 0;
        sound.getLength(&length, kTimeUnitPCM);
        sound.getMemoryInfo(kMemoryAll, 0, &memory, nullptr);
        if (frames == 0)
            whole = length;
        // Without the count, the encoder's padding is not cut: two MPEG frames at most.
        EXPECT_GE(length, 22050u);
        EXPECT_LE(length, whole + 2 * 1152u);
        // The frames really there take about 88200 bytes, far below this limit of 1 MiB. Room for
        // 0x7FFFFFFF announced MPEG frames of 1152 samples would run to terabytes.
        EXPECT_LT(memory, 1u << 20) << "room kept for the announced frames";
        sound.release();
    }
}

// What the two callbacks below record. They are plain functions, so they reach it through the
// sound's user data. lastPosition starts at 99 to show that a position of 0 was really reported.
struct UserState
{
    int reads = 0;
    unsigned largestRead = 0;
    int positions = 0;
    unsigned lastPosition = 99;
    float next = 0.0f;
};

// Fills the block with a ramp that rises by 1/32768 a float, counting channels as separate steps,
// and carries it over from one call to the next. A block that is skipped, repeated or out of order
// thus shows in the values.
Result UserRead(Sound sound, void* data, unsigned length)
{
    void* user = nullptr;
    sound.getUserData(&user);
    UserState& state = *static_cast<UserState*>(user);
    ++state.reads;
    state.largestRead = std::max(state.largestRead, length);
    float* out = static_cast<float*>(data);
    // The length is in bytes, 4 to a float. The step is added before the value is stored, so the
    // first float is 1/32768 and not 0.
    for (unsigned i = 0; i < length / 4; ++i)
        out[i] = state.next += 1.0f / 32768.0f;
    return kOK;
}

// Restarts the ramp, as a seek to the beginning would. A position in a unit other than PCM frames
// is stored as 12345, which the test's check for 0 then rejects.
Result UserSetPosition(Sound sound, int, unsigned position, TimeUnit unit)
{
    void* user = nullptr;
    sound.getUserData(&user);
    UserState& state = *static_cast<UserState*>(user);
    ++state.positions;
    state.lastPosition = unit == kTimeUnitPCM ? position : 12345u;
    state.next = 0.0f;
    return kOK;
}

TEST_F(DecoderTest, UserSoundsAreReadThroughTheirCallbacksInBoundedBlocks)
{
    for (bool stream : {false, true})
    {
        UserState state;
        CreateSoundExInfo info = {};
        info.cbsize = sizeof(info);
        info.numchannels = 2;
        info.defaultfrequency = 44100;
        info.format = kSoundFormatPCMFloat;
        // The length of a user sound is in bytes: 2 channels * 10000 frames * 4 bytes, which
        // getLength must turn back into 10000 frames.
        info.length = 2 * 10000 * 4;
        info.pcmreadcallback = &UserRead;
        info.pcmsetposcallback = &UserSetPosition;
        info.userdata = &state;
        Sound sound;
        ASSERT_EQ(system->createSound("script clip", kModeOpenUser | (stream ? Mode(kModeCreateStream) : Mode(0)), &info, &sound), kOK);
        unsigned frames = 0;
        sound.getLength(&frames, kTimeUnitPCM);
        EXPECT_EQ(frames, 10000u);
        // Blocks hold at most 2048 frames, so 10000 frames take five reads: four full ones and a
        // last one of 1808.
        if (!stream)
        {
            // A sample is read whole at creation.
            EXPECT_EQ(state.reads, 5);
            void* data = nullptr;
            unsigned length = 0;
            ASSERT_EQ(sound.lock(0, 8, &data, nullptr, &length, nullptr), kOK);
            EXPECT_EQ(static_cast<float*>(data)[1], 2.0f / 32768.0f);
            sound.unlock(data, nullptr, length, 0);
            continue;
        }
        // A stream asks for nothing when it is created. Playing it, even paused, seeks to 0 once,
        // and the reads follow when it is mixed.
        EXPECT_EQ(state.reads, 0);
        Channel channel = Play(sound, true);
        EXPECT_EQ(state.positions, 1);
        EXPECT_EQ(state.lastPosition, 0u);
        channel.setPan(-1.0f);
        channel.setPaused(false);
        Mix(2);
        EXPECT_GT(state.reads, 0);
        // 2048 frames of two floats are 16384 bytes, the most that one callback may be asked for.
        EXPECT_LE(state.largestRead, 2048u * 8u);
        WavData mix = Finish();
        // The left value of each stereo frame: 1, 3, 5 ... 32768ths.
        EXPECT_NEAR(mix.At(0, 0), 1.0f / 32768.0f, 1e-4f);
        // Frame 200 begins at float 400, whose value is 401/32768 as the ramp starts at 1.
        EXPECT_NEAR(mix.At(200, 0), 401.0f / 32768.0f, 1e-4f);
    }
}
} // namespace
