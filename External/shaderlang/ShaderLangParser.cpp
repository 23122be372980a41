/*
 * Turns ShaderLang text into a tree of shader, subshader and pass objects, or a null pointer when
 * a syntax error stops it. The Parser class pulls tokens from the scanner through one look-ahead
 * slot, and its methods mirror the grammar rules, handing false up the call chain on failure.
 * Render state lives on a stack: commands change the top entry, and a finished pass is built from
 * that entry. Program blocks wait in slots until the pass around them closes and takes them over.
 * Errors of meaning, such as a bad channel pair, are recorded while the parse goes on.
 */
#include "External/shaderlang/ShaderLangParser.h"

#include "External/shaderlang/Library/ShaderErrors.h"
#include "External/shaderlang/ShaderLangScanner.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/Word.h"

#include <cmath>
#include <cstring>

// A recursive-descent parser for the ShaderLang grammar. Keywords are
// written in capitals (the scanner accepts any case); X* is zero or more.
//
//   shader       SHADER STRING { properties? shader-item* }
//   properties   PROPERTIES { (ID ( STRING , kind ) = default)* }
//   shader-item  subshader | category | fallback | dependency
//   category     CATEGORY { state-command* shader-item* }
//   subshader    SUBSHADER { (state-command* pass)+ }
//   fallback     FALLBACK STRING | FALLBACK STRING , NUMBER | FALLBACK OFF
//   dependency   DEPENDENCY STRING = STRING
//   pass         PASS { state-command* texture-stage* } | GRABPASS { grab-item* } | USEPASS STRING
//   texture-stage SETTEXTURE [NAME] ({ stage-command* })?
//   program      PROGRAM STRING { (SUBPROGRAM STRING? { body-item* })* }
//
// Categories, subshaders and passes start from a copy of the state around
// them, so commands apply to what follows them inside the same block. The
// first syntax error ends the parse.

namespace ShaderLang
{

// ---------------------------------------------------------------------------
// Parsed structures

void ParserChannelBindings::Clear()
{
	// Filling with 0xFF bytes makes each signed entry read as -1, which Bind treats as a target
	// without a source.
	memset(sourceForTarget, -1, sizeof(sourceForTarget));
	targetMask = 0;
	sourceMask = 0;
}

// Gives a target its source, replacing an earlier one, and keeps both masks in step. After Bind(0,
// 1) and then Bind(2, 1), targetMask is still 2 while sourceMask has gone from 1 to 4.
void ParserChannelBindings::Bind(int source, int target)
{
	// Out-of-range pairs are dropped without an error, and callers rely on that for source names
	// that were not recognised. The limit of 31 keeps the shift that builds sourceMask inside 32
	// bits.
	if (source < 0 || source > 31 || target < 0 || target >= kParserChannelTargetCount)
		return;
	sourceForTarget[target] = (std::int8_t)source;
	targetMask |= 1u << target;
	// A replaced source may no longer be used by any target.
	sourceMask = 0;
	// The mask is rebuilt from the whole table because the replaced source may still feed another
	// target, so its bit can't simply be cleared.
	for (int t = 0; t < kParserChannelTargetCount; ++t)
		if (sourceForTarget[t] >= 0)
			sourceMask |= 1u << sourceForTarget[t];
}

// These are the values a shader gets for whatever it does not set. The blend values are the same
// ones that Blend Off writes, so that command returns to this default.
ParserState::ParserState()
	: zTest(4)
	, alphaTest(0)
	, culling(2)
	, zWrite(true)
	, lighting(false)
	, alphaToMask(false)
	, srcBlend(1), destBlend(0), srcBlendAlpha(1), destBlendAlpha(0)
	, blendOp(0), blendOpAlpha(0)
	, colorMask(15)
	, color(0, 0, 0, 1)
	, diffuse(0, 0, 0, 1)
	, ambient(0, 0, 0, 1)
	, specular(0, 0, 0, 1)
	, emission(0, 0, 0, 1)
	, separateSpecular(false)
	, fogMode(-1)
	, offsetFactor(0)
	, offsetUnits(0)
	, colorMaterial(0)
	, lod(0)
{
	// Fog values start out bound to named properties instead of constants, in the same form
	// ParseFloatValue builds for a bracketed name. A command in a Fog block replaces the binding
	// for its own value.
	fogStart = FloatValue(0.0f, FastPropertyName::InternName("ordel_FogStart"));
	fogEnd = FloatValue(0.0f, FastPropertyName::InternName("ordel_FogEnd"));
	fogDensity = FloatValue(0.0f, FastPropertyName::InternName("ordel_FogDensity"));
	fogColor = ColorValue(FastPropertyName::InternName("ordel_FogColor"));
}

namespace
{

// Shared by all parsers and by the two accessors at the end. It keeps its value after a parse
// until the next parse or SetCurrentShaderName changes it.
std::string g_CurrentShaderName;

// Numbers written where the grammar wants an integer are truncated toward
// zero; NaN gives 0 and values beyond the int range are clamped.
int TruncateToInt(float f)
{
	// NaN is the one value that does not equal itself. It must be caught first, since it would
	// pass both range tests and reach a cast with no defined result.
	if (!(f == f))
		return 0;
	// 2147483520 is the largest float below 2^31. The next float up is 2^31 itself, which no
	// longer fits an int.
	if (f >= 2147483520.0f)
		return 0x7FFFFFFF;
	if (f <= -2147483648.0f)
		return (int)0x80000000;
	// The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
	return (int)f;
}

// Whether a BindChannels pair may be used: any source feeds the generic
// attributes; the others take their own kind of channel only.
bool IsValidChannelBinding(int source, int target)
{
	// Tested before the source, so even an unrecognised source passes for a generic target. Bind
	// then drops that pair because its source is out of range.
	if (target >= 13 && target <= 28)
		return true;
	// For example, source 3 may feed targets 4 to 12, while source 0 may feed target 1 and is
	// refused for target 4.
	switch (source)
	{
		case 0: return target == 1;
		case 1: return target == 3;
		case 2: return target == 2;
		case 3:
		case 4:
		case 5: return target >= 4 && target <= 12;
		default: return false;
	}
}

// Whether a SubProgram named `platform` is kept for the renderer kind: its
// name must hold the renderer's platform word. Kind 5 keeps no named
// subprogram; kinds without a word (the null device, OpenGL ES 1.x) keep all.
bool SubProgramMatchesRenderer(int rendererKind, const std::string& platform)
{
	const char* word = nullptr;
	switch (rendererKind)
	{
		case kGfxRendererOpenGL: word = "opengl"; break;
		case kGfxRendererD3D9: word = "d3d9"; break;
		case kGfxRendererD3D11: word = "d3d11"; break;
		case kGfxRendererPS3: word = "ps3"; break;
		case 5: return false;
		case kGfxRendererXenon: word = "xbox360"; break;
		// The trailing space matters: "glesdesktop " contains "gles" but not "gles ", so the two
		// OpenGL ES 2.0 kinds do not pick up each other's subprograms.
		case kGfxRendererOpenGLES20: word = "gles "; break;
		case kGfxRendererFlash: word = "flash"; break;
		case kGfxRendererOpenGLES20Desktop: word = "glesdesktop "; break;
		default: return true;
	}
	// The word may stand anywhere in the name, and the comparison is case-sensitive.
	return platform.find(word) != std::string::npos;
}

// Holds everything one parse needs. Methods that return bool have already reported the error when
// they return false, so a caller just returns false as well and leaves cleanup to Parse.
class Parser
{
public:
	// The error list is held by reference and also handed to the scanner, so it must outlive the
	// parser. The look-ahead starts empty, which makes the first Peek read a token.
	Parser(int rendererKind, ShaderErrors& errors)
		: m_Scanner(&errors), m_Errors(errors), m_RendererKind(rendererKind), m_Token(-1), m_CopiedTags(0)
	{
	}

