#pragma once

// The file form of a compressed rotation track: key times as integer steps
// of 0.01 s (each the increase over the previous key), key rotations in 32
// bits each, and the slopes quantised to 6 bits over the track's own slope
// range. Clips expand these when they are read and make them when they are
// written with compression on; in memory a clip holds only plain curves.

#include "Runtime/Filters/Mesh/PackedBitVector.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <string>

struct QuaternionCurve;

struct CompressedAnimationCurve
{
    IntBitVector m_Times;
    QuatBitVector m_Values;
    // 4 floats per key (in-slopes only, when every key's slopes agree) or 8
    // (all in-slopes, then all out-slopes).
    FloatBitVector m_Slopes;
    int m_PreInfinity = 2;
    int m_PostInfinity = 2;
    std::string m_Path;

    DECLARE_SERIALIZE_NO_PPTR(CompressedAnimationCurve)
};

template<class TransferFunction>
void CompressedAnimationCurve::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Path);
    TRANSFER(m_Times);
    TRANSFER(m_Values);
    TRANSFER(m_Slopes);
    TRANSFER(m_PreInfinity);
    TRANSFER(m_PostInfinity);
}

// Fills every field of the compressed curve from the track. Times are taken
// relative to the earliest of 0 and the first key.
void CompressQuatCurve(const QuaternionCurve& source, CompressedAnimationCurve& destination);
// Rebuilds the track's keys, infinity modes and path. A damaged curve (counts
// that disagree, or more than 8 slopes per key) is expanded only as far as
// its arrays are consistent; false when it had to be cut.
bool DecompressQuatCurve(const CompressedAnimationCurve& source, QuaternionCurve& destination);
