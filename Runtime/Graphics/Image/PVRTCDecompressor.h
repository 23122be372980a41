#pragma once

// Software decoding of PVRTC surfaces, for devices without PVRTC and for code
// that needs the pixels (scaling, image extraction).

#include "Runtime/GfxDevice/Types/TextureFormat.h"

#include <cstdint>

// Decodes one PVRTC surface (one mip level, width and height powers of two)
// into width x height RGBA32 pixels, rows in the order of the source. The
// source holds ComputeTextureSurfaceSize (width, height, format) bytes.
// Returns false, writing nothing, for a format outside PVRTC_RGB2 to
// PVRTC_RGBA4 or a size that is not a positive power of two.
bool PvrtcSoftwareDecoder(int format, int width, int height, const uint8_t* source, uint8_t* destination);
