#pragma once

#include "Runtime/Math/Color.h"

#include <cstdint>

// Colour gradient of up to eight colour keys and eight alpha keys. Key i's
// colour is the r, g, b of m_Keys[i]; alpha key i's value is the a of
// m_Keys[i]. Key times are 16-bit: 0..65535 stands for 0..1.
class Gradient
{
public:
    enum { kMaxNumKeys = 8 };

    Gradient() { Reset(); }

    // Two colour keys and two alpha keys, white with alpha 255, at times 0 and
    // 65535; unused keys and times 0.
    void Reset();

    // The colour at t (clamped to [0, 1]): rgb interpolated between the colour
    // keys around t, alpha between the alpha keys around t; the first key's
    // value before the first key, the last key's after the last.
    ColorRGBA32 Evaluate(float t) const;
    ColorRGBAf EvaluateColor(float t) const { return Evaluate(t).ToColorf(); }

    // Key accessors (counts are clamped to 1..8 when read).
    ColorRGBA32& GetKey(int i) { return m_Keys[i]; }
    const ColorRGBA32& GetKey(int i) const { return m_Keys[i]; }
    std::uint16_t& GetColorTime(int i) { return m_ColorTimes[i]; }
    std::uint16_t& GetAlphaTime(int i) { return m_AlphaTimes[i]; }
    void SetNumColorKeys(int n) { m_NumColorKeys = static_cast<std::uint8_t>(n); }
    void SetNumAlphaKeys(int n) { m_NumAlphaKeys = static_cast<std::uint8_t>(n); }
    int GetNumColorKeys() const { return m_NumColorKeys; }
    int GetNumAlphaKeys() const { return m_NumAlphaKeys; }

    // Serialised fields, in file order.
    ColorRGBA32 m_Keys[kMaxNumKeys];
    std::uint16_t m_ColorTimes[kMaxNumKeys];
    std::uint16_t m_AlphaTimes[kMaxNumKeys];
    std::uint8_t m_NumColorKeys;
    std::uint8_t m_NumAlphaKeys;
};
