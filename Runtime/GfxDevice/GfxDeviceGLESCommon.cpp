/*
 * Filters OpenGL ES state changes through a cached copy of what was last sent, and counts the
 * calls issued and skipped. Setters compare with m_Shadow through SetIfChanged; the depth and
 * raster setters first compare the state object's address in m_StateObjects. Where the ES 1.1 and
 * 2.0 devices differ, a virtual Apply hook does the GL work. Code that changes GL state behind a
 * state object, as Clear does, must also drop the cached pointer, or the next apply of that object
 * would be skipped. Texture and surface work is handed to helpers, while m_WhiteTextures is kept
 * in step with the uploads.
 */
#include "Runtime/GfxDevice/GfxDeviceGLESCommon.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TexturesGLES.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// Red lands in the lowest byte and alpha in the highest, so opaque red (1, 0, 0, 1) gives
// 0xFF0000FF.
std::uint32_t PackColorRGBA32(float r, float g, float b, float a)
{
	// Clamping first keeps an out-of-range channel from spilling into its neighbour's byte. Adding
	// 0.5 turns the truncating cast into rounding: 0.5 becomes 127.5 + 0.5 = 128.
	auto toByte = [](float v) { return (std::uint32_t)(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f); };
	return toByte(r) | (toByte(g) << 8) | (toByte(b) << 16) | (toByte(a) << 24);
}

GfxDeviceGLESCommon::GfxDeviceGLESCommon(bool es2)
	: m_ES2(es2), m_Surfaces(es2)
{
	// Zeroes the shadow without touching GL. Zero is a real value for many fields (DisableScissor
	// would be skipped against it), so ResetShadowState must run before the filtering can be
	// relied on.
	m_Shadow = ShadowState();
}

// Forgets what the unit holds without calling GL. The any-unit texgen masks lie outside this
// struct and are left as they are.
void GfxDeviceGLESCommon::TextureUnitShadow::Invalidate()
{
	texID = -1;
	texGen = kTexGenUnset;
	matrix.SetIdentity();
	identityMatrix = true;
	needsPosition = false;
	needsNormal = false;
	bias = kUnsetMipBias;
}

void GfxDeviceGLESCommon::ResetShadowState()
{
	ShadowState& s = m_Shadow;
	// The cached object pointers must go together with the single values: with a pointer left in
	// place, applying the same object again would return before it compared any of the fields
	// unset below.
	m_StateObjects = StateObjects();
	s.colorWriteMask = -1;
	s.blending = -1;
	s.srcBlend = s.dstBlend = s.srcBlendAlpha = s.dstBlendAlpha = -1;
	s.blendOp = s.blendOpAlpha = -1;
	s.alphaFunc = -1;
	s.alphaValue = kUnsetValue;

	s.depthFunc = -1;
	s.depthWrite = -1;
	s.stencilState = nullptr;
	s.stencilRef = -1;

	s.culling = -1;
	s.offsetFactor = s.offsetUnits = -1000.0f;
	s.invertedWinding = false;
	s.oddNegativeScale = false;
	// Needs both winding flags already set, since it computes the front face from them. It sends
	// the result at once, so GL and the two flags agree from here on; a bool has no spare value to
	// mean unset.
	UpdateFrontFace();
	s.normalization = -1;
	s.scissorEnabled = -1;
	// The rectangles are never compared, so they need no unset value; the getters report zeros
	// until the next set.
	memset(s.scissorRect, 0, sizeof(s.scissorRect));
	memset(s.viewport, 0, sizeof(s.viewport));

	s.lighting = 0;
	s.colorMaterial = kColorMatDisabled;
	for (int i = 0; i < 4; ++i)
	{
		s.matAmbient[i] = s.matDiffuse[i] = s.matSpecular[i] = s.matEmissive[i] = kUnsetValue;
		s.ambient[i] = kUnsetValue;
		s.color[i] = 1.0f;
	}
	s.matShininess = kUnsetValue;

	for (TextureUnitShadow& unit : s.textures)
		unit.Invalidate();
	s.activeTexture = -1;
	s.positionTexGen = s.normalTexGen = 0;

	m_World.SetIdentity();
	m_View.SetIdentity();
	m_Projection.SetIdentity();
}