	// Returns null after a syntax error. A non-null result does not mean the error list is empty,
	// because errors added through AddError let the parse continue.
	std::unique_ptr<ParserShader> Parse(const char* text, size_t length)
	{
		m_StateStack.clear();
		// The bottom entry holds the defaults. Top and PushState read the last entry, so the stack
		// must never be empty while rules run.
		m_StateStack.emplace_back();
		g_CurrentShaderName.clear();
		m_Shader.reset(new ParserShader());

		m_Scanner.ScanBytes(text, length);
		const bool ok = ParseShaderRule();
		m_Scanner.DeleteScanBuffer();

		// A failed parse can stop inside nested blocks, leaving pushed states and waiting programs
		// behind, so both are cleared whatever the outcome.
		m_StateStack.clear();
		for (int i = 0; i < kParserProgramSlotCount; ++i)
			m_Programs[i].reset();
		if (!ok)
			m_Shader.reset();
		// The move is needed because m_Shader is a member and can't be copied. It also leaves the
		// parser without a shader.
		return std::move(m_Shader);
	}

private:
	// ---- tokens

	int Peek()
	{
		// Reads from the scanner only when the slot is empty, so repeated calls return the same
		// token. A negative value marks the empty slot, so token codes must not be negative.
		if (m_Token < 0)
			m_Token = m_Scanner.NextToken(m_Value);
		return m_Token;
	}
	// Only empties the slot; the next token is read at the next Peek, which also overwrites
	// m_Value. Copy whatever is needed from m_Value before that Peek.
	void Consume() { m_Token = -1; }

	// Returns false so that a rule can report and fail in one return statement.
	bool SyntaxError()
	{
		m_Scanner.ReportParseError("syntax error");
		return false;
	}

	// On a mismatch the token stays in the slot, because the parse ends there anyway.
	bool Expect(int token)
	{
		if (Peek() != token)
			return SyntaxError();
		Consume();
		return true;
	}

	// The text is copied out since m_Value is reused for the next token.
	bool ExpectString(std::string& out)
	{
		if (Peek() != kTokString)
			return SyntaxError();
		out.assign(m_Value.text.data(), m_Value.text.size());
		Consume();
		return true;
	}

	bool ExpectNumber(float& out)
	{
		if (Peek() != kTokNumber)
			return SyntaxError();
		out = m_Value.number;
		Consume();
		return true;
	}

	// For tokens that stand for a whole family of words, such as blend factors or compare
	// functions: the token code names the family and intValue tells which member was written.
	bool ExpectValue(int token, int& out)
	{
		if (Peek() != token)
			return SyntaxError();
		out = m_Value.intValue;
		Consume();
		return true;
	}

	bool ExpectBracketName(std::string& out)
	{
		if (Peek() != kTokBracketName)
			return SyntaxError();
		out.assign(m_Value.text.data(), m_Value.text.size());
		Consume();
		return true;
	}

	// Unlike SyntaxError, this records a problem without stopping the parse.
	void AddError(const std::string& message, int line) { m_Errors.Add(message, line, false); }

	// The reference goes stale when PushState makes the vector grow, so don't hold it across a
	// push.
	ParserState& Top() { return m_StateStack.back(); }
	void PopState() { m_StateStack.pop_back(); }

