/*
 * Converts runs of samples between linear PCM and 32-bit floats. Both directions switch on the
 * format once and then loop over tightly packed samples, scaling by a power of two so that the
 * most negative integer matches -1.0. The way to integers runs through one clamping helper, while
 * float data is copied as it is. Neither direction knows the room at its destination, so the
 * caller must size it, with the bytes per sample from the switch in between.
 */
#include "Runtime/Audio/Utilities/AudioConversion.h"

#include "External/audiokit/AudioKit.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// value x scale, truncated toward zero, within [minimum, maximum].
int64_t Saturate(float value, double scale, int64_t minimum, int64_t maximum)
{
    // Double holds the scaled value and the 32-bit limits exactly; in float, 2147483647 would
    // round up to 2147483648.
    const double scaled = double(value) * scale;
    // Only NaN differs from itself. It would fail both range tests below and reach the integer
    // cast, which is undefined for it, so it becomes silence.
    if (!(scaled == scaled))
        return 0;
    if (scaled <= double(minimum))
        return minimum;
    // For 16 bits, 1.0 scales to 32768 and is held at 32767, while -1.0 gives exactly -32768.
    // Infinities end at the limits too.
    if (scaled >= double(maximum))
        return maximum;
    return int64_t(std::trunc(scaled));
}
} // namespace

int PCMSampleBytes(int format)
{
    switch (format)
    {
        case AudioKit::kSoundFormatPCM8: return 1;
        case AudioKit::kSoundFormatPCM16: return 2;
        case AudioKit::kSoundFormatPCM24: return 3;
        case AudioKit::kSoundFormatPCM32:
        case AudioKit::kSoundFormatPCMFloat: return 4;
        default: return 0;
    }
}

void ConvertFloatToPCM(int format, const float* begin, const float* end, void* destination)
{
    const size_t count = size_t(end - begin);
    switch (format)
    {
        case AudioKit::kSoundFormatPCM8:
        {
            int8_t* out = static_cast<int8_t*>(destination);
            for (size_t i = 0; i < count; ++i)
                out[i] = int8_t(Saturate(begin[i], 128.0, -128, 127));
            break;
        }
        case AudioKit::kSoundFormatPCM16:
        {
            int16_t* out = static_cast<int16_t*>(destination);
            for (size_t i = 0; i < count; ++i)
                out[i] = int16_t(Saturate(begin[i], 32768.0, -32768, 32767));
            break;
        }
        case AudioKit::kSoundFormatPCM32:
        {
            int32_t* out = static_cast<int32_t*>(destination);
            for (size_t i = 0; i < count; ++i)
                out[i] = int32_t(Saturate(begin[i], 2147483648.0, INT32_MIN, INT32_MAX));
            break;
        }
        case AudioKit::kSoundFormatPCMFloat: memcpy(destination, begin, count * sizeof(float)); break;
        default: break;
    }
}

bool ConvertPCMToFloat(int format, const void* begin, const void* end, float* destination)
{
    // The length is in bytes, and the divisions below drop an incomplete last sample: 7 bytes of
    // 16-bit data give 3 floats.
    const size_t bytes = size_t(static_cast<const uint8_t*>(end) - static_cast<const uint8_t*>(begin));
    switch (format)
    {
        case AudioKit::kSoundFormatPCM8:
        {
            const int8_t* in = static_cast<const int8_t*>(begin);
            // The factor is 1/128, so -128 becomes -1.0 and 127 becomes 0.9921875.
            for (size_t i = 0; i < bytes; ++i)
                destination[i] = float(in[i]) * 0.0078125f;
            return true;
        }
        case AudioKit::kSoundFormatPCM16:
        {
            const int16_t* in = static_cast<const int16_t*>(begin);
            for (size_t i = 0; i < bytes / 2; ++i)
                destination[i] = float(in[i]) * (1.0f / 32768.0f);
            return true;
        }
        case AudioKit::kSoundFormatPCM24:
        {
            const uint8_t* in = static_cast<const uint8_t*>(begin);
            for (size_t i = 0; i < bytes / 3; ++i, in += 3)
            {
                // The little-endian bytes go into the top 24 bits, so the shift back by 8 carries
                // the sign down: 00 00 80 becomes -8388608, which scales to -1.0.
                const int32_t value = int32_t(uint32_t(in[0]) << 8 | uint32_t(in[1]) << 16 | uint32_t(in[2]) << 24) >> 8;
                destination[i] = float(value) * (1.0f / 8388608.0f);
            }
            return true;
        }
        case AudioKit::kSoundFormatPCM32:
        {
            const int32_t* in = static_cast<const int32_t*>(begin);
            // A float has 24 bits of precision, so the product is taken in double and rounded
            // once. The largest sample, 2147483647, still rounds to 1.0.
            for (size_t i = 0; i < bytes / 4; ++i)
                destination[i] = float(double(in[i]) * (1.0 / 2147483648.0));
            return true;
        }
        case AudioKit::kSoundFormatPCMFloat: memcpy(destination, begin, bytes / 4 * sizeof(float)); return true;
        default: ErrorString("Conversion from this format NOT supported"); return false;
    }
}
