// Parts of the graphics device that need no GL context.

#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/TextureConversion.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/ShaderProperties/PropertySheet.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace
{

// Checks the text parsing, lookup tables, data layouts and conversions around the device by
// comparing them with values worked out by hand. No device is created; even texture IDs come from
// a static call. Most tests build their input on the stack, call one function and compare the
// result, so they do not depend on each other's order. Only the program parameter tests need
// set-up, because they work with ShaderLang initialised.
TEST(GpuProgramText, ClassificationByPrefix)
{
	struct Case
	{
		const char* text;
		int renderer;
		bool usable;
	};
	// The same text can be usable on one renderer and not on another: the GLES prefix passes on
	// both ES 2.0 renderers but not on the fixed-function one. Prefixes of other shader languages
	// are refused on ES 2.0, text with no known prefix is accepted, and the null renderer takes
	// even a refused prefix.
	const Case cases[] = {
		{ "!!GLES\n", kGfxRendererOpenGLES20, true },
		{ "!!GLES\n", kGfxRendererOpenGLES20Desktop, true },
		{ "!!GLES\n", kGfxRendererOpenGLES, false },
		{ "!!ARBfp1.0", kGfxRendererOpenGLES20, false },
		{ "3.0-!!ARBvp1.0", kGfxRendererOpenGLES20, false },
		{ "!!GLSL", kGfxRendererOpenGLES20, false },
		{ "ps_3_0", kGfxRendererOpenGLES20, false },
		{ "agal_vs", kGfxRendererOpenGLES20, false },
		{ "anything", kGfxRendererOpenGLES20, true },
		{ "ps_3_0", kGfxRendererNull, true },
	};
	for (const Case& c : cases)
		EXPECT_EQ(ClassifyGpuProgramText(c.text, c.renderer), c.usable) << c.text << " on " << c.renderer;
}

// SetUp and TearDown run around every test of this fixture. Parameter objects are locals of the
// test body, so they are destroyed before Cleanup runs.
class ProgramParameters : public ::testing::Test
{
protected:
	void SetUp() override { ShaderLang::Initialize(); }
	void TearDown() override { ShaderLang::Cleanup(); }
};

TEST_F(ProgramParameters, BuiltinMatricesGoToTheirOwnTable)
{
	GpuProgramParameters params;
	// A built-in name is filed under its own matrix slot with its GPU index and size, and must not
	// also appear among the ordinary values.
	params.AddMatrixParam("glstate_matrix_mvp", 7, 4, 4);
	params.AddMatrixParam("_glesNormalMatrix", 9, 3, 3);
	EXPECT_EQ(params.GetBuiltinParams().mat[kShaderMatMVP].gpuIndex, 7);
	EXPECT_EQ(params.GetBuiltinParams().mat[kShaderMatNormalMatrix].rows, 3);
	EXPECT_TRUE(params.GetValueParams().empty());
	// A matrix that was never added keeps index -1, which tells it apart from a real index such as
	// 0.
	EXPECT_EQ(params.GetBuiltinParams().mat[kShaderMatProj].gpuIndex, -1);
}

TEST_F(ProgramParameters, LookupsSeeParametersAddedLater)
{
	GpuProgramParameters params;
	params.AddVectorParam("_B", 2, 4);
	params.AddMatrixParam("_M", 3, 4, 4);
	ASSERT_NE(params.FindVectorParam(FastPropertyName::InternName("_B")), nullptr);
	EXPECT_EQ(params.FindVectorParam(FastPropertyName::InternName("_A")), nullptr);
	EXPECT_EQ(params.FindVectorParam(FastPropertyName::InternName("_M")), nullptr); // matrices are not vectors
	// This is added after lookups have already run and although an earlier one for the same name
	// failed. A search structure built at the first lookup must therefore be brought up to date,
	// and the entries added before it must still be found.
	params.AddVectorParam("_A", 1, 1);
	const GpuProgramParameters::ValueParameter* a = params.FindVectorParam(FastPropertyName::InternName("_A"));
	ASSERT_NE(a, nullptr);
	EXPECT_EQ(a->index, 1);
	EXPECT_EQ(a->cols, 1);
	EXPECT_EQ(params.FindMatrixParam(FastPropertyName::InternName("_M"))->index, 3);
	params.AddTextureParam("_MainTex", 0, kTexDim2D);
	EXPECT_EQ(params.GetTextureParams()[0].nameID, FastPropertyName::InternName("_MainTex"));
}

TEST(VertexChannels, BindingsTrackTheDirectFlag)
{
	VertexChannelBindings b = MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskTexCoord0 | kVertexChannelMaskTangent);
	EXPECT_TRUE(b.isDirect);
	// The tangent has no target of its own name here: a direct binding feeds it to the third
	// texture coordinate target.
	EXPECT_EQ(b.GetSourceForTarget(kVertexTargetTexCoord0 + 2), kVertexChannelTangent);
	EXPECT_EQ(b.sourceMask, (std::uint32_t)(kVertexChannelMaskPosition | kVertexChannelMaskTexCoord0 | kVertexChannelMaskTangent));
	// Sending a channel to a target other than its usual one clears the direct flag, and removing
	// that binding brings it back, so the flag follows the current bindings and not their history.
	b.Bind(kVertexChannelTexCoord0, kVertexTargetTexCoord0 + 1); // uv0 feeding TexCoord1
	EXPECT_FALSE(b.isDirect);
	b.Unbind(kVertexTargetTexCoord0 + 1);
	EXPECT_TRUE(b.isDirect);
	EXPECT_EQ(VertexChannelBindings::SourceFromName("TexCoord1"), kVertexChannelTexCoord1);
	EXPECT_EQ(VertexChannelBindings::SourceFromName("vertex"), kVertexChannelPosition);
	// Only two texture coordinate sets exist as sources, so a third name is unknown and gives -1,
	// as does an empty one.
	EXPECT_EQ(VertexChannelBindings::SourceFromName("TexCoord2"), -1);
	EXPECT_EQ(VertexChannelBindings::SourceFromName(""), -1);

	// Position and normal take 12 bytes each, colour 4, the two texture coordinates 8 each and the
	// tangent 16, which makes 60.
	EXPECT_EQ(GetVertexStrideForChannels(kVertexChannelMaskAll), 60);
	// Only channels present in the mask take up space: 12 bytes of position and 4 of colour come
	// first, so the offset is 16.
	EXPECT_EQ(GetVertexChannelOffset(kVertexChannelMaskPosition | kVertexChannelMaskColor | kVertexChannelMaskTexCoord1, kVertexChannelTexCoord1), 16);
}

