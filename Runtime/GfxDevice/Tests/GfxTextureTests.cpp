// Texture upload, readback and render targets on both OpenGL ES devices.

#include "Tests/World/GfxTestFixture.h"

#include "Runtime/GfxDevice/TextureConversion.h"
#include "Runtime/GfxDevice/TexturesGLES.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <GLES2/gl2.h>

namespace
{

// Uploads textures, draws them over the viewport and compares the pixels with the source colours,
// on an ES 2.0 and an ES 1.1 context. Upload and DrawTexture carry most tests: one makes a texture
// with its sampling parameters, the other shows it through a replacing stage. Other tests render,
// grab or read back through surfaces, and then leave the target before its texture is sampled or
// its handle destroyed. Two derived suites reuse the helpers for what only ES 2.0 can do and for
// what ES 1.1 refuses.
class DeviceTextures : public GfxDeviceTest
{
protected:
	void TearDown() override
	{
		// The decoder hook is global, so the one a test installs must not stay for the next test.
		SetTextureDecompressor(nullptr);
		if (m_Props)
			m_Props->Release();
		GfxDeviceTest::TearDown();
	}

	// Returns a new id that the caller owns. The count of levels in data is mips, and skip leaves
	// out that many from the top. Sampling is nearest, so an enlarged texel shows its exact
	// colour.
	TextureID Upload(const std::vector<std::uint8_t>& data, int width, int height, TextureFormat format, int mips = 1, int skip = 0)
	{
		const TextureID id = GfxDevice::CreateTextureID();
		Device().UploadTexture2D(id, kTexDim2D, data.data(), data.size(), width, height, format, mips, skip);
		// GL's default minifying filter uses mip levels, and a texture with only one level would
		// then be incomplete and sample black. Setting the parameters here avoids that.
		Device().SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, mips > 1, false);
		return id;
	}

	// Draws the texture over the whole viewport through a stage that replaces
	// colour and alpha with the texture's.
	void DrawTexture(TextureID texture, int dimension = kTexDim2D)
	{
		// Made on first use and kept for later calls in the same test; only the texture entry is
		// replaced.
		if (!m_Props)
			m_Props = new ShaderLang::PropertySheet();
		const int name = FastPropertyName::InternName("_MainTex");
		m_Props->SetTexture(name, texture, dimension, 4, 4);
		m_Stage.textureName = name;
		m_Stage.colorCombiner = MakeTextureCombiner(kCombinerSourceTexture, kCombinerReplace, 0);
		m_Stage.alphaCombiner = MakeTextureCombiner(kCombinerSourceTexture | kCombinerSourceAlpha, kCombinerReplace, 0);
		TextureCombinersHandle* combiners = Device().CreateTextureCombiners(1, &m_Stage, m_Props);
		ASSERT_NE(combiners, nullptr);
		Device().SetTextureCombiners(combiners, m_Props);
		// Grey at half alpha matches none of the colours expected through this helper, so a draw
		// that did nothing can't pass, not even where transparent black is expected.
		ClearTo(0.5f, 0.5f, 0.5f, 0.5f);
		DrawFullscreenQuadImmediate();
		// The device is moved to the empty set first, so it doesn't hold the handle being deleted,
		// and the caller can delete the texture next.
		Device().SetTextureCombiners(&m_NoTextures, nullptr);
		Device().DeleteTextureCombiners(combiners);
	}

	// Fills an RGBA32 image with one colour and converts it to the wanted format. The size comes
	// from TextureRowBytes, so any row padding the format needs is included.
	static std::vector<std::uint8_t> Solid(int width, int height, TextureFormat format, const std::uint8_t rgba[4])
	{
		std::vector<std::uint8_t> source((size_t)width * height * 4);
		for (size_t i = 0; i < source.size(); i += 4)
			memcpy(&source[i], rgba, 4);
		std::vector<std::uint8_t> data((size_t)TextureRowBytes(width, format) * height);
		ConvertTexturePixels(kTexFormatRGBA32, source.data(), width * 4, format, data.data(), TextureRowBytes(width, format), width, height);
		return data;
	}

	ShaderLang::PropertySheet* m_Props = nullptr;
	ShaderLang::TextureStage m_Stage;
};

TEST_P(DeviceTextures, UncompressedFormatsRoundTrip)
{
	const std::uint8_t color[4] = { 200, 100, 50, 150 };
	const TextureFormat formats[] = {
		kTexFormatAlpha8, kTexFormatARGB4444, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32, kTexFormatARGBFloat,
		kTexFormatRGB565, kTexFormatRGB24Alt, kTexFormatAlpha16, kTexFormatBGRA32,
	};
	for (TextureFormat format : formats)
	{
		const std::vector<std::uint8_t> data = Solid(4, 4, format, color);
		Pixel expected;
		// Converts the first texel back to RGBA32, so the expected colour already includes what
		// the format loses. In 4 bits, for example, 200 is stored as 12 of 15, which stands for
		// 204.
		ConvertTexturePixels(format, data.data(), TextureRowBytes(4, format), kTexFormatRGBA32, &expected.r, 4, 1, 1);
		if (format == kTexFormatAlpha8 || format == kTexFormatAlpha16)
			expected.r = expected.g = expected.b = 0; // alpha textures sample black
		const TextureID texture = Upload(data, 4, 4, format);
		DrawTexture(texture);
		const Pixel got = ReadPixel(32, 32);
		// The tolerance of 2 covers drivers that widen small channels a little differently from
		// the converter.
		EXPECT_TRUE(Near(got, expected.r, expected.g, expected.b, expected.a, 2)) << "format " << format << ": " << got << " expected " << expected;
		Device().DeleteTexture(texture);
	}
}

