/*
 * Drives OpenGL ES 2.0 by recording state and resolving it at the draw. Setters for matrices,
 * material, lights and fog store values and dirty bits, while blend, stencil and texture calls
 * reach GL, partly filtered by a shadow of what was last sent. BeforeDrawCall then picks the
 * user's GLSL program or one generated from a key of the recorded state, makes it current and
 * uploads its values and matrices; when it returns false the draw must be skipped. The view has to
 * be set before the world matrix and the lights, because it resets the one and SetLight transforms
 * by it at once.
 */
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/TexturesGLES.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "Runtime/GfxDevice/TextureSettings.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Differs from 0, which is a valid argument to glUseProgram, so after a reset even a switch to
// program 0 is issued.
const unsigned kNoProgram = ~0u;

const GLenum kBlendFactors[kBlendCount] = {
	GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA,
	GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA,
};

const GLenum kBlendOps[kBlendOpCount] = {
	GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT, GL_MAX_EXT,
};

// The table follows the order of the blend mode enumeration; a value past its end falls back to
// GL_ONE instead of reading outside it.
GLenum BlendFactor(std::uint32_t mode)
{
	return mode < kBlendCount ? kBlendFactors[mode] : GL_ONE;
}

GLenum BlendOpGL(std::uint32_t op)
{
	return op < kBlendOpCount ? kBlendOps[op] : GL_FUNC_ADD;
}

Vector4f AsVector4(const float* c)
{
	return Vector4f(c[0], c[1], c[2], c[3]);
}

void CopyColor(float* dst, const float* src)
{
	dst[0] = src[0];
	dst[1] = src[1];
	dst[2] = src[2];
	dst[3] = src[3];
}

Matrix4x4f WithoutTranslation(const Matrix4x4f& m)
{
	Matrix4x4f r = m;
	// Matrices are stored by columns, so elements 12 to 14 are the translation.
	r.m_Data[12] = r.m_Data[13] = r.m_Data[14] = 0.0f;
	return r;
}

// For a world matrix this is the scale along one axis: a column of (0, 2, 0) gives 2.
float ColumnLength(const Matrix4x4f& m, int column)
{
	const float* c = m.m_Data + column * 4;
	return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

// Fills gGraphicsCaps for the current ES 2.0 context.
void InitGLES20Caps()
{
	GraphicsCaps& caps = gGraphicsCaps;
	caps = GraphicsCaps();
	DetectGLStringsAndVideoMemory();

	caps.shaderCaps = 30;
	caps.maxLights = 4;
	caps.hasPixelLitRenderPaths = true;

	DetectAnisotropicFilteringCaps();

	// Keeps 8 if the query fails, since GL then leaves the variable alone. The clamp gives 1 to 8
	// units: a driver that reports 32 is used with 8.
	GLint units = 8;
	glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
	units = std::min(std::max(units, 1), 8);
	caps.maxTexImageUnits = caps.maxTexCoords = caps.maxTexUnits = units;

	GLint value = 0;
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
	caps.maxTextureSize = value;
	glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &value);
	caps.maxCubeMapSize = value;
	glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &value);
	caps.maxRenderTextureSize = value;

	caps.hasMipLevelBias = QueryGLExtension("GL_EXT_texture_lod_bias");
	caps.hasMipMaxLevel = QueryGLExtension("GL_APPLE_texture_max_level");
	caps.hasMultiSample = QueryGLExtension("GL_APPLE_framebuffer_multisample");
	caps.hasBlendSquare = true;
	caps.hasSeparateAlphaBlend = true;
	caps.hasBlendMinMax = QueryGLExtension("GL_EXT_blend_minmax");

	caps.npotRestriction = (QueryGLExtension("GL_OES_texture_npot") || QueryGLExtension("GL_ARB_texture_non_power_of_two")) ? 2 : 1;

	caps.hasRenderToTexture = true;
	caps.hasRenderToCubemap = true;
	caps.hasCubeTexture = true;
	caps.has3DTexture = false;
	caps.hasStencil = caps.hasTwoSidedStencil = QueryGLExtension("GL_OES_packed_depth_stencil");

	DetectTextureFormatCaps(QueryGLExtension("GL_CHROMIUM_texture_compression_dxt3"), QueryGLExtension("GL_CHROMIUM_texture_compression_dxt5"),
		QueryGLExtension("GL_APPLE_texture_format_BGRA8888"));
	ProbeRenderTextureFormats();
	caps.hasNativeDepthTexture = QueryGLExtension("GL_OES_depth_texture") || QueryGLExtension("GL_GOOGLE_depth_texture");
	caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.hasNativeDepthTexture;
	caps.hasStencilInDepthTexture = caps.hasStencil && caps.hasNativeDepthTexture;

	caps.hasGLSLPrograms = true;
	caps.has24bitDepth = QueryGLExtension("GL_OES_depth24");
	// An extension counts only if its entry point was found too, so LoadGLESEntryPoints has to run
	// before this function.
	caps.hasVertexArrayObject = QueryGLExtension("GL_OES_vertex_array_object") && gGLES.genVertexArrays;
	caps.hasMapBuffer = QueryGLExtension("GL_OES_mapbuffer") && gGLES.mapBuffer;
	caps.isIPad2OnIOS43 = false; // no such device here
	const std::string& renderer = caps.rendererString;
	caps.isPowerVR = renderer.find("PowerVR") != std::string::npos;
	caps.isAdreno = renderer.find("Adreno") != std::string::npos;
	caps.isPowerVROrAdreno = caps.isPowerVR || caps.isAdreno;
	caps.isMali = renderer.find("Mali") != std::string::npos;
	caps.isTegra = renderer.find("Tegra") != std::string::npos;
	// Mesa's software rasterizers validate every array of a newly bound array
	// object at its draw just as they do new pointers, and each of a scene's
	// many array objects is a large block of cold driver memory: binding the
	// buffers and pointers costs them less per draw.
	caps.useVertexArrayObjects = caps.hasVertexArrayObject && !caps.isSoftwareRasterizer;
	caps.useDynamicVBOForImmediate = true;
	GLint attribs = 16;
	glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attribs);
	caps.maxVertexAttribs = attribs;
	GLES_CHECK_ERRORS();
}

} // namespace

