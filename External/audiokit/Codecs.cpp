/*
 * Turns encoded or generated sound into PCM: a ByteSource over shared memory or a range of a file
 * feeds a decoder built on libsndfile, libvorbisfile or libmpg123, while user sounds pull samples
 * from the caller's callback. OpenDecoder chooses the decoder from the suggested type and the
 * first bytes, and the libraries reach the source only through small C callbacks that get it as
 * their user pointer. Open fills m_Info, which the reading methods depend on, so it has to succeed
 * first. Read gives interleaved floats and ReadNative the samples as they are kept in memory; both
 * advance the same stream position.
 */
#include "External/audiokit/Codecs.h"

#include <mpg123.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace AudioKit
{
namespace Internal
{
namespace
{
// Reads from a shared byte buffer, which it keeps alive for as long as it exists. m_Position stays
// within 0 and the buffer's size, because Seek refuses targets outside it and Read stops at the
// end.
class MemorySource : public ByteSource
{
public:
    explicit MemorySource(SharedBytes bytes) : m_Bytes(std::move(bytes)) {}
    size_t Read(void* out, size_t size) override
    {
        // Cannot wrap below zero, since m_Position never passes the size.
        const size_t left = m_Bytes->size() - size_t(m_Position);
        const size_t count = std::min(size, left);
        if (count > 0)
            memcpy(out, m_Bytes->data() + m_Position, count);
        m_Position += int64_t(count);
        return count;
    }
    bool Seek(int64_t offset, int whence) override
    {
        // Any whence other than SEEK_SET and SEEK_CUR counts as SEEK_END.
        const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_Position : Size();
        const int64_t target = base + offset;
        // A target equal to the size is allowed: libraries seek to the end to learn the length,
        // and the next Read then returns 0.
        if (target < 0 || target > Size())
            return false;
        m_Position = target;
        return true;
    }
    int64_t Tell() const override { return m_Position; }
    int64_t Size() const override { return int64_t(m_Bytes->size()); }

private:
    SharedBytes m_Bytes;
    int64_t m_Position = 0;
};

// Shows the bytes from m_Base to m_Base + m_Length of a file as if they were a whole file of their
// own. It takes over the FILE and closes it in the destructor.
class FileSource : public ByteSource
{
public:
    FileSource(FILE* file, int64_t base, int64_t length) : m_File(file), m_Base(base), m_Length(length) {}
    ~FileSource() override { fclose(m_File); }
    size_t Read(void* out, size_t size) override
    {
        const int64_t left = m_Length - m_Position;
        const size_t count = size_t(std::min<int64_t>(int64_t(size), std::max<int64_t>(left, 0)));
        // Seek changes only m_Position, so the FILE is placed before every read. With a base of
        // 1000 and a position of 24 the read starts at byte 1024 of the file.
        if (count == 0 || fseeko(m_File, m_Base + m_Position, SEEK_SET) != 0)
            return 0;
        const size_t read = fread(out, 1, count, m_File);
        // Advances by what fread delivered, so a short read leaves the position at the first byte
        // not yet read.
        m_Position += int64_t(read);
        return read;
    }
    bool Seek(int64_t offset, int whence) override
    {
        // Offsets are relative to the range: SEEK_END starts from m_Length, not from the end of
        // the file.
        const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_Position : m_Length;
        const int64_t target = base + offset;
        if (target < 0 || target > m_Length)
            return false;
        m_Position = target;
        return true;
    }
    int64_t Tell() const override { return m_Position; }
    int64_t Size() const override { return m_Length; }

private:
    FILE* m_File;
    int64_t m_Base;
    int64_t m_Length;
    int64_t m_Position = 0;
};

// --- WAV and AIFF through libsndfile's virtual I/O.

sf_count_t SndLength(void* user) { return static_cast<ByteSource*>(user)->Size(); }
sf_count_t SndSeek(sf_count_t offset, int whence, void* user)
{
    ByteSource* source = static_cast<ByteSource*>(user);
    // libsndfile expects the new position back, not a success flag, and -1 on failure.
    return source->Seek(offset, whence) ? source->Tell() : -1;
}
sf_count_t SndRead(void* out, sf_count_t count, void* user)
{
    return sf_count_t(static_cast<ByteSource*>(user)->Read(out, size_t(count)));
}
// The table of callbacks needs a write entry, but files are opened with SFM_READ, so it reports
// nothing written.
sf_count_t SndWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t SndTell(void* user) { return static_cast<ByteSource*>(user)->Tell(); }

class SndFileDecoder : public Decoder
{
public:
    explicit SndFileDecoder(std::unique_ptr<ByteSource> source) : m_Source(std::move(source)) {}
    // Runs before m_Source is destroyed, so libsndfile can still call into the source while it
    // closes.
    ~SndFileDecoder() override
    {
        if (m_File != nullptr)
            sf_close(m_File);
    }

    Result Open()
    {
        SF_VIRTUAL_IO io = {&SndLength, &SndSeek, &SndRead, &SndWrite, &SndTell};
        SF_INFO info;
        memset(&info, 0, sizeof(info));
        m_File = sf_open_virtual(&io, SFM_READ, &info, m_Source.get());
        if (m_File == nullptr)
            return kErrFormat;
        // libsndfile opens many more containers than the kit accepts. Only WAV, its extensible
        // form and AIFF pass, and m_Info.type records which was found, whatever type was asked
        // for.
        const int container = info.format & SF_FORMAT_TYPEMASK;
        if (container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX)
            m_Info.type = kSoundTypeWAV;
        else if (container == SF_FORMAT_AIFF)
            m_Info.type = kSoundTypeAIFF;
        else
            return kErrFormat;
        // The upper limit of 8 channels also keeps the block sizes in ReadNative useful: 1024 ints
        // hold at least 128 whole frames.
        if (info.channels < 1 || info.channels > 8 || info.samplerate < 1)
            return kErrFileBad;
        m_Info.channels = info.channels;
        m_Info.rate = info.samplerate;
        m_Info.frames = info.frames > 0 ? uint64_t(info.frames) : 0;
        // Chooses how ReadNative will deliver the samples, which need not be how the file stores
        // them. Doubles are read as 32-bit floats, and encodings not listed here, compressed ones
        // included, are decoded to 16 bits.
        switch (info.format & SF_FORMAT_SUBMASK)
        {
            case SF_FORMAT_PCM_S8:
            case SF_FORMAT_PCM_U8: m_Info.nativeFormat = kSoundFormatPCM8; m_Info.bits = 8; break;
            case SF_FORMAT_PCM_24: m_Info.nativeFormat = kSoundFormatPCM24; m_Info.bits = 24; break;
            case SF_FORMAT_PCM_32: m_Info.nativeFormat = kSoundFormatPCM32; m_Info.bits = 32; break;
            case SF_FORMAT_FLOAT:
            case SF_FORMAT_DOUBLE: m_Info.nativeFormat = kSoundFormatPCMFloat; m_Info.bits = 32; break;
            default: m_Info.nativeFormat = kSoundFormatPCM16; m_Info.bits = 16; break;
        }
        return kOK;
    }

    long Read(float* out, long frames) override { return long(sf_readf_float(m_File, out, frames)); }

    // Returns the frames written to out, fewer than asked at the end of the data. The caller's
    // buffer must hold frames times channels samples of nativeFormat's size. 8-bit and 24-bit
    // samples have no read call of their own in libsndfile, so they go through a block of ints.
    long ReadNative(void* out, long frames) override
    {
        const int channels = m_Info.channels;
        switch (m_Info.nativeFormat)
        {
            case kSoundFormatPCM16: return long(sf_readf_short(m_File, static_cast<short*>(out), frames));
            case kSoundFormatPCM32: return long(sf_readf_int(m_File, static_cast<int*>(out), frames));
            case kSoundFormatPCMFloat: return long(sf_readf_float(m_File, static_cast<float*>(out), frames));
            case kSoundFormatPCM8:
            case kSoundFormatPCM24:
            {
                // Read as left-justified ints, then keep the top bytes.
                int block[1024];
                // Rounds down to whole frames: with 6 channels a step is 170 frames, which fills
                // 1020 of the 1024 ints.
                const long step = 1024 / channels;
                long done = 0;
                uint8_t* bytes = static_cast<uint8_t*>(out);
                const int width = m_Info.nativeFormat == kSoundFormatPCM8 ? 1 : 3;
                while (done < frames)
                {
                    const long got = long(sf_readf_int(m_File, block, std::min(step, frames - done)));
                    if (got <= 0)
                        break;
                    for (long i = 0; i < got * channels; ++i)
                    {
                        // The shifts are done unsigned to pick out plain bytes. A 24-bit sample
                        // 0x123456 arrives as 0x12345600 and is stored as 56, 34, 12, least
                        // significant first. For 8 bits only the top byte is kept; it is signed
                        // even when the file holds unsigned bytes, so a stored 0x80, which is
                        // silence, becomes 0.
                        const uint32_t v = uint32_t(block[i]);
                        if (width == 1)
                            *bytes++ = uint8_t(v >> 24);
                        else
                        {
                            *bytes++ = uint8_t(v >> 8);
                            *bytes++ = uint8_t(v >> 16);
                            *bytes++ = uint8_t(v >> 24);
                        }
                    }
                    done += got;
                }
                return done;
            }
            default: return 0;
        }
    }

    bool Seek(uint64_t frame) override { return sf_seek(m_File, sf_count_t(frame), SEEK_SET) >= 0; }

private:
    std::unique_ptr<ByteSource> m_Source;
    SNDFILE* m_File = nullptr;
};

// --- Ogg Vorbis through libvorbisfile's callbacks.

size_t OggRead(void* out, size_t size, size_t count, void* user)
{
    // Follows the fread contract: the result counts items, not bytes, and an item size of 0 must
    // not reach the division.
    return size == 0 ? 0 : static_cast<ByteSource*>(user)->Read(out, size * count) / size;
}
int OggSeek(void* user, ogg_int64_t offset, int whence)
{
    // libvorbisfile expects what fseek returns, 0 or -1, unlike the position that the other two
    // libraries want.
    return static_cast<ByteSource*>(user)->Seek(offset, whence) ? 0 : -1;
}
long OggTell(void* user) { return long(static_cast<ByteSource*>(user)->Tell()); }

// Decoders that produce floats and keep 16-bit samples when decoded whole.
class FloatDecoder : public Decoder
{
public:
    // Decodes through the derived class's Read in blocks on the stack and converts each one, so no
    // second buffer of the sound's full length is needed. The caller's buffer must hold 16-bit
    // samples.
    long ReadNative(void* out, long frames) override
    {
        float block[2048];
        // Whole frames only: with 6 channels a step is 341 frames, which is 2046 floats.
        const long step = 2048 / m_Info.channels;
        long done = 0;
        int16_t* samples = static_cast<int16_t*>(out);
        while (done < frames)
        {
            const long got = Read(block, std::min(step, frames - done));
            // Zero means the end of the stream; what was converted so far is still returned.
            if (got <= 0)
                break;
            FloatToPCM16(block, samples + done * m_Info.channels, size_t(got * m_Info.channels));
            done += got;
        }
        return done;
    }
};

// Interleaves a link's planar channels into `channels`: the same count
// copied, fewer spread round (a mono link on every channel), more folded
// round and averaged (stereo to mono: the mean of left and right).
void MixLinkChannels(float* const* pcm, int linkChannels, long frames, float* out, int channels)
{
    for (long f = 0; f < frames; ++f)
    {
        float* frame = out + f * channels;
        if (linkChannels <= channels)
        {
            // The modulo repeats the link's channels in turn: a mono link gives c % 1 = 0 for
            // every output, and a stereo link in a 4-channel sound gives left, right, left, right.
            for (int c = 0; c < channels; ++c)
                frame[c] = pcm[c % linkChannels][f];
            continue;
        }
        for (int c = 0; c < channels; ++c)
        {
            float sum = 0.0f;
            int count = 0;
            // Output c collects the link channels c, c + channels, c + 2 * channels and so on.
            // Folding 6 into 2 sums 0, 2, 4 on the left and 1, 3, 5 on the right, each divided by
            // 3. There are more link channels than outputs here, so count is at least 1.
            for (int s = c; s < linkChannels; s += channels, ++count)
                sum += pcm[s][f];
            frame[c] = sum / float(count);
        }
    }
}

// Decodes Ogg Vorbis, including chained files whose links differ in channel count. Everything it
// returns has the channel count and rate of the first link.
class VorbisDecoder : public FloatDecoder
{
public:
    explicit VorbisDecoder(std::unique_ptr<ByteSource> source) : m_Source(std::move(source)) {}
    ~VorbisDecoder() override
    {
        // m_File holds library state only after a successful open, so ov_clear must not run
        // without one.
        if (m_Open)
            ov_clear(&m_File);
    }

    Result Open()
    {
        // The close callback is null because m_Source owns the source and frees it after ov_clear
        // has run.
        ov_callbacks callbacks = {&OggRead, &OggSeek, nullptr, &OggTell};
        if (ov_open_callbacks(m_Source.get(), &m_File, nullptr, 0, callbacks) != 0)
            return kErrFormat;
        m_Open = true;
        vorbis_info* info = ov_info(&m_File, 0);
        if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate < 1)
            return kErrFileBad;
        m_Info.type = kSoundTypeOggVorbis;
        m_Info.channels = info->channels;
        m_Info.rate = int(info->rate);
        // A chain of links plays link after link, each mixed to the first
        // one's channels, up to a link of another rate or a link that
        // cannot be read.
        m_PlayedLinks = 0;
        uint64_t frames = 0;
        // Stops at the first link that cannot be played, even if later ones could. For links at
        // 44100, 44100 and 48000 Hz, m_PlayedLinks becomes 2 and only the frames of those two are
        // counted, so the reported length agrees with where Read stops.
        for (long link = 0; link < ov_streams(&m_File); ++link)
        {
            vorbis_info* linkInfo = ov_info(&m_File, int(link));
            const ogg_int64_t linkFrames = ov_pcm_total(&m_File, int(link));
            if (linkInfo == nullptr || linkInfo->rate != info->rate || linkInfo->channels < 1 || linkFrames < 0)
                break;
            frames += uint64_t(linkFrames);
            ++m_PlayedLinks;
        }
        m_Info.frames = frames;
        // Opening a chain reads on from its last link (the library's open
        // scans them all): back to the first frame.
        if (ov_streams(&m_File) > 1 && ov_pcm_seek(&m_File, 0) != 0)
            return kErrFileBad;
        return kOK;
    }

    long Read(float* out, long frames) override
    {
        long done = 0;
        const int channels = m_Info.channels;
        while (done < frames)
        {
            float** pcm = nullptr;
            int link = 0;
            // The library returns a pointer to its own planar buffers, valid only until the next
            // call, so the samples are copied out at once. It may deliver fewer frames than asked,
            // hence the loop.
            const long got = ov_read_float(&m_File, &pcm, int(std::min<long>(frames - done, 4096)), &link);
            // A hole is a gap or damage in the data. The library resumes after it on the next
            // call, so it does not end the sound.
            if (got == OV_HOLE)
                continue;
            // Frames from a link beyond the played ones are dropped and end the sound, exactly as
            // the end of the file does.
            if (got <= 0 || link < 0 || link >= m_PlayedLinks)
                break;
            // Asks for this link's channel count, which can differ from the first link's in
            // m_Info.channels. Using the latter on pcm could index channels that do not exist.
            const vorbis_info* info = ov_info(&m_File, link);
            if (info == nullptr)
                break;
            MixLinkChannels(pcm, info->channels, got, out + done * channels, channels);
            done += got;
        }
        return done;
    }

    bool Seek(uint64_t frame) override { return ov_pcm_seek(&m_File, ogg_int64_t(frame)) == 0; }
    // A flat estimate of the library's working memory, not a measurement.
    size_t MemoryUsed() const override { return 65536; }

private:
    std::unique_ptr<ByteSource> m_Source;
    OggVorbis_File m_File;
    bool m_Open = false;
    // The links from the first that play (those at the first one's rate).
    int m_PlayedLinks = 0;
};

// --- MPEG audio through libmpg123's reader handle.

ssize_t MpgRead(void* user, void* out, size_t size) { return ssize_t(static_cast<ByteSource*>(user)->Read(out, size)); }
// Like lseek, returns the new position, or -1 when the source refuses the target.
off_t MpgSeek(void* user, off_t offset, int whence)
{
    ByteSource* source = static_cast<ByteSource*>(user);
    return source->Seek(offset, whence) ? off_t(source->Tell()) : off_t(-1);
}

class MpegDecoder : public FloatDecoder
{
public:
    explicit MpegDecoder(std::unique_ptr<ByteSource> source) : m_Source(std::move(source)) {}
    ~MpegDecoder() override
    {
        if (m_Handle != nullptr)
        {
            // The handle must be closed and deleted while m_Source still exists, because it holds
            // a raw pointer to the source; members are destroyed only after this body.
            mpg123_close(m_Handle);
            mpg123_delete(m_Handle);
        }
    }

    Result Open(bool lengthSearch)
    {
        static std::once_flag once;
        // The library setup is done once per process, even when several threads open their first
        // MPEG sound together.
        std::call_once(once, [] { mpg123_init(); });
        int error = 0;
        m_Handle = mpg123_new(nullptr, &error);
        if (m_Handle == nullptr)
            return kErrMemory;
        mpg123_param(m_Handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // Clears the accepted output formats, then allows float output at every rate the library
        // supports, in mono or stereo. The stream thus keeps its own rate and channel count, and
        // Read can treat the output as floats.
        mpg123_format_none(m_Handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(m_Handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        if (mpg123_replace_reader_handle(m_Handle, &MpgRead, &MpgSeek, nullptr) != MPG123_OK ||
            mpg123_open_handle(m_Handle, m_Source.get()) != MPG123_OK)
            return kErrFormat;
        long rate = 0;
        int channels = 0, encoding = 0;
        // Makes the library parse up to the first audio frame, so data without any MPEG frame is
        // refused here.
        if (mpg123_getformat(m_Handle, &rate, &channels, &encoding) != MPG123_OK || rate < 1 || channels < 1)
            return kErrFormat;
        // From here on only the format of the first frame is accepted. Read works out its frame
        // size from m_Info, so the output layout must not change in the middle of the stream.
        mpg123_format_none(m_Handle);
        mpg123_format(m_Handle, rate, channels, MPG123_ENC_FLOAT_32);
        m_Info.type = kSoundTypeMPEG;
        m_Info.channels = channels;
        m_Info.rate = int(rate);
        // The scan walks through the whole stream to count its frames exactly. Without it the
        // length may be an estimate, but opening a long file is quicker.
        if (lengthSearch)
            mpg123_scan(m_Handle);
        const off_t length = mpg123_length(m_Handle);
        // An error code is negative and becomes 0.
        m_Info.frames = length > 0 ? uint64_t(length) : 0;
        return kOK;
    }

    long Read(float* out, long frames) override
    {
        const size_t frameBytes = sizeof(float) * size_t(m_Info.channels);
        size_t done = 0;
        while (done < size_t(frames))
        {
            size_t got = 0;
            const int status = mpg123_read(m_Handle, reinterpret_cast<unsigned char*>(out) + done * frameBytes,
                                           (size_t(frames) - done) * frameBytes, &got);
            // Counted before the status is looked at, because the call that reports the end or a
            // new format can still have delivered samples.
            done += got / frameBytes;
            // Only announces the format; the samples follow on the next call.
            if (status == MPG123_NEW_FORMAT)
                continue;
            if (status != MPG123_OK || got == 0)
                break;
        }
        return long(done);
    }

    bool Seek(uint64_t frame) override { return mpg123_seek(m_Handle, off_t(frame), SEEK_SET) >= 0; }
    size_t MemoryUsed() const override { return 32768; }

private:
    std::unique_ptr<ByteSource> m_Source;
    mpg123_handle* m_Handle = nullptr;
};

// --- User sounds.

class UserDecoder : public Decoder
{
public:
    // Only stores the callbacks. SetInfo has to follow before any read, since the sizes there are
    // worked out from m_Info.
    UserDecoder(Sound sound, SoundPCMReadCallback read, SoundPCMSetPositionCallback setPosition)
        : m_Sound(sound), m_ReadCallback(read), m_SetPosition(setPosition) {}

    long Read(float* out, long frames) override
    {
        // Float samples need no conversion, so the callback writes straight into the caller's
        // buffer.
        if (m_Info.nativeFormat == kSoundFormatPCMFloat)
            return ReadNative(out, frames);
        long done = 0;
        int16_t block[kUserReadBlockFrames];
        const long step = kUserReadBlockFrames / m_Info.channels;
        while (done < frames)
        {
            const long got = ReadNative(block, std::min(step, frames - done));
            if (got <= 0)
                break;
            PCMToFloat(m_Info.nativeFormat, block, out + done * m_Info.channels, size_t(got * m_Info.channels));
            done += got;
        }
        return done;
    }

    long ReadNative(void* out, long frames) override
    {
        const size_t frameBytes = size_t(BytesPerSample(m_Info.nativeFormat) * m_Info.channels);
        long done = 0;
        // A frame count of 0 means a sound without end: the loop then stops only when the request
        // is filled.
        while (done < frames && (m_Info.frames == 0 || m_Position < m_Info.frames))
        {
            long count = std::min<long>(frames - done, kUserReadBlockFrames);
            // Trims the last block to the sound's length. For 1000 frames in all and a position of
            // 900, a request for 512 asks the callback for 100.
            if (m_Info.frames != 0)
                count = long(std::min<uint64_t>(uint64_t(count), m_Info.frames - m_Position));
            uint8_t* block = static_cast<uint8_t*>(out) + size_t(done) * frameBytes;
            // A callback that writes nothing leaves silence.
            memset(block, 0, size_t(count) * frameBytes);
            // The callback gets a size in bytes, not frames. Its result is not looked at: the
            // whole block counts as delivered, with silence wherever it wrote nothing.
            if (m_ReadCallback != nullptr)
                m_ReadCallback(m_Sound, block, unsigned(size_t(count) * frameBytes));
            done += count;
            m_Position += uint64_t(count);
        }
        return done;
    }

    // Accepts any frame. One at or past a known length makes the next ReadNative return 0 without
    // calling the callback.
    bool Seek(uint64_t frame) override
    {
        m_Position = frame;
        if (m_SetPosition != nullptr)
            m_SetPosition(m_Sound, 0, unsigned(frame), kTimeUnitPCM);
        return true;
    }
    size_t MemoryUsed() const override { return 0; }

    void SetInfo(const DecoderInfo& info) { m_Info = info; }

private:
    Sound m_Sound;
    SoundPCMReadCallback m_ReadCallback;
    SoundPCMSetPositionCallback m_SetPosition;
    uint64_t m_Position = 0;
};

bool HasPrefix(const uint8_t* bytes, size_t size, const char* prefix)
{
    const size_t length = strlen(prefix);
    // The length is compared first, so data shorter than the prefix never matches and is not read
    // past its end.
    return size >= length && memcmp(bytes, prefix, length) == 0;
}

// The type the first bytes announce; unknown when none matches.
SoundType SniffType(ByteSource& source)
{
    uint8_t head[12] = {};
    source.Seek(0, SEEK_SET);
    const size_t size = source.Read(head, sizeof(head));
    // Goes back to the start so that the source is left as it was found.
    source.Seek(0, SEEK_SET);
    // Only the container's tag is checked. A RIFF file that holds something other than audio is
    // refused later, when SndFileDecoder opens it.
    if (HasPrefix(head, size, "RIFF") || HasPrefix(head, size, "RIFX"))
        return kSoundTypeWAV;
    if (HasPrefix(head, size, "FORM"))
        return kSoundTypeAIFF;
    if (HasPrefix(head, size, "OggS"))
        return kSoundTypeOggVorbis;
    // Either a leading ID3 tag or the 11 set bits that start an MPEG frame: in the bytes FF FB, FB
    // & E0 gives E0.
    if (HasPrefix(head, size, "ID3") || (size >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0))
        return kSoundTypeMPEG;
    return kSoundTypeUnknown;
}

// Moves the source into the decoder, so the caller's pointer is null afterwards unless the type
// has no decoder. A decoder is returned even when its Open failed, so the caller must check the
// result as well as the pointer.
std::unique_ptr<Decoder> TryType(SoundType type, std::unique_ptr<ByteSource>& source, bool lengthSearch, Result* result)
{
    source->Seek(0, SEEK_SET);
    switch (type)
    {
        case kSoundTypeWAV:
        // One decoder serves both, so a suggestion of WAV for an AIFF file still opens at the
        // first attempt.
        case kSoundTypeAIFF:
        {
            std::unique_ptr<SndFileDecoder> decoder(new SndFileDecoder(std::move(source)));
            *result = decoder->Open();
            return decoder;
        }
        case kSoundTypeOggVorbis:
        {
            std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder(std::move(source)));
            *result = decoder->Open();
            return decoder;
        }
        case kSoundTypeMPEG:
        case kSoundTypeAudioQueue:
        {
            std::unique_ptr<MpegDecoder> decoder(new MpegDecoder(std::move(source)));
            *result = decoder->Open(lengthSearch);
            return decoder;
        }
        default: *result = kErrFormat; return nullptr;
    }
}
} // namespace

std::unique_ptr<ByteSource> OpenMemorySource(SharedBytes bytes)
{
    return std::unique_ptr<ByteSource>(new MemorySource(std::move(bytes)));
}

// Opens part of a file: length bytes from offset, or everything up to the end when length is 0.
// For a file of 1000 bytes and an offset of 200, a length of 0 gives a source of 800 bytes. The
// range is checked before the source is made, and until then the FILE must be closed here.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, uint64_t offset, uint64_t length, Result* result)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        *result = kErrFileNotFound;
        return nullptr;
    }
    fseeko(file, 0, SEEK_END);
    const int64_t size = int64_t(ftello(file));
    if (int64_t(offset) > size || (length != 0 && int64_t(offset + length) > size))
    {
        fclose(file);
        *result = kErrFileBad;
        return nullptr;
    }
    *result = kOK;
    return std::unique_ptr<ByteSource>(
        new FileSource(file, int64_t(offset), length != 0 ? int64_t(length) : size - int64_t(offset)));
}

// Returns an opened decoder with kOK, or null with the reason in the result. openSource may be
// called twice, so it has to give a new source from the start of the sound each time.
std::unique_ptr<Decoder> OpenDecoder(const SourceOpener& openSource, SoundType suggested, bool lengthSearch,
                                     Result* result)
{
    std::unique_ptr<ByteSource> source = openSource(result);
    if (source == nullptr)
        return nullptr;
    // The suggested type first, then the type the bytes announce; each
    // attempt reads a fresh source.
    const SoundType sniffed = SniffType(*source);
    // Mapped to the type that SniffType reports, so the comparison below sees that both name the
    // same decoder and does not try it twice.
    const SoundType first = suggested == kSoundTypeAudioQueue ? kSoundTypeMPEG : suggested;
    Result last = kErrFormat;
    if (first != kSoundTypeUnknown)
    {
        std::unique_ptr<Decoder> decoder = TryType(first, source, lengthSearch, &last);
        if (decoder != nullptr && last == kOK)
        {
            *result = kOK;
            return decoder;
        }
        // A second attempt makes sense only if the bytes name a different type and the first
        // decoder did not recognise the data. An error such as kErrFileBad means that it did, so
        // that error is the answer.
        if (sniffed == kSoundTypeUnknown || sniffed == first || (last != kErrFormat && last != kOK))
        {
            *result = last;
            return nullptr;
        }
        // The first attempt has normally moved the old source into its decoder, so a new one is
        // needed.
        source = openSource(result);
        if (source == nullptr)
            return nullptr;
    }
    // When no type was recognised, TryType returns null and the result is kErrFormat.
    std::unique_ptr<Decoder> decoder = TryType(sniffed, source, lengthSearch, &last);
    *result = decoder != nullptr ? last : kErrFormat;
    return *result == kOK ? std::move(decoder) : nullptr;
}

// Needs no source and calls neither callback while opening. A frames value of 0 makes a sound
// without end.
std::unique_ptr<Decoder> OpenUserDecoder(Sound sound, int channels, int rate, SoundFormat format, uint64_t frames,
                                         SoundPCMReadCallback read, SoundPCMSetPositionCallback setPosition)
{
    std::unique_ptr<UserDecoder> decoder(new UserDecoder(sound, read, setPosition));
    DecoderInfo info;
    info.type = kSoundTypeUser;
    info.nativeFormat = format;
    info.channels = channels;
    info.bits = BytesPerSample(format) * 8;
    info.rate = rate;
    info.frames = frames;
    decoder->SetInfo(info);
    return decoder;
}

// Size of one sample of one channel. Formats without a fixed sample size, such as MPEG, give 0.
int BytesPerSample(SoundFormat format)
{
    switch (format)
    {
        case kSoundFormatPCM8: return 1;
        case kSoundFormatPCM16: return 2;
        case kSoundFormatPCM24: return 3;
        case kSoundFormatPCM32:
        case kSoundFormatPCMFloat: return 4;
        default: return 0;
    }
}

// Scales integer samples by a power of two to the range from -1 up to just under 1: for 8 bits,
// -128 becomes -1.0 and 127 becomes 0.9921875. Here count means samples, so callers multiply
// frames by channels.
void PCMToFloat(SoundFormat format, const void* in, float* out, size_t count)
{
    switch (format)
    {
        case kSoundFormatPCM8:
        {
            const int8_t* s = static_cast<const int8_t*>(in);
            for (size_t i = 0; i < count; ++i)
                out[i] = float(s[i]) * (1.0f / 128.0f);
            break;
        }
        case kSoundFormatPCM16:
        {
            const int16_t* s = static_cast<const int16_t*>(in);
            for (size_t i = 0; i < count; ++i)
                out[i] = float(s[i]) * (1.0f / 32768.0f);
            break;
        }
        case kSoundFormatPCM24:
        {
            const uint8_t* b = static_cast<const uint8_t*>(in);
            for (size_t i = 0; i < count; ++i, b += 3)
            {
                // Builds the value in the top 24 bits, then shifts it down so that the sign bit is
                // carried along. The bytes 00 00 80 give 0x80000000, then -8388608, which scales
                // to -1.0.
                const int32_t v = int32_t(uint32_t(b[0]) << 8 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 24) >> 8;
                out[i] = float(v) * (1.0f / 8388608.0f);
            }
            break;
        }
        case kSoundFormatPCM32:
        {
            const int32_t* s = static_cast<const int32_t*>(in);
            for (size_t i = 0; i < count; ++i)
                out[i] = float(double(s[i]) * (1.0 / 2147483648.0));
            break;
        }
        case kSoundFormatPCMFloat: memcpy(out, in, count * sizeof(float)); break;
        // Formats that are not PCM come out as silence, without reading the input.
        default: memset(out, 0, count * sizeof(float)); break;
    }
}

void FloatToPCM16(const float* in, int16_t* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // Uses the same scale as PCMToFloat, so 16-bit samples survive the round trip unchanged.
        // 0.5 gives 16384, while 1.0 gives 32768, which does not fit and is held at 32767. The
        // limits are applied before the conversion because louder input would otherwise wrap to
        // the opposite sign.
        const float v = in[i] * 32768.0f;
        out[i] = v >= 32767.0f ? int16_t(32767) : v <= -32768.0f ? int16_t(-32768) : int16_t(lrintf(v));
    }
}
} // namespace Internal
} // namespace AudioKit
