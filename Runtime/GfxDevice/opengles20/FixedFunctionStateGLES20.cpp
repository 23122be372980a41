/*
 * Turns a snapshot of fixed-function state into GLSL ES source, compiles it and keeps the results
 * by key. Three orderings look at the fields that shape the whole program, its vertex text or its
 * fragment text, so a change in one stage can reuse the other stage's shader. The two text
 * builders must agree on the names and types of varyings, and each ordering must cover the fields
 * its builder reads. The cache ties this together: it looks up the program, then each shader,
 * builds what is absent and links. The GL work needs a current context.
 */
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>

#include <cstring>

// ---------------------------------------------------------------------------
// Key order

namespace
{

// Compares field by field as unsigned; the first difference decides.
struct KeyCompare
{
	int result = 0;
	KeyCompare& operator()(std::uint32_t a, std::uint32_t b)
	{
		// Once result is nonzero, later pairs change nothing: (1, 2) followed by (5, 3) leaves -1.
		// The order of the chained calls is therefore the sort priority.
		if (result == 0 && a != b)
			result = a < b ? -1 : 1;
		return *this;
	}
};

// Compares the count of units before the callers walk them. If the result is still 0 afterwards,
// both keys have the same count, and UnitCount(a) bounds the loops for b as well.
void CompareVertexFields(KeyCompare& c, const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b)
{
	c(a.lightingEnabled, b.lightingEnabled)(a.specularEnabled, b.specularEnabled)
	 (a.onlyDirectionalLights, b.onlyDirectionalLights)(a.lightCount, b.lightCount)
	 (a.useUniformInsteadOfVertexColor, b.useUniformInsteadOfVertexColor)
	 (a.colorMaterialAmbientAndDiffuse, b.colorMaterialAmbientAndDiffuse)(a.colorMaterialEmission, b.colorMaterialEmission)
	 (a.fogMode, b.fogMode)((std::uint32_t)a.texUnitCount, (std::uint32_t)b.texUnitCount);
}

// Keeps loops over the per-unit arrays inside them: a count of -1 gives 0, and one above
// kMaxSupportedTextureUnits gives that maximum.
int UnitCount(const FixedFunctionStateGLES20& s)
{
	return s.texUnitCount < 0 ? 0 : (s.texUnitCount > kMaxSupportedTextureUnits ? kMaxSupportedTextureUnits : s.texUnitCount);
}

} // namespace

// Covers what either shader text depends on, so two keys that are equal here can share one linked
// program.
bool FixedFunctionProgramLess::operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
{
	KeyCompare c;
	CompareVertexFields(c, a, b);
	for (int i = 0; i < UnitCount(a) && c.result == 0; ++i)
		c(a.texUnitCube[i], b.texUnitCube[i])((std::uint32_t)a.texUnitGen[i], (std::uint32_t)b.texUnitGen[i])(a.texUnitWhite[i], b.texUnitWhite[i])
		 (a.texUnitColorCombiner[i], b.texUnitColorCombiner[i])(a.texUnitAlphaCombiner[i], b.texUnitAlphaCombiner[i]);
	c(a.alphaTest, b.alphaTest);
	return c.result < 0;
}

// Leaves out the combiners and the alpha test, which the vertex text does not read: two states
// that differ in a combiner word alone find the same vertex shader. A field newly read by
// BuildFixedFunctionVertexShader has to be added here and to the program order, or the cache would
// return a shader made for another value.
bool FixedFunctionVertexLess::operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
{
	KeyCompare c;
	CompareVertexFields(c, a, b);
	for (int i = 0; i < UnitCount(a) && c.result == 0; ++i)
		c(a.texUnitCube[i], b.texUnitCube[i])((std::uint32_t)a.texUnitGen[i], (std::uint32_t)b.texUnitGen[i])(a.texUnitWhite[i], b.texUnitWhite[i]);
	return c.result < 0;
}

