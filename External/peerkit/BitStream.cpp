#include "BitStream.h"

#include <cstring>

namespace PeerKit
{
BitStream::BitStream(const uint8_t* data, size_t byteCount) : m_Data(data, data + byteCount)
{
    m_BitsUsed = uint32_t(byteCount * 8);
}

void BitStream::Reset()
{
    m_Data.clear();
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void BitStream::WriteBit(bool bit)
{
    if (m_BitsUsed % 8 == 0)
        m_Data.push_back(0);
    if (bit)
        m_Data[m_BitsUsed / 8] |= uint8_t(0x80u >> (m_BitsUsed % 8));
    ++m_BitsUsed;
}

void BitStream::WriteBits(const uint8_t* input, uint32_t bitCount, bool rightAligned)
{
    // Whole bytes a byte at a time (shifted into place when the stream is
    // not on a byte boundary), then the bits of the last one.
    const uint32_t whole = bitCount / 8;
    const uint32_t shift = m_BitsUsed % 8;
    if (shift == 0)
        m_Data.insert(m_Data.end(), input, input + whole);
    else if (whole > 0)
    {
        // The partial last byte takes the first byte's high bits; each byte
        // after it the rest of one and the start of the next.
        const size_t at = m_Data.size() - 1;
        m_Data.resize(m_Data.size() + whole);
        uint8_t* out = m_Data.data() + at;
        for (uint32_t i = 0; i < whole; ++i)
        {
            out[i] |= uint8_t(input[i] >> shift);
            out[i + 1] = uint8_t(input[i] << (8 - shift));
        }
    }
    m_BitsUsed += whole * 8;
    const uint32_t rest = bitCount % 8;
    if (rest == 0)
        return;
    uint8_t byte = input[whole];
    if (rightAligned)
        byte = uint8_t(byte << (8 - rest));
    for (uint32_t i = 0; i < rest; ++i)
        WriteBit((byte & (0x80u >> i)) != 0);
}

void BitStream::WriteU8(uint8_t v)
{
    WriteBits(&v, 8);
}

void BitStream::WriteU16(uint16_t v)
{
    WriteU8(uint8_t(v >> 8));
    WriteU8(uint8_t(v));
}

void BitStream::WriteU32(uint32_t v)
{
    WriteU16(uint16_t(v >> 16));
    WriteU16(uint16_t(v));
}

void BitStream::WriteU64(uint64_t v)
{
    WriteU32(uint32_t(v >> 32));
    WriteU32(uint32_t(v));
}

void BitStream::WriteFloat(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    WriteU32(bits);
}

void BitStream::WriteBytes(const uint8_t* bytes, size_t count)
{
    if (m_BitsUsed % 8 == 0)
    {
        m_Data.insert(m_Data.end(), bytes, bytes + count);
        m_BitsUsed += uint32_t(count * 8);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        WriteU8(bytes[i]);
}

void BitStream::WriteUnread(BitStream& from)
{
    const uint32_t count = from.GetNumberOfUnreadBits();
    std::vector<uint8_t> bits((count + 7) / 8);
    from.ReadBits(bits.data(), count, false);
    WriteBits(bits.data(), count, false);
}

void BitStream::WriteString(const std::string& text)
{
    const size_t count = text.size() > 0xFFFF ? 0xFFFF : text.size();
    WriteU16(uint16_t(count));
    WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), count);
}

bool BitStream::ReadBit(bool& bit)
{
    if (m_ReadOffset >= m_BitsUsed)
        return false;
    bit = (m_Data[m_ReadOffset / 8] & (0x80u >> (m_ReadOffset % 8))) != 0;
    ++m_ReadOffset;
    return true;
}

bool BitStream::ReadBits(uint8_t* output, uint32_t bitCount, bool rightAligned)
{
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    const uint32_t whole = bitCount / 8;
    const uint32_t shift = m_ReadOffset % 8;
    const uint8_t* at = m_Data.data() + m_ReadOffset / 8;
    if (shift == 0)
        std::memcpy(output, at, whole);
    else
        for (uint32_t i = 0; i < whole; ++i)
            output[i] = uint8_t(at[i] << shift | at[i + 1] >> (8 - shift));
    m_ReadOffset += whole * 8;
    const uint32_t rest = bitCount % 8;
    if (rest == 0)
        return true;
    uint8_t byte = 0;
    for (uint32_t i = 0; i < rest; ++i)
    {
        bool bit = false;
        ReadBit(bit);
        byte = uint8_t((byte << 1) | (bit ? 1 : 0));
    }
    output[whole] = rightAligned ? byte : uint8_t(byte << (8 - rest));
    return true;
}

bool BitStream::ReadU8(uint8_t& v)
{
    return ReadBits(&v, 8);
}

bool BitStream::ReadU16(uint16_t& v)
{
    uint8_t b[2];
    if (!ReadBits(b, 16))
        return false;
    v = uint16_t((b[0] << 8) | b[1]);
    return true;
}

bool BitStream::ReadU32(uint32_t& v)
{
    uint8_t b[4];
    if (!ReadBits(b, 32))
        return false;
    v = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    return true;
}

bool BitStream::ReadI32(int32_t& v)
{
    uint32_t u;
    if (!ReadU32(u))
        return false;
    v = int32_t(u);
    return true;
}

bool BitStream::ReadU64(uint64_t& v)
{
    if (GetNumberOfUnreadBits() < 64)
        return false;
    uint32_t high = 0, low = 0;
    ReadU32(high);
    ReadU32(low);
    v = (uint64_t(high) << 32) | low;
    return true;
}

bool BitStream::ReadFloat(float& v)
{
    uint32_t bits;
    if (!ReadU32(bits))
        return false;
    std::memcpy(&v, &bits, 4);
    return true;
}

bool BitStream::ReadBytes(uint8_t* bytes, size_t count)
{
    if (GetNumberOfUnreadBits() / 8 < count)
        return false;
    if (m_ReadOffset % 8 == 0)
    {
        std::memcpy(bytes, m_Data.data() + m_ReadOffset / 8, count);
        m_ReadOffset += uint32_t(count * 8);
        return true;
    }
    for (size_t i = 0; i < count; ++i)
        ReadU8(bytes[i]);
    return true;
}

bool BitStream::ReadString(std::string& text, size_t maxBytes)
{
    const uint32_t start = m_ReadOffset;
    uint16_t count = 0;
    if (!ReadU16(count) || count > maxBytes || GetNumberOfUnreadBits() / 8 < count)
    {
        m_ReadOffset = start;
        return false;
    }
    std::string result(count, '\0');
    ReadBytes(reinterpret_cast<uint8_t*>(&result[0]), count);
    text.swap(result);
    return true;
}

bool BitStream::IgnoreBits(uint32_t count)
{
    if (GetNumberOfUnreadBits() < count)
        return false;
    m_ReadOffset += count;
    return true;
}
} // namespace PeerKit