// The array counterpart of SetIfChanged: four floats count as one state call, and a difference in
// one channel replaces all four.
bool GfxDeviceGLESCommon::SetColorIfChanged(float cached[4], const float value[4])
{
	if (cached[0] == value[0] && cached[1] == value[1] && cached[2] == value[2] && cached[3] == value[3])
	{
		++m_StateCalls.skipped;
		return false;
	}
	memcpy(cached, value, 4 * sizeof(float));
	++m_StateCalls.issued;
	return true;
}

void GfxDeviceGLESCommon::UpdateFrontFace()
{
	// Each flag stands for one reversal of the winding, and two reversals cancel out. A mirrored
	// object (oddNegativeScale true) drawn with normal winding gives GL_CCW; drawn with inverted
	// winding too, it gives GL_CW again. The call is not filtered here, so callers check for a
	// change first.
	glFrontFace(m_Shadow.invertedWinding == m_Shadow.oddNegativeScale ? GL_CW : GL_CCW);
}

void GfxDeviceGLESCommon::SetInvertedWinding(bool inverted)
{
	if (SetIfChanged(m_Shadow.invertedWinding, inverted))
		UpdateFrontFace();
}

// The two values are cached apart, so a mirrored object with the same normalization mode changes
// only the front face, and a new mode alone reaches only the device's hook.
void GfxDeviceGLESCommon::SetNormalizationAndWinding(NormalizationMode mode, bool oddNegativeScale)
{
	if (SetIfChanged(m_Shadow.oddNegativeScale, oddNegativeScale))
		UpdateFrontFace();
	if (SetIfChanged(m_Shadow.normalization, (int)mode))
		ApplyNormalization(mode);
}

// ---------------------------------------------------------------------------
// Depth and stencil

void GfxDeviceGLESCommon::ApplyDepthState(const DeviceDepthState* state)
{
	// State objects are compared by address, so one that has been applied must not be altered in
	// place: the change would go unnoticed. A null state leaves GL as it was.
	if (!state || !SetIfChanged(m_StateObjects.depth, state))
		return;
	const DepthStateDesc& desc = state->sourceState;
	// Disabled switches the test off; every other function, Never included,
	// runs the test (Never then rejects every fragment).
	if (SetIfChanged(m_Shadow.depthFunc, (int)desc.depthFunc))
	{
		if (desc.depthFunc == kFuncDisabled)
		{
			glDisable(GL_DEPTH_TEST);
		}
		else
		{
			glDepthFunc(state->glFunc);
			glEnable(GL_DEPTH_TEST);
		}
	}
	// Compared by itself because Clear may have forced depth writes on. If an object with writes
	// off is applied, then a depth clear runs, the same object passes the pointer check again,
	// finds 1 in the shadow against its 0, and turns writes off.
	if (SetIfChanged(m_Shadow.depthWrite, desc.depthWrite ? 1 : 0))
		glDepthMask(desc.depthWrite ? GL_TRUE : GL_FALSE);
	GLES_CHECK_ERRORS();
}

void GfxDeviceGLESCommon::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
	// Object and reference are compared as a pair, since the same object with another reference
	// value still has to be sent again.
	if (!state || !SetIfChanged(m_Shadow.stencilState, state, m_Shadow.stencilRef, stencilRef))
		return;
	if (state->sourceState.stencilEnable)
		glEnable(GL_STENCIL_TEST);
	else
		glDisable(GL_STENCIL_TEST);
	// The device hook gets the reference value along with the object; enabling the test and
	// setting the write mask are common to both devices and stay here.
	ApplyStencilState(*state, stencilRef);
	glStencilMask(state->sourceState.writeMask);
	GLES_CHECK_ERRORS();
}

// ---------------------------------------------------------------------------
// Colour and material

