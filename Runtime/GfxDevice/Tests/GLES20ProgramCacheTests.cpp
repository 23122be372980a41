// Linked GLSL ES programs kept by the OpenGL ES 2.0 device after their owner
// lets them go, for the next owner of the same text.

#include "Tests/World/GfxTestFixture.h"

#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/GfxDevice/Tests/GLSLTestStages.h"
#include "Runtime/ShaderProperties/PropertySheet.h"

#include <memory>
#include <string>

namespace
{

// Vertex colour times two tints; `scale` makes texts that differ.
std::string TintProgram(const char* scale = "1.0")
{
	return std::string("!!GLES\n") + kColorVertexStage +
		"#ifdef FRAGMENT\n"
		"varying lowp vec4 v_color;\n"
		"uniform lowp vec4 _TintA;\n"
		"uniform lowp vec4 _TintB;\n"
		"void main() {\n"
		"  gl_FragColor = v_color * _TintA * _TintB * " +
		scale + ";\n}\n#endif\n";
}

class GLES20ProgramCache : public GfxDeviceTest
{
protected:
	void SetUp() override
	{
		GfxDeviceTest::SetUp();
		m_TintA = FastPropertyName::InternName("_TintA");
		m_TintB = FastPropertyName::InternName("_TintB");
		m_Sheet = new ShaderLang::PropertySheet();
		SetTints(1, 1);
	}
	void TearDown() override
	{
		Device().DisableFog();
		Device().SetShaders(nullptr, nullptr);
		m_Sheet->Release();
		GfxDeviceTest::TearDown();
	}

	GlslProgramCacheGLES20& Cache() { return GetGfxDeviceGLES20().GetGlslProgramCache(); }

	// A program for a new owner, as a shader's sub-program makes one.
	GpuProgram* Create(GpuProgramOwner& owner, const std::string& text)
	{
		GpuProgramErrors errors;
		GpuProgram* program = Device().CreateGpuProgram(owner, text, errors);
		EXPECT_NE(program, nullptr);
		EXPECT_TRUE(errors.empty());
		return program;
	}
	void SetTints(float a, float b)
	{
		m_Sheet->SetVector(m_TintA, a, a, a, 1);
		m_Sheet->SetVector(m_TintB, b, b, b, 1);
	}
	// Draws white through the program; answers the red channel drawn.
	int DrawRed(GpuProgram* program)
	{
		Device().SetShaders(program, m_Sheet);
		ClearTo(0, 0, 0, 1);
		const std::uint8_t white[4] = { 255, 255, 255, 255 };
		DrawFullscreenTriangle(white);
		return ReadPixel(30, 30).r;
	}
	int UniformCalls() { return Device().GetFrameStats().GetState().uniformCalls; }
	static void EnableGreenFog()
	{
		GfxFogParams fog = {};
		fog.fogMode = kFogModeLinear;
		fog.color[1] = fog.color[3] = 1.0f;
		fog.start = -10.0f;
		fog.end = -9.0f;
		GetGfxDevice().EnableFog(fog);
	}

