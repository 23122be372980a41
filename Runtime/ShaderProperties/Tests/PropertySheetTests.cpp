#include "Runtime/ShaderProperties/BuiltinShaderParamsNames.h"
#include "Runtime/GfxDevice/TextureSettings.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

class ShaderProperties : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FastPropertyName::StaticCleanup();
		ShaderLang::Initialize();
	}
	void TearDown() override { ShaderLang::Cleanup(); }
};

TEST_F(ShaderProperties, NamesInternToCounterOrBuiltinIDs)
{
	EXPECT_EQ(FastPropertyName::InternName("_MainTex"), 0);
	EXPECT_EQ(FastPropertyName::InternName("_Color"), 1);
	EXPECT_EQ(FastPropertyName::InternName("_MainTex"), 0);
	EXPECT_STREQ(FastPropertyName::GetName(1), "_Color");

	const int light2 = FastPropertyName::InternName("glstate_light2_position");
	EXPECT_EQ(light2, 6 | kPropertyBuiltinVectorBits);
	EXPECT_EQ(FastPropertyName::InternName("ordel_LightPosition2"), light2);
	EXPECT_STREQ(FastPropertyName::GetName(light2), "ordel_LightPosition2");
	EXPECT_EQ(FastPropertyName::InternName("_glesFogParams"), 95 | kPropertyBuiltinVectorBits);
	EXPECT_EQ(FastPropertyName::InternName("_glesFFColor"), 79 | kPropertyBuiltinVectorBits);

	EXPECT_EQ(FastPropertyName::InternName("ordel_World2Shadow0"), 2 | kPropertyBuiltinMatrixBits);
	EXPECT_EQ(FastPropertyName::InternName("_World2Shadow"), 2 | kPropertyBuiltinMatrixBits);
	EXPECT_EQ(FastPropertyName::InternName("grey"), 4 | kPropertyBuiltinTextureBits);
	EXPECT_STREQ(FastPropertyName::GetName(4 | kPropertyBuiltinTextureBits), "grey");

	// Matrices are not property IDs; letter case matters.
	EXPECT_EQ(FastPropertyName::InternName("glstate_matrix_mvp"), 2);
	EXPECT_EQ(FastPropertyName::InternName("_GLESFFColor"), 3);

	EXPECT_STREQ(FastPropertyName::GetName(-1), "<noninit>");
	EXPECT_STREQ(FastPropertyName::GetName(1000), "<noninit>");
	EXPECT_TRUE(FastPropertyName(light2).IsBuiltinVector());
	EXPECT_FALSE(FastPropertyName().IsBuiltin());
}

// Interned IDs are kept in statics across the engine; a graphics restart
// (cleanup, then initialise again) must not give a name another ID.
TEST_F(ShaderProperties, NameIDsSurviveARestart)
{
	const int mainTex = FastPropertyName::InternName("_MainTex");
	const int tint = FastPropertyName::InternName("_Tint");
	ShaderLang::Cleanup();
	ShaderLang::Initialize();
	EXPECT_EQ(FastPropertyName::InternName("_Other"), 2) << "the counter goes on";
	EXPECT_EQ(FastPropertyName::InternName("_Tint"), tint);
	EXPECT_EQ(FastPropertyName::InternName("_MainTex"), mainTex);
	EXPECT_STREQ(FastPropertyName::GetName(tint), "_Tint");
}

TEST_F(ShaderProperties, BuiltinNameLookups)
{
	EXPECT_EQ(FindBuiltinMatrixParam("glstate_matrix_mvp"), kShaderMatMVP);
	EXPECT_EQ(FindBuiltinMatrixParam("_glesNormalMatrix"), kShaderMatNormalMatrix);
	EXPECT_EQ(FindBuiltinMatrixParam("glstate_matrix_texture7"), kShaderMatTexture0 + 7);
	EXPECT_EQ(FindBuiltinVectorParam("glstate_light3_attenuation"), 15);
	EXPECT_EQ(FindBuiltinVectorParam("ordel_RandomRotation16_TexelSize"), 78);
	EXPECT_EQ(FindBuiltinExtraMatrixParam("ordel_World2Shadow3"), 5);
	EXPECT_EQ(FindBuiltinTextureParam("ordel_RandomRotation16"), 13);
	EXPECT_EQ(FindBuiltinVectorParam("_Time"), 48);
	EXPECT_EQ(FindBuiltinVectorParam("_time"), -1);
	EXPECT_EQ(FindBuiltinTextureParam("White"), -1);
	EXPECT_STREQ(GetBuiltinVectorParamName(kShaderVecFFAlphaTestRef), "_glesAlphaTestReference");
	EXPECT_STREQ(GetBuiltinExtraMatrixParamName(kShaderMatLightMatrix), "_LightMatrix0");
	EXPECT_EQ(GetBuiltinVectorParamName(96), nullptr);
}

