// Fixed-function state on both devices: generated texture coordinates,
// combiners, lights; and the ES 1.1 device's GL state in detail.

#include "Tests/World/GfxTestFixture.h"

#include "Runtime/GfxDevice/GfxDeviceGLESCommon.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace
{

// Draws small scenes through the device interface on an ES 2.0 and an ES 1.1 context and compares
// pixels read back, then queries GL directly to check the state the ES 1.1 device leaves. The
// fixture joins a 2x2 texture, a property sheet and one texture stage into a combiner handle,
// which a test sets, draws with and deletes itself. Tests that rewrite the stage in place reset
// the combiner cache before they set the same handle again. The second suite inherits these
// helpers and runs on ES 1.1 alone.
class DeviceFixedFunction : public GfxDeviceTest
{
protected:
	void TearDown() override
	{
		// Tests that never call SetUpTexture leave the sheet null. The reference is given up
		// before the base class takes its part down.
		if (m_Props)
			m_Props->Release();
		GfxDeviceTest::TearDown();
	}

	// A 2x2 texture of four colours (red at the bottom left, white at the
	// top right) under _MainTex, with the given texgen.
	void SetUpQuadrantTexture(TexGenMode texGen, std::uint32_t colorCombiner)
	{
		// Rows run from the bottom up, so the second texel, green, is the bottom right and the
		// third, blue, the top left.
		const std::uint8_t pixels[16] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
		SetUpTexture(pixels, texGen, colorCombiner);
	}

	// Uploads the four texels, names the texture in a new sheet, points the stage at that name and
	// builds the combiner handle from both. The handle is set on the device at the end, so a test
	// can draw at once. Call it once per test: a second call would overwrite m_Props without
	// releasing the first sheet.
	void SetUpTexture(const std::uint8_t pixels[16], TexGenMode texGen, std::uint32_t colorCombiner)
	{
		m_Texture = GfxDevice::CreateTextureID();
		Device().UploadTexture2D(m_Texture, kTexDim2D, pixels, 16, 2, 2, kTexFormatRGBA32, 1, 0);
		// Nearest filtering makes a coordinate inside a quadrant return that texel's exact colour,
		// and clamping keeps coordinates at the edge from wrapping to the opposite side.
		Device().SetTextureParams(m_Texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false, false);
		m_Props = new ShaderLang::PropertySheet();
		const int name = FastPropertyName::InternName("_MainTex");
		m_Props->SetTexture(name, m_Texture, kTexDim2D, 2, 2);
		m_Props->GetTexEnv(name)->SetTexGen(texGen);
		m_Stage.textureName = name;
		m_Stage.colorCombiner = colorCombiner;
		// Alpha is taken from the texture, which is 255 in the texels the tests sample. The
		// expected alpha therefore stays 255 whatever colour combiner, vertex colour or constant
		// is being tried.
		m_Stage.alphaCombiner = MakeTextureCombiner(kCombinerSourceTexture | kCombinerSourceAlpha, kCombinerReplace, 0);
		// Tests that change m_Stage later set this same handle again and expect the new values to
		// show, so they depend on the handle still reading the stage whose address is passed here.
		m_Combiners = Device().CreateTextureCombiners(1, &m_Stage, m_Props);
		// ASSERT_NE returns from this helper on failure, so a null handle isn't set on the device.
		ASSERT_NE(m_Combiners, nullptr);
		Device().SetTextureCombiners(m_Combiners, m_Props);
	}

	// Covers the clip square from -1 to 1 with two triangles and supplies positions alone. Without
	// texture coordinates in the vertex data, a textured result can come only from coordinates the
	// device generates.
	void DrawPositionOnlySquare()
	{
		const float positions[12] = { -1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0 };
		VBO* vbo = Device().CreateVBO();
		VertexSourceData source;
		source.channels[kVertexChannelPosition] = (std::uint8_t*)positions;
		source.vertexCount = 4;
		vbo->UploadVertexData(source);
		static const std::uint16_t indices[6] = { 0, 1, 2, 0, 2, 3 };
		vbo->UploadIndexData(IndexSourceData(indices, 6));
		// Six indices make two triangles over four vertices: the 6, the 2 and the 4 have to change
		// together with the arrays above.
		vbo->DrawSubset(MakeDirectBindings(kVertexChannelMaskPosition), 0, 6, 0, 2, 0, 4, 0);
		Device().DeleteVBO(vbo);
	}

	// Owned by the fixture once SetUpTexture has made it, and released in TearDown.
	ShaderLang::PropertySheet* m_Props = nullptr;
	// A member rather than a local of SetUpTexture, because it has to outlive the combiner handle
	// built on it.
	ShaderLang::TextureStage m_Stage;
	// TearDown doesn't free this: each test that calls a set-up helper ends by deleting the
	// handle.
	TextureCombinersHandle* m_Combiners = nullptr;
	TextureID m_Texture = 0;
};

TEST_P(DeviceFixedFunction, ObjectTexGenMapsPositionsThroughTheTextureMatrix)
{
	SetUpQuadrantTexture(kTexGenObject, MakeTextureCombiner(kCombinerSourceTexture, kCombinerReplace, 0));
	// Positions -1..1 become coordinates 0..1.
	const int name = m_Stage.textureName;
	// The stage was already set on the device by the helper and isn't set again, so the test also
	// needs values put into the sheet afterwards to reach the draw.
	m_Props->SetTextureScale(name, 0.5f, 0.5f);
	m_Props->SetTextureOffset(name, 0.5f, 0.5f);
	// Object texgen computes coordinates from the vertex position, so the device has to report
	// that geometry must supply it.
	EXPECT_TRUE(Device().IsPositionRequiredForTexGenAnyUnit());
	ClearTo(0, 0, 0, 1);
	DrawPositionOnlySquare();
	// On a viewport 64 pixels wide, pixel 10 has its centre at 10.5 / 64 = 0.16 of the width,
	// which is position -0.67 and coordinate 0.16: the left texel. Pixel 54 gives 0.85, the right
	// one.
	EXPECT_TRUE(Near(ReadPixel(10, 10), 255, 0, 0, 255)) << ReadPixel(10, 10);
	EXPECT_TRUE(Near(ReadPixel(54, 10), 0, 255, 0, 255)) << ReadPixel(54, 10);
	EXPECT_TRUE(Near(ReadPixel(10, 54), 0, 0, 255, 255)) << ReadPixel(10, 54);
	EXPECT_TRUE(Near(ReadPixel(54, 54), 255, 255, 255, 255)) << ReadPixel(54, 54);
	Device().DeleteTextureCombiners(m_Combiners);
}

TEST_P(DeviceFixedFunction, EyeLinearTexGenFollowsTheView)
{
	SetUpQuadrantTexture(kTexGenEyeLinear, MakeTextureCombiner(kCombinerSourceTexture, kCombinerReplace, 0));
	const int name = m_Stage.textureName;
	m_Props->SetTextureScale(name, 0.5f, 0.5f);
	m_Props->SetTextureOffset(name, 0.5f, 0.5f);
	// Shift the view: eye-space x moves by +1, so every coordinate moves half a texture.
	Matrix4x4f view;
	view.SetTranslate(Vector3f(1, 0, 0));
	Device().SetViewMatrix(view.m_Data);
	// With an identity projection, eye-space x and y are also the clip coordinates, so screen
	// places can be worked out from the view shift alone.
	Device().SetProjectionMatrix(Matrix4x4f::identity);
	// Set again once the view and the sheet have their final values, so nothing derived from them
	// at set time is stale.
	Device().SetTextureCombiners(m_Combiners, m_Props);
	ClearTo(0, 0, 0, 1);
	const float positions[12] = { -1, -1, 0, 0, -1, 0, 0, 1, 0, -1, 1, 0 }; // drawn at x 0..1 on screen
	VBO* vbo = Device().CreateVBO();
	VertexSourceData source;
	source.channels[kVertexChannelPosition] = (std::uint8_t*)positions;
	source.vertexCount = 4;
	vbo->UploadVertexData(source);
	static const std::uint16_t indices[6] = { 0, 1, 2, 0, 2, 3 };
	vbo->UploadIndexData(IndexSourceData(indices, 6));
	vbo->DrawSubset(MakeDirectBindings(kVertexChannelMaskPosition), 0, 6, 0, 2, 0, 4, 0);
	Device().DeleteVBO(vbo);
	// Eye x in 0..1 gives u in 0.5..1: the right column of the texture.
	EXPECT_TRUE(Near(ReadPixel(40, 10), 0, 255, 0, 255)) << ReadPixel(40, 10);
	// Pixel x 40 lies at eye x 0.27, so u is 0.27 * 0.5 + 0.5 = 0.63, the right column. The
	// object-space x there is -0.73, which would give u 0.13 and the left column, so these reads
	// tell eye-linear from object texgen.
	EXPECT_TRUE(Near(ReadPixel(40, 54), 255, 255, 255, 255)) << ReadPixel(40, 54);
	Device().DeleteTextureCombiners(m_Combiners);
}

TEST_P(DeviceFixedFunction, CombinerOperationsAgreeOnBothDevices)
{
	// One combiner word and the colour it must produce. Alpha isn't listed, since the alpha
	// combiner is fixed by SetUpTexture.
	struct Case
	{
		std::uint32_t word;
		// Results are clamped to 0..255 per channel. Add gives 100 + 255, held at 255; subtract
		// gives 255 - 100 = 155 in red and 0 - 150, held at 0, in green. Signed add takes off
		// half: 100 + 64 - 127.5 is about 36. Lerp weights by the constant, so green is 0 * 64 /
		// 255 + 150 * 191 / 255 = 112.
		int r, g, b;
	};
	// Vertex colour (100, 150, 200); texture red quadrant (255, 0, 0); constant (64, 64, 64).
	const Case cases[] = {
		{ MakeTextureCombiner(kCombinerSourcePrimary, kCombinerModulate, kCombinerSourceTexture), 100, 0, 0 },
		{ MakeTextureCombiner(kCombinerSourcePrimary, kCombinerAdd, kCombinerSourceTexture), 255, 150, 200 },
		{ MakeTextureCombiner(kCombinerSourceTexture, kCombinerSubtract, kCombinerSourcePrimary), 155, 0, 0 },
		{ MakeTextureCombiner(kCombinerSourcePrimary, kCombinerAddSigned, kCombinerSourceConstant), 36, 86, 136 },
		{ MakeTextureCombiner(kCombinerSourcePrimary, kCombinerModulate, kCombinerSourceTexture, 2), 200, 0, 0 },
		{ MakeTextureCombiner(kCombinerSourcePrimary | kCombinerSourceOneMinus, kCombinerReplace, 0), 155, 105, 55 },
		{ MakeTextureCombiner(kCombinerSourceTexture, MakeThreeOperandOperation(kCombinerLerp, kCombinerSourceConstant), kCombinerSourcePrimary), 136, 112, 150 },
	};
	// The first word only serves to create the handle; the loop writes every case, this one
	// included, into the stage.
	SetUpQuadrantTexture(kTexGenDisabled, cases[0].word);
	for (const Case& c : cases)
	{
		m_Stage.colorCombiner = c.word;
		m_Stage.constantColor = ShaderLang::ColorValue(64 / 255.0f, 64 / 255.0f, 64 / 255.0f, 64 / 255.0f);
		m_Stage.constantColorSet = true;
		// The handle and the sheet are the same in every round and only the stage's contents
		// differ. Clearing the cache keeps the device from taking the call below for a repeat and
		// leaving the previous combiner in place.
		Device().ResetTextureCombinerCache();
		Device().SetTextureCombiners(m_Combiners, m_Props);
		ClearTo(0, 0, 0, 1);
		GfxDevice& d = Device();
		d.ImmediateBegin(kPrimitiveQuads);
		d.ImmediateColor(100 / 255.0f, 150 / 255.0f, 200 / 255.0f, 1);
		// The centre of the bottom left texel, given once for all four vertices, so the whole quad
		// samples red and any pixel inside it would do.
		d.ImmediateTexCoordAll(0.25f, 0.25f, 0);
		d.ImmediateVertex(-1, -1, 0);
		d.ImmediateVertex(-1, 1, 0);
		d.ImmediateVertex(1, 1, 0);
		d.ImmediateVertex(1, -1, 0);
		d.ImmediateEnd();
		// The tolerance of 3 leaves room for the two devices to round differently, as with the
		// signed add that ends on a half.
		EXPECT_TRUE(Near(ReadPixel(32, 32), c.r, c.g, c.b, 255, 3)) << std::hex << c.word << std::dec << ": " << ReadPixel(32, 32);
	}
	Device().DeleteTextureCombiners(m_Combiners);
}

TEST_P(DeviceFixedFunction, DirectionalLightLightsByTheNormal)
{
	GfxDevice& d = Device();
	// Colour material is off, so the diffuse colour comes from the material below and not from a
	// vertex colour.
	d.SetFixedFunctionLighting(true, false, kColorMatDisabled);
	const float black[4] = { 0, 0, 0, 1 }, diffuse[4] = { 1, 0.5f, 0.25f, 1 }, white[4] = { 1, 1, 1, 1 };
	// All material colours but diffuse are black, as is the scene's ambient, so a pixel is just
	// diffuse times light times the cosine at the normal.
	d.SetMaterial(black, diffuse, black, black, 0.0f);
	d.SetAmbient(black);
	VertexLightData light = {};
	light.position[2] = -1.0f; // shines along -z onto normals facing +z
	memcpy(light.color, white, sizeof(white));
	// A negative angle marks a light without a cone; on ES 1.1 it becomes a cutoff of 180, as
	// SpotLightsGetCutoffAndExponent checks.
	light.spotAngle = -1.0f;
	light.type = kLightTypeDirectional;
	d.SetLight(0, light);
	// Switches off the lights from index 1 upwards and leaves light 0 on.
	d.DisableLights(1);
	// Facing the light, the cosine is 1 and the diffuse colour shows in full: 0.5 * 255 rounds to
	// 128 and 0.25 * 255 to 64. Facing away it is -1, which lighting clamps to 0, hence black.
	for (float nz : { 1.0f, -1.0f })
	{
		ClearTo(0, 0, 0, 1);
		d.ImmediateBegin(kPrimitiveTriangles);
		d.ImmediateNormal(0, 0, nz);
		// One triangle reaching to 3 on both axes covers the whole clip square, its long side just
		// touching the corner at (1, 1).
		d.ImmediateVertex(-1, -1, 0);
		d.ImmediateVertex(3, -1, 0);
		d.ImmediateVertex(-1, 3, 0);
		d.ImmediateEnd();
		if (nz > 0)
			EXPECT_TRUE(Near(ReadPixel(20, 20), 255, 128, 64, 255, 4)) << ReadPixel(20, 20);
		else
			EXPECT_TRUE(Near(ReadPixel(20, 20), 0, 0, 0, 255, 4)) << ReadPixel(20, 20);
	}
}

// A white texture (an untextured material's default) reads 1 without being
// sampled on the ES 2.0 device; a stage keeps drawing what sampling draws as
// the texture's texels change, by a rectangle or whole, and back to white.
TEST_P(DeviceFixedFunction, WhiteTextureDrawsAsSampledThroughEveryUpload)
{
	const std::uint8_t white[16] = { 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255 };
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	// The bottom left texel is blue here, unlike in the red upload, so its result can't be
	// mistaken for one left from an earlier row.
	const std::uint8_t quadrants[16] = { 0, 0, 255, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
	// Texture times vertex colour (60, 90, 120), doubled.
	SetUpTexture(white, kTexGenDisabled,
		MakeTextureCombiner(kCombinerSourcePrimary, kCombinerModulate, kCombinerSourceTexture, 2));
	// IsWhiteTexture belongs to the common base of the two devices this suite runs on, so the
	// downcast holds for both parameters.
	GfxDeviceGLESCommon& device = static_cast<GfxDeviceGLESCommon&>(Device());
	enum Upload { kNone, kRedTexel, kWhole, kQuadrants };
	struct Row
	{
		Upload upload;
		// What IsWhiteTexture must answer after the row's upload.
		bool white;
		int r, g, b; // at the bottom left texel
	};
	// The rows depend on their order, as each upload changes the texture the row before left.
	// Expected colours are vertex colour times texel, doubled: white gives 60 * 2 = 120, 90 * 2 =
	// 180 and 120 * 2 = 240, red keeps only the 120 and blue only the 240.
	const Row rows[] = {
		{ kNone, true, 120, 180, 240 },
		{ kRedTexel, false, 120, 0, 0 },
		{ kWhole, true, 120, 180, 240 },
		{ kQuadrants, false, 0, 0, 240 },
	};
	for (const Row& row : rows)
	{
		// Only the texel at (0, 0) is replaced. The other three are still white, yet a single
		// differing texel has to end the texture's white status.
		if (row.upload == kRedTexel)
			device.UploadTextureSubData2D(m_Texture, red, sizeof(red), 0, 0, 0, 1, 1, kTexFormatRGBA32);
		else if (row.upload == kWhole || row.upload == kQuadrants)
			device.UploadTexture2D(m_Texture, kTexDim2D, row.upload == kWhole ? white : quadrants, sizeof(white), 2, 2,
				kTexFormatRGBA32, 1, 0);
		EXPECT_EQ(device.IsWhiteTexture(m_Texture), row.white) << row.upload;
		// Set again after the upload, so the stage is judged by the texture's present texels.
		Device().SetTextureCombiners(m_Combiners, m_Props);
		ClearTo(0, 0, 0, 1);
		Device().ImmediateBegin(kPrimitiveQuads);
		Device().ImmediateColor(60 / 255.0f, 90 / 255.0f, 120 / 255.0f, 1);
		Device().ImmediateTexCoordAll(0.25f, 0.25f, 0);
		Device().ImmediateVertex(-1, -1, 0);
		Device().ImmediateVertex(-1, 1, 0);
		Device().ImmediateVertex(1, 1, 0);
		Device().ImmediateVertex(1, -1, 0);
		Device().ImmediateEnd();
		EXPECT_TRUE(Near(ReadPixel(32, 32), row.r, row.g, row.b, 255)) << row.upload << ": " << ReadPixel(32, 32);
	}
	Device().DeleteTexture(m_Texture);
	// The id may be handed out again, so deleting must also forget that it was white.
	EXPECT_FALSE(device.IsWhiteTexture(m_Texture));
	Device().DeleteTextureCombiners(m_Combiners);
}

// The parameter chooses the context, so each test above runs once on either API against the same
// expected pixels.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceFixedFunction, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

// ---------------------------------------------------------------------------
// ES 1.1 GL state

class GLES11State : public DeviceFixedFunction
{
};

TEST_P(GLES11State, SpotLightsGetCutoffAndExponent)
{
	VertexLightData light = {};
	// A w of 1 makes the position a point; GL treats a light with w 0 as directional, and the cone
	// applies only to positional lights.
	light.position[3] = 1.0f;
	light.spotDirection[2] = -1.0f;
	light.color[0] = 1.0f;
	light.spotAngle = 60.0f;
	light.quadAtten = 0.5f;
	Device().SetLight(2, light);
	GLfloat value = 0.0f;
	glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, &value);
	// The light holds the full cone angle while GL wants the half angle from the axis, so 60
	// becomes 30.
	EXPECT_FLOAT_EQ(value, 30.0f);
	glGetLightfv(GL_LIGHT2, GL_SPOT_EXPONENT, &value);
	EXPECT_FLOAT_EQ(value, 12.0f);
	glGetLightfv(GL_LIGHT2, GL_QUADRATIC_ATTENUATION, &value);
	EXPECT_FLOAT_EQ(value, 0.5f);
	// SetLight also enables the light it fills in; no separate call does so.
	EXPECT_TRUE(glIsEnabled(GL_LIGHT2));

	light.spotAngle = -1.0f;
	Device().SetLight(3, light);
	glGetLightfv(GL_LIGHT3, GL_SPOT_CUTOFF, &value);
	// 180 is GL's special cutoff for a light that shines in all directions.
	EXPECT_FLOAT_EQ(value, 180.0f);

	Device().DisableLights(3);
	EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
	EXPECT_FALSE(glIsEnabled(GL_LIGHT3));
}

TEST_P(GLES11State, NormalizationWindingAndShininess)
{
	GfxDevice& d = Device();
	d.SetWorldMatrixWithKind(Matrix4x4f::identity.m_Data, kUniformScaleTransform);
	EXPECT_TRUE(glIsEnabled(GL_RESCALE_NORMAL));
	EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
	// With both flags given the non-uniform one must win: GL_RESCALE_NORMAL applies a single
	// factor and can't restore normals stretched differently along each axis.
	d.SetWorldMatrixWithKind(Matrix4x4f::identity.m_Data, kNonUniformScaleTransform | kUniformScaleTransform);
	EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
	EXPECT_FALSE(glIsEnabled(GL_RESCALE_NORMAL));

	GLint face = 0;
	d.SetWorldMatrixWithKind(Matrix4x4f::identity.m_Data, 0);
	glGetIntegerv(GL_FRONT_FACE, &face);
	EXPECT_EQ(face, GL_CW);
	// An odd number of negative scales mirrors the mesh and reverses its triangles on screen, so
	// the front face has to flip from GL_CW to GL_CCW.
	d.SetWorldMatrixWithKind(Matrix4x4f::identity.m_Data, kOddNegativeScaleTransform | kUniformScaleTransform);
	glGetIntegerv(GL_FRONT_FACE, &face);
	EXPECT_EQ(face, GL_CCW);
	// Inverted winding is combined with the mirrored matrix still set from above. The two flips
	// cancel and the front face is GL_CW again.
	d.SetInvertedWinding(true);
	glGetIntegerv(GL_FRONT_FACE, &face);
	EXPECT_EQ(face, GL_CW);

	const float c[4] = { 0.1f, 0.2f, 0.3f, 0.5f };
	GLfloat shininess = 0.0f;
	// GL rejects a shininess outside 0..128 with an error and keeps the old value, so the device
	// has to clamp first: 2 must read back as 128 and -1 as 0.
	d.SetMaterial(c, c, c, c, 2.0f);
	glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
	EXPECT_FLOAT_EQ(shininess, 128.0f);
	d.SetMaterial(c, c, c, c, -1.0f);
	glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
	EXPECT_FLOAT_EQ(shininess, 0.0f);
}

TEST_P(GLES11State, PowerVRDropsNearZeroGreaterAlphaTests)
{
	// The capabilities are global to the process, so the flag is put back at the end. The checks
	// between use EXPECT, which carries on after a failure and so still reaches the restore.
	const bool saved = gGraphicsCaps.isPowerVR;
	gGraphicsCaps.isPowerVR = true;
	BlendStateDesc desc;
	desc.alphaTest = kFuncGreater;
	const DeviceBlendState* state = Device().CreateBlendState(desc);
	// The reference value decides whether the test is dropped: 0.01 counts as near zero and turns
	// it off, 0.02 keeps it on.
	Device().SetBlendState(state, 0.01f);
	EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
	Device().SetBlendState(state, 0.02f);
	EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
	gGraphicsCaps.isPowerVR = saved;
}

TEST_P(GLES11State, CombinerWordsBecomeTextureEnvironments)
{
	// The word asks for (primary alpha - (1 - constant colour)) * 4, so source, operand, operation
	// and scale each differ from the alpha combiner's and can be told apart below.
	SetUpQuadrantTexture(kTexGenDisabled, MakeTextureCombiner(kCombinerSourcePrimary | kCombinerSourceAlpha, kCombinerSubtract,
		kCombinerSourceConstant | kCombinerSourceOneMinus, 4));
	// glGetTexEnv reads the active texture unit, so these queries count on SetTextureCombiners
	// leaving unit 0 active, which the next test checks.
	GLint value = 0;
	glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
	EXPECT_EQ(value, GL_COMBINE);
	glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_RGB, &value);
	EXPECT_EQ(value, GL_SUBTRACT);
	glGetTexEnviv(GL_TEXTURE_ENV, GL_SRC0_RGB, &value);
	EXPECT_EQ(value, GL_PRIMARY_COLOR);
	// The alpha flag on a source selects its operand: with it GL_SRC_ALPHA, without it a colour
	// operand, as for the inverted constant below.
	glGetTexEnviv(GL_TEXTURE_ENV, GL_OPERAND0_RGB, &value);
	EXPECT_EQ(value, GL_SRC_ALPHA);
	glGetTexEnviv(GL_TEXTURE_ENV, GL_SRC1_RGB, &value);
	EXPECT_EQ(value, GL_CONSTANT);
	glGetTexEnviv(GL_TEXTURE_ENV, GL_OPERAND1_RGB, &value);
	EXPECT_EQ(value, GL_ONE_MINUS_SRC_COLOR);
	GLfloat scale = 0.0f;
	glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &scale);
	EXPECT_FLOAT_EQ(scale, 4.0f);
	glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, &value);
	// The alpha side still holds the replace from SetUpTexture, so the colour word hasn't leaked
	// into it.
	EXPECT_EQ(value, GL_REPLACE);
	Device().DeleteTextureCombiners(m_Combiners);
}