TEST(VertexChannels, InterleavingFromSeparateArrays)
{
	const float positions[6] = { 1, 2, 3, 4, 5, 6 };
	const std::uint8_t colors[8] = { 10, 11, 12, 13, 20, 21, 22, 23 };
	VertexSourceData source;
	source.channels[kVertexChannelPosition] = (std::uint8_t*)positions;
	source.channels[kVertexChannelColor] = (std::uint8_t*)colors;
	// A stride of zero stands for separate, tightly packed arrays, where each channel advances by
	// its own size.
	source.stride = 0;
	source.vertexCount = 2;
	std::uint8_t out[32];
	InterleaveVertexData(source, out);
	float p[3];
	// An output vertex is 12 bytes of position and 4 of colour, so the second starts at byte 16
	// and its colour at 28. The copy avoids reading floats through a byte buffer that may not be
	// aligned for them.
	memcpy(p, out + 16, 12);
	EXPECT_EQ(p[2], 6.0f);
	EXPECT_EQ(out[12], 10);
	EXPECT_EQ(out[28 + 3], 23);
}

// Vertices stored as a mesh keeps them: every byte of the block numbers its
// own offset, so a byte read from the wrong vertex or channel shows.
TEST(VertexChannels, InterleavingFromOneStoredBlock)
{
	struct Case
	{
		const char* what;
		std::uint32_t channels; // the channels handed over
		int offsets[kVertexChannelCount]; // where each sits in a stored vertex (-1: absent)
		int stride;
		int vertexCount;
	};
	// Offsets are listed in channel order: position, normal, colour, two texture coordinates,
	// tangent. Output follows that order even where storage does not: with colour at 0, position
	// at 4 and stride 16, the first output vertex is bytes 4 to 15 followed by 0 to 3.
	const Case cases[] = {
		{ "packed in channel order", kVertexChannelMaskPosition | kVertexChannelMaskNormal | kVertexChannelMaskTexCoord0,
			{ 0, 12, -1, 24, -1, -1 }, 32, 3 },
		{ "a channel of the stored vertex left out", kVertexChannelMaskPosition | kVertexChannelMaskTexCoord0,
			{ 0, -1, -1, 24, -1, -1 }, 32, 3 },
		{ "a gap after each vertex", kVertexChannelMaskPosition | kVertexChannelMaskNormal,
			{ 0, 12, -1, -1, -1, -1 }, 28, 3 },
		{ "stored out of channel order", kVertexChannelMaskPosition | kVertexChannelMaskColor,
			{ 4, -1, 0, -1, -1, -1 }, 16, 3 },
		{ "one channel alone", kVertexChannelMaskPosition, { 0, -1, -1, -1, -1, -1 }, 12, 4 },
		{ "no vertices", kVertexChannelMaskPosition | kVertexChannelMaskNormal, { 0, 12, -1, -1, -1, -1 }, 24, 0 },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.what);
		std::uint8_t stored[256];
		// The largest case uses 3 * 32 = 96 bytes, so every offset fits in a byte and no two
		// stored bytes in use share a value.
		for (int i = 0; i < 256; ++i)
			stored[i] = std::uint8_t(i);
		VertexSourceData source;
		for (int c = 0; c < kVertexChannelCount; ++c)
			if (test.channels & (1u << c))
				source.channels[c] = stored + test.offsets[c];
		source.stride = test.stride;
		source.vertexCount = test.vertexCount;
		std::vector<std::uint8_t> expected;
		// Built straight from the offsets: by vertex, then channel, then byte. Gaps and omitted
		// channels never enter the list; with stride 28 and 24 bytes used, the second vertex
		// starts at value 28.
		for (int v = 0; v < test.vertexCount; ++v)
			for (int c = 0; c < kVertexChannelCount; ++c)
				if (test.channels & (1u << c))
					for (int b = 0; b < kVertexChannelByteSizes[c]; ++b)
						expected.push_back(std::uint8_t(v * test.stride + test.offsets[c] + b));
		// Eight guard bytes follow the expected output. Their value 0xEE is 238, above any stored
		// offset in use, so a stray vertex byte cannot pass for a guard. With no vertices the
		// buffer is guards alone.
		std::vector<std::uint8_t> out(expected.size() + 8, 0xEE);
		InterleaveVertexData(source, out.data());
		EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + expected.size()), expected);
		// Nothing is written past the vertices.
		EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + expected.size(), out.end()), std::vector<std::uint8_t>(8, 0xEE));
	}
}