// Returns null unless an ES 2.0 context is current and answers a version query. The order matters:
// capability detection reads the loaded entry points, and the device reads the capabilities.
GfxDevice* CreateGLES20GfxDevice()
{
	if (GLContext::GetAPI(GLContext::GetCurrentContext()) != GLContext::kGLES2 || !glGetString(GL_VERSION))
		return nullptr;
	LoadGLESEntryPoints(true);
	InitGLES20Caps();
	return new GfxDeviceGLES20();
}

GfxDeviceGLES20& GetGfxDeviceGLES20()
{
	// The cast is unchecked, so the active device must be the ES 2.0 one.
	return static_cast<GfxDeviceGLES20&>(GetGfxDevice());
}

// ---------------------------------------------------------------------------
// Construction and state reset

void GfxDeviceGLES20::UnitState::Invalidate()
{
	texDim = kTexDimNone;
	color = 0;
	alpha = 0;
	// No valid colour has negative components, so this marks the constant as not set yet.
	constantColor[0] = constantColor[1] = constantColor[2] = constantColor[3] = -1.0f;
}

// Starts with all four dirty bits set. Bits 1 and 2 mean that m_WorldView is out of date after a
// world or view change, and bit 8 means the same for m_ViewProjection.
GfxDeviceGLES20::GfxDeviceGLES20()
	: GfxDeviceGLESImmediate(true), m_MatrixDirty(15), m_UserProgram(nullptr), m_UserProperties(nullptr), m_LastFixedFunctionProgram(nullptr)
{
	m_State = DeviceState();
	for (UnitState& unit : m_State.units)
		unit.Invalidate();
	m_ImmQuadIndexBuffer = 0;
	// A new context has no arrays enabled. The mask has to say so before InvalidateState resets
	// the vertex arrays.
	gVertexClientStateMaskGLES20 = 0;

	ConsolePrintf("Creating OpenGLES2.0 graphics device\n");
	m_Stats.ResetFrame();
	InvalidateState();
	m_Renderer = kGfxRendererOpenGLES20;
	m_UsesOpenGLTextureCoords = true;
	m_UsesHalfTexelOffset = false;
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
	// GL objects belong to this device's context: release them while it is current.
	while (VBO* vbo = GetFirstVBO())
		DeleteVBO(vbo);
	// This points into the cache, so it is cleared before the cache deletes its programs.
	m_LastFixedFunctionProgram = nullptr;
	m_FixedFunctionCache.DeleteAll();
	m_GlslProgramCache.DeleteAll();
	if (m_ImmQuadIndexBuffer)
		glDeleteBuffers(1, &m_ImmQuadIndexBuffer);
	m_DynamicVBO.reset();
	glUseProgram(0);
}

// Drops what is remembered about GL's state, so that later calls are sent again and not skipped as
// repeats. Vertices gathered for an unfinished immediate batch are dropped as well.
void GfxDeviceGLES20::ResetGLStateCache()
{
	ResetShadowState();
	DeviceState& s = m_State;
	s.separateSpecular = false;
	for (UnitState& unit : s.units)
		unit.Invalidate();
	s.textureCount = 0;
	s.vertexLightCount = 0;
	for (int i = 0; i < kMaxSupportedVertexLights; ++i)
		s.vertexLightTypes[i] = kLightTypeDirectional;
	s.vertexColorsPresent = true;
	s.currentProgram = kNoProgram;
	m_Imm.vertices.clear();
	ResetVertexArraysGLES20();
}

// Goes further than ResetGLStateCache: it also puts fog, the derived matrices and the built-in
// shader values back to their starting values.
void GfxDeviceGLES20::InvalidateState()
{
	m_FogParams.fogMode = kFogModeUnset;
	for (int i = 0; i < 4; ++i)
		m_FogParams.color[i] = -1.0f;
	m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

	ResetGLStateCache();

	m_DeviceProjection.SetIdentity();
	m_WorldView.SetIdentity();
	m_MatrixDirty = 15;

	BuiltinShaderParamValues& values = m_BuiltinParamValues;
	values.SetVectorParam(kShaderVecFFColor, Vector4f(1, 1, 1, 1));
	// This loop and the two below rely on the parameter indices of each group being consecutive.
	for (int i = kShaderVecFFMatEmission; i <= kShaderVecFFMatShininess; ++i)
		values.SetVectorParam(i, Vector4f(1, 1, 1, 1));
	for (int i = kShaderVecFFTextureEnvColor0; i < kShaderVecFFTextureEnvColor0 + 8; ++i)
		values.SetVectorParam(i, Vector4f::zero);
	for (int i = kShaderVecFFAlphaTestRef; i <= kShaderVecFFFogParams; ++i)
		values.SetVectorParam(i, Vector4f::zero);
	GLES_CHECK_ERRORS();
}

// ---------------------------------------------------------------------------
// Render state

