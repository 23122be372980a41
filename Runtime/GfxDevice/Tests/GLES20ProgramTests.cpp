// GLSL ES programs and the programs generated for fixed-function state, on
// the OpenGL ES 2.0 device.

#include "Tests/World/GfxTestFixture.h"

#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/GfxDevice/Tests/GLSLTestStages.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <GLES2/gl2.h>

#include <set>

namespace
{

// The output is vertex colour times _Tint, so a test can work out the expected pixel by hand:
// colour 200 with a tint of 0.5 reads back as 100.
const std::string kColorProgram = std::string("!!GLES\n") + kColorVertexStage +
	"#ifdef FRAGMENT\n"
	"varying lowp vec4 v_color;\n"
	"uniform lowp vec4 _Tint;\n"
	"void main() {\n"
	"  gl_FragColor = v_color * _Tint;\n"
	"}\n"
	"#endif\n";

// Programs are made for one shared owner, whose channels and parameters the tests inspect. A test
// that keeps two programs alive gives the second an owner of its own.
class GLES20Programs : public GfxDeviceTest
{
protected:
	// Compile errors are printed to stdout, so the build runs inside a capture. Google Test allows
	// one stdout capture at a time, so this must not be called while another is running. Without
	// `console` the text is dropped.
	GpuProgram* Create(const std::string& text, std::string* console = nullptr)
	{
		::testing::internal::CaptureStdout();
		GpuProgram* program = Device().CreateGpuProgram(m_Owner, text, m_Errors);
		const std::string out = ::testing::internal::GetCapturedStdout();
		if (console)
			*console = out;
		return program;
	}

	GpuProgramOwner m_Owner;
	GpuProgramErrors m_Errors;
};

TEST_P(GLES20Programs, HandWrittenProgramDrawsVertexColourTimesAProperty)
{
	GpuProgram* program = Create(kColorProgram);
	ASSERT_NE(program, nullptr);
	EXPECT_TRUE(program->IsSupported());
	// The build derives the owner's channel sources from the attributes it finds in the text, and
	// these decide which vertex data a draw feeds in.
	EXPECT_EQ(m_Owner.GetChannels().GetSourceForTarget(kVertexTargetVertex), kVertexChannelPosition);
	EXPECT_EQ(m_Owner.GetChannels().GetSourceForTarget(kVertexTargetColor), kVertexChannelColor);
	EXPECT_GE(m_Owner.GetParams(0).GetBuiltinParams().mat[kShaderMatMVP].gpuIndex, 0);

	ShaderLang::PropertySheet* props = new ShaderLang::PropertySheet();
	props->SetVector(FastPropertyName::InternName("_Tint"), 1.0f, 0.5f, 1.0f, 1.0f);
	Device().SetShaders(program, props);
	ClearTo(0, 0, 0, 1);
	const std::uint8_t color[4] = { 200, 200, 40, 255 };
	DrawFullscreenTriangle(color);
	// Per channel: 200 * 1 = 200, 200 * 0.5 = 100, 40 * 1 = 40.
	EXPECT_TRUE(Near(ReadPixel(30, 30), 200, 100, 40, 255)) << ReadPixel(30, 30);

	// The fog variant is built on first use and mixes in the fog colour.
	GfxFogParams fog = {};
	// Linear fog keeps (end - z) / (end - start) of the surface colour. With end -9 and start -10
	// that is -9 - z, negative for z of 0 or more, so the clamped factor is 0 and the pixel is
	// pure fog colour.
	fog.fogMode = kFogModeLinear;
	fog.color[1] = 1.0f;
	fog.color[3] = 1.0f;
	fog.start = -10.0f;
	fog.end = -9.0f;
	Device().EnableFog(fog);
	DrawFullscreenTriangle(color);
	EXPECT_TRUE(Near(ReadPixel(30, 30), 0, 255, 0, 255)) << ReadPixel(30, 30);
	// A non-zero name shows that the variant was linked as a GL program of its own, kept beside
	// the one for no fog.
	EXPECT_NE(static_cast<GlslGpuProgramGLES20*>(program)->GetGLProgram(kFogModeLinear), 0u);

	// The device is told to let go of the program and the sheet before either is destroyed.
	Device().SetShaders(nullptr, nullptr);
	Device().DestroySubProgram(program);
	props->Release();
}

TEST_P(GLES20Programs, ProgramThatFailsToCompileIsReportedAndDrawsNothing)
{
	std::string console;
	// 21 is the length of the replaced statement, so the two must change together. If the vertex
	// stage no longer contains it, find returns npos and replace throws, so the test cannot go on
	// with an unbroken text.
	const std::string broken = std::string(kColorProgram).replace(std::string(kColorProgram).find("v_color = _glesColor;"), 21, "v_color = undefinedThing;");
	GpuProgram* program = Create(broken, &console);
	// A failed build still returns an object. IsSupported tells it from a working one, and the
	// caller must destroy it all the same.
	ASSERT_NE(program, nullptr);
	EXPECT_FALSE(program->IsSupported());
	EXPECT_NE(console.find("GLES20: failed to compile vertex shader:\n"), std::string::npos) << console;
	EXPECT_NE(console.find("-------- GLSL error: "), std::string::npos);

	Device().SetShaders(program, nullptr);
	// The clear colour is blue and the triangle red, so an untouched pixel differs from both a red
	// draw and a black one.
	ClearTo(0, 0, 1, 1);
	const std::uint8_t color[4] = { 255, 0, 0, 255 };
	DrawFullscreenTriangle(color);
	EXPECT_TRUE(Near(ReadPixel(30, 30), 0, 0, 255, 255)) << ReadPixel(30, 30);
	EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, 0);
	Device().DestroySubProgram(program);
}

