// Creating sounds: decoded samples, compressed samples, streams from memory
// or a file range, and user sounds. Decoding runs outside the mixer lock; the
// new sound enters the table under it.

#include "External/audiokit/Internal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace AudioKit
{
namespace Internal
{
namespace
{
// Frames a sample of known length is first given room for (about 24 s at 44.1 kHz).
const size_t kFirstSampleFrames = size_t(1) << 20;

// Relies on the enum keeping the PCM formats in one unbroken run from kSoundFormatPCM8 to
// kSoundFormatPCMFloat.
bool IsPCMFormat(SoundFormat format) { return format >= kSoundFormatPCM8 && format <= kSoundFormatPCMFloat; }

// Decodes the whole sound into its native format.
Result DecodeSample(Decoder& decoder, SoundData& data)
{
    const DecoderInfo& info = decoder.Info();
    const size_t frameBytes = size_t(BytesPerSample(info.nativeFormat) * info.channels);
    if (frameBytes == 0)
        return kErrFormat;
    // The length a file announces is believed only as far as its frames come:
    // a damaged header's billions of frames are not reserved up front.
    const size_t announced = size_t(std::min<uint64_t>(info.frames, SIZE_MAX / frameBytes));
    // With an announced length the buffer starts at that length or at kFirstSampleFrames,
    // whichever is smaller; without one it starts at one second of sound. An announced 3,000,000
    // frames gives capacities of 1,048,576, then 2,097,152, then 3,000,000, each step taken only
    // once the frames so far have filled the buffer.
    size_t capacity = announced != 0 ? std::min<size_t>(announced, kFirstSampleFrames) : size_t(info.rate);
    size_t frames = 0;
    for (;;)
    {
        data.samples.resize(capacity * frameBytes);
        const long got = decoder.ReadNative(data.samples.data() + frames * frameBytes, long(capacity - frames));
        // The end of the sound and a failed read both end the loop, and the frames decoded so far
        // are kept as the sample.
        if (got <= 0)
            break;
        frames += size_t(got);
        if (frames == capacity)
        {
            // Checked before growing, because capacity cannot pass the announced length and the
            // next read would ask for zero frames.
            if (announced != 0 && frames >= announced)
                break;
            capacity = announced != 0 ? std::min(capacity * 2, announced) : capacity * 2;
        }
    }
    data.samples.resize(frames * frameBytes);
    data.samples.shrink_to_fit();
    // Replaces the announced count the caller stored, which may be larger than what was decoded or
    // zero.
    data.frames = frames;
    data.format = info.nativeFormat;
    data.bits = BytesPerSample(info.nativeFormat) * 8;
    return kOK;
}

// Reads from the start to the end; anything shorter than the source's stated size counts as a bad
// file.
Result ReadAll(ByteSource& source, std::vector<uint8_t>& out)
{
    out.resize(size_t(source.Size()));
    source.Seek(0, SEEK_SET);
    return source.Read(out.data(), out.size()) == out.size() ? kOK : kErrFileBad;
}
} // namespace

// Settles the mode flags, opens a decoder on memory or a file, then stores the sound in one of
// three forms: a stream keeps the decoder, a compressed sample keeps the encoded bytes, and a
// plain sample keeps the decoded frames. On an error before insertion, *sound stays an empty
// handle and the unique_ptr frees the data.
Result SystemImpl::CreateSoundData(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound* sound)
{
    if (sound == nullptr || nameOrData == nullptr)
        return kErrInvalidParam;
    *sound = Sound();
    if (info != nullptr && info->cbsize != int(sizeof(CreateSoundExInfo)))
        return kErrInvalidParam;
    {
        // Held just for this check, so that opening and decoding do not stall the mixer.
        // InsertSound checks again, as the system may be closed in between.
        std::lock_guard<std::recursive_mutex> lock(mutex);
        if (!initialized)
            return kErrUninitialized;
    }
    std::unique_ptr<SoundData> data(new SoundData());
    data->mode = mode;
    // Gives the sound a definite loop mode and, below, a definite 2D or 3D mode when the caller
    // named neither.
    if ((mode & (kModeLoopOff | kModeLoopNormal)) == 0)
        data->mode |= kModeLoopOff;
    if ((mode & (kMode2D | kMode3D)) == 0)
        data->mode |= kMode2D;
    data->userData = info != nullptr ? info->userdata : nullptr;
    data->isStream = (mode & kModeCreateStream) != 0;

    if (mode & kModeOpenUser)
        return CreateUserSound(std::move(data), info, sound);

    SourceOpener opener;
    SharedBytes bytes;
    if (mode & kModeOpenMemory)
    {
        // A bare pointer carries no size, so the length from the info record is required here; for
        // a file, zero is passed on.
        if (info == nullptr || info->length == 0)
            return kErrInvalidParam;
        const uint8_t* begin = reinterpret_cast<const uint8_t*>(nameOrData);
        // Copies the caller's bytes, so the caller's buffer is not needed after this call. The
        // shared pointer lets the opener and the sound hold the same copy.
        bytes = std::make_shared<const std::vector<uint8_t>>(begin, begin + info->length);
        opener = [bytes](Result* result) {
            *result = kOK;
            return OpenMemorySource(bytes);
        };
    }
    else
    {
        data->fileName = nameOrData;
        data->fileOffset = info != nullptr ? info->fileoffset : 0;
        data->fileLength = info != nullptr ? info->length : 0;
        const std::string path = data->fileName;
        const uint64_t offset = data->fileOffset, length = data->fileLength;
        opener = [path, offset, length](Result* result) { return OpenFileSource(path, offset, length, result); };
    }
    const SoundType suggested = info != nullptr ? info->suggestedsoundtype : kSoundTypeUnknown;
    Result result = kOK;
    std::unique_ptr<Decoder> decoder = OpenDecoder(opener, suggested, (mode & kModeMPEGSearch) != 0, &result);
    if (decoder == nullptr)
        return result;
    const DecoderInfo decoded = decoder->Info();
    data->type = suggested == kSoundTypeAudioQueue ? kSoundTypeAudioQueue : decoded.type;
    data->channels = decoded.channels;
    data->frequency = float(decoded.rate);
    data->frames = decoded.frames;
    data->bits = decoded.bits;
    data->format = decoded.nativeFormat;

    // Only MPEG data can stay encoded; for other types the compressed flag has no effect and the
    // sound is decoded in full.
    const bool mpeg = decoded.type == kSoundTypeMPEG;
    if (data->isStream)
    {
        data->memoryUsed = decoder->MemoryUsed() + (bytes ? bytes->size() : 0);
        data->encoded = bytes;
        data->streamDecoder = std::move(decoder);
    }
    else if ((mode & kModeCreateCompressedSample) && mpeg)
    {
        // Kept encoded; each channel decodes its own copy.
        if (!bytes)
        {
            // The decoder has consumed its own source, so a file is opened a second time and read
            // whole. Memory sounds skip this, as their bytes are already held.
            std::unique_ptr<ByteSource> source = opener(&result);
            std::vector<uint8_t> read;
            if (source == nullptr || (result = ReadAll(*source, read)) != kOK)
                return result;
            bytes = std::make_shared<const std::vector<uint8_t>>(std::move(read));
        }
        data->isCompressed = true;
        data->format = kSoundFormatMPEG;
        data->encoded = bytes;
        data->memoryUsed = bytes->size();
    }
    else
    {
        if ((result = DecodeSample(*decoder, *data)) != kOK)
            return result;
        data->memoryUsed = data->samples.size();
    }
    return InsertSound(std::move(data), sound);
}

// Builds a sound whose frames come from the caller's callbacks. The format fields must be valid
// before frameBytes is computed, since it is a divisor.
Result SystemImpl::CreateUserSound(std::unique_ptr<SoundData> data, CreateSoundExInfo* info, Sound* sound)
{
    if (info == nullptr || info->numchannels < 1 || info->numchannels > kMaxSoundChannels ||
        info->defaultfrequency < 1 || !IsPCMFormat(info->format) || info->length == 0)
        return kErrInvalidParam;
    data->type = kSoundTypeUser;
    data->format = info->format;
    data->channels = info->numchannels;
    data->bits = BytesPerSample(info->format) * 8;
    data->frequency = float(info->defaultfrequency);
    const size_t frameBytes = size_t(BytesPerSample(info->format) * info->numchannels);
    // The length is in bytes, and a trailing part of a frame is dropped: 10 bytes of 16-bit
    // stereo, at 4 bytes a frame, give 2 frames. Less than one frame is refused below.
    data->frames = info->length / frameBytes;
    if (data->frames == 0)
        return kErrInvalidParam;
    const bool stream = data->isStream;
    // Ownership moves to the table on the next step, so the plain pointer is kept to finish the
    // sound afterwards.
    SoundData* raw = data.get();
    // In the table before the callbacks run: they ask the sound for its user data.
    const Result inserted = InsertSound(std::move(data), sound);
    if (inserted != kOK)
        return inserted;
    std::unique_ptr<Decoder> decoder = OpenUserDecoder(*sound, raw->channels, int(raw->frequency), raw->format,
                                                       raw->frames, info->pcmreadcallback, info->pcmsetposcallback);
    if (stream)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        raw->streamDecoder = std::move(decoder);
        return kOK;
    }
    // A user sample is read once, whole, now.
    std::vector<uint8_t> samples(size_t(raw->frames) * frameBytes);
    // Runs the read callback without the mixer lock. Frames it does not deliver stay as the zero
    // bytes the vector was created with.
    decoder->ReadNative(samples.data(), long(raw->frames));
    std::lock_guard<std::recursive_mutex> lock(mutex);
    // The sound may have been released while the callback ran, so it is looked up again before raw
    // is touched.
    if (sounds.Find(sound->GetHandleID().object) != raw)
        return kErrInvalidHandle;
    raw->samples = std::move(samples);
    raw->memoryUsed = raw->samples.size();
    // The sound entered the table with no sample memory counted, so its size is added here.
    AccountSoundMemory(int64_t(raw->memoryUsed));
    return kOK;
}

// Gives the sound its id and handle and counts its memory. The initialized test is repeated under
// the lock because close() may have emptied the tables while the sound was being decoded.
Result SystemImpl::InsertSound(std::unique_ptr<SoundData> data, Sound* sound)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (!initialized)
        return kErrUninitialized;
    SoundData* raw = data.get();
    const size_t memory = raw->memoryUsed;
    raw->id = sounds.Insert(data);
    if (raw->id == 0)
        return kErrMemory;
    AccountSoundMemory(int64_t(memory));
    HandleID id;
    id.system = handleID;
    id.object = raw->id;
    *sound = Sound::FromHandleID(id);
    return kOK;
}
} // namespace Internal
} // namespace AudioKit
