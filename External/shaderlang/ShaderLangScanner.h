#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ShaderLang
{

class ShaderErrors;

// Token numbers. 0 ends the input, 1..255 are single characters (the grammar
// uses braces, parentheses, comma, equals, plus, minus and star); named tokens
// follow.
enum Token
{
	kTokEnd = 0,

	kTokNumber = 256,   // value: number
	kTokString,         // value: text between the quotes
	kTokIdentifier,     // value: text
	kTokBracketName,    // value: the name inside [ ]

	// Keywords without a value.
	kTokProperties,
	kTokRange,
	kTokBindChannels,
	kTokTags,
	kTokLOD,
	kTokShader,
	kTokSubShader,
	kTokCategory,
	kTokFallback,
	kTokDependency,
	kTokSeparateSpecular,
	kTokOffset,
	kTokName,
	kTokZWrite,
	kTokZTest,
	kTokAlphaTest,
	kTokFog,
	kTokColorMask,
	kTokAlphaToMask,
	kTokCull,
	kTokMaterial,
	kTokAmbient,
	kTokDiffuse,
	kTokSpecular,
	kTokEmission,
	kTokShininess,
	kTokBlend,
	kTokBlendOp,
	kTokColorMaterial,
	kTokLighting,
	kTokPass,
	kTokGrabPass,
	kTokUsePass,
	kTokProgram,
	kTokSubProgram,
	kTokBind,
	kTokOn,  // ON, TRUE
	kTokOff, // OFF, FALSE
	kTokColor,
	kTokSetTexture,
	kTokFloat,
	kTokVector,
	kTokMatrix,
	kTokKeywords,
	kTokConstBuffer,
	kTokBindCB,
	kTokConstantColor,
	kTokCombine,
	kTokOne,
	kTokQuad,
	kTokDouble,
	kTokLerp,
	kTokDot3,
	kTokDot3RGBA,
	kTokLightmapMode,
	kTokTexGen,
	kTokMode,
	kTokDensity,

	// Keywords carrying a small integer.
	kTokCullMode,          // FRONT 1, BACK 2
	kTokBlendFactor,       // ZERO 0 .. ONEMINUSSRCALPHA 10
	kTokBlendOpValue,      // ADD 0 .. MAX 4
	kTokCompareFunction,   // NEVER 1 .. ALWAYS 8, TRUE 4
	kTokColorMaskValue,    // R 8, G 4, B 2, A 1
	kTokFogMode,           // OFF 0, LINEAR 1, EXP 2, EXP2 3, GLOBAL -1
	kTokColorMaterialMode, // EMISSION 1, AMBIENTANDDIFFUSE 2
	kTokCombineSource,     // PREVIOUS 0 .. PRIMARY 3, +4 for the ALPHA forms
	kTokTextureDimension,  // 2D 2, 3D 3, CUBE 4, RECT 2, ANY 5
	kTokTexGenMode,        // SPHEREMAP 1 .. CUBENORMAL 5
	kTokChannel,           // VERTEX 1, COLOR 2, NORMAL 3, TEXCOORD 4, TEXCOORD0.. 5.., ATTR0.. 13..

	kTokCount
};

// Name of a token for messages and tests ("'{'", "SHADER", "NUMBER", ...).
std::string GetTokenName(int token);

struct TokenValue
{
	int intValue;
	float number;
	// Points into the scan buffer; valid until the buffer is deleted.
	std::string_view text;

	TokenValue() : intValue(0), number(0.0f) {}
};

// Cuts ShaderLang text into tokens. Keywords match in any letter case; some
// keywords switch the scanner into a sub-state in which other words are
// keywords (COLOR is a channel after BIND and a fog colour inside FOG { }).
// Messages (#warning, #error, an unterminated comment) go to the error set
// with the current line.
class Scanner
{
public:
	enum State
	{
		kStateInitial,
		kStateCompare,
		kStateMask,
		kStateStage,
		kStateFog,
		kStateColorMaterial,
		kStateTexGen,
		kStateChannel,
		kStateCount
	};

	explicit Scanner(ShaderErrors* errors) : m_Errors(errors), m_Pos(nullptr), m_Line(1), m_State(kStateInitial) {}

	// Copies the text (up to its first zero byte) into a new buffer, makes it the
	// input, sets the line counter to 1 and the state to INITIAL.
	void ScanBytes(const char* text, size_t length);
	// Next token number (0 at the end of the input) and its value.
	int NextToken(TokenValue& value);
	void DeleteScanBuffer();

	// Adds "Parse error: <text>" at the current line, as an error.
	void ReportParseError(const char* text);

	int GetLine() const { return m_Line; }
	State GetState() const { return m_State; }

private:
	void NextLine()
	{
		if (m_Line < 0x7FFFFFFF)
			++m_Line;
	}
	void EndInput();
	bool SkipBlockComment();
	void ReadLineDirective();
	void ReadMessageDirective(bool isError);
	int ScanWord(TokenValue& value);
	int ScanNumberStart(TokenValue& value);
	int ScanColorMaterial(TokenValue& value);

	ShaderErrors* m_Errors;
	std::vector<char> m_Buffer;
	const char* m_Pos;
	int m_Line;
	State m_State;
};

} // namespace ShaderLang