TEST_P(GLES20Programs, FragmentFailureAndLinkFailureAreReported)
{
	std::string console;
	// The vertex stage is valid and the fragment stage uses an undeclared name, so the failure
	// must be put down to the fragment stage. The expected log starts with a precision line that
	// this text lacks: the device puts a default float precision in front of fragment stages.
	GpuProgram* fragmentBroken = Create("!!GLES\n#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
		"#ifdef FRAGMENT\nvoid main() { gl_FragColor = nope; }\n#endif\n", &console);
	ASSERT_NE(fragmentBroken, nullptr);
	EXPECT_FALSE(fragmentBroken->IsSupported());
	EXPECT_NE(console.find("GLES20: failed to compile fragment shader:\nprecision mediump float;\n"), std::string::npos) << console;
	Device().DestroySubProgram(fragmentBroken);

	// Both stages compile alone. The link fails because the fragment stage reads a varying that
	// the vertex stage does not declare, so the report has to show both texts.
	GpuProgram* linkBroken = Create("!!GLES\n#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
		"#ifdef FRAGMENT\nvarying lowp vec4 neverWritten;\nvoid main() { gl_FragColor = neverWritten; }\n#endif\n", &console);
	ASSERT_NE(linkBroken, nullptr);
	EXPECT_FALSE(linkBroken->IsSupported());
	EXPECT_NE(console.find("Vertex Shader:\n"), std::string::npos) << console;
	EXPECT_NE(console.find("Fragment Shader:\n"), std::string::npos);
	Device().DestroySubProgram(linkBroken);
}

// Three outcomes return null: texts for other APIs are passed over without an error, two known
// markers print a console message, and the rest fill in the error list. "!!errorous text" falls in
// the last group, which shows that "!!error" is not matched as a mere prefix.
TEST_P(GLES20Programs, ProgramTextsThatMakeNoProgram)
{
	struct Case
	{
		const char* text;
		const char* error;   // expected error text, or null for none
		const char* console; // expected console text, or null
	};
	const Case cases[] = {
		{ "!!ARBvp1.0 MOV result.position, vertex.position;", nullptr, nullptr },
		{ "vs_2_0 dcl_position v0", nullptr, nullptr },
		{ "!!ATIfs1.0", nullptr, "@TODO: found ATIfs1.0 shader; those are not supported anymore\n" },
		{ "!!error", nullptr, "Shader had programs with errors, disabling subshader\n" },
		{ "", "Empty program string", nullptr },
		{ "!!errorous text", "Unrecognized program string: !!errorous ...", nullptr },
		{ "abc", "Unrecognized program string: abc ...", nullptr },
	};
	for (const Case& c : cases)
	{
		// The error list belongs to the fixture and is carried from case to case, so the size
		// check below needs it emptied first.
		m_Errors.clear();
		std::string console;
		EXPECT_EQ(Create(c.text, &console), nullptr) << c.text;
		if (c.error)
		{
			ASSERT_EQ(m_Errors.size(), 1u) << c.text;
			EXPECT_EQ(m_Errors[0].message, c.error);
			// Line -1 marks an error about the whole text, with no source line to point to.
			EXPECT_EQ(m_Errors[0].line, -1);
		}
		else
		{
			EXPECT_TRUE(m_Errors.empty()) << c.text;
		}
		if (c.console)
		{
			EXPECT_EQ(console, c.console);
		}
	}
}

TEST_P(GLES20Programs, UniformsBecomeParameters)
{
	// Each uniform contributes to the final position or colour. A GLSL compiler may drop an unused
	// uniform, and then no parameter would be found for it.
	GpuProgram* program = Create(
		"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform vec4 colors[3];\nuniform mat4 _Custom;\n"
		"varying lowp vec4 c;\nvoid main() { gl_Position = _Custom * _glesVertex; c = colors[0] + colors[1] + colors[2]; }\n#endif\n"
		"#ifdef FRAGMENT\nvarying lowp vec4 c;\nuniform sampler2D _MainTex;\nuniform samplerCube _Cube;\nuniform lowp float _Gloss;\n"
		"void main() { gl_FragColor = c * texture2D(_MainTex, vec2(0.5)) * textureCube(_Cube, vec3(1.0)) * _Gloss; }\n#endif\n");
	ASSERT_NE(program, nullptr);
	ASSERT_TRUE(program->IsSupported());
	GpuProgramParameters& params = m_Owner.GetParams(0);
	for (const char* name : { "colors0", "colors1", "colors2", "_Gloss" })
		EXPECT_NE(params.FindVectorParam(FastPropertyName::InternName(name)), nullptr) << name;
	// An array of three becomes the separate names colors0 to colors2, so index 3 must not exist.
	EXPECT_EQ(params.FindVectorParam(FastPropertyName::InternName("colors3")), nullptr);
	// A float uniform is stored as a vector parameter with one column, which tells it from a vec4.
	EXPECT_EQ(params.FindVectorParam(FastPropertyName::InternName("_Gloss"))->cols, 1);
	ASSERT_NE(params.FindMatrixParam(FastPropertyName::InternName("_Custom")), nullptr);
	ASSERT_EQ(params.GetTextureParams().size(), 2u);
	// The two samplers get consecutive texture units from 0, whether they are 2D or cube.
	EXPECT_EQ(params.GetTextureParams()[0].index, 0);
	EXPECT_EQ(params.GetTextureParams()[1].index, 1);
	Device().DestroySubProgram(program);
}

TEST_P(GLES20Programs, TooManyAttributesFailTheBuild)
{
	// The limit is a process-wide value. It is put back right after the build and before the
	// assertions, because a failing ASSERT leaves the function and would carry the low limit into
	// later tests.
	const int saved = gGraphicsCaps.maxVertexAttribs;
	gGraphicsCaps.maxVertexAttribs = 4;
	LogCapture log;
	// Two attributes are fewer than the limit of 4, so a plain count would let this text pass. The
	// build has to fail because of the slot that the second texture coordinate is given.
	GpuProgram* program = Create("!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord1;\n"
		"void main() { gl_Position = _glesVertex + _glesMultiTexCoord1; }\n#endif\n"
		"#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n");
	gGraphicsCaps.maxVertexAttribs = saved;
	ASSERT_NE(program, nullptr);
	EXPECT_FALSE(program->IsSupported());
	EXPECT_TRUE(log.Contains("Shader uses too many vertex attributes for this platform"));
	Device().DestroySubProgram(program);
}

// A tangent has no vertex target of its own and travels in a texture coordinate slot. The owner's
// channel map and the GL attribute location must name the same slot, or the shader would read
// other data as its tangent.
TEST_P(GLES20Programs, TangentsUseTheFirstFreeTextureCoordinate)
{
	GpuProgram* program = Create("!!GLES\n#ifdef VERTEX\n#define TANGENT _glesTANGENT\nattribute vec4 _glesVertex;\n"
		"attribute vec4 _glesMultiTexCoord0;\nattribute vec4 TANGENT;\n"
		"void main() { gl_Position = _glesVertex + _glesMultiTexCoord0 + TANGENT; }\n#endif\n"
		"#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n");
	ASSERT_NE(program, nullptr);
	ASSERT_TRUE(program->IsSupported());
	EXPECT_EQ(m_Owner.GetChannels().GetSourceForTarget(kVertexTargetTexCoord0 + 2), kVertexChannelTangent);
	// The preprocessor turns TANGENT into _glesTANGENT, so GL knows the attribute by the expanded
	// name.
	EXPECT_EQ(glGetAttribLocation(static_cast<GlslGpuProgramGLES20*>(program)->GetGLProgram(0), "_glesTANGENT"), 5);
	Device().DestroySubProgram(program);
}

