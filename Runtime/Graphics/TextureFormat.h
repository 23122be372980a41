#pragma once

#include <cstdint>

// Pixel formats of textures and render textures, with the size arithmetic that
// every texture path and both graphics devices share.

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

bool IsValidTextureFormat(int format);
bool IsCompressedTextureFormat(int format);
bool IsDepthRenderTextureFormat(int format);

// Bytes per pixel of an uncompressed format; 0 for compressed and invalid ones.
int GetBytesFromTextureFormat(int format);
int TextureRowBytes(int width, int format);

// Bytes of one surface (one mip level of one face).
int ComputeTextureSurfaceSize(int width, int height, int format, int depth = 1);
// Bytes of the first `levels` mip levels; also the offset of level `levels` in a chain.
int ComputeMipChainSize(int width, int height, int format, int levels);
int ComputeTextureSizeWithMips(int width, int height, int format);
int CalculateMipMapCount(int width, int height, int depth = 1);
int MipLevelForSize(int width, int height, int wantedWidth, int wantedHeight);
