#pragma once

#include "Runtime/Math/TransformKind.h"

#include <cstdint>
#include <cstring>

// Records and enumerations shared by the graphics device and its callers. The
// numbers are those stored in state descriptors and compiled shaders.

typedef std::int32_t TextureID;

enum TextureDimension
{
	kTexDimNone = 0,
	kTexDimDeprecated1D = 1, // no texture kind on OpenGL ES
	kTexDim2D = 2,
	kTexDim3D = 3,
	kTexDimCUBE = 4,
	kTexDimAny = 5, // a texture property that accepts every dimension
	kTexDimCount = 6
};

enum GfxDeviceRenderer
{
	kGfxRendererOpenGL = 0,
	kGfxRendererD3D9 = 1,
	kGfxRendererD3D11 = 2,
	kGfxRendererPS3 = 3,
	kGfxRendererNull = 4,
	kGfxRendererXenon = 6,
	kGfxRendererOpenGLES = 7,   // OpenGL ES 1.x
	kGfxRendererOpenGLES20 = 8, // OpenGL ES 2.0
	kGfxRendererFlash = 9,
	kGfxRendererOpenGLES20Desktop = 10
};

enum CompareFunction
{
	kFuncDisabled = 0,
	kFuncNever,
	kFuncLess,
	kFuncEqual,
	kFuncLEqual,
	kFuncGreater,
	kFuncNotEqual,
	kFuncGEqual,
	kFuncAlways,
	kFuncCount
};

enum BlendMode
{
	kBlendZero = 0,
	kBlendOne,
	kBlendDstColor,
	kBlendSrcColor,
	kBlendOneMinusDstColor,
	kBlendSrcAlpha,
	kBlendOneMinusSrcColor,
	kBlendDstAlpha,
	kBlendOneMinusDstAlpha,
	kBlendSrcAlphaSaturate,
	kBlendOneMinusSrcAlpha,
	kBlendCount
};

enum BlendOp
{
	kBlendOpAdd = 0,
	kBlendOpSub,
	kBlendOpRevSub,
	kBlendOpMin,
	kBlendOpMax,
	kBlendOpCount
};

enum StencilOp
{
	kStencilOpKeep = 0,
	kStencilOpZero,
	kStencilOpReplace,
	kStencilOpIncrSat,
	kStencilOpDecrSat,
	kStencilOpInvert,
	kStencilOpIncrWrap,
	kStencilOpDecrWrap,
	kStencilOpCount
};

enum CullMode
{
	kCullOff = 0,
	kCullFront,
	kCullBack,
	kCullCount
};

enum ClearFlags
{
	kGfxClearColor = 1,
	kGfxClearDepth = 2,
	kGfxClearStencil = 4,
	kGfxClearAll = 7
};

// Colour write mask bits of BlendStateDesc::renderTargetWriteMask.
enum ColorWriteMask
{
	kColorWriteA = 1,
	kColorWriteB = 2,
	kColorWriteG = 4,
	kColorWriteR = 8,
	kColorWriteAll = 15
};

// State descriptors are compared byte for byte, so every constructor zero
// fills the whole record (padding included) before setting fields.
struct BlendStateDesc
{
	std::uint32_t srcBlend;
	std::uint32_t dstBlend;
	std::uint32_t srcBlendAlpha;
	std::uint32_t dstBlendAlpha;
	std::uint32_t blendOp;
	std::uint32_t blendOpAlpha;
	std::uint32_t renderTargetWriteMask;
	std::uint32_t alphaTest;
	std::uint8_t alphaToMask;

	BlendStateDesc()
	{
		memset(this, 0, sizeof(*this));
		srcBlend = kBlendOne;
		dstBlend = kBlendZero;
		srcBlendAlpha = kBlendOne;
		dstBlendAlpha = kBlendZero;
		blendOp = kBlendOpAdd;
		blendOpAlpha = kBlendOpAdd;
		renderTargetWriteMask = kColorWriteAll;
		alphaTest = kFuncDisabled;
	}
};

struct DepthStateDesc
{
	std::uint8_t depthWrite;
	std::uint32_t depthFunc;

	DepthStateDesc()
	{
		memset(this, 0, sizeof(*this));
		depthWrite = 1;
		depthFunc = kFuncLEqual;
	}
};