TEST(QuadIndices, TableCoversTheLastQuad)
{
	const std::uint16_t* table = GetQuadIndexTable();
	const std::uint16_t first[6] = { 1, 2, 0, 2, 3, 0 };
	EXPECT_TRUE(std::equal(first, first + 6, table));
	const std::uint16_t* last = table + (kQuadIndexTableQuads - 1) * 6;
	// Quad q uses vertices 4q to 4q + 3. The last one starts at 65516, so q is 16379 and its
	// highest index, 65519, still fits in 16 bits.
	EXPECT_EQ(last[2], 65516);
	EXPECT_EQ(last[4], 65519);
}

TEST(GraphicsCapsText, DriverVersion)
{
	// The driver text is whatever follows the version number. A string that does not have the
	// expected form gives "n/a", while a well-formed one with nothing after the number gives an
	// empty string.
	EXPECT_EQ(GraphicsCaps::DriverVersionFromVersionString("OpenGL ES 2.0 Mesa 22.3.6"), "Mesa 22.3.6");
	EXPECT_EQ(GraphicsCaps::DriverVersionFromVersionString("OpenGL ES-CM 1.1 Mesa 22.3.6"), "n/a");
	EXPECT_EQ(GraphicsCaps::DriverVersionFromVersionString("OpenGL ES 2.0"), "");
	EXPECT_EQ(GraphicsCaps::DriverVersionFromVersionString("OpenGL ES x.0 foo"), "n/a");
	EXPECT_EQ(GraphicsCaps::DriverVersionFromVersionString(""), "n/a");
	// This object is built without asking any context, so these are the values in force until real
	// capabilities are filled in.
	const GraphicsCaps defaults;
	EXPECT_EQ(defaults.maxTextureSize, 256);
	EXPECT_TRUE(defaults.supportsTextureFormat[12]);
	EXPECT_FALSE(defaults.supportsTextureFormat[13]);
	EXPECT_TRUE(defaults.supportsRenderTextureFormat[kRTFormatDefault]);
	EXPECT_FALSE(defaults.supportsRenderTextureFormat[kRTFormatARGB32]);
}

TEST(GLESHelpers, ExtensionsMatchWholeWords)
{
	const char* list = "GL_OES_depth24 GL_OES_depth_texture GL_EXT_blend_minmax";
	EXPECT_TRUE(FindGLExtension(list, "GL_OES_depth24"));
	EXPECT_TRUE(FindGLExtension(list, "GL_EXT_blend_minmax"));
	// This name is the beginning of two listed words, and the next one is the end of another; both
	// ends of a match must therefore fall on a word boundary. A missing list or an empty name
	// finds nothing.
	EXPECT_FALSE(FindGLExtension(list, "GL_OES_depth"));
	EXPECT_FALSE(FindGLExtension(list, "OES_depth24"));
	EXPECT_FALSE(FindGLExtension(nullptr, "GL_OES_depth24"));
	EXPECT_FALSE(FindGLExtension(list, ""));
}

