#pragma once

#include "Runtime/Math/FloatConversion.h"

// The sRGB transfer curves used for colours and images, one float at a time.

inline float GammaToLinearSpace(float v)
{
    if (v <= 0.04045F)
        return v / 12.92F;
    if (v < 1.0F)
        return std::pow((v + 0.055F) / 1.055F, 2.4F);
    return std::pow(v, 2.4F);
}

// The exponent is the constant 0.41666, not 1 / 2.4.
inline float LinearToGammaSpace(float v)
{
    if (v <= 0.0F)
        return 0.0F;
    if (v <= 0.0031308F)
        return 12.92F * v;
    if (v <= 1.0F)
        return 1.055F * std::pow(v, 0.41666F) - 0.055F;
    return std::pow(v, 0.41666F);
}