// Eye-linear texgen works from the vertex position and needs no normal. Once a user program is
// bound, the fixed-function texgen no longer takes part, so the device stops asking for the
// position although the unit's setting is unchanged.
TEST_P(GLES20Programs, TexGenNeedsVertexDataOnlyWithoutAUserProgram)
{
	GfxDevice& d = Device();
	d.SetTexture(0, GfxDevice::CreateTextureID(), kTexDim2D);
	d.SetTextureTransform(0, kTexDim2D, kTexGenEyeLinear, true, Matrix4x4f::identity.m_Data);
	EXPECT_TRUE(d.IsPositionRequiredForTexGen(0));
	EXPECT_TRUE(d.IsPositionRequiredForTexGenAnyUnit());
	EXPECT_FALSE(d.IsNormalRequiredForTexGen(0));
	GpuProgram* program = Create(kColorProgram);
	d.SetShaders(program, nullptr);
	EXPECT_FALSE(d.IsPositionRequiredForTexGen(0));
	EXPECT_FALSE(d.IsPositionRequiredForTexGenAnyUnit());
	d.SetShaders(nullptr, nullptr);
	d.DestroySubProgram(program);
}

TEST_P(GLES20Programs, CombinerSetsNeedAnAttributePerStage)
{
	ShaderLang::TextureStage stages[16];
	// Three attributes are set aside for data other than texture coordinates. With 8 attributes
	// the limit is 5: 4 stages are accepted and 5 give null.
	const int limit = gGraphicsCaps.maxVertexAttribs - 3;
	TextureCombinersHandle* ok = Device().CreateTextureCombiners(limit - 1, stages, nullptr);
	EXPECT_NE(ok, nullptr);
	Device().DeleteTextureCombiners(ok);
	// The handle is passed by reference and cleared by the delete, so it cannot be used again by
	// mistake.
	EXPECT_EQ(ok, nullptr);
	EXPECT_EQ(Device().CreateTextureCombiners(limit, stages, nullptr), nullptr);
}

TEST_P(GLES20Programs, BlendFactorsOneZeroSwitchBlendingOff)
{
	BlendStateDesc on;
	on.srcBlend = kBlendSrcAlpha;
	on.dstBlend = kBlendOneMinusSrcAlpha;
	// Blending is first switched on, so that the disabled state found below is the work of the
	// second call and not GL's initial state.
	Device().SetBlendState(Device().CreateBlendState(on), 0.0f);
	EXPECT_TRUE(glIsEnabled(GL_BLEND));
	// The factors keep their defaults while the operations are set to subtraction, which shows
	// that the factors alone decide whether blending is on.
	BlendStateDesc off;
	off.blendOp = kBlendOpSub;
	off.blendOpAlpha = kBlendOpRevSub;
	Device().SetBlendState(Device().CreateBlendState(off), 0.0f);
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_P(GLES20Programs, CubeTexturesBindToTheCubeTarget)
{
	const TextureID cube = GfxDevice::CreateTextureID();
	Device().SetTexture(1, cube, kTexDimCUBE);
	GLint bound = 0;
	// The query reads the active texture unit, so it finds the cube only if SetTexture leaves unit
	// 1 active. Comparing with the ID itself also shows that a TextureID serves directly as the GL
	// name.
	glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &bound);
	EXPECT_EQ(bound, cube);
	const TextureID volume = GfxDevice::CreateTextureID();
	Device().SetTexture(2, volume, kTexDim3D);
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	// Core OpenGL ES 2.0 has no 3D texture target. The volume's ID must not end up on the 2D
	// target instead, since a GL texture keeps the target it was first bound to.
	EXPECT_NE(bound, volume);
}

// Light values are converted when SetLight is called, so the view matrix must be set first. The
// slots of one kind lie next to each other by light, hence the + 1 for light 1 throughout.
TEST_P(GLES20Programs, LightsBecomeEyeSpaceBuiltins)
{
	GfxDevice& d = Device();
	Matrix4x4f view;
	view.SetTranslate(Vector3f(0, 0, -5));
	d.SetViewMatrix(view.m_Data);
	VertexLightData spot = {};
	spot.position[0] = 1.0f;
	spot.position[3] = 1.0f;
	spot.spotDirection[2] = 1.0f;
	spot.color[0] = 0.5f;
	spot.quadAtten = 0.25f;
	spot.spotAngle = 60.0f;
	spot.type = 0;
	d.SetLight(1, spot);
	const BuiltinShaderParamValues& v = d.GetBuiltinParamValues();
	EXPECT_EQ(v.GetVectorParam(kShaderVecLight0Diffuse + 1).x, 0.5f);
	// With w = 1 the light is a point and takes the view's translation: (1, 0, 0) moved by (0, 0,
	// -5) is (1, 0, -5).
	EXPECT_TRUE(CompareApproximately(v.GetVectorParam(kShaderVecLight0Position + 1), Vector4f(1, 0, -5, 1)));
	// The direction is stored negated and without the translation: (0, 0, 1) becomes (0, 0, -1).
	EXPECT_TRUE(CompareApproximately(v.GetVectorParam(kShaderVecLight0SpotDirection + 1), Vector4f(0, 0, -1, 0)));
	// The spot term uses the cosines of half and a quarter of the full angle. For 60 degrees these
	// are cos 30 = 0.866 and cos 15 = 0.966, so the scale 1 / (0.966 - 0.866) is about 10. The
	// third component carries the quadratic attenuation unchanged.
	const float cosHalf = std::cos(30.0f * 3.1415927f / 180.0f), cosQuarter = std::cos(15.0f * 3.1415927f / 180.0f);
	EXPECT_TRUE(CompareApproximately(v.GetVectorParam(kShaderVecLight0Atten + 1), Vector4f(cosHalf, 1.0f / (cosQuarter - cosHalf), 0.25f, 0), 1e-4f));

	// Disabling starts at the given index. The light's slots are overwritten with a black colour
	// and a plain direction, so a shader that still reads them adds no light. `v` is a reference
	// and sees the change.
	d.DisableLights(1);
	EXPECT_EQ(v.GetVectorParam(kShaderVecLight0Diffuse + 1), Vector4f::zero);
	EXPECT_EQ(v.GetVectorParam(kShaderVecLight0Position + 1), Vector4f(0, 0, 1, 0));
}

