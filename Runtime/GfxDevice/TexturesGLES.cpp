/*
 * Uploads texture data to OpenGL ES, reads pixels back and sets sampling parameters. An upload
 * checks its arguments, asks ChooseGLESUploadFormat what the device can take, binds the texture
 * through the GfxDevice and hands each level to GL, with LevelConverter decompressing or
 * converting it first where needed. The choice rests on the static format table and on
 * gGraphicsCaps, whose compressed-format flags ProbeCompressedTextureFormats can clear, so the
 * probe affects only uploads made after it. Uploads with refused arguments are logged before any
 * GL call.
 */
#include "Runtime/GfxDevice/TexturesGLES.h"

#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureConversion.h"
#include "Runtime/Graphics/Image/PVRTCDecompressor.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

enum
{
	kGLCompressedRGB_PVRTC_4 = 0x8C00,
	kGLCompressedRGB_PVRTC_2 = 0x8C01,
	kGLCompressedRGBA_PVRTC_4 = 0x8C02,
	kGLCompressedRGBA_PVRTC_2 = 0x8C03,
	kGLTextureMaxLevel = 0x813D // GL_TEXTURE_MAX_LEVEL_APPLE
};

const GLESTextureFormatInfo kNoFormat = { 0, 0, 0, 0 };

// An internalFormat above 0 marks a format GL can take directly; 0 or -1 sends the pixels through
// the fallback format. A fallback of 0 means RGBA32, as FallbackOf resolves it. The -1 in format
// and type of the compressed entries does not reach GL, because glCompressedTexImage2D takes
// neither.
GLESTextureFormatInfo MakeFormatTable(int format)
{
	switch (format)
	{
	case kTexFormatAlpha8: return { GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0 };
	case kTexFormatARGB4444: return { GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0 };
	case kTexFormatRGB24: return { GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 0 };
	case kTexFormatRGBA32: return { GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 0 };
	case kTexFormatARGB32: return { -1, -1, -1, kTexFormatRGBA32 };
	case kTexFormatARGBFloat: return { 0, 0, 0, kTexFormatRGBA32 };
	case kTexFormatRGB565: return { GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0 };
	case kTexFormatRGB24Alt: return { -1, -1, -1, kTexFormatRGB24 };
	case kTexFormatAlpha16: return { -1, -1, -1, kTexFormatAlpha8 };
	case kTexFormatDXT1: return { GL_COMPRESSED_RGB_S3TC_DXT1_EXT, -1, -1, 0 };
	case kTexFormatDXT3: return { GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, -1, -1, 0 };
	case kTexFormatDXT5: return { GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, -1, -1, 0 };
	case kTexFormatPVRTC_RGB2: return { kGLCompressedRGB_PVRTC_2, -1, -1, 0 };
	case kTexFormatPVRTC_RGBA2: return { kGLCompressedRGBA_PVRTC_2, -1, -1, 0 };
	case kTexFormatPVRTC_RGB4: return { kGLCompressedRGB_PVRTC_4, -1, -1, 0 };
	case kTexFormatPVRTC_RGBA4: return { kGLCompressedRGBA_PVRTC_4, -1, -1, 0 };
	case kTexFormatETC_RGB4: return { GL_ETC1_RGB8_OES, -1, -1, 0 };
	case kTexFormatATC_RGB4:
	case kTexFormatATC_RGBA8: return { -1, -1, -1, 0 };
	case kTexFormatBGRA32: return { GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 0 };
	default: return kNoFormat;
	}
}

struct FormatTable
{
	GLESTextureFormatInfo entries[kTexFormatTotalCount];
	FormatTable()
	{
		for (int i = 0; i < kTexFormatTotalCount; ++i)
			entries[i] = MakeFormatTable(i);
	}
};

const FormatTable kFormatTable;

TextureDecompressFunc s_Decompressor = DefaultTextureDecompressor;

