/*
 * Computes SHA-256 over a memory buffer and converts name-to-digest maps to and from text lines.
 * Sha256Hex feeds 64-byte blocks to Compress, which updates an eight-word state in place, so
 * blocks must go in message order. FormatDigestRecord and ParseDigestRecord share one line layout:
 * the digest in the first 64 characters, two separators, and the name from offset 66. A change to
 * that layout has to be made in both.
 */
#include "Runtime/Utilities/FileDigest.h"

#include <cstring>

namespace
{
// FIPS 180-4: the first 32 bits of the fractional parts of the cube roots
// of the first 64 primes.
const uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Rotates right. bits must be 1 to 31, since shifting a 32-bit value by 32 is undefined.
uint32_t Rotate(uint32_t value, int bits)
{
    return (value >> bits) | (value << (32 - bits));
}

void Compress(uint32_t (&state)[8], const uint8_t* block)
{
    uint32_t w[64];
    // Words are read big-endian whatever the machine's byte order: bytes 61 62 63 80 (hex) give
    // 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
               block[4 * i + 3];
    for (int i = 16; i < 64; ++i)
    {
        const uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6],
             h = state[7];
    for (int i = 0; i < 64; ++i)
    {
        const uint32_t t1 = h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The order matters: each variable takes its neighbour's old value before that neighbour
        // is overwritten. All sums wrap modulo 2^32, as the algorithm requires.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding the result to the previous state, rather than replacing it, chains this block to
    // those before it.
    const uint32_t add[8] = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i)
        state[i] += add[i];
}

// Upper-case digits are refused, so digests that pass can be compared as plain strings.
bool IsLowerHex(const std::string& text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}
} // namespace

std::string Sha256Hex(const void* data, size_t size)
{
    uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t at = 0;
    for (; at + 64 <= size; at += 64)
        Compress(state, bytes + at);
    // The rest, a one bit, zeros, and the length in bits (big-endian) end the message.
    uint8_t tail[128] = {};
    const size_t rest = size - at;
    // The test keeps memcpy from being called with a null pointer when data is null and size is 0.
    if (rest > 0)
        std::memcpy(tail, bytes + at, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the 8-byte length need 9 bytes after the rest. A rest of 55 just fills one
    // block (55 + 9 = 64); 56 needs a second.
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bits = uint64_t(size) * 8;
    // Writes the length from the last byte backwards: 3 bytes of input are 24 bits, so tail[63]
    // becomes 24 and the seven bytes before it 0.
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = uint8_t(bits >> (8 * i));
    for (size_t block = 0; block < tailSize; block += 64)
        Compress(state, tail + block);
    static const char kHex[] = "0123456789abcdef";
    std::string hex(64, '0');
    for (int i = 0; i < 32; ++i)
    {
        // Takes the most significant byte of each word first: i = 5 reads state[1] shifted right
        // by 16.
        const uint8_t byte = uint8_t(state[i / 4] >> (24 - 8 * (i % 4)));
        hex[2 * i] = kHex[byte >> 4];
        hex[2 * i + 1] = kHex[byte & 15];
    }
    return hex;
}

std::string FormatDigestRecord(const DigestRecord& record)
{
    std::string text;
    // The map iterates in name order, so equal records give identical text.
    for (const auto& entry : record)
        text += entry.second + "  " + entry.first + "\n";
    return text;
}

// A malformed line does not stop the parse: later lines are still read, and record keeps the
// well-formed ones even when the result is false. Empty text gives an empty record and true, while
// a blank line counts as malformed.
bool ParseDigestRecord(const std::string& text, DigestRecord& record, std::string& problem)
{
    record.clear();
    problem.clear();
    int number = 0;
    for (size_t at = 0; at < text.size();)
    {
        // Every line ends with its newline: one without was cut short.
        const size_t end = text.find('\n', at);
        ++number;
        if (end == std::string::npos)
        {
            if (problem.empty())
                problem = "line " + std::to_string(number) + " is cut short";
            break;
        }
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // sha256sum marks a file read in binary mode with '*' in place of the second space.
        const bool formed = line.size() > 66 && IsLowerHex(line.substr(0, 64)) && line[64] == ' ' &&
                            (line[65] == ' ' || line[65] == '*') && line.find('\0') == std::string::npos;
        // A name that occurs twice keeps its last digest.
        if (formed)
            record[line.substr(66)] = line.substr(0, 64);
        else if (problem.empty())
            problem = "line " + std::to_string(number) + " is not a digest and a file name";
    }
    return problem.empty();
}