TEST_P(GLES20Programs, FixedFunctionLightingLightsTheTriangle)
{
	GfxDevice& d = Device();
	ClearTo(0, 0, 0, 1);
	d.SetFixedFunctionLighting(true, false, kColorMatDisabled);
	const float black[4] = { 0, 0, 0, 1 }, diffuse[4] = { 1, 0.5f, 0.25f, 1 };
	// With the ambient light and the other material colours black, the pixel is diffuse * light *
	// N.L. The normal faces the white light, so N.L is 1 and the result is 255, 128, 64.
	d.SetMaterial(black, diffuse, black, black, 0.0f);
	d.SetAmbient(black);
	VertexLightData light = {};
	light.position[2] = -1.0f; // shines along -z, towards the viewer's back: lights normals facing +z
	light.color[0] = light.color[1] = light.color[2] = light.color[3] = 1.0f;
	light.spotAngle = -1.0f;
	light.type = kLightTypeDirectional;
	d.SetLight(0, light);
	// Clears the lights from index 1 up, so that light 0 is the sole contribution.
	d.DisableLights(1);

	// Immediate geometry carries normals.
	d.ImmediateBegin(kPrimitiveTriangles);
	// The normal stays current for the vertices that follow, so one call serves the three. The
	// triangle reaches x + y = 2 and so covers the whole -1 to 1 square.
	d.ImmediateNormal(0, 0, 1);
	d.ImmediateVertex(-1, -1, 0);
	d.ImmediateVertex(3, -1, 0);
	d.ImmediateVertex(-1, 3, 0);
	d.ImmediateEnd();
	EXPECT_TRUE(Near(ReadPixel(20, 20), 255, 128, 64, 255, 4)) << ReadPixel(20, 20);
}

TEST_P(GLES20Programs, ThePropertyBlockOverridesTheSheetForOneDraw)
{
	GpuProgram* program = Create(kColorProgram);
	ASSERT_NE(program, nullptr);
	ShaderLang::PropertySheet* props = new ShaderLang::PropertySheet();
	const int tint = FastPropertyName::InternName("_Tint");
	props->SetVector(tint, 1, 1, 1, 1);
	Device().SetShaders(program, props);
	const std::uint8_t white[4] = { 255, 255, 255, 255 };

	MaterialPropertyBlock block;
	block.AddPropertyVector(tint, Vector4f(0, 1, 0, 1));
	// A block may name a property that the program does not have; the entry is ignored and must
	// not disturb the one for _Tint.
	block.AddPropertyVector(FastPropertyName::InternName("_NotInTheProgram"), Vector4f(1, 1, 1, 1));
	Device().SetMaterialProperties(block);
	ClearTo(0, 0, 0, 1);
	DrawFullscreenTriangle(white);
	EXPECT_TRUE(Near(ReadPixel(30, 30), 0, 255, 0, 255)) << ReadPixel(30, 30);
	// There is no clear in between. With blending off the white triangle replaces the green one,
	// so a block left in force would show as green.
	DrawFullscreenTriangle(white); // the block applied to one draw only
	EXPECT_TRUE(Near(ReadPixel(30, 30), 255, 255, 255, 255)) << ReadPixel(30, 30);

	Device().SetShaders(nullptr, nullptr);
	Device().DestroySubProgram(program);
	props->Release();
}

// A value uniform is sent only when it changed for its program: two sheets
// drawn in turn with one program each get their own tint, a draw repeating
// the last one sends nothing, and a sheet changed between draws is seen.
TEST_P(GLES20Programs, ValueUniformsAreSentOnlyWhenTheyChangedForTheProgram)
{
	GpuProgram* program = Create(kColorProgram);
	ASSERT_NE(program, nullptr);
	const int tint = FastPropertyName::InternName("_Tint");
	ShaderLang::PropertySheet* red = new ShaderLang::PropertySheet();
	red->SetVector(tint, 1, 0, 0, 1);
	ShaderLang::PropertySheet* green = new ShaderLang::PropertySheet();
	green->SetVector(tint, 0, 1, 0, 1);
	const std::uint8_t white[4] = { 255, 255, 255, 255 };
	GfxDeviceStats& stats = Device().GetFrameStats();

	const struct
	{
		ShaderLang::PropertySheet* sheet;
		int r, g, b;
		bool sendsTint;
	} draws[] = {
		{ red, 255, 0, 0, true }, { green, 0, 255, 0, true }, { red, 255, 0, 0, true }, { red, 255, 0, 0, false },
	};
	for (const auto& draw : draws)
	{
		Device().SetShaders(program, draw.sheet);
		// Counted from after SetShaders, so the difference covers the draw alone.
		const int before = stats.GetState().uniformCalls;
		DrawFullscreenTriangle(white);
		EXPECT_TRUE(Near(ReadPixel(30, 30), draw.r, draw.g, draw.b, 255)) << ReadPixel(30, 30);
		if (!draw.sendsTint)
			EXPECT_EQ(before, stats.GetState().uniformCalls) << "a repeated draw sent a uniform";
		else
			EXPECT_LT(before, stats.GetState().uniformCalls);
	}
	// SetShaders is not called again, so the draw itself must notice that the bound sheet has
	// changed.
	red->SetVector(tint, 0, 0, 1, 1);
	DrawFullscreenTriangle(white);
	EXPECT_TRUE(Near(ReadPixel(30, 30), 0, 0, 255, 255)) << ReadPixel(30, 30);

	Device().SetShaders(nullptr, nullptr);
	Device().DestroySubProgram(program);
	red->Release();
	green->Release();
}