void GfxDeviceGLES20::ApplyBlendState(const DeviceBlendState* state, float alphaRef)
{
	// The alpha reference is compared along with the state object, so the same state with a new
	// reference is applied again. A null state is recorded but sends nothing.
	if (!SetIfChanged(m_StateObjects.blend, state, m_StateObjects.blendAlphaRef, alphaRef) || !state)
		return;
	ShadowState& s = m_Shadow;
	const BlendStateDesc& desc = state->sourceState;
	const bool blendingOff = desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero &&
		desc.srcBlendAlpha == kBlendOne && desc.dstBlendAlpha == kBlendZero;

	int mask = m_Surfaces.ActiveTargetHasColor() ? (int)desc.renderTargetWriteMask : 0;
	if (gGraphicsCaps.isIPad2OnIOS43 && !blendingOff && mask != 0 && mask != kColorWriteAll)
	{
		GLint framebuffer = 0;
		glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
		if (GLContext::NeedsMSAAResolve((unsigned)framebuffer))
			mask = kColorWriteAll;
	}
	if (SetIfChanged(s.colorWriteMask, mask))
		glColorMask((mask & kColorWriteR) != 0, (mask & kColorWriteG) != 0, (mask & kColorWriteB) != 0, (mask & kColorWriteA) != 0);

	if (blendingOff)
	{
		if (SetIfChanged(s.blending, 0))
			glDisable(GL_BLEND);
	}
	else
	{
		const int src = BlendFactor(desc.srcBlend), dst = BlendFactor(desc.dstBlend);
		const int srcA = BlendFactor(desc.srcBlendAlpha), dstA = BlendFactor(desc.dstBlendAlpha);
		// Each comparison also stores the new value, so all four run before the test. Joined
		// directly with ||, the first change would skip the rest and leave their shadows out of
		// date.
		const bool srcChanged = SetIfChanged(s.srcBlend, src);
		const bool dstChanged = SetIfChanged(s.dstBlend, dst);
		const bool srcAChanged = SetIfChanged(s.srcBlendAlpha, srcA);
		const bool dstAChanged = SetIfChanged(s.dstBlendAlpha, dstA);
		if (srcChanged || dstChanged || srcAChanged || dstAChanged)
			glBlendFuncSeparate(src, dst, srcA, dstA);
		if (gGraphicsCaps.hasBlendMinMax)
		{
			const int op = BlendOpGL(desc.blendOp), opA = BlendOpGL(desc.blendOpAlpha);
			const bool opChanged = SetIfChanged(s.blendOp, op);
			const bool opAChanged = SetIfChanged(s.blendOpAlpha, opA);
			if (opChanged || opAChanged)
				glBlendEquationSeparate(op, opA);
		}
		if (SetIfChanged(s.blending, 1))
			glEnable(GL_BLEND);
	}

	// The alpha test runs in the generated programs: only recorded.
	int alphaFunc = (int)desc.alphaTest;
	// On these GPUs a "greater" test with a reference up to 0.01 is dropped, so the generated
	// shader has no discard. With 0.005, pixels of alpha 0 are then drawn rather than rejected.
	if (gGraphicsCaps.isPowerVROrAdreno && alphaFunc == kFuncGreater && alphaRef <= 0.01f)
		alphaFunc = kFuncDisabled;
	s.alphaFunc = alphaFunc;
	s.alphaValue = alphaRef;
	GLES_CHECK_ERRORS();
}

void GfxDeviceGLES20::ApplyStencilState(const DeviceStencilState& state, int stencilRef)
{
	const StencilStateDesc& desc = state.sourceState;
	if (gGraphicsCaps.hasTwoSidedStencil)
	{
		glStencilFuncSeparate(GL_FRONT, state.glFuncFront, stencilRef, desc.readMask);
		glStencilOpSeparate(GL_FRONT, state.glFailFront, state.glZFailFront, state.glPassFront);
		glStencilFuncSeparate(GL_BACK, state.glFuncBack, stencilRef, desc.readMask);
		glStencilOpSeparate(GL_BACK, state.glFailBack, state.glZFailBack, state.glPassBack);
	}
	else
	{
		// Without two-sided support, the front settings apply to both faces.
		glStencilFunc(state.glFuncFront, stencilRef, desc.readMask);
		glStencilOp(state.glFailFront, state.glZFailFront, state.glPassFront);
	}
}

// ---------------------------------------------------------------------------
// Matrices

void GfxDeviceGLES20::SetWorldMatrix(const float matrix[16])
{
	CopyMatrix(matrix, m_World.m_Data);
	// The view-projection product stays valid, so drawing many objects in one view computes it
	// once.
	m_MatrixDirty |= 1;
}

void GfxDeviceGLES20::SetViewMatrix(const float matrix[16])
{
	CopyMatrix(matrix, m_View.m_Data);
	// A new view discards the world matrix, so callers set the world after the view.
	m_World.SetIdentity();
	m_MatrixDirty |= 1 | 2 | 8;
}

void GfxDeviceGLES20::SetProjectionMatrix(const Matrix4x4f& matrix)
{
	m_Projection = matrix;
	m_DeviceProjection = matrix;
	m_MatrixDirty |= 4 | 8;
}

// Multiplies on first use after a change and clears bits 1 and 2, so later readers in the same
// draw get the stored product.
const Matrix4x4f& GfxDeviceGLES20::WorldView()
{
	if (m_MatrixDirty & 3)
	{
		MultiplyMatrices4x4(m_View, m_World, m_WorldView);
		m_MatrixDirty &= ~3;
	}
	return m_WorldView;
}

void GfxDeviceGLES20::GetWorldViewMatrix(Matrix4x4f& matrix) const
{
	// Being const, this cannot refresh the stored product; it computes into the caller's matrix
	// and leaves the dirty bits as they are.
	if (m_MatrixDirty & 3)
		MultiplyMatrices4x4(m_View, m_World, matrix);
	else
		matrix = m_WorldView;
}

// ---------------------------------------------------------------------------
// Fixed-function material and colour

void GfxDeviceGLES20::SetFixedFunctionLighting(bool enabled, bool separateSpecular, ColorMaterialMode colorMaterial)
{
	// Lighting runs in the generated programs: only recorded.
	SetIfChanged(m_Shadow.lighting, enabled ? 1 : 0);
	SetIfChanged(m_Shadow.colorMaterial, (int)colorMaterial);
	// Has no GL counterpart; it reaches the shader as specularEnabled in the key.
	m_State.separateSpecular = separateSpecular;
}

// Alpha is forced to 1 except for diffuse, whose alpha becomes the lit vertex alpha. Shininess is
// kept in 0..1 here and scaled to an exponent in BeforeDrawCall.
void GfxDeviceGLES20::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4], float shininess)
{
	ShadowState& s = m_Shadow;
	const float a[4] = { ambient[0], ambient[1], ambient[2], 1.0f };
	const float sp[4] = { specular[0], specular[1], specular[2], 1.0f };
	const float e[4] = { emissive[0], emissive[1], emissive[2], 1.0f };
	SetColorIfChanged(s.matAmbient, a);
	SetColorIfChanged(s.matDiffuse, diffuse);
	SetColorIfChanged(s.matSpecular, sp);
	SetColorIfChanged(s.matEmissive, e);
	SetIfChanged(s.matShininess, std::min(std::max(shininess, 0.0f), 1.0f));
}

