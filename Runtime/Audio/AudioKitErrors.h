#pragma once

// Reporting of failed audio-kit calls: the kit's message for the result code,
// logged at the engine's file and line without a context object.

#include "External/audiokit/AudioKit.h"
#include "Runtime/Utilities/LogAssert.h"

// Reports the result when it is a failure; answers whether it succeeded.
inline bool CheckKitResult(AudioKit::Result result, const char* file, int line)
{
    if (result == AudioKit::kOK)
        return true;
    ReportMessage(AudioKit::GetErrorText(result), 0, file, line, kError, 0, 0);
    return false;
}
#define AUDIO_CHECK(call) CheckKitResult((call), __FILE__, __LINE__)

// Kit vectors from engine vectors and back.
#include "Runtime/Math/Vector3.h"
inline AudioKit::Vector ToKitVector(const Vector3f& v) { return AudioKit::Vector{v.x, v.y, v.z}; }