// A user program's matrices are sent only when they changed since that GL
// program last received them: each program, and each fog variant (a program
// of its own), must still get the matrix another one received last.
TEST_P(GLES20Programs, EachUserProgramDrawsWithTheWorldMatrixSetForItsDraw)
{
	// The second program needs its own owner, because the fixture's owner already holds the
	// channels and parameters of the first. Its build is captured by hand, since Create works for
	// the fixture's owner.
	GpuProgramOwner otherOwner;
	GpuProgram* a = Create(kColorProgram);
	::testing::internal::CaptureStdout();
	GpuProgram* b = Device().CreateGpuProgram(otherOwner, kColorProgram, m_Errors);
	::testing::internal::GetCapturedStdout();
	ASSERT_NE(a, nullptr);
	ASSERT_NE(b, nullptr);
	ShaderLang::PropertySheet* props = new ShaderLang::PropertySheet();
	props->SetVector(FastPropertyName::InternName("_Tint"), 1, 1, 1, 1);
	GfxFogParams fog = {};
	fog.fogMode = kFogModeLinear;
	fog.color[1] = fog.color[3] = 1.0f; // green
	fog.start = -10.0f;
	fog.end = -9.0f;

	struct Step
	{
		GpuProgram* program;
		bool fogged;
		float x; // -0.5 left, 0.5 right
	};
	// The order matters: each step on a program follows a draw that left a different matrix either
	// in that program or in another one. A cache that remembered one matrix for the whole device
	// would skip an upload in the third and fifth steps.
	const Step steps[] = {
		{ a, false, -0.5f }, { b, false, 0.5f },
		{ a, false, 0.5f },  // the matrix b received last
		{ a, true, -0.5f },  // a's fog variant
		{ a, false, -0.5f }, // the matrix a's fog variant received last
		{ b, false, -0.5f }, { b, false, 0.5f },
	};
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i)
	{
		const Step& step = steps[i];
		SCOPED_TRACE(i);
		if (step.fogged)
			Device().EnableFog(fog);
		else
			Device().DisableFog();
		Device().SetShaders(step.program, props);
		Matrix4x4f world, scale;
		world.SetTranslate(Vector3f(step.x, 0, 0));
		scale.SetScale(Vector3f(0.2f, 0.2f, 1.0f));
		// The scale is applied first and the translation second, so the triangle shrinks to a
		// fifth and then moves to x. In the other order the offset would shrink too, to 0.1.
		world *= scale;
		Device().SetWorldMatrix(world.m_Data);
		ClearTo(0, 0, 0, 1);
		DrawFullscreenTriangle(red);
		// Clip x -0.5 and 0.5 land on pixels 16 and 48 of a 64 pixel wide target. Checking the
		// other side as well catches a draw made with a stale matrix.
		const int drawnX = step.x < 0 ? 16 : 48, emptyX = step.x < 0 ? 48 : 16;
		EXPECT_TRUE(Near(ReadPixel(drawnX, 32), step.fogged ? 0 : 255, step.fogged ? 255 : 0, 0, 255)) << ReadPixel(drawnX, 32);
		EXPECT_TRUE(Near(ReadPixel(emptyX, 32), 0, 0, 0, 255)) << ReadPixel(emptyX, 32);
	}

	Device().DisableFog();
	Device().SetShaders(nullptr, nullptr);
	Device().DestroySubProgram(a);
	Device().DestroySubProgram(b);
	props->Release();
}

// The texel size is 1 / width, 1 / height, width, height, so an 8 by 4 texture gives (0.125, 0.25,
// 8, 4). Setting the texture on a sheet writes this vector to the device's built-in values, and
// the sheet keeps no copy that could differ.
TEST_P(GLES20Programs, BuiltinCompanionVectorsLiveInTheDevice)
{
	// "lightmap" is a built-in texture and "lightmap_TexelSize" a built-in vector.
	ShaderLang::PropertySheet* props = new ShaderLang::PropertySheet();
	const int lightmap = FastPropertyName::InternName("lightmap");
	props->SetTexture(lightmap, GfxDevice::CreateTextureID(), kTexDim2D, 8, 4);
	const int texelSize = FindBuiltinVectorParam("lightmap_TexelSize");
	EXPECT_EQ(Device().GetBuiltinParamValues().GetVectorParam(texelSize), Vector4f(0.125f, 0.25f, 8, 4));
	EXPECT_EQ(props->GetVectorsMap().count(FastPropertyName::InternName("lightmap_TexelSize")), 0u);
	props->Release();
}

// On this device the projection goes to GL as it was set, with no flip and no change of depth
// range.
TEST_P(GLES20Programs, DeviceProjectionEqualsProjection)
{
	Matrix4x4f p;
	p.SetPerspective(60, 1.5f, 0.3f, 100);
	Device().SetProjectionMatrix(p);
	EXPECT_TRUE(CompareApproximately(Device().GetDeviceProjectionMatrix(), Device().GetProjectionMatrix()));
	EXPECT_FALSE(Device().GetProjectionFlipped());
	// A mirroring matrix reverses the winding of triangles on screen, so the kind passed here
	// selects the front face. For an odd negative scale the device must choose counter-clockwise.
	Device().SetWorldMatrixWithKind(Matrix4x4f::identity.m_Data, kUniformScaleTransform | kOddNegativeScaleTransform);
	GLint face = 0;
	glGetIntegerv(GL_FRONT_FACE, &face);
	EXPECT_EQ(face, GL_CCW);
}

// These tests cast to OpenGL ES 2.0 classes and call GL directly, so they run on that context
// alone.
INSTANTIATE_TEST_SUITE_P(ES20, GLES20Programs, ::testing::Values(GLContext::kGLES2), ApiName);

// ---------------------------------------------------------------------------
// Generated fixed-function programs

class FixedFunctionGLES20 : public GfxDeviceTest
{
protected:
	FixedFunctionProgramCacheGLES20& Cache() { return GetGfxDeviceGLES20().GetFixedFunctionCache(); }
};