void GfxDeviceGLESCommon::SetColor(const float color[4])
{
	if (SetColorIfChanged(m_Shadow.color, color))
		ApplyColor(color);
	// Immediate geometry takes the colour even when the shadow held it: a
	// script may have given its vertices another one since.
	ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLESCommon::SetAmbient(const float ambient[4])
{
	if (SetColorIfChanged(m_Shadow.ambient, ambient))
		ApplyAmbient(ambient);
}

// ---------------------------------------------------------------------------
// Texture units

void GfxDeviceGLESCommon::ActivateTextureUnit(int unit)
{
	// The shadow holds the plain unit index, and GL_TEXTURE0 is added only for the call. Code that
	// calls glActiveTexture directly would leave this cache wrong.
	if (SetIfChanged(m_Shadow.activeTexture, unit))
		glActiveTexture(GL_TEXTURE0 + unit);
}

// Each mask has one bit per unit: unit 2 owns bit value 4. An inactive unit loses its bit in both
// masks but keeps its own needsPosition and needsNormal, so a later call with active set can
// restore them.
void GfxDeviceGLESCommon::UpdateTexGenMasks(int unit, bool active)
{
	const TextureUnitShadow& u = m_Shadow.textures[unit];
	const std::uint32_t bit = 1u << unit;
	m_Shadow.positionTexGen = active && u.needsPosition ? (m_Shadow.positionTexGen | bit) : (m_Shadow.positionTexGen & ~bit);
	m_Shadow.normalTexGen = active && u.needsNormal ? (m_Shadow.normalTexGen | bit) : (m_Shadow.normalTexGen & ~bit);
}

void GfxDeviceGLESCommon::RecordTextureTransform(int unit, TexGenMode texGen, bool identity, const float matrix[16],
	bool needsPosition, bool needsNormal, bool active)
{
	TextureUnitShadow& u = m_Shadow.textures[unit];
	u.texGen = texGen;
	u.needsPosition = needsPosition;
	u.needsNormal = needsNormal;
	// A null matrix counts as identity. The stored matrix is then reset as well, so it can be read
	// without checking the flag first.
	u.identityMatrix = identity || !matrix;
	if (u.identityMatrix)
		u.matrix.SetIdentity();
	else
		CopyMatrix(matrix, u.matrix.m_Data);
	// Must follow the writes above, because it reads the unit's needs from the shadow.
	UpdateTexGenMasks(unit, active);
}

void GfxDeviceGLESCommon::SetTextureMipBias(int unit, float bias)
{
	// The unsigned cast makes a negative unit huge, so a single comparison rejects both ends of
	// the range before the array is indexed.
	if ((unsigned)unit < kMaxSupportedTextureUnits && SetIfChanged(m_Shadow.textures[unit].bias, bias))
		ApplyTextureMipBias(unit, bias);
}

void GfxDeviceGLESCommon::DeleteTexture(TextureID texture)
{
	// GL may hand out a deleted name again, so the white mark must not survive to describe a later
	// texture with the same name.
	ForgetWhiteTexture(texture);
	GLuint name = (GLuint)texture;
	glDeleteTextures(1, &name);
	// One texture can be bound to several units, so the loop does not stop at the first match.
	// Deleting a bound texture makes GL unbind it, and a stale texID would make a new texture
	// under the reused name look already bound.
	for (int unit = 0; unit < kMaxSupportedTextureUnits; ++unit)
	{
		if (m_Shadow.textures[unit].texID != texture)
			continue;
		m_Shadow.textures[unit].Invalidate();
		OnTextureDeleted(unit);
	}
}

void GfxDeviceGLESCommon::Clear(std::uint32_t clearFlags, const float color[4], float depth, int stencil)
{
	GLbitfield bits = 0;
	if ((clearFlags & kGfxClearColor) && m_Surfaces.ActiveTargetHasColor())
	{
		// glClear obeys the colour mask, so a mask left by an earlier draw would keep channels
		// from being cleared. The cached blend object is dropped because GL no longer has the mask
		// that went with it.
		if (SetIfChanged(m_Shadow.colorWriteMask, (int)kColorWriteAll))
		{
			glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
			m_StateObjects.blend = nullptr;
		}
		glClearColor(color[0], color[1], color[2], color[3]);
		bits |= GL_COLOR_BUFFER_BIT;
	}
	if (clearFlags & kGfxClearDepth)
	{
		// glClear writes no depth while the depth mask is off. Dropping the cached depth object
		// lets the next ApplyDepthState compare its fields again and restore its own setting.
		if (SetIfChanged(m_Shadow.depthWrite, 1))
		{
			glDepthMask(GL_TRUE);
			m_StateObjects.depth = nullptr;
		}
		glClearDepthf(depth);
		bits |= GL_DEPTH_BUFFER_BIT;
	}
	if (clearFlags & kGfxClearStencil)
	{
		glClearStencil(stencil);
		bits |= GL_STENCIL_BUFFER_BIT;
	}
	// No bits are left when nothing was asked for, or when only colour was asked for and the
	// target has none; GL is then not called.
	if (bits)
		GLES_CHK(glClear(bits));
}

void GfxDeviceGLESCommon::ApplyRasterState(const DeviceRasterState* state)
{
	if (!state || !SetIfChanged(m_StateObjects.raster, state))
		return;
	const RasterStateDesc& desc = state->sourceState;
	if (SetIfChanged(m_Shadow.culling, (int)desc.cullMode))
	{
		if (desc.cullMode == kCullFront)
		{
			glCullFace(GL_FRONT);
			glEnable(GL_CULL_FACE);
		}
		else if (desc.cullMode == kCullBack)
		{
			glCullFace(GL_BACK);
			glEnable(GL_CULL_FACE);
		}
		else
		{
			glDisable(GL_CULL_FACE);
		}
	}
	// Both comparisons run before the test on purpose. Joined directly with ||, a changed factor
	// would skip the second one and leave the old units in the shadow.
	const bool factorChanged = SetIfChanged(m_Shadow.offsetFactor, desc.slopeScaledDepthBias);
	const bool unitsChanged = SetIfChanged(m_Shadow.offsetUnits, desc.depthBias);
	if (factorChanged || unitsChanged)
	{
		glPolygonOffset(desc.slopeScaledDepthBias, desc.depthBias);
		// Fill offset stays enabled while either value is non-zero, so a slope factor of 0 with a
		// bias of 1 still takes effect.
		if (desc.slopeScaledDepthBias != 0.0f || desc.depthBias != 0.0f)
			glEnable(GL_POLYGON_OFFSET_FILL);
		else
			glDisable(GL_POLYGON_OFFSET_FILL);
	}
	GLES_CHECK_ERRORS();
}

// ---------------------------------------------------------------------------
// Viewport and scissor

void GfxDeviceGLESCommon::SetViewport(int x, int y, int width, int height)
{
	// Sent to GL on every call, with no comparison; the copy serves GetViewport, which thus needs
	// no query to the driver.
	m_Shadow.viewport[0] = x;
	m_Shadow.viewport[1] = y;
	m_Shadow.viewport[2] = width;
	m_Shadow.viewport[3] = height;
	glViewport(x, y, width, height);
}

void GfxDeviceGLESCommon::GetViewport(int outRect[4]) const
{
	memcpy(outRect, m_Shadow.viewport, sizeof(m_Shadow.viewport));
}

void GfxDeviceGLESCommon::SetScissorRect(int x, int y, int width, int height)
{
	if (SetIfChanged(m_Shadow.scissorEnabled, 1))
		glEnable(GL_SCISSOR_TEST);
	// The rectangle is sent even if unchanged; only the enable above is filtered. DisableScissor
	// keeps the stored rectangle, so GetScissorRect still returns the last one set.
	glScissor(x, y, width, height);
	m_Shadow.scissorRect[0] = x;
	m_Shadow.scissorRect[1] = y;
	m_Shadow.scissorRect[2] = width;
	m_Shadow.scissorRect[3] = height;
}

void GfxDeviceGLESCommon::DisableScissor()
{
	if (SetIfChanged(m_Shadow.scissorEnabled, 0))
		glDisable(GL_SCISSOR_TEST);
}

void GfxDeviceGLESCommon::GetScissorRect(int outRect[4]) const
{
	memcpy(outRect, m_Shadow.scissorRect, sizeof(m_Shadow.scissorRect));
}

// ---------------------------------------------------------------------------
// Textures

void GfxDeviceGLESCommon::SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
	int anisoLevel, bool hasMipMap, bool)
{
	// The unnamed last parameter is the sRGB flag, which has no effect on these devices.
	SetTextureParamsGLES(*this, m_ES2, texture, dim, filter, wrap, anisoLevel, hasMipMap);
}