	// Every block and every pass copies the current state with its tags. A
	// text repeating many tags across many blocks would make those copies grow
	// with the square of its length, so their total is bounded.
	bool ChargeStateCopy()
	{
		// The extra 1 makes states without tags count too, so a state with 9 tags costs 10. The
		// total is not lowered when a state is popped.
		m_CopiedTags += Top().tags.size() + 1;
		if (m_CopiedTags <= kMaxCopiedTags)
			return true;
		m_Scanner.ReportParseError("memory exhausted");
		return false;
	}
	bool PushState()
	{
		// The charge comes before the copy, so a state over the limit is never duplicated.
		if (!ChargeStateCopy())
			return false;
		m_StateStack.push_back(m_StateStack.back());
		return true;
	}

	static int Intern(const std::string& name) { return FastPropertyName::InternName(name.c_str()); }

	// ---- shader

	bool ParseShaderRule()
	{
		if (!Expect(kTokShader) || !ExpectString(m_Shader->name))
			return false;
		// Published before the body is read, so the name is available through GetCurrentShaderName
		// during the rest of the parse and remains there if the body fails.
		g_CurrentShaderName = m_Shader->name;
		if (!Expect('{'))
			return false;
		// Properties can only come first. ParseShaderItems has no case for them, so a block placed
		// later is a syntax error.
		if (Peek() == kTokProperties && !ParseProperties())
			return false;
		if (!ParseShaderItems())
			return false;
		// Any token after the shader's closing brace is an error.
		return Expect(kTokEnd);
	}

	// shader-item* and the closing brace of the shader. Categories nest without
	// recursion: each one pushes a state, its closing brace pops it.
	bool ParseShaderItems()
	{
		// Counts open categories, and each one owns one entry on the state stack above the default
		// state.
		int depth = 0;
		for (;;)
		{
			switch (Peek())
			{
				case kTokSubShader:
					if (!ParseSubShader())
						return false;
					break;
				case kTokCategory:
					Consume();
					if (!Expect('{'))
						return false;
					// Category nesting costs stack entries rather than call depth, so it needs a
					// limit of its own.
					if (depth >= kMaxCategoryNesting)
					{
						m_Scanner.ReportParseError("memory exhausted");
						return false;
					}
					++depth;
					// State commands are read only here, directly after the opening brace. Once
					// the first item has been parsed, the loop accepts items and closing braces
					// but no more commands for this category.
					if (!PushState() || !ParseStateCommands(nullptr))
						return false;
					break;
				case kTokFallback:
					if (!ParseFallback())
						return false;
					break;
				case kTokDependency:
				{
					Consume();
					std::pair<std::string, std::string> dependency;
					if (!ExpectString(dependency.first) || !Expect('=') || !ExpectString(dependency.second))
						return false;
					m_Shader->dependencies.push_back(std::move(dependency));
					break;
				}
				case '}':
					Consume();
					// At depth 0 the brace belongs to the shader itself. Nothing is popped then,
					// because the bottom state was not pushed here.
					if (depth == 0)
						return true;
					--depth;
					PopState();
					break;
				default:
					return SyntaxError();
			}
		}
	}

	bool ParseFallback()
	{
		Consume();
		if (Peek() == kTokOff)
		{
			Consume();
			m_Shader->fallbackOff = true;
			return true;
		}
		std::string name;
		if (!ExpectString(name))
			return false;
		m_Shader->fallbackName = name;
		if (Peek() == ',')
		{
			Consume();
			// The number after the comma has to be there, but its value is dropped.
			float ignored;
			return ExpectNumber(ignored);
		}
		return true;
	}

	// ---- properties

	bool ParseProperties()
	{
		Consume();
		if (!Expect('{'))
			return false;
		// Collected locally and handed to the shader once the closing brace has been seen. Entries
		// have no separator; the first token that is not an identifier ends the list.
		std::vector<ParserProperty> properties;
		while (Peek() == kTokIdentifier)
		{
			ParserProperty prop;
			if (!ParseProperty(prop))
				return false;
			properties.push_back(std::move(prop));
		}
		if (!Expect('}'))
			return false;
		m_Shader->properties = std::move(properties);
		return true;
	}

	// The fourth component is optional and becomes 1, so (0.2, 0.4, 0.6) gives 0.2, 0.4, 0.6, 1.
	bool ParseVectorDefault(float out[4])
	{
		if (!Expect('('))
			return false;
		for (int i = 0; i < 3; ++i)
		{
			if (i > 0 && !Expect(','))
				return false;
			if (!ExpectNumber(out[i]))
				return false;
		}
		out[3] = 1.0f;
		if (Peek() == ',')
		{
			Consume();
			if (!ExpectNumber(out[3]))
				return false;
		}
		return Expect(')');
	}