// Builds many fixed-function keys and lets the GL compiler judge the generated text. The groups
// vary lighting with fog, texgen, combiners and the alpha test, each by itself, since a full
// product would be far too many programs.
TEST_P(FixedFunctionGLES20, SweepOfStateKeysCompilesWithoutFailures)
{
	const std::uint32_t combiners[] = {
		0x01010000, // texture
		0x01050004, // texture alpha
		0x02000101, // previous * texture, doubled
		0x01000201, // previous + texture
		0x01000301, // previous - texture
		0x01000401, // previous + texture - 0.5
		0x01000601, // dot3
		0x01000701, // dot3rgba
		0x01008102, // previous lerp (texture) constant
		0x0100A102, // previous * texture alpha + constant
		0x0100C102, // multiply-add-signed, treated as lerp
		0x0100E102, // previous * texture alpha - constant
		0x04030A0B, // one minus primary + one minus texture alpha, quadrupled
	};
	std::vector<FixedFunctionStateGLES20> keys;
	for (int lights = 0; lights <= 4; ++lights)
		for (int directional = 0; directional < 2; ++directional)
			for (int fog = 0; fog < kFogModeCount; ++fog)
			{
				FixedFunctionStateGLES20 k;
				k.lightingEnabled = 1;
				k.onlyDirectionalLights = (std::uint8_t)directional;
				// Positional lights are counted in fours: 1 to 4 lights give 4 and 0 stays 0.
				// Directional lights keep their exact number.
				k.lightCount = (std::uint8_t)(directional ? lights : (lights + 3) / 4 * 4);
				// The remaining flags follow the loop counters, so both values of each flag occur
				// without more nested loops. Specular, for one, is on for 1 and 3 lights.
				k.specularEnabled = (std::uint8_t)(lights & 1);
				k.colorMaterialAmbientAndDiffuse = (std::uint8_t)(lights == 2);
				k.colorMaterialEmission = (std::uint8_t)(lights == 3);
				k.useUniformInsteadOfVertexColor = (std::uint8_t)(fog & 1);
				k.fogMode = (std::uint8_t)fog;
				keys.push_back(k);
			}
	for (int texGen = 0; texGen < kTexGenCount; ++texGen)
		for (int cube = 0; cube < 2; ++cube)
		{
			FixedFunctionStateGLES20 k;
			k.texUnitCount = 2;
			for (int u = 0; u < 2; ++u)
			{
				k.texUnitGen[u] = texGen;
				k.texUnitCube[u] = (std::uint8_t)cube;
				k.texUnitColorCombiner[u] = 0x02000101;
				k.texUnitAlphaCombiner[u] = 0x01050004;
			}
			k.fogMode = kFogModeExp2;
			keys.push_back(k);
		}
	// Each colour word is paired with itself and with two fixed alpha words. Equal words allow one
	// statement for the four channels, while different ones need separate colour and alpha
	// statements. The texture alpha word is in both lists and so yields a duplicate key.
	for (std::uint32_t color : combiners)
		for (std::uint32_t alpha : { color, 0x01050004u, 0x0100A506u })
		{
			FixedFunctionStateGLES20 k;
			k.texUnitCount = 3;
			for (int u = 0; u < 3; ++u)
			{
				k.texUnitColorCombiner[u] = color;
				k.texUnitAlphaCombiner[u] = alpha;
			}
			keys.push_back(k);
		}
	for (int alphaTest = 0; alphaTest < kFuncCount; ++alphaTest)
	{
		FixedFunctionStateGLES20 k;
		k.alphaTest = (std::uint8_t)alphaTest;
		k.texUnitCount = 1;
		k.texUnitColorCombiner[0] = k.texUnitAlphaCombiner[0] = 0x01010000;
		keys.push_back(k);
	}
	// A key with every texture unit of the device in use, to see that the largest program still
	// links within the device's limits.
	FixedFunctionStateGLES20 all;
	all.texUnitCount = gGraphicsCaps.maxTexUnits;
	for (int u = 0; u < all.texUnitCount; ++u)
	{
		all.texUnitColorCombiner[u] = 0x02000101;
		all.texUnitAlphaCombiner[u] = 0x01050004;
	}
	keys.push_back(all);

	LogCapture log;
	::testing::internal::CaptureStdout();
	int failures = 0;
	for (const FixedFunctionStateGLES20& key : keys)
	{
		FixedFunctionProgramGLES20* program = Cache().GetProgram(key);
		// A null program and one without a GL name both count as failures, and the loop goes on,
		// so that the console text below covers every bad key.
		if (!program || program->GetGLProgram() == 0)
			++failures;
	}
	const std::string console = ::testing::internal::GetCapturedStdout();
	EXPECT_EQ(failures, 0) << console;
	EXPECT_EQ(console.find("failed"), std::string::npos) << console;
	// Duplicate keys must share a program, so the cache is compared with the number of different
	// keys. The comparison needs a cache that held nothing before, so do not draw fixed-function
	// geometry earlier in this test.
	const std::set<FixedFunctionStateGLES20, FixedFunctionProgramLess> distinct(keys.begin(), keys.end());
	EXPECT_EQ(Cache().GetProgramCount(), distinct.size());
	// Only the multiply-add-signed combiner is reported, as a lerp.
	for (const std::string& message : log.Messages())
		EXPECT_EQ(message, "Combiner function not supported by OpenGLES, defaulting to LERP!");
}

// The alpha combiner affects the fragment stage alone. Two keys that differ in it give one vertex
// shader, two fragment shaders and two linked programs. These are absolute counts and need a cache
// that starts empty.
TEST_P(FixedFunctionGLES20, KeysDifferingInTheAlphaCombinerShareTheVertexShader)
{
	FixedFunctionStateGLES20 a;
	a.texUnitCount = 1;
	a.texUnitColorCombiner[0] = 0x01010000;
	a.texUnitAlphaCombiner[0] = 0x01050004;
	FixedFunctionStateGLES20 b = a;
	b.texUnitAlphaCombiner[0] = 0x01000204;
	Cache().GetProgram(a);
	Cache().GetProgram(b);
	EXPECT_EQ(Cache().GetVertexShaderCount(), 1u);
	EXPECT_EQ(Cache().GetFragmentShaderCount(), 2u);
	EXPECT_EQ(Cache().GetProgramCount(), 2u);
	// Fields past the units in use do not make a different key.
	FixedFunctionStateGLES20 c = a;
	// Unit 5 lies past the single unit in use, so the key must compare equal and return the very
	// same program.
	c.texUnitColorCombiner[5] = 0x12345678;
	EXPECT_EQ(Cache().GetProgram(c), Cache().GetProgram(a));
}

