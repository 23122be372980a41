/*
 * Drives the OpenGL ES 1.1 fixed-function pipeline: blending, matrices, materials, lights, fog,
 * texture combiners and immediate drawing. Most setters compare the request with a copy of GL's
 * state, held in m_Shadow and m_State, and call GL just for differences, so a GL change made
 * behind those copies must also correct them. InvalidateState brings GL and the copies to a common
 * start. Texture transforms are merely recorded when set; BeforeDrawCall turns them into texture
 * matrices and so has to run before the draw. CreateGLESGfxDevice loads entry points and
 * capabilities before constructing the device, which depends on both.
 */
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/TexturesGLES.h"
#include "Runtime/GfxDevice/opengles/VBOGLES.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

const char* const kSourcePath = "Runtime/GfxDevice/opengles/GfxDeviceGLES";

void ReportGLESError(const char* message, int line)
{
	ReportMessage(message, 0, kSourcePath, line, kError);
}

// Must differ from -1, which SetLight takes as a real spot angle meaning no cone. After a reset
// even a light without a cone therefore sends its cutoff.
const float kUnsetLightValue = -1000.0f;

// GL functions of the compare functions; Disabled switches the test off.
const GLenum kCompareFunctions[kFuncCount] = {
	GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS,
};

const GLenum kFogModes[kFogModeCount] = { 0, GL_LINEAR, GL_EXP, GL_EXP2 };

const GLenum kCombinerSources[4] = { GL_PREVIOUS, GL_TEXTURE, GL_CONSTANT, GL_PRIMARY_COLOR };
const GLenum kColorOperands[4] = { GL_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA };
// GL accepts only alpha operands in the alpha combiner, so the colour positions give their alpha
// counterparts: entries 0 and 1 both read alpha, 2 and 3 both read one minus alpha.
const GLenum kAlphaOperands[4] = { GL_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA };

GLenum CombinerOperationGL(int operation)
{
	switch (operation)
	{
	case kCombinerReplace: return GL_REPLACE;
	case kCombinerModulate: return GL_MODULATE;
	case kCombinerAdd: return GL_ADD;
	case kCombinerSubtract: return GL_SUBTRACT;
	case kCombinerAddSigned: return GL_ADD_SIGNED;
	case kCombinerDot3: return GL_DOT3_RGB;
	case kCombinerDot3RGBA: return GL_DOT3_RGBA;
	default: return GL_REPLACE;
	}
}

void CopyColor(float* dst, const float* src)
{
	memcpy(dst, src, 4 * sizeof(float));
}

bool SameColor(const float* a, const float* b)
{
	// Compares bits, not values: 0.0 and -0.0 count as different, which costs one redundant GL
	// call, while a NaN equals an identical NaN and is not sent again and again.
	return memcmp(a, b, 4 * sizeof(float)) == 0;
}

// Some drivers list GL_OES_vertex_array_object for ES 1.1 but refuse its
// calls; only a working extension counts.
bool VertexArrayObjectsWork()
{
	if (!gGLES.genVertexArrays || !gGLES.deleteVertexArrays)
		return false;
	// GL errors stay queued until they are read. Old ones are drained first, or the check below
	// would blame this probe for them.
	while (glGetError() != GL_NO_ERROR)
	{
	}
	unsigned vao = 0;
	gGLES.genVertexArrays(1, &vao);
	if (vao)
	{
		// The object is bound once because generating a name alone may succeed on a driver that
		// fails at its use. The default array object is bound again before the trial one is
		// deleted.
		GLContext::BindVertexArray(vao);
		GLContext::UseDefaultVertexArray();
		gGLES.deleteVertexArrays(1, &vao);
	}
	const bool ok = vao != 0 && glGetError() == GL_NO_ERROR;
	while (glGetError() != GL_NO_ERROR)
	{
	}
	return ok;
}

// Fills gGraphicsCaps for the current ES 1.1 context.
void InitGLESCaps()
{
	GraphicsCaps& caps = gGraphicsCaps;
	// The reset has to come first, as it would wipe whatever the detection calls below store in
	// the same global.
	caps = GraphicsCaps();
	DetectGLStringsAndVideoMemory();

	caps.shaderCaps = 6;
	caps.maxLights = 8;
	DetectAnisotropicFilteringCaps();
	// A failed glGetIntegerv leaves its output alone, so the value set before each query is the
	// fallback. Here the result is also held within 1 to 8: a driver reporting 16 units is used
	// with 8.
	GLint value = 2;
	glGetIntegerv(GL_MAX_TEXTURE_UNITS, &value);
	caps.maxTexUnits = std::min(std::max(value, 1), 8);
	caps.maxTexCoords = 2;
	caps.maxTexImageUnits = 0;
	value = 1024;
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
	caps.maxTextureSize = value;
	caps.maxCubeMapSize = 0;
	value = 1024;
	glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_OES, &value);
	caps.maxRenderTextureSize = value;
	caps.hasMipLevelBias = QueryGLExtension("GL_EXT_texture_lod_bias");
	caps.hasMipMaxLevel = QueryGLExtension("GL_APPLE_texture_max_level");
	caps.hasPixelLitRenderPaths = caps.hasMultiSample = caps.hasSeparateAlphaBlend = caps.hasBlendMinMax = false;
	caps.hasBlendSquare = true;
	if (QueryGLExtension("GL_OES_texture_npot") || QueryGLExtension("GL_ARB_texture_non_power_of_two"))
		caps.npotRestriction = 2;
	else if (QueryGLExtension("GL_APPLE_texture_2D_limited_npot") || QueryGLExtension("GL_IMG_texture_npot"))
		caps.npotRestriction = 1;
	else
		caps.npotRestriction = 0;
	caps.hasRenderToTexture = true;
	caps.hasRenderToCubemap = caps.hasStencil = caps.hasNativeDepthTexture = false;
	caps.hasStencilInDepthTexture = caps.hasTwoSidedStencil = false;
	caps.hasCubeTexture = caps.has3DTexture = false;

	// ES 1.1 takes BGRA data as it is.
	DetectTextureFormatCaps(false, false, true);
	// The extension string is tested first, so the probe makes no GL calls where the extension
	// isn't listed.
	caps.hasVertexArrayObject = QueryGLExtension("GL_OES_vertex_array_object") && VertexArrayObjectsWork();
	caps.useVertexArrayObjects = caps.hasVertexArrayObject;
	caps.has24bitDepth = QueryGLExtension("GL_OES_depth24");
	caps.isPowerVR = caps.rendererString.find("PowerVR") != std::string::npos;
	caps.isMali = caps.rendererString.find("Mali") != std::string::npos;
	ProbeRenderTextureFormats();
	// Probing formats may leave errors behind. They are drained here so that a later error check
	// doesn't report them as its own.
	while (glGetError() != GL_NO_ERROR)
	{
	}
}

} // namespace

