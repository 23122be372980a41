// Drawing on both OpenGL ES devices, off-screen, with pixels read back.

#include "Tests/World/GfxTestFixture.h"

#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{

// Draws small scenes on a device made for each parameter and checks the pixels read back or the
// counters the device keeps. A test usually clears the target, sets state, draws a triangle
// through the fixture or through this class, and then reads a few pixels. The helper here leaves
// colour out of the vertex data, so a draw depends on the constant colour set just before it.
// State tests compare how many calls were issued and how many skipped. The start-up test stands
// apart: it makes and destroys the global device itself.
class DeviceDraw : public GfxDeviceTest
{
protected:
	// A triangle covering the viewport without vertex colours: the constant
	// colour shows.
	void DrawConstantColourTriangle(const float colour[4])
	{
		Device().SetColor(colour);
		DynamicVBO& vbo = Device().GetDynamicVBO();
		void* vertices = nullptr;
		// A failed ASSERT returns from this helper only, so the calling test goes on to its pixel
		// checks. The strip has no indices, hence the zero count and null index pointer.
		ASSERT_TRUE(vbo.AcquireChunk(kVertexChannelMaskPosition, 3, 0, kChunkTriangleStrip, &vertices, nullptr));
		// The corners (-1,-1), (3,-1) and (-1,3) put the long edge on x + y = 2, which passes
		// through (1,1), so the whole -1 to 1 square is covered.
		const float positions[9] = { -1, -1, 0, 3, -1, 0, -1, 3, 0 };
		memcpy(vertices, positions, sizeof(positions));
		vbo.CommitChunk(3, 0);
		// The bindings ask for colour although the chunk holds only positions; that mismatch is
		// what makes the constant colour show.
		vbo.DrawLastChunk(MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskColor), 1);
	}
};

TEST_P(DeviceDraw, ClearedFrameReadsBackTheClearColour)
{
	ClearTo(0.25f, 0.5f, 0.75f, 1.0f);
	// On a scale of 255 the clear values are 63.75, 127.5, 191.25 and 255, so a tolerance of 1
	// allows for either rounding of the half. Reading opposite corners shows that the clear
	// reached the whole target.
	EXPECT_TRUE(Near(ReadPixel(0, 0), 64, 128, 191, 255, 1)) << ReadPixel(0, 0);
	EXPECT_TRUE(Near(ReadPixel(kWidth - 1, kHeight - 1), 64, 128, 191, 255, 1));
}

TEST_P(DeviceDraw, TriangleShowsItsVertexColour)
{
	ClearTo(0, 0, 0, 1);
	const std::uint8_t color[4] = { 200, 60, 20, 255 };
	DrawFullscreenTriangle(color);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 200, 60, 20, 255)) << ReadPixel(32, 32);
	// The clear before the triangle must not count as a draw.
	EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, 1);
}

TEST_P(DeviceDraw, WithoutVertexColoursTheConstantColourIsUsed)
{
	ClearTo(0, 0, 0, 1);
	const float constant[4] = { 0.0f, 1.0f, 0.0f, 1.0f };
	DrawConstantColourTriangle(constant);
	EXPECT_TRUE(Near(ReadPixel(10, 10), 0, 255, 0, 255)) << ReadPixel(10, 10);
}

