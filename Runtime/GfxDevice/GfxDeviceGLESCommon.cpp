#include "Runtime/GfxDevice/GfxDeviceGLESCommon.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/TexturesGLES.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

std::uint32_t PackColorRGBA32(float r, float g, float b, float a)
{
	auto toByte = [](float v) { return (std::uint32_t)(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f); };
	return toByte(r) | (toByte(g) << 8) | (toByte(b) << 16) | (toByte(a) << 24);
}

GfxDeviceGLESCommon::GfxDeviceGLESCommon(bool es2)
	: m_ES2(es2), m_Surfaces(es2)
{
	m_Common = CommonState();
}

void GfxDeviceGLESCommon::ResetCommonState()
{
	CommonState& s = m_Common;
	s.colorWriteMask = -1;
	s.depthWrite = -1;
	s.blendState = nullptr;
	s.depthState = nullptr;
	s.scissorEnabled = -1;
	memset(s.scissorRect, 0, sizeof(s.scissorRect));
	memset(s.viewport, 0, sizeof(s.viewport));
	s.invertedWinding = false;
	s.oddNegativeScale = false;
	UpdateFrontFace();
	s.culling = -1;
	s.offsetFactor = s.offsetUnits = -1000.0f;
	s.rasterState = nullptr;
}

void GfxDeviceGLESCommon::UpdateFrontFace()
{
	glFrontFace(m_Common.invertedWinding == m_Common.oddNegativeScale ? GL_CW : GL_CCW);
}

void GfxDeviceGLESCommon::SetInvertedWinding(bool inverted)
{
	if (m_Common.invertedWinding == inverted)
		return;
	m_Common.invertedWinding = inverted;
	UpdateFrontFace();
}

void GfxDeviceGLESCommon::Clear(std::uint32_t clearFlags, const float color[4], float depth, int stencil)
{
	GLbitfield bits = 0;
	if ((clearFlags & kGfxClearColor) && m_Surfaces.ActiveTargetHasColor())
	{
		if (m_Common.colorWriteMask != kColorWriteAll)
		{
			glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
			m_Common.colorWriteMask = kColorWriteAll;
			m_Common.blendState = nullptr;
		}
		glClearColor(color[0], color[1], color[2], color[3]);
		bits |= GL_COLOR_BUFFER_BIT;
	}
	if (clearFlags & kGfxClearDepth)
	{
		glDepthMask(GL_TRUE);
		m_Common.depthWrite = 1;
		m_Common.depthState = nullptr;
		glClearDepthf(depth);
		bits |= GL_DEPTH_BUFFER_BIT;
	}
	if (clearFlags & kGfxClearStencil)
	{
		glClearStencil(stencil);
		bits |= GL_STENCIL_BUFFER_BIT;
	}
	if (bits)
		GLES_CHK(glClear(bits));
}

void GfxDeviceGLESCommon::SetRasterState(const DeviceRasterState* state)
{
	if (!state)
		return;
	if (state == m_Common.rasterState)
	{
		++m_StateCalls.skipped;
		return;
	}
	++m_StateCalls.issued;
	m_Common.rasterState = state;
	const RasterStateDesc& desc = state->sourceState;
	if ((int)desc.cullMode != m_Common.culling)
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
		m_Common.culling = (int)desc.cullMode;
	}
	if (desc.slopeScaledDepthBias != m_Common.offsetFactor || desc.depthBias != m_Common.offsetUnits)
	{
		glPolygonOffset(desc.slopeScaledDepthBias, desc.depthBias);
		if (desc.slopeScaledDepthBias != 0.0f || desc.depthBias != 0.0f)
			glEnable(GL_POLYGON_OFFSET_FILL);
		else
			glDisable(GL_POLYGON_OFFSET_FILL);
		m_Common.offsetFactor = desc.slopeScaledDepthBias;
		m_Common.offsetUnits = desc.depthBias;
	}
	GLES_CHECK_ERRORS();
}

// ---------------------------------------------------------------------------
// Viewport and scissor

void GfxDeviceGLESCommon::SetViewport(int x, int y, int width, int height)
{
	m_Common.viewport[0] = x;
	m_Common.viewport[1] = y;
	m_Common.viewport[2] = width;
	m_Common.viewport[3] = height;
	glViewport(x, y, width, height);
}

void GfxDeviceGLESCommon::GetViewport(int outRect[4]) const
{
	memcpy(outRect, m_Common.viewport, sizeof(m_Common.viewport));
}

void GfxDeviceGLESCommon::SetScissorRect(int x, int y, int width, int height)
{
	if (m_Common.scissorEnabled != 1)
	{
		glEnable(GL_SCISSOR_TEST);
		m_Common.scissorEnabled = 1;
	}
	glScissor(x, y, width, height);
	m_Common.scissorRect[0] = x;
	m_Common.scissorRect[1] = y;
	m_Common.scissorRect[2] = width;
	m_Common.scissorRect[3] = height;
}