GfxDevice* CreateGLESGfxDevice()
{
	if (GLContext::GetAPI(GLContext::GetCurrentContext()) != GLContext::kGLES1 || !glGetString(GL_VERSION))
		return nullptr;
	// Entry points come before the capabilities, because the array object probe calls through
	// gGLES. The capabilities in turn come before the constructor, whose InvalidateState loops
	// over maxTexUnits.
	LoadGLESEntryPoints(false);
	if (!gGLES.genFramebuffers)
	{
		ReportGLESError("OpenGL ES 1.1 context without GL_OES_framebuffer_object", __LINE__);
		return nullptr;
	}
	InitGLESCaps();
	return new GfxDeviceGLES();
}

// ES 1.1 has no source-colour factors on the source side, so those two modes give the refused
// marker, as does a mode outside the table. ApplyBlendState reports the marker and never passes it
// to GL.
unsigned GfxDeviceGLES::GetSourceBlendFactor(int mode)
{
	static const GLenum kFactors[kBlendCount] = {
		GL_ZERO, GL_ONE, GL_DST_COLOR, kRefusedBlendFactor, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, kRefusedBlendFactor,
		GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA,
	};
	return (unsigned)mode < kBlendCount ? kFactors[mode] : kRefusedBlendFactor;
}

// Here the destination-colour factors and the saturate factor are the ones ES 1.1 lacks, so this
// table has its refused entries at other places than the source table.
unsigned GfxDeviceGLES::GetDestinationBlendFactor(int mode)
{
	static const GLenum kFactors[kBlendCount] = {
		GL_ZERO, GL_ONE, kRefusedBlendFactor, GL_SRC_COLOR, kRefusedBlendFactor, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR,
		GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, kRefusedBlendFactor, GL_ONE_MINUS_SRC_ALPHA,
	};
	return (unsigned)mode < kBlendCount ? kFactors[mode] : kRefusedBlendFactor;
}

// ---------------------------------------------------------------------------
// Construction and state reset

void GfxDeviceGLES::UnitState::Invalidate()
{
	// Marks the unit as unknown: the next draw that uses it reloads its texture matrix, and the
	// all-ones words make ApplyCombinerWords send any word that differs from them.
	identityLoaded = false;
	enabled = false;
	color = 0xFFFFFFFFu;
	alpha = 0xFFFFFFFFu;
}

GfxDeviceGLES::GfxDeviceGLES()
	: GfxDeviceGLESImmediate(false), m_WhiteTexture(0), m_WhiteTextureUploaded(false)
{
	m_State = DeviceState();
	// Immediate quads have a small index table of their own, 256 quads or 1536 indices, which
	// ImmediateEnd passes along with the vertices.
	FillQuadIndices(m_ImmQuadIndices, 256);
	gVertexClientStateMaskGLES = 0;

	ConsolePrintf("Creating OpenGLES1.x graphics device\n");
	InvalidateState();
	m_Renderer = kGfxRendererOpenGLES;
	m_UsesOpenGLTextureCoords = true;
	m_UsesHalfTexelOffset = false;
}

GfxDeviceGLES::~GfxDeviceGLES()
{
	// The loop relies on DeleteVBO taking the buffer out of the device's list; otherwise
	// GetFirstVBO would return the same one for ever.
	while (VBO* vbo = GetFirstVBO())
		DeleteVBO(vbo);
	m_DynamicVBO.reset();
	if (m_WhiteTexture && m_WhiteTextureUploaded)
	{
		GLuint name = (GLuint)m_WhiteTexture;
		glDeleteTextures(1, &name);
	}
}

// The ID and the upload are tracked apart. After ForgetDeviceObjects the same ID is filled again,
// so a caller that kept it still names the white texture.
TextureID GfxDeviceGLES::GetWhiteTexture()
{
	if (!m_WhiteTexture)
		m_WhiteTexture = CreateTextureID();
	if (!m_WhiteTextureUploaded)
	{
		const std::uint8_t white[4] = { 255, 255, 255, 255 };
		ActivateTextureUnit(0);
		glBindTexture(GL_TEXTURE_2D, (GLuint)m_WhiteTexture);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
		// Unit 0 now holds the white texture whatever the shadow says.
		m_Shadow.textures[0].texID = -1;
		m_WhiteTextureUploaded = true;
		GLES_CHECK_ERRORS();
	}
	return m_WhiteTexture;
}