TEST_P(GLES11State, VertexLitLoopKeepsTheCombinersOfARepeatedMaterial)
{
	SetUpQuadrantTexture(kTexGenDisabled, MakeTextureCombiner(kCombinerSourceTexture, kCombinerReplace, 0));
	GfxDevice& d = Device();
	struct Case
	{
		bool vertexLit;
		bool sameSheet;
		// Whether the repeated call may issue no state calls. That needs both the vertex-lit loop
		// and the very same sheet.
		bool reused;
	};
	const Case cases[] = { { true, true, true }, { false, true, false }, { true, false, false } };
	// A copy with equal contents, so the third case shows that a different sheet object is enough
	// to prevent reuse. This reference is released at the end of the test.
	ShaderLang::PropertySheet* other = new ShaderLang::PropertySheet(*m_Props);
	for (const Case& c : cases)
	{
		d.SetTextureCombiners(m_Combiners, m_Props);
		SetVertexLitLoopActive(c.vertexLit);
		// Drops the device's idea of the current state, so a round doesn't depend on the one
		// before. The next call sets the combiners afresh, and only the call after the counter
		// reset is measured.
		d.InvalidateState();
		d.SetTextureCombiners(m_Combiners, m_Props);
		d.ResetStateCallCounts();
		d.SetTextureCombiners(m_Combiners, c.sameSheet ? m_Props : other);
		EXPECT_EQ(d.GetStateCallCounts().issued == 0, c.reused) << c.vertexLit << c.sameSheet;
		GLint active = 0;
		glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
		// Whether the call was skipped or carried out, unit 0 must be the active one afterwards.
		EXPECT_EQ(active, GL_TEXTURE0);
	}
	// The flag outlives the device calls, so it is cleared for whatever runs next.
	SetVertexLitLoopActive(false);
	other->Release();
	Device().DeleteTextureCombiners(m_Combiners);
}