struct StencilStateDesc
{
	std::uint8_t stencilEnable;
	std::uint8_t readMask;
	std::uint8_t writeMask;
	std::uint32_t stencilFuncFront;
	std::uint32_t stencilFailOpFront;
	std::uint32_t stencilZFailOpFront;
	std::uint32_t stencilPassOpFront;
	std::uint32_t stencilFuncBack;
	std::uint32_t stencilFailOpBack;
	std::uint32_t stencilZFailOpBack;
	std::uint32_t stencilPassOpBack;

	StencilStateDesc()
	{
		memset(this, 0, sizeof(*this));
		readMask = 255;
		writeMask = 255;
		stencilFuncFront = kFuncAlways;
		stencilFuncBack = kFuncAlways;
	}
};

struct RasterStateDesc
{
	std::uint32_t cullMode;
	float depthBias;            // constant offset in depth units
	float slopeScaledDepthBias; // slope factor

	RasterStateDesc()
	{
		memset(this, 0, sizeof(*this));
		cullMode = kCullBack;
	}
};

// Device-owned state objects: one per distinct descriptor, for the device's
// life, so that they compare by pointer. The GL values are translated once.
struct DeviceBlendState
{
	BlendStateDesc sourceState;
	std::uint32_t glAlphaFunc;
};

struct DeviceDepthState
{
	DepthStateDesc sourceState;
	std::uint32_t glFunc;
};

struct DeviceStencilState
{
	StencilStateDesc sourceState;
	std::uint32_t glFuncFront, glFailFront, glZFailFront, glPassFront;
	std::uint32_t glFuncBack, glFailBack, glZFailBack, glPassBack;
};

struct DeviceRasterState
{
	RasterStateDesc sourceState;
};

enum FogModeValue
{
	kFogModeUnset = -1,
	kFogModeDisabled = 0,
	kFogModeLinear = 1,
	kFogModeExp = 2,
	kFogModeExp2 = 3,
	kFogModeCount = 4
};

struct GfxFogParams
{
	int fogMode;
	float color[4];
	float start;
	float end;
	float density;
};

// One light as the light code hands it to the device.
struct VertexLightData
{
	float position[4];      // world space; a directional light's direction with w = 0
	float spotDirection[4];
	float color[4];
	float range;            // not read by the ES devices
	float quadAtten;
	float spotAngle;        // degrees; -1 for a light without a cone
	std::int32_t type;      // kLightDirectional = 1, other values positional
};

enum { kLightTypeDirectional = 1 };

enum ColorMaterialMode
{
	kColorMatDisabled = 0,
	kColorMatEmission = 1,
	kColorMatAmbientAndDiffuse = 2,
	kColorMatUnknown = -1
};

// Scale bits of a transform kind.
enum NormalizationMode
{
	kNormalizationDisabled = 0,
	kNormalizationScale = 2,    // uniform scale: rescale normals
	kNormalizationFull = 4      // non-uniform scale (4 or 6): normalize normals
};


enum TexGenMode
{
	kTexGenUnset = -1,
	kTexGenDisabled = 0,
	kTexGenSphereMap,
	kTexGenObject,
	kTexGenEyeLinear,
	kTexGenCubeReflect,
	kTexGenCubeNormal,
	kTexGenCount
};

inline bool TexGenNeedsPosition(int mode) { return mode == kTexGenObject || mode == kTexGenEyeLinear; }
inline bool TexGenNeedsNormal(int mode) { return mode == kTexGenSphereMap || mode == kTexGenCubeReflect || mode == kTexGenCubeNormal; }

enum ImmediatePrimitive
{
	kPrimitiveTriangles = 0,
	kPrimitiveTriangleStrip,
	kPrimitiveQuads,
	kPrimitiveLines
};

enum { kMaxSupportedTextureUnits = 8, kMaxSupportedVertexLights = 8, kMaxSupportedTextureCoords = 8 };