TEST_F(ShaderProperties, OrderedLookupsFallBackToTheGlobalSheetThenDefaults)
{
	ShaderLang::PropertySheet* sheet = new ShaderLang::PropertySheet();
	ShaderLang::PropertySheet* global = ShaderLang::GetGlobalProperties();
	const int color = FastPropertyName::InternName("_Color");
	const int shininess = FastPropertyName::InternName("_Shininess");
	const int matrix = FastPropertyName::InternName("_Matrix");
	global->SetVector(color, 1, 2, 3, 4);
	global->SetFloat(shininess, 0.5f);

	ShaderLang::PropertySource source;
	EXPECT_EQ(ShaderLang::PropertySheet::GetVectorWithSource(sheet, color, &source), Vector4f(1, 2, 3, 4));
	EXPECT_EQ(source, ShaderLang::kPropSourceGlobal);
	sheet->SetVector(color, 5, 6, 7, 8);
	EXPECT_EQ(ShaderLang::PropertySheet::GetVectorWithSource(sheet, color, &source), Vector4f(5, 6, 7, 8));
	EXPECT_EQ(source, ShaderLang::kPropSourceSheet);
	EXPECT_EQ(ShaderLang::PropertySheet::GetFloatWithSource(sheet, shininess, &source), 0.5f);
	EXPECT_EQ(ShaderLang::PropertySheet::GetVectorWithSource(sheet, -1, &source), Vector4f::zero);
	EXPECT_EQ(source, ShaderLang::kPropSourceNoName);
	EXPECT_TRUE(CompareApproximately(ShaderLang::PropertySheet::GetMatrixWithSource(sheet, matrix, &source), Matrix4x4f::identity));
	EXPECT_EQ(source, ShaderLang::kPropSourceNotFound);
	// No device: built-ins read as defaults.
	ShaderLang::PropertySheet::GetVectorWithSource(sheet, FastPropertyName::InternName("_Time"), &source);
	EXPECT_EQ(source, ShaderLang::kPropSourceBuiltin);

	sheet->SetVectorComponent(FastPropertyName::InternName("_New"), 2, 9.0f);
	EXPECT_EQ(sheet->GetVectorsMap().at(FastPropertyName::InternName("_New")), Vector4f(0, 0, 9, 0));
	EXPECT_TRUE(sheet->HasProperty(color));
	EXPECT_FALSE(sheet->HasProperty(shininess));
	EXPECT_EQ(sheet->GetMemoryEstimate(), 132 + 20 * 2);

	// A removed entry reads from further down the lookup again; removing one
	// the sheet does not hold changes nothing.
	sheet->SetFloat(shininess, 0.75f);
	sheet->SetMatrix(matrix, Matrix4x4f::identity);
	EXPECT_TRUE(sheet->RemoveVector(color));
	EXPECT_FALSE(sheet->RemoveVector(color));
	EXPECT_EQ(ShaderLang::PropertySheet::GetVectorWithSource(sheet, color, &source), Vector4f(1, 2, 3, 4));
	EXPECT_EQ(source, ShaderLang::kPropSourceGlobal);
	EXPECT_TRUE(sheet->RemoveFloat(shininess));
	EXPECT_EQ(ShaderLang::PropertySheet::GetFloatWithSource(sheet, shininess, &source), 0.5f);
	EXPECT_FALSE(sheet->RemoveFloat(color));
	EXPECT_TRUE(sheet->RemoveMatrix(matrix));
	EXPECT_FALSE(sheet->HasProperty(matrix));
	EXPECT_EQ(sheet->GetVectorsMap().count(FastPropertyName::InternName("_New")), 1u) << "other entries stay";
	sheet->Release();
}