TEST_P(GLES11State, StageWithoutATextureStillCombines)
{
	// Without the white texture the unit would be off and draw vertex colour.
	ShaderLang::TextureStage stage;
	stage.textureName = FastPropertyName::InternName("_NoSuchTexture");
	stage.colorCombiner = MakeTextureCombiner(kCombinerSourceConstant, kCombinerReplace, 0);
	stage.alphaCombiner = MakeTextureCombiner(kCombinerSourceConstant | kCombinerSourceAlpha, kCombinerReplace, 0);
	stage.constantColor = ShaderLang::ColorValue(1, 0, 1, 1);
	stage.constantColorSet = true;
	TextureCombinersHandle* combiners = Device().CreateTextureCombiners(1, &stage, nullptr);
	ASSERT_NE(combiners, nullptr);
	Device().SetTextureCombiners(combiners, nullptr);
	ClearTo(0, 0, 0, 1);
	// Green shares no channel with the magenta constant, so a unit that was off would give the
	// exact opposite of the expected pixel.
	const std::uint8_t green[4] = { 0, 255, 0, 255 };
	DrawFullscreenTriangle(green);
	EXPECT_TRUE(Near(ReadPixel(10, 10), 255, 0, 255, 255)) << ReadPixel(10, 10);
	// A reload uploads the white texture again.
	Device().ReloadResources();
	// State is set up anew after the reload, while the combiner handle made before it stays in
	// use.
	SetDefaultState();
	Device().SetTextureCombiners(combiners, nullptr);
	ClearTo(0, 0, 0, 1);
	DrawFullscreenTriangle(green);
	EXPECT_TRUE(Near(ReadPixel(10, 10), 255, 0, 255, 255)) << ReadPixel(10, 10);
	Device().DeleteTextureCombiners(combiners);
}

