#pragma once

// A 32-bit mask stored as one field (layer masks, culling masks): type
// "BitField", version 2, child "m_Bits" ("UInt32", meta flags 0x400001).

#include "Runtime/Serialize/SerializeTypes.h"

struct BitField
{
    UInt32 m_Bits;

    BitField() : m_Bits(0) {}
    explicit BitField(UInt32 bits) : m_Bits(bits) {}
    operator UInt32() const { return m_Bits; }
    BitField& operator=(UInt32 bits)
    {
        m_Bits = bits;
        return *this;
    }
};