void GfxDeviceGLESCommon::DisableScissor()
{
	if (m_Common.scissorEnabled != 0)
	{
		glDisable(GL_SCISSOR_TEST);
		m_Common.scissorEnabled = 0;
	}
}

void GfxDeviceGLESCommon::GetScissorRect(int outRect[4]) const
{
	memcpy(outRect, m_Common.scissorRect, sizeof(m_Common.scissorRect));
}

// ---------------------------------------------------------------------------
// Textures

void GfxDeviceGLESCommon::SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
	int anisoLevel, bool hasMipMap, bool)
{
	SetTextureParamsGLES(*this, m_ES2, texture, dim, filter, wrap, anisoLevel, hasMipMap);
}

void GfxDeviceGLESCommon::UploadTexture2D(TextureID texture, TextureDimension dim, const std::uint8_t* data, size_t dataSize, int width, int height,
	TextureFormat format, int mipCount, int skipMipLevels)
{
	UploadTexture2DGLES(*this, m_ES2, texture, dim, data, dataSize, width, height, format, mipCount, skipMipLevels);
}

void GfxDeviceGLESCommon::UploadTextureSubData2D(TextureID texture, const std::uint8_t* data, size_t dataSize, int mipLevel, int x, int y,
	int width, int height, TextureFormat format)
{
	UploadTextureSubData2DGLES(*this, texture, data, dataSize, mipLevel, x, y, width, height, format);
}

// ---------------------------------------------------------------------------
// Render targets

RenderSurfaceHandle GfxDeviceGLESCommon::CreateRenderColorSurface(TextureID texture, int width, int height, int format, int flags)
{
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
	InvalidateState();
}

bool GfxDeviceGLESCommon::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int cubeFace)
{
	const bool changed = m_Surfaces.SetRenderTargets(*this, count, colors, depth, cubeFace);
	// The colour mask depends on whether the target has colour.
	if (changed)
		m_Common.blendState = nullptr;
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
	if (!m_DynamicVBO)
		m_DynamicVBO.reset(NewDynamicVBO());
	return *m_DynamicVBO;
}

void GfxDeviceGLESCommon::ReloadResources()
{
	ReloadSharedResources(m_DynamicVBO.get());
	ForgetDeviceObjects();
	m_Surfaces.ForgetFramebuffers();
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
	const std::int64_t start = GetGfxTicks();
	int triangles = 0;
	switch (primitive)
	{
	case kPrimitiveTriangles:
		glDrawArrays(GL_TRIANGLES, 0, count);
		triangles = count / 3;
		break;
	case kPrimitiveTriangleStrip:
		glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
		triangles = count - 2;
		break;
	case kPrimitiveQuads:
		glDrawElements(GL_TRIANGLES, count / 2 * 3, GL_UNSIGNED_SHORT, quadIndices);
		triangles = count / 2;
		break;
	case kPrimitiveLines:
		glDrawArrays(GL_LINES, 0, count);
		triangles = count / 2;
		break;
	}
	m_Stats.AddDrawCall(triangles, count, GetGfxTicks() - start, triangles);
}

bool GfxDeviceGLESCommon::ReadPixels(int x, int y, int width, int height, std::uint8_t* rgba)
{
	if (!rgba || width <= 0 || height <= 0)
		return false;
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
	rotation.m_Data[12] = rotation.m_Data[13] = rotation.m_Data[14] = 0.0f;
	const float* c = rotation.m_Data;
	const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
	const float s = length > 0.0f ? 0.5f / length : 0.5f;
	Matrix4x4f bias;
	bias.SetIdentity();
	bias.m_Data[0] = s;
	bias.m_Data[5] = s;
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
	caps.supportsTextureFormat[kTexFormatDXT3] = s3tc || dxt3;
	caps.supportsTextureFormat[kTexFormatDXT5] = s3tc || dxt5;
	for (int f = kTexFormatPVRTC_RGB2; f <= kTexFormatPVRTC_RGBA4; ++f)
		caps.supportsTextureFormat[f] = pvrtc;
	caps.supportsTextureFormat[kTexFormatETC_RGB4] = QueryGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
	caps.supportsTextureFormat[kTexFormatATC_RGB4] = caps.supportsTextureFormat[kTexFormatATC_RGBA8] = atc;
	caps.supportsTextureFormat[kTexFormatARGB32] = false;
	caps.supportsTextureFormat[kTexFormatRGB24Alt] = false;
	caps.supportsTextureFormat[kTexFormatAlpha16] = false;
	ProbeCompressedTextureFormats();

	for (int f = 0; f < kRTFormatCount; ++f)
		caps.supportsRenderTextureFormat[f] = false;
	caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
}