// ---------------------------------------------------------------------------
// Textures

TextureCombinersHandle* GfxDeviceGLES20::CreateTextureCombiners(int count, const ShaderLang::TextureStage* stages, const ShaderLang::PropertySheet*)
{
	// Each stage needs a texture coordinate attribute at location 3 + stage.
	if (count < 0 || count + 3 >= gGraphicsCaps.maxVertexAttribs || (count > 0 && !stages))
		return nullptr;
	// With 16 attributes, 12 stages is the most accepted, as 12 + 3 is still below 16. The handle
	// is built from the caller's pointer and SetTextureCombiners reads the stages through it, so
	// they have to outlive the handle.
	return new TextureCombinersHandle{ count, stages };
}

void GfxDeviceGLES20::SetTextureCombiners(const TextureCombinersHandle* combiners, const ShaderLang::PropertySheet* props)
{
	if (!combiners)
		return;
	const int count = std::min(combiners->count, gGraphicsCaps.maxTexUnits);
	// Set before the stages are applied, because SetTexture forces a new bind for a unit at or
	// beyond this count.
	m_State.textureCount = count;
	for (int i = 0; i < count; ++i)
	{
		const ShaderLang::TextureStage& stage = combiners->stages[i];
		if (ShaderLang::TexEnv* env = ShaderLang::GetTexEnvForStage(stage, props))
		{
			ShaderLang::TextureStageState state;
			ShaderLang::BuildTextureStageState(*env, stage.textureName, props, state);
			ApplyTextureStage(i, state);
		}
		UnitState& unit = m_State.units[i];
		const Vector4f constant = ShaderLang::ResolveVectorValue(stage.constantColor, props);
		CopyColor(unit.constantColor, constant.GetPtr());
		unit.color = stage.colorCombiner;
		unit.alpha = stage.alphaCombiner;
	}
	for (int i = count; i < gGraphicsCaps.maxTexUnits; ++i)
		UpdateTexGenMasks(i, false);
	// Choosing combiners selects the fixed-function path, so a program set earlier no longer
	// applies.
	m_UserProgram = nullptr;
	ActivateTextureUnit(0);
}

void GfxDeviceGLES20::SetTexture(int unit, TextureID texture, TextureDimension dim)
{
	// The cast turns a negative unit into a large number, so one comparison rejects both ends.
	if ((unsigned)unit >= kMaxSupportedTextureUnits)
		return;
	ActivateTextureUnit(unit);
	TextureUnitShadow& u = m_Shadow.textures[unit];
	// A unit beyond the current stages binds again, whatever it held.
	if (unit >= m_State.textureCount)
		u.texID = -1;
	if (SetIfChanged(u.texID, texture))
	{
		if (dim == kTexDim2D)
			glBindTexture(GL_TEXTURE_2D, texture);
		else if (dim == kTexDimCUBE)
			glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
		m_State.units[unit].texDim = dim;
	}
	// Binding beyond the current stages extends them: unit 3 with a count of 2 makes it 4, and the
	// generated key then covers four units.
	m_State.textureCount = std::max(m_State.textureCount, unit + 1);
	if (u.texGen == kTexGenUnset)
		u.texGen = kTexGenDisabled;
	UpdateTexGenMasks(unit, true);
}

void GfxDeviceGLES20::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity, const float matrix[16])
{
	if ((unsigned)unit >= kMaxSupportedTextureUnits)
		return;
	RecordTextureTransform(unit, texGen, identity, matrix, TexGenNeedsPosition(texGen), TexGenNeedsNormal(texGen), true);
}

bool GfxDeviceGLES20::IsPositionRequiredForTexGen(int unit) const
{
	// Generated coordinates belong to the fixed-function path; a user program reads its own
	// attributes, so nothing extra is needed for it.
	if (m_UserProgram || unit < 0 || unit >= m_State.textureCount)
		return false;
	return m_Shadow.textures[unit].needsPosition;
}

bool GfxDeviceGLES20::IsNormalRequiredForTexGen(int unit) const
{
	if (m_UserProgram || unit < 0 || unit >= m_State.textureCount)
		return false;
	return m_Shadow.textures[unit].needsNormal;
}

bool GfxDeviceGLES20::IsPositionRequiredForTexGenAnyUnit() const
{
	return !m_UserProgram && m_Shadow.positionTexGen != 0;
}

bool GfxDeviceGLES20::IsNormalRequiredForTexGenAnyUnit() const
{
	return !m_UserProgram && m_Shadow.normalTexGen != 0;
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const std::uint8_t* data, size_t dataSize, int faceDataSize, int size,
	TextureFormat format, int mipCount)
{
	// The contents are about to change, so a record that this texture is white must go first, or
	// draws would keep replacing it with a constant.
	ForgetWhiteTexture(texture);
	UploadTextureCubeGLES(*this, texture, data, dataSize, faceDataSize, size, format, mipCount);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const std::uint8_t*, size_t, int, int, int, TextureFormat, int)
{
	ErrorString("3D textures are not supported by OpenGLES!");
}

// ---------------------------------------------------------------------------
// Programs, lights, fog

void GfxDeviceGLES20::SetShaders(GpuProgram* program, const ShaderLang::PropertySheet* props)
{
	// Null or a program of another kind selects the generated programs. The property sheet is kept
	// by pointer and read at the draw, so it has to live until then.
	m_UserProgram = (program && program->GetKind() == kGpuProgramGLSL) ? static_cast<GlslGpuProgramGLES20*>(program) : nullptr;
	m_UserProperties = props;
}

void GfxDeviceGLES20::DestroySubProgram(GpuProgram* program)
{
	if (!program)
		return;
	// Cleared before the delete, so the next draw does not go through a dangling pointer.
	if (program == m_UserProgram)
		m_UserProgram = nullptr;
	delete program;
}