TEST_P(GLES11State, ImmediateTrianglesFlushEvery252Vertices)
{
	GfxDevice& d = Device();
	d.ResetFrameStats();
	d.ImmediateBegin(kPrimitiveTriangles);
	// The vertices all lie on one line, so nothing visible is drawn; the test reads only the
	// counters.
	for (int i = 0; i < 300; ++i)
		d.ImmediateVertex((float)(i % 3), 0, 0);
	d.ImmediateEnd();
	// 252 is a multiple of 3, so the flush falls between triangles. 300 vertices split into 252
	// and 48, which makes two calls of 84 and 16 triangles, 100 in all with none lost at the seam.
	EXPECT_EQ(d.GetFrameStats().GetDraws().calls, 2);
	EXPECT_EQ(d.GetFrameStats().GetDraws().triangles, 84 + 16);
}

TEST_P(GLES11State, UnsupportedModesAreReported)
{
	GfxDevice& d = Device();
	LogCapture log;
	d.SetFixedFunctionLighting(true, false, kColorMatEmission);
	EXPECT_TRUE(log.Contains("Unsupported color material mode (only AmbientAndDiffuse is supported by OpenGLES)!"));
	// The mode is reported but colour material is still switched on.
	EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));

	d.SetTexture(0, GfxDevice::CreateTextureID(), kTexDim2D);
	d.SetTextureTransform(0, kTexDim2D, kTexGenCubeReflect, true, nullptr);
	// Runs the device's preparation for a draw without drawing, so a message raised only at that
	// point is caught as well.
	d.BeforeDrawCall(false);
	EXPECT_TRUE(log.Contains("TexGen cube modes are not supported by OpenGLES!"));
	for (const LogEntry& e : log.Entries())
		EXPECT_EQ(e.file, "Runtime/GfxDevice/opengles/GfxDeviceGLES");
}

