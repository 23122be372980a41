/*
 * Tests ParseShader from the text to the ParserShader it builds. Parse runs one text with a fresh
 * error set and returns both results; Messages flattens the errors into one string, and NormalPass
 * and TagValue fetch values from the shader. Two parameterised suites walk through tables of
 * message cases and combine expressions, and the plain tests check the state, tags, properties and
 * programs a text produces. Many expected numbers are the values in the scanner's keyword table,
 * so the two have to change together. The current shader name outlives a parse, which one test
 * relies on.
 */
#include "External/shaderlang/Library/ShaderErrors.h"
#include "External/shaderlang/Library/ShaderTags.h"
#include "External/shaderlang/ShaderLangParser.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace ShaderLang;

namespace
{

// Renderer kind used when a test does not name one. With it the "gles " subprograms and the
// unnamed ones are kept.
const int kGLES20 = 8;

// Joins the entries in order, each as kind, line, colon, message and bar, for example "W2:check
// this|". One comparison then covers the number, order, line and severity of the messages.
std::string Messages(const ShaderErrors& errors)
{
	std::string out;
	for (const ShaderErrors::Entry& e : errors.GetEntries())
		out += (e.warning ? "W" : "E") + std::to_string(e.line) + ":" + e.message + "|";
	return out;
}

// Keeps the errors next to the shader, since a text can parse and still leave errors. The shader
// is null after a failed parse.
struct Parsed
{
	ShaderErrors errors;
	std::unique_ptr<ParserShader> shader;
};

Parsed Parse(const std::string& text, int renderer = kGLES20)
{
	Parsed p;
	p.shader = ParseShader(text.data(), text.size(), renderer, p.errors);
	return p;
}

// Checks the pass kind before the cast to ParserPass. EXPECT is used because the ASSERT macros
// need a function returning void. at() throws on a bad index, which fails the test instead of
// reading past the end. The reference lives as long as the shader.
const ParserPass& NormalPass(const ParserShader& shader, size_t subShader, size_t pass)
{
	const ParserBasePass& base = *shader.subShaders.at(subShader)->passes.at(pass);
	EXPECT_EQ(kParserPassNormal, base.type);
	return static_cast<const ParserPass&>(base);
}

std::string TagValue(const TagMap& tags, const char* key)
{
	TagMap::const_iterator it = tags.find(GetTagID(key));
	return it == tags.end() ? std::string("<none>") : std::string(GetTagName(it->second));
}

// ---------------------------------------------------------------------------
// Whether a text parses, and the messages it leaves.

struct MessageCase
{
	// The complete shader text, also printed when a check fails.
	const char* text;
	// Whether a shader is returned. This may be true although messages holds an error.
	bool parses;
	// The expected result of Messages, with an empty string for no message.
	const char* messages;
};

class ParserMessages : public ::testing::TestWithParam<MessageCase>
{
};

// The two checks are separate EXPECTs, so a case with a wrong result still shows its messages.
TEST_P(ParserMessages, ParseResultAndMessages)
{
	const MessageCase& c = GetParam();
	Parsed p = Parse(c.text);
	EXPECT_EQ(c.parses, p.shader != nullptr) << c.text;
	EXPECT_EQ(c.messages, Messages(p.errors)) << c.text;
}

const MessageCase kMessageCases[] = {
	{"Shader \"A\" { SubShader { Pass { } } }", true, ""},
	{"Shader \"A\" { }", true, ""},
	{"shader \"A\" { subshader { pass { lighting on } } fallback off }", true, ""},
	{"", false, "E1:Parse error: syntax error|"},
	{"Shader \"Bad\" { SubShader { Pass { Foo } } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" {\n SubShader {\n  Pass {\n   Lighting Maybe\n  }\n }\n}", false, "E4:Parse error: syntax error|"},
	{"Shader \"A\" { } x", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { Pass { }\n", false, "E2:Parse error: syntax error|"},
	// A subshader needs a pass, and state commands only stand before a pass.
	{"Shader \"A\" { SubShader { } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { Pass { } Lighting On } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { Lighting On Pass { } ZWrite Off Pass { } } }", true, ""},
	// Properties come first, state commands only inside blocks.
	{"Shader \"A\" { Fallback Off Properties { } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { Lighting On }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { Category { SubShader { Pass { } } Lighting On } }", false, "E1:Parse error: syntax error|"},
	// Texture stages follow every state command of a pass; a stage keeps the
	// scanner in its state, so a state command there is an identifier.
	{"Shader \"A\" { SubShader { Pass { SetTexture [_A] { combine texture } Lighting On } } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { Pass { SetTexture [_A] Lighting On } } }", false, "E1:Parse error: syntax error|"},
	// Program blocks.
	{"Shader \"A\" { SubShader { Pass {\nProgram \"gp\" { }\n} } }", true, "E2:Shader program had errors|"},
	{"Shader \"A\" { SubShader { Pass {\nProgram \"vp\" { }\nProgram \"vp\" { }\n} } }", true,
		"E3:Shader program of type 'vp' already exists|"},
	{"Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { Bind \"v\" vertex } } } } }", true, ""},
	{"Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram { SetTexture [_A] 2D Bind \"v\" vertex } } } } }", false,
		"E1:Parse error: syntax error|"},
	// Channel bindings.
	{"Shader \"A\" { SubShader { Pass { BindChannels { Bind \"normal\", texcoord } } } }", true, "E0:Invalid channel binding (1 to 4)|"},
	{"Shader \"A\" { SubShader { Pass { BindChannels { Bind \"foo\", normal Bind \"foo\", attr3 } } } }", true,
		"E0:Invalid channel binding (-1 to 3)|"},
	{"Shader \"A\" { SubShader { Pass { BindChannels { } } } }", false, "E1:Parse error: syntax error|"},
	// Scanner messages.
	{"Shader \"A\" {\n#warning check this\nSubShader { Pass { } } }", true, "W2:check this|"},
	{"Shader \"A\" {\n#error broken\nSubShader { Pass { } } }", true, "E2:broken|"},
	{"Shader \"A\" { } /* open", true, "E1:Parse error: Block comment not closed (EOF in comment)|"},
	{"Shader \"A\" { /* open\n", false,
		"E2:Parse error: Block comment not closed (EOF in comment)|E2:Parse error: syntax error|"},
	{"Shader \"A\" { }\n#warning", true, "E2:Parse error: #warning not terminated|"},
	// Values of the wrong kind.
	{"Shader \"A\" { SubShader { Pass { Blend SrcAlpha } } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { Pass { ZTest 4 } } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { Pass { Cull None } } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { Pass { SetTexture [_A] { combine texture * } } } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { Pass { SetTexture [_A] { combine one texture } } } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { Properties { _C (\"c\", Color) = (1, 2) } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { Tags { \"Queue\" = Transparent } Pass { } } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { SubShader { UsePass } }", false, "E1:Parse error: syntax error|"},
	// A texture default without braces leaves the scanner in its stage state,
	// where Color is no keyword.
	{"Shader \"A\" { Properties { _T (\"T\", 2D) = \"white\" _C (\"C\", Color) = (1,1,1,1) } }", false, "E1:Parse error: syntax error|"},
	{"Shader \"A\" { Properties { _T (\"T\", 2D) = \"white\" { } _C (\"C\", Color) = (1,1,1,1) } }", true, ""},
};

// Makes each row of the table a test of its own, so a new row needs no further code.
INSTANTIATE_TEST_SUITE_P(Parser, ParserMessages, ::testing::ValuesIn(kMessageCases));

// ---------------------------------------------------------------------------
// What the constructs build.

TEST(Parser, DefaultStateOfAPass)
{
	// An empty pass shows the starting values. In the scanner's numbering zTest 4 is LEQUAL,
	// culling 2 is BACK, the blend pair 1 and 0 is ONE and ZERO, colorMask 15 is all four channels
	// (8 + 4 + 2 + 1) and fogMode -1 is GLOBAL.
	Parsed p = Parse("Shader \"Name\" { SubShader { Pass { } } }");
	ASSERT_TRUE(p.shader);
	EXPECT_EQ("Name", p.shader->name);
	EXPECT_EQ("Name", GetCurrentShaderName());
	const ParserState& s = NormalPass(*p.shader, 0, 0).state;
	EXPECT_EQ("", s.name);
	EXPECT_EQ(4, s.zTest);
	EXPECT_EQ(0, s.alphaTest);
	EXPECT_EQ(2, s.culling);
	EXPECT_TRUE(s.zWrite);
	EXPECT_FALSE(s.lighting);
	EXPECT_FALSE(s.alphaToMask);
	EXPECT_EQ(1, s.srcBlend);
	EXPECT_EQ(0, s.destBlend);
	EXPECT_EQ(1, s.srcBlendAlpha);
	EXPECT_EQ(0, s.destBlendAlpha);
	EXPECT_EQ(15, s.colorMask);
	EXPECT_EQ(-1, s.fogMode);
	// Values hold either a property name id or, with nameID -1, a literal. The fog values start
	// out bound to these names, while color starts as a literal.
	EXPECT_EQ(FastPropertyName::InternName("ordel_FogStart"), s.fogStart.nameID);
	EXPECT_EQ(FastPropertyName::InternName("ordel_FogEnd"), s.fogEnd.nameID);
	EXPECT_EQ(FastPropertyName::InternName("ordel_FogDensity"), s.fogDensity.nameID);
	EXPECT_EQ(FastPropertyName::InternName("ordel_FogColor"), s.fogColor.nameID);
	EXPECT_EQ(-1, s.color.nameID);
	EXPECT_EQ(1.0f, s.diffuse.a.val);
	EXPECT_EQ(0u, s.channels.targetMask);
	EXPECT_TRUE(s.tags.empty());
	EXPECT_EQ(0, s.lod);
}

TEST(Parser, FailedParseBeforeTheNameLeavesTheCurrentNameEmpty)
{
	// The first parse leaves "First" as the current name. The second fails before it reaches a
	// name, so an empty result shows that the start of a parse clears the old one.
	Parse("Shader \"First\" { }");
	Parsed p = Parse("Shader { }");
	EXPECT_FALSE(p.shader);
	EXPECT_EQ("", GetCurrentShaderName());
}

TEST(Parser, StateCommands)
{
	// The first pass sets nearly every command to something other than its default, so a command
	// without effect shows up. The second pass covers the Off forms and must show nothing of the
	// first.
	Parsed p = Parse(
		"Shader \"A\" { SubShader { Pass {\n"
		"  Name \"Base\" LOD 150.9 Lighting On ZWrite Off ZTest Greater Cull Front AlphaTest GEqual [_Cutoff]\n"
		"  Blend SrcAlpha OneMinusSrcAlpha, One Zero BlendOp RevSub, Max ColorMask RB SeparateSpecular True\n"
		"  AlphaToMask On Offset -1, 2.5 ColorMaterial AmbientAndDiffuse Color (1, 0.5, [_G])\n"
		"  Material { Diffuse [_Color] Ambient (1,1,1,0) Shininess [_Shininess] Emission (0,0,0) Specular (1,1,1,1) }\n"
		"  Fog { Mode Linear Color (0.1, 0.2, 0.3, 0.4) Density 0.5 Range [_Start], 10 }\n"
		"} Pass { ZTest Off Cull Off Blend Off AlphaTest Off BlendOp Min Fog { Mode Global } } } }");
	ASSERT_TRUE(p.shader);
	ASSERT_EQ(2u, p.shader->subShaders[0]->passes.size());
	const ParserState& s = NormalPass(*p.shader, 0, 0).state;
	// Pass names are stored in upper case.
	EXPECT_EQ("BASE", s.name);
	// The fraction of 150.9 is cut off, not rounded.
	EXPECT_EQ(150, s.lod);
	EXPECT_TRUE(s.lighting);
	EXPECT_FALSE(s.zWrite);
	EXPECT_EQ(5, s.zTest);
	EXPECT_EQ(1, s.culling);
	EXPECT_EQ(7, s.alphaTest);
	EXPECT_EQ(FastPropertyName::InternName("_Cutoff"), s.alphaTestRef.nameID);
	// The two factors before the comma are for colour and the two behind it for alpha: SrcAlpha 5,
	// OneMinusSrcAlpha 10, One 1, Zero 0.
	EXPECT_EQ(5, s.srcBlend);
	EXPECT_EQ(10, s.destBlend);
	EXPECT_EQ(1, s.srcBlendAlpha);
	EXPECT_EQ(0, s.destBlendAlpha);
	EXPECT_EQ(2, s.blendOp);
	EXPECT_EQ(4, s.blendOpAlpha);
	// RB is 8 + 2.
	EXPECT_EQ(10, s.colorMask);
	EXPECT_TRUE(s.separateSpecular);
	EXPECT_TRUE(s.alphaToMask);
	EXPECT_EQ(-1.0f, s.offsetFactor);
	EXPECT_EQ(2.5f, s.offsetUnits);
	EXPECT_EQ(2, s.colorMaterial);
	EXPECT_EQ(1.0f, s.color.r.val);
	EXPECT_EQ(0.5f, s.color.g.val);
	EXPECT_EQ(FastPropertyName::InternName("_G"), s.color.b.nameID);
	// The colour was written with three components, so alpha is filled in as 1. Emission below is
	// the same case, while ambient gives a fourth component of 0 and keeps it.
	EXPECT_EQ(1.0f, s.color.a.val);
	EXPECT_EQ(FastPropertyName::InternName("_Color"), s.diffuse.nameID);
	EXPECT_EQ(0.0f, s.ambient.a.val);
	EXPECT_EQ(1.0f, s.emission.a.val);
	EXPECT_EQ(FastPropertyName::InternName("_Shininess"), s.shininess.nameID);
	EXPECT_EQ(1, s.fogMode);
	EXPECT_EQ(0.4f, s.fogColor.a.val);
	// A literal has to replace the default property name as well as the value; otherwise nameID
	// would still point to ordel_FogColor. The same holds for the density.
	EXPECT_EQ(-1, s.fogColor.nameID);
	EXPECT_EQ(0.5f, s.fogDensity.val);
	EXPECT_EQ(-1, s.fogDensity.nameID);
	EXPECT_EQ(FastPropertyName::InternName("_Start"), s.fogStart.nameID);
	EXPECT_EQ(10.0f, s.fogEnd.val);

	const ParserState& t = NormalPass(*p.shader, 0, 1).state;
	EXPECT_EQ("", t.name);
	// Off gives 0 for the depth test, culling and alpha test, but for blending it means the
	// factors One and Zero.
	EXPECT_EQ(0, t.zTest);
	EXPECT_EQ(0, t.culling);
	EXPECT_EQ(1, t.srcBlend);
	EXPECT_EQ(0, t.destBlend);
	EXPECT_EQ(0, t.alphaTest);
	EXPECT_EQ(3, t.blendOp);
	// A single operation behind BlendOp applies to colour and alpha alike.
	EXPECT_EQ(3, t.blendOpAlpha);
	EXPECT_EQ(-1, t.fogMode);
}

TEST(Parser, CommandsBetweenPassesApplyToLaterPassesOnly)
{
	// Lighting On stands between the first two passes, so it must be missing from pass 0 and
	// present in passes 1 and 2. Cull Off stands inside pass 1 and must not reach pass 2.
	Parsed p = Parse("Shader \"A\" { SubShader { ZWrite Off Pass { } Lighting On Pass { Cull Off } Pass { } } }");
	ASSERT_TRUE(p.shader);
	EXPECT_FALSE(NormalPass(*p.shader, 0, 0).state.lighting);
	EXPECT_FALSE(NormalPass(*p.shader, 0, 0).state.zWrite);
	EXPECT_TRUE(NormalPass(*p.shader, 0, 1).state.lighting);
	EXPECT_EQ(0, NormalPass(*p.shader, 0, 1).state.culling);
	// A pass's own commands end with it.
	EXPECT_TRUE(NormalPass(*p.shader, 0, 2).state.lighting);
	// Back to 2, the default, because the 0 of the pass before ended with that pass.
	EXPECT_EQ(2, NormalPass(*p.shader, 0, 2).state.culling);
}

TEST(Parser, TagsOfCategoriesSubshadersAndPasses)
{
	// Subshaders are stored in the order of the text, whatever their nesting: the one in the outer
	// category, the one in the inner category, then the one behind both. LightMode is written
	// without quotes to cover plain identifiers as tag names and values.
	Parsed p = Parse(
		"Shader \"A\" { Category { Tags { \"Queue\"=\"Transparent+1\" } Lighting On\n"
		"  SubShader { Tags { \"Queue\"=\"Geometry\" \"RenderType\"=\"Opaque\" \"RenderType\"=\"Cutout\" } LOD 200\n"
		"    Pass { Tags { LightMode = ForwardBase } } }\n"
		"  Category { Tags { \"IgnoreProjector\"=\"True\" } SubShader { Pass { } } }\n"
		"} SubShader { Pass { } } }");
	ASSERT_TRUE(p.shader);
	ASSERT_EQ(3u, p.shader->subShaders.size());
	const ParserSubShader& first = *p.shader->subShaders[0];
	// The category's Queue wins over the "Geometry" of the subshader inside it, and the lower-case
	// key finds it too.
	EXPECT_EQ("Transparent+1", TagValue(first.tags, "queue"));
	// Within one Tags block the later of two equal names wins.
	EXPECT_EQ("Cutout", TagValue(first.tags, "RenderType"));
	EXPECT_EQ(200, first.lod);
	const ParserState& pass = NormalPass(*p.shader, 0, 0).state;
	EXPECT_EQ("ForwardBase", TagValue(pass.tags, "LIGHTMODE"));
	// The pass sets only LightMode itself; Queue comes down to it from the category.
	EXPECT_EQ("Transparent+1", TagValue(pass.tags, "Queue"));
	EXPECT_TRUE(pass.lighting);
	EXPECT_EQ("True", TagValue(p.shader->subShaders[1]->tags, "IgnoreProjector"));
	// The inner category adds its tag to those of the outer one.
	EXPECT_EQ("Transparent+1", TagValue(p.shader->subShaders[1]->tags, "Queue"));
	// Outside the category nothing remains.
	EXPECT_TRUE(p.shader->subShaders[2]->tags.empty());
	EXPECT_FALSE(NormalPass(*p.shader, 2, 0).state.lighting);
}

TEST(Parser, Properties)
{
	// One property per form of declaration. _Plain stands last on purpose: its default has no
	// braces, so the scanner stays in the stage state until the '}' that closes the block, and a
	// type such as Color behind it would not be recognised.
	Parsed p = Parse(
		"Shader \"A\" { Properties {\n"
		"  _Color (\"Main Color\", Color) = (1, 0.5, 0.5)\n"
		"  _Vec (\"V\", Vector) = (1, 2, 3, 4)\n"
		"  _FVec (\"FV\", Float) = (5, 6, 7, 8)\n"
		"  _F (\"F\", Float) = -2.5\n"
		"  _Shininess (\"Shininess\", Range (0.01, 1)) = 0.078125\n"
		"  _Cube (\"Cube\", CUBE) = \"\" { TexGen CubeReflect Matrix [_Rot] LightmapMode 2D }\n"
		"  _MainTex (\"Base\", 2D) = \"white\" {}\n"
		"  _Plain (\"P\", Any) = \"black\"\n"
		"} }");
	ASSERT_TRUE(p.shader);
	const std::vector<ParserProperty>& props = p.shader->properties;
	ASSERT_EQ(8u, props.size());
	EXPECT_EQ("_Color", props[0].name);
	EXPECT_EQ("Main Color", props[0].description);
	EXPECT_EQ(ParserProperty::kColor, props[0].type);
	EXPECT_EQ(0.5f, props[0].value[2]);
	// Filled in, as the colour was written with three components.
	EXPECT_EQ(1.0f, props[0].value[3]);
	EXPECT_EQ(ParserProperty::kVector, props[1].type);
	EXPECT_EQ(4.0f, props[1].value[3]);
	// Declared as Float, but the default in parentheses has four components, and that makes it a
	// vector.
	EXPECT_EQ(ParserProperty::kVector, props[2].type);
	EXPECT_EQ(8.0f, props[2].value[3]);
	EXPECT_EQ(ParserProperty::kFloat, props[3].type);
	EXPECT_EQ(-2.5f, props[3].value[0]);
	EXPECT_EQ(ParserProperty::kRange, props[4].type);
	// A range stores its default first and then its limits, here 0.078125, 0.01 and 1.
	EXPECT_EQ(0.078125f, props[4].value[0]);
	EXPECT_EQ(0.01f, props[4].value[1]);
	EXPECT_EQ(1.0f, props[4].value[2]);
	EXPECT_EQ(ParserProperty::kTexture, props[5].type);
	// Both 4s come from the scanner's table: CUBE is dimension 4 and CubeReflect is generation
	// mode 4. The 2D behind LightmapMode must not replace the dimension of the property.
	EXPECT_EQ(4, props[5].texture.dimension);
	EXPECT_EQ(4, props[5].texture.texGen);
	EXPECT_EQ("_Rot", props[5].texture.matrixName);
	EXPECT_EQ("", props[5].texture.defaultName);
	EXPECT_EQ(2, props[6].texture.dimension);
	EXPECT_EQ("white", props[6].texture.defaultName);
	EXPECT_EQ(0, props[6].texture.texGen);
	EXPECT_EQ(5, props[7].texture.dimension);
	EXPECT_EQ("black", props[7].texture.defaultName);
}

TEST(Parser, FallbackDependencyUsePassAndGrabPass)
{
	// The two grab passes cover the empty block and the full one, in which a string without a
	// keyword is the texture name. The fallback carries an extra number after a comma, which has
	// to be accepted.
	Parsed p = Parse(
		"Shader \"A\" { SubShader { UsePass \"Other/BASE\" GrabPass { } GrabPass { Name \"grab\" \"_Screen\" Tags { \"A\"=\"1\" } } }\n"
		"Fallback \"VertexLit\", 1 Dependency \"BaseMap\" = \"Diffuse\" Dependency \"X\" = \"Y\" }");
	ASSERT_TRUE(p.shader);
	EXPECT_EQ("VertexLit", p.shader->fallbackName);
	EXPECT_FALSE(p.shader->fallbackOff);
	ASSERT_EQ(2u, p.shader->dependencies.size());
	EXPECT_EQ("BaseMap", p.shader->dependencies[0].first);
	EXPECT_EQ("Diffuse", p.shader->dependencies[0].second);
	const ParserSubShader& ss = *p.shader->subShaders[0];
	ASSERT_EQ(3u, ss.passes.size());
	// The kind is asserted before each cast, since static_cast itself does not check it.
	ASSERT_EQ(kParserPassUse, ss.passes[0]->type);
	EXPECT_EQ("Other/BASE", static_cast<const ParserUsePass&>(*ss.passes[0]).name);
	ASSERT_EQ(kParserPassGrab, ss.passes[1]->type);
	EXPECT_EQ("", static_cast<const ParserGrabPass&>(*ss.passes[1]).textureName);
	const ParserGrabPass& grab = static_cast<const ParserGrabPass&>(*ss.passes[2]);
	// Upper case, as with the names of normal passes.
	EXPECT_EQ("GRAB", grab.name);
	EXPECT_EQ("_Screen", grab.textureName);
	EXPECT_EQ("1", TagValue(grab.tags, "a"));

	Parsed off = Parse("Shader \"A\" { Fallback Off }");
	ASSERT_TRUE(off.shader);
	EXPECT_TRUE(off.shader->fallbackOff);
	EXPECT_EQ("", off.shader->fallbackName);
}

// The body of one SetTexture block and the two words it should build.
struct CombineCase
{
	const char* stage;
	TextureCombinerWord color;
	TextureCombinerWord alpha;
};

class CombineExpressions : public ::testing::TestWithParam<CombineCase>
{
};

// Wraps the stage text in a minimal shader and compares both words, so each row checks the colour
// and the alpha half of a combine.
TEST_P(CombineExpressions, BuildCombinerWords)
{
	const CombineCase& c = GetParam();
	Parsed p = Parse(std::string("Shader \"A\" { SubShader { Pass { SetTexture [_MainTex] { ") + c.stage + " } } } }");
	// Prints the messages on failure, because the stage text alone does not say why a parse
	// failed.
	ASSERT_TRUE(p.shader) << c.stage << Messages(p.errors);
	const ParserPass& pass = NormalPass(*p.shader, 0, 0);
	ASSERT_EQ(1u, pass.stages.size());
	EXPECT_EQ(c.color, pass.stages[0].colorCombiner) << std::hex << c.stage;
	EXPECT_EQ(c.alpha, pass.stages[0].alphaCombiner) << std::hex << c.stage;
}

// The rows share a layout. The top byte follows the scale: 1, double 2, quad 4. The next byte is
// the first source in the scanner's numbering, plus 8 for "one -", so "one - texture alpha" gives
// 8 + 1 + 4 = 0x0D. In the rows with two or three sources the low byte is the last one, such as 03
// for primary. Without a comma the alpha word equals the colour word; behind a comma the sources
// take their alpha forms. An empty block builds the same words as "texture, texture".
const CombineCase kCombineCases[] = {
	{"", 0x01010000, 0x01050004},
	{"combine texture", 0x01010000, 0x01010000},
	{"combine texture * primary double", 0x02010103, 0x02010103},
	{"combine previous lerp (texture) constant, texture", 0x01008102, 0x01050004},
	{"combine one - texture", 0x01090000, 0x01090000},
	{"combine one - texture alpha * previous quad", 0x040D0100, 0x040D0100},
	{"combine texture + previous", 0x01010200, 0x01010200},
	{"combine texture +- previous", 0x01010400, 0x01010400},
	{"combine texture + - previous", 0x01010400, 0x01010400},
	{"combine texture - one - previous", 0x01010308, 0x01010308},
	{"combine texture dot3 primary", 0x01010603, 0x01010603},
	{"combine texture dot3rgba primary", 0x01010703, 0x01010703},
	{"combine texture * constant + previous", 0x0101A200, 0x0101A200},
	{"combine texture * constant +- previous quad", 0x0401C200, 0x0401C200},
	{"combine texture * constant alpha - primary", 0x0101E603, 0x0101E603},
	{"combine previous, constant", 0x01000000, 0x01060004},
	{"combine texture * primary, texture * primary alpha", 0x01010103, 0x01050107},
	{"combine texture combine previous", 0x01000000, 0x01000000},
};

INSTANTIATE_TEST_SUITE_P(Parser, CombineExpressions, ::testing::ValuesIn(kCombineCases));

TEST(Parser, TextureStages)
{
	// The second stage has no braces and is followed directly by another one, so it shows the
	// defaults of a stage and that the stage before does not leak into it.
	Parsed p = Parse(
		"Shader \"A\" { SubShader { Pass { SetTexture [_MainTex] { constantColor [_Color] Matrix [_Rot] combine texture }\n"
		"  SetTexture [_Second] SetTexture [_Third] { ConstantColor (1, 0, 0) } } } }");
	ASSERT_TRUE(p.shader);
	const ParserPass& pass = NormalPass(*p.shader, 0, 0);
	ASSERT_EQ(3u, pass.stages.size());
	EXPECT_EQ(FastPropertyName::InternName("_MainTex"), pass.stages[0].textureName);
	EXPECT_EQ(FastPropertyName::InternName("_Rot"), pass.stages[0].matrixName);
	EXPECT_TRUE(pass.stages[0].constantColorSet);
	EXPECT_EQ(FastPropertyName::InternName("_Color"), pass.stages[0].constantColor.nameID);
	EXPECT_EQ(FastPropertyName::InternName("_Second"), pass.stages[1].textureName);
	EXPECT_FALSE(pass.stages[1].constantColorSet);
	// -1 means that no matrix was named.
	EXPECT_EQ(-1, pass.stages[1].matrixName);
	EXPECT_TRUE(pass.stages[2].constantColorSet);
	// Three components again, so alpha becomes 1.
	EXPECT_EQ(1.0f, pass.stages[2].constantColor.a.val);
}

TEST(Parser, BindChannelsKeepsEarlierTargetsAndReplacesRebound)
{
	// The subshader binds vertex and texcoord0, then the pass binds texcoord0 anew and adds three
	// more. The pass has to keep the vertex binding and replace only the other one.
	Parsed p = Parse(
		"Shader \"A\" { SubShader { BindChannels { Bind \"Vertex\", vertex Bind \"texcoord\", texcoord0 }\n"
		"Pass { BindChannels { Bind \"texcoord1\", texcoord0 Bind \"Color\", color Bind \"tangent\", ATTR2 Bind \"normal\", normal } } } }");
	ASSERT_TRUE(p.shader);
	const ParserChannelBindings& b = NormalPass(*p.shader, 0, 0).state.channels;
	// The index is the channel value from the scanner, such as 1 for vertex, 5 for texcoord0 and
	// 15 for ATTR2. The content is the number of the mesh input bound to it.
	EXPECT_EQ(0, b.sourceForTarget[1]);
	EXPECT_EQ(4, b.sourceForTarget[5]);
	EXPECT_EQ(2, b.sourceForTarget[2]);
	EXPECT_EQ(5, b.sourceForTarget[15]);
	EXPECT_EQ(1, b.sourceForTarget[3]);
	// Plain texcoord is channel 4, apart from texcoord0 with 5, and stays unbound.
	EXPECT_EQ(-1, b.sourceForTarget[4]);
	// One bit for each bound target, matching the entries checked above.
	EXPECT_EQ((1u << 1) | (1u << 2) | (1u << 3) | (1u << 5) | (1u << 15), b.targetMask);
	// The replaced texcoord source is no longer used.
	EXPECT_EQ((1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5), b.sourceMask);
}

// Shared by the two tests below. The vertex program has a subprogram for each of several platform
// names and one without a name; the fragment program has one for "d3d9 " alone. In the long
// subprogram the parameters before ConstBuffer belong to the subprogram and those behind it to the
// buffer. The SetTexture lines stand last because they put the scanner into its stage state.
const char* const kProgramShader =
	"Shader \"A\" { SubShader { Pass {\n"
	"Program \"vp\" {\n"
	"SubProgram \"opengl \" { Keywords { \"LIGHTMAP_OFF\" } \"!!ARBvp1.0 opengl\" }\n"
	"SubProgram \"gles \" { Keywords { \"LIGHTMAP_OFF\" \"DIRLIGHTMAP_OFF\" } \"!!GLES off\" }\n"
	"SubProgram \"gles \" { Keywords { \"LIGHTMAP_ON\" } \"!!GLES on\" Bind \"vertex\" Vertex Bind \"texcoord1\" ATTR1\n"
	"  Vector 4 [_MainTex_ST] Float 5 [_Cutoff] Matrix 0 [_Object2World] Matrix 8 [_Rows] 3\n"
	"  ConstBuffer \"$Globals\" 128 Vector 16 [_Color] Matrix 32 [_M] BindCB \"$Globals\" 0\n"
	"  SetTexture 3 [_MainTex] 2D SetTexture [_Cube] CUBE }\n"
	"SubProgram \"glesdesktop \" { \"!!GLES desktop\" }\n"
	"SubProgram { \"!!GLES any\" }\n"
	"}\n"
	"Program \"fp\" { SubProgram \"d3d9 \" { \"ps_2_0\" } }\n"
	"} } }";

TEST(Parser, SubProgramsForTheRendererWithTheirBodies)
{
	Parsed p = Parse(kProgramShader, kGLES20);
	ASSERT_TRUE(p.shader) << Messages(p.errors);
	const ParserPass& pass = NormalPass(*p.shader, 0, 0);
	// The slots are fixed: "vp" goes to 1 and "fp" to 2, while 0 stays empty here.
	EXPECT_FALSE(pass.programs[0]);
	ASSERT_TRUE(pass.programs[1]);
	ASSERT_TRUE(pass.programs[2]);
	// Every fragment subprogram was for another platform: an empty program.
	EXPECT_TRUE(pass.programs[2]->subPrograms.empty());
	const std::vector<ParserSubProgram>& subs = pass.programs[1]->subPrograms;
	// Three of the five vertex subprograms remain: the two for "gles " and the unnamed one, in the
	// order of the text.
	ASSERT_EQ(3u, subs.size());
	EXPECT_EQ("!!GLES off", subs[0].programText);
	// A subprogram's keywords are ORed into one mask, a bit for each keyword index.
	EXPECT_EQ((1ull << GetShaderKeywordIndex("LIGHTMAP_OFF")) | (1ull << GetShaderKeywordIndex("DIRLIGHTMAP_OFF")), subs[0].keywordMask);
	// Fixes LIGHTMAP_ON to index 13 by number, so a shift in the keyword numbering shows up here.
	EXPECT_EQ(1ull << 13, subs[1].keywordMask);
	EXPECT_EQ("!!GLES any", subs[2].programText);
	EXPECT_EQ(0u, subs[2].keywordMask);

	const ParserSubProgram& on = subs[1];
	EXPECT_EQ("!!GLES on", on.programText);
	EXPECT_EQ(0, on.channels.sourceForTarget[1]);
	// ATTR1 is channel 14 in the scanner's table.
	EXPECT_EQ(4, on.channels.sourceForTarget[14]);
	ASSERT_EQ(2u, on.vectorParams.size());
	EXPECT_EQ("_MainTex_ST", on.vectorParams[0].name);
	EXPECT_EQ(4, on.vectorParams[0].index);
	// Vector gives dim 4 and Float gives dim 1; both go into the same list.
	EXPECT_EQ(4, on.vectorParams[0].dim);
	EXPECT_EQ(1, on.vectorParams[1].dim);
	ASSERT_EQ(2u, on.matrixParams.size());
	// The row count is 4 unless a number follows the name, as in "[_Rows] 3".
	EXPECT_EQ(4, on.matrixParams[0].rowCount);
	EXPECT_EQ(3, on.matrixParams[1].rowCount);
	EXPECT_EQ(8, on.matrixParams[1].index);
	ASSERT_EQ(1u, on.constantBuffers.size());
	EXPECT_EQ("$Globals", on.constantBuffers[0].name);
	EXPECT_EQ(128, on.constantBuffers[0].size);
	// _Color and _M were declared behind ConstBuffer, so they appear here and not in the lists of
	// the subprogram, whose counts above stay at two.
	ASSERT_EQ(1u, on.constantBuffers[0].vectorParams.size());
	EXPECT_EQ("_Color", on.constantBuffers[0].vectorParams[0].name);
	ASSERT_EQ(1u, on.constantBuffers[0].matrixParams.size());
	ASSERT_EQ(1u, on.bufferBindings.size());
	EXPECT_EQ(0, on.bufferBindings[0].index);
	ASSERT_EQ(2u, on.textureParams.size());
	EXPECT_EQ(3, on.textureParams[0].index);
	EXPECT_EQ(2, on.textureParams[0].dim);
	EXPECT_EQ("_Cube", on.textureParams[1].name);
	// No index was written for _Cube, so it takes the one after the 3 given to _MainTex.
	EXPECT_EQ(4, on.textureParams[1].index);
	EXPECT_EQ(4, on.textureParams[1].dim);
}

TEST(Parser, SubProgramChoiceByRendererKind)
{
	// Each row lists the vertex subprograms that should remain for one renderer kind. The unnamed
	// one is kept in every row; kind 5 matches none of the names, and kind 7 accepts the "opengl
	// ", "gles " and "glesdesktop " ones together.
	struct Case
	{
		int renderer;
		const char* texts;
	} cases[] = {
		{8, "!!GLES off|!!GLES on|!!GLES any|"},
		{10, "!!GLES desktop|!!GLES any|"},
		{0, "!!ARBvp1.0 opengl|!!GLES any|"},
		{5, "!!GLES any|"},
		{7, "!!ARBvp1.0 opengl|!!GLES off|!!GLES on|!!GLES desktop|!!GLES any|"},
	};
	for (const Case& c : cases)
	{
		Parsed p = Parse(kProgramShader, c.renderer);
		ASSERT_TRUE(p.shader);
		// Joining the texts checks the choice and the order in one comparison.
		std::string texts;
		for (const ParserSubProgram& sub : NormalPass(*p.shader, 0, 0).programs[1]->subPrograms)
			texts += sub.programText + "|";
		EXPECT_EQ(c.texts, texts) << c.renderer;
	}
}

TEST(Parser, ProgramSlotsBelongToTheirPass)
{
	// A Program block at subshader level must not reach the passes, and one inside a pass must not
	// reach the next pass. The blocks use different slots, so a leak can be told apart by its
	// index.
	Parsed p = Parse(
		"Shader \"A\" { SubShader { Program \"vp\" { SubProgram { \"outer\" } }\n"
		"Pass { Program \"fp\" { SubProgram { \"x\" } } } Pass { } } }");
	ASSERT_TRUE(p.shader);
	const ParserPass& first = NormalPass(*p.shader, 0, 0);
	EXPECT_FALSE(first.programs[1]);
	ASSERT_TRUE(first.programs[2]);
	EXPECT_FALSE(NormalPass(*p.shader, 0, 1).programs[2]);

	Parsed twice = Parse("Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram { \"one\" } } Program \"vp\" { SubProgram { \"two\" } } } } }");
	ASSERT_TRUE(twice.shader);
	// The second block replaces the first. The parse still returns a shader, although the message
	// table expects an error for such a repeated type.
	EXPECT_EQ("two", NormalPass(*twice.shader, 0, 0).programs[1]->subPrograms.at(0).programText);
}

TEST(Parser, CategoryNestingIsBounded)
{
	// 100 levels are far below the limit and have to parse normally, leaving the one subshader
	// inside them.
	std::string deep = "Shader \"A\" { ";
	for (int i = 0; i < 100; ++i)
		deep += "Category { ";
	deep += "SubShader { Pass { } } ";
	for (int i = 0; i < 100; ++i)
		deep += "} ";
	deep += "}";
	Parsed ok = Parse(deep);
	ASSERT_TRUE(ok.shader);
	EXPECT_EQ(1u, ok.shader->subShaders.size());

	std::string tooDeep = "Shader \"A\" { ";
	for (int i = 0; i <= kMaxCategoryNesting; ++i)
		tooDeep += "Category {\n";
	Parsed bad = Parse(tooDeep);
	EXPECT_FALSE(bad.shader);
	EXPECT_EQ("E" + std::to_string(kMaxCategoryNesting + 1) + ":Parse error: memory exhausted|", Messages(bad.errors));
}

TEST(Parser, StateCopiesWithManyTagsAreBounded)
{
	// Every pass copies the subshader's tags; thousands of tags times hundreds
	// of passes would grow with the square of the text.
	std::string text = "Shader \"A\" { SubShader { Tags { ";
	// 5000 tags copied by 500 passes would make 2,500,000 copies, more than kMaxCopiedTags with
	// 2,097,152. The limit is passed somewhere near pass 420, while neither the tags nor the
	// passes alone come close to it.
	for (int i = 0; i < 5000; ++i)
		text += "\"k" + std::to_string(i) + "\"=\"v\" ";
	text += "} ";
	for (int i = 0; i < 500; ++i)
		text += "Pass { } ";
	text += "} }";
	Parsed p = Parse(text);
	EXPECT_FALSE(p.shader);
	EXPECT_EQ("E1:Parse error: memory exhausted|", Messages(p.errors));
}

TEST(Parser, SeedCorpusOfTheFuzzerParses)
{
	const char* const files[] = {"simple.shader", "category.shader", "programs.shader"};
	const char* const messages[] = {"", "W17:check the fallback|", ""};
	for (int i = 0; i < 3; ++i)
	{
		// The directory is a macro that the build has to define. Binary mode keeps line breaks as
		// they are in the file, so the scanner sees the same bytes on each platform.
		std::ifstream in(std::string(SHADERLANG_SEED_CORPUS_DIR) + "/" + files[i], std::ios::binary);
		ASSERT_TRUE(in.good()) << files[i];
		std::stringstream text;
		text << in.rdbuf();
		Parsed p = Parse(text.str());
		EXPECT_TRUE(p.shader) << files[i];
		EXPECT_EQ(messages[i], Messages(p.errors)) << files[i];
	}
}

TEST(Parser, HugeNumbersAreClamped)
{
	// 60 digits are more than the 38 that NumberValue converts, so the scanner delivers infinity,
	// or minus infinity with the sign. The parser then has to turn these into whole numbers.
	const std::string digits(60, '9');
	Parsed p = Parse("Shader \"A\" { SubShader { LOD " + digits + " Pass { Program \"vp\" { SubProgram { Matrix -" + digits + " [_M] " + digits + " } } } } }");
	ASSERT_TRUE(p.shader);
	EXPECT_EQ(0x7FFFFFFF, p.shader->subShaders[0]->lod);
	const ParserMatrixParam& m = NormalPass(*p.shader, 0, 0).programs[1]->subPrograms.at(0).matrixParams.at(0);
	// Minus infinity becomes the smallest int, and infinity the largest, both here and for the
	// LOD.
	EXPECT_EQ((int)0x80000000, m.index);
	EXPECT_EQ(0x7FFFFFFF, m.rowCount);
}

} // namespace