void GfxDeviceGLES20::UseGLProgram(unsigned program)
{
	if (program == m_State.currentProgram)
	{
		++m_StateCalls.skipped;
		return;
	}
	++m_StateCalls.issued;
	glUseProgram(program);
	m_State.currentProgram = program;
}

// For a program whose name is going away. GL may give the name to a new program, and UseGLProgram
// would then skip a switch that is needed.
void GfxDeviceGLES20::ForgetGLProgram(unsigned program)
{
	if (program == m_State.currentProgram)
		m_State.currentProgram = kNoProgram;
}

void GfxDeviceGLES20::DisableLights(int firstLight)
{
	m_State.vertexLightCount = std::min(std::max(firstLight, 0), gGraphicsCaps.maxLights);
	// Black lights add nothing. This matters when a key rounds its light count up to 4 and the
	// shader also evaluates the slots that are not in use.
	for (int i = m_State.vertexLightCount; i < 4; ++i)
	{
		m_BuiltinParamValues.SetVectorParam(kShaderVecLight0Diffuse + i, Vector4f::zero);
		m_BuiltinParamValues.SetVectorParam(kShaderVecLight0Position + i, Vector4f(0, 0, 1, 0));
	}
}

void GfxDeviceGLES20::SetLight(int index, const VertexLightData& light)
{
	if (index < 0 || index > 3)
		return;
	BuiltinShaderParamValues& values = m_BuiltinParamValues;
	values.SetVectorParam(kShaderVecLight0Diffuse + index, Vector4f(light.color[0], light.color[1], light.color[2], light.color[3]));

	const Vector3f position(light.position[0], light.position[1], light.position[2]);
	if (light.type == kLightTypeDirectional)
	{
		// Uses the view matrix of this moment, so lights must be set again after the view changes.
		// The sign is flipped because the shader wants the direction towards the light, and w 0
		// marks it as a direction.
		const Vector3f d = m_View.MultiplyVector3(position);
		values.SetVectorParam(kShaderVecLight0Position + index, Vector4f(-d.x, -d.y, -d.z, 0.0f));
	}
	else
	{
		const Vector3f p = m_View.MultiplyPoint3(position);
		values.SetVectorParam(kShaderVecLight0Position + index, Vector4f(p.x, p.y, p.z, 1.0f));
	}

	// The default for a light that is not a spot: with -1 and 1 the shader's cone term clamps to
	// 1. The third component is the quadratic falloff.
	Vector4f atten(-1.0f, 1.0f, light.quadAtten, 0.0f);
	if (light.spotAngle > 0.0f)
	{
		const Vector3f d = m_View.MultiplyVector3(Vector3f(light.spotDirection[0], light.spotDirection[1], light.spotDirection[2]));
		values.SetVectorParam(kShaderVecLight0SpotDirection + index, Vector4f(-d.x, -d.y, -d.z, 0.0f));
		// Full strength reaches a quarter of the spot angle from the axis, and the light ends at
		// half of it. For 60 degrees that is cos 15 = 0.966 and cos 30 = 0.866, so atten.y is
		// about 10. The division is guarded for angles so small that both cosines are equal.
		const float angle = light.spotAngle / 360.0f * 2.0f * 3.1415927f;
		const float cosHalf = std::cos(angle * 0.5f);
		const float cosQuarter = std::cos(angle * 0.25f);
		const float difference = cosQuarter - cosHalf;
		atten.x = cosHalf;
		atten.y = difference != 0.0f ? 1.0f / difference : 1.0f;
	}
	else
	{
		values.SetVectorParam(kShaderVecLight0SpotDirection + index, Vector4f(0, 0, 1, 0));
	}
	values.SetVectorParam(kShaderVecLight0Atten + index, atten);
	m_State.vertexLightTypes[index] = light.type;
}

