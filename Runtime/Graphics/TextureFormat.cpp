/*
 * Answers size and mip questions about a texture from its bare format code.
 * ComputeTextureSurfaceSize is the core: it rounds the dimensions up to whole blocks for block
 * formats and falls back to bytes per pixel for the rest. The mip chain sums call it once per
 * level. Nothing here keeps state, so calls can come in any order, and an unknown format code
 * gives size 0, not an error.
 */
#include "Runtime/Graphics/TextureFormat.h"

#include <algorithm>

namespace
{

// Tiled block formats 13-20: block width, block height, bits per pixel.
struct TiledBlock
{
	int width, height, bitsPerPixel;
};

const TiledBlock kTiledBlocks[8] = {
	{ 8, 8, 4 }, { 8, 4, 8 }, { 8, 4, 8 }, { 4, 4, 16 }, { 4, 4, 16 }, { 4, 4, 16 }, { 4, 4, 32 }, { 8, 8, 4 },
};

int HighestBit(unsigned value)
{
	int bit = -1;
	while (value)
	{
		value >>= 1;
		++bit;
	}
	return bit;
}

// Gives 1 for 0. The loop stops at the top bit, before a shift could wrap p to 0 and spin forever,
// so a value above 0x80000000 comes back unchanged.
unsigned NextPowerOfTwo(unsigned value)
{
	unsigned p = 1;
	while (p < value && p != 0x80000000u)
		p <<= 1;
	return p < value ? value : p;
}

} // namespace

bool IsValidTextureFormat(int format)
{
	return (format >= 1 && format <= 20) || (format >= 30 && format <= 40);
}

bool IsCompressedTextureFormat(int format)
{
	return (format >= 10 && format <= 20) || (format >= 30 && format <= 36) || (format >= 38 && format <= 40);
}

bool IsDepthRenderTextureFormat(int format)
{
	return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

int GetBytesFromTextureFormat(int format)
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

int TextureRowBytes(int width, int format)
{
	return width * GetBytesFromTextureFormat(format);
}

int ComputeTextureSurfaceSize(int width, int height, int format, int depth)
{
	// A partly covered 4x4 block counts whole: 5x5 pixels need 2 * 2 = 4 blocks, or 32 bytes in
	// DXT1.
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
		const TiledBlock& block = kTiledBlocks[format - kTexFormatTiledFirst];
		const int w = (width + block.width - 1) / block.width * block.width;
		const int h = (height + block.height - 1) / block.height * block.height;
		return depth * w * h * block.bitsPerPixel / 8;
	}
	return TextureRowBytes(width, format) * height;
}

int ComputeMipChainSize(int width, int height, int format, int levels)
{
	// Without this test the max(1, ...) below would charge an empty texture for real levels.
	if (width == 0 || height == 0)
		return 0;
	int size = 0;
	for (int i = 0; i < levels; ++i)
		size += ComputeTextureSurfaceSize(std::max(1, width >> i), std::max(1, height >> i), format, 1);
	return size;
}

int ComputeTextureSizeWithMips(int width, int height, int format)
{
	return ComputeMipChainSize(width, height, format, CalculateMipMapCount(width, height, 1));
}

int CalculateMipMapCount(int width, int height, int depth)
{
	const int largest = std::max(std::max(width, height), depth);
	// One level per halving down to 1: a largest side of 300 has highest bit 8, so 9 levels.
	return largest <= 0 ? 1 : HighestBit((unsigned)largest) + 1;
}

// Finds the first level whose sides, rounded up to powers of two, both fit the wanted ones:
// 1024x512 for 256x256 gives max(10 - 8, 9 - 8) = 2. Asking for something larger gives level 0.
int MipLevelForSize(int width, int height, int wantedWidth, int wantedHeight)
{
	const int w = HighestBit(NextPowerOfTwo((unsigned)std::max(width, 1)));
	const int h = HighestBit(NextPowerOfTwo((unsigned)std::max(height, 1)));
	const int ww = HighestBit(NextPowerOfTwo((unsigned)std::max(wantedWidth, 1)));
	const int wh = HighestBit(NextPowerOfTwo((unsigned)std::max(wantedHeight, 1)));
	return std::max(0, std::max(w - ww, h - wh));
}
