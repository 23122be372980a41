#include "Runtime/Math/Gradient.h"

void Gradient::Reset()
{
    for (int i = 0; i < kMaxNumKeys; ++i)
    {
        m_Keys[i] = ColorRGBA32(0, 0, 0, 0);
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = 65535;
    m_AlphaTimes[1] = 65535;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

namespace
{
// Finds the keys around `time` among the first `count` keys and returns the
// blend factor between them in *weight (0 picks `lo`, 1 picks `hi`).
void FindKeys(const std::uint16_t* times, int count, std::uint32_t time, int* lo, int* hi, float* weight)
{
    // A stored count outside 1..8 (corrupt data) is clamped so that only
    // existing keys are read.
    if (count < 1)
        count = 1;
    if (count > Gradient::kMaxNumKeys)
        count = Gradient::kMaxNumKeys;

    if (time <= times[0])
    {
        *lo = *hi = 0;
        *weight = 0.0F;
        return;
    }
    for (int i = 1; i < count; ++i)
    {
        if (time <= times[i])
        {
            *lo = i - 1;
            *hi = i;
            std::uint32_t span = std::uint32_t(times[i]) - times[i - 1];
            // Unsorted or equal times give the later key.
            *weight = times[i] > times[i - 1] ? float(time - times[i - 1]) / float(span) : 1.0F;
            return;
        }
    }
    *lo = *hi = count - 1;
    *weight = 0.0F;
}

inline std::uint8_t Blend(std::uint8_t a, std::uint8_t b, float w)
{
    return static_cast<std::uint8_t>(float(a) + (float(b) - float(a)) * w + 0.5F);
}
}

ColorRGBA32 Gradient::Evaluate(float t) const
{
    std::uint32_t time = static_cast<std::uint32_t>(clamp01(t) * 65535.0F + 0.5F);

    int lo, hi;
    float w;
    ColorRGBA32 result;
    FindKeys(m_ColorTimes, m_NumColorKeys, time, &lo, &hi, &w);
    result.r = Blend(m_Keys[lo].r, m_Keys[hi].r, w);
    result.g = Blend(m_Keys[lo].g, m_Keys[hi].g, w);
    result.b = Blend(m_Keys[lo].b, m_Keys[hi].b, w);
    FindKeys(m_AlphaTimes, m_NumAlphaKeys, time, &lo, &hi, &w);
    result.a = Blend(m_Keys[lo].a, m_Keys[hi].a, w);
    return result;
}
