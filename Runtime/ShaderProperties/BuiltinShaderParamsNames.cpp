/*
 * Translates between names and indexes for four separate groups of built-ins: matrices, vectors,
 * extra matrices and textures. Going from index to name reads the static arrays directly, since a
 * name's position is its enum value. Going from name to index searches sorted tables made from
 * those arrays plus the aliases; the first lookup builds the tables for all four groups and
 * s_Tables keeps them until cleanup. An index means something only within its group: 2 is
 * "_Object2World" among the matrices but "_World2Shadow" among the extra matrices.
 */
#include "Runtime/ShaderProperties/BuiltinShaderParamsNames.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

// Must stay in BuiltinShaderMatrixParam order: the texture matrices fill 7 to 14, which puts
// "_glesNormalMatrix" at 15. Dropping a string would leave a null at the end, and the strcmp of
// the table sort would read through it.
const char* const kMatrixNames[kShaderMatCount] = {
	"glstate_matrix_mvp", "glstate_matrix_modelview0", "_Object2World", "glstate_matrix_projection",
	"_World2Object", "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0",
	"glstate_matrix_texture0", "glstate_matrix_texture1", "glstate_matrix_texture2", "glstate_matrix_texture3",
	"glstate_matrix_texture4", "glstate_matrix_texture5", "glstate_matrix_texture6", "glstate_matrix_texture7",
	"_glesNormalMatrix",
};

// Inserting a name shifts the later ones away from their BuiltinShaderVectorParam values. The
// texel sizes do not follow the order of kTextureNames throughout: "_DitherMaskLOD" is texture 12,
// yet its texel size is at 77, not at 63 + 12 = 75.
const char* const kVectorNames[kShaderVecCount] = {
	"ordel_LightColor0", "ordel_LightColor1", "ordel_LightColor2", "ordel_LightColor3",
	"ordel_LightPosition0", "ordel_LightPosition1", "ordel_LightPosition2", "ordel_LightPosition3",
	"glstate_light0_spotDirection", "glstate_light1_spotDirection", "glstate_light2_spotDirection", "glstate_light3_spotDirection",
	"ordel_LightAtten0", "ordel_LightAtten1", "ordel_LightAtten2", "ordel_LightAtten3",
	"glstate_lightmodel_ambient", "_WorldSpaceLightPos0", "_LightColor0", "_WorldSpaceCameraPos",
	"_ProjectionParams", "_ScreenParams", "_ZBufferParams", "_LightPositionRange",
	"ordel_Ambient", "ordel_LightmapFade",
	"_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3",
	"_LightShadowData", "ordel_LightShadowBias", "_LightSplitsNear", "_LightSplitsFar",
	"ordel_ShadowSplitSpheres0", "ordel_ShadowSplitSpheres1", "ordel_ShadowSplitSpheres2", "ordel_ShadowSplitSpheres3",
	"ordel_ShadowSplitSqRadii", "ordel_ShadowFadeCenterAndType", "ordel_Scale",
	"ordel_SHAr", "ordel_SHAg", "ordel_SHAb", "ordel_SHBr", "ordel_SHBg", "ordel_SHBb", "ordel_SHC",
	"_Time", "_SinTime", "_CosTime", "_PiTime",
	"ordel_4LightPosX0", "ordel_4LightPosY0", "ordel_4LightPosZ0", "ordel_4LightAtten0",
	"ordel_LightmapST", "ordel_FogStart", "ordel_FogEnd", "ordel_FogDensity", "ordel_FogColor",
	"ordel_ColorSpaceGrey", "ordel_NPOTScale",
	"white_TexelSize", "black_TexelSize", "red_TexelSize", "gray_TexelSize", "grey_TexelSize",
	"grayscaleRamp_TexelSize", "greyscaleRamp_TexelSize", "bump_TexelSize", "lightmap_TexelSize",
	"ordel_Lightmap_TexelSize", "ordel_LightmapInd_TexelSize", "ordel_LightmapThird_TexelSize",
	"_LightTextureB0_TexelSize", "_GUIClipTexture_TexelSize", "_DitherMaskLOD_TexelSize",
	"ordel_RandomRotation16_TexelSize",
	"_glesFFColor",
	"_glesTextureEnvColor0", "_glesTextureEnvColor1", "_glesTextureEnvColor2", "_glesTextureEnvColor3",
	"_glesTextureEnvColor4", "_glesTextureEnvColor5", "_glesTextureEnvColor6", "_glesTextureEnvColor7",
	"_glesFrontMaterial.emission", "_glesFrontMaterial.ambient", "_glesFrontMaterial.diffuse",
	"_glesFrontMaterial.specular", "_glesFrontMaterial.shininess",
	"_glesAlphaTestReference", "_glesFogColor", "_glesFogParams",
};

struct Alias
{
	const char* name;
	int index;
};