// One 4x4 block of each compressed format that decodes to a single colour.
struct CompressedCase
{
	TextureFormat format;
	// 8 bytes for DXT1 and ETC1. DXT3 and DXT5 take 16, with the alpha half before the colour
	// half.
	std::vector<std::uint8_t> block;
	Pixel expected;
};

// Each block is built so that all 16 pixels agree, which lets a test read any pixel. The DXT
// colour half has two equal end points and zero indices. In the ETC1 block the base colour sits in
// the upper 5 bits of each byte, as in 25 << 3 = 200, and the 3-bit difference below is 0, so both
// halves share one base.
std::vector<CompressedCase> CompressedCases()
{
	// 565 colour 0xC9A6: red 25, green 13, blue 6 -> (206, 52, 49).
	const std::vector<std::uint8_t> dxtColor = { 0xA6, 0xC9, 0xA6, 0xC9, 0, 0, 0, 0 };
	std::vector<CompressedCase> cases;
	// Equal end points select DXT1's three-colour mode, where index 3 would be transparent black;
	// index 0 stays the opaque first colour.
	cases.push_back({ kTexFormatDXT1, dxtColor, { 206, 52, 49, 255 } });
	// Every nibble is one pixel's alpha: 9 * 17 = 153.
	std::vector<std::uint8_t> dxt3(8, 0x99); // explicit alpha 9 -> 153
	dxt3.insert(dxt3.end(), dxtColor.begin(), dxtColor.end());
	cases.push_back({ kTexFormatDXT3, dxt3, { 206, 52, 49, 153 } });
	// Two equal alpha end points of 150, then six bytes of indices that are all 0 and pick the
	// first.
	std::vector<std::uint8_t> dxt5 = { 150, 150, 0, 0, 0, 0, 0, 0 };
	dxt5.insert(dxt5.end(), dxtColor.begin(), dxtColor.end());
	cases.push_back({ kTexFormatDXT5, dxt5, { 206, 52, 49, 150 } });
	// ETC1 differential block, base colour (25, 13, 6) in 5 bits, table 0, every
	// pixel index 0 (modifier +2): (206 + 2, 107 + 2, 49 + 2).
	cases.push_back({ kTexFormatETC_RGB4, { 25 << 3, 13 << 3, 6 << 3, 0x02, 0, 0, 0, 0 }, { 208, 109, 51, 255 } });
	return cases;
}

TEST_P(DeviceTextures, SupportedCompressedFormatsRoundTrip)
{
	// Counts the formats really drawn, so the test can't pass by skipping them all.
	int tested = 0;
	for (const CompressedCase& c : CompressedCases())
	{
		if (!gGraphicsCaps.supportsTextureFormat[c.format])
			continue;
		++tested;
		const TextureID texture = Upload(c.block, 4, 4, c.format);
		DrawTexture(texture);
		const Pixel got = ReadPixel(32, 32);
		EXPECT_TRUE(Near(got, c.expected.r, c.expected.g, c.expected.b, c.expected.a, 3)) << "format " << c.format << ": " << got;
		Device().DeleteTexture(texture);
	}
	// Mesa: DXT1, DXT3, DXT5 and ETC1 on ES 2.0; on ES 1.1 it lists DXT1 but
	// refuses its upload, so only ETC1 is left there.
	EXPECT_GE(tested, IsES2() ? 4 : 1);
}

// Stands in for a decoder: it ignores the source and the format and writes a colour that tells the
// texel's place. Texel (1, 0) becomes (110, 20, 30) and (0, 1) becomes (10, 120, 30). Coordinates
// up to 2 fit a byte; at 3 the value 310 would wrap to 54.
bool FillWithTestColour(const std::uint8_t*, int width, int height, int, std::uint8_t* dst)
{
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			std::uint8_t* p = dst + (y * width + x) * 4;
			p[0] = (std::uint8_t)(10 + 100 * x);
			p[1] = (std::uint8_t)(20 + 100 * y);
			p[2] = 30;
			p[3] = 255;
		}
	// True reports the image as decoded.
	return true;
}

