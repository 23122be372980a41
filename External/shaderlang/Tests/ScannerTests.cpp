#include "External/shaderlang/Library/ShaderErrors.h"
#include "External/shaderlang/ShaderLangScanner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace ShaderLang;

namespace
{

// Every token of a text as "NAME", "NAME=value" (valued keywords), "NAME:text"
// (identifiers, strings, bracketed names) or "NUMBER:value", with "@line" after
// the token whose line differs from the previous one.
std::string ScanAll(const char* text, ShaderErrors* errors = nullptr, size_t length = std::string::npos)
{
	ShaderErrors localErrors;
	Scanner scanner(errors ? errors : &localErrors);
	scanner.ScanBytes(text, length == std::string::npos ? strlen(text) : length);
	std::string out;
	int line = 1;
	for (int guard = 0; guard < 1000; ++guard)
	{
		TokenValue v;
		const int token = scanner.NextToken(v);
		if (token == kTokEnd)
			break;
		if (!out.empty())
			out += ' ';
		out += GetTokenName(token);
		if (token == kTokNumber)
		{
			char buf[64];
			snprintf(buf, sizeof(buf), ":%g", v.number);
			out += buf;
		}
		else if (token == kTokIdentifier || token == kTokString || token == kTokBracketName)
			out += ":" + std::string(v.text);
		else if (token >= kTokCullMode)
			out += "=" + std::to_string(v.intValue);
		if (scanner.GetLine() != line)
		{
			line = scanner.GetLine();
			out += "@" + std::to_string(line);
		}
	}
	scanner.DeleteScanBuffer();
	return out;
}

struct ScanCase
{
	const char* text;
	const char* tokens;
};

class ScannerTable : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(ScannerTable, GivesTokens)
{
	EXPECT_EQ(GetParam().tokens, ScanAll(GetParam().text)) << "text: " << GetParam().text;
}

const ScanCase kScanCases[] = {
	// Keywords in any case; a longer word is an identifier.
	{"shader SHADER sHaDeR Shader2", "SHADER SHADER SHADER ID:Shader2"},
	{"Pass Passes pass", "PASS ID:Passes PASS"},
	{"_MainTex #foo x_1#", "ID:_MainTex ID:#foo ID:x_1#"},
	// Numbers: optional minus, no exponent, no plus.
	{"-.5 +1 1e5 3.25 7.", "NUMBER:-0.5 '+' NUMBER:1 NUMBER:1 ID:e5 NUMBER:3.25 NUMBER:7"},
	{"- . -x", "'-' '.' '-' ID:x"},
	// Strings span lines and count them; there are no escapes.
	{"\"a\nb\" x", "STRING:a\nb@2 ID:x"},
	{"\"abc", "'\"' ID:abc"},
	{"[_Color] [1] [x", "[NAME]:_Color '[' NUMBER:1 ']' '[' ID:x"},
	// Line breaks: CR LF, LF CR, lone CR, lone LF each count one line.
	{"a\r\nb\n\rc\rd\ne", "ID:a ID:b@2 ID:c@3 ID:d@4 ID:e@5"},
	{"a // comment\nb", "ID:a ID:b@2"},
	// Block comments nest; CR LF inside counts one line.
	{"a /* x /* y */ z */ b", "ID:a ID:b"},
	{"a /* x \r\n y */ b", "ID:a ID:b@2"},
	{"a /* x \n y \n */ b", "ID:a ID:b@3"},
	// ZTEST/ALPHATEST enter the compare state.
	{"ZTest LEqual ZTest True ZTest Off ZTest false", "ZTEST COMPAREFUNCTION=4 ZTEST COMPAREFUNCTION=4 ZTEST OFF ZTEST OFF"},
	{"AlphaTest Greater [_Cutoff]", "ALPHATEST COMPAREFUNCTION=5 [NAME]:_Cutoff"},
	{"Lighting True Lighting false", "LIGHTING ON LIGHTING OFF"},
	// Colour masks.
	{"ColorMask RGB", "COLORMASK COLORMASKVALUE=14"},
	{"ColorMask 0", "COLORMASK COLORMASKVALUE=0"},
	{"ColorMask a", "COLORMASK COLORMASKVALUE=1"},
	{"ColorMask RGBX", "COLORMASK ID:RGBX"},
	// Blend factors and ops.
	{"Blend SrcAlpha OneMinusSrcAlpha, One Zero", "BLEND BLENDFACTOR=5 BLENDFACTOR=10 ',' BLENDFACTOR=1 BLENDFACTOR=0"},
	{"BlendOp RevSub, Max Cull Front Cull Back", "BLENDOP BLENDOPVALUE=2 ',' BLENDOPVALUE=4 CULL CULLMODE=1 CULL CULLMODE=2"},
	// Texture stages: previous alpha with exactly one blank is one source.
	{"SetTexture [_MainTex] { combine previous alpha * texture Alpha }",
		"SETTEXTURE [NAME]:_MainTex '{' COMBINE COMBINESOURCE=4 '*' COMBINESOURCE=5 '}'"},
	{"SetTexture [a] { combine previous  alpha }", "SETTEXTURE [NAME]:a '{' COMBINE COMBINESOURCE=0 ID:alpha '}'"},
	{"SetTexture [a] { combine previous\nalpha }", "SETTEXTURE [NAME]:a '{' COMBINE COMBINESOURCE=0 ID:alpha@2 '}'"},
	{"SetTexture [a] { combine one - constant double, primary quad } previous",
		"SETTEXTURE [NAME]:a '{' COMBINE ONE '-' COMBINESOURCE=2 DOUBLE ',' COMBINESOURCE=3 QUAD '}' ID:previous"},
	// BIND inside a stage stays in the stage; channel names are identifiers there.
	{"SetTexture [a] Bind \"x\" color }", "SETTEXTURE [NAME]:a BIND STRING:x ID:color '}'"},
	{"Bind \"Color\", color Color", "BIND STRING:Color ',' CHANNEL=2 COLOR"},
	{"Bind \"t\" TexCoord3 Bind \"a\" ATTR15", "BIND STRING:t CHANNEL=8 BIND STRING:a CHANNEL=28"},
	// Texture dimensions enter the stage state; texgen modes come back to it.
	{"2D 3d Cube RECT any 2.5", "TEXTUREDIMENSION=2 TEXTUREDIMENSION=3 TEXTUREDIMENSION=4 TEXTUREDIMENSION=2 TEXTUREDIMENSION=5 NUMBER:2.5"},
	{"2D { TexGen CubeReflect Matrix [_M] } Color", "TEXTUREDIMENSION=2 '{' TEXGEN TEXGENMODE=4 MATRIX [NAME]:_M '}' COLOR"},
	// Fog has its own words; its closing brace leaves it.
	{"Fog { Mode Off Color (1,1,1,1) Range 0, 1 Mode exp2 } Off",
		"FOG '{' MODE FOGMODE=0 COLOR '(' NUMBER:1 ',' NUMBER:1 ',' NUMBER:1 ',' NUMBER:1 ')' RANGE NUMBER:0 ',' NUMBER:1 MODE FOGMODE=3 '}' OFF"},
	// ColorMaterial skips everything up to its keyword.
	{"ColorMaterial AmbientAndDiffuse Emission", "COLORMATERIAL COLORMATERIALMODE=2 EMISSION"},
	{"ColorMaterial ,, xEmission", "COLORMATERIAL COLORMATERIALMODE=1"},
	// Directives.
	{"a\n#line 100\nb", "ID:a ID:b@100"},
	{"a #line 7 x b", "ID:a ID:b@7"},
	{"#line\nb", "ID:b@0"},
	{"#lines x", "ID:#lines ID:x"},
};

INSTANTIATE_TEST_SUITE_P(Scanner, ScannerTable, ::testing::ValuesIn(kScanCases));

std::string Messages(const ShaderErrors& errors)
{
	std::string out;
	for (const ShaderErrors::Entry& e : errors.GetEntries())
		out += (e.warning ? "W" : "E") + std::to_string(e.line) + ":" + e.message + "|";
	return out;
}

TEST(Scanner, WarningAndErrorDirectivesAddMessagesAtTheirLine)
{
	ShaderErrors errors;
	EXPECT_EQ("ID:a ID:b@2 ID:c@4", ScanAll("a\n#warning  careful here\nb\n#error\tbad thing\r\nc", &errors));
	// The line break ending a directive is consumed without counting a line.
	EXPECT_EQ("W2:careful here|E3:bad thing|", Messages(errors));
	EXPECT_TRUE(errors.HasErrors());
}

TEST(Scanner, UnterminatedDirectivesAndCommentsEndTheInput)
{
	struct Case
	{
		const char* text;
		const char* tokens;
		const char* messages;
	} cases[] = {
		{"a\n#warning\nb", "ID:a", "E2:Parse error: #warning not terminated|"},
		{"a #error text", "ID:a", "E1:Parse error: #error not terminated|"},
		{"a /* open\n", "ID:a", "E2:Parse error: Block comment not closed (EOF in comment)|"},
		{"a /* open *", "ID:a", "E1:Parse error: Block comment not closed (EOF in comment)|"},
		{"a /* /* x */ b", "ID:a", "E1:Parse error: Block comment not closed (EOF in comment)|"},
	};
	for (const Case& c : cases)
	{
		ShaderErrors errors;
		EXPECT_EQ(c.tokens, ScanAll(c.text, &errors)) << c.text;
		EXPECT_EQ(c.messages, Messages(errors)) << c.text;
	}
}

TEST(Scanner, ZeroByteEndsTheInput)
{
	const char text[] = "Shader \"a\0b\" x";
	EXPECT_EQ("SHADER '\"' ID:a", ScanAll(text, nullptr, sizeof(text) - 1));
}

TEST(Scanner, HugeNumbersAndLineDirectivesSaturate)
{
	std::string digits(400, '9');
	EXPECT_EQ("NUMBER:inf NUMBER:-inf NUMBER:1", ScanAll((digits + " -" + digits + " 0." + digits).c_str()));
	EXPECT_EQ("ID:a@2147483647", ScanAll(("#line " + digits + "\na").c_str()));
}

} // namespace