// Sets GL and its recorded copy side by side. Where no GL call is made, as for the fog colour, the
// copy gets an unset value instead, so that the next setter sees a difference and sends its own.
void GfxDeviceGLES::InvalidateState()
{
	ResetShadowState();
	DeviceState& s = m_State;
	s.fogMode = kFogModeDisabled;
	s.fogDensity = 0.0f;
	for (int i = 0; i < 4; ++i)
		s.fogColor[i] = kUnsetValue;
	s.fogStart = s.fogEnd = kUnsetValue;
	glDisable(GL_FOG);
	m_FogParams.fogMode = kFogModeDisabled;
	m_FogParams.density = 0.0f;

	for (int unit = 0; unit < gGraphicsCaps.maxTexUnits; ++unit)
	{
		glActiveTexture(GL_TEXTURE0 + unit);
		glDisable(GL_TEXTURE_2D);
	}
	for (UnitState& unit : s.units)
		unit.Invalidate();
	// The loop above switches units with direct GL calls, past ActivateTextureUnit, so the
	// shadow's active unit has to be written by hand.
	glActiveTexture(GL_TEXTURE0);
	m_Shadow.activeTexture = 0;

	for (int i = 0; i < kMaxSupportedVertexLights; ++i)
	{
		glDisable(GL_LIGHT0 + i);
		s.lightEnabled[i] = false;
		s.lightQuadAtten[i] = kUnsetLightValue;
		s.lightSpotAngle[i] = kUnsetLightValue;
	}
	// The shadow's starting lighting, colour material and colour are GL's.
	glDisable(GL_LIGHTING);
	glDisable(GL_COLOR_MATERIAL);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	glHint(GL_FOG_HINT, GL_NICEST);
	glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);

	// With no combiners recorded, the shortcut in SetTextureCombiners can't match, and the units
	// switched off above are set up again in full.
	s.combiners = nullptr;
	s.combinerProps = nullptr;

	m_DynamicVBO.reset();
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// Modelview comes last so that it stays the current matrix mode, the one SetProjectionMatrix
	// and BeforeDrawCall also return to.
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	m_Imm.vertices.clear();
	ResetVertexArraysGLES();
	GLES_CHECK_ERRORS();
}

// The shortcut in SetTextureCombiners compares pointers alone. When contents change behind the
// same pointers, this call is what makes the next set-up run in full.
void GfxDeviceGLES::ResetTextureCombinerCache()
{
	m_State.combiners = nullptr;
	m_State.combinerProps = nullptr;
}

// ---------------------------------------------------------------------------
// Render state

void GfxDeviceGLES::ApplyBlendState(const DeviceBlendState* state, float alphaRef)
{
	// The alpha reference is part of the key, since one state object can be used with several
	// references. A null state is recorded as well, so going back to the earlier state applies it
	// again.
	if (!SetIfChanged(m_StateObjects.blend, state, m_StateObjects.blendAlphaRef, alphaRef) || !state)
		return;
	const BlendStateDesc& desc = state->sourceState;

	// Without a colour target the mask becomes 0 and colour writes are off, whatever the state
	// asks for.
	const int mask = m_Surfaces.ActiveTargetHasColor() ? (int)desc.renderTargetWriteMask : 0;
	if (SetIfChanged(m_Shadow.colorWriteMask, mask))
		glColorMask((mask & kColorWriteR) != 0, (mask & kColorWriteG) != 0, (mask & kColorWriteB) != 0, (mask & kColorWriteA) != 0);

	const GLenum dst = GetDestinationBlendFactor((int)desc.dstBlend);
	const GLenum src = GetSourceBlendFactor((int)desc.srcBlend);
	// One and Zero give source * 1 + destination * 0, a plain overwrite, so blending is switched
	// off. A refused factor ends up the same way: it is reported and the geometry is drawn opaque.
	bool blend = !(desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero);
	if (dst == kRefusedBlendFactor)
	{
		ReportGLESError("Blend mode not supported by OpenGLES! Check destination factor", __LINE__);
		blend = false;
	}
	else if (src == kRefusedBlendFactor)
	{
		ReportGLESError("Blend mode not supported by OpenGLES! Check source factor", __LINE__);
		blend = false;
	}
	if (blend)
	{
		// ES 1.1 has one blend function for colour and alpha.
		const bool srcChanged = SetIfChanged(m_Shadow.srcBlend, (int)src);
		const bool dstChanged = SetIfChanged(m_Shadow.dstBlend, (int)dst);
		if (srcChanged || dstChanged)
			glBlendFunc(src, dst);
		// The alpha factors are recorded too, as the single glBlendFunc call has set them along
		// with the colour ones.
		m_Shadow.srcBlendAlpha = (int)src;
		m_Shadow.dstBlendAlpha = (int)dst;
		if (SetIfChanged(m_Shadow.blending, 1))
			glEnable(GL_BLEND);
	}
	else if (SetIfChanged(m_Shadow.blending, 0))
	{
		glDisable(GL_BLEND);
	}

	int alphaFunc = (int)desc.alphaTest;
	// On PowerVR a Greater test with a reference of 0.01 or less is dropped. Fragments with alpha
	// 0, which the test would have rejected, then pass it.
	if (gGraphicsCaps.isPowerVR && alphaFunc == kFuncGreater && alphaRef <= 0.01f)
		alphaFunc = kFuncDisabled;
	// Both calls run before the test because each also records its value. Joined by || in the
	// condition, the second would be skipped whenever the first reported a change, and the
	// recorded reference would go stale.
	const bool funcChanged = SetIfChanged(m_Shadow.alphaFunc, alphaFunc);
	const bool valueChanged = SetIfChanged(m_Shadow.alphaValue, alphaRef);
	if (funcChanged || valueChanged)
	{
		if (alphaFunc == kFuncDisabled)
		{
			glDisable(GL_ALPHA_TEST);
		}
		else
		{
			glAlphaFunc(kCompareFunctions[alphaFunc < kFuncCount ? alphaFunc : kFuncAlways], alphaRef);
			glEnable(GL_ALPHA_TEST);
		}
	}
	GLES_CHECK_ERRORS();
}