TEST(GLESHelpers, VideoMemoryEstimate)
{
	EXPECT_EQ(EstimateVideoMemoryMB(512), 32);
	// The results fit a sixteenth of the input with the fraction dropped: 1000 / 16 is 62.5 and
	// gives 62.
	EXPECT_EQ(EstimateVideoMemoryMB(1000), 62);
	EXPECT_EQ(EstimateVideoMemoryMB(0), 0);
}

TEST(TextureConversionTest, SwizzlesAndWidths)
{
	const std::uint8_t argb[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
	std::uint8_t rgba[8];
	ASSERT_TRUE(ConvertTexturePixels(kTexFormatARGB32, argb, 8, kTexFormatRGBA32, rgba, 8, 2, 1));
	// Alpha moves from the first byte of each pixel to the last, so 1, 2, 3, 4 becomes 2, 3, 4, 1.
	// The row size of 8 is two pixels of 4 bytes.
	const std::uint8_t expected[8] = { 2, 3, 4, 1, 6, 7, 8, 5 };
	EXPECT_TRUE(std::equal(expected, expected + 8, rgba));

	const std::uint16_t alpha16[2] = { 0x1234, 0xFF00 };
	std::uint8_t alpha8[2];
	ASSERT_TRUE(ConvertTexturePixels(kTexFormatAlpha16, (const std::uint8_t*)alpha16, 4, kTexFormatAlpha8, alpha8, 2, 2, 1));
	// Narrowing keeps the high byte of each 16-bit value.
	EXPECT_EQ(alpha8[0], 0x12);
	EXPECT_EQ(alpha8[1], 0xFF);

	// The order is alpha, red, green, blue. Red 1.5 and green -1 are clamped to 255 and 0; blue
	// 0.25 * 255 = 63.75 rounds to 64, and alpha 127.5 rounds up to 128.
	const float argbFloat[4] = { 0.5f, 1.5f, -1.0f, 0.25f };
	ASSERT_TRUE(ConvertTexturePixels(kTexFormatARGBFloat, (const std::uint8_t*)argbFloat, 16, kTexFormatRGBA32, rgba, 4, 1, 1));
	EXPECT_EQ(rgba[0], 255);
	EXPECT_EQ(rgba[1], 0);
	EXPECT_EQ(rgba[2], 64);
	EXPECT_EQ(rgba[3], 128);

	// A block-compressed source cannot be converted pixel by pixel, and the caller learns of it
	// through the false result.
	EXPECT_FALSE(ConvertTexturePixels(kTexFormatDXT1, argb, 8, kTexFormatRGBA32, rgba, 8, 1, 1));
}

TEST(TextureIDs, CountUpFromOneAcrossThreads)
{
	std::vector<TextureID> ids(4000);
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; ++t)
		threads.emplace_back([&ids, t] {
			// Each thread fills its own range of 1000 elements and the vector is never resized
			// meanwhile, so only the ID counter is contended. The thread number is captured by
			// value because the loop variable goes on changing.
			for (int i = 0; i < 1000; ++i)
				ids[t * 1000 + i] = GfxDevice::CreateTextureID();
		});
	// All threads must have finished before the IDs are read.
	for (std::thread& t : threads)
		t.join();
	const std::set<TextureID> unique(ids.begin(), ids.end());
	// A number handed out twice would collapse in the set and make it smaller than the vector.
	EXPECT_EQ(unique.size(), ids.size());
	// Other tests in the same process may have taken IDs already, so the smallest is only required
	// to be at least 1.
	EXPECT_GE(*unique.begin(), 1);
}

TEST(DepthFormats, FromBits)
{
	EXPECT_EQ(DepthBufferFormatFromBits(-4), kDepthFormatNone);
	EXPECT_EQ(DepthBufferFormatFromBits(0), kDepthFormatNone);
	EXPECT_EQ(DepthBufferFormatFromBits(16), kDepthFormat16);
	// One bit more than 16 already calls for the larger format, as rounding down would give less
	// depth than requested.
	EXPECT_EQ(DepthBufferFormatFromBits(17), kDepthFormat24);
}

TEST(StateDescriptors, DefaultsAndBytewiseIdentity)
{
	BlendStateDesc a, b;
	// memcmp also compares any padding, so default construction has to leave every byte in a known
	// state for two equal descriptions to match.
	EXPECT_EQ(memcmp(&a, &b, sizeof(a)), 0);
	EXPECT_EQ(a.renderTargetWriteMask, (std::uint32_t)kColorWriteAll);
	StencilStateDesc s;
	EXPECT_EQ(s.readMask, 255);
	EXPECT_EQ(s.stencilFuncBack, (std::uint32_t)kFuncAlways);
	EXPECT_FALSE(TexGenNeedsPosition(kTexGenSphereMap));
	EXPECT_TRUE(TexGenNeedsNormal(kTexGenCubeNormal));
}

} // namespace