// Lighting, colour material and the source of the vertex colour are left out, because the fragment
// text sees their outcome through v_color. The cube flag and the generation mode stay in: they
// decide the sampler and the name and type of the varying.
bool FixedFunctionFragmentLess::operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
{
	KeyCompare c;
	c(a.fogMode, b.fogMode)((std::uint32_t)a.texUnitCount, (std::uint32_t)b.texUnitCount);
	for (int i = 0; i < UnitCount(a) && c.result == 0; ++i)
		c(a.texUnitCube[i], b.texUnitCube[i])((std::uint32_t)a.texUnitGen[i], (std::uint32_t)b.texUnitGen[i])(a.texUnitWhite[i], b.texUnitWhite[i])
		 (a.texUnitColorCombiner[i], b.texUnitColorCombiner[i])(a.texUnitAlphaCombiner[i], b.texUnitAlphaCombiner[i]);
	c(a.alphaTest, b.alphaTest);
	return c.result < 0;
}

// Tells whether the vertex text declares eyePosition. The generated code that reads this variable
// (the spot light path, the fog distance and cube reflection) needs its case here, or the shader
// would name an undeclared variable.
bool FixedFunctionStateGLES20::NeedsEyePosition() const
{
	if (lightingEnabled && lightCount > 0 && !onlyDirectionalLights)
		return true;
	if (fogMode != kFogModeDisabled)
		return true;
	for (int i = 0; i < UnitCount(*this); ++i)
		if (texUnitGen[i] == kTexGenCubeReflect)
			return true;
	return false;
}

// ---------------------------------------------------------------------------
// Vertex shader text

namespace
{

// Both stages declare the varying through this function, so that name and type match at the link.
// The cube test comes first, as it does in the generated main(), so a cube unit gets a vec3
// whatever its generation mode. The caller appends the unit number.
const char* TexCoordVarying(const FixedFunctionStateGLES20& s, int unit)
{
	if (s.texUnitCube[unit])
		return "varying highp vec3 v_texCoord";
	if (s.texUnitGen[unit] == kTexGenObject)
		return "varying highp vec4 v_texGenObjCoord";
	return "varying highp vec2 v_texCoord";
}

} // namespace