	// Must be called while the identifier is still the look-ahead token, because the name is taken
	// from m_Value without another check.
	bool ParseProperty(ParserProperty& prop)
	{
		prop.name.assign(m_Value.text.data(), m_Value.text.size());
		Consume();
		if (!Expect('(') || !ExpectString(prop.description) || !Expect(','))
			return false;
		switch (Peek())
		{
			case kTokColor:
				Consume();
				prop.type = ParserProperty::kColor;
				return Expect(')') && Expect('=') && ParseVectorDefault(prop.value);
			case kTokVector:
				Consume();
				prop.type = ParserProperty::kVector;
				return Expect(')') && Expect('=') && ParseVectorDefault(prop.value);
			case kTokFloat:
				Consume();
				if (!Expect(')') || !Expect('='))
					return false;
				// A property declared as a float but given a parenthesised default is stored as a
				// vector, so the type is settled only after the equals sign.
				if (Peek() == '(')
				{
					prop.type = ParserProperty::kVector;
					return ParseVectorDefault(prop.value);
				}
				prop.type = ParserProperty::kFloat;
				return ExpectNumber(prop.value[0]);
			case kTokRange:
				// The default goes to value[0] and the two limits to value[1] and value[2].
				// Range(0, 2)) = 0.5 therefore gives 0.5, 0, 2. The first closing bracket ends the
				// range, the second the declaration.
				Consume();
				prop.type = ParserProperty::kRange;
				return Expect('(') && ExpectNumber(prop.value[1]) && Expect(',') && ExpectNumber(prop.value[2]) && Expect(')')
					&& Expect(')') && Expect('=') && ExpectNumber(prop.value[0]);
			case kTokTextureDimension:
				prop.type = ParserProperty::kTexture;
				prop.texture.dimension = m_Value.intValue;
				Consume();
				if (!Expect(')') || !Expect('=') || !ExpectString(prop.texture.defaultName))
					return false;
				if (Peek() == '{')
				{
					Consume();
					return ParseTextureOptions(prop.texture);
				}
				return true;
			default:
				return SyntaxError();
		}
	}

	// The caller has already consumed the opening brace. Options may come in any order, and a
	// repeated one replaces the earlier value.
	bool ParseTextureOptions(ParserProperty::Texture& texture)
	{
		for (;;)
		{
			switch (Peek())
			{
				// These words are accepted and have no effect on the result.
				case kTokTextureDimension:
				case kTokLightmapMode:
					Consume();
					break;
				case kTokTexGen:
					Consume();
					if (!ExpectValue(kTokTexGenMode, texture.texGen))
						return false;
					break;
				case kTokMatrix:
					Consume();
					if (!ExpectBracketName(texture.matrixName))
						return false;
					break;
				case '}':
					Consume();
					return true;
				default:
					return SyntaxError();
			}
		}
	}

	// ---- subshaders and passes

	bool ParseSubShader()
	{
		Consume();
		if (!Expect('{') || !PushState())
			return false;
		std::unique_ptr<ParserSubShader> subShader(new ParserSubShader());
		for (;;)
		{
			// Counts commands since the last pass. A closing brace is accepted only when this is 0
			// and a pass exists, so "Pass { } Cull Off }" is a syntax error, as is a subshader
			// without passes.
			int commands = 0;
			if (!ParseStateCommands(&commands))
				return false;
			const int token = Peek();
			if (token == kTokPass || token == kTokGrabPass || token == kTokUsePass)
			{
				if (!ParsePass(*subShader))
					return false;
				continue;
			}
			if (token == '}' && commands == 0 && !subShader->passes.empty())
			{
				Consume();
				break;
			}
			return SyntaxError();
		}
		// Read at the end and before the pop, so commands between passes count as well as
		// inherited ones. With LOD 200 before the first pass and LOD 100 before the second, the
		// subshader gets 100.
		subShader->tags = Top().tags;
		subShader->lod = Top().lod;
		PopState();
		m_Shader->subShaders.push_back(std::move(subShader));
		return true;
	}

	bool ParsePass(ParserSubShader& subShader)
	{
		// The token is saved because Consume empties the slot, and the kind of pass is still
		// needed below. Only an ordinary pass pushes a state; the other two kinds take nothing
		// from it.
		const int token = Peek();
		Consume();
		if (token == kTokUsePass)
		{
			std::unique_ptr<ParserUsePass> pass(new ParserUsePass());
			if (!ExpectString(pass->name))
				return false;
			subShader.passes.push_back(std::move(pass));
			return true;
		}
		if (!Expect('{'))
			return false;
		if (token == kTokGrabPass)
			return ParseGrabPassBody(subShader);

		if (!PushState())
			return false;
		// Program counts as a state command, so a block outside a pass may have filled a slot.
		// Clearing the slots here leaves the pass with only the programs inside its own braces.
		for (int i = 0; i < kParserProgramSlotCount; ++i)
			m_Programs[i].reset();
		if (!ParseStateCommands(nullptr))
			return false;
		std::vector<TextureStage> stages;
		while (Peek() == kTokSetTexture)
		{
			if (!ParseTextureStage(stages))
				return false;
		}
		// Building the pass copies the state a second time, so it is charged again. Entering with
		// 3 tags and adding 2 costs 4 for the push and 6 here.
		if (!Expect('}') || !ChargeStateCopy())
			return false;
		std::unique_ptr<ParserPass> pass(new ParserPass(Top()));
		pass->stages = std::move(stages);
		// Moving the programs out also empties the slots for the next pass.
		for (int i = 0; i < kParserProgramSlotCount; ++i)
			pass->programs[i] = std::move(m_Programs[i]);
		PopState();
		subShader.passes.push_back(std::move(pass));
		return true;
	}

	bool ParseGrabPassBody(ParserSubShader& subShader)
	{
		std::unique_ptr<ParserGrabPass> pass(new ParserGrabPass());
		for (;;)
		{
			switch (Peek())
			{
				case kTokTags:
					Consume();
					if (!ParseTags(pass->tags))
						return false;
					break;
				case kTokName:
					Consume();
					if (!ExpectString(pass->name))
						return false;
					pass->name = ToUpper(pass->name);
					break;
				// A bare string names the texture. Items may come in any order, and a later string
				// replaces an earlier one.
				case kTokString:
					pass->textureName.assign(m_Value.text.data(), m_Value.text.size());
					Consume();
					break;
				case '}':
					Consume();
					subShader.passes.push_back(std::move(pass));
					return true;
				default:
					return SyntaxError();
			}
		}
	}