// The indexes are plain numbers that have to follow the enum by hand. "glstate_light0_position"
// finds 4, but the name answered for 4 is "ordel_LightPosition0".
const Alias kVectorAliases[] = {
	{ "glstate_light0_diffuse", 0 }, { "glstate_light1_diffuse", 1 }, { "glstate_light2_diffuse", 2 }, { "glstate_light3_diffuse", 3 },
	{ "glstate_light0_position", 4 }, { "glstate_light1_position", 5 }, { "glstate_light2_position", 6 }, { "glstate_light3_position", 7 },
	{ "glstate_light0_attenuation", 12 }, { "glstate_light1_attenuation", 13 }, { "glstate_light2_attenuation", 14 }, { "glstate_light3_attenuation", 15 },
};

const char* const kExtraMatrixNames[kShaderExtraMatCount] = {
	"_WorldToCamera", "_CameraToWorld", "_World2Shadow", "_World2Shadow1", "_World2Shadow2", "_World2Shadow3",
	"ordel_LightmapMatrix", "_Projector", "_ProjectorDistance", "_ProjectorClip", "_GUIClipTextureMatrix", "_LightMatrix0",
};

// Several aliases may share an index: "ordel_World2Shadow" and "ordel_World2Shadow0" both find 2,
// the entry of "_World2Shadow".
const Alias kExtraMatrixAliases[] = {
	{ "ordel_World2Shadow", 2 }, { "ordel_World2Shadow0", 2 }, { "ordel_World2Shadow1", 3 },
	{ "ordel_World2Shadow2", 4 }, { "ordel_World2Shadow3", 5 },
};

const char* const kTextureNames[kShaderTexCount] = {
	"white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap",
	"ordel_Lightmap", "ordel_LightmapInd", "ordel_LightmapThird", "_DitherMaskLOD", "ordel_RandomRotation16",
};

// One table: names with their positions, then the aliases, sorted by name so
// that a lookup is a binary search.
typedef std::vector<Alias> NameTable;

// Names must be unique across both inputs: the sort keeps duplicates in no fixed order, so a
// repeated name could find either index. Entries hold pointers to the literals, not copies of the
// text.
NameTable BuildTable(const char* const* names, int count, const Alias* aliases, int aliasCount)
{
	NameTable table;
	table.reserve(count + aliasCount);
	for (int i = 0; i < count; ++i)
		table.push_back({ names[i], i });
	for (int i = 0; i < aliasCount; ++i)
		table.push_back(aliases[i]);
	std::sort(table.begin(), table.end(), [](const Alias& a, const Alias& b) { return strcmp(a.name, b.name) < 0; });
	return table;
}

struct NameTables
{
	NameTable matrices, vectors, extraMatrices, textures;
};

std::unique_ptr<NameTables> s_Tables;

const NameTables& GetTables()
{
	// The reference handed out is good until CleanupBuiltinShaderParamNames, so callers use it at
	// once and do not store it.
	if (!s_Tables)
	{
		s_Tables.reset(new NameTables);
		s_Tables->matrices = BuildTable(kMatrixNames, kShaderMatCount, nullptr, 0);
		s_Tables->vectors = BuildTable(kVectorNames, kShaderVecCount, kVectorAliases, sizeof(kVectorAliases) / sizeof(kVectorAliases[0]));
		s_Tables->extraMatrices = BuildTable(kExtraMatrixNames, kShaderExtraMatCount, kExtraMatrixAliases, sizeof(kExtraMatrixAliases) / sizeof(kExtraMatrixAliases[0]));
		s_Tables->textures = BuildTable(kTextureNames, kShaderTexCount, nullptr, 0);
	}
	return *s_Tables;
}

int Find(const NameTable& table, const char* name)
{
	if (name == nullptr)
		return -1;
	// Uses the same strcmp order as the sort in BuildTable; a different order would make the
	// search miss names. The result is the first entry not below the name, which may be a
	// neighbour: "_World2Shadow9" lands on "_WorldToCamera", so equality is tested next.
	NameTable::const_iterator it = std::lower_bound(table.begin(), table.end(), name,
		[](const Alias& a, const char* n) { return strcmp(a.name, n) < 0; });
	if (it != table.end() && strcmp(it->name, name) == 0)
		return it->index;
	return -1;
}

} // namespace

int FindBuiltinMatrixParam(const char* name) { return Find(GetTables().matrices, name); }
int FindBuiltinVectorParam(const char* name) { return Find(GetTables().vectors, name); }
int FindBuiltinExtraMatrixParam(const char* name) { return Find(GetTables().extraMatrices, name); }
int FindBuiltinTextureParam(const char* name) { return Find(GetTables().textures, name); }

// The cast folds both range checks into one: -1, the answer of a failed lookup, becomes a huge
// unsigned value and gives null.
const char* GetBuiltinMatrixParamName(int index) { return (unsigned)index < kShaderMatCount ? kMatrixNames[index] : nullptr; }
const char* GetBuiltinVectorParamName(int index) { return (unsigned)index < kShaderVecCount ? kVectorNames[index] : nullptr; }
const char* GetBuiltinExtraMatrixParamName(int index) { return (unsigned)index < kShaderExtraMatCount ? kExtraMatrixNames[index] : nullptr; }
const char* GetBuiltinTextureParamName(int index) { return (unsigned)index < kShaderTexCount ? kTextureNames[index] : nullptr; }

void CleanupBuiltinShaderParamNames()
{
	s_Tables.reset();
}
