/*
 * Turns ShaderLang text into tokens, one per NextToken call. ScanBytes has to run first: it copies
 * the text, appends zero bytes and resets position, line and state, and later scanning moves m_Pos
 * through that copy. NextToken skips blanks, comments and directives, and hands words to ScanWord
 * and digits to ScanNumberStart. The state selects the keyword table a word is looked up in, and a
 * keyword row may name the state for the words after it, so the meaning of a word depends on the
 * tokens before it. DeleteScanBuffer ends the input and the life of the text views handed out.
 */
#include "External/shaderlang/ShaderLangScanner.h"

#include "External/shaderlang/Library/ShaderErrors.h"
#include "Runtime/Utilities/Word.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace ShaderLang
{

namespace
{

// One bit per scanner state, so that a keyword row can list several states at once. The colour
// material state has no bit, because NextToken sends it to ScanColorMaterial before any keyword
// lookup.
enum StateBits
{
	kInInitial = 1 << Scanner::kStateInitial,
	kInCompare = 1 << Scanner::kStateCompare,
	kInMask = 1 << Scanner::kStateMask,
	kInStage = 1 << Scanner::kStateStage,
	kInFog = 1 << Scanner::kStateFog,
	kInTexGen = 1 << Scanner::kStateTexGen,
	kInChannel = 1 << Scanner::kStateChannel,

	// Body words stay keywords while a mode or channel is awaited after TEXGEN or BIND. The COLOR
	// row does not use this set, since after BIND the same word must give channel 2.
	kCommon = kInInitial | kInTexGen | kInChannel,
	kInitialOrStage = kInInitial | kInStage
};

// State values start at 0, so -1 cannot be mistaken for a state to switch to.
const int kStay = -1;

// One keyword in one set of states. A text may occur in several rows as long as their state sets
// do not overlap.
struct Keyword
{
	const char* text; // upper case
	int token;
	// Passed on as TokenValue::intValue. It is 0 for keywords without a number, but 0 is also a
	// real value for words such as ZERO, ADD and PREVIOUS.
	int value;
	// StateBits in which this row applies.
	int states;
	// State for the words that follow, or kStay.
	int nextState;
};

// The same word can mean different things by state: ONE is a blend factor with value 1 in the body
// but the plain token kTokOne in a texture stage, and OFF is fog mode 0 inside a fog block but
// kTokOff after ZTEST. The parser tests compare the numbers of the third column literally, so
// renumbering a row changes what a parsed shader holds. The constant blend factors share the
// numbers of ONE and ZERO.
const Keyword kKeywords[] = {
	// Keywords of the shader body.
	{"PROPERTIES", kTokProperties, 0, kCommon, kStay},
	{"RANGE", kTokRange, 0, kCommon, kStay},
	{"BINDCHANNELS", kTokBindChannels, 0, kCommon, kStay},
	{"TAGS", kTokTags, 0, kCommon, kStay},
	{"LOD", kTokLOD, 0, kCommon, kStay},
	{"SHADER", kTokShader, 0, kCommon, kStay},
	{"SUBSHADER", kTokSubShader, 0, kCommon, kStay},
	{"CATEGORY", kTokCategory, 0, kCommon, kStay},
	{"FALLBACK", kTokFallback, 0, kCommon, kStay},
	{"DEPENDENCY", kTokDependency, 0, kCommon, kStay},
	{"SEPARATESPECULAR", kTokSeparateSpecular, 0, kCommon, kStay},
	{"OFFSET", kTokOffset, 0, kCommon, kStay},
	{"NAME", kTokName, 0, kCommon, kStay},
	{"ZWRITE", kTokZWrite, 0, kCommon, kStay},
	{"ZTEST", kTokZTest, 0, kCommon, Scanner::kStateCompare},
	{"ALPHATEST", kTokAlphaTest, 0, kCommon, Scanner::kStateCompare},
	{"FOG", kTokFog, 0, kCommon, Scanner::kStateFog},
	{"COLORMASK", kTokColorMask, 0, kCommon, Scanner::kStateMask},
	{"ALPHATOMASK", kTokAlphaToMask, 0, kCommon, kStay},
	{"CULL", kTokCull, 0, kCommon, kStay},
	{"MATERIAL", kTokMaterial, 0, kCommon, kStay},
	{"AMBIENT", kTokAmbient, 0, kCommon, kStay},
	{"DIFFUSE", kTokDiffuse, 0, kCommon, kStay},
	{"SPECULAR", kTokSpecular, 0, kCommon, kStay},
	{"EMISSION", kTokEmission, 0, kCommon, kStay},
	{"SHININESS", kTokShininess, 0, kCommon, kStay},
	{"BLEND", kTokBlend, 0, kCommon, kStay},
	{"BLENDOP", kTokBlendOp, 0, kCommon, kStay},
	{"COLORMATERIAL", kTokColorMaterial, 0, kCommon, Scanner::kStateColorMaterial},
	{"LIGHTING", kTokLighting, 0, kCommon, kStay},
	{"PASS", kTokPass, 0, kCommon, kStay},
	{"GRABPASS", kTokGrabPass, 0, kCommon, kStay},
	{"USEPASS", kTokUsePass, 0, kCommon, kStay},
	{"PROGRAM", kTokProgram, 0, kCommon, kStay},
	{"SUBPROGRAM", kTokSubProgram, 0, kCommon, kStay},
	{"BIND", kTokBind, 0, kCommon, Scanner::kStateChannel},
	{"ON", kTokOn, 0, kCommon, kStay},
	{"TRUE", kTokOn, 0, kCommon, kStay},
	{"OFF", kTokOff, 0, kCommon, kStay},
	{"FALSE", kTokOff, 0, kCommon, kStay},
	{"COLOR", kTokColor, 0, kInInitial | kInTexGen, kStay},

	// Shared by the body and texture stages.
	{"SETTEXTURE", kTokSetTexture, 0, kInitialOrStage, Scanner::kStateStage},
	{"2D", kTokTextureDimension, 2, kInitialOrStage, Scanner::kStateStage},
	{"3D", kTokTextureDimension, 3, kInitialOrStage, Scanner::kStateStage},
	{"CUBE", kTokTextureDimension, 4, kInitialOrStage, Scanner::kStateStage},
	{"RECT", kTokTextureDimension, 2, kInitialOrStage, Scanner::kStateStage},
	{"ANY", kTokTextureDimension, 5, kInitialOrStage, Scanner::kStateStage},
	{"FLOAT", kTokFloat, 0, kInitialOrStage, kStay},
	{"VECTOR", kTokVector, 0, kInitialOrStage, kStay},
	{"MATRIX", kTokMatrix, 0, kInitialOrStage, kStay},
	{"KEYWORDS", kTokKeywords, 0, kInitialOrStage, kStay},
	{"CONSTBUFFER", kTokConstBuffer, 0, kInitialOrStage, kStay},
	{"BINDCB", kTokBindCB, 0, kInitialOrStage, kStay},

	// Texture stages.
	{"BIND", kTokBind, 0, kInStage, kStay},
	{"CONSTANTCOLOR", kTokConstantColor, 0, kInStage, kStay},
	{"COMBINE", kTokCombine, 0, kInStage, kStay},
	{"ONE", kTokOne, 0, kInStage, kStay},
	{"QUAD", kTokQuad, 0, kInStage, kStay},
	{"DOUBLE", kTokDouble, 0, kInStage, kStay},
	{"LERP", kTokLerp, 0, kInStage, kStay},
	{"DOT3", kTokDot3, 0, kInStage, kStay},
	{"DOT3RGBA", kTokDot3RGBA, 0, kInStage, kStay},
	{"LIGHTMAPMODE", kTokLightmapMode, 0, kInStage, kStay},
	{"TEXGEN", kTokTexGen, 0, kInStage, Scanner::kStateTexGen},
	{"PREVIOUS", kTokCombineSource, 0, kInStage, kStay},
	{"TEXTURE", kTokCombineSource, 1, kInStage, kStay},
	{"CONSTANT", kTokCombineSource, 2, kInStage, kStay},
	{"PRIMARY", kTokCombineSource, 3, kInStage, kStay},

	// Fog blocks.
	{"COLOR", kTokColor, 0, kInFog, kStay},
	{"MODE", kTokMode, 0, kInFog, kStay},
	{"DENSITY", kTokDensity, 0, kInFog, kStay},
	{"RANGE", kTokRange, 0, kInFog, kStay},
	{"OFF", kTokFogMode, 0, kInFog, kStay},
	{"LINEAR", kTokFogMode, 1, kInFog, kStay},
	{"EXP", kTokFogMode, 2, kInFog, kStay},
	{"EXP2", kTokFogMode, 3, kInFog, kStay},
	{"GLOBAL", kTokFogMode, -1, kInFog, kStay},

	// Cull modes, blend factors and blend operations.
	{"FRONT", kTokCullMode, 1, kCommon, kStay},
	{"BACK", kTokCullMode, 2, kCommon, kStay},
	{"ZERO", kTokBlendFactor, 0, kCommon, kStay},
	{"ONE", kTokBlendFactor, 1, kCommon, kStay},
	{"DSTCOLOR", kTokBlendFactor, 2, kCommon, kStay},
	{"SRCCOLOR", kTokBlendFactor, 3, kCommon, kStay},
	{"ONEMINUSDSTCOLOR", kTokBlendFactor, 4, kCommon, kStay},
	{"SRCALPHA", kTokBlendFactor, 5, kCommon, kStay},
	{"ONEMINUSSRCCOLOR", kTokBlendFactor, 6, kCommon, kStay},
	{"DSTALPHA", kTokBlendFactor, 7, kCommon, kStay},
	{"ONEMINUSDSTALPHA", kTokBlendFactor, 8, kCommon, kStay},
	{"SRCALPHASATURATE", kTokBlendFactor, 9, kCommon, kStay},
	{"ONEMINUSSRCALPHA", kTokBlendFactor, 10, kCommon, kStay},
	{"CONSTANTCOLOR", kTokBlendFactor, 1, kCommon, kStay},
	{"ONEMINUSCONSTANTCOLOR", kTokBlendFactor, 0, kCommon, kStay},
	{"CONSTANTALPHA", kTokBlendFactor, 1, kCommon, kStay},
	{"ONEMINUSCONSTANTALPHA", kTokBlendFactor, 0, kCommon, kStay},
	{"ADD", kTokBlendOpValue, 0, kCommon, kStay},
	{"SUB", kTokBlendOpValue, 1, kCommon, kStay},
	{"REVSUB", kTokBlendOpValue, 2, kCommon, kStay},
	{"MIN", kTokBlendOpValue, 3, kCommon, kStay},
	{"MAX", kTokBlendOpValue, 4, kCommon, kStay},

	// Compare functions, read after ZTEST and ALPHATEST.
	{"NEVER", kTokCompareFunction, 1, kInCompare, Scanner::kStateInitial},
	{"LESS", kTokCompareFunction, 2, kInCompare, Scanner::kStateInitial},
	{"EQUAL", kTokCompareFunction, 3, kInCompare, Scanner::kStateInitial},
	{"LEQUAL", kTokCompareFunction, 4, kInCompare, Scanner::kStateInitial},
	{"GREATER", kTokCompareFunction, 5, kInCompare, Scanner::kStateInitial},
	{"NOTEQUAL", kTokCompareFunction, 6, kInCompare, Scanner::kStateInitial},
	{"GEQUAL", kTokCompareFunction, 7, kInCompare, Scanner::kStateInitial},
	{"ALWAYS", kTokCompareFunction, 8, kInCompare, Scanner::kStateInitial},
	{"TRUE", kTokCompareFunction, 4, kInCompare, Scanner::kStateInitial},
	{"FALSE", kTokOff, 0, kInCompare, Scanner::kStateInitial},
	{"OFF", kTokOff, 0, kInCompare, Scanner::kStateInitial},

	// Texture generation modes, read after TEXGEN.
	{"SPHEREMAP", kTokTexGenMode, 1, kInTexGen, Scanner::kStateStage},
	{"OBJECTLINEAR", kTokTexGenMode, 2, kInTexGen, Scanner::kStateStage},
	{"EYELINEAR", kTokTexGenMode, 3, kInTexGen, Scanner::kStateStage},
	{"CUBEREFLECT", kTokTexGenMode, 4, kInTexGen, Scanner::kStateStage},
	{"CUBENORMAL", kTokTexGenMode, 5, kInTexGen, Scanner::kStateStage},

	// Vertex inputs, read after BIND.
	{"VERTEX", kTokChannel, 1, kInChannel, Scanner::kStateInitial},
	{"COLOR", kTokChannel, 2, kInChannel, Scanner::kStateInitial},
	{"COLOR0", kTokChannel, 2, kInChannel, Scanner::kStateInitial},
	{"NORMAL", kTokChannel, 3, kInChannel, Scanner::kStateInitial},
	{"TEXCOORD", kTokChannel, 4, kInChannel, Scanner::kStateInitial},
	{"TEXCOORD0", kTokChannel, 5, kInChannel, Scanner::kStateInitial},
	{"TEXCOORD1", kTokChannel, 6, kInChannel, Scanner::kStateInitial},
	{"TEXCOORD2", kTokChannel, 7, kInChannel, Scanner::kStateInitial},
	{"TEXCOORD3", kTokChannel, 8, kInChannel, Scanner::kStateInitial},
	{"TEXCOORD4", kTokChannel, 9, kInChannel, Scanner::kStateInitial},
	{"TEXCOORD5", kTokChannel, 10, kInChannel, Scanner::kStateInitial},
	{"TEXCOORD6", kTokChannel, 11, kInChannel, Scanner::kStateInitial},
	{"TEXCOORD7", kTokChannel, 12, kInChannel, Scanner::kStateInitial},
	{"ATTR0", kTokChannel, 13, kInChannel, Scanner::kStateInitial},
	{"ATTR1", kTokChannel, 14, kInChannel, Scanner::kStateInitial},
	{"ATTR2", kTokChannel, 15, kInChannel, Scanner::kStateInitial},
	{"ATTR3", kTokChannel, 16, kInChannel, Scanner::kStateInitial},
	{"ATTR4", kTokChannel, 17, kInChannel, Scanner::kStateInitial},
	{"ATTR5", kTokChannel, 18, kInChannel, Scanner::kStateInitial},
	{"ATTR6", kTokChannel, 19, kInChannel, Scanner::kStateInitial},
	{"ATTR7", kTokChannel, 20, kInChannel, Scanner::kStateInitial},
	{"ATTR8", kTokChannel, 21, kInChannel, Scanner::kStateInitial},
	{"ATTR9", kTokChannel, 22, kInChannel, Scanner::kStateInitial},
	{"ATTR10", kTokChannel, 23, kInChannel, Scanner::kStateInitial},
	{"ATTR11", kTokChannel, 24, kInChannel, Scanner::kStateInitial},
	{"ATTR12", kTokChannel, 25, kInChannel, Scanner::kStateInitial},
	{"ATTR13", kTokChannel, 26, kInChannel, Scanner::kStateInitial},
	{"ATTR14", kTokChannel, 27, kInChannel, Scanner::kStateInitial},
	{"ATTR15", kTokChannel, 28, kInChannel, Scanner::kStateInitial},
};

// Size of the upper-case buffer in FindKeyword. The longest keyword, ONEMINUSCONSTANTCOLOR, has 21
// letters; a row longer than this limit would not be found.
const size_t kMaxKeywordLength = 24;

// Character classes: bit 0 starts an identifier, bit 1 continues one,
// bit 2 is a colour-mask letter.
enum { kIdentStart = 1, kIdentChar = 2, kMaskChar = 4 };

// Class bits by byte value. Bytes left at 0, such as punctuation and everything above 127, belong
// to no class and end a word.
struct CharClasses
{
	unsigned char bits[256];
	CharClasses()
	{
		memset(bits, 0, sizeof(bits));
		for (int c = 'a'; c <= 'z'; ++c)
			bits[c] = bits[c - 'a' + 'A'] = kIdentStart | kIdentChar;
		// Digits continue a word but do not start one: _Tex2 is one identifier, while 2D goes to
		// ScanNumberStart.
		for (int c = '0'; c <= '9'; ++c)
			bits[c] = kIdentChar;
		// '#' starts a word so that #line, #warning and #error reach ScanWord in one piece.
		bits[int('_')] = bits[int('#')] = kIdentStart | kIdentChar;
		// 0 counts as a mask letter although it sets no channel, which makes "ColorMask 0" a valid
		// empty mask.
		const char* mask = "RGBArgba0";
		// Added with OR, because the letters already carry their identifier bits.
		for (const char* m = mask; *m; ++m)
			bits[(unsigned char)*m] |= kMaskChar;
	}
};
const CharClasses kChars;

// The cast matters where char is signed: a byte above 127 would otherwise become a negative index.
inline bool IsIdentStart(char c) { return (kChars.bits[(unsigned char)c] & kIdentStart) != 0; }
inline bool IsIdentChar(char c) { return (kChars.bits[(unsigned char)c] & kIdentChar) != 0; }
inline bool IsMaskChar(char c) { return (kChars.bits[(unsigned char)c] & kMaskChar) != 0; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

typedef std::unordered_map<std::string_view, const Keyword*> KeywordMap;

// One map per state, filled once from kKeywords. The keys are views of the string literals there,
// so they stay valid.
struct KeywordTables
{
	KeywordMap byState[Scanner::kStateCount];
	KeywordTables()
	{
		// emplace keeps the first of two equal keys. Rows with the same text have disjoint states,
		// so no row gets lost; a new row has to respect that.
		for (const Keyword& k : kKeywords)
			for (int s = 0; s < Scanner::kStateCount; ++s)
				if (k.states & (1 << s))
					byState[s].emplace(std::string_view(k.text), &k);
	}
};

// Built on the first call and shared by all scanners, which only read it.
const KeywordTables& GetKeywordTables()
{
	static const KeywordTables tables;
	return tables;
}

// Looks the word up in the table of one state and returns null if it is no keyword there. The
// length test comes first, as it also keeps the upper-case copy within its buffer.
const Keyword* FindKeyword(int state, const char* p, size_t len)
{
	if (len > kMaxKeywordLength)
		return nullptr;
	char upper[kMaxKeywordLength];
	for (size_t i = 0; i < len; ++i)
		upper[i] = ToUpper(p[i]);
	const KeywordMap& map = GetKeywordTables().byState[state];
	KeywordMap::const_iterator it = map.find(std::string_view(upper, len));
	return it == map.end() ? nullptr : it->second;
}

// Needs upperText in capitals. A zero byte in the input differs from the expected letter and stops
// the loop, so p may stand close to the end of the buffer.
bool MatchesNoCase(const char* p, const char* upperText)
{
	for (; *upperText; ++p, ++upperText)
		if (ToUpper(*p) != *upperText)
			return false;
	return true;
}

// Length of a number at p: -?digits(.digits*)? or -?.digits; 0 when none.
size_t MatchNumber(const char* p)
{
	const char* q = p;
	// The sign belongs to the number only if digits, or a dot and a digit, follow. A lone '-' ends
	// in the 0 below, and ScanNumberStart then makes it a token of its own.
	if (*q == '-')
		++q;
	if (IsDigit(*q))
	{
		while (IsDigit(*q))
			++q;
		// The dot is taken even without a fraction, so "1." has length 2. There is no exponent
		// form: 1e5 gives the number 1 and then the identifier e5.
		if (*q == '.')
		{
			++q;
			while (IsDigit(*q))
				++q;
		}
		return q - p;
	}
	if (*q == '.' && IsDigit(q[1]))
	{
		++q;
		while (IsDigit(*q))
			++q;
		return q - p;
	}
	return 0;
}

// The value of a matched number. Very long digit runs are cut before they can
// overflow the float conversion: more than 38 integer digits is infinity, and
// fraction digits past the 30th are dropped.
float NumberValue(const char* p, size_t len)
{
	const char* end = p + len;
	const char* q = p;
	const bool negative = *q == '-';
	if (negative)
		++q;
	const char* intStart = q;
	while (q < end && IsDigit(*q))
		++q;
	const size_t intDigits = q - intStart;
	// Any 38-digit number is below the largest float, about 3.4e38, while 39 digits can exceed it.
	if (intDigits > 38)
		return negative ? -HUGE_VALF : HUGE_VALF;
	// At most 71 characters are used: sign, 38 digits, dot, 30 fraction digits and the final zero.
	char buffer[80];
	size_t n = 0;
	for (const char* c = p; c < q; ++c)
		buffer[n++] = *c;
	if (q < end && *q == '.')
	{
		buffer[n++] = *q++;
		for (int digits = 0; q < end && digits < 30; ++q, ++digits)
			buffer[n++] = *q;
	}
	buffer[n] = 0;
	return ReadDecimalFloat(buffer, nullptr);
}

// Collects one bit per channel letter: RB gives 8 + 2 = 10 and RGBA gives 15. Repeated letters
// change nothing, and '0' falls into the default case.
int MaskValue(const char* p, size_t len)
{
	int mask = 0;
	for (size_t i = 0; i < len; ++i)
	{
		switch (ToUpper(p[i]))
		{
			case 'R': mask |= 8; break;
			case 'G': mask |= 4; break;
			case 'B': mask |= 2; break;
			case 'A': mask |= 1; break;
			default: break;
		}
	}
	return mask;
}

// Indexed by token - kTokNumber, so the names must stand in the order of enum Token. The assertion
// below compares the counts, not the order.
const char* const kTokenNames[] = {
	"NUMBER", "STRING", "ID", "[NAME]",
	"PROPERTIES", "RANGE", "BINDCHANNELS", "TAGS", "LOD", "SHADER", "SUBSHADER", "CATEGORY", "FALLBACK",
	"DEPENDENCY", "SEPARATESPECULAR", "OFFSET", "NAME", "ZWRITE", "ZTEST", "ALPHATEST", "FOG", "COLORMASK",
	"ALPHATOMASK", "CULL", "MATERIAL", "AMBIENT", "DIFFUSE", "SPECULAR", "EMISSION", "SHININESS", "BLEND",
	"BLENDOP", "COLORMATERIAL", "LIGHTING", "PASS", "GRABPASS", "USEPASS", "PROGRAM", "SUBPROGRAM", "BIND",
	"ON", "OFF", "COLOR", "SETTEXTURE", "FLOAT", "VECTOR", "MATRIX", "KEYWORDS", "CONSTBUFFER", "BINDCB",
	"CONSTANTCOLOR", "COMBINE", "ONE", "QUAD", "DOUBLE", "LERP", "DOT3", "DOT3RGBA", "LIGHTMAPMODE", "TEXGEN",
	"MODE", "DENSITY",
	"CULLMODE", "BLENDFACTOR", "BLENDOPVALUE", "COMPAREFUNCTION", "COLORMASKVALUE", "FOGMODE",
	"COLORMATERIALMODE", "COMBINESOURCE", "TEXTUREDIMENSION", "TEXGENMODE", "CHANNEL",
};
static_assert(sizeof(kTokenNames) / sizeof(kTokenNames[0]) == kTokCount - kTokNumber, "token name table");

} // namespace

// Picks the name by range: 0 is the end, 1 to 255 are quoted characters, and named tokens come
// from the table. Any other number, negative ones included, gives "?".
std::string GetTokenName(int token)
{
	if (token == kTokEnd)
		return "END";
	if (token > 0 && token < 256)
		return std::string("'") + char(token) + "'";
	if (token >= kTokNumber && token < kTokCount)
		return kTokenNames[token - kTokNumber];
	return "?";
}

// A null text scans as empty input. A second call reuses the buffer, so views from the earlier
// text must no longer be used.
void Scanner::ScanBytes(const char* text, size_t length)
{
	// The input ends at the first zero byte; two zero bytes terminate the copy,
	// so every look-ahead of one character past a character stays inside.
	const void* zero = text ? memchr(text, 0, length) : nullptr;
	if (zero)
		length = (const char*)zero - text;
	if (!text)
		length = 0;
	try
	{
		// Reserving the full size puts the allocation inside the try; the assign and the two
		// push_back calls below then fit without another one.
		m_Buffer.reserve(length + 2);
	}
	catch (const std::bad_alloc&)
	{
		// Nothing can be parsed without the copy.
		fputs("out of dynamic memory in yy_scan_bytes()\n", stderr);
		exit(2);
	}
	m_Buffer.assign(text, text + length);
	m_Buffer.push_back(0);
	m_Buffer.push_back(0);
	m_Pos = m_Buffer.data();
	m_Line = 1;
	m_State = kStateInitial;
}

// Swapping with an empty vector releases the memory, which clear() need not do. With m_Pos null,
// NextToken returns kTokEnd until ScanBytes is called again.
void Scanner::DeleteScanBuffer()
{
	std::vector<char>().swap(m_Buffer);
	m_Pos = nullptr;
}

// Moves to the last zero byte, so that the next NextToken call reports the end.
void Scanner::EndInput()
{
	m_Pos = m_Buffer.data() + m_Buffer.size() - 1;
}

// Does nothing when the scanner was made without an error set.
void Scanner::ReportParseError(const char* text)
{
	if (m_Errors)
		m_Errors->Add(std::string("Parse error: ") + text, m_Line, false);
}

bool Scanner::SkipBlockComment()
{
	int depth = 1;
	for (;;)
	{
		char c = *m_Pos;
		if (c == 0)
			break;
		++m_Pos;
		if (c == '*')
		{
			while ((c = *m_Pos) == '*')
				++m_Pos;
			if (c == 0)
				break;
			++m_Pos;
			if (c == '/')
			{
				if (--depth == 0)
					return true;
				c = *m_Pos;
				if (c == 0)
					break;
				++m_Pos;
				if (c == '*')
					++depth;
			}
		}
		else if (c == '/')
		{
			c = *m_Pos;
			if (c == 0)
				break;
			++m_Pos;
			if (c == '*')
				++depth;
		}
		else if (c == '\n')
		{
			NextLine();
		}
		else if (c == '\r')
		{
			NextLine();
			c = *m_Pos;
			if (c == 0)
				break;
			++m_Pos;
			// In "\r\n" the second character was just consumed without counting, so the pair is
			// one line. A second '\r' is a line of its own.
			if (c == '\r')
				NextLine();
		}
	}
	ReportParseError("Block comment not closed (EOF in comment)");
	EndInput();
	return false;
}

void Scanner::ReadLineDirective()
{
	char digits[256];
	int count = 0;
	for (;;)
	{
		const char c = *m_Pos;
		if (c == 0)
			break;
		++m_Pos;
		if (c == ' ' || c == '\t')
			continue;
		if (!IsDigit(c))
			break;
		if (count < 255)
			digits[count++] = c;
	}
	// The collected number, saturated at the largest line number.
	long long line = 0;
	for (int i = 0; i < count; ++i)
	{
		line = line * 10 + (digits[i] - '0');
		// Leaving the loop here keeps the long long from overflowing, however many digits were
		// collected.
		if (line > 0x7FFFFFFF)
		{
			line = 0x7FFFFFFF;
			break;
		}
	}
	m_Line = (int)line;
}

// The message runs from the first non-blank character to the line break. If it is empty, or the
// text ends before a line break, the directive is reported as not terminated and the input ends
// there.
void Scanner::ReadMessageDirective(bool isError)
{
	while (*m_Pos == ' ' || *m_Pos == '\t')
		++m_Pos;
	const char* start = m_Pos;
	const char* p = start;
	while (*p != 0 && *p != '\r' && *p != '\n')
		++p;
	if (p == start || *p == 0)
	{
		ReportParseError(isError ? "#error not terminated" : "#warning not terminated");
		EndInput();
		return;
	}
	if (m_Errors)
		m_Errors->Add(std::string(start, p - start), m_Line, !isError);
	// The line break is consumed without counting a line.
	m_Pos = p + 1;
}

// Runs in place of normal scanning after COLORMATERIAL. Both words are tried at each position; a
// match returns to the initial state, and without one the rest of the text is used up and the
// input ends.
int Scanner::ScanColorMaterial(TokenValue& value)
{
	// Everything but the two keywords is skipped, line breaks included.
	for (; *m_Pos != 0; ++m_Pos)
	{
		if (MatchesNoCase(m_Pos, "EMISSION"))
		{
			// 8 and, below, 17 are the lengths of the two words.
			m_Pos += 8;
			value.intValue = 1;
		}
		else if (MatchesNoCase(m_Pos, "AMBIENTANDDIFFUSE"))
		{
			m_Pos += 17;
			value.intValue = 2;
		}
		else
			continue;
		m_State = kStateInitial;
		return kTokColorMaterialMode;
	}
	return kTokEnd;
}

// Expects m_Pos on an identifier start. It tries a colour mask, then a keyword of the current
// state, then a directive, and falls back to an identifier. A directive returns -1, which tells
// NextToken to go on scanning, since it yields no token.
int Scanner::ScanWord(TokenValue& value)
{
	const char* p = m_Pos;
	size_t len = 1;
	while (IsIdentChar(p[len]))
		++len;

	// After COLORMASK the whole word has to consist of mask letters: RGB is a mask, RGBX is not.
	// No keyword row lists this state, so RGBX becomes an identifier and the state stays.
	if (m_State == kStateMask)
	{
		size_t maskLen = 0;
		while (IsMaskChar(p[maskLen]))
			++maskLen;
		if (maskLen == len)
		{
			m_Pos += len;
			value.intValue = MaskValue(p, len);
			m_State = kStateInitial;
			return kTokColorMaskValue;
		}
	}

	if (const Keyword* k = FindKeyword(m_State, p, len))
	{
		value.intValue = k->value;
		// "previous alpha" with exactly one blank is one source.
		if (k->token == kTokCombineSource && p[len] == ' ' && MatchesNoCase(p + len + 1, "ALPHA"))
		{
			// The alpha forms lie 4 above the plain ones, so "primary alpha" is 3 + 4 = 7. The 6
			// is the blank plus the five letters of ALPHA.
			value.intValue += 4;
			len += 6;
		}
		m_Pos += len;
		if (k->nextState != kStay)
			m_State = (State)k->nextState;
		return k->token;
	}

	// The exact lengths keep a longer word such as #lines an identifier.
	if (p[0] == '#')
	{
		if (len == 5 && MatchesNoCase(p, "#LINE"))
		{
			m_Pos += len;
			ReadLineDirective();
			return -1;
		}
		if (len == 8 && MatchesNoCase(p, "#WARNING"))
		{
			m_Pos += len;
			ReadMessageDirective(false);
			return -1;
		}
		if (len == 6 && MatchesNoCase(p, "#ERROR"))
		{
			m_Pos += len;
			ReadMessageDirective(true);
			return -1;
		}
	}

	m_Pos += len;
	value.text = std::string_view(p, len);
	return kTokIdentifier;
}

// Entered on a digit, '-' or '.', which can also begin a texture dimension, a colour mask or a
// single-character token.
int Scanner::ScanNumberStart(TokenValue& value)
{
	const char* p = m_Pos;
	const size_t numLen = MatchNumber(p);

	// Without this step 2D would split into the number 2 and the identifier D. The dimension
	// enters the stage state, which a later '}' leaves again.
	if ((m_State == kStateInitial || m_State == kStateStage) && (p[0] == '2' || p[0] == '3') && (p[1] == 'd' || p[1] == 'D') && numLen < 2)
	{
		m_Pos += 2;
		value.intValue = p[0] == '2' ? 2 : 3;
		m_State = kStateStage;
		return kTokTextureDimension;
	}
	if (m_State == kStateMask && p[0] == '0')
	{
		size_t maskLen = 0;
		while (IsMaskChar(p[maskLen]))
			++maskLen;
		// The longer reading wins: "0" and "0RG" are masks with values 0 and 12, while in "0.5"
		// the number has 3 characters against 1 and stays a number.
		if (maskLen >= numLen)
		{
			m_Pos += maskLen;
			value.intValue = MaskValue(p, maskLen);
			m_State = kStateInitial;
			return kTokColorMaskValue;
		}
	}
	// A '-' or '.' that begins no number.
	if (numLen == 0)
	{
		++m_Pos;
		return (unsigned char)p[0];
	}
	m_Pos += numLen;
	value.number = NumberValue(p, numLen);
	value.text = std::string_view(p, numLen);
	return kTokNumber;
}

// The value is cleared first, so a token without one does not show that of the token before. A
// null m_Pos, before ScanBytes or after DeleteScanBuffer, counts as the end of the input.
int Scanner::NextToken(TokenValue& value)
{
	value.intValue = 0;
	value.number = 0.0f;
	value.text = std::string_view();
	if (!m_Pos)
		return kTokEnd;

	for (;;)
	{
		if (m_State == kStateColorMaterial)
			return ScanColorMaterial(value);

		const char* p = m_Pos;
		const char c = *p;
		switch (c)
		{
			case 0:
				// m_Pos stays on the zero byte, so further calls return kTokEnd again.
				return kTokEnd;
			case ' ':
			case '\t':
				++m_Pos;
				continue;
			case '\n':
				// "\n\r" and, below, "\r\n" are one line break each.
				m_Pos += p[1] == '\r' ? 2 : 1;
				NextLine();
				continue;
			case '\r':
				m_Pos += p[1] == '\n' ? 2 : 1;
				NextLine();
				continue;
			case '/':
				if (p[1] == '/')
				{
					p += 2;
					while (*p != 0 && *p != '\r' && *p != '\n')
						++p;
					// Stops on the line break itself, so that the cases above count it.
					m_Pos = p;
					continue;
				}
				if (p[1] == '*')
				{
					m_Pos += 2;
					if (!SkipBlockComment())
						return kTokEnd;
					continue;
				}
				++m_Pos;
				return '/';
			case '"':
			{
				int lines = 0;
				const char* q = p + 1;
				while (*q != '"' && *q != 0)
				{
					if (*q == '\n')
						++lines;
					++q;
				}
				// Without a closing quote, the quote alone becomes a token and scanning resumes
				// behind it. The line breaks found so far are not yet counted, so the rescan does
				// not count them twice.
				if (*q == 0)
				{
					++m_Pos;
					return '"';
				}
				value.text = std::string_view(p + 1, q - p - 1);
				m_Pos = q + 1;
				for (int i = 0; i < lines; ++i)
					NextLine();
				return kTokString;
			}
			case '[':
			{
				const char* q = p + 1;
				// "[_MainTex]" is one token with the text _MainTex. A blank inside the brackets or
				// a leading digit gives a plain '[' instead.
				if (IsIdentStart(*q))
				{
					while (IsIdentChar(*q))
						++q;
					if (*q == ']')
					{
						value.text = std::string_view(p + 1, q - p - 1);
						m_Pos = q + 1;
						return kTokBracketName;
					}
				}
				++m_Pos;
				return '[';
			}
			case '}':
				++m_Pos;
				// The words of a texture stage or fog block end with its brace. A stage without
				// braces therefore keeps its state until some later '}'.
				if (m_State == kStateStage || m_State == kStateFog)
					m_State = kStateInitial;
				return '}';
			default:
				break;
		}

		if (IsDigit(c) || c == '-' || c == '.')
			return ScanNumberStart(value);
		if (IsIdentStart(c))
		{
			const int token = ScanWord(value);
			if (token < 0)
				continue; // a directive
			return token;
		}
		++m_Pos;
		// Unsigned, so that a byte above 127 gives 128 to 255 and not a negative token.
		return (unsigned char)c;
	}
}

} // namespace ShaderLang