void GfxDeviceGLES20::ApplyAmbient(const float ambient[4])
{
	m_BuiltinParamValues.SetVectorParam(kShaderVecLightModelAmbient, Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
}

void GfxDeviceGLES20::EnableFog(const GfxFogParams& fog)
{
	m_FogParams = fog;
}

void GfxDeviceGLES20::DisableFog()
{
	// A mode that is unset or already disabled is left as it is.
	if (m_FogParams.fogMode > kFogModeDisabled)
	{
		m_FogParams.fogMode = kFogModeDisabled;
		m_FogParams.density = 0.0f;
	}
}

// ---------------------------------------------------------------------------
// Buffers and resources

VBO* GfxDeviceGLES20::NewVBO()
{
	return new GLES2VBO();
}

DynamicVBO* GfxDeviceGLES20::NewDynamicVBO()
{
	return new DynamicGLES2VBO();
}

void GfxDeviceGLES20::ReloadResources()
{
	// Before the shaders are read again: a program of the lost context must
	// neither wait for them nor be handed to them.
	m_GlslProgramCache.ForgetAll();
	GfxDeviceGLESCommon::ReloadResources();
}

void GfxDeviceGLES20::ForgetDeviceObjects()
{
	// The generated programs' names died with the context; deleting them now
	// could hit objects made since, so they are only forgotten.
	m_LastFixedFunctionProgram = nullptr;
	m_FixedFunctionCache.ForgetAll();
	// ImmediateEnd makes the quad index buffer again when it finds 0 here.
	m_ImmQuadIndexBuffer = 0;
}

// ---------------------------------------------------------------------------
// Draw preparation

FixedFunctionStateGLES20 GfxDeviceGLES20::BuildFixedFunctionState() const
{
	// The constructor zeroes the whole object, padding and unused units included, which lets
	// BeforeDrawCall compare keys with memcmp.
	FixedFunctionStateGLES20 key;
	const DeviceState& s = m_State;
	const ShadowState& shadow = m_Shadow;
	if (shadow.lighting == 1)
	{
		key.lightingEnabled = 1;
		key.specularEnabled = s.separateSpecular ? 1 : 0;
		bool allDirectional = true;
		for (int i = 0; i < s.vertexLightCount; ++i)
			if (s.vertexLightTypes[i] != kLightTypeDirectional)
				allDirectional = false;
		key.onlyDirectionalLights = allDirectional ? 1 : 0;
		// Directional sets keep their exact count. With a point or spot light among them the count
		// is rounded up to 4, so 1, 2 or 3 lights share one shader: (2 + 3) / 4 * 4 = 4.
		// DisableLights blackens the slots in between.
		key.lightCount = (std::uint8_t)(allDirectional ? s.vertexLightCount : (s.vertexLightCount + 3) / 4 * 4);
		if (shadow.colorMaterial == kColorMatAmbientAndDiffuse)
			key.colorMaterialAmbientAndDiffuse = 1;
		else if (shadow.colorMaterial == kColorMatEmission)
			key.colorMaterialEmission = 1;
		else if (shadow.colorMaterial != kColorMatDisabled)
			ErrorString("Unsupported color material mode");
	}
	key.useUniformInsteadOfVertexColor = s.vertexColorsPresent ? 0 : 1;
	key.texUnitCount = s.textureCount;
	for (int i = 0; i < s.textureCount; ++i)
	{
		const UnitState& u = s.units[i];
		const int texGen = shadow.textures[i].texGen;
		key.texUnitCube[i] = u.texDim == kTexDimCUBE ? 1 : 0;
		key.texUnitColorCombiner[i] = u.color;
		key.texUnitAlphaCombiner[i] = u.alpha;
		key.texUnitGen[i] = texGen < 0 ? kTexGenDisabled : texGen;
		// A white texture (a material's untextured default) reads 1 where it
		// is bound: its coordinates, whatever their generation, change nothing.
		if (u.texDim == kTexDim2D && IsWhiteTexture(shadow.textures[i].texID))
		{
			// Clearing the generation mode is required, not just tidy: the fragment text would
			// otherwise read a varying that is not declared for a white unit.
			key.texUnitWhite[i] = 1;
			key.texUnitGen[i] = kTexGenDisabled;
		}
	}
	key.fogMode = (std::uint8_t)(m_FogParams.fogMode > 0 ? m_FogParams.fogMode : 0);
	const int alpha = shadow.alphaFunc;
	key.alphaTest = (std::uint8_t)((alpha <= kFuncNever || alpha == kFuncAlways || alpha >= kFuncCount) ? (int)kFuncDisabled : alpha);
	return key;
}

// Gives the matrix the vertex shader applies to the unit's coordinates, which are positions or
// normals when they are generated. In the products below the unit's own matrix is applied last.
void GfxDeviceGLES20::ComputeTextureMatrix(int unit, Matrix4x4f& out)
{
	const TextureUnitShadow& u = m_Shadow.textures[unit];
	const Matrix4x4f& unitMatrix = u.matrix;
	switch (u.texGen)
	{
	case kTexGenUnset:
	case kTexGenDisabled:
	case kTexGenObject:
		out = unitMatrix;
		break;
	case kTexGenSphereMap:
	{
		out = unitMatrix * SphereMapTexGenMatrix(WorldView());
		break;
	}
	case kTexGenEyeLinear:
		out = unitMatrix * WorldView();
		break;
	case kTexGenCubeReflect:
	case kTexGenCubeNormal:
	{
		// Normals need rotation without translation or scale. The length of the world matrix's
		// first column stands for its scale, so a uniform scale of 2 is cancelled by 0.5. A zero
		// column leaves the matrix unscaled.
		out = WithoutTranslation(WorldView());
		const float length = ColumnLength(m_World, 0);
		const float inv = length > 0.0f ? 1.0f / length : 1.0f;
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 3; ++r)
				out.m_Data[c * 4 + r] *= inv;
		break;
	}
	default:
		ReportMessageString(Format("Unknown TexGen mode %d", u.texGen), 0, __FILE__, __LINE__, kError);
		out = Matrix4x4f::identity;
		break;
	}
}

namespace
{
void SendMatrix4(int matrix, int location, const float* value, MatrixUniformShadowGLES20* shadow)
{
	// A null shadow means that nothing is remembered for the program, so the matrix is sent
	// unconditionally.
	if (!shadow || shadow->Changed(matrix, value, 16))
	{
		CountGLSLUniformCall();
		glUniformMatrix4fv(location, 1, GL_FALSE, value);
	}
}

void SendMatrix3(int matrix, int location, const float* m4, float scale, MatrixUniformShadowGLES20* shadow)
{
	// Takes the upper left 3x3 part, skipping elements 3, 7 and 11 and the translation. The shadow
	// compares the scaled result, so a new scale alone also causes an upload.
	const float m3[9] = { m4[0] * scale, m4[1] * scale, m4[2] * scale, m4[4] * scale, m4[5] * scale, m4[6] * scale,
		m4[8] * scale, m4[9] * scale, m4[10] * scale };
	if (!shadow || shadow->Changed(matrix, m3, 9))
	{
		CountGLSLUniformCall();
		glUniformMatrix3fv(location, 1, GL_FALSE, m3);
	}
}


// Sets bit i for each matrix the program has a location for; a negative index means it does not
// use that matrix.
std::uint32_t BuiltinMatrixMaskOf(const BuiltinMatrixParamIndices& indices)
{
	std::uint32_t mask = 0;
	for (int i = 0; i < kShaderMatCount; ++i)
		if (indices.mat[i].gpuIndex >= 0)
			mask |= 1u << i;
	return mask;
}
} // namespace

