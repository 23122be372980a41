/*
 * Numbers the pixel formats of textures and render textures and does the size arithmetic on them
 * in inline integer functions that keep no state. Sizes build up in layers: bytes per pixel give a
 * row, rows or compressed blocks give a surface, surfaces add up to a mip chain, and the mip count
 * turns that into the size of a whole texture. Format codes travel as plain int, so an unknown
 * code is accepted and yields a size of 0 instead of an error.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// Pixel formats of textures and render textures, with the size arithmetic that
// every texture path, the image code and both graphics devices share.

enum TextureFormat
{
	kTexFormatAlpha8 = 1,
	kTexFormatARGB4444 = 2,
	kTexFormatRGB24 = 3,
	kTexFormatRGBA32 = 4,
	kTexFormatARGB32 = 5,
	kTexFormatARGBFloat = 6,
	kTexFormatRGB565 = 7,
	kTexFormatRGB24Alt = 8, // 24-bit, converted like RGB24
	kTexFormatAlpha16 = 9,
	kTexFormatDXT1 = 10,
	kTexFormatDXT3 = 11,
	kTexFormatDXT5 = 12,
	// 13-20: tiled block formats; valid codes that no path on this platform uploads.
	kTexFormatTiledFirst = 13,
	kTexFormatTiledLast = 20,
	kTexFormatPVRTC_RGB2 = 30,
	kTexFormatPVRTC_RGBA2 = 31,
	kTexFormatPVRTC_RGB4 = 32,
	kTexFormatPVRTC_RGBA4 = 33,
	kTexFormatETC_RGB4 = 34,
	kTexFormatATC_RGB4 = 35,
	kTexFormatATC_RGBA8 = 36,
	kTexFormatBGRA32 = 37,
	// 38-40: reserved compressed codes, size 0.
	kTexFormatReservedFirst = 38,
	kTexFormatReservedLast = 40,

	// Tables of this size are indexed directly by format code, so they also have entries for 0 and
	// the unassigned codes 21 to 29.
	kTexFormatTotalCount = 41 // size of per-format tables (codes 0..40)
};

// Formats of render textures.
enum RenderTextureFormat
{
	kRTFormatARGB32 = 0,
	kRTFormatDepth = 1,
	kRTFormatARGBHalf = 2,
	kRTFormatShadowMap = 3,
	kRTFormatRGB565 = 4,
	kRTFormatARGB4444 = 5,
	kRTFormatARGB1555 = 6,
	kRTFormatDefault = 7,
	kRTFormatA2R10G10B10 = 8,
	kRTFormatDefaultHDR = 9,
	kRTFormatARGB64 = 10,
	kRTFormatCount = 11
};

// Depth buffers of render textures.
enum DepthBufferFormat
{
	kDepthFormatNone = 0,
	kDepthFormat16 = 1,
	kDepthFormat24 = 2
};

// Declared ahead of the definitions because ComputeTextureSizeWithMips calls CalculateMipMapCount
// before its body appears; the default depth of 1 is given only here.
inline bool IsValidTextureFormat(int format);
inline bool IsCompressedTextureFormat(int format);
inline bool IsDepthRenderTextureFormat(int format);

// Bytes per pixel of an uncompressed format; 0 for compressed and invalid ones.
inline int GetBytesFromTextureFormat(int format);
inline int TextureRowBytes(int width, int format);

// Bytes of one surface (one mip level of one face).
inline int ComputeTextureSurfaceSize(int width, int height, int format, int depth = 1);
// Bytes of the first `levels` mip levels; also the offset of level `levels` in a chain.
inline int ComputeMipChainSize(int width, int height, int format, int levels);
inline int ComputeTextureSizeWithMips(int width, int height, int format);
inline int CalculateMipMapCount(int width, int height, int depth = 1);
inline int MipLevelForSize(int width, int height, int wantedWidth, int wantedHeight);

// ---------------------------------------------------------------------------

namespace TextureFormatDetail
{

// Tiled block formats 13-20: block width, block height, bits per pixel.
struct TiledBlock
{
	int width, height, bitsPerPixel;
};

// Indexed by format - kTexFormatTiledFirst, so the order must follow codes 13 to 20.
inline constexpr TiledBlock kTiledBlocks[8] = {
	{ 8, 8, 4 }, { 8, 4, 8 }, { 8, 4, 8 }, { 4, 4, 16 }, { 4, 4, 16 }, { 4, 4, 16 }, { 4, 4, 32 }, { 8, 8, 4 },
};

// Index of the highest set bit, which is log2 rounded down: 1 gives 0, 100 gives 6, and 0 gives
// -1.
inline int HighestBit(unsigned value)
{
	int bit = -1;
	while (value)
	{
		value >>= 1;
		++bit;
	}
	return bit;
}

inline unsigned NextPowerOfTwo(unsigned value)
{
	unsigned p = 1;
	// Stopping at the top bit matters: one more shift would make p zero and the loop would never
	// end. A value above 0x80000000 is returned unchanged.
	while (p < value && p != 0x80000000u)
		p <<= 1;
	return p < value ? value : p;
}

} // namespace TextureFormatDetail

inline bool IsValidTextureFormat(int format)
{
	return (format >= 1 && format <= 20) || (format >= 30 && format <= 40);
}

inline bool IsCompressedTextureFormat(int format)
{
	// Code 37 is left out because BGRA32 is uncompressed, though it sits among the compressed
	// codes.
	return (format >= 10 && format <= 20) || (format >= 30 && format <= 36) || (format >= 38 && format <= 40);
}

inline bool IsDepthRenderTextureFormat(int format)
{
	// Expects a RenderTextureFormat; the two enumerations overlap, and 1 would be Alpha8 as a
	// TextureFormat.
	return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

inline int GetBytesFromTextureFormat(int format)
{
	switch (format)
	{
	case kTexFormatAlpha8: return 1;
	case kTexFormatARGB4444: return 2;
	case kTexFormatRGB24: return 3;
	case kTexFormatRGBA32: return 4;
	case kTexFormatARGB32: return 4;
	case kTexFormatARGBFloat: return 16;
	case kTexFormatRGB565: return 2;
	case kTexFormatRGB24Alt: return 3;
	case kTexFormatAlpha16: return 2;
	case kTexFormatBGRA32: return 4;
	default: return 0;
	}
}

inline int TextureRowBytes(int width, int format)
{
	return width * GetBytesFromTextureFormat(format);
}

inline int ComputeTextureSurfaceSize(int width, int height, int format, int depth)
{
	// Partial 4 x 4 blocks count as whole ones: a 5 x 5 DXT1 surface has 2 * 2 blocks, 32 bytes,
	// and a 1 x 1 level still takes 8.
	const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
	switch (format)
	{
	case kTexFormatDXT1:
	case kTexFormatATC_RGB4:
		return depth * blocks * 8;
	case kTexFormatDXT3:
	case kTexFormatDXT5:
	case kTexFormatATC_RGBA8:
		return depth * blocks * 16;
	case kTexFormatPVRTC_RGB4:
	case kTexFormatPVRTC_RGBA4:
		// Small levels are padded to a minimum size, 8 x 8 here and 16 x 8 for the 2-bit formats,
		// so either way the smallest level takes 32 bytes.
		return (std::max(width, 8) * std::max(height, 8) * 4 + 7) / 8;
	case kTexFormatPVRTC_RGB2:
	case kTexFormatPVRTC_RGBA2:
		return (std::max(width, 16) * std::max(height, 8) * 2 + 7) / 8;
	case kTexFormatETC_RGB4:
		return (std::max(width, 4) * std::max(height, 4) * 4 + 7) / 8;
	default:
		break;
	}
	if (format >= kTexFormatReservedFirst && format <= kTexFormatReservedLast)
		return 0;
	if (format >= kTexFormatTiledFirst && format <= kTexFormatTiledLast)
	{
		const TextureFormatDetail::TiledBlock& block = TextureFormatDetail::kTiledBlocks[format - kTexFormatTiledFirst];
		// Both sides round up to whole tiles: 10 x 10 in format 13 becomes 16 x 16 at 4 bits, 128
		// bytes.
		const int w = (width + block.width - 1) / block.width * block.width;
		const int h = (height + block.height - 1) / block.height * block.height;
		return depth * w * h * block.bitsPerPixel / 8;
	}
	return TextureRowBytes(width, format) * height;
}

inline int ComputeMipChainSize(int width, int height, int format, int levels)
{
	// Without this test the clamp to 1 below would count an empty texture as one pixel per level.
	if (width == 0 || height == 0)
		return 0;
	int size = 0;
	// The clamp keeps the short side at 1 once its shift reaches 0. An 8 x 8 DXT1 chain of 4
	// levels is 32 + 8 + 8 + 8 = 56 bytes.
	for (int i = 0; i < levels; ++i)
		size += ComputeTextureSurfaceSize(std::max(1, width >> i), std::max(1, height >> i), format, 1);
	return size;
}

inline int ComputeTextureSizeWithMips(int width, int height, int format)
{
	return ComputeMipChainSize(width, height, format, CalculateMipMapCount(width, height, 1));
}

inline int CalculateMipMapCount(int width, int height, int depth)
{
	const int largest = std::max(std::max(width, height), depth);
	// The largest side decides, down to 1 x 1: 256 x 64 has 8 + 1 = 9 levels. Sizes of zero or
	// less count as one level.
	return largest <= 0 ? 1 : TextureFormatDetail::HighestBit((unsigned)largest) + 1;
}

inline int MipLevelForSize(int width, int height, int wantedWidth, int wantedHeight)
{
	const int w = TextureFormatDetail::HighestBit(TextureFormatDetail::NextPowerOfTwo((unsigned)std::max(width, 1)));
	const int h = TextureFormatDetail::HighestBit(TextureFormatDetail::NextPowerOfTwo((unsigned)std::max(height, 1)));
	const int ww = TextureFormatDetail::HighestBit(TextureFormatDetail::NextPowerOfTwo((unsigned)std::max(wantedWidth, 1)));
	const int wh = TextureFormatDetail::HighestBit(TextureFormatDetail::NextPowerOfTwo((unsigned)std::max(wantedHeight, 1)));
	// The axis needing more halvings wins, and a wanted size above the texture's gives level 0.
	// For 100 x 100 wanted at 30 x 30, the sides round up to 128 and 32, so the level is 7 - 5 =
	// 2.
	return std::max(0, std::max(w - ww, h - wh));
}