	// ---- state commands

	static bool StartsStateCommand(int token)
	{
		// Keep this list in step with the switch in ParseStateCommand. A command missing here ends
		// the run, and the caller then rejects its token; one missing there fails as a syntax
		// error.
		switch (token)
		{
			case kTokLOD: case kTokName: case kTokTags: case kTokBindChannels: case kTokMaterial: case kTokFog:
			case kTokColor: case kTokLighting: case kTokAlphaToMask: case kTokZTest: case kTokZWrite:
			case kTokColorMaterial: case kTokColorMask: case kTokAlphaTest: case kTokCull: case kTokBlend:
			case kTokBlendOp: case kTokSeparateSpecular: case kTokOffset: case kTokProgram:
				return true;
			default:
				return false;
		}
	}

	// Zero commands is a success. Callers that don't need the count pass null.
	bool ParseStateCommands(int* outCount)
	{
		int count = 0;
		while (StartsStateCommand(Peek()))
		{
			if (!ParseStateCommand())
				return false;
			++count;
		}
		if (outCount)
			*outCount = count;
		return true;
	}

	bool ParseOnOff(bool& out)
	{
		const int token = Peek();
		if (token != kTokOn && token != kTokOff)
			return SyntaxError();
		out = token == kTokOn;
		Consume();
		return true;
	}

	// A number becomes a constant, while a bracketed name becomes a property reference with 0 as
	// its stored number.
	bool ParseFloatValue(FloatValue& out)
	{
		if (Peek() == kTokNumber)
		{
			out = FloatValue(m_Value.number);
			Consume();
			return true;
		}
		if (Peek() == kTokBracketName)
		{
			// InternName takes a terminated C string, while the token text comes as a pointer and
			// a length, hence the temporary std::string.
			out = FloatValue(0.0f, FastPropertyName::InternName(std::string(m_Value.text).c_str()));
			Consume();
			return true;
		}
		return SyntaxError();
	}

	bool ParseColor(ColorValue& out)
	{
		if (Peek() == kTokBracketName)
		{
			out = ColorValue(FastPropertyName::InternName(std::string(m_Value.text).c_str()));
			Consume();
			return true;
		}
		if (!Expect('('))
			return false;
		// Built in a local so the target changes only after the closing bracket. Alpha stays 1
		// when three components are given, and each component may itself be a number or a
		// bracketed name.
		ColorValue c(0, 0, 0, 1);
		FloatValue* parts[4] = {&c.r, &c.g, &c.b, &c.a};
		for (int i = 0; i < 3; ++i)
		{
			if (i > 0 && !Expect(','))
				return false;
			if (!ParseFloatValue(*parts[i]))
				return false;
		}
		if (Peek() == ',')
		{
			Consume();
			if (!ParseFloatValue(c.a))
				return false;
		}
		if (!Expect(')'))
			return false;
		out = c;
		return true;
	}

	bool ParseStateCommand()
	{
		// This reference stays valid for the whole command because none of the parsers called
		// below pushes a state.
		ParserState& state = Top();
		const int token = Peek();
		Consume();
		switch (token)
		{
			case kTokLOD:
			{
				float lod;
				if (!ExpectNumber(lod))
					return false;
				state.lod = TruncateToInt(lod);
				return true;
			}
			case kTokName:
				if (!ExpectString(state.name))
					return false;
				state.name = ToUpper(state.name);
				return true;
			case kTokTags:
				return ParseTags(state.tags);
			case kTokBindChannels:
				return ParseBindChannels(state.channels);
			case kTokMaterial:
				return ParseMaterialBlock(state);
			case kTokFog:
				return ParseFogBlock(state);
			case kTokColor:
				return ParseColor(state.color);
			case kTokLighting:
				return ParseOnOff(state.lighting);
			case kTokAlphaToMask:
				return ParseOnOff(state.alphaToMask);
			case kTokZWrite:
				return ParseOnOff(state.zWrite);
			case kTokSeparateSpecular:
				return ParseOnOff(state.separateSpecular);
			case kTokZTest:
				if (Peek() == kTokOff)
				{
					Consume();
					state.zTest = 0;
					return true;
				}
				return ExpectValue(kTokCompareFunction, state.zTest);
			case kTokAlphaTest:
				// Off clears the function but leaves the reference value as it was. Any function
				// must be followed by a reference, which may be a property.
				if (Peek() == kTokOff)
				{
					Consume();
					state.alphaTest = 0;
					return true;
				}
				return ExpectValue(kTokCompareFunction, state.alphaTest) && ParseFloatValue(state.alphaTestRef);
			case kTokColorMaterial:
				return ExpectValue(kTokColorMaterialMode, state.colorMaterial);
			case kTokColorMask:
				return ExpectValue(kTokColorMaskValue, state.colorMask);
			case kTokCull:
				if (Peek() == kTokOff)
				{
					Consume();
					state.culling = 0;
					return true;
				}
				return ExpectValue(kTokCullMode, state.culling);
			case kTokBlend:
			{
				if (Peek() == kTokOff)
				{
					Consume();
					state.srcBlend = state.srcBlendAlpha = 1;
					state.destBlend = state.destBlendAlpha = 0;
					return true;
				}
				int src, dst;
				if (!ExpectValue(kTokBlendFactor, src) || !ExpectValue(kTokBlendFactor, dst))
					return false;
				// Alpha uses the colour factors unless a second pair follows a comma. The state is
				// written only after all factors have been read.
				int srcAlpha = src, dstAlpha = dst;
				if (Peek() == ',')
				{
					Consume();
					if (!ExpectValue(kTokBlendFactor, srcAlpha) || !ExpectValue(kTokBlendFactor, dstAlpha))
						return false;
				}
				state.srcBlend = src;
				state.destBlend = dst;
				state.srcBlendAlpha = srcAlpha;
				state.destBlendAlpha = dstAlpha;
				return true;
			}
			case kTokBlendOp:
			{
				int op;
				if (!ExpectValue(kTokBlendOpValue, op))
					return false;
				int opAlpha = op;
				if (Peek() == ',')
				{
					Consume();
					if (!ExpectValue(kTokBlendOpValue, opAlpha))
						return false;
				}
				state.blendOp = op;
				state.blendOpAlpha = opAlpha;
				return true;
			}
			case kTokOffset:
			{
				// Both values are plain numbers here; a bracketed property name is not accepted.
				float factor, units;
				if (!ExpectNumber(factor) || !Expect(',') || !ExpectNumber(units))
					return false;
				state.offsetFactor = factor;
				state.offsetUnits = units;
				return true;
			}
			case kTokProgram:
				return ParseProgram();
			default:
				return SyntaxError();
		}
	}

