/*
 * Computes a SHA-1 digest over a buffer held whole in memory and can spell it out in hex.
 * ComputeSHA1 keeps the five-word state on its own stack, runs ProcessBlock over the full 64-byte
 * blocks in order, then over a padded copy of the remainder, and writes the state out big-endian.
 * Calls share no mutable state.
 */
#include "Runtime/Web/SHA1.h"

#include <cstring>
#include <vector>

namespace
{
// bits must lie between 1 and 31: with 0 the right shift would be by 32, which is undefined for a
// 32-bit value.
uint32_t Rotate(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

void ProcessBlock(const uint8_t* block, uint32_t h[5])
{
    uint32_t w[80];
    // The words are put together byte by byte in big-endian order, so neither the host's byte
    // order nor the alignment of block matters.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t(block[i * 4]) << 24) | (uint32_t(block[i * 4 + 1]) << 16) | (uint32_t(block[i * 4 + 2]) << 8) |
               uint32_t(block[i * 4 + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i)
    {
        uint32_t f, k;
        if (i < 20)
        {
            f = (b & c) | (~b & d);
            k = 0x5a827999;
        }
        else if (i < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ed9eba1;
        }
        else if (i < 60)
        {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8f1bbcdc;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xca62c1d6;
        }
        uint32_t t = Rotate(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotate(b, 30);
        b = a;
        a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}
} // namespace

SHA1Digest ComputeSHA1(const void* data, size_t size)
{
    uint32_t h[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t full = size / 64 * 64;
    for (size_t i = 0; i < full; i += 64)
        ProcessBlock(bytes + i, h);

    // The last bytes, a 1 bit, zeros and the bit length in the final 8 bytes.
    uint8_t tail[128] = {};
    size_t rest = size - full;
    // With a size of 0, data may be null: the block loop and this copy are both skipped.
    if (rest > 0)
        std::memcpy(tail, bytes + full, rest);
    tail[rest] = 0x80;
    // The padding takes at least nine bytes after the rest: 55 left-over bytes make 64 and fit one
    // block, 56 make 65 and need two.
    size_t tailSize = rest + 1 + 8 <= 64 ? 64 : 128;
    uint64_t bits = uint64_t(size) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = uint8_t(bits >> (8 * i));
    for (size_t i = 0; i < tailSize; i += 64)
        ProcessBlock(tail + i, h);

    SHA1Digest digest;
    for (int i = 0; i < 5; ++i)
    {
        digest.bytes[i * 4] = uint8_t(h[i] >> 24);
        digest.bytes[i * 4 + 1] = uint8_t(h[i] >> 16);
        digest.bytes[i * 4 + 2] = uint8_t(h[i] >> 8);
        digest.bytes[i * 4 + 3] = uint8_t(h[i]);
    }
    return digest;
}

std::string SHA1Hex(const std::string& text)
{
    SHA1Digest digest = ComputeSHA1(text.data(), text.size());
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : digest.bytes)
    {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}