void GfxDeviceGLES::ApplyStencilState(const DeviceStencilState& state, int stencilRef)
{
	// Only front-face state exists on ES 1.1; the wrapping operations clamp.
	const StencilStateDesc& desc = state.sourceState;
	const auto op = [](std::uint32_t engineOp) -> GLenum {
		static const GLenum kOps[kStencilOpCount] = { GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR, GL_DECR };
		// An operation outside the table keeps the stencil value, just as a compare function
		// outside its table falls back to Always below.
		return engineOp < kStencilOpCount ? kOps[engineOp] : GL_KEEP;
	};
	glStencilFunc(kCompareFunctions[desc.stencilFuncFront < kFuncCount ? desc.stencilFuncFront : (std::uint32_t)kFuncAlways], stencilRef, desc.readMask);
	glStencilOp(op(desc.stencilFailOpFront), op(desc.stencilZFailOpFront), op(desc.stencilPassOpFront));
}

void GfxDeviceGLES::ApplyNormalization(NormalizationMode mode)
{
	if (mode == kNormalizationDisabled)
	{
		glDisable(GL_NORMALIZE);
		glDisable(GL_RESCALE_NORMAL);
	}
	else if (mode == kNormalizationScale)
	{
		// Rescaling multiplies normals by one factor taken from the modelview matrix, which
		// restores unit length just for uniform scale and unit-length input. The last branch has
		// GL normalize each normal instead.
		glDisable(GL_NORMALIZE);
		glEnable(GL_RESCALE_NORMAL);
	}
	else
	{
		glEnable(GL_NORMALIZE);
		glDisable(GL_RESCALE_NORMAL);
	}
}

// ---------------------------------------------------------------------------
// Matrices

void GfxDeviceGLES::LoadModelView()
{
	// ES 1.1 has a single modelview matrix, so view and world are multiplied here, with world
	// applied to the vertex first.
	Matrix4x4f worldView;
	MultiplyMatrices4x4(m_View, m_World, worldView);
	glMatrixMode(GL_MODELVIEW);
	glLoadMatrixf(worldView.m_Data);
}

void GfxDeviceGLES::SetWorldMatrix(const float matrix[16])
{
	CopyMatrix(matrix, m_World.m_Data);
	LoadModelView();
}

void GfxDeviceGLES::SetViewMatrix(const float matrix[16])
{
	CopyMatrix(matrix, m_View.m_Data);
	// World goes back to identity, so the view alone is the right modelview to load. Callers must
	// therefore set the view before the world matrix; the other order loses the world matrix.
	m_World.SetIdentity();
	glMatrixMode(GL_MODELVIEW);
	glLoadMatrixf(m_View.m_Data);
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
	m_Projection = matrix;
	glMatrixMode(GL_PROJECTION);
	glLoadMatrixf(matrix.m_Data);
	glMatrixMode(GL_MODELVIEW);
}

void GfxDeviceGLES::GetWorldViewMatrix(Matrix4x4f& matrix) const
{
	// Reads the modelview matrix back from GL, which returns it whatever matrix mode is current.
	glGetFloatv(GL_MODELVIEW_MATRIX, matrix.m_Data);
}

// ---------------------------------------------------------------------------
// Fixed-function material, lights, fog

void GfxDeviceGLES::SetFixedFunctionLighting(bool enabled, bool, ColorMaterialMode colorMaterial)
{
	if (SetIfChanged(m_Shadow.lighting, enabled ? 1 : 0))
	{
		if (enabled)
			glEnable(GL_LIGHTING);
		else
			glDisable(GL_LIGHTING);
	}
	if (!SetIfChanged(m_Shadow.colorMaterial, (int)colorMaterial))
		return;
	if (colorMaterial == kColorMatDisabled)
	{
		glDisable(GL_COLOR_MATERIAL);
		// GL changed them while colour material was on.
		for (int i = 0; i < 4; ++i)
			m_Shadow.matAmbient[i] = m_Shadow.matDiffuse[i] = kUnsetValue;
		return;
	}
	// ES 1.1 can have the vertex colour drive ambient and diffuse together and nothing else.
	// Another mode is reported, yet colour material is still enabled and acts in that one way.
	if (colorMaterial != kColorMatAmbientAndDiffuse)
		ReportGLESError("Unsupported color material mode (only AmbientAndDiffuse is supported by OpenGLES)!", __LINE__);
	glEnable(GL_COLOR_MATERIAL);
}

