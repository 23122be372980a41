#pragma once

#include "External/shaderlang/Library/ShaderTags.h"
#include "Runtime/ShaderProperties/TextureStage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The structures the ShaderLang parser builds from a shader text; the runtime
// shader is made from them.

namespace ShaderLang
{

enum { kParserChannelTargetCount = 29 };

// Which mesh channel (source) feeds which vertex input (target), as written in
// BindChannels blocks and program bodies: one source per target, -1 unbound.
struct ParserChannelBindings
{
	std::int8_t sourceForTarget[kParserChannelTargetCount];
	std::uint32_t targetMask;
	std::uint32_t sourceMask;

	ParserChannelBindings() { Clear(); }
	void Clear();
	// Binds a source (0..31) to a target (0..28); a target bound before takes the new source.
	void Bind(int source, int target);
	bool IsEmpty() const { return targetMask == 0; }
};

struct ParserProperty
{
	enum Type
	{
		kColor = 0,
		kVector = 1,
		kFloat = 2,
		kRange = 3,
		kTexture = 4
	};

	// Declaration of a texture property.
	struct Texture
	{
		std::string matrixName;
		std::string defaultName;
		int dimension;
		int texGen;
		Texture() : dimension(5), texGen(0) {}
	};

	std::string name;
	std::string description;
	int type;
	// colour and vector: x, y, z, w; float: the default; range: default, minimum, maximum.
	float value[4];
	Texture texture;

	ParserProperty() : type(kColor), value{0, 0, 0, 0} {}
};

// The fixed render state that state commands change.
struct ParserState
{
	std::string name; // upper case
	int zTest;
	int alphaTest;
	FloatValue alphaTestRef;
	FloatValue shininess;
	int culling;
	bool zWrite;
	bool lighting;
	bool alphaToMask;
	int srcBlend, destBlend, srcBlendAlpha, destBlendAlpha;
	int blendOp, blendOpAlpha;
	int colorMask;
	ColorValue color;
	ColorValue diffuse;
	ColorValue ambient;
	ColorValue specular;
	ColorValue emission;
	bool separateSpecular;
	FloatValue fogStart;
	FloatValue fogEnd;
	FloatValue fogDensity;
	ColorValue fogColor;
	int fogMode;
	float offsetFactor;
	float offsetUnits;
	int colorMaterial;
	ParserChannelBindings channels;
	TagMap tags;
	int lod;

	// The state every shader starts from (fog values read the global fog properties).
	ParserState();
};

struct ParserVectorParam
{
	std::string name;
	int index;
	int dim; // 1 or 4 components
};

struct ParserMatrixParam
{
	std::string name;
	int index;
	int rowCount;
};

struct ParserTextureParam
{
	std::string name;
	int index; // texture unit
	int dim;
};

struct ParserConstantBuffer
{
	std::string name;
	int size;
	std::vector<ParserVectorParam> vectorParams;
	std::vector<ParserMatrixParam> matrixParams;
};

struct ParserBufferBinding
{
	std::string name;
	int index;
};

// One platform and keyword variant of a GPU program.
struct ParserSubProgram
{
	std::string programText;
	ParserChannelBindings channels;
	std::uint64_t keywordMask;
	std::vector<ParserVectorParam> vectorParams;
	std::vector<ParserMatrixParam> matrixParams;
	std::vector<ParserTextureParam> textureParams;
	std::vector<ParserConstantBuffer> constantBuffers;
	std::vector<ParserBufferBinding> bufferBindings;

	ParserSubProgram() : keywordMask(0) {}
};

// The subprograms of one Program block kept for the running renderer; may be
// empty when every subprogram was for another platform.
struct ParserProgram
{
	std::vector<ParserSubProgram> subPrograms;
};

enum ParserPassType
{
	kParserPassNormal = 0,
	kParserPassUse = 1,
	kParserPassGrab = 2
};

enum { kParserProgramSlotCount = 3, kParserVertexProgramSlot = 1, kParserFragmentProgramSlot = 2 };

struct ParserBasePass
{
	explicit ParserBasePass(int t) : type(t) {}
	virtual ~ParserBasePass() {}
	int type;
};

struct ParserPass : ParserBasePass
{
	explicit ParserPass(const ParserState& s) : ParserBasePass(kParserPassNormal), state(s) {}
	ParserState state;
	std::vector<TextureStage> stages;
	// Slot 0 is never filled; 1 vertex program, 2 fragment program; null when absent.
	std::unique_ptr<ParserProgram> programs[kParserProgramSlotCount];
};

struct ParserUsePass : ParserBasePass
{
	ParserUsePass() : ParserBasePass(kParserPassUse) {}
	std::string name; // "shader/pass"
};

struct ParserGrabPass : ParserBasePass
{
	ParserGrabPass() : ParserBasePass(kParserPassGrab) {}
	std::string name; // upper case
	std::string textureName;
	TagMap tags;
};

struct ParserSubShader
{
	std::vector<std::unique_ptr<ParserBasePass>> passes;
	TagMap tags;
	int lod;
	ParserSubShader() : lod(0) {}
};

struct ParserShader
{
	std::vector<ParserProperty> properties;
	std::vector<std::unique_ptr<ParserSubShader>> subShaders;
	std::string name;
	std::string fallbackName;
	std::vector<std::pair<std::string, std::string>> dependencies;
	bool fallbackOff;
	ParserShader() : fallbackOff(false) {}
};

} // namespace ShaderLang