	// Keys and values are interned in text order; a later value for a key in
	// the same block wins, a key the target already has keeps its value.
	bool ParseTags(TagMap& target)
	{
		if (!Expect('{'))
			return false;
		// Two steps give the two rules. If the target already has Queue = A and the block says
		// Queue = B and then Queue = C, the block ends with C but the target keeps A; a target
		// without Queue gets C. An inner block therefore can't override a tag inherited from
		// outside.
		TagMap block;
		for (;;)
		{
			const int token = Peek();
			if (token == '}')
			{
				Consume();
				break;
			}
			if (token != kTokIdentifier && token != kTokString)
				return SyntaxError();
			const std::string key(m_Value.text);
			Consume();
			if (!Expect('='))
				return false;
			// The value must be the same kind of token as the key: both quoted or both bare.
			if (Peek() != token)
				return SyntaxError();
			const std::string value(m_Value.text);
			Consume();
			// The key is interned in its own statement to keep text order. In a single assignment
			// the value could be interned first.
			const int keyID = GetTagID(key);
			block[keyID] = GetTagID(value);
		}
		// insert leaves an existing key untouched, which is what lets the target's value win.
		for (const TagMap::value_type& tag : block)
			target.insert(tag);
		return true;
	}

	bool ParseBindChannels(ParserChannelBindings& target)
	{
		if (!Expect('{'))
			return false;
		std::vector<std::pair<int, int>> pairs;
		// The body runs before the brace is tested, so at least one Bind is required and an empty
		// block is a syntax error.
		do
		{
			std::string sourceName;
			int channel;
			if (!Expect(kTokBind) || !ExpectString(sourceName) || !Expect(',') || !ExpectValue(kTokChannel, channel))
				return false;
			const int source = VertexChannelBindings::SourceFromName(sourceName.c_str());
			// A bad pair is reported and skipped, and the rest of the block still counts. Source 0
			// with channel 4 gives "Invalid channel binding (0 to 4)".
			if (!IsValidChannelBinding(source, channel))
				AddError(Format("Invalid channel binding (%d to %d)", source, channel), 0);
			else
				pairs.push_back(std::make_pair(source, channel));
		} while (Peek() != '}');
		Consume();
		// An unknown source name is accepted for a generic attribute but binds nothing.
		for (const std::pair<int, int>& p : pairs)
			target.Bind(p.first, p.second);
		return true;
	}

	bool ParseMaterialBlock(ParserState& state)
	{
		if (!Expect('{'))
			return false;
		for (;;)
		{
			const int token = Peek();
			Consume();
			bool ok;
			switch (token)
			{
				case kTokAmbient: ok = ParseColor(state.ambient); break;
				case kTokDiffuse: ok = ParseColor(state.diffuse); break;
				case kTokSpecular: ok = ParseColor(state.specular); break;
				case kTokEmission: ok = ParseColor(state.emission); break;
				case kTokShininess: ok = ParseFloatValue(state.shininess); break;
				case '}': return true;
				default: return SyntaxError();
			}
			if (!ok)
				return false;
		}
	}

	bool ParseFogBlock(ParserState& state)
	{
		if (!Expect('{'))
			return false;
		for (;;)
		{
			const int token = Peek();
			Consume();
			bool ok;
			switch (token)
			{
				case kTokColor: ok = ParseColor(state.fogColor); break;
				case kTokMode: ok = ExpectValue(kTokFogMode, state.fogMode); break;
				case kTokDensity: ok = ParseFloatValue(state.fogDensity); break;
				case kTokRange:
				{
					// Read into locals so that start and end change together.
					FloatValue start, end;
					ok = ParseFloatValue(start) && Expect(',') && ParseFloatValue(end);
					if (ok)
					{
						state.fogStart = start;
						state.fogEnd = end;
					}
					break;
				}
				case '}': return true;
				default: return SyntaxError();
			}
			if (!ok)
				return false;
		}
	}

	// ---- texture stages

	bool ParseCombineSource(int& out)
	{
		// "one - X" is stored as the source value of X with 8 added as a flag, so a value of 2
		// becomes 10. Source values must leave that bit free.
		int oneMinus = 0;
		if (Peek() == kTokOne)
		{
			Consume();
			if (!Expect('-'))
				return false;
			oneMinus = 8;
		}
		if (!ExpectValue(kTokCombineSource, out))
			return false;
		out |= oneMinus;
		return true;
	}