namespace
{

// Every byte of the upload's levels 255, in a format of 8-bit colour
// channels (RGB24 reads alpha 1): every texel white, however the format
// orders its channels. Levels too large for the device are left out of a
// texture, so one that has none left is not white but missing.
bool IsWholeWhiteUpload(TextureDimension dim, const std::uint8_t* data, size_t dataSize, int width, int height,
	TextureFormat format, int mipCount)
{
	if (dim != kTexDim2D || !data || width <= 0 || height <= 0 || mipCount <= 0)
		return false;
	if (format != kTexFormatRGBA32 && format != kTexFormatRGB24 && format != kTexFormatARGB32 && format != kTexFormatBGRA32)
		return false;
	// The larger side of the last level decides: 4096x1024 with 3 levels ends at 1024x256, so 1024
	// is compared with the device limit. If even that is too large, no level fits.
	const int smallest = std::max(width >> (mipCount - 1), height >> (mipCount - 1));
	if (smallest > gGraphicsCaps.maxTextureSize)
		return false;
	// Covers the whole mip chain, not just the top level. Shorter data is refused before the loop
	// could read past its end, and surplus bytes are ignored.
	const size_t size = (size_t)ComputeMipChainSize(width, height, format, mipCount);
	if (dataSize < size)
		return false;
	for (size_t i = 0; i < size; ++i)
		if (data[i] != 255)
			return false;
	return true;
}

} // namespace

