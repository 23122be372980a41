/*
 * Converts rectangles of uncompressed pixels by reading each one into an 8-bit RGBA value and
 * writing that value in the target layout. Both format switches must cover the set that
 * CanConvertTextureFormat accepts, since an uncovered format reads as opaque white and writes
 * nothing. Passing through 8 bits clamps float input to 0..1 and costs precision; only equal
 * formats avoid this, as their rows are copied whole.
 */
#include "Runtime/GfxDevice/TextureConversion.h"

#include "Runtime/GfxDevice/Types/TextureFormat.h"

#include <cstring>

namespace
{

struct RGBA8
{
	std::uint8_t r, g, b, a;
};

std::uint8_t Expand4(unsigned v) { return (std::uint8_t)(v * 17); }
// Repeating the top bits in the low ones makes full scale reach 255: 31 gives 248 | 7 = 255, and
// 16 gives 128 | 4 = 132.
std::uint8_t Expand5(unsigned v) { return (std::uint8_t)((v << 3) | (v >> 2)); }
std::uint8_t Expand6(unsigned v) { return (std::uint8_t)((v << 2) | (v >> 4)); }

std::uint8_t FloatToByte(float f)
{
	// Written as a negated test so that NaN also gives 0 instead of reaching the cast.
	if (!(f > 0.0f))
		return 0;
	if (f >= 1.0f)
		return 255;
	return (std::uint8_t)(f * 255.0f + 0.5f);
}

RGBA8 ReadPixel(int format, const std::uint8_t* p)
{
	// Channels the format lacks keep these values: alpha formats read as white, RGB formats as
	// opaque.
	RGBA8 c = { 255, 255, 255, 255 };
	switch (format)
	{
	case kTexFormatAlpha8: c.a = p[0]; break;
	case kTexFormatAlpha16: c.a = p[1]; break; // high byte of the little-endian word
	case kTexFormatARGB4444:
	{
		const unsigned v = p[0] | (p[1] << 8);
		c.a = Expand4(v >> 12); c.r = Expand4((v >> 8) & 15); c.g = Expand4((v >> 4) & 15); c.b = Expand4(v & 15);
		break;
	}
	case kTexFormatRGB24:
	case kTexFormatRGB24Alt: c.r = p[0]; c.g = p[1]; c.b = p[2]; break;
	case kTexFormatRGBA32: c.r = p[0]; c.g = p[1]; c.b = p[2]; c.a = p[3]; break;
	case kTexFormatARGB32: c.a = p[0]; c.r = p[1]; c.g = p[2]; c.b = p[3]; break;
	case kTexFormatBGRA32: c.b = p[0]; c.g = p[1]; c.r = p[2]; c.a = p[3]; break;
	case kTexFormatRGB565:
	{
		const unsigned v = p[0] | (p[1] << 8);
		c.r = Expand5(v >> 11); c.g = Expand6((v >> 5) & 63); c.b = Expand5(v & 31);
		break;
	}
	case kTexFormatARGBFloat:
	{
		float f[4];
		memcpy(f, p, sizeof(f));
		c.a = FloatToByte(f[0]); c.r = FloatToByte(f[1]); c.g = FloatToByte(f[2]); c.b = FloatToByte(f[3]);
		break;
	}
	default: break;
	}
	return c;
}

void WritePixel(int format, std::uint8_t* p, RGBA8 c)
{
	switch (format)
	{
	case kTexFormatAlpha8: p[0] = c.a; break;
	// The byte fills both halves, so 255 becomes 65535 and reading the high byte gives it back.
	case kTexFormatAlpha16: p[0] = c.a; p[1] = c.a; break;
	case kTexFormatARGB4444:
	{
		const unsigned v = ((c.a >> 4) << 12) | ((c.r >> 4) << 8) | ((c.g >> 4) << 4) | (c.b >> 4);
		p[0] = (std::uint8_t)v; p[1] = (std::uint8_t)(v >> 8);
		break;
	}
	case kTexFormatRGB24:
	case kTexFormatRGB24Alt: p[0] = c.r; p[1] = c.g; p[2] = c.b; break;
	case kTexFormatRGBA32: p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a; break;
	case kTexFormatARGB32: p[0] = c.a; p[1] = c.r; p[2] = c.g; p[3] = c.b; break;
	case kTexFormatBGRA32: p[0] = c.b; p[1] = c.g; p[2] = c.r; p[3] = c.a; break;
	case kTexFormatRGB565:
	{
		const unsigned v = ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3);
		p[0] = (std::uint8_t)v; p[1] = (std::uint8_t)(v >> 8);
		break;
	}
	case kTexFormatARGBFloat:
	{
		const float f[4] = { c.a / 255.0f, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f };
		memcpy(p, f, sizeof(f));
		break;
	}
	default: break;
	}
}

} // namespace

bool CanConvertTextureFormat(int format)
{
	// Relies on the convertible formats being consecutive in the enum; BGRA32 lies outside that
	// run and is named apart.
	return (format >= kTexFormatAlpha8 && format <= kTexFormatAlpha16) || format == kTexFormatBGRA32;
}

// Each pixel is read whole before it is written, so src and dst may be the same buffer when the
// target pixel and row are no larger than the source's. With equal formats the rows go through
// memcpy and must not overlap.
bool ConvertTexturePixels(int srcFormat, const std::uint8_t* src, int srcRowBytes,
	int dstFormat, std::uint8_t* dst, int dstRowBytes, int width, int height)
{
	if (!CanConvertTextureFormat(srcFormat) || !CanConvertTextureFormat(dstFormat) || !src || !dst)
		return false;
	const int srcBpp = GetBytesFromTextureFormat(srcFormat);
	const int dstBpp = GetBytesFromTextureFormat(dstFormat);
	for (int y = 0; y < height; ++y)
	{
		const std::uint8_t* s = src + (size_t)y * srcRowBytes;
		std::uint8_t* d = dst + (size_t)y * dstRowBytes;
		if (srcFormat == dstFormat)
		{
			memcpy(d, s, (size_t)width * srcBpp);
			continue;
		}
		for (int x = 0; x < width; ++x)
			WritePixel(dstFormat, d + x * dstBpp, ReadPixel(srcFormat, s + x * srcBpp));
	}
	return true;
}