// Small triangles moved by the world matrix, drawn alternately with vertex
// colours and with the constant colour (two generated programs on ES 2.0).
// Each program keeps the matrices it last received and the device skips
// sending unchanged ones: a program must still get a matrix another program
// received last.
TEST_P(DeviceDraw, EachProgramDrawsWithTheWorldMatrixSetForItsDraw)
{
	// The matrix scales first and then moves, so x becomes 0.2x + offset. The constant-colour
	// triangle spans -0.7 to 0.1 at offset -0.5 and 0.3 to 1.1 at offset 0.5; the two places do
	// not overlap, and each can be read on its own.
	const auto placeAt = [this](float x) {
		Matrix4x4f world;
		world.SetTranslate(Vector3f(x, 0, 0));
		Matrix4x4f scale;
		scale.SetScale(Vector3f(0.2f, 0.2f, 1.0f));
		world *= scale;
		Device().SetWorldMatrix(world.m_Data);
	};
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	const std::uint8_t blue[4] = { 0, 0, 255, 255 };
	const float green[4] = { 0.0f, 1.0f, 0.0f, 1.0f };

	ClearTo(0, 0, 0, 1);
	placeAt(-0.5f);
	DrawFullscreenTriangle(red); // left, vertex colours
	placeAt(0.5f);
	DrawConstantColourTriangle(green); // right, constant colour
	EXPECT_TRUE(Near(ReadPixel(16, 32), 255, 0, 0, 255)) << ReadPixel(16, 32);
	EXPECT_TRUE(Near(ReadPixel(48, 32), 0, 255, 0, 255)) << ReadPixel(48, 32);

	// The vertex-colour program last drew on the left; the matrix is the one
	// the other program received last.
	DrawFullscreenTriangle(blue);
	// No matrix was set before the blue draw. If the device compared only with the last matrix
	// sent to any program, the vertex-colour program would keep its left-hand one and blue would
	// cover the red, which the next check would show.
	EXPECT_TRUE(Near(ReadPixel(48, 32), 0, 0, 255, 255)) << ReadPixel(48, 32);
	EXPECT_TRUE(Near(ReadPixel(16, 32), 255, 0, 0, 255)) << ReadPixel(16, 32);

	// And back: each one moves again.
	placeAt(-0.5f);
	// Now the constant-colour program is the one holding an outdated matrix, as it last drew on
	// the right.
	DrawConstantColourTriangle(green);
	EXPECT_TRUE(Near(ReadPixel(16, 32), 0, 255, 0, 255)) << ReadPixel(16, 32);
	placeAt(0.5f);
	DrawFullscreenTriangle(red);
	EXPECT_TRUE(Near(ReadPixel(48, 32), 255, 0, 0, 255)) << ReadPixel(48, 32);
}

TEST_P(DeviceDraw, EmptyChunkDrawsNothing)
{
	DynamicVBO& vbo = Device().GetDynamicVBO();
	void* vertices = nullptr;
	void* indices = nullptr;
	// Unlike the strip in the helper, this chunk is indexed, so committing 3 vertices with 0
	// indices leaves nothing to draw. The vertices can stay unwritten for the same reason.
	ASSERT_TRUE(vbo.AcquireChunk(kVertexChannelMaskPosition, 3, 3, kChunkTriangles, &vertices, &indices));
	vbo.CommitChunk(3, 0);
	vbo.DrawLastChunk(MakeDirectBindings(kVertexChannelMaskPosition), 1);
	EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, 0);
}

TEST_P(DeviceDraw, LinearFogReachesItsColourPastTheEnd)
{
	Matrix4x4f projection;
	// The triangles are drawn at z = -10, which has to fall between the near and far planes or
	// they would be clipped.
	projection.SetOrtho(-1, 1, -1, 1, 0.1f, 100.0f);
	Device().SetProjectionMatrix(projection);

	GfxFogParams fog = {};
	fog.fogMode = kFogModeLinear;
	fog.color[0] = 0.0f;
	fog.color[1] = 0.0f;
	fog.color[2] = 1.0f;
	fog.color[3] = 1.0f;
	fog.start = 1.0f;
	fog.end = 2.0f;
	// Linear fog keeps (end - distance) / (end - start) of the fragment's colour. At distance 10
	// that is (2 - 10) / 1 = -8, clamped to 0, leaving pure fog colour. The second range gives (60
	// - 10) / 10 = 5, clamped to 1, leaving pure red.
	Device().EnableFog(fog);

	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	ClearTo(0, 0, 0, 1);
	DrawFullscreenTriangle(red, -10.0f);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 0, 255, 255)) << ReadPixel(32, 32);

	// Nearer than the start: no fog.
	fog.start = 50.0f;
	fog.end = 60.0f;
	Device().EnableFog(fog);
	DrawFullscreenTriangle(red, -10.0f);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255)) << ReadPixel(32, 32);
}

TEST_P(DeviceDraw, EqualBlendStatesShareOneObject)
{
	BlendStateDesc a, b;
	a.srcBlend = b.srcBlend = kBlendSrcAlpha;
	a.dstBlend = b.dstBlend = kBlendOneMinusSrcAlpha;
	// The pointers themselves are compared: equal descriptions must return the same object, and
	// one differing field must give another.
	EXPECT_EQ(Device().CreateBlendState(a), Device().CreateBlendState(b));
	b.alphaToMask = 1;
	EXPECT_NE(Device().CreateBlendState(a), Device().CreateBlendState(b));
}