TEST_P(DeviceTextures, PVRTCGoesThroughTheSoftwareDecoderOnMesa)
{
	// Mesa has no GL_IMG_texture_compression_pvrtc: the decoder hook decodes.
	ASSERT_FALSE(gGraphicsCaps.supportsTextureFormat[kTexFormatPVRTC_RGB4]);
	SetTextureDecompressor(FillWithTestColour);
	// The contents don't matter, as the installed decoder never looks at them; only the length has
	// to satisfy the upload.
	std::vector<std::uint8_t> data(ComputeTextureSurfaceSize(2, 2, kTexFormatPVRTC_RGB4), 0);
	::testing::internal::CaptureStdout();
	const TextureID texture = Upload(data, 2, 2, kTexFormatPVRTC_RGB4);
	// Compares the whole output, so the warning must appear exactly once and alone.
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "WARNING: PVRTC texture format is not supported, decompressing texture\n");
	DrawTexture(texture);
	EXPECT_TRUE(Near(ReadPixel(10, 10), 10, 20, 30, 255)) << ReadPixel(10, 10);
	EXPECT_TRUE(Near(ReadPixel(50, 10), 110, 20, 30, 255)) << ReadPixel(50, 10);
	// Three corners show that x and y aren't swapped and that the decoder's first row lands at the
	// bottom.
	EXPECT_TRUE(Near(ReadPixel(10, 50), 10, 120, 30, 255)) << ReadPixel(10, 50);
}

TEST_P(DeviceTextures, PVRTCUploadsShowTheDecodedPixels)
{
	// The default decoder: an 8x8 4-bit PVRTC texture of arbitrary blocks
	// shows exactly what the software decoder makes of it.
	std::vector<std::uint8_t> data(ComputeTextureSurfaceSize(8, 8, kTexFormatPVRTC_RGBA4));
	// A fixed pattern that wraps at 256, so runs are repeatable: byte 0 is 11, byte 1 is 48 and
	// byte 7 is 270 - 256 = 14.
	for (size_t i = 0; i < data.size(); ++i)
		data[i] = (std::uint8_t)(i * 37 + 11);
	std::vector<std::uint8_t> expected(8 * 8 * 4);
	// The reference comes from calling the decoder directly. The test checks that the upload path
	// keeps its pixels, not that the decoding itself is right.
	ASSERT_TRUE(DefaultTextureDecompressor(data.data(), 8, 8, kTexFormatPVRTC_RGBA4, expected.data()));
	::testing::internal::CaptureStdout();
	const TextureID texture = Upload(data, 8, 8, kTexFormatPVRTC_RGBA4);
	::testing::internal::GetCapturedStdout();
	DrawTexture(texture);
	for (int y = 0; y < 8; ++y)
		for (int x = 0; x < 8; ++x)
		{
			const std::uint8_t* e = &expected[(y * 8 + x) * 4];
			// Each texel covers 8 by 8 pixels of the 64 pixel viewport, and the + 4 reads near its
			// middle: texel 3 is read at pixel 28.
			const Pixel p = ReadPixel(x * 8 + 4, y * 8 + 4);
			EXPECT_TRUE(Near(p, e[0], e[1], e[2], e[3], 1)) << x << "," << y << ": " << p;
		}
}

TEST_P(DeviceTextures, UndecodableFormatsUploadDefinedContent)
{
	// ATC has no GL equivalent at all; without a decoder the texture is zero-filled.
	std::vector<std::uint8_t> data(16, 0xAB);
	::testing::internal::CaptureStdout();
	const TextureID texture = Upload(data, 4, 4, kTexFormatATC_RGBA8);
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "WARNING: ATC texture format is not supported, decompressing texture\n");
	DrawTexture(texture);
	// The source bytes are 0xAB, so zeros show that the raw data wasn't passed on, and they also
	// differ from the grey DrawTexture clears to.
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 0, 0, 0)) << ReadPixel(32, 32);

	// Listed formats the driver cannot take are decompressed too.
	for (const CompressedCase& c : CompressedCases())
	{
		// Takes exactly the formats that SupportedCompressedFormatsRoundTrip skips, so between
		// them the two tests reach every case in the list.
		if (gGraphicsCaps.supportsTextureFormat[c.format])
			continue;
		::testing::internal::CaptureStdout();
		Upload(c.block, 4, 4, c.format);
		const std::string console = ::testing::internal::GetCapturedStdout();
		// Only the common end of the message is searched for, since its beginning depends on the
		// format.
		EXPECT_NE(console.find("texture format is not supported, decompressing texture\n"), std::string::npos) << c.format;
	}
}

TEST_P(DeviceTextures, ShortDataIsRefused)
{
	LogCapture log;
	const std::vector<std::uint8_t> data(70, 255); // 4x4 RGBA32 with two levels needs 80 bytes
	const TextureID texture = GfxDevice::CreateTextureID();
	Device().UploadTexture2D(texture, kTexDim2D, data.data(), data.size(), 4, 4, kTexFormatRGBA32, 2, 0);
	// Level 0 needs 4 * 4 * 4 = 64 bytes and level 1 another 2 * 2 * 4 = 16. The 70 bytes would
	// cover the first level, yet the whole upload must be refused with a single message.
	ASSERT_EQ(log.Size(), 1u);
	EXPECT_NE(log.Messages()[0].find("Texture data too short: 70 bytes given, 80 needed"), std::string::npos) << log.Messages()[0];
	EXPECT_FALSE(glIsTexture(texture)); // never bound, never specified

	log.Clear();
	// A 4x4 rectangle of RGBA32 takes 64 bytes and only 10 are announced.
	Device().UploadTextureSubData2D(texture, data.data(), 10, 0, 0, 0, 4, 4, kTexFormatRGBA32);
	EXPECT_EQ(log.Size(), 1u);
	// The 70 bytes are plenty for a 2x2 level, so the dimension alone is at fault here.
	Device().UploadTexture2D(texture, kTexDimCUBE, data.data(), data.size(), 2, 2, kTexFormatRGBA32, 1, 0);
	EXPECT_TRUE(log.Contains("Incorrect texture dimension! (dimension = 4)"));
}