void GfxDeviceGLES20::ApplyBuiltinMatrices(const BuiltinMatrixParamIndices& indices, std::uint32_t mask,
	MatrixUniformShadowGLES20* shadow)
{
	// The matrices the device keeps are sent from where they are; only the
	// others are made in `m`.
	Matrix4x4f m;
	// Visits the set bits from the lowest up, as mask & (mask - 1) clears the lowest one: 1010 in
	// binary handles matrix 1, then 3. Matrices the program does not use cost nothing.
	for (; mask != 0; mask &= mask - 1)
	{
		const int i = __builtin_ctz(mask);
		const BuiltinMatrixParamIndex& index = indices.mat[i];
		const float* value;
		switch (i)
		{
		case kShaderMatMVP:
			// Projection times view is shared by all objects of a view, so it is refreshed only
			// when one of the two has changed. The product with the world matrix is made for each
			// draw.
			if (m_MatrixDirty & 8)
			{
				MultiplyMatrices4x4(m_DeviceProjection, m_View, m_ViewProjection);
				m_MatrixDirty &= ~8;
			}
			MultiplyMatrices4x4(m_ViewProjection, m_World, m_MVP);
			value = m_MVP.m_Data;
			break;
		case kShaderMatModelView: value = WorldView().m_Data; break;
		case kShaderMatProj: value = m_DeviceProjection.m_Data; break;
		case kShaderMatWorld: value = m_World.m_Data; break;
		case kShaderMatTransMV:
			TransposeMatrix4x4(WorldView(), m);
			value = m.m_Data;
			break;
		case kShaderMatInvTransMV:
			Matrix4x4f::Invert(WorldView(), m);
			TransposeMatrix4x4(m, m);
			value = m.m_Data;
			break;
		case kShaderMatInvWorld:
		{
			// Works on a copy, because the stored world matrix must keep its scale for the other
			// cases.
			Matrix4x4f world = m_World;
			if (m_Shadow.normalization == kNormalizationScale)
			{
				const float invScale = m_BuiltinParamValues.GetVectorParam(kShaderVecOrdelScale).w;
				for (int c = 0; c < 3; ++c)
					for (int r = 0; r < 3; ++r)
						world.m_Data[c * 4 + r] *= invScale;
			}
			Matrix4x4f::Invert(world, m);
			value = m.m_Data;
			break;
		}
		case kShaderMatNormalMatrix:
		{
			const float scale = m_Shadow.normalization == kNormalizationScale
				? m_BuiltinParamValues.GetVectorParam(kShaderVecOrdelScale).w : 1.0f;
			SendMatrix3(i, index.gpuIndex, WorldView().m_Data, scale, shadow);
			// The matrix has been sent with its scale, so this goes on to the next bit and past
			// the common upload below.
			continue;
		}
		default:
		{
			// What remains are the texture matrices. A program may ask for more units than are
			// bound; those get identity.
			const int unit = i - kShaderMatTexture0;
			if (unit < m_State.textureCount)
				ComputeTextureMatrix(unit, m);
			else
				m = Matrix4x4f::identity;
			value = m.m_Data;
			break;
		}
		}
		if (index.rows == 3)
			SendMatrix3(i, index.gpuIndex, value, 1.0f, shadow);
		else
			SendMatrix4(i, index.gpuIndex, value, shadow);
	}
}

// Runs after the program's own values were applied, so a property in the block overrides the
// material's. Names the program does not have are skipped, and the block is emptied so that it
// lasts for one draw.
void GfxDeviceGLES20::ApplyMaterialPropertyBlock(GpuProgramParameters& params, ValueUniformShadowGLES20& shadow)
{
	for (const MaterialPropertyBlock::Property& p : m_MaterialProperties.GetProperties())
	{
		const GpuProgramParameters::ValueParameter* param = p.kind == MaterialPropertyBlock::kVector
			? params.FindVectorParam(p.nameID)
			: p.kind == MaterialPropertyBlock::kMatrix ? params.FindMatrixParam(p.nameID) : nullptr;
		if (param)
			SendGLSLValueParameter(params, *param, m_MaterialProperties.GetValues(p), shadow);
	}
	m_MaterialProperties.Clear();
}

// Built-in vectors are written first, since the program's values are applied from them afterwards.
// Returns false when there is no usable program; the caller must not draw then.
bool GfxDeviceGLES20::BeforeDrawCall(bool immediate)
{
	BuiltinShaderParamValues& values = m_BuiltinParamValues;
	const ShadowState& shadow = m_Shadow;
	if (shadow.lighting == 1)
	{
		values.SetVectorParam(kShaderVecFFMatEmission, AsVector4(shadow.matEmissive));
		values.SetVectorParam(kShaderVecFFMatAmbient, AsVector4(shadow.matAmbient));
		values.SetVectorParam(kShaderVecFFMatDiffuse, AsVector4(shadow.matDiffuse));
		values.SetVectorParam(kShaderVecFFMatSpecular, AsVector4(shadow.matSpecular));
		// Turns the stored 0..1 into an exponent: 0.5 becomes 64.
		const float shininess = shadow.matShininess * 128.0f;
		values.SetVectorParam(kShaderVecFFMatShininess, Vector4f(shininess, shininess, shininess, shininess));
	}
	if (m_FogParams.fogMode > kFogModeDisabled)
	{
		values.SetVectorParam(kShaderVecFFFogColor, Vector4f(m_FogParams.color[0], m_FogParams.color[1], m_FogParams.color[2], m_FogParams.color[3]));
		Vector4f fogParams;
		ComputeGLSLFogParams(m_FogParams, fogParams.GetPtr());
		values.SetVectorParam(kShaderVecFFFogParams, fogParams);
	}
	const float alphaRef = shadow.alphaValue;
	values.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f(alphaRef, alphaRef, alphaRef, alphaRef));

	const BuiltinMatrixParamIndices* builtins = nullptr;
	std::uint32_t builtinMask = 0;
	MatrixUniformShadowGLES20* matrixShadow = nullptr;
	GpuProgramParameters* userParams = nullptr;
	ValueUniformShadowGLES20* userValueShadow = nullptr;
	if (m_UserProgram)
	{
		// A negative result falls back to variant 0, so the lookups below get a valid index.
		const int variant = std::max(0, m_UserProgram->ApplyGpuProgramES20(m_UserProperties));
		if (m_UserProgram->GetGLProgram(variant) == 0)
			return false; // a program that failed to build draws nothing
		userParams = m_UserProgram->GetParams(variant);
		matrixShadow = &m_UserProgram->GetMatrixShadow(variant);
		userValueShadow = &m_UserProgram->GetValueShadow(variant);
		builtins = userParams ? &userParams->GetBuiltinParams() : &m_DefaultBuiltinMatrixParams;
		builtinMask = userParams ? userParams->GetBuiltinMatrixMask() : BuiltinMatrixMaskOf(m_DefaultBuiltinMatrixParams);
	}
	else
	{
		values.SetVectorParam(kShaderVecFFColor, AsVector4(shadow.color));
		for (int i = 0; i < m_State.textureCount; ++i)
		{
			const float* c = m_State.units[i].constantColor;
			values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, Vector4f(c[0], c[1], c[2], c[3]));
		}
		const FixedFunctionStateGLES20 key = BuildFixedFunctionState();
		// Consecutive draws often share a key, and this comparison saves the cache lookup. A
		// mismatch costs no more than that lookup.
		if (!m_LastFixedFunctionProgram || memcmp(&key, &m_LastFixedFunctionKey, sizeof(key)) != 0)
		{
			m_LastFixedFunctionKey = key;
			m_LastFixedFunctionProgram = m_FixedFunctionCache.GetProgram(key);
		}
		FixedFunctionProgramGLES20* program = m_LastFixedFunctionProgram;
		if (!program || program->GetGLProgram() == 0)
			return false; // generation failed: nothing is drawn with it
		// Uniform calls act on the current program, so the switch comes before any value or matrix
		// is sent.
		UseGLProgram(program->GetGLProgram());
		const ShaderLang::PropertySheet* props = m_UserProperties ? m_UserProperties : ShaderLang::GetGlobalProperties();
		ApplyGLSLValueParameters(program->GetParams(), props, program->GetValueShadow());
		builtins = &program->GetParams().GetBuiltinParams();
		builtinMask = program->GetParams().GetBuiltinMatrixMask();
		matrixShadow = &program->GetMatrixShadow();
	}
	ApplyBuiltinMatrices(*builtins, builtinMask, matrixShadow);
	if (userParams)
		ApplyMaterialPropertyBlock(*userParams, *userValueShadow);
	GLES_CHECK_ERRORS();
	return true;
}