void GfxDeviceGLES::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4], float shininess)
{
	ShadowState& s = m_Shadow;
	// Alpha is fixed at 1 for ambient, specular and emission, so differences in their alpha cause
	// no GL calls. Diffuse keeps its own, because GL takes the alpha of a lit vertex from the
	// diffuse material.
	const float a[4] = { ambient[0], ambient[1], ambient[2], 1.0f };
	const float sp[4] = { specular[0], specular[1], specular[2], 1.0f };
	const float e[4] = { emissive[0], emissive[1], emissive[2], 1.0f };
	if (SetColorIfChanged(s.matAmbient, a))
		glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, a);
	if (SetColorIfChanged(s.matDiffuse, diffuse))
		glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
	if (SetColorIfChanged(s.matSpecular, sp))
		glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, sp);
	if (SetColorIfChanged(s.matEmissive, e))
		glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, e);
	// The range 0 to 1 is scaled to GL's 0 to 128, so 0.5 gives an exponent of 64. The clamp
	// matters because GL rejects values outside its range.
	if (SetIfChanged(s.matShininess, std::min(std::max(shininess, 0.0f), 1.0f)))
		glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, s.matShininess * 128.0f);
	// Colour material lets the vertex colours overwrite GL's material.
	if (s.colorMaterial == kColorMatEmission)
	{
		for (int i = 0; i < 4; ++i)
			s.matEmissive[i] = kUnsetValue;
	}
	else
	{
		for (int i = 0; i < 4; ++i)
			s.matAmbient[i] = s.matDiffuse[i] = kUnsetValue;
	}
}