int FallbackOf(int format)
{
	const int fallback = GetGLESTextureFormatInfo(format).fallback;
	return fallback ? fallback : kTexFormatRGBA32;
}

bool IsUploadable(int format)
{
	return GetGLESTextureFormatInfo(format).internalFormat > 0;
}

// ARGB4444 keeps alpha in the top four bits; GL's 4-4-4-4 RGBA type wants red
// there and alpha in the bottom four.
void RotateARGB4444ToGL(const std::uint16_t* src, std::uint16_t* dst, int count)
{
	for (int i = 0; i < count; ++i)
	{
		std::uint16_t v;
		memcpy(&v, src + i, 2);
		// Moves alpha from the top to the bottom: 0xA123 (alpha A, red 1, green 2, blue 3) becomes
		// 0x123A.
		v = (std::uint16_t)((v << 4) | (v >> 12));
		memcpy(dst + i, &v, 2);
	}
}

// A level in the upload format, built from the source level when it must be
// decompressed or converted. Owns its buffer across levels.
class LevelConverter
{
public:
	LevelConverter(int sourceFormat, int uploadFormat, bool decompress)
		: m_Source(sourceFormat), m_Upload(uploadFormat), m_Decompress(decompress) {}

	// ARGB4444 counts as work even when the format stays the same, since its bits still have to be
	// rotated.
	bool NeedsWork() const { return m_Decompress || m_Upload != m_Source || m_Source == kTexFormatARGB4444; }

	// Pixels of a w x h level in the upload format, rows tightly packed.
	const std::uint8_t* Convert(const std::uint8_t* src, int w, int h)
	{
		const int bpp = GetBytesFromTextureFormat(m_Upload);
		// Leaves room for at least 4x4 RGBA pixels, so a 1x1 level gets 64 bytes and a decoder can
		// write one whole block. The next call reuses the buffer, so the returned pointer is good
		// only until then.
		m_Buffer.assign((size_t)std::max(w, 4) * std::max(h, 4) * std::max(bpp, 4), 0);
		if (m_Decompress)
		{
			// Without a decoder for the format the level stays zero-filled.
			if (!s_Decompressor(src, w, h, m_Source, m_Buffer.data()))
				std::fill(m_Buffer.begin(), m_Buffer.end(), 0);
			// The decoder's output is RGBA32. Converting in place works because no upload format
			// has pixels wider than 4 bytes, so writes never overtake reads.
			if (m_Upload != kTexFormatRGBA32)
				ConvertTexturePixels(kTexFormatRGBA32, m_Buffer.data(), w * 4, m_Upload, m_Buffer.data(), w * bpp, w, h);
			return m_Buffer.data();
		}
		if (m_Source == kTexFormatARGB4444 && m_Upload == kTexFormatARGB4444)
		{
			RotateARGB4444ToGL((const std::uint16_t*)src, (std::uint16_t*)m_Buffer.data(), w * h);
			return m_Buffer.data();
		}
		ConvertTexturePixels(m_Source, src, TextureRowBytes(w, m_Source), m_Upload, m_Buffer.data(), w * bpp, w, h);
		return m_Buffer.data();
	}

private:
	int m_Source;
	int m_Upload;
	bool m_Decompress;
	std::vector<std::uint8_t> m_Buffer;
};

bool UploadLevel(GLenum target, int glLevel, int uploadFormat, bool compressed, int w, int h, const std::uint8_t* pixels, bool es2)
{
	const GLESTextureFormatInfo& info = GetGLESTextureFormatInfo(uploadFormat);
	if (info.internalFormat < 1)
	{
		ReportMessageString(es2 ? Format("Format not supported: %u!", (unsigned)uploadFormat) : Format("Format not supported: %d!", uploadFormat),
			0, __FILE__, __LINE__, kError);
		return false;
	}
	if (compressed)
	{
		GLES_CHK(glCompressedTexImage2D(target, glLevel, info.internalFormat, w, h, 0,
			ComputeTextureSurfaceSize(w, h, uploadFormat), pixels));
	}
	else
	{
		GLES_CHK(glTexImage2D(target, glLevel, info.internalFormat, w, h, 0, info.format, info.type, pixels));
	}
	return true;
}