// ---------------------------------------------------------------------------
// Immediate mode

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z)
{
	// Sets the values that vertices added later will carry, for each unit the hardware and the
	// vertex layout both have.
	for (int i = 0; i < gGraphicsCaps.maxTexCoords && i < kMaxSupportedTextureCoords; ++i)
	{
		m_Imm.current.texCoords[i][0] = x;
		m_Imm.current.texCoords[i][1] = y;
		m_Imm.current.texCoords[i][2] = z;
	}
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float x, float y, float z)
{
	if (unit < 0 || unit >= kMaxSupportedTextureCoords)
	{
		ErrorString("Invalid unit for texcoord");
		return;
	}
	m_Imm.current.texCoords[unit][0] = x;
	m_Imm.current.texCoords[unit][1] = y;
	m_Imm.current.texCoords[unit][2] = z;
}

void GfxDeviceGLES20::ImmediateEnd()
{
	if (m_Imm.vertices.empty())
		return;
	// Arrays left enabled by an earlier draw could point at memory that is gone, so they are reset
	// before the new ones are set up.
	ResetVertexArraysGLES20();
	const int count = (int)m_Imm.vertices.size();
	const int stride = (int)sizeof(ImmediateVertexGLES20);
	DynamicGLES2VBO& dynamic = static_cast<DynamicGLES2VBO&>(GetDynamicVBO());
	std::uint8_t* memory = dynamic.GetImmediateVertexMemory(count * stride);
	memcpy(memory, m_Imm.vertices.data(), (size_t)count * stride);

	// The pointers below are client addresses. With a buffer bound here, GL would take them as
	// offsets into it.
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	if (m_Imm.primitive == kPrimitiveQuads)
	{
		if (!m_ImmQuadIndexBuffer)
		{
			// Quads are drawn as two triangles each, with 6 indices for 4 vertices. 1024 quads
			// reach vertex 4095, which fits 16 bits. The buffer is made on first use and kept.
			std::uint16_t indices[1024 * 6];
			FillQuadIndices(indices, 1024);
			glGenBuffers(1, &m_ImmQuadIndexBuffer);
			glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ImmQuadIndexBuffer);
			glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
		}
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ImmQuadIndexBuffer);
	}

	const ImmediateVertexGLES20* base = (const ImmediateVertexGLES20*)memory;
	glEnableVertexAttribArray(0);
	glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base->vertex);
	glEnableVertexAttribArray(2);
	glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, base->normal);
	glEnableVertexAttribArray(1);
	// Four bytes normalised to 0..1, so 255 reads as 1.0.
	glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &base->color);
	std::uint32_t enabled = (1u << kVertexTargetVertex) | (1u << kVertexTargetNormal) | (1u << kVertexTargetColor);
	// Texture coordinates start at attribute 3, after position, colour and normal; the second test
	// stops at the attributes the driver has.
	for (int i = 0; i < gGraphicsCaps.maxTexUnits && 3 + i < gGraphicsCaps.maxVertexAttribs; ++i)
	{
		glEnableVertexAttribArray(3 + i);
		glVertexAttribPointer(3 + i, 3, GL_FLOAT, GL_FALSE, stride, base->texCoords[i]);
		enabled |= 1u << (kVertexTargetTexCoord0 + i);
	}
	// Has to match the arrays just enabled, because the reset below depends on this mask to know
	// what to switch off.
	gVertexClientStateMaskGLES20 = enabled;
	// Set before BeforeDrawCall builds the key, so that the shader reads the colour array and not
	// the uniform colour.
	m_State.vertexColorsPresent = true;

	if (BeforeDrawCall(true))
		DrawImmediateVertices(m_Imm.primitive, count, nullptr);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	// The arrays point into memory that the next batch will reuse, so they do not stay enabled.
	// This cleanup also runs when the draw was refused.
	ResetVertexArraysGLES20();
	m_Imm.vertices.clear();
	GLES_CHECK_ERRORS();
}