void GfxDeviceGLESCommon::UploadTexture2D(TextureID texture, TextureDimension dim, const std::uint8_t* data, size_t dataSize, int width, int height,
	TextureFormat format, int mipCount, int skipMipLevels)
{
	// Forgetting first also keeps the list free of duplicates, since the texture is added again
	// below only if the new contents are white.
	ForgetWhiteTexture(texture);
	UploadTexture2DGLES(*this, m_ES2, texture, dim, data, dataSize, width, height, format, mipCount, skipMipLevels);
	if (IsWholeWhiteUpload(dim, data, dataSize, width, height, format, mipCount))
		m_WhiteTextures.push_back(texture);
}

void GfxDeviceGLESCommon::UploadTextureSubData2D(TextureID texture, const std::uint8_t* data, size_t dataSize, int mipLevel, int x, int y,
	int width, int height, TextureFormat format)
{
	// Even a white patch removes the mark, because only a whole upload is examined.
	ForgetWhiteTexture(texture);
	UploadTextureSubData2DGLES(*this, texture, data, dataSize, mipLevel, x, y, width, height, format);
}

bool GfxDeviceGLESCommon::IsWhiteTexture(TextureID texture) const
{
	// A linear search, which suits a list of only a few entries.
	return std::find(m_WhiteTextures.begin(), m_WhiteTextures.end(), texture) != m_WhiteTextures.end();
}

void GfxDeviceGLESCommon::ForgetWhiteTexture(TextureID texture)
{
	m_WhiteTextures.erase(std::remove(m_WhiteTextures.begin(), m_WhiteTextures.end(), texture), m_WhiteTextures.end());
}

// ---------------------------------------------------------------------------
// Render targets

RenderSurfaceHandle GfxDeviceGLESCommon::CreateRenderColorSurface(TextureID texture, int width, int height, int format, int flags)
{
	// A texture used as a colour target takes its contents from rendering, so what was uploaded to
	// it no longer tells whether it is white.
	ForgetWhiteTexture(texture);
	return m_Surfaces.CreateColorSurface(*this, texture, width, height, format, flags);
}

