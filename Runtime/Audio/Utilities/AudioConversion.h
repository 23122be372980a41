#pragma once

// Conversion between the kit's linear PCM formats (AudioKit::SoundFormat)
// and 32-bit floats, as scripts see samples.

#include <cstddef>

// Floats to PCM: values times 2^(bits-1), truncated toward zero and saturated
// to the format's range (so 1.0 becomes the largest sample, not the
// smallest). 24-bit and unknown formats write nothing.
void ConvertFloatToPCM(int format, const float* begin, const float* end, void* destination);
// PCM to floats. False (with "Conversion from this format NOT supported")
// for a format that is not linear PCM; nothing is written then.
bool ConvertPCMToFloat(int format, const void* begin, const void* end, float* destination);
// Bytes of one sample of a linear PCM format; 0 for others.
int PCMSampleBytes(int format);