// Mip levels of distinct colours: red, green, blue, white, yellow.
std::vector<std::uint8_t> ColouredMipChain(int size, int levels)
{
	const std::uint8_t colours[5][4] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 255, 255 }, { 255, 255, 0, 255 } };
	std::vector<std::uint8_t> data;
	for (int level = 0; level < levels; ++level)
	{
		// Halves per level and stops at 1, so a size of 16 gives 16, 8, 4, 2 and 1.
		const int s = std::max(1, size >> level);
		// Levels follow one another without gaps, largest first, each in a single colour, so a
		// drawn pixel tells which level was used.
		for (int i = 0; i < s * s; ++i)
			data.insert(data.end(), colours[level % 5], colours[level % 5] + 4);
	}
	return data;
}

TEST_P(DeviceTextures, LeftOutLevelsStartTheChainLower)
{
	const TextureID texture = Upload(ColouredMipChain(16, 5), 16, 16, kTexFormatRGBA32, 5, 2);
	DrawTexture(texture);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 0, 255, 255)) << ReadPixel(32, 32); // source level 2 is GL level 0

	// Asking to leave out 9 of 5 levels must keep the last one, the 1x1 yellow level, and not an
	// empty texture.
	const TextureID last = Upload(ColouredMipChain(16, 5), 16, 16, kTexFormatRGBA32, 5, 9);
	DrawTexture(last);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 255, 0, 255)) << ReadPixel(32, 32);
}

TEST_P(DeviceTextures, LevelsAboveTheSizeLimitAreLeftOutAndTheRestMoveDown)
{
	const int saved = gGraphicsCaps.maxTextureSize;
	// The limit is lowered only around the upload and restored at once, so drawing runs with the
	// real capabilities.
	gGraphicsCaps.maxTextureSize = 2;
	const TextureID texture = Upload(ColouredMipChain(4, 3), 4, 4, kTexFormatRGBA32, 3, 0);
	gGraphicsCaps.maxTextureSize = saved;
	// Trilinear filtering needs a complete chain and would sample black with a gap. The 4x4 level
	// is dropped, so 2x2 must become level 0 and 1x1 level 1.
	Device().SetTextureParams(texture, kTexDim2D, kTexFilterTrilinear, kTexWrapClamp, 1, true, false);
	DrawTexture(texture);
	// The 2x2 green level became level 0 and the texture is complete.
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 255, 0, 255, 8)) << ReadPixel(32, 32);
}

TEST_P(DeviceTextures, ATextureWithNoLevelTheDeviceTakesIsSaid)
{
	const int saved = gGraphicsCaps.maxTextureSize;
	gGraphicsCaps.maxTextureSize = 2;
	LogCapture log;
	// The only level is 4x4 and the limit is 2, so no smaller level can take its place.
	Upload(ColouredMipChain(4, 1), 4, 4, kTexFormatRGBA32, 1, 0);
	gGraphicsCaps.maxTextureSize = saved;
	ASSERT_EQ(1u, log.Size());
	EXPECT_NE(std::string::npos, log.Messages()[0].find("Texture of 4x4 is larger than this device takes (2 pixels a side)"))
		<< log.Messages()[0];
}

TEST_P(DeviceTextures, SubRectanglesAreConvertedWhenNeeded)
{
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	const TextureID texture = Upload(Solid(4, 4, kTexFormatRGBA32, red), 4, 4, kTexFormatRGBA32);
	const std::uint8_t green[4] = { 0, 255, 0, 255 };
	const std::vector<std::uint8_t> patch = Solid(2, 2, kTexFormatARGB32, green);
	// The patch is ARGB32 and the texture RGBA32, so its bytes need reordering before GL gets
	// them. It goes to (2, 2) with size 2x2, the top right quarter.
	Device().UploadTextureSubData2D(texture, patch.data(), patch.size(), 0, 2, 2, 2, 2, kTexFormatARGB32);
	DrawTexture(texture);
	EXPECT_TRUE(Near(ReadPixel(10, 10), 255, 0, 0, 255)) << ReadPixel(10, 10);
	// Pixel 50 of 64 falls in texel 3, inside the patch; pixel 10 falls in texel 0, outside it.
	EXPECT_TRUE(Near(ReadPixel(50, 50), 0, 255, 0, 255)) << ReadPixel(50, 50);
}

