#pragma once

#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"
#include "Runtime/GfxDevice/TextureSettings.h"

#include <cstddef>
#include <cstdint>

class GfxDevice;

// Texture upload, readback and sampler set-up shared by both OpenGL ES
// devices; `es2` selects the few places where they differ.

struct GLESTextureFormatInfo
{
	int internalFormat; // compressed internal format for block formats; < 1: no GL equivalent
	int format;
	int type;
	int fallback;       // format used when the device cannot take this one; 0: RGBA32
};

const GLESTextureFormatInfo& GetGLESTextureFormatInfo(int format);

// The format a texture of `format` is uploaded in; sets `decompress` when the
// data must go through a software decoder first (and prints the warning).
int ChooseGLESUploadFormat(int format, bool& decompress);

// Software decoder for compressed formats the device lacks: decodes one level
// of width x height into width x height RGBA32 pixels (the buffer holds at
// least 4 x 4). False when it cannot decode the format; the level is then
// uploaded zero-filled. The default decodes the PVRTC formats.
typedef bool (*TextureDecompressFunc)(const std::uint8_t* src, int width, int height, int format, std::uint8_t* dstRGBA32);
void SetTextureDecompressor(TextureDecompressFunc func); // null restores the default
TextureDecompressFunc GetTextureDecompressor();
bool DefaultTextureDecompressor(const std::uint8_t* src, int width, int height, int format, std::uint8_t* dstRGBA32);

void UploadTexture2DGLES(GfxDevice& device, bool es2, TextureID texture, TextureDimension dim, const std::uint8_t* data, size_t dataSize,
                         int width, int height, TextureFormat format, int mipCount, int skipMipLevels);
void UploadTextureSubData2DGLES(GfxDevice& device, TextureID texture, const std::uint8_t* data, size_t dataSize, int mipLevel,
                                int x, int y, int width, int height, TextureFormat format);
void UploadTextureCubeGLES(GfxDevice& device, TextureID texture, const std::uint8_t* data, size_t dataSize, int faceDataSize,
                           int size, TextureFormat format, int mipCount);
bool ReadbackImageGLES(TextureFormat format, int imageWidth, int imageHeight, int rowBytes, std::uint8_t* pixels,
                       int x, int y, int width, int height, int destX, int destY);
void SetTextureParamsGLES(GfxDevice& device, bool es2, TextureID texture, TextureDimension dim, TextureFilterMode filter,
                          TextureWrapMode wrap, int anisoLevel, bool hasMipMap);

// Clears the support of compressed formats whose extension is listed but whose
// upload the driver refuses.
void ProbeCompressedTextureFormats();
