#include "Runtime/Network/NetworkViewID.h"

#include <cstdio>

using PeerKit::BitStream;

namespace
{
// An n-bit field as the bit stream's right-aligned write of the value's
// little-endian storage: the low byte first.
void WriteField(BitStream& stream, uint32_t value, uint32_t bits)
{
    const uint8_t stored[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    stream.WriteBits(stored, bits);
}

uint32_t ReadField(BitStream& stream, uint32_t bits)
{
    uint8_t stored[4] = {};
    stream.ReadBits(stored, bits);
    return uint32_t(stored[0]) | (uint32_t(stored[1]) << 8) | (uint32_t(stored[2]) << 16) |
           (uint32_t(stored[3]) << 24);
}
} // namespace

bool NetworkViewID::Write(BitStream& stream) const
{
    if (m_Type != kAllocatedID)
    {
        if (m_ID < 1024 && m_LevelPrefix <= 15)
        {
            stream.WriteBit(false);
            stream.WriteBit(false);
            WriteField(stream, m_LevelPrefix, 4);
            WriteField(stream, m_ID, 10);
            return true;
        }
        if (m_ID < 16384 && m_LevelPrefix < 32768)
        {
            stream.WriteBit(true);
            stream.WriteBit(false);
            stream.WriteBit(false);
            WriteField(stream, m_LevelPrefix, 15);
            WriteField(stream, m_ID, 14);
            return true;
        }
        return false;
    }
    if (m_ID < 16384)
    {
        stream.WriteBit(false);
        stream.WriteBit(true);
        WriteField(stream, m_ID, 14);
        return true;
    }
    if (m_ID <= 0x1FFFFFFFu)
    {
        stream.WriteBit(true);
        stream.WriteBit(false);
        stream.WriteBit(true);
        WriteField(stream, m_ID, 29);
        return true;
    }
    return false;
}

bool NetworkViewID::Read(BitStream& stream)
{
    *this = NetworkViewID();
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool longForm = false, wide = false, allocated = false;
    stream.ReadBit(longForm);
    uint32_t size = 16;
    if (longForm)
    {
        stream.ReadBit(wide);
        size = wide ? 64 : 32;
        if (stream.GetNumberOfUnreadBits() < size - 2)
            return false;
    }
    // The 64-bit form is reserved: nobody writes it, so it is no valid ID.
    if (size == 64)
        return false;
    stream.ReadBit(allocated);
    if (allocated)
    {
        m_Type = kAllocatedID;
        m_ID = ReadField(stream, size == 16 ? 14 : 29);
        return true;
    }
    m_Type = kSceneID;
    m_LevelPrefix = ReadField(stream, size == 16 ? 4 : 15);
    m_ID = ReadField(stream, size == 16 ? 10 : 14);
    return true;
}

std::string NetworkViewID::ToString() const
{
    char text[128];
    if (m_Type == kSceneID)
        std::snprintf(text, sizeof(text), "SceneID: %lu Level Prefix: %lu", (unsigned long)m_ID,
                      (unsigned long)m_LevelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %ld", (long)m_ID);
    return text;
}