// Counts the halvings until 1 is reached: 1 gives 0, 5 gives 2 and 2048 gives 11. Zero or a
// negative value gives -1.
int Log2Floor(int v)
{
	int r = -1;
	while (v > 0)
	{
		v >>= 1;
		++r;
	}
	return r;
}

} // namespace

const GLESTextureFormatInfo& GetGLESTextureFormatInfo(int format)
{
	// The cast turns a negative format into a huge number, so one comparison rejects both ends.
	return (unsigned)format < kTexFormatTotalCount ? kFormatTable.entries[format] : kNoFormat;
}

void SetTextureDecompressor(TextureDecompressFunc func)
{
	s_Decompressor = func ? func : DefaultTextureDecompressor;
}

// Decodes PVRTC only; for other formats it returns false and LevelConverter supplies zeros, which
// is transparent black in RGBA32.
bool DefaultTextureDecompressor(const std::uint8_t* src, int width, int height, int format, std::uint8_t* dstRGBA32)
{
	if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4)
		return PvrtcSoftwareDecoder(format, width, height, src, dstRGBA32);
	return false;
}

TextureDecompressFunc GetTextureDecompressor()
{
	return s_Decompressor;
}

// Returns the format to give to GL; decompress is set when the source has to be decoded first. A
// format goes through unchanged only when it has a GL mapping and its device flag is set. Alpha16
// always becomes Alpha8, while RGB565 without device support becomes RGBA32.
int ChooseGLESUploadFormat(int format, bool& decompress)
{
	decompress = false;
	if (IsUploadable(format) && (unsigned)format < kTexFormatTotalCount && gGraphicsCaps.supportsTextureFormat[format])
		return format;
	if (IsCompressedTextureFormat(format))
	{
		decompress = true;
		if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4)
			ConsolePrintf("WARNING: PVRTC texture format is not supported, decompressing texture\n");
		else if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5)
			ConsolePrintf("WARNING: DXT texture format is not supported, decompressing texture\n");
		else if (format == kTexFormatETC_RGB4)
			ConsolePrintf("WARNING: ETC texture format is not supported, decompressing texture\n");
		else if (format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8)
			ConsolePrintf("WARNING: ATC texture format is not supported, decompressing texture\n");
	}
	return FallbackOf(format);
}