void GfxDeviceGLES::ApplyColor(const float color[4])
{
	glColor4f(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES::SetLight(int index, const VertexLightData& light)
{
	if (index < 0 || index >= kMaxSupportedVertexLights)
		return;
	const GLenum gl = GL_LIGHT0 + index;
	if (!m_State.lightEnabled[index])
	{
		glEnable(gl);
		m_State.lightEnabled[index] = true;
	}
	// GL transforms the position and spot direction by the modelview matrix current at this call,
	// so that matrix has to match the space the light is given in. A w of 0 means a directional
	// light: GL wants the vector towards the light, so the stored one is negated.
	if (light.position[3] != 0.0f)
	{
		glLightfv(gl, GL_POSITION, light.position);
	}
	else
	{
		const float direction[4] = { -light.position[0], -light.position[1], -light.position[2], 0.0f };
		glLightfv(gl, GL_POSITION, direction);
	}
	if (light.spotAngle != -1.0f)
		glLightfv(gl, GL_SPOT_DIRECTION, light.spotDirection);
	glLightfv(gl, GL_DIFFUSE, light.color);
	glLightfv(gl, GL_SPECULAR, light.color);
	const float black[4] = { 0, 0, 0, 0 };
	glLightfv(gl, GL_AMBIENT, black);
	// Brightness falls as 1 / (1 + q * d * d), the linear term being left alone here: with q =
	// 0.25 a light at distance 2 has half its strength.
	if (light.quadAtten != m_State.lightQuadAtten[index])
	{
		glLightf(gl, GL_CONSTANT_ATTENUATION, 1.0f);
		glLightf(gl, GL_QUADRATIC_ATTENUATION, light.quadAtten);
		m_State.lightQuadAtten[index] = light.quadAtten;
	}
	if (light.spotAngle != m_State.lightSpotAngle[index])
	{
		if (light.spotAngle == -1.0f)
		{
			// A cutoff of 180 makes GL ignore the cone, so a spot exponent left from an earlier
			// light on this index has no effect.
			glLightf(gl, GL_SPOT_CUTOFF, 180.0f);
		}
		else
		{
			// GL measures the cutoff from the axis to the edge of the cone, half the full angle.
			// An angle of 60 gives a cutoff of 30 and an exponent of 18 - 6 = 12; from 180 degrees
			// up the exponent is 0.
			glLightf(gl, GL_SPOT_CUTOFF, light.spotAngle * 0.5f);
			glLightf(gl, GL_SPOT_EXPONENT, std::min(std::max(18.0f - 0.1f * light.spotAngle, 0.0f), 128.0f));
		}
		m_State.lightSpotAngle[index] = light.spotAngle;
	}
	GLES_CHECK_ERRORS();
}

void GfxDeviceGLES::DisableLights(int firstLight)
{
	const int end = std::min(gGraphicsCaps.maxLights, (int)kMaxSupportedVertexLights);
	const float black[4] = { 0, 0, 0, 0 };
	for (int i = std::max(firstLight, 0); i < end; ++i)
	{
		// Lights already off cost no GL call. The recorded attenuation and spot angle stay as they
		// are, since GL keeps both values while a light is disabled.
		if (!m_State.lightEnabled[i])
			continue;
		glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, black);
		glDisable(GL_LIGHT0 + i);
		m_State.lightEnabled[i] = false;
	}
}

void GfxDeviceGLES::ApplyAmbient(const float ambient[4])
{
	glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void GfxDeviceGLES::EnableFog(const GfxFogParams& fog)
{
	m_FogParams = fog;
	DeviceState& s = m_State;
	// Fog is switched on here when the mode changes to a real one. A Disabled mode doesn't touch
	// GL's switch; turning fog off is the job of DisableFog.
	if (fog.fogMode != s.fogMode && fog.fogMode > kFogModeDisabled && fog.fogMode < kFogModeCount)
	{
		glFogf(GL_FOG_MODE, (GLfloat)kFogModes[fog.fogMode]);
		glEnable(GL_FOG);
		s.fogMode = fog.fogMode;
	}
	if (fog.start != s.fogStart)
	{
		glFogf(GL_FOG_START, fog.start);
		s.fogStart = fog.start;
	}
	if (fog.end != s.fogEnd)
	{
		glFogf(GL_FOG_END, fog.end);
		s.fogEnd = fog.end;
	}
	if (fog.density != s.fogDensity)
	{
		glFogf(GL_FOG_DENSITY, fog.density);
		s.fogDensity = fog.density;
	}
	if (!SameColor(fog.color, s.fogColor))
	{
		glFogfv(GL_FOG_COLOR, fog.color);
		CopyColor(s.fogColor, fog.color);
	}
}

void GfxDeviceGLES::DisableFog()
{
	if (m_State.fogMode == kFogModeDisabled)
		return;
	glFogf(GL_FOG_DENSITY, 0.0f);
	glDisable(GL_FOG);
	m_State.fogMode = kFogModeDisabled;
	// The recorded density follows the 0 sent to GL, so the next EnableFog with another density
	// sends it. Start, end and colour remain recorded because GL still holds them.
	m_State.fogDensity = 0.0f;
	m_FogParams.fogMode = kFogModeDisabled;
	m_FogParams.density = 0.0f;
}

// ---------------------------------------------------------------------------
// Textures and combiners

TextureCombinersHandle* GfxDeviceGLES::CreateTextureCombiners(int count, const ShaderLang::TextureStage* stages, const ShaderLang::PropertySheet* props)
{
	// Null tells the caller that these stages can't run here: more stages than texture units, a
	// three-operand colour operation other than lerp, or a 3D or cube texture.
	if (count < 0 || count > gGraphicsCaps.maxTexUnits || (count > 0 && !stages))
		return nullptr;
	for (int i = 0; i < count; ++i)
	{
		const TextureCombinerFields color = DecodeTextureCombiner(stages[i].colorCombiner);
		if (color.threeOperand && color.threeOperandOp != kCombinerLerp)
			return nullptr; // no multiply-add on ES 1.1
		int dimension = -1, texGen = -1;
		ShaderLang::GetTexGenInfo(props, stages[i].textureName, dimension, texGen);
		if (dimension == kTexDim3D || dimension == kTexDimCUBE)
			return nullptr;
	}
	return new TextureCombinersHandle{ count, stages };
}

void GfxDeviceGLES::ApplyCombinerWords(int unit, std::uint32_t colorWord, std::uint32_t alphaWord)
{
	// Works on whichever texture unit is active, so the caller must have activated this one. Each
	// word is compared with the last one sent, and an unchanged word costs no GL calls.
	UnitState& u = m_State.units[unit];
	bool colorIsDot3 = false;
	if (colorWord != u.color)
	{
		const TextureCombinerFields f = DecodeTextureCombiner(colorWord);
		glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
		// A three-operand colour word can be sent as interpolation without a further check,
		// because CreateTextureCombiners refuses any other three-operand colour operation.
		glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, f.threeOperand ? GL_INTERPOLATE : CombinerOperationGL(f.operation));
		glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, kCombinerSources[f.sourceA]);
		glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, kColorOperands[f.modifierA]);
		glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, kCombinerSources[f.sourceB]);
		glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, kColorOperands[f.modifierB]);
		if (f.threeOperand)
		{
			glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, kCombinerSources[f.sourceC]);
			glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, kColorOperands[f.modifierC]);
		}
		// GL accepts no scale of 0, so a word without a positive scale gets 1.
		glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, (float)(f.scale > 0 ? f.scale : 1));
		u.color = colorWord;
		colorIsDot3 = !f.threeOperand && f.operation > 5;
	}
	if (alphaWord != u.alpha)
	{
		// A dot product writes alpha itself; the alpha word is only recorded.
		if (!colorIsDot3)
		{
			const TextureCombinerFields f = DecodeTextureCombiner(alphaWord);
			glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
			glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, f.threeOperand ? GL_INTERPOLATE : CombinerOperationGL(f.operation > 5 ? kCombinerReplace : f.operation));
			glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, kCombinerSources[f.sourceA]);
			glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, kAlphaOperands[f.modifierA | 1]);
			glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, kCombinerSources[f.sourceB]);
			glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, kAlphaOperands[f.modifierB | 1]);
			if (f.threeOperand)
			{
				glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, kCombinerSources[f.sourceC]);
				glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, kAlphaOperands[f.modifierC]);
			}
			glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, (float)(f.scale > 0 ? f.scale : 1));
		}
		u.alpha = alphaWord;
	}
}