TEST_P(DeviceTextures, ReadbackIntoImagesOfEachFormat)
{
	// These channels come back as 204, 102, 51 and 153, all different, so a wrong byte order can't
	// go unnoticed.
	ClearTo(0.8f, 0.4f, 0.2f, 0.6f);
	struct Case
	{
		TextureFormat format;
		// Bytes in memory order. Formats with fewer than four bytes per pixel use only the first
		// entries, and the zeros after them aren't compared.
		std::uint8_t expected[4];
	};
	const Case cases[] = {
		{ kTexFormatRGBA32, { 204, 102, 51, 153 } },
		{ kTexFormatARGB32, { 153, 204, 102, 51 } },
		{ kTexFormatRGB24, { 204, 102, 51, 0 } },
		{ kTexFormatAlpha8, { 153, 0, 0, 0 } },
	};
	for (const Case& c : cases)
	{
		const int bpp = GetBytesFromTextureFormat(c.format);
		// The fill value 7 occurs in none of the expected colours, so it marks bytes that were
		// left alone.
		std::vector<std::uint8_t> image(8 * 8 * bpp, 7);
		ASSERT_TRUE(Device().ReadbackImage(c.format, 8, 8, 8 * bpp, image.data(), 0, 0, 4, 4, 2, 3)) << c.format;
		// The 4x4 block goes to column 2, row 3 of an image 8 wide, so its first pixel is number 3
		// * 8 + 2 = 26, or byte 104 in RGBA32.
		const std::uint8_t* p = &image[(3 * 8 + 2) * bpp];
		for (int i = 0; i < bpp; ++i)
			EXPECT_NEAR(p[i], c.expected[i], 1) << "format " << c.format << " byte " << i;
		EXPECT_EQ(image[0], 7); // outside the rectangle nothing changed
	}
	std::vector<std::uint8_t> image(8 * 8 * 2);
	// A format the readback doesn't handle is refused by the return value.
	EXPECT_FALSE(Device().ReadbackImage(kTexFormatRGB565, 8, 8, 16, image.data(), 0, 0, 4, 4, 0, 0));
	std::vector<std::uint8_t> small(4 * 4 * 4);
	EXPECT_FALSE(Device().ReadbackImage(kTexFormatRGBA32, 4, 4, 16, small.data(), 0, 0, 4, 4, 1, 0)); // would overrun
}

TEST_P(DeviceTextures, RenderToTexture)
{
	GfxDevice& d = Device();
	const TextureID texture = GfxDevice::CreateTextureID();
	RenderSurfaceHandle color = d.CreateRenderColorSurface(texture, 16, 16, kRTFormatARGB32, 0);
	RenderSurfaceHandle depth = d.CreateRenderDepthSurface(0, 16, 16, kDepthFormat16, 0);
	ASSERT_TRUE(color.IsValid());
	ASSERT_TRUE(depth.IsValid());

	d.ResetFrameStats();
	EXPECT_TRUE(d.SetRenderTarget(color, depth));
	EXPECT_FALSE(d.SetRenderTarget(color, depth)); // unchanged: nothing happens
	// Two calls were made, but only the one that switched targets is counted.
	EXPECT_EQ(d.GetFrameStats().GetChanges().renderTargetChanges, 1);
	EXPECT_EQ(d.GetActiveRenderColorSurface(), color);
	d.SetTextureCombiners(&m_NoTextures, nullptr); // making the surface left its texture bound
	// The viewport is set by hand after each change of target, to the size of the surface drawn
	// to.
	d.SetViewport(0, 0, 16, 16);
	ClearTo(0, 1, 0, 1);
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	// A triangle over the lower left half of the target.
	DynamicVBO& vbo = d.GetDynamicVBO();
	void* vertices = nullptr;
	ASSERT_TRUE(vbo.AcquireChunk(kVertexChannelMaskPosition | kVertexChannelMaskColor, 3, 0, kChunkTriangleStrip, &vertices, nullptr));
	// The layout has to match the chunk's vertices: 12 bytes of position followed by 4 of colour,
	// 16 in all, since the array is copied in as one block.
	struct V { float x, y, z; std::uint8_t c[4]; } tri[3] = { { -1, -1, 0, {} }, { 1, -1, 0, {} }, { -1, 1, 0, {} } };
	for (V& v : tri)
		memcpy(v.c, red, 4);
	memcpy(vertices, tri, sizeof(tri));
	vbo.CommitChunk(3, 0);
	vbo.DrawLastChunk(MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskColor), 1);
	EXPECT_TRUE(Near(ReadPixel(2, 2), 255, 0, 0, 255)) << "in target " << ReadPixel(2, 2);
	// The triangle's long side runs from the bottom right to the top left corner. Pixel (2, 2)
	// lies below it and takes red; (14, 14) lies above and keeps the green clear.
	EXPECT_TRUE(Near(ReadPixel(14, 14), 0, 255, 0, 255)) << "in target " << ReadPixel(14, 14);

	// Empty handles select the screen. This has to come before the texture is drawn, as sampling a
	// texture that is still the render target is undefined in GL.
	EXPECT_TRUE(d.SetRenderTarget(RenderSurfaceHandle(), RenderSurfaceHandle()));
	d.SetViewport(0, 0, kWidth, kHeight);
	DrawTexture(texture);
	// Each texel covers 4 pixels on screen, so pixels 8 and 56 show texels 2 and 14, the two
	// already checked inside the target.
	EXPECT_TRUE(Near(ReadPixel(8, 8), 255, 0, 0, 255)) << ReadPixel(8, 8);
	EXPECT_TRUE(Near(ReadPixel(56, 56), 0, 255, 0, 255)) << ReadPixel(56, 56);

	d.DestroyRenderSurface(color);
	d.DestroyRenderSurface(depth);
	// Destroying a surface also empties the caller's handle.
	EXPECT_FALSE(color.IsValid());
	SetDefaultState();
}