void UploadTexture2DGLES(GfxDevice& device, bool es2, TextureID texture, TextureDimension dim, const std::uint8_t* data, size_t dataSize,
	int width, int height, TextureFormat format, int mipCount, int skipMipLevels)
{
	if (dim != kTexDim2D)
	{
		ReportMessageString(Format("Incorrect texture dimension! (dimension = %d)", (int)dim), 0, __FILE__, __LINE__, kError);
		return;
	}
	if (!IsValidTextureFormat(format) || width <= 0 || height <= 0 || mipCount <= 0 || !data)
	{
		ReportMessageString(Format("Texture upload refused: %dx%d, format %d, %d mip levels", width, height, (int)format, mipCount),
			0, __FILE__, __LINE__, kError);
		return;
	}
	// Counts the levels that skipMipLevels drops too, since the loop still walks src across them.
	const size_t needed = (size_t)ComputeMipChainSize(width, height, format, mipCount);
	if (dataSize < needed)
	{
		ReportMessageString(Format("Texture data too short: %u bytes given, %u needed for %dx%d format %d with %d mip levels",
			(unsigned)dataSize, (unsigned)needed, width, height, (int)format, mipCount), 0, __FILE__, __LINE__, kError);
		return;
	}

	bool decompress = false;
	const int uploadFormat = ChooseGLESUploadFormat(format, decompress);
	const bool compressed = IsCompressedTextureFormat(format) && !decompress;
	device.SetTexture(0, texture, kTexDim2D);
	// Rows are tightly packed. With GL's default alignment of 4, a 3-pixel RGB24 row of 9 bytes
	// would be read as 12.
	GLES_CHK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));

	// At least the smallest level survives: with 5 levels, a requested skip of 9 becomes 4.
	const int skip = std::max(0, std::min(mipCount - 1, skipMipLevels));
	const int maxGLLevel = es2 ? 1000 : Log2Floor(gGraphicsCaps.maxTextureSize);
	LevelConverter converter(format, uploadFormat, decompress);

	// Levels too large for the device are left out and the following ones
	// move down, so that the texture still starts at GL level 0.
	int glLevel = 0;
	const std::uint8_t* src = data;
	int w = width, h = height;
	for (int level = 0; level < mipCount; ++level)
	{
		// On a device limited to 2048, a 4096x4096 texture loses level 0 and its 2048 level
		// becomes GL level 0.
		const bool fits = w <= gGraphicsCaps.maxTextureSize && h <= gGraphicsCaps.maxTextureSize;
		if (level >= skip && fits && glLevel <= maxGLLevel)
		{
			const std::uint8_t* pixels = converter.NeedsWork() ? converter.Convert(src, w, h) : src;
			if (!UploadLevel(GL_TEXTURE_2D, glLevel, uploadFormat, compressed, w, h, pixels, es2))
				return;
			++glLevel;
		}
		// Runs for dropped levels too, and by the source format's size, since src walks the
		// original data. An 8x8 DXT1 chain advances by 32, then by 8 for each smaller level.
		src += ComputeTextureSurfaceSize(w, h, format);
		w = std::max(1, w / 2);
		h = std::max(1, h / 2);
	}
	// Nothing fits the device: the texture would draw as nothing, so it is said.
	if (glLevel == 0 && skip < mipCount)
		ReportMessageString(Format("Texture of %dx%d is larger than this device takes (%d pixels a side) and has no mip level that fits: it shows nothing",
			width, height, gGraphicsCaps.maxTextureSize), 0, __FILE__, __LINE__, kError);
	// The highest level the texture really has, so that it stays complete.
	if (gGraphicsCaps.hasMipMaxLevel && glLevel > 0)
		GLES_CHK(glTexParameteri(GL_TEXTURE_2D, kGLTextureMaxLevel, glLevel - 1));
}

// Replaces a rectangle in one level of a texture whose storage already exists. Only uncompressed
// formats are taken, with tightly packed rows. The upload format is chosen as in the full upload,
// so that the data matches the layout the level was created with.
void UploadTextureSubData2DGLES(GfxDevice& device, TextureID texture, const std::uint8_t* data, size_t dataSize, int mipLevel,
	int x, int y, int width, int height, TextureFormat format)
{
	if (!data || width <= 0 || height <= 0 || IsCompressedTextureFormat(format) || !IsValidTextureFormat(format) ||
		dataSize < (size_t)TextureRowBytes(width, format) * height)
	{
		ReportMessageString(Format("Texture sub-rectangle upload refused: %dx%d, format %d, %u bytes", width, height, (int)format, (unsigned)dataSize),
			0, __FILE__, __LINE__, kError);
		return;
	}
	bool decompress = false;
	const int uploadFormat = ChooseGLESUploadFormat(format, decompress);
	device.SetTexture(0, texture, kTexDim2D);
	GLES_CHK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
	const GLESTextureFormatInfo& info = GetGLESTextureFormatInfo(uploadFormat);
	// The caller's bytes already have GL's layout, so no copy is made; ARGB4444 is kept out
	// because of its bit rotation.
	if (uploadFormat == (int)format && format != kTexFormatARGB4444)
	{
		GLES_CHK(glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, info.format, info.type, data));
		return;
	}
	std::vector<std::uint8_t> buffer((size_t)TextureRowBytes(width, uploadFormat) * height);
	if (format == kTexFormatARGB4444 && uploadFormat == kTexFormatARGB4444)
		RotateARGB4444ToGL((const std::uint16_t*)data, (std::uint16_t*)buffer.data(), width * height);
	else
		ConvertTexturePixels(format, data, TextureRowBytes(width, format), uploadFormat, buffer.data(), TextureRowBytes(width, uploadFormat), width, height);
	GLES_CHK(glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, info.format, info.type, buffer.data()));
}

