#pragma once

// Bit streams of the peer layer: fields follow each other bit by bit with no
// padding, each byte filled from its most significant bit; integers and
// floats go out in big-endian byte order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace PeerKit
{
class BitStream
{
public:
    BitStream() = default;
    // A stream holding a copy of the bytes (all their bits readable).
    BitStream(const uint8_t* data, size_t byteCount);

    void Reset();
    void ResetReadPointer() { m_ReadOffset = 0; }

    // Writing.
    void WriteBit(bool bit);
    // The low bitCount bits of the bytes at input: whole bytes first, each
    // most significant bit first; the last partial byte's low bits when
    // rightAligned, else its high bits.
    void WriteBits(const uint8_t* input, uint32_t bitCount, bool rightAligned = true);
    void WriteU8(uint8_t v);
    void WriteU16(uint16_t v);
    void WriteU32(uint32_t v);
    void WriteI32(int32_t v) { WriteU32(uint32_t(v)); }
    void WriteU64(uint64_t v);
    void WriteFloat(float v);
    void WriteBytes(const uint8_t* bytes, size_t count);
    // Every unread bit of another stream.
    void WriteUnread(BitStream& from);
    // Our string form: a 16-bit big-endian byte count, then the bytes.
    void WriteString(const std::string& text);

    // Reading: false, with the value left as it was, when too few bits remain.
    bool ReadBit(bool& bit);
    bool ReadBits(uint8_t* output, uint32_t bitCount, bool rightAligned = true);
    bool ReadU8(uint8_t& v);
    bool ReadU16(uint16_t& v);
    bool ReadU32(uint32_t& v);
    bool ReadI32(int32_t& v);
    bool ReadU64(uint64_t& v);
    bool ReadFloat(float& v);
    bool ReadBytes(uint8_t* bytes, size_t count);
    // Refuses texts longer than maxBytes.
    bool ReadString(std::string& text, size_t maxBytes = 4096);
    bool IgnoreBits(uint32_t count);

    uint32_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    uint32_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    uint32_t GetReadOffset() const { return m_ReadOffset; }
    void SetReadOffset(uint32_t bit) { m_ReadOffset = bit <= m_BitsUsed ? bit : m_BitsUsed; }
    uint32_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    const uint8_t* GetData() const { return m_Data.data(); }

private:
    std::vector<uint8_t> m_Data;
    uint32_t m_BitsUsed = 0;
    uint32_t m_ReadOffset = 0;
};
} // namespace PeerKit