TEST_P(DeviceTextures, GrabCopiesTheFramebufferIntoTheTexture)
{
	GfxDevice& d = Device();
	const TextureID texture = GfxDevice::CreateTextureID();
	RenderSurfaceHandle color = d.CreateRenderColorSurface(texture, 8, 8, kRTFormatARGB32, 0);
	ASSERT_TRUE(color.IsValid());
	ClearTo(0, 0, 1, 1);
	d.GrabIntoRenderTexture(color, RenderSurfaceHandle(), 0, 0, 8, 8);
	// DrawTexture clears the screen to grey first, so blue can only come from the copy in the
	// texture.
	DrawTexture(texture);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 0, 255, 255)) << ReadPixel(32, 32);
	d.DestroyRenderSurface(color);
	SetDefaultState();
}

TEST_P(DeviceTextures, DestroyingTheActiveTargetReturnsToTheScreen)
{
	GfxDevice& d = Device();
	RenderSurfaceHandle color = d.CreateRenderColorSurface(GfxDevice::CreateTextureID(), 8, 8, kRTFormatARGB32, 0);
	RenderSurfaceHandle depth = d.CreateRenderDepthSurface(0, 8, 8, kDepthFormatNone, 0);
	d.SetRenderTarget(color, depth);
	LogCapture log;
	// The surface is still the current target, so the device must leave it before freeing it: it
	// warns, forgets the active surface and binds framebuffer 0.
	d.DestroyRenderSurface(color);
	EXPECT_TRUE(log.Contains("RenderTexture warning: Destroying active render texture. Switching to main context."));
	EXPECT_FALSE(d.GetActiveRenderColorSurface().IsValid());
	// Starts at -1, so a query that wrote nothing couldn't pass for the screen's framebuffer 0.
	GLint framebuffer = -1;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
	EXPECT_EQ(framebuffer, 0);
	d.DestroyRenderSurface(depth);
	RenderSurfaceHandle none;
	d.DestroyRenderSurface(none); // nothing for an empty handle
	SetDefaultState();
}

TEST_P(DeviceTextures, UnsupportedRenderFormatsMakeNoSurface)
{
	EXPECT_FALSE(Device().CreateRenderColorSurface(GfxDevice::CreateTextureID(), 8, 8, kRTFormatARGBHalf, 0).IsValid());
	EXPECT_FALSE(Device().CreateRenderColorSurface(GfxDevice::CreateTextureID(), 8, 8, 99, 0).IsValid());
	EXPECT_EQ(Device().GetDefaultRenderTextureFormat(), kRTFormatARGB32);
	// The limit itself is allowed and one more is refused; the two calls test width and height in
	// turn.
	EXPECT_TRUE(Device().IsRenderTargetSizeSupported(gGraphicsCaps.maxRenderTextureSize, 4));
	EXPECT_FALSE(Device().IsRenderTargetSizeSupported(4, gGraphicsCaps.maxRenderTextureSize + 1));
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceTextures, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

// ---------------------------------------------------------------------------
// ES 2.0 only: cube maps, depth textures, framebuffer sharing

class GLES20Surfaces : public DeviceTextures
{
};

TEST_P(GLES20Surfaces, RenderTexturesOfOneSizeShareAFramebuffer)
{
	GfxDevice& d = Device();
	auto make = [&](int size) { return d.CreateRenderColorSurface(GfxDevice::CreateTextureID(), size, size, kRTFormatARGB32, 0); };
	// Attachments of an ES 2.0 framebuffer must have equal sizes, so each colour size gets its own
	// depth surface.
	RenderSurfaceHandle depth16 = d.CreateRenderDepthSurface(0, 16, 16, kDepthFormat24, 0);
	RenderSurfaceHandle depth32 = d.CreateRenderDepthSurface(0, 32, 32, kDepthFormat24, 0);
	RenderSurfaceHandle a = make(16), b = make(16), c = make(32);
	GLint fa = 0, fb = 0, fc = 0;
	d.SetRenderTarget(a, depth16);
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fa);
	d.SetRenderTarget(b, depth16);
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
	d.SetRenderTarget(c, depth32);
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fc);
	EXPECT_NE(fa, 0);
	// Two colour surfaces of one size with the same depth surface reuse one framebuffer, and only
	// the attached texture changes. The 32 pixel surface needs another.
	EXPECT_EQ(fa, fb);
	EXPECT_NE(fa, fc);
	EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
	// Back to the screen first, so that no surface is destroyed while active, which would set off
	// the warning path.
	d.SetRenderTarget(RenderSurfaceHandle(), RenderSurfaceHandle());
	// Pointers, because destroying a surface changes the handle it is given.
	for (RenderSurfaceHandle* s : { &a, &b, &c, &depth16, &depth32 })
		d.DestroyRenderSurface(*s);
	SetDefaultState();
}