// Expects six faces, each starting faceDataSize bytes after the one before and holding its own mip
// chain. faceDataSize may exceed the chain, and the excess is stepped over. Levels keep their own
// numbers here: none are skipped or shifted down as in the 2D upload.
void UploadTextureCubeGLES(GfxDevice& device, TextureID texture, const std::uint8_t* data, size_t dataSize, int faceDataSize,
	int size, TextureFormat format, int mipCount)
{
	if (!data || size <= 0 || mipCount <= 0 || !IsValidTextureFormat(format) || faceDataSize < 0 ||
		(size_t)faceDataSize < (size_t)ComputeMipChainSize(size, size, format, mipCount) || dataSize < (size_t)faceDataSize * 6)
	{
		ReportMessageString(Format("Cube texture upload refused: size %d, format %d, %d mip levels, %u bytes",
			size, (int)format, mipCount, (unsigned)dataSize), 0, __FILE__, __LINE__, kError);
		return;
	}
	bool decompress = false;
	const int uploadFormat = ChooseGLESUploadFormat(format, decompress);
	const bool compressed = IsCompressedTextureFormat(format) && !decompress;
	device.SetTexture(0, texture, kTexDimCUBE);
	GLES_CHK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
	LevelConverter converter(format, uploadFormat, decompress);
	for (int face = 0; face < 6; ++face)
	{
		const std::uint8_t* src = data + (size_t)face * faceDataSize;
		int s = size;
		for (int level = 0; level < mipCount; ++level)
		{
			const std::uint8_t* pixels = converter.NeedsWork() ? converter.Convert(src, s, s) : src;
			// GL numbers the six face targets consecutively from positive X, so face 2 is positive
			// Y.
			if (!UploadLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, uploadFormat, compressed, s, s, pixels, true))
				return;
			src += ComputeTextureSurfaceSize(s, s, format);
			s = std::max(1, s / 2);
		}
	}
}

// Copies a rectangle of the current framebuffer into the image at destX, destY. It reads straight
// into the image where the layouts agree, and otherwise reads RGBA and converts. False means a
// refused format or rectangle, with the image untouched.
bool ReadbackImageGLES(TextureFormat format, int imageWidth, int imageHeight, int rowBytes, std::uint8_t* pixels,
	int x, int y, int width, int height, int destX, int destY)
{
	if (format != kTexFormatAlpha8 && format != kTexFormatRGB24 && format != kTexFormatRGBA32 && format != kTexFormatARGB32)
		return false;
	const int bpp = GetBytesFromTextureFormat(format);
	if (!pixels || width <= 0 || height <= 0 || destX < 0 || destY < 0 ||
		destX + width > imageWidth || destY + height > imageHeight || rowBytes < imageWidth * bpp)
		return false;

	// Makes GL pack rows without padding, which the direct reads and the width * 4 stride below
	// count on.
	GLES_CHK(glPixelStorei(GL_PACK_ALIGNMENT, 1));
	std::uint8_t* dest = pixels + (size_t)destY * rowBytes + (size_t)destX * bpp;
	// glReadPixels writes rows back to back, so a direct read needs image rows with no extra
	// bytes. As the rectangle fits in the image, this also means that it spans the full width.
	if (format == kTexFormatRGBA32 && rowBytes == width * bpp)
	{
		GLES_CHK(glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, dest));
		return true;
	}
	if (format != kTexFormatRGBA32)
	{
		// Besides RGBA with unsigned bytes, GL ES 2 accepts one pair chosen by the implementation.
		// Alpha8 or RGB24 can be read directly only if that pair matches; ARGB32 has no mapping
		// and always converts.
		GLint readFormat = 0, readType = 0;
		glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
		glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
		const GLESTextureFormatInfo& info = GetGLESTextureFormatInfo(format);
		if (info.internalFormat > 0 && readFormat == info.format && readType == info.type && rowBytes == width * bpp)
		{
			GLES_CHK(glReadPixels(x, y, width, height, readFormat, readType, dest));
			return true;
		}
	}
	// Read RGBA and convert row by row into the image.
	std::vector<std::uint8_t> rgba((size_t)width * height * 4);
	GLES_CHK(glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
	ConvertTexturePixels(kTexFormatRGBA32, rgba.data(), width * 4, format, dest, rowBytes, width, height);
	return true;
}