	// Reads one source, then an optional operator with its operands, then an optional scale word.
	// A lone source keeps the replace operation with b as 0.
	bool ParseCombineExpression(TextureCombinerWord& out)
	{
		int a, b = 0, operation = kCombinerReplace;
		if (!ParseCombineSource(a))
			return false;
		switch (Peek())
		{
			case '*':
			{
				Consume();
				// The role of the second source is known only after the next token. In a * s + b
				// it is the third operand and goes into the operation; in plain a * s it becomes
				// b.
				int s;
				if (!ParseCombineSource(s))
					return false;
				if (Peek() == '+')
				{
					Consume();
					CombinerThreeOperandOp op = kCombinerMultiplyAdd;
					// The signed form is written as plus followed by minus, which arrive as two
					// separate tokens.
					if (Peek() == '-')
					{
						Consume();
						op = kCombinerMultiplyAddSigned;
					}
					if (!ParseCombineSource(b))
						return false;
					operation = MakeThreeOperandOperation(op, s);
				}
				else if (Peek() == '-')
				{
					Consume();
					if (!ParseCombineSource(b))
						return false;
					operation = MakeThreeOperandOperation(kCombinerMultiplySubtract, s);
				}
				else
				{
					b = s;
					operation = kCombinerModulate;
				}
				break;
			}
			case '+':
				Consume();
				operation = kCombinerAdd;
				if (Peek() == '-')
				{
					Consume();
					operation = kCombinerAddSigned;
				}
				if (!ParseCombineSource(b))
					return false;
				break;
			case '-':
				Consume();
				operation = kCombinerSubtract;
				if (!ParseCombineSource(b))
					return false;
				break;
			case kTokDot3:
			case kTokDot3RGBA:
				operation = Peek() == kTokDot3 ? kCombinerDot3 : kCombinerDot3RGBA;
				Consume();
				if (!ParseCombineSource(b))
					return false;
				break;
			case kTokLerp:
			{
				// Written as a lerp(s) b: the factor in brackets comes before the second source
				// and is packed into the operation.
				Consume();
				int s;
				if (!Expect('(') || !ParseCombineSource(s) || !Expect(')') || !ParseCombineSource(b))
					return false;
				operation = MakeThreeOperandOperation(kCombinerLerp, s);
				break;
			}
			default:
				break;
		}
		int scale = 1;
		if (Peek() == kTokDouble)
		{
			Consume();
			scale = 2;
		}
		else if (Peek() == kTokQuad)
		{
			Consume();
			scale = 4;
		}
		out = MakeTextureCombiner(a, operation, b, scale);
		return true;
	}

	bool ParseTextureStage(std::vector<TextureStage>& stages)
	{
		Consume();
		std::string name;
		if (!ExpectBracketName(name))
			return false;
		TextureStage stage;
		stage.textureName = Intern(name);
		// The block is optional; without it the stage keeps its default combiners and only has a
		// texture name.
		if (Peek() == '{')
		{
			Consume();
			for (bool done = false; !done;)
			{
				const int token = Peek();
				Consume();
				switch (token)
				{
					case kTokConstantColor:
						if (!ParseColor(stage.constantColor))
							return false;
						stage.constantColorSet = true;
						break;
					case kTokCombine:
					{
						TextureCombinerWord color, alpha;
						if (!ParseCombineExpression(color))
							return false;
						// Without a comma, alpha uses the colour expression unchanged.
						alpha = color;
						if (Peek() == ',')
						{
							Consume();
							if (!ParseCombineExpression(alpha))
								return false;
							// Only an alpha expression written separately gets these bits added; a
							// copied colour word does not.
							alpha |= 0x00040004;
						}
						stage.colorCombiner = color;
						stage.alphaCombiner = alpha;
						break;
					}
					case kTokMatrix:
					{
						std::string matrix;
						if (!ExpectBracketName(matrix))
							return false;
						stage.matrixName = Intern(matrix);
						break;
					}
					case '}':
						done = true;
						break;
					default:
						return SyntaxError();
				}
			}
		}
		stages.push_back(stage);
		return true;
	}

	// ---- programs

	bool ParseProgram()
	{
		std::string type;
		if (!ExpectString(type) || !Expect('{'))
			return false;
		// The body is parsed before the type is checked, so a syntax error inside a block of
		// unknown type still ends the parse.
		std::unique_ptr<ParserProgram> program(new ParserProgram());
		while (Peek() == kTokSubProgram)
		{
			if (!ParseSubProgram(*program))
				return false;
		}
		if (!Expect('}'))
			return false;

		// Taken after the closing brace and before another token is read, so the messages below
		// carry the line where the block ends.
		const int line = m_Scanner.GetLine();
		int slot;
		if (type == "vp")
			slot = kParserVertexProgramSlot;
		else if (type == "fp")
			slot = kParserFragmentProgramSlot;
		else
		{
			// An unknown type is reported and its program dropped, but the parse continues.
			AddError("Shader program had errors", line);
			return true;
		}
		// A duplicate is reported, and the later program still replaces the earlier one.
		if (m_Programs[slot])
			AddError(Format("Shader program of type '%s' already exists", type.c_str()), line);
		m_Programs[slot] = std::move(program);
		return true;
	}