// ---------------------------------------------------------------------------
// Texture combiners. One combiner (colour or alpha) of a fixed-function texture
// stage packed in 32 bits:
//
//   bits 0-7    second operand (B)
//   bits 8-15   operation
//   bits 16-23  first operand (A)
//   bits 24-31  scale: 1, 2 or 4
//
// An operand byte is a source in bits 0-1 (CombinerSource) plus the flags
// kCombinerSourceAlpha (4: read the alpha channel) and kCombinerSourceOneMinus
// (8: one minus the value); as a modifier (the byte shifted down by two) that is
// 0 plain, 1 alpha, 2 one minus, 3 one minus alpha.
//
// The operation byte is one of CombinerOperation, or, with bit 7 set, a
// three-operand form: bits 0-3 hold a third operand (C, always read as alpha or
// one minus alpha) and bits 5-6 choose CombinerThreeOperandOp.
//
// The shader parser writes these words and both devices read them, so the
// numbering below is the one meaning every producer and consumer follows:
// 3 is Subtract (A - B) and 4 is AddSigned (A + B - 0.5), exactly as the
// shader text "A - B" and "A +- B" are parsed.
typedef std::uint32_t TextureCombinerWord;

enum CombinerSource
{
	kCombinerSourcePrevious = 0,
	kCombinerSourceTexture = 1,
	kCombinerSourceConstant = 2,
	kCombinerSourcePrimary = 3,
	kCombinerSourceMask = 3
};

enum CombinerSourceFlags
{
	kCombinerSourceAlpha = 4,
	kCombinerSourceOneMinus = 8
};

enum CombinerModifier
{
	kCombinerModifierColor = 0,
	kCombinerModifierAlpha = 1,
	kCombinerModifierOneMinusColor = 2,
	kCombinerModifierOneMinusAlpha = 3
};

enum CombinerOperation
{
	kCombinerReplace = 0,   // A
	kCombinerModulate = 1,  // A * B
	kCombinerAdd = 2,       // A + B
	kCombinerSubtract = 3,  // A - B
	kCombinerAddSigned = 4, // A + B - 0.5
	kCombinerDot3 = 6,      // 4 * dot(A.rgb - 0.5, B.rgb - 0.5) into rgb; alpha from A
	kCombinerDot3RGBA = 7,  // the same into all four channels
	kCombinerThreeOperandBit = 0x80
};

enum CombinerThreeOperandOp
{
	kCombinerLerp = 0,              // mix(B, A, C)
	kCombinerMultiplyAdd = 1,       // A * C + B
	kCombinerMultiplyAddSigned = 2, // A * C + B - 0.5 (not supported: treated as Lerp)
	kCombinerMultiplySubtract = 3   // A * C - B
};

// Decoded view of a combiner word.
struct TextureCombinerFields
{
	int sourceA, modifierA;
	int sourceB, modifierB;
	int operation;      // CombinerOperation, or -1 for the three-operand form
	bool threeOperand;
	int sourceC, modifierC; // three-operand form only; modifier always alpha-based (bit 0 set)
	int threeOperandOp;     // CombinerThreeOperandOp
	int scale;
};

inline TextureCombinerFields DecodeTextureCombiner(TextureCombinerWord word)
{
	TextureCombinerFields f;
	const std::uint32_t b = word & 0xFF;
	const std::uint32_t op = (word >> 8) & 0xFF;
	const std::uint32_t a = (word >> 16) & 0xFF;
	f.sourceB = b & 3;
	f.modifierB = (b >> 2) & 3;
	f.sourceA = a & 3;
	f.modifierA = (a >> 2) & 3;
	f.scale = (word >> 24) ? (int)(word >> 24) : 1; // a word without a scale counts as 1
	f.threeOperand = (op & kCombinerThreeOperandBit) != 0;
	if (f.threeOperand)
	{
		f.operation = -1;
		f.sourceC = op & 3;
		f.modifierC = ((op >> 2) & 3) | 1;
		f.threeOperandOp = (op >> 5) & 3;
	}
	else
	{
		f.operation = (int)op;
		f.sourceC = 0;
		f.modifierC = 0;
		f.threeOperandOp = 0;
	}
	return f;
}

inline TextureCombinerWord MakeTextureCombiner(int operandA, int operation, int operandB, int scale = 1)
{
	return ((std::uint32_t)scale << 24) | ((std::uint32_t)(operandA & 0xFF) << 16) | ((std::uint32_t)(operation & 0xFF) << 8) | (std::uint32_t)(operandB & 0xFF);
}

// The three-operand operation byte for A op(C) B.
inline int MakeThreeOperandOperation(CombinerThreeOperandOp op, int operandC)
{
	return kCombinerThreeOperandBit | ((int)op << 5) | (operandC & 0x0F);
}