void SetTextureParamsGLES(GfxDevice& device, bool es2, TextureID texture, TextureDimension dim, TextureFilterMode filter,
	TextureWrapMode wrap, int anisoLevel, bool hasMipMap)
{
	const TextureDimension bindDim = (es2 && dim == kTexDimCUBE) ? kTexDimCUBE : kTexDim2D;
	const GLenum target = bindDim == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
	device.SetTexture(0, texture, bindDim);
	// The device's own maximum caps the level here, as GetEffectiveAniso applies only the global
	// limits.
	if (gGraphicsCaps.hasAnisoFilter)
		GLES_CHK(glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, (float)std::min(anisoLevel, gGraphicsCaps.maxAnisoLevel)));
	const GLint glWrap = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
	GLES_CHK(glTexParameteri(target, GL_TEXTURE_WRAP_S, glWrap));
	GLES_CHK(glTexParameteri(target, GL_TEXTURE_WRAP_T, glWrap));

	// Mipmap filters are chosen only if the texture has mipmaps, because GL treats a texture whose
	// filter needs absent levels as incomplete. Bilinear samples the nearest level; trilinear also
	// blends between two.
	GLint magFilter, minFilter;
	if (!hasMipMap && filter == kTexFilterTrilinear)
	{
		magFilter = minFilter = GL_LINEAR;
	}
	else
	{
		magFilter = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
		if (hasMipMap)
			minFilter = filter == kTexFilterNearest ? GL_NEAREST_MIPMAP_NEAREST
				: filter == kTexFilterBilinear ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
		else
			minFilter = magFilter;
	}
	GLES_CHK(glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter));
	GLES_CHK(glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter));
}

// Tries a 4x4 upload of each compressed format that gGraphicsCaps claims and clears the flag if GL
// refuses. It only removes support, so the flags have to be filled in first.
void ProbeCompressedTextureFormats()
{
	GLuint texture = 0;
	glGenTextures(1, &texture);
	GLint previous = 0;
	// Kept so that the binding can be put back, since the probe binds with GL directly and not
	// through a GfxDevice.
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
	glBindTexture(GL_TEXTURE_2D, texture);
	// GL can hold several error flags, and one left from earlier would be blamed on the first
	// format tried.
	while (glGetError() != GL_NO_ERROR)
	{
	}
	std::uint8_t block[64] = {};
	for (int format = 0; format < kTexFormatTotalCount; ++format)
	{
		if (!gGraphicsCaps.supportsTextureFormat[format] || !IsCompressedTextureFormat(format))
			continue;
		const GLESTextureFormatInfo& info = GetGLESTextureFormatInfo(format);
		if (info.internalFormat < 1)
			continue;
		glCompressedTexImage2D(GL_TEXTURE_2D, 0, info.internalFormat, 4, 4, 0, ComputeTextureSurfaceSize(4, 4, format), block);
		if (glGetError() != GL_NO_ERROR)
			gGraphicsCaps.supportsTextureFormat[format] = false;
	}
	glBindTexture(GL_TEXTURE_2D, previous);
	glDeleteTextures(1, &texture);
}