TEST_P(DeviceDraw, RepeatedStateIsNotSentAgain)
{
	GfxDevice& d = Device();
	BlendStateDesc desc;
	desc.srcBlend = kBlendSrcAlpha;
	desc.dstBlend = kBlendOneMinusSrcAlpha;
	const DeviceBlendState* blend = d.CreateBlendState(desc);
	StencilStateDesc stencilDesc;
	stencilDesc.stencilEnable = 1;
	const DeviceStencilState* stencil = d.CreateStencilState(stencilDesc);

	// These first calls put the states in place. The counters are reset afterwards, so that only
	// the repeats are measured.
	d.SetBlendState(blend, 0.5f);
	d.SetStencilState(stencil, 1);
	d.ResetStateCallCounts();
	d.SetBlendState(blend, 0.5f);
	d.SetStencilState(stencil, 1);
	EXPECT_EQ(d.GetStateCallCounts().issued, 0);
	EXPECT_EQ(d.GetStateCallCounts().skipped, 2);

	// The state object is unchanged and only the reference value differs, so the check for repeats
	// has to include the reference.
	d.SetStencilState(stencil, 2);
	EXPECT_EQ(d.GetStateCallCounts().issued, 1);
}

TEST_P(DeviceDraw, BothDevicesCountTheSharedShadowAlike)
{
	GfxDevice& d = Device();
	DepthStateDesc depthDesc;
	depthDesc.depthFunc = kFuncLess;
	const DeviceDepthState* depth = d.CreateDepthState(depthDesc);
	RasterStateDesc rasterDesc;
	rasterDesc.cullMode = kCullBack;
	const DeviceRasterState* raster = d.CreateRasterState(rasterDesc);
	const float grey[4] = { 0.5f, 0.5f, 0.5f, 1.0f };

	// Forgetting the known state makes the next calls go out even if their values match what was
	// set earlier. The counters are reset after it, so nothing it does is counted.
	d.InvalidateState();
	d.ResetStateCallCounts();
	// The first calls reach GL: the state object, then each value it sets.
	d.SetDepthState(depth);   // object, function, write
	d.SetRasterState(raster); // object, culling, offset factor, offset units
	d.SetColor(grey);
	d.SetAmbient(grey);
	// Three for depth, four for raster and one for each of the two colours make 9.
	EXPECT_EQ(d.GetStateCallCounts().issued, 9);
	EXPECT_EQ(d.GetStateCallCounts().skipped, 0);

	// Repeated, each is one skipped call.
	d.ResetStateCallCounts();
	d.SetDepthState(depth);
	d.SetRasterState(raster);
	d.SetColor(grey);
	d.SetAmbient(grey);
	EXPECT_EQ(d.GetStateCallCounts().issued, 0);
	EXPECT_EQ(d.GetStateCallCounts().skipped, 4);
}

TEST_P(DeviceDraw, BlendingMixesWithTheFramebuffer)
{
	ClearTo(0, 0, 1, 1);
	BlendStateDesc desc;
	desc.srcBlend = desc.srcBlendAlpha = kBlendSrcAlpha;
	desc.dstBlend = desc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
	// Source alpha is 128/255, about 0.502. Red gives 255 * 0.502 = 128, blue keeps 255 * 0.498 =
	// 127, and alpha gives 128 * 0.502 + 255 * 0.498 = 191.
	Device().SetBlendState(Device().CreateBlendState(desc), 0.0f);
	const std::uint8_t halfRed[4] = { 255, 0, 0, 128 };
	DrawFullscreenTriangle(halfRed);
	EXPECT_TRUE(Near(ReadPixel(20, 20), 128, 0, 127, 191, 4)) << ReadPixel(20, 20);
}

TEST_P(DeviceDraw, AlphaTestRejectsFragmentsAtOrBelowTheReference)
{
	ClearTo(0, 0, 0, 1);
	BlendStateDesc desc;
	desc.alphaTest = kFuncGreater;
	// The reference 0.5 lies between the two alphas: 100/255 is about 0.39 and is rejected,
	// 200/255 is about 0.78 and passes.
	Device().SetBlendState(Device().CreateBlendState(desc), 0.5f);
	const std::uint8_t faint[4] = { 255, 255, 255, 100 };
	DrawFullscreenTriangle(faint);
	EXPECT_TRUE(Near(ReadPixel(20, 20), 0, 0, 0, 255)) << ReadPixel(20, 20);
	const std::uint8_t strong[4] = { 255, 255, 255, 200 };
	DrawFullscreenTriangle(strong);
	EXPECT_TRUE(Near(ReadPixel(20, 20), 255, 255, 255, 200)) << ReadPixel(20, 20);
}