TEST_P(FixedFunctionGLES20, TexturedQuadThroughATextureStage)
{
	// A 2x2 texture of four colours, sampled through a stage that modulates
	// the vertex colour by the texture.
	const std::uint8_t pixels[16] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
	const TextureID texture = GfxDevice::CreateTextureID();
	Device().UploadTexture2D(texture, kTexDim2D, pixels, sizeof(pixels), 2, 2, kTexFormatRGBA32, 1, 0);
	// Nearest filtering keeps the four texels sharp. The texture has one mip level, so a mipmapped
	// filter would leave it incomplete in GL.
	Device().SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false, false);

	ShaderLang::PropertySheet* props = new ShaderLang::PropertySheet();
	const int mainTex = FastPropertyName::InternName("_MainTex");
	props->SetTexture(mainTex, texture, kTexDim2D, 2, 2);
	ShaderLang::TextureStage stage;
	// The stage names its texture by property, so the combiner set finds it in the sheet that is
	// passed along.
	stage.textureName = mainTex;
	stage.colorCombiner = stage.alphaCombiner = MakeTextureCombiner(kCombinerSourcePrimary, kCombinerModulate, kCombinerSourceTexture);
	TextureCombinersHandle* combiners = Device().CreateTextureCombiners(1, &stage, props);
	ASSERT_NE(combiners, nullptr);
	Device().SetTextureCombiners(combiners, props);
	ClearTo(0, 0, 0, 1);
	DrawFullscreenQuadImmediate();
	// The first row of the data is the bottom one on screen: red and green are read at y 10, blue
	// and white at y 50. The vertex colour must be white for the texels to come through unchanged.
	EXPECT_TRUE(Near(ReadPixel(10, 10), 255, 0, 0, 255)) << ReadPixel(10, 10);
	EXPECT_TRUE(Near(ReadPixel(50, 10), 0, 255, 0, 255)) << ReadPixel(50, 10);
	EXPECT_TRUE(Near(ReadPixel(10, 50), 0, 0, 255, 255)) << ReadPixel(10, 50);
	EXPECT_TRUE(Near(ReadPixel(50, 50), 255, 255, 255, 255)) << ReadPixel(50, 50);
	Device().DeleteTextureCombiners(combiners);
	Device().DeleteTexture(texture);
	props->Release();
}

INSTANTIATE_TEST_SUITE_P(ES20, FixedFunctionGLES20, ::testing::Values(GLContext::kGLES2), ApiName);

// ---------------------------------------------------------------------------
// Generated text (no GL needed)

TEST(FixedFunctionText, PositionalLightsRoundUpToFour)
{
	FixedFunctionStateGLES20 key;
	key.lightingEnabled = 1;
	key.lightCount = 4; // two point lights
	// The shader has one call per counted light, with no loop, so two lights rounded up to four
	// give calls for light0 to light3. Unused lights add nothing, because a disabled light has a
	// zero diffuse colour.
	const std::string vs = BuildFixedFunctionVertexShader(key);
	for (int k = 0; k < 4; ++k)
		EXPECT_NE(vs.find("computeSpotLight(light" + std::to_string(k) + ", eyePosition"), std::string::npos) << k;
	// Matches the generated text exactly, including the two spaces before the equals sign.
	EXPECT_NE(vs.find("highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;"), std::string::npos);
}

TEST(FixedFunctionText, DirectionalLightsNeedNoEyePosition)
{
	FixedFunctionStateGLES20 key;
	key.lightingEnabled = 1;
	key.onlyDirectionalLights = 1;
	key.lightCount = 3;
	const std::string vs = BuildFixedFunctionVertexShader(key);
	EXPECT_NE(vs.find("computeDirLight(light2, eyeNormal, vertexColor)"), std::string::npos);
	EXPECT_EQ(vs.find("computeDirLight(light3"), std::string::npos);
	// A search for missing text passes for any spelling the generator does not use. Keep this
	// string in step with the one found in PositionalLightsRoundUpToFour, or the check loses its
	// meaning.
	EXPECT_EQ(vs.find("eyePosition  ="), std::string::npos);
	EXPECT_EQ(vs.find("glstate_matrix_modelview0"), std::string::npos);
}

// The alpha function says which pixels to keep, while the shader says which to discard, so the
// comparison is inverted: keeping `less` means discarding at `>=`.
TEST(FixedFunctionText, AlphaTestDiscardsWithTheOppositeComparison)
{
	struct Case
	{
		int func;
		const char* test;
	};
	const Case cases[] = {
		{ kFuncLess, "    if (color.a >=_glesAlphaTestReference)\n" },
		{ kFuncEqual, "    if (color.a !=_glesAlphaTestReference)\n" },
		{ kFuncLEqual, "    if (color.a >_glesAlphaTestReference)\n" },
		{ kFuncGreater, "    if (color.a <=_glesAlphaTestReference)\n" },
		{ kFuncNotEqual, "    if (color.a ==_glesAlphaTestReference)\n" },
		{ kFuncGEqual, "    if (color.a <_glesAlphaTestReference)\n" },
	};
	for (const Case& c : cases)
	{
		FixedFunctionStateGLES20 key;
		key.alphaTest = (std::uint8_t)c.func;
		const std::string fs = BuildFixedFunctionFragmentShader(key);
		// The comparison and the discard are searched as one string, so the discard must belong to
		// this very condition.
		EXPECT_NE(fs.find(std::string(c.test) + "        discard;\n"), std::string::npos) << c.func;
	}
	for (int func : { (int)kFuncNever, (int)kFuncAlways, (int)kFuncDisabled })
	{
		FixedFunctionStateGLES20 key;
		key.alphaTest = (std::uint8_t)func;
		EXPECT_EQ(BuildFixedFunctionFragmentShader(key).find("discard"), std::string::npos) << func;
	}
}