void GfxDeviceGLES::SetTextureCombiners(const TextureCombinersHandle* combiners, const ShaderLang::PropertySheet* props)
{
	if (!combiners)
		return;
	// The vertex-lit loop draws object after object with one material: its
	// stages are already on the units.
	if (IsVertexLitLoopActive() && combiners == m_State.combiners && props == m_State.combinerProps)
	{
		++m_StateCalls.skipped;
		// The full path also ends with unit 0 active, so callers find the same unit selected
		// either way.
		ActivateTextureUnit(0);
		return;
	}
	++m_StateCalls.issued;
	m_State.combiners = combiners;
	m_State.combinerProps = props;
	// The handle may hold fewer stages than there are units. Units past the count are switched off
	// below, or textures from the previous material would still take part.
	const int count = std::min(combiners->count, gGraphicsCaps.maxTexUnits);
	for (int unit = 0; unit < gGraphicsCaps.maxTexUnits; ++unit)
	{
		UnitState& u = m_State.units[unit];
		if (unit >= count)
		{
			if (u.enabled)
			{
				ActivateTextureUnit(unit);
				glDisable(GL_TEXTURE_2D);
				u.enabled = false;
			}
			UpdateTexGenMasks(unit, false);
			continue;
		}
		const ShaderLang::TextureStage& stage = combiners->stages[unit];
		bool textured = false;
		if (ShaderLang::TexEnv* env = ShaderLang::GetTexEnvForStage(stage, props))
		{
			ShaderLang::TextureStageState state;
			ShaderLang::BuildTextureStageState(*env, stage.textureName, props, state);
			// A stage whose environment resolves to texture 0 is treated like one without any
			// environment, and gets the white texture.
			if (state.texID != 0)
			{
				ApplyTextureStage(unit, state);
				textured = true;
			}
		}
		if (!textured)
		{
			// A stage without a texture still combines (a constant colour,
			// the previous stage): white leaves its operands unchanged.
			SetTexture(unit, GetWhiteTexture(), kTexDim2D);
			SetTextureTransform(unit, kTexDim2D, kTexGenDisabled, true, nullptr);
		}
		// Texture environment calls act on the active unit, so this one is selected again whatever
		// the calls above left active.
		ActivateTextureUnit(unit);
		if (stage.constantColorSet)
		{
			// The constant is resolved from the property sheet and sent on each full pass, with no
			// comparison against the previous one.
			const Vector4f constant = ShaderLang::ResolveVectorValue(stage.constantColor, props);
			glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant.GetPtr());
		}
		ApplyCombinerWords(unit, stage.colorCombiner, stage.alphaCombiner);
	}
	ActivateTextureUnit(0);
	GLES_CHECK_ERRORS();
}

void GfxDeviceGLES::SetTexture(int unit, TextureID texture, TextureDimension)
{
	if ((unsigned)unit >= kMaxSupportedTextureUnits)
		return;
	ActivateTextureUnit(unit);
	UnitState& u = m_State.units[unit];
	// A unit with texturing off binds again, whatever it held.
	if (!u.enabled)
		m_Shadow.textures[unit].texID = -1;
	// Binding the same texture to an enabled unit again ends here. The enable further down can't
	// be missed, as a unit with texturing off had its recorded ID cleared just above.
	if (!SetIfChanged(m_Shadow.textures[unit].texID, texture))
		return;
	glEnable(GL_TEXTURE_2D);
	glBindTexture(GL_TEXTURE_2D, texture);
	u.enabled = true;
	UpdateTexGenMasks(unit, true);
}

void GfxDeviceGLES::ApplyTextureMipBias(int unit, float bias)
{
	if (!gGraphicsCaps.hasMipLevelBias)
		return;
	ActivateTextureUnit(unit);
	glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, bias);
}

void GfxDeviceGLES::SetTextureTransform(int unit, TextureDimension, TexGenMode texGen, bool identity, const float matrix[16])
{
	if ((unsigned)unit >= kMaxSupportedTextureUnits)
		return;
	// Nothing is sent to GL yet: eye-linear and sphere-map matrices depend on the view and world
	// in force at the draw. Object and eye-linear generation read the vertex position and sphere
	// mapping reads the normal, hence the two flags.
	RecordTextureTransform(unit, texGen, identity, matrix, texGen == kTexGenObject || texGen == kTexGenEyeLinear,
		texGen == kTexGenSphereMap, m_State.units[unit].enabled);
}

bool GfxDeviceGLES::IsPositionRequiredForTexGen(int unit) const
{
	if ((unsigned)unit >= kMaxSupportedTextureUnits)
		return false;
	// A recorded mode matters just while the unit is textured. A disabled unit may still carry an
	// old one, which must not make a draw ask for positions.
	return m_State.units[unit].enabled && m_Shadow.textures[unit].needsPosition;
}

bool GfxDeviceGLES::IsNormalRequiredForTexGen(int unit) const
{
	if ((unsigned)unit >= kMaxSupportedTextureUnits)
		return false;
	return m_State.units[unit].enabled && m_Shadow.textures[unit].needsNormal;
}

void GfxDeviceGLES::OnTextureDeleted(int unit)
{
	// GL may give a deleted texture's name to a new one. With the unit marked as off, the next
	// SetTexture binds even when the name is the same.
	m_State.units[unit].Invalidate();
	UpdateTexGenMasks(unit, false);
}

void GfxDeviceGLES::UploadTextureCube(TextureID, const std::uint8_t*, size_t, int, int, TextureFormat, int)
{
	ReportGLESError("Cube textures are not supported by OpenGLES!", __LINE__);
}

void GfxDeviceGLES::UploadTexture3D(TextureID, const std::uint8_t*, size_t, int, int, int, TextureFormat, int)
{
	ReportGLESError("3D textures are not supported by OpenGLES!", __LINE__);
}

void GfxDeviceGLES::SetShaders(GpuProgram* program, const ShaderLang::PropertySheet*)
{
	// A null program is accepted without a report, since it asks for the fixed-function pipeline
	// that this device runs anyway.
	if (program)
		ReportGLESError("Shaders are not supported by OpenGLES!", __LINE__);
}

void GfxDeviceGLES::DestroySubProgram(GpuProgram* program)
{
	delete program;
}

// ---------------------------------------------------------------------------
// Buffers and resources

VBO* GfxDeviceGLES::NewVBO()
{
	return new GLESVBO();
}

DynamicVBO* GfxDeviceGLES::NewDynamicVBO()
{
	return new DynamicGLESVBO();
}

void GfxDeviceGLES::ForgetDeviceObjects()
{
	// Clearing just the flag keeps the ID, so GetWhiteTexture uploads again under it. Until then
	// the destructor deletes nothing under that name.
	m_WhiteTextureUploaded = false;
}