std::string BuildFixedFunctionVertexShader(const FixedFunctionStateGLES20& s)
{
	const bool eye = s.NeedsEyePosition();
	const bool lighting = s.lightingEnabled != 0;
	const int lights = s.lightCount;
	const int units = UnitCount(s);
	// These name the source of each material colour inside the generated text. vertexColor is a
	// local of the generated main(), which is why the lighting functions also take a parameter of
	// that name.
	const char* D = s.colorMaterialAmbientAndDiffuse ? "vertexColor" : "_glesFrontMaterial.diffuse";
	const char* A = s.colorMaterialAmbientAndDiffuse ? "vertexColor" : "_glesFrontMaterial.ambient";
	const char* E = s.colorMaterialEmission ? "vertexColor" : "_glesFrontMaterial.emission";

	std::string t;
	t.reserve(4096);
	t += "uniform highp mat4 glstate_matrix_mvp;\n";
	if (eye)
		t += "uniform highp mat4 glstate_matrix_modelview0;\n";
	t += "attribute highp vec4 _glesVertex;\n";
	t += "attribute mediump vec3 _glesNormal;\n";
	t += s.useUniformInsteadOfVertexColor ? "uniform lowp vec4 _glesFFColor;\n" : "attribute lowp vec4 _glesColor;\n";
	t += "varying lowp vec4 v_color;\n";
	if (s.fogMode)
	{
		t += "uniform highp vec4 _glesFogParams;\n";
		t += "varying lowp float _glesFogFactor;\n";
	}
	for (int j = 0; j < units; ++j)
	{
		// A white unit needs no coordinates, so its attribute, varying and matrix are left out.
		// The fragment text leaves out the same varying.
		if (s.texUnitWhite[j])
			continue;
		t += Format("attribute highp vec4 _glesMultiTexCoord%d;\n", j);
		t += Format("%s%d;\n", TexCoordVarying(s, j), j);
		t += Format("uniform highp mat4 glstate_matrix_texture%d;\n", j);
	}
	if (lighting)
	{
		t += "struct LightModelParameters {\n    vec4 ambient;\n};\n";
		t += "struct MaterialParameters {\n    vec4 emission;\n    vec4 ambient;\n    vec4 diffuse;\n    vec4 specular;\n    float shininess;\n};\n";
		t += "uniform LightModelParameters _glesLightModel;\n";
		t += "uniform MaterialParameters _glesFrontMaterial;\n";
		if (lights > 0)
		{
			t += "struct LightSourceParameters {\n    vec4 diffuse;\n    vec4 position;\n    vec3 spotDirection;\n    vec4 atten;\n};\n";
			t += "uniform vec4 glstate_lightmodel_ambient;\n";
			for (int j = 0; j < 4; ++j)
			{
				t += Format("uniform vec4 ordel_LightColor%d;\n", j);
				t += Format("uniform vec4 ordel_LightPosition%d;\n", j);
				t += Format("uniform vec4 glstate_light%d_spotDirection;\n", j);
				t += Format("uniform vec4 ordel_LightAtten%d;\n", j);
			}
			t += "uniform mat3 _glesNormalMatrix;\n";
			// Subtracts homogeneous points. With an eye position whose w is 1, a light with w 1
			// gives light minus eye, and a directional light with w 0 gives its stored vector
			// unchanged. That lets computeSpotLight serve a mixed set of lights.
			t += "\nvec3 direction (vec4 from, vec4 to)\n{\n    return (to.xyz * from.w - from.xyz * to.w);\n}\n";
			t += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n{\n";
			t += "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
			t += Format("    vec3 color = NdotL * %s.rgb * light.diffuse.rgb;\n", D);
			if (s.specularEnabled)
			{
				t += "    if (NdotL > 0.0)\n    {\n";
				// The viewer direction is fixed at (0, 0, 1) in eye space, so the highlight needs
				// no eye position and works in the path for directional lights too.
				t += "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n";
				t += "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n";
				t += "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * light.diffuse.rgb;\n";
				t += "    }\n";
			}
			t += "    return color;\n}\n";
			t += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n{\n";
			t += "    vec3 dirToLight = light.position.xyz;\n";
			t += "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
			t += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n{\n";
			t += "    vec3 dirToLight = direction(eyePosition, light.position);\n";
			t += "    float distSqr = dot(dirToLight, dirToLight);\n";
			t += "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n";
			t += "    dirToLight *= inversesqrt(distSqr);\n";
			t += "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n";
			// atten.x is the cosine at the cone's edge and atten.y the inverse width of the
			// falloff: with 0.866 and 10, a rho of 0.916 gives 0.5. For a light that is no spot
			// SetLight stores -1 and 1, so the sum is at least 1 and clamps to full strength.
			t += "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n";
			t += "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n";
			t += "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
		}
	}

	t += "\nvoid main()\n{\n";
	t += "    gl_Position = glstate_matrix_mvp * _glesVertex;\n";
	t += s.useUniformInsteadOfVertexColor ? "    vec4 vertexColor = _glesFFColor;\n" : "    vec4 vertexColor = _glesColor;\n";
	if (eye)
		t += "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n";

	for (int j = 0; j < units; ++j)
	{
		if (s.texUnitWhite[j])
			continue;
		const std::string M = Format("glstate_matrix_texture%d", j);
		if (s.texUnitCube[j])
		{
			t += Format("    v_texCoord%d = vec3(%s * _glesMultiTexCoord%d);\n", j, M.c_str(), j);
			if (s.texUnitGen[j] == kTexGenCubeReflect)
			{
				// The coordinate holds the eye-space normal here, because the device supplies a
				// rotation from object to eye space as this unit's matrix. The braces give each
				// unit its own n, so two reflecting units do not declare it twice.
				t += "{\n";
				t += Format("    vec3 n = v_texCoord%d.xyz;\n", j);
				t += Format("    v_texCoord%d = reflect(eyePosition.xyz * eyePosition.w, n);\n", j);
				t += "}\n";
			}
		}
		else if (s.texUnitGen[j] == kTexGenObject)
		{
			// All four components go on to the fragment text, which divides by w per pixel. The
			// other 2D case below divides per vertex and passes just two.
			t += Format("    v_texGenObjCoord%d = (%s * _glesMultiTexCoord%d).xyzw;\n", j, M.c_str(), j);
		}
		else
		{
			t += Format("    vec4 tmpTexCoord%d = (%s * _glesMultiTexCoord%d).xyzw;\n", j, M.c_str(), j);
			t += Format("    v_texCoord%d = tmpTexCoord%d.xy / tmpTexCoord%d.w;\n", j, j, j);
		}
	}

	// Each mode reads its own part of _glesFogParams: z and w for linear, y for exp, x for exp2.
	// The exponentials are to base 2, so an argument of 1 leaves 0.5 in exp mode, and an argument
	// of 2 leaves 0.0625 in exp2 mode. A factor of 1 means no fog.
	if (s.fogMode == kFogModeLinear)
	{
		t += "\tfloat fogFragCoord = length(eyePosition.xyz);\n";
		t += "\t_glesFogFactor = clamp(_glesFogParams.z * fogFragCoord + _glesFogParams.w, 0.0, 1.0);\n";
	}
	else if (s.fogMode == kFogModeExp)
	{
		t += "\tfloat fogFragCoord = length(eyePosition.xyz);\n";
		t += "\tfloat _fogArg = _glesFogParams.y * fogFragCoord;\n";
		t += "\t_glesFogFactor = clamp(exp2(-_fogArg), 0.0, 1.0);\n";
	}
	else if (s.fogMode == kFogModeExp2)
	{
		t += "\tfloat fogFragCoord = length(eyePosition.xyz);\n";
		t += "\tfloat _fogArg = _glesFogParams.x * fogFragCoord;\n";
		t += "\t_glesFogFactor = clamp(exp2(-_fogArg*_fogArg), 0.0, 1.0);\n";
	}

	if (lighting)
	{
		t += Format("    vec3 color        = %s.rgb + %s.rgb * _glesLightModel.ambient.rgb;\n", E, A);
		if (lights > 0)
		{
			t += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
			for (int k = 0; k < lights && k < 4; ++k)
			{
				t += Format("    LightSourceParameters light%d;\n", k);
				t += Format("    light%d.diffuse = ordel_LightColor%d;\n", k, k);
				t += Format("    light%d.position = ordel_LightPosition%d;\n", k, k);
				t += Format("    light%d.spotDirection = glstate_light%d_spotDirection.xyz;\n", k, k);
				t += Format("    light%d.atten = ordel_LightAtten%d;\n", k, k);
				if (s.onlyDirectionalLights)
					t += Format("    color += computeDirLight(light%d, eyeNormal, vertexColor);\n", k);
				else
					t += Format("    color += computeSpotLight(light%d, eyePosition, eyeNormal, vertexColor);\n", k);
			}
		}
		// Lights do not touch alpha; it comes straight from the diffuse source.
		t += Format("    float alpha = %s.a;\n", D);
		t += "    v_color = vec4(color, alpha);\n";
	}
	else
	{
		t += "    v_color = vertexColor;\n";
	}
	t += "}\n";
	return t;
}

// ---------------------------------------------------------------------------
// Fragment shader text

namespace
{

// Builds one operand, such as "(vec4(1.0) - texture).aaa" for the texture's inverted alpha in an
// ".rgb" statement. The swizzle gives the operand as many components as the target has. An unknown
// source is logged and reads as white, so the text still compiles.
std::string Operand(int source, int modifier, const char* target, int unit)
{
	std::string name;
	switch (source)
	{
	case kCombinerSourcePrevious: name = "prev"; break;
	case kCombinerSourceTexture: name = "texture"; break;
	case kCombinerSourceConstant: name = Format("_glesTextureEnvColor%d", unit); break;
	case kCombinerSourcePrimary: name = "v_color"; break;
	default:
		ConsolePrintf("Error: Unsupported combiner source %d\n", source);
		name = "vec4(1.0)";
		break;
	}
	const bool oneMinus = modifier == kCombinerModifierOneMinusColor || modifier == kCombinerModifierOneMinusAlpha;
	const bool alpha = modifier == kCombinerModifierAlpha || modifier == kCombinerModifierOneMinusAlpha;
	const char* swizzle;
	if (target[0] == 0)
		swizzle = alpha ? ".aaaa" : ".rgba";
	else if (strcmp(target, ".rgb") == 0)
		swizzle = alpha ? ".aaa" : ".rgb";
	else
		swizzle = ".a";
	return std::string("(") + (oneMinus ? "vec4(1.0) - " : "") + name + ")" + swizzle;
}

} // namespace

std::string BuildCombinerStatement(std::uint32_t combiner, const char* target, int unit)
{
	const TextureCombinerFields f = DecodeTextureCombiner(combiner);
	const bool isAlphaTarget = strcmp(target, ".a") == 0;
	const char* T = target[0] == 0 ? "vec4" : (isAlphaTarget ? "float" : "vec3");
	// A dot product writes all four components, so a colour statement is widened to the whole
	// colour; a separate alpha statement that follows then replaces alpha. In the alpha slot a dot
	// product returns an empty string and alpha keeps what the colour statement wrote.
	if (!f.threeOperand && (f.operation == kCombinerDot3 || f.operation == kCombinerDot3RGBA))
	{
		if (isAlphaTarget)
			return std::string();
		target = "";
	}

	std::string t = std::string("        color") + target + " = ";
	const std::string F = Operand(f.sourceA, f.modifierA, target, unit);
	const std::string S = Operand(f.sourceB, f.modifierB, target, unit);
	if (f.threeOperand)
	{
		// The third operand is a single alpha value, which GLSL can apply to a vec4, a vec3 or a
		// float alike.
		const std::string C = Operand(f.sourceC, f.modifierC, ".a", unit);
		int op = f.threeOperandOp;
		if (op == kCombinerMultiplyAddSigned)
		{
			ReportMessage("Combiner function not supported by OpenGLES, defaulting to LERP!", 0, __FILE__, __LINE__, kError);
			op = kCombinerLerp;
		}
		// mix(S, F, C) is S * (1 - C) + F * C, so a factor of 1 selects the first source.
		if (op == kCombinerLerp)
			t += "mix(" + S + ", " + F + ", " + C + ")";
		else if (op == kCombinerMultiplyAdd)
			t += "(" + F + " * " + C + " + " + S + ")";
		else
			t += "(" + F + " * " + C + " - " + S + ")";
	}
	else
	{
		switch (f.operation)
		{
		case kCombinerReplace: t += F; break;
		case kCombinerModulate: t += F + " * " + S; break;
		case kCombinerAdd: t += "(" + F + " + " + S + ")"; break;
		case kCombinerAddSigned: t += "(" + F + " + " + S + " - " + T + "(0.5)" + ")"; break;
		case kCombinerSubtract: t += "(" + F + " - " + S + ")"; break;
		case kCombinerDot3:
		case kCombinerDot3RGBA:
		{
			const std::string F3 = Operand(f.sourceA, f.modifierA, ".rgb", unit);
			const std::string S3 = Operand(f.sourceB, f.modifierB, ".rgb", unit);
			// Inputs in 0..1 are shifted to -0.5..0.5 and the 4 restores the scale: two components
			// at 1.0 add 4 * 0.5 * 0.5 = 1.
			const std::string dot = "4.0 * dot(" + F3 + " - vec3(0.5), " + S3 + " - vec3(0.5))";
			if (f.operation == kCombinerDot3)
				t += "vec4(vec3(" + dot + "), " + Operand(f.sourceA, f.modifierA, ".a", unit) + ")";
			else
				t += "vec4(" + dot + ")";
			break;
		}
		default:
			ConsolePrintf("Error: Unsupported combiner operation %d\n", f.operation);
			t += std::string(T) + "(1.0)";
			break;
		}
	}
	// The scale multiplies the whole expression, which is why sums and differences above carry
	// their own parentheses: "(F + S) * float(2.0)".
	if (f.scale != 1)
		t += Format(" * float(%d.0)", f.scale);
	t += ";\n";
	return t;
}

std::string BuildFixedFunctionFragmentShader(const FixedFunctionStateGLES20& s)
{
	// Holds the condition for discarding, which is the opposite of the test's pass condition,
	// indexed by the compare function. An empty entry emits neither the test nor its uniform.
	static const char* const kRejecting[kFuncCount] = { "", "", ">=", "!=", ">", "<=", "==", "<", "" };
	const int units = UnitCount(s);
	const bool alphaTest = s.HasAlphaTest() && s.alphaTest < kFuncCount && kRejecting[s.alphaTest][0] != 0;

	std::string t;
	t.reserve(2048);
	t += "varying lowp vec4 v_color;\n";
	if (alphaTest)
		t += "uniform lowp float _glesAlphaTestReference;\n";
	if (s.fogMode)
	{
		t += "uniform lowp vec4 _glesFogColor;\n";
		t += "varying lowp float _glesFogFactor;\n";
	}
	for (int i = 0; i < units; ++i)
	{
		if (!s.texUnitWhite[i])
		{
			t += Format("%s%d;\n", TexCoordVarying(s, i), i);
			t += Format("%s%d;\n", s.texUnitCube[i] ? "uniform samplerCube u_sampler" : "uniform sampler2D u_sampler", i);
		}
		t += Format("uniform mediump vec4 _glesTextureEnvColor%d;\n", i);
	}
	t += "\nvoid main()\n{\n";
	t += "    lowp vec4 color = v_color;\n";
	// White units have no such varying. This loop does not check for them; it relies on
	// BuildFixedFunctionState clearing the generation mode of a white unit.
	for (int i = 0; i < units; ++i)
		if (!s.texUnitCube[i] && s.texUnitGen[i] == kTexGenObject)
			t += Format("\thighp vec2 v_texCoord%d = v_texGenObjCoord%d.xy / v_texGenObjCoord%d.w;\n", i, i, i);
	for (int i = 0; i < units; ++i)
	{
		t += Format("    {\n        /* Combiner %d */\n", i);
		if (s.texUnitWhite[i])
			t += "        lowp vec4 texture = vec4(1.0);\n";
		else
			t += Format("        lowp vec4 texture = %s(u_sampler%d, v_texCoord%d);\n", s.texUnitCube[i] ? "textureCube" : "texture2D", i, i);
		// A copy from before this unit writes anything: with separate statements, the ".a" one
		// must not see the colour that the ".rgb" one has just stored.
		t += Format("        lowp vec4 prev = %s;\n", i == 0 ? "v_color" : "color");
		if (s.texUnitColorCombiner[i] == s.texUnitAlphaCombiner[i])
		{
			t += BuildCombinerStatement(s.texUnitColorCombiner[i], "", i);
		}
		else
		{
			t += BuildCombinerStatement(s.texUnitColorCombiner[i], ".rgb", i);
			t += BuildCombinerStatement(s.texUnitAlphaCombiner[i], ".a", i);
		}
		t += "    }\n";
	}
	// Fog changes rgb alone, so blending and the alpha test below see the combiners' alpha.
	if (s.fogMode)
		t += "    gl_FragColor = vec4 (mix(_glesFogColor.rgb, color.rgb, _glesFogFactor), color.a);\n";
	else
		t += "    gl_FragColor = color;\n";
	if (alphaTest)
	{
		t += std::string("    if (color.a ") + kRejecting[s.alphaTest] + "_glesAlphaTestReference)\n";
		t += "        discard;\n";
	}
	t += "}\n";
	return t;
}

// ---------------------------------------------------------------------------
// Programs and caches

FixedFunctionProgramGLES20::FixedFunctionProgramGLES20(unsigned vertexShader, unsigned fragmentShader)
	: m_Program(0)
{
	// A shader that failed to compile arrives as 0. The program then stays 0 as well, which
	// BeforeDrawCall takes as the sign to draw nothing.
	if (!vertexShader || !fragmentShader)
		return;
	m_Program = glCreateProgram();
	// Attribute locations take effect at the link, so they are bound before it.
	BindFixedGLSLAttributes(m_Program);
	if (!LinkGLSLProgram(m_Program, vertexShader, fragmentShader))
	{
		glDeleteProgram(m_Program);
		m_Program = 0;
		return;
	}
	DiscoverGLSLUniforms(m_Program, m_Params, false);
}

FixedFunctionProgramGLES20::~FixedFunctionProgramGLES20()
{
	if (m_Program)
		glDeleteProgram(m_Program);
}

namespace
{

// Returns 0 on failure. The cache stores that 0 too, so a text that fails is not compiled again at
// each draw.
unsigned CompileGenerated(GLenum kind, const std::string& text)
{
	unsigned shader = glCreateShader(kind);
	if (!CompileGLSLShader(shader, text, kind == GL_FRAGMENT_SHADER))
	{
		glDeleteShader(shader);
		return 0;
	}
	return shader;
}

} // namespace

// The returned pointer belongs to the cache and stays valid until DeleteAll or ForgetAll; callers
// that keep it must drop it first. A program that failed to link is cached as well, with a GL name
// of 0.
FixedFunctionProgramGLES20* FixedFunctionProgramCacheGLES20::GetProgram(const FixedFunctionStateGLES20& state)
{
	auto found = m_Programs.find(state);
	if (found != m_Programs.end())
		return found->second.get();

	auto vs = m_VertexShaders.find(state);
	if (vs == m_VertexShaders.end())
		vs = m_VertexShaders.emplace(state, CompileGenerated(GL_VERTEX_SHADER, BuildFixedFunctionVertexShader(state))).first;
	auto fs = m_FragmentShaders.find(state);
	if (fs == m_FragmentShaders.end())
		fs = m_FragmentShaders.emplace(state, CompileGenerated(GL_FRAGMENT_SHADER, BuildFixedFunctionFragmentShader(state))).first;

	FixedFunctionProgramGLES20* program = new FixedFunctionProgramGLES20(vs->second, fs->second);
	m_Programs.emplace(state, std::unique_ptr<FixedFunctionProgramGLES20>(program));
	return program;
}

// Needs the context that made the objects. Afterwards the maps are empty, so the second call from
// the cache's destructor makes no GL call.
void FixedFunctionProgramCacheGLES20::DeleteAll()
{
	m_Programs.clear();
	for (auto& it : m_VertexShaders)
		if (it.second)
			glDeleteShader(it.second);
	for (auto& it : m_FragmentShaders)
		if (it.second)
			glDeleteShader(it.second);
	m_VertexShaders.clear();
	m_FragmentShaders.clear();
}

void FixedFunctionProgramCacheGLES20::ForgetAll()
{
	// Zeroing the names first keeps the program destructors, which clear() runs, from calling
	// glDeleteProgram on names that may now belong to other objects.
	for (auto& it : m_Programs)
		it.second->ForgetGLProgram();
	m_Programs.clear();
	m_VertexShaders.clear();
	m_FragmentShaders.clear();
}