RenderSurfaceHandle GfxDeviceGLESCommon::CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat, int)
{
	return m_Surfaces.CreateDepthSurface(*this, texture, width, height, depthFormat);
}

void GfxDeviceGLESCommon::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
	if (!surface.IsValid())
		return;
	m_Surfaces.DestroySurface(*this, surface);
	// Runs only after a surface was really destroyed; an invalid handle returns above and keeps
	// the cached state.
	InvalidateState();
}

bool GfxDeviceGLESCommon::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int cubeFace)
{
	const bool changed = m_Surfaces.SetRenderTargets(*this, count, colors, depth, cubeFace);
	// The colour mask depends on whether the target has colour.
	if (changed)
		m_StateObjects.blend = nullptr;
	return changed;
}

void GfxDeviceGLESCommon::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width, int height)
{
	m_Surfaces.GrabIntoRenderTexture(*this, color, depth, x, y, width, height);
}

// ---------------------------------------------------------------------------
// Buffers and resources

VBO* GfxDeviceGLESCommon::CreateVBO()
{
	VBO* vbo = NewVBO();
	RegisterVBO(vbo);
	return vbo;
}

DynamicVBO& GfxDeviceGLESCommon::GetDynamicVBO()
{
	// The device owns the buffer object. Since InvalidateState can drop it on ES 1.1, fetch the
	// reference again instead of keeping it across such calls.
	if (!m_DynamicVBO)
		m_DynamicVBO.reset(NewDynamicVBO());
	return *m_DynamicVBO;
}

void GfxDeviceGLESCommon::ReloadResources()
{
	// The textures come back through their uploads, which say again which are white.
	m_WhiteTextures.clear();
	// The white list has to be emptied before this step: uploads made during the reload add to it,
	// and clearing it afterwards would lose them.
	ReloadSharedResources(m_DynamicVBO.get());
	ForgetDeviceObjects();
	m_Surfaces.ForgetFramebuffers();
	// Comes last, so that state cached while resources were being reloaded is discarded too.
	InvalidateState();
}

// ---------------------------------------------------------------------------
// Frame and readback

void GfxDeviceGLESCommon::PresentFrame()
{
	GLContext::PresentCurrentSurface();
}

void GfxDeviceGLESCommon::FinishRendering()
{
	glFinish();
}

void GfxDeviceGLESCommon::DrawImmediateVertices(ImmediatePrimitive primitive, int count, const std::uint16_t* quadIndices)
{
	int triangles = 0;
	switch (primitive)
	{
	case kPrimitiveTriangles:
		glDrawArrays(GL_TRIANGLES, 0, count);
		triangles = count / 3;
		break;
	case kPrimitiveTriangleStrip:
		glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
		// The first two vertices only start the strip and each further one adds a triangle: 5
		// vertices make 3.
		triangles = count - 2;
		break;
	case kPrimitiveQuads:
		// Each quad has 4 vertices but 6 indices, as it is drawn as two triangles. For 8 vertices
		// this gives 8 / 2 * 3 = 12 indices and 4 triangles.
		glDrawElements(GL_TRIANGLES, count / 2 * 3, GL_UNSIGNED_SHORT, quadIndices);
		triangles = count / 2;
		break;
	case kPrimitiveLines:
		glDrawArrays(GL_LINES, 0, count);
		triangles = count / 2;
		break;
	}
	m_Stats.AddDrawCall(triangles, count, triangles);
}

bool GfxDeviceGLESCommon::ReadPixels(int x, int y, int width, int height, std::uint8_t* rgba)
{
	if (!rgba || width <= 0 || height <= 0)
		return false;
	// Rows are packed without padding, so the caller's buffer must hold width * height * 4 bytes:
	// 24 for a 3x2 area.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	GLES_CHK(glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba));
	return true;
}

bool GfxDeviceGLESCommon::ReadbackImage(TextureFormat format, int imageWidth, int imageHeight, int rowBytes, std::uint8_t* pixels,
	int x, int y, int width, int height, int destX, int destY)
{
	return ReadbackImageGLES(format, imageWidth, imageHeight, rowBytes, pixels, x, y, width, height, destX, destY);
}