	bool ParseSubProgram(ParserProgram& program)
	{
		Consume();
		// A subprogram that is not kept is still parsed to its closing brace, so its syntax is
		// checked and the parser stays in step with the text. Without a platform name it is kept
		// for any renderer.
		bool keep = true;
		if (Peek() == kTokString)
		{
			keep = SubProgramMatchesRenderer(m_RendererKind, std::string(m_Value.text));
			Consume();
		}
		if (!Expect('{'))
			return false;

		ParserSubProgram sub;
		// Null until the first constant buffer. From then on vector and matrix parameters go to
		// the newest buffer: one written before the buffer lands in the subprogram's own list, one
		// written after it in the buffer.
		ParserConstantBuffer* buffer = nullptr;
		// Unit for the next texture written without a number. Texture A without a number gets 0, B
		// with number 3 gets 3, and C without a number then gets 4.
		int nextTextureUnit = 0;
		for (;;)
		{
			const int token = Peek();
			Consume();
			switch (token)
			{
				case kTokString:
					if (keep)
						sub.programText.assign(m_Value.text.data(), m_Value.text.size());
					break;
				case kTokBind:
				{
					std::string sourceName;
					int channel;
					if (!ExpectString(sourceName) || !ExpectValue(kTokChannel, channel))
						return false;
					// Pairs are not checked for a matching kind here. Those out of range are
					// ignored by Bind without an error.
					if (keep)
						sub.channels.Bind(VertexChannelBindings::SourceFromName(sourceName.c_str()), channel);
					break;
				}
				case kTokFloat:
				case kTokVector:
				{
					ParserVectorParam param;
					float index;
					if (!ExpectNumber(index) || !ExpectBracketName(param.name))
						return false;
					param.index = TruncateToInt(index);
					param.dim = token == kTokFloat ? 1 : 4;
					if (keep)
						(buffer ? buffer->vectorParams : sub.vectorParams).push_back(std::move(param));
					break;
				}
				case kTokMatrix:
				{
					ParserMatrixParam param;
					// The row count is an optional number after the name and is 4 when left out.
					float index, rows = 4.0f;
					if (!ExpectNumber(index) || !ExpectBracketName(param.name))
						return false;
					if (Peek() == kTokNumber)
					{
						rows = m_Value.number;
						Consume();
					}
					param.index = TruncateToInt(index);
					param.rowCount = TruncateToInt(rows);
					if (keep)
						(buffer ? buffer->matrixParams : sub.matrixParams).push_back(std::move(param));
					break;
				}
				case kTokSetTexture:
				{
					ParserTextureParam param;
					param.index = nextTextureUnit;
					if (Peek() == kTokNumber)
					{
						param.index = TruncateToInt(m_Value.number);
						Consume();
					}
					if (!ExpectBracketName(param.name) || !ExpectValue(kTokTextureDimension, param.dim))
						return false;
					// Stops at the largest int, since adding 1 there would overflow. TruncateToInt
					// can return that value for a huge number in the text.
					nextTextureUnit = param.index < 0x7FFFFFFF ? param.index + 1 : param.index;
					if (keep)
						sub.textureParams.push_back(std::move(param));
					break;
				}
				case kTokKeywords:
				{
					if (!Expect('{'))
						return false;
					// Collects one bit per keyword, so indexes 0 and 5 give 33. Indexes outside 0
					// to 63 have no bit and are left out. A second Keywords block replaces the
					// mask of the first.
					std::uint64_t mask = 0;
					while (Peek() == kTokString)
					{
						if (keep)
						{
							const int index = GetShaderKeywordIndex(std::string(m_Value.text));
							if (index >= 0 && index < 64)
								mask |= std::uint64_t(1) << index;
						}
						Consume();
					}
					if (!Expect('}'))
						return false;
					sub.keywordMask = mask;
					break;
				}
				case kTokConstBuffer:
				{
					ParserConstantBuffer cb;
					float size;
					if (!ExpectString(cb.name) || !ExpectNumber(size))
						return false;
					cb.size = TruncateToInt(size);
					if (keep)
					{
						sub.constantBuffers.push_back(std::move(cb));
						// Adding a buffer may move the vector's elements, so the pointer is taken
						// again after each push and never kept from an earlier one.
						buffer = &sub.constantBuffers.back();
					}
					break;
				}
				case kTokBindCB:
				{
					ParserBufferBinding binding;
					float index;
					if (!ExpectString(binding.name) || !ExpectNumber(index))
						return false;
					binding.index = TruncateToInt(index);
					if (keep)
						sub.bufferBindings.push_back(std::move(binding));
					break;
				}
				case '}':
					if (keep)
						program.subPrograms.push_back(std::move(sub));
					return true;
				default:
					return SyntaxError();
			}
		}
	}

	Scanner m_Scanner;
	ShaderErrors& m_Errors;
	int m_RendererKind;
	int m_Token; // -1: no look-ahead read
	// Belongs to the token in m_Token and is overwritten when the next one is read.
	TokenValue m_Value;
	std::vector<ParserState> m_StateStack;
	// Programs parsed so far for the current pass, one per slot, until ParsePass moves them into
	// it.
	std::unique_ptr<ParserProgram> m_Programs[kParserProgramSlotCount];
	std::unique_ptr<ParserShader> m_Shader;
	// Running total for the whole parse, compared with kMaxCopiedTags in ChargeStateCopy.
	size_t m_CopiedTags;
};

} // namespace

std::unique_ptr<ParserShader> ParseShader(const char* text, size_t length, int rendererKind, ShaderErrors& errors)
{
	// A Parser does not reset its look-ahead or its tag total between calls to Parse, so each text
	// gets a new one.
	Parser parser(rendererKind, errors);
	return parser.Parse(text, length);
}

// Returns a reference to the shared string, so its contents change with the next parse. Copy it to
// keep a name.
const std::string& GetCurrentShaderName()
{
	return g_CurrentShaderName;
}

// Sets the name without a parse; the next ParseShader call clears it again.
void SetCurrentShaderName(const std::string& name)
{
	g_CurrentShaderName = name;
}

} // namespace ShaderLang
