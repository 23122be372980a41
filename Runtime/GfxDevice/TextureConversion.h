#pragma once

#include <cstdint>

// Pixel conversion between the uncompressed texture formats (Alpha8, ARGB4444,
// RGB24, RGBA32, ARGB32, ARGBFloat, RGB565, RGB24Alt, Alpha16, BGRA32), used
// where a texture must reach GL in another format and for readback. The
// image blitter has no layout for the float and 16-bit alpha formats, which
// uploads must still convert, so the device converts its own pixels.
bool CanConvertTextureFormat(int format);
// Copies a width x height rectangle; false (nothing written) when either format
// cannot be converted.
bool ConvertTexturePixels(int srcFormat, const std::uint8_t* src, int srcRowBytes,
                          int dstFormat, std::uint8_t* dst, int dstRowBytes, int width, int height);