TEST_P(GLES20Surfaces, DepthOnlyTargetsGetAColourRenderbuffer)
{
	ASSERT_TRUE(gGraphicsCaps.hasNativeDepthTexture);
	GfxDevice& d = Device();
	RenderSurfaceHandle color = d.CreateRenderColorSurface(GfxDevice::CreateTextureID(), 16, 16, kRTFormatDepth, 0);
	RenderSurfaceHandle depth = d.CreateRenderDepthSurface(GfxDevice::CreateTextureID(), 16, 16, kDepthFormat24, 0);
	ASSERT_TRUE(color.IsValid());
	// A depth-format colour surface holds no colour image in its texture, so a renderbuffer must
	// stand behind it for the colour attachment.
	EXPECT_NE(color.object->renderBuffer, 0u);
	d.SetRenderTarget(color, depth);
	EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
	const float black[4] = { 0, 0, 0, 0 };
	// Clears colour and depth together, so both attachments are really written.
	d.Clear(kGfxClearAll, black, 1.0f, 0);
	d.SetRenderTarget(RenderSurfaceHandle(), RenderSurfaceHandle());
	d.DestroyRenderSurface(color);
	d.DestroyRenderSurface(depth);
	SetDefaultState();
}

TEST_P(GLES20Surfaces, MipMappedTargetsRegenerateTheirChainWhenLeft)
{
	GfxDevice& d = Device();
	const TextureID texture = GfxDevice::CreateTextureID();
	::testing::internal::CaptureStdout();
	RenderSurfaceHandle color = d.CreateRenderColorSurface(texture, 16, 16, kRTFormatARGB32, kSurfaceCreateMipmap);
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "WARNING: Render target created with mip-map chain - potential performance penalty!\n");
	RenderSurfaceHandle depth = d.CreateRenderDepthSurface(0, 16, 16, kDepthFormat16, 0);
	d.SetRenderTarget(color, depth);
	d.SetViewport(0, 0, 16, 16);
	ClearTo(1, 0, 1, 1);
	// Leaving the target is the moment the smaller levels are rebuilt from level 0; until then
	// they don't hold the cleared colour.
	d.SetRenderTarget(RenderSurfaceHandle(), RenderSurfaceHandle());
	d.SetViewport(0, 0, kWidth, kHeight);
	// Read the 1x1 level through a framebuffer: it holds the cleared colour.
	GLuint fbo = 0;
	glGenFramebuffers(1, &fbo);
	glBindFramebuffer(GL_FRAMEBUFFER, fbo);
	// Level 4 of a 16 pixel texture is 16 >> 4 = 1 pixel wide, the end of the chain, so its colour
	// has come through every smaller level.
	glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 4);
	Pixel p = {};
	glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p.r);
	// The framebuffer was bound past the device, so the binding is put back by hand before the
	// device is used again.
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	glDeleteFramebuffers(1, &fbo);
	EXPECT_TRUE(Near(p, 255, 0, 255, 255)) << p;
	d.DestroyRenderSurface(color);
	d.DestroyRenderSurface(depth);
	SetDefaultState();
}

