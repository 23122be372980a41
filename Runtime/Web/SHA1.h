#pragma once

// SHA-1 (FIPS 180-1), used to name entries of the web-stream disk cache.

#include <cstddef>
#include <cstdint>
#include <string>

struct SHA1Digest
{
    uint8_t bytes[20];
};

SHA1Digest ComputeSHA1(const void* data, size_t size);
// The digest as 40 lower-case hex digits.
std::string SHA1Hex(const std::string& text);