// An empty target writes the four channels at once; .rgb and .a write one part each. The last
// argument is the texture unit, which shows up in _glesTextureEnvColor3.
TEST(FixedFunctionText, CombinerStatements)
{
	struct Case
	{
		std::uint32_t word;
		const char* target;
		const char* text;
	};
	// Dot3 gives no alpha and so yields an empty statement for .a, while its rgba form fills the
	// four channels. The factor 4 comes from expanding both inputs: (2a - 1)(2b - 1) = 4(a -
	// 0.5)(b - 0.5). An unsupported operation falls back to white. A scale of 1 adds no factor.
	const Case cases[] = {
		{ 0x02000101, "", "        color = (prev).rgba * (texture).rgba * float(2.0);\n" },
		{ 0x01010000, ".rgb", "        color.rgb = (texture).rgb;\n" },
		{ 0x01050004, ".a", "        color.a = (texture).a;\n" },
		{ 0x01000301, "", "        color = ((prev).rgba - (texture).rgba);\n" },
		{ 0x01000401, ".rgb", "        color.rgb = ((prev).rgb + (texture).rgb - vec3(0.5));\n" },
		{ 0x01000201, ".a", "        color.a = ((prev).a + (texture).a);\n" },
		{ 0x01008102, "", "        color = mix((_glesTextureEnvColor3).rgba, (prev).rgba, (texture).a);\n" },
		{ 0x0100A102, ".rgb", "        color.rgb = ((prev).rgb * (texture).a + (_glesTextureEnvColor3).rgb);\n" },
		{ 0x0100E102, "", "        color = ((prev).rgba * (texture).a - (_glesTextureEnvColor3).rgba);\n" },
		{ 0x0100890F, "", "        color = mix((vec4(1.0) - v_color).aaaa, (prev).rgba, (vec4(1.0) - texture).a);\n" },
		{ 0x0100890B, "", "        color = mix((vec4(1.0) - v_color).rgba, (prev).rgba, (vec4(1.0) - texture).a);\n" },
		{ 0x01000601, ".a", "" },
		{ 0x01000701, "", "        color = vec4(4.0 * dot((prev).rgb - vec3(0.5), (texture).rgb - vec3(0.5)));\n" },
		{ 0x01000501, ".rgb", "        color.rgb = vec3(1.0);\n" },
	};
	::testing::internal::CaptureStdout();
	for (const Case& c : cases)
		EXPECT_EQ(BuildCombinerStatement(c.word, c.target, 3), c.text) << std::hex << c.word;
	// The whole output is compared, so this also shows that the supported words print nothing.
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Error: Unsupported combiner operation 5\n");
}

// The four components travel to the fragment stage and the division by w happens there. Dividing
// per vertex would interpolate the quotient and bend a projected texture across a triangle.
TEST(FixedFunctionText, ObjectTexGenIsProjectiveInBothStages)
{
	FixedFunctionStateGLES20 key;
	key.texUnitCount = 1;
	key.texUnitGen[0] = kTexGenObject;
	key.texUnitColorCombiner[0] = key.texUnitAlphaCombiner[0] = 0x01010000;
	const std::string vs = BuildFixedFunctionVertexShader(key);
	const std::string fs = BuildFixedFunctionFragmentShader(key);
	EXPECT_NE(vs.find("varying highp vec4 v_texGenObjCoord0;\n"), std::string::npos);
	EXPECT_NE(vs.find("    v_texGenObjCoord0 = (glstate_matrix_texture0 * _glesMultiTexCoord0).xyzw;\n"), std::string::npos);
	EXPECT_NE(fs.find("\thighp vec2 v_texCoord0 = v_texGenObjCoord0.xy / v_texGenObjCoord0.w;\n"), std::string::npos);
}

TEST(CombinerWords, ParserEncodingExamples)
{
	// combine texture * primary double
	EXPECT_EQ(MakeTextureCombiner(kCombinerSourceTexture, kCombinerModulate, kCombinerSourcePrimary, 2), 0x02010103u);
	// combine previous lerp (texture) constant
	EXPECT_EQ(MakeTextureCombiner(kCombinerSourcePrevious, MakeThreeOperandOperation(kCombinerLerp, kCombinerSourceTexture), kCombinerSourceConstant), 0x01008102u);
	// Byte by byte this is scale 01, source A 00, operation E9 and source B 0B. The operation byte
	// also holds the third operand and its modifier, which is why one word can describe three
	// sources.
	const TextureCombinerFields f = DecodeTextureCombiner(0x0100E90B);
	EXPECT_TRUE(f.threeOperand);
	EXPECT_EQ(f.threeOperandOp, kCombinerMultiplySubtract);
	EXPECT_EQ(f.sourceC, kCombinerSourceTexture);
	EXPECT_EQ(f.modifierC, kCombinerModifierOneMinusAlpha);
	EXPECT_EQ(f.sourceB, kCombinerSourcePrimary);
	EXPECT_EQ(f.modifierB, kCombinerModifierOneMinusColor);
	EXPECT_EQ(f.modifierA, kCombinerModifierColor);
}

// The first #endif in the text closes the inner #if, so the extraction has to count nesting;
// stopping there would lose "c;". The block is returned without its #ifdef and #endif, and the
// rest keeps the line breaks around them.
TEST(GLSLBlocks, ExtractionHandlesNestingAndMissingBlocks)
{
	std::string block, rest;
	ExtractGLSLBlock("shared;\n#ifdef VERTEX\na;\n#if X\nb;\n#endif\nc;\n#endif\ntail;\n", "VERTEX", block, rest);
	EXPECT_EQ(block, "\na;\n#if X\nb;\n#endif\nc;\n");
	EXPECT_EQ(rest, "shared;\n\ntail;\n");

	// `block` still holds the earlier result here, so this also checks that a missing block clears
	// it. The text is then handed back whole.
	ExtractGLSLBlock("only shared\n", "FRAGMENT", block, rest);
	EXPECT_EQ(block, "");
	EXPECT_EQ(rest, "only shared\n");

	// An unclosed block is treated as missing, and its #ifdef stays in the rest.
	ExtractGLSLBlock("#ifdef VERTEX\nnever closed\n", "VERTEX", block, rest);
	EXPECT_EQ(block, "");
	EXPECT_EQ(rest, "#ifdef VERTEX\nnever closed\n");
}

TEST(GLSLFog, ParametersOfLinearFog)
{
	GfxFogParams fog = {};
	fog.fogMode = kFogModeLinear;
	fog.density = 2.0f;
	// Equal start and end would divide by zero, so the two linear terms are expected to be 0. The
	// density terms are filled in for linear fog too.
	fog.start = 5.0f;
	fog.end = 5.0f;
	float p[4];
	ComputeGLSLFogParams(fog, p);
	EXPECT_FLOAT_EQ(p[0], 2.0f * 1.2011224f);
	EXPECT_FLOAT_EQ(p[1], 2.0f * 1.442695f);
	EXPECT_EQ(p[2], 0.0f);
	EXPECT_EQ(p[3], 0.0f);
	fog.end = 15.0f;
	ComputeGLSLFogParams(fog, p);
	// The terms are -1 / (end - start) and end / (end - start): -1 / 10 = -0.1 and 15 / 10 = 1.5.
	// The factor z * -0.1 + 1.5 is then 1 at the start, z = 5, and 0 at the end, z = 15.
	EXPECT_FLOAT_EQ(p[2], -0.1f);
	EXPECT_FLOAT_EQ(p[3], 1.5f);
}

} // namespace