// ---------------------------------------------------------------------------
// Shared helpers

Matrix4x4f SphereMapTexGenMatrix(const Matrix4x4f& worldView)
{
	Matrix4x4f rotation = worldView;
	// Elements 12 to 14 hold the translation; a normal is a direction and must not shift with the
	// object's position.
	rotation.m_Data[12] = rotation.m_Data[13] = rotation.m_Data[14] = 0.0f;
	const float* c = rotation.m_Data;
	const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
	// The length of the first column is taken as the scale of all axes, so the result holds for
	// uniform scaling. With scale 2, s is 0.25: the normal (0, 1, 0), unrotated, becomes y = 2,
	// then 2 * 0.25 + 0.5 = 1. A zero column falls back to 0.5 to avoid dividing by zero.
	const float s = length > 0.0f ? 0.5f / length : 0.5f;
	Matrix4x4f bias;
	bias.SetIdentity();
	bias.m_Data[0] = s;
	bias.m_Data[5] = s;
	// Zeroes the third coordinate, since a 2D sphere map is looked up with two.
	bias.m_Data[10] = 0.0f;
	bias.m_Data[12] = 0.5f;
	bias.m_Data[13] = 0.5f;
	return bias * rotation;
}

void DetectAnisotropicFilteringCaps()
{
	GraphicsCaps& caps = gGraphicsCaps;
	caps.hasAnisoFilter = QueryGLExtension("GL_EXT_texture_filter_anisotropic");
	caps.maxAnisoLevel = 1;
	if (caps.hasAnisoFilter)
	{
		// Starting at 1 leaves a valid level if the query writes nothing; the maximum below keeps
		// the result from falling under 1.
		GLfloat maxAniso = 1.0f;
		glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAniso);
		caps.maxAnisoLevel = std::max(1, (int)maxAniso);
	}
}

void DetectTextureFormatCaps(bool dxt3, bool dxt5, bool bgra32)
{
	GraphicsCaps& caps = gGraphicsCaps;
	const bool s3tc = QueryGLExtension("GL_EXT_texture_compression_s3tc");
	const bool pvrtc = QueryGLExtension("GL_IMG_texture_compression_pvrtc");
	const bool atc = QueryGLExtension("GL_AMD_compressed_ATC_texture") || QueryGLExtension("GL_ATI_texture_compression_atitc");
	caps.supportsTextureFormat[kTexFormatBGRA32] = bgra32;
	caps.supportsTextureFormat[kTexFormatDXT1] = s3tc || QueryGLExtension("GL_EXT_texture_compression_dxt1");
	// The S3TC extension covers DXT1, DXT3 and DXT5 together; the caller's flags matter only where
	// it is absent.
	caps.supportsTextureFormat[kTexFormatDXT3] = s3tc || dxt3;
	caps.supportsTextureFormat[kTexFormatDXT5] = s3tc || dxt5;
	// Relies on the PVRTC formats having consecutive enum values.
	for (int f = kTexFormatPVRTC_RGB2; f <= kTexFormatPVRTC_RGBA4; ++f)
		caps.supportsTextureFormat[f] = pvrtc;
	caps.supportsTextureFormat[kTexFormatETC_RGB4] = QueryGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
	caps.supportsTextureFormat[kTexFormatATC_RGB4] = caps.supportsTextureFormat[kTexFormatATC_RGBA8] = atc;
	caps.supportsTextureFormat[kTexFormatARGB32] = false;
	caps.supportsTextureFormat[kTexFormatRGB24Alt] = false;
	caps.supportsTextureFormat[kTexFormatAlpha16] = false;
	// Runs after the extension answers have been written to the table, so keep new
	// compressed-format flags above it.
	ProbeCompressedTextureFormats();

	// Clears the whole table first, so support left from an earlier detection cannot remain;
	// ARGB32 is then the one render format reported.
	for (int f = 0; f < kRTFormatCount; ++f)
		caps.supportsRenderTextureFormat[f] = false;
	caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
}