TEST_P(GLES11State, SweepOfFixedFunctionStateDrawsWithoutGLErrors)
{
	GfxDevice& d = Device();
	SetUpQuadrantTexture(kTexGenDisabled, MakeTextureCombiner(kCombinerSourcePrimary, kCombinerModulate, kCombinerSourceTexture));
	const std::uint32_t combiners[] = { 0x01010000, 0x02000101, 0x01000201, 0x01000301, 0x01000401, 0x01000601, 0x01000701, 0x01008102, 0x04030A0B };
	const TexGenMode texGens[] = { kTexGenDisabled, kTexGenSphereMap, kTexGenObject, kTexGenEyeLinear };
	int draws = 0;
	for (int lights = 0; lights <= 4; ++lights)
		for (int fog = 0; fog < kFogModeCount; ++fog)
			for (int alpha = 0; alpha < kFuncCount; alpha += 3)
			{
				// Colour material is used only with two lights, so the sweep passes through lit
				// states with and without it.
				d.SetFixedFunctionLighting(lights > 0, false, lights == 2 ? kColorMatAmbientAndDiffuse : kColorMatDisabled);
				for (int l = 0; l < lights; ++l)
				{
					VertexLightData light = {};
					light.position[2] = 1.0f;
					light.position[3] = (float)(l & 1);
					light.color[0] = light.color[1] = 1.0f;
					light.spotAngle = l == 3 ? 45.0f : -1.0f;
					// Even lights are directional with w 0 and odd ones positional with w 1; the
					// fourth, index 3, is also a spot light.
					light.type = (l & 1) ? 0 : kLightTypeDirectional;
					d.SetLight(l, light);
				}
				// Turns off the lights from this count upwards, so exactly the ones just set stay
				// lit.
				d.DisableLights(lights);
				if (fog)
				{
					GfxFogParams params = {};
					params.fogMode = fog;
					params.start = 0;
					params.end = 10;
					params.density = 0.1f;
					d.EnableFog(params);
				}
				else
				{
					d.DisableFog();
				}
				BlendStateDesc blend;
				blend.alphaTest = (std::uint32_t)alpha;
				d.SetBlendState(d.CreateBlendState(blend), 0.5f);
				// The 9 and the 4 below are the lengths of the two tables. With 4 lights, fog 3
				// and alpha 6 the indices are 13 % 9 = 4 and 10 % 4 = 2.
				m_Stage.colorCombiner = combiners[(lights + fog + alpha) % 9];
				m_Props->GetTexEnv(m_Stage.textureName)->SetTexGen(texGens[(lights + alpha) % 4]);
				// The stage and the sheet were edited in place under an unchanged handle, so the
				// cache must be cleared for the new values to be applied.
				d.ResetTextureCombinerCache();
				d.SetTextureCombiners(m_Combiners, m_Props);
				DrawFullscreenQuadImmediate();
				++draws;
			}
	// Five light counts, four fog modes and the alpha functions 0, 3 and 6 make 60 draws. The
	// check fails if a changed enum count alters the sweep unnoticed.
	EXPECT_EQ(draws, 5 * 4 * 3);
	Device().DeleteTextureCombiners(m_Combiners);
}

INSTANTIATE_TEST_SUITE_P(ES11, GLES11State, ::testing::Values(GLContext::kGLES1), ApiName);

} // namespace