	int m_TintA = 0;
	int m_TintB = 0;
	ShaderLang::PropertySheet* m_Sheet = nullptr;
};

// The second owner of a text gets the first one's program back, fog variant
// and all, with the parameters and channels a build would have given it, and
// draws as the first did; the uniforms' values stayed in the program, so
// the same values are not sent again, and new ones are.
TEST_P(GLES20ProgramCache, SecondOwnerOfATextTakesTheReleasedProgramAndDrawsRight)
{
	const size_t builds = Cache().GetBuildCount();
	GpuProgramOwner first;
	GpuProgram* a = Create(first, TintProgram());
	SetTints(1, 0.5f);
	EXPECT_NEAR(DrawRed(a), 128, 2);
	EnableGreenFog();
	DrawRed(a);
	Device().DisableFog();
	const unsigned linked = static_cast<GlslGpuProgramGLES20*>(a)->GetGLProgram(0);
	Device().DestroySubProgram(a);
	EXPECT_EQ(1u, Cache().GetCount());

	GpuProgramOwner second;
	GpuProgram* b = Create(second, TintProgram());
	EXPECT_EQ(builds + 1, Cache().GetBuildCount()) << "compiled once";
	EXPECT_EQ(0u, Cache().GetCount());
	EXPECT_EQ(linked, static_cast<GlslGpuProgramGLES20*>(b)->GetGLProgram(0));
	EXPECT_TRUE(b->IsSupported());
	EXPECT_EQ(first.GetChannels().targetMask, second.GetChannels().targetMask);
	EXPECT_EQ(second.GetChannels().GetSourceForTarget(kVertexTargetColor), kVertexChannelColor);
	ASSERT_NE(second.FindParams(0), nullptr);
	EXPECT_EQ(first.FindParams(0)->GetValueParams().size(), second.FindParams(0)->GetValueParams().size());
	EXPECT_GE(second.FindParams(0)->GetBuiltinParams().mat[kShaderMatMVP].gpuIndex, 0);
	ASSERT_NE(second.FindParams(kFogModeLinear), nullptr) << "the fog variant came with it";

	const struct
	{
		float a, b;
		bool fogged;
		int red;
		bool sendsTints;
	} draws[] = {
		{ 1, 0.5f, false, 128, false }, // what the program holds already
		{ 0.5f, 0.5f, false, 64, true },
		{ 1, 1, false, 255, true },
		{ 1, 1, true, 0, true }, // green fog through the variant built for the first owner
	};
	for (const auto& draw : draws)
	{
		SCOPED_TRACE(draw.red);
		SetTints(draw.a, draw.b);
		if (draw.fogged)
			EnableGreenFog();
		const int before = UniformCalls();
		EXPECT_NEAR(DrawRed(b), draw.red, 2);
		if (draw.sendsTints)
			EXPECT_LT(before, UniformCalls());
		else
			EXPECT_EQ(before, UniformCalls()) << "the program held these values";
	}
	EXPECT_EQ(builds + 1, Cache().GetBuildCount()) << "the fog variant was not built again";

	// Another text is a program of its own.
	GpuProgramOwner third;
	Device().DisableFog();
	GpuProgram* c = Create(third, TintProgram("0.5"));
	EXPECT_EQ(builds + 2, Cache().GetBuildCount());
	SetTints(1, 1);
	EXPECT_NEAR(DrawRed(c), 128, 2);
	Device().SetShaders(nullptr, nullptr);
	Device().DestroySubProgram(b);
	Device().DestroySubProgram(c);
}

// An owner's own parameters (as a shader's bindings add after the uniforms
// found) may send to a found uniform's location: the next owner must not
// trust what the first one's draws left recorded.
TEST_P(GLES20ProgramCache, ParametersAnOwnerAddedLeaveNothingStaleForTheNext)
{
	const int extra = FastPropertyName::InternName("_ExtraTint");
	const struct
	{
		const char* aliased; // the found uniform the owner's parameter sends to
		float value;
	} owners[] = { { "_TintB", 0.5f }, { "_TintA", 0.25f } };
	const std::uint8_t expected[] = { 128, 64 };
	for (int i = 0; i < 2; ++i)
	{
		SCOPED_TRACE(i);
		GpuProgramOwner owner;
		GpuProgram* program = Create(owner, TintProgram());
		GpuProgramParameters& params = owner.GetParams(0);
		const GpuProgramParameters::ValueParameter* aliased = params.FindVectorParam(FastPropertyName::InternName(owners[i].aliased));
		ASSERT_NE(aliased, nullptr);
		params.AddVectorParam("_ExtraTint", aliased->index, 4);
		SetTints(1, 1);
		m_Sheet->SetVector(extra, owners[i].value, owners[i].value, owners[i].value, 1);
		EXPECT_NEAR(DrawRed(program), expected[i], 2);
		Device().SetShaders(nullptr, nullptr);
		Device().DestroySubProgram(program);
	}
	EXPECT_EQ(1u, Cache().GetReuseCount());
}

// A lost context takes every name with it: what waited is dropped, a
// program built before the loss is not kept when released after it, and the
// next owner compiles anew and draws.
TEST_P(GLES20ProgramCache, ContextLossEmptiesTheCacheAndTheNextOwnerCompilesAnew)
{
	GpuProgramOwner waiting, live;
	Device().DestroySubProgram(Create(waiting, TintProgram()));
	GpuProgram* held = Create(live, TintProgram("0.5"));
	ASSERT_EQ(1u, Cache().GetCount());
	Device().ReloadResources();
	SetDefaultState();
	EXPECT_EQ(0u, Cache().GetCount());
	Device().DestroySubProgram(held);
	EXPECT_EQ(0u, Cache().GetCount()) << "a program of the lost context was kept";

	const size_t builds = Cache().GetBuildCount();
	GpuProgramOwner next;
	GpuProgram* program = Create(next, TintProgram());
	EXPECT_EQ(builds + 1, Cache().GetBuildCount());
	EXPECT_NEAR(DrawRed(program), 255, 2);
	Device().SetShaders(nullptr, nullptr);
	Device().DestroySubProgram(program);
}

// At most the bound waits; the least recently released go first.
TEST_P(GLES20ProgramCache, CacheKeepsItsBoundDroppingTheLeastRecentlyReleased)
{
	Cache().SetCapacity(2);
	const char* const scales[] = { "0.25", "0.5", "0.75" };
	for (const char* scale : scales)
	{
		GpuProgramOwner owner;
		Device().DestroySubProgram(Create(owner, TintProgram(scale)));
	}
	EXPECT_EQ(2u, Cache().GetCount());
	const struct
	{
		const char* scale;
		bool reused;
	} asks[] = { { "0.75", true }, { "0.5", true }, { "0.25", false } };
	for (const auto& ask : asks)
	{
		SCOPED_TRACE(ask.scale);
		const size_t builds = Cache().GetBuildCount();
		GpuProgramOwner owner;
		GpuProgram* program = Create(owner, TintProgram(ask.scale));
		EXPECT_EQ(ask.reused ? builds : builds + 1, Cache().GetBuildCount());
		Device().DestroySubProgram(program); // released again, the most recent now
	}
	EXPECT_EQ(2u, Cache().GetCount());
	Cache().SetCapacity(32);
}

INSTANTIATE_TEST_SUITE_P(ES20, GLES20ProgramCache, ::testing::Values(GLContext::kGLES2), ApiName);

} // namespace