TEST_P(DeviceDraw, DepthFunctionNeverRejectsEverything)
{
	ClearTo(0, 0, 0, 1);
	DepthStateDesc depth;
	depth.depthFunc = kFuncNever;
	// With this function no fragment passes, whatever depth is stored, so the clear colour must
	// survive.
	Device().SetDepthState(Device().CreateDepthState(depth));
	const std::uint8_t white[4] = { 255, 255, 255, 255 };
	DrawFullscreenTriangle(white);
	EXPECT_TRUE(Near(ReadPixel(20, 20), 0, 0, 0, 255)) << ReadPixel(20, 20);
}

TEST_P(DeviceDraw, ImmediateQuadsFlushAtAPrimitiveBoundary)
{
	GfxDevice& d = Device();
	ClearTo(0, 0, 0, 1);
	d.ImmediateBegin(kPrimitiveQuads);
	d.ImmediateColor(1, 1, 1, 1);
	for (int q = 0; q < 750; ++q) // 3000 vertices
	{
		d.ImmediateVertex(-1, -1, 0);
		d.ImmediateVertex(-1, 1, 0);
		d.ImmediateVertex(1, 1, 0);
		d.ImmediateVertex(1, -1, 0);
	}
	d.ImmediateEnd();
	const GfxDeviceStats::DrawStats& draws = d.GetFrameStats().GetDraws();
	if (IsES2())
	{
		// The first batch ends at 2044 vertices, which is 511 whole quads, and the remaining 956
		// are 239 quads. Each quad makes two triangles, so half the vertex count gives 1022 + 478
		// = 1500.
		EXPECT_EQ(draws.calls, 2);
		EXPECT_EQ(draws.vertices, 3000);
		EXPECT_EQ(draws.triangles, 2044 / 2 + 956 / 2);
	}
	else
	{
		// Here a batch holds 252 vertices, or 63 quads. Rounding up, 3000 / 252 gives 12 calls,
		// the last with 228 vertices.
		EXPECT_EQ(draws.calls, (3000 + 251) / 252);
		EXPECT_EQ(draws.vertices, 3000);
	}
	EXPECT_TRUE(Near(ReadPixel(5, 5), 255, 255, 255, 255));
}

TEST_P(DeviceDraw, ImmediateTexCoordOfAnInvalidUnitIsReported)
{
	LogCapture log;
	Device().ImmediateTexCoord(8, 0, 0, 0);
	EXPECT_TRUE(log.Contains("Invalid unit for texcoord"));
}

TEST_P(DeviceDraw, VolumeTexturesAreRefused)
{
	LogCapture log;
	const std::uint8_t data[4] = {};
	// Four bytes are exactly one RGBA32 texel, so the data fits the stated size and the refusal is
	// about the texture being 3D.
	Device().UploadTexture3D(GfxDevice::CreateTextureID(), data, sizeof(data), 1, 1, 1, kTexFormatRGBA32, 1);
	EXPECT_TRUE(log.Contains("3D textures are not supported by OpenGLES!"));
}

TEST(GraphicsStartUp, OffscreenHostPrefersOpenGLES20)
{
	::testing::internal::CaptureStdout();
	ASSERT_TRUE(CreateGfxDevice());
	// The captured text has to be collected before it can be searched, and this also gives
	// standard output back.
	const std::string console = ::testing::internal::GetCapturedStdout();
	EXPECT_NE(console.find("Creating OpenGLES2.0 graphics device\n"), std::string::npos);
	EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES20);
	EXPECT_TRUE(GetGfxDevice().UsesOpenGLTextureCoords());
	EXPECT_EQ(gGraphicsCaps.shaderCaps, 30);
	EXPECT_EQ(GetActiveColorSpace(), 0);
	// The global device has to be gone before the second half, which checks that a failed creation
	// leaves none behind.
	DestroyGfxDevice();
	EXPECT_FALSE(IsGfxDevice());

	// A host that cannot make a context makes no device.
	EXPECT_FALSE(CreateGfxDevice([]() -> GfxDevice* { return nullptr; }));
	EXPECT_FALSE(IsGfxDevice());
}

// Each TEST_P above runs once per context listed here, and ApiName supplies the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceDraw, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

} // namespace