TEST_P(GLES20Surfaces, CubeMapFacesAreSampledByAProgram)
{
	GfxDevice& d = Device();
	// Six faces of one 4-byte texel each, 24 bytes in GL's face order: +X, -X, +Y, -Y, +Z, -Z.
	std::vector<std::uint8_t> faces;
	const std::uint8_t colours[6][4] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 },
		{ 255, 255, 0, 255 }, { 0, 255, 255, 255 }, { 255, 0, 255, 255 } };
	for (const auto& c : colours)
		faces.insert(faces.end(), c, c + 4);
	const TextureID cube = GfxDevice::CreateTextureID();
	d.UploadTextureCube(cube, faces.data(), faces.size(), 4, 1, kTexFormatRGBA32, 1);
	d.SetTextureParams(cube, kTexDimCUBE, kTexFilterNearest, kTexWrapClamp, 1, false, false);

	GpuProgramOwner owner;
	GpuProgramErrors errors;
	// Both stages share one text, told apart by VERTEX and FRAGMENT. The lookup direction is a
	// uniform, so the whole triangle samples a single point of the cube.
	GpuProgram* program = d.CreateGpuProgram(owner,
		"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n"
		"#ifdef FRAGMENT\nuniform samplerCube _Cube;\nuniform lowp vec4 _Dir;\n"
		"void main() { gl_FragColor = textureCube(_Cube, _Dir.xyz); }\n#endif\n", errors);
	ASSERT_NE(program, nullptr);
	ASSERT_TRUE(program->IsSupported());
	m_Props = new ShaderLang::PropertySheet();
	m_Props->SetTexture(FastPropertyName::InternName("_Cube"), cube, kTexDimCUBE, 1, 1);
	d.SetShaders(program, m_Props);
	// The face follows from the axis and its sign: +X is face 0, red; -Y is face 3, yellow; -Z is
	// face 5, magenta.
	const struct { Vector4f dir; int face; } lookups[] = { { Vector4f(1, 0, 0, 0), 0 }, { Vector4f(0, -1, 0, 0), 3 }, { Vector4f(0, 0, -1, 0), 5 } };
	for (const auto& l : lookups)
	{
		// Changed after SetShaders, so the sheet's value has to be read again for each draw.
		m_Props->SetVector(FastPropertyName::InternName("_Dir"), l.dir);
		const std::uint8_t white[4] = { 255, 255, 255, 255 };
		DrawFullscreenTriangle(white);
		const std::uint8_t* c = colours[l.face];
		EXPECT_TRUE(Near(ReadPixel(32, 32), c[0], c[1], c[2], c[3])) << "face " << l.face << " " << ReadPixel(32, 32);
	}
	// The program is taken off the device before it is destroyed.
	d.SetShaders(nullptr, nullptr);
	d.DestroySubProgram(program);
}

// Runs on ES 2.0 alone, since these tests need cube maps, depth textures or programs.
INSTANTIATE_TEST_SUITE_P(ES20, GLES20Surfaces, ::testing::Values(GLContext::kGLES2), ApiName);

// ---------------------------------------------------------------------------
// ES 1.1 only: what it refuses

class GLES11Refusals : public DeviceTextures
{
};

TEST_P(GLES11Refusals, CubeTexturesShadersAndBlendFactors)
{
	GfxDevice& d = Device();
	LogCapture log;
	const std::uint8_t data[24] = {};
	// The 24 bytes are enough for six 1x1 faces, so the refusal isn't about the data's length.
	d.UploadTextureCube(GfxDevice::CreateTextureID(), data, sizeof(data), 4, 1, kTexFormatRGBA32, 1);
	EXPECT_TRUE(log.Contains("Cube textures are not supported by OpenGLES!"));

	GpuProgramOwner owner;
	GpuProgramErrors errors;
	EXPECT_EQ(d.CreateGpuProgram(owner, "!!GLES\nvoid main() {}", errors), nullptr);
	EXPECT_FALSE(ClassifyGpuProgramText("!!GLES", kGfxRendererOpenGLES));

	log.Clear();
	BlendStateDesc both;
	both.srcBlend = kBlendSrcColor;  // refused as source
	both.dstBlend = kBlendDstColor;  // refused as destination
	d.SetBlendState(d.CreateBlendState(both), 0.0f);
	// Both factors are invalid but just one message appears, the destination's, so that factor is
	// reported in preference to the source.
	ASSERT_EQ(log.Size(), 1u);
	EXPECT_EQ(log.Messages()[0], "Blend mode not supported by OpenGLES! Check destination factor");
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	BlendStateDesc source;
	source.srcBlend = kBlendOneMinusSrcColor;
	// A valid destination factor lets the source factor be the one reported.
	source.dstBlend = kBlendOne;
	d.SetBlendState(d.CreateBlendState(source), 0.0f);
	EXPECT_TRUE(log.Contains("Blend mode not supported by OpenGLES! Check source factor"));
}

TEST_P(GLES11Refusals, CombinerSetsTheDeviceCannotRun)
{
	GfxDevice& d = Device();
	// One stage more than the device has texture units, so the count alone must make creation
	// fail.
	std::vector<ShaderLang::TextureStage> stages(gGraphicsCaps.maxTexUnits + 1);
	EXPECT_EQ(d.CreateTextureCombiners((int)stages.size(), stages.data(), nullptr), nullptr);
	ShaderLang::TextureStage multiplyAdd;
	multiplyAdd.colorCombiner = MakeTextureCombiner(0, MakeThreeOperandOperation(kCombinerMultiplyAdd, 1), 2);
	EXPECT_EQ(d.CreateTextureCombiners(1, &multiplyAdd, nullptr), nullptr);
	ShaderLang::TextureStage lerp;
	// The operands are those of the multiply-add above and only the operation differs, so the
	// refusal there is due to the operation.
	lerp.colorCombiner = MakeTextureCombiner(0, MakeThreeOperandOperation(kCombinerLerp, 1), 2);
	TextureCombinersHandle* ok = d.CreateTextureCombiners(1, &lerp, nullptr);
	EXPECT_NE(ok, nullptr);
	d.DeleteTextureCombiners(ok);
}

INSTANTIATE_TEST_SUITE_P(ES11, GLES11Refusals, ::testing::Values(GLContext::kGLES1), ApiName);

} // namespace