// ---------------------------------------------------------------------------
// Draw preparation: texture-coordinate generation through texture matrices

bool GfxDeviceGLES::BeforeDrawCall(bool)
{
	// Tracks whether the texture matrix mode has been selected. It is chosen at the first unit
	// that needs a load, so a draw with nothing to update makes no matrix call at all.
	bool textureMatrixMode = false;
	for (int unit = 0; unit < gGraphicsCaps.maxTexUnits; ++unit)
	{
		UnitState& state = m_State.units[unit];
		const TextureUnitShadow& u = m_Shadow.textures[unit];
		if (!state.enabled)
			continue;
		const int texGen = u.texGen < 0 ? kTexGenDisabled : u.texGen;
		// An identity matrix that is already loaded needs no work. The view-dependent modes never
		// take this way out, because view or world may have changed since the last draw.
		if ((texGen == kTexGenDisabled || texGen == kTexGenObject) && u.identityMatrix && state.identityLoaded)
			continue;
		ActivateTextureUnit(unit);
		if (!textureMatrixMode)
		{
			glMatrixMode(GL_TEXTURE);
			textureMatrixMode = true;
		}
		switch (texGen)
		{
		case kTexGenDisabled:
		// Object generation needs no matrix beyond the unit's own, so it loads the same way as
		// plain coordinates.
		case kTexGenObject:
			if (u.identityMatrix)
			{
				glLoadIdentity();
				state.identityLoaded = true;
			}
			else
			{
				glLoadMatrixf(u.matrix.m_Data);
				state.identityLoaded = false;
			}
			break;
		case kTexGenEyeLinear:
		{
			// Read from right to left: world and view carry the coordinate into eye space, then
			// the unit's matrix maps it to the texture. A product is loaded, so the identity flag
			// must be cleared.
			const Matrix4x4f m = u.matrix * m_View * m_World;
			glLoadMatrixf(m.m_Data);
			state.identityLoaded = false;
			break;
		}
		case kTexGenSphereMap:
		{
			const Matrix4x4f m = u.matrix * SphereMapTexGenMatrix(m_View * m_World);
			glLoadMatrixf(m.m_Data);
			state.identityLoaded = false;
			break;
		}
		default:
			ReportGLESError("TexGen cube modes are not supported by OpenGLES!", __LINE__);
			// After the report the unit gets an identity matrix, so the draw goes on with
			// untransformed coordinates instead of the matrix of an earlier draw.
			glLoadIdentity();
			state.identityLoaded = true;
			break;
		}
	}
	if (textureMatrixMode)
		glMatrixMode(GL_MODELVIEW);
	return true;
}

// ---------------------------------------------------------------------------
// Immediate mode

void GfxDeviceGLES::ImmediateTexCoordAll(float x, float y, float)
{
	// Gives every texture coordinate set the same pair. The third component is dropped, as
	// ImmediateEnd hands GL two floats per set.
	for (int i = 0; i < kMaxSupportedTextureCoords; ++i)
	{
		m_Imm.current.texCoords[i][0] = x;
		m_Imm.current.texCoords[i][1] = y;
	}
}

void GfxDeviceGLES::ImmediateTexCoord(int unit, float x, float y, float)
{
	if (unit < 0 || unit >= kMaxSupportedTextureCoords)
	{
		ReportGLESError("Invalid unit for texcoord", __LINE__);
		return;
	}
	m_Imm.current.texCoords[unit][0] = x;
	m_Imm.current.texCoords[unit][1] = y;
}

void GfxDeviceGLES::ImmediateEnd()
{
	if (m_Imm.vertices.empty())
		return;
	const int count = (int)m_Imm.vertices.size();
	const int stride = (int)sizeof(ImmediateVertexGLES);
	// GL gets raw pointers into this vector, so nothing may be added to it between here and the
	// draw: growth could move the memory.
	const ImmediateVertexGLES* base = m_Imm.vertices.data();
	// With a buffer bound, GL would read the pointers below as offsets into that buffer. Unbinding
	// it makes them client memory addresses.
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	ResetVertexArraysGLES();
	glEnableClientState(GL_VERTEX_ARRAY);
	glVertexPointer(3, GL_FLOAT, stride, base->vertex);
	glEnableClientState(GL_NORMAL_ARRAY);
	glNormalPointer(GL_FLOAT, stride, base->normal);
	glEnableClientState(GL_COLOR_ARRAY);
	glColorPointer(4, GL_UNSIGNED_BYTE, stride, &base->color);
	for (int unit = 0; unit < gGraphicsCaps.maxTexUnits; ++unit)
	{
		glClientActiveTexture(GL_TEXTURE0 + unit);
		glEnableClientState(GL_TEXTURE_COORD_ARRAY);
		glTexCoordPointer(2, GL_FLOAT, stride, base->texCoords[unit]);
	}
	// The loop leaves the last unit selected for client arrays. Unit 0 is put back so that later
	// texture coordinate calls don't land on another unit.
	glClientActiveTexture(GL_TEXTURE0);

	// Loads the texture matrices for the units in use, and has to come before the draw that uses
	// them.
	BeforeDrawCall(true);
	DrawImmediateVertices(m_Imm.primitive, count, m_ImmQuadIndices);
	// The arrays are reset before the vertices are cleared, so that no later draw reads through
	// pointers into this storage. Clearing keeps the vector's capacity, and the next batch can
	// reuse it without allocating.
	ResetVertexArraysGLES();
	m_Imm.vertices.clear();
	GLES_CHECK_ERRORS();
}