TEST_F(ShaderProperties, TexturesKeepScaleOffsetAndTexelSizeCompanions)
{
	ShaderLang::PropertySheet* sheet = new ShaderLang::PropertySheet();
	const int mainTex = FastPropertyName::InternName("_MainTex");
	sheet->SetTextureScale(mainTex, 2, 2);
	sheet->SetTexture(mainTex, 7, kTexDim2D, 128, 64, 0.5f, 1.0f);
	const Vector4f& st = sheet->GetVectorsMap().at(FastPropertyName::InternName("_MainTex_ST"));
	EXPECT_EQ(st, Vector4f(1, 2, 0, 0));
	const Vector4f& texel = sheet->GetVectorsMap().at(FastPropertyName::InternName("_MainTex_TexelSize"));
	EXPECT_EQ(texel, Vector4f(1.0f / 128, 1.0f / 64, 128, 64));
	sheet->SetTextureOffset(mainTex, 0.25f, 0.5f);
	EXPECT_EQ(st, Vector4f(1, 2, 0.25f, 0.5f));

	// A deep copy has its own environment and companions.
	ShaderLang::PropertySheet* copy = new ShaderLang::PropertySheet(*sheet);
	ASSERT_NE(copy->GetTexEnv(mainTex), sheet->GetTexEnv(mainTex));
	EXPECT_EQ(copy->GetTexEnv(mainTex)->GetTextureID(), 7);
	EXPECT_EQ(copy->GetTexEnv(mainTex)->GetOwner(), copy);
	copy->SetTextureOffset(mainTex, 0, 0);
	EXPECT_EQ(st, Vector4f(1, 2, 0.25f, 0.5f));

	sheet->SetTexture(mainTex, 0, kTexDim2D, 0, 0);
	EXPECT_EQ(st, Vector4f(1, 1, 0, 0));
	EXPECT_EQ(texel, Vector4f(1, 1, 1, 1));
	copy->Release();
	sheet->Release();
}

TEST_F(ShaderProperties, DimensionMismatchIsReportedAndTheTextureKept)
{
	ShaderLang::PropertySheet* sheet = new ShaderLang::PropertySheet();
	const int prop = FastPropertyName::InternName("_Tex");
	sheet->AddTexEnv(prop, ShaderLang::TexEnv("white", kTexDim2D, kTexGenDisabled, ""));
	LogCapture log;
	sheet->SetTexture(prop, 3, kTexDimCUBE, 4, 4);
	// Reported once, by the sheet, which knows the property's name.
	ASSERT_EQ(log.Size(), 1u);
	EXPECT_EQ(log.Messages()[0], "Error assigning cubemap texture to 2D texture property '_Tex': Dimensions must match");
	EXPECT_EQ(log.Entries()[0].file, "External/shaderlang/Library/properties");
	EXPECT_EQ(sheet->GetTexEnv(prop)->GetTextureID(), 3);

	log.Clear();
	const int any = FastPropertyName::InternName("_Any");
	sheet->SetTexture(any, 4, kTexDimCUBE, 4, 4);
	EXPECT_EQ(log.Size(), 0u);
	sheet->Release();
}

TEST_F(ShaderProperties, EmptySlotsFallBackToTheDeclaredDefaultThenThePerDimensionDefault)
{
	ShaderLang::PropertySheet* sheet = new ShaderLang::PropertySheet();
	ShaderLang::PropertySheet* global = ShaderLang::GetGlobalProperties();
	const int prop = FastPropertyName::InternName("_Detail");
	sheet->AddTexEnv(prop, ShaderLang::TexEnv("_GlobalWhite", kTexDim2D, kTexGenDisabled, ""));
	global->SetTexture(FastPropertyName::InternName("_GlobalWhite"), 42, kTexDim2D, 4, 4);

	ShaderLang::PropertySource source;
	ShaderLang::TexEnv* env = ShaderLang::PropertySheet::GetTexEnvWithSource(sheet, prop, kTexDim2D, &source);
	ASSERT_NE(env, nullptr);
	EXPECT_EQ(env->GetTextureID(), 42);
	EXPECT_EQ(source, ShaderLang::kPropSourceGlobal);

	env = ShaderLang::PropertySheet::GetTexEnvWithSource(sheet, prop, kTexDimCUBE, &source);
	EXPECT_EQ(env, ShaderLang::GetDefaultTexEnv(kTexDimCUBE));
	EXPECT_EQ(source, ShaderLang::kPropSourceNotFound);
	sheet->Release();
}

