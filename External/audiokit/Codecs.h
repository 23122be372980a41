#pragma once

// Decoders of the kit: WAV and AIFF (libsndfile), MPEG audio (libmpg123) and
// Ogg Vorbis (libvorbisfile), each reading through a ByteSource (a copy of
// the bytes in memory, or a range of a file), plus the decoder of user sounds
// that asks the caller's PCM callbacks.

#include "External/audiokit/AudioKit.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace AudioKit
{
namespace Internal
{
// Bytes a decoder reads, with a seekable position.
class ByteSource
{
public:
    virtual ~ByteSource() {}
    // Reads up to `size` bytes; answers the count read (0 at the end).
    virtual size_t Read(void* out, size_t size) = 0;
    // whence: SEEK_SET, SEEK_CUR, SEEK_END. False when the position is outside.
    virtual bool Seek(int64_t offset, int whence) = 0;
    virtual int64_t Tell() const = 0;
    virtual int64_t Size() const = 0;
};

// Bytes shared with their owner (a sound keeps them while it lives).
typedef std::shared_ptr<const std::vector<uint8_t>> SharedBytes;
std::unique_ptr<ByteSource> OpenMemorySource(SharedBytes bytes);
// [offset, offset + length) of a file; length 0 means to the end of the file.
// Null when the file cannot be opened or the range is not inside it.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, uint64_t offset, uint64_t length, Result* result);

struct DecoderInfo
{
    SoundType type = kSoundTypeUnknown;
    SoundFormat nativeFormat = kSoundFormatPCM16;  // what ReadNative writes
    int channels = 0;
    int bits = 16;
    int rate = 0;
    uint64_t frames = 0;  // 0 when unknown
};

class Decoder
{
public:
    virtual ~Decoder() {}
    const DecoderInfo& Info() const { return m_Info; }
    // Reads up to `frames` interleaved float frames; 0 at the end.
    virtual long Read(float* out, long frames) = 0;
    // Reads up to `frames` frames in Info().nativeFormat; 0 at the end.
    virtual long ReadNative(void* out, long frames) = 0;
    // Moves to a frame; false when it cannot.
    virtual bool Seek(uint64_t frame) = 0;
    // Bytes the decoder holds (its buffers).
    virtual size_t MemoryUsed() const { return 16384; }

protected:
    DecoderInfo m_Info;
};

// Opens a decoder over the bytes: the suggested type first, then each other
// type by its signature. kErrFormat when none reads them, kErrFileBad when
// the one that matched fails. `lengthSearch` scans an MPEG stream for its
// exact length.
typedef std::function<std::unique_ptr<ByteSource>(Result* result)> SourceOpener;
std::unique_ptr<Decoder> OpenDecoder(const SourceOpener& openSource, SoundType suggested, bool lengthSearch,
                                     Result* result);

// A user sound: reads call `read` with blocks of at most kUserReadBlockFrames
// frames; seeks call `setPosition`.
enum { kUserReadBlockFrames = 2048 };
std::unique_ptr<Decoder> OpenUserDecoder(Sound sound, int channels, int rate, SoundFormat format, uint64_t frames,
                                         SoundPCMReadCallback read, SoundPCMSetPositionCallback setPosition);

// Bytes per sample of a PCM format; 0 for compressed formats.
int BytesPerSample(SoundFormat format);
// Converts `count` samples of a PCM format to floats.
void PCMToFloat(SoundFormat format, const void* in, float* out, size_t count);
// Floats to 16-bit samples, rounded and saturated.
void FloatToPCM16(const float* in, int16_t* out, size_t count);
} // namespace Internal
} // namespace AudioKit