TEST_F(ShaderProperties, ValuesResolveLiterallyOrThroughProperties)
{
	ShaderLang::PropertySheet* sheet = new ShaderLang::PropertySheet();
	const int tint = FastPropertyName::InternName("_Tint");
	const int cutoff = FastPropertyName::InternName("_Cutoff");
	sheet->SetVector(tint, 0.1f, 0.2f, 0.3f, 0.4f);
	sheet->SetFloat(cutoff, 0.75f);
	EXPECT_EQ(ShaderLang::ResolveFloatValue(ShaderLang::FloatValue(0.5f), sheet), 0.5f);
	EXPECT_EQ(ShaderLang::ResolveFloatValue(ShaderLang::FloatValue(0.5f, cutoff), sheet), 0.75f);
	EXPECT_EQ(ShaderLang::ResolveVectorValue(ShaderLang::ColorValue(tint), sheet), Vector4f(0.1f, 0.2f, 0.3f, 0.4f));
	ShaderLang::ColorValue mixed(1, 0, 0, 1);
	mixed.g = ShaderLang::FloatValue(0, cutoff);
	EXPECT_EQ(ShaderLang::ResolveVectorValue(mixed, sheet), Vector4f(1, 0.75f, 0, 1));
	sheet->Release();
}

TEST(TexEnvPlacement, ScaleOffsetPivotAndRotation)
{
	ShaderLang::TexEnv env;
	env.SetScale(1.0000005f, 1.0f);
	EXPECT_TRUE(env.IsIdentityMatrix());
	EXPECT_EQ(env.GetScale()[0], 1.0f);

	env.SetPivot(0.5f, 0.5f);
	env.SetRotation(90.0f);
	EXPECT_FALSE(env.IsIdentityMatrix());
	const Vector3f moved = env.GetMatrix().MultiplyPoint3(Vector3f(1.0f, 0.5f, 0.0f));
	EXPECT_NEAR(moved.x, 0.5f, 1e-5f);
	EXPECT_NEAR(moved.y, 0.0f, 1e-5f);

	ShaderLang::TexEnv plain;
	plain.SetPivot(0.3f, 0.3f);
	plain.SetPlacementComponent(2, 0.25f);
	EXPECT_EQ(plain.GetMatrix().m_Data[12], 0.25f);
	EXPECT_FALSE(plain.IsIdentityMatrix());

	// A UV scale other than one scales the output coordinates.
	ShaderLang::TexEnv scaled;
	scaled.SetUVScale(0.5f, 1.0f);
	Matrix4x4f m;
	bool identity = true;
	scaled.GetTextureMatrix(nullptr, m, identity);
	EXPECT_FALSE(identity);
	EXPECT_EQ(m.m_Data[0], 0.5f);
	EXPECT_EQ(m.m_Data[5], 1.0f);
}

TEST(TexEnvPlacement, StagesFallBackToTheDefaultTextureOfTheirDimension)
{
	ShaderLang::TexEnv env;
	env.SetDeclaredDimension(kTexDimAny);
	ShaderLang::TextureStageState state;
	SetDefaultTextureForDimension(kTexDimAny, 78);
	ShaderLang::BuildTextureStageState(env, 5, nullptr, state);
	SetDefaultTextureForDimension(kTexDimAny, 0);
	EXPECT_EQ(state.texID, 78);
	EXPECT_EQ(state.GetDimension(), kTexDim2D);
	EXPECT_EQ(state.nameID, 5);
	EXPECT_TRUE(state.IsIdentity());
}

} // namespace
