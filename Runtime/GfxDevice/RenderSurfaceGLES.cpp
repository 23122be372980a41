/*
 * Creates, binds and destroys the textures and renderbuffers that an OpenGL ES device draws into.
 * ES 2 keeps one framebuffer object for each surface size while ES 1.1 shares a single one, so
 * SetRenderTargets attaches the surfaces anew whenever the target changes. The active colour,
 * depth and face are remembered, which lets a repeated request return early and lets
 * DestroySurface go back to the screen before it frees an active surface. The screen's own
 * framebuffer is looked up once and then reused.
 */
#include "Runtime/GfxDevice/RenderSurfaceGLES.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace
{

struct ColorFormatGL
{
	GLenum format;
	GLenum type;
};

ColorFormatGL GetColorFormatGL(int format)
{
	switch (format)
	{
	case kRTFormatARGB32: return { GL_RGBA, GL_UNSIGNED_BYTE };
	case kRTFormatRGB565: return { GL_RGB, GL_UNSIGNED_SHORT_5_6_5 };
	case kRTFormatARGB4444: return { GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4 };
	case kRTFormatARGB1555: return { GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1 };
	default: return { 0, 0 };
	}
}

// Creation and attachment both ask this, so the stencil attachment matches the storage that was
// allocated. The capability flag must therefore not change while a surface lives.
bool IsPackedDepthStencil(const RenderDepthSurface* d, bool es2)
{
	return es2 && d->depthFormat == kDepthFormat24 && gGraphicsCaps.hasStencil;
}

} // namespace

// The screen framebuffer starts at -1 for "not queried yet", because 0 is a valid binding.
RenderSurfacesGLES::RenderSurfacesGLES(bool es2)
	: m_ES2(es2), m_ActiveFace(-1), m_ScreenFramebuffer(-1), m_DeviceFramebuffer(0)
{
}

RenderSurfacesGLES::~RenderSurfacesGLES()
{
	if (m_DeviceFramebuffer && gGLES.deleteFramebuffers)
		gGLES.deleteFramebuffers(1, &m_DeviceFramebuffer);
	for (auto& it : m_FramebufferCache)
		if (gGLES.deleteFramebuffers)
			gGLES.deleteFramebuffers(1, &it.second);
}

// Drops the names without deleting them in GL, so it suits a context whose objects are already
// gone; in a live context they would leak. The screen framebuffer is queried again at its next
// use.
void RenderSurfacesGLES::ForgetFramebuffers()
{
	m_FramebufferCache.clear();
	m_DeviceFramebuffer = 0;
	m_ScreenFramebuffer = -1;
	m_ActiveColor.Reset();
	m_ActiveDepth.Reset();
	m_ActiveFace = -1;
}

unsigned RenderSurfacesGLES::GetFramebufferFor(int width, int height)
{
	if (!m_ES2)
	{
		if (!m_DeviceFramebuffer && gGraphicsCaps.hasRenderToTexture)
			gGLES.genFramebuffers(1, &m_DeviceFramebuffer);
		return m_DeviceFramebuffer;
	}
	// A new size inserts a zero, and the reference lets genFramebuffers write the name straight
	// into the cache. Surfaces of equal size thus share one framebuffer and whatever is attached
	// to it.
	unsigned& fbo = m_FramebufferCache[std::make_pair(width, height)];
	if (!fbo)
		gGLES.genFramebuffers(1, &fbo);
	return fbo;
}

RenderSurfaceHandle RenderSurfacesGLES::CreateColorSurface(GfxDevice& device, TextureID texture, int width, int height, int format, int flags)
{
	// The unsigned cast turns a negative format into a huge number, so it is rejected before it
	// can index the support table.
	if (!gGraphicsCaps.hasRenderToTexture || (unsigned)format >= kRTFormatCount || !gGraphicsCaps.supportsRenderTextureFormat[format])
		return RenderSurfaceHandle();
	if (width <= 0 || height <= 0)
		return RenderSurfaceHandle();
	if (!m_ES2)
		GetFramebufferFor(width, height);

	RenderColorSurface* surface = new RenderColorSurface();
	surface->textureID = texture;
	surface->width = width;
	surface->height = height;
	surface->colorSurface = true;
	surface->renderBuffer = 0;
	surface->format = format;
	surface->flags = flags;

	// Depth formats get no colour storage in the texture. On ES 2 a small renderbuffer serves as
	// the colour attachment, and SetRenderTargets picks it by the same format test.
	if (IsDepthRenderTextureFormat(format))
	{
		// A framebuffer with a depth texture still needs a colour attachment.
		if (m_ES2)
		{
			gGLES.genRenderbuffers(1, &surface->renderBuffer);
			gGLES.bindRenderbuffer(GL_RENDERBUFFER, surface->renderBuffer);
			gGLES.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, width, height);
		}
		return RenderSurfaceHandle(surface);
	}

	const ColorFormatGL gl = GetColorFormatGL(format);
	const bool cube = (flags & kSurfaceCreateCubemap) != 0 && m_ES2;
	// The glTex calls below act on the bound texture, so this has to come first.
	device.SetTexture(0, texture, cube ? kTexDimCUBE : kTexDim2D);
	if (cube)
	{
		// The six face targets are consecutive GL values. Null data allocates storage and leaves
		// the contents undefined.
		for (int face = 0; face < 6; ++face)
			GLES_CHK(glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, gl.format, width, height, 0, gl.format, gl.type, nullptr));
		return RenderSurfaceHandle(surface);
	}
	GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
	GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
	GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
	GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
	GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, gl.format, width, height, 0, gl.format, gl.type, nullptr));
	if (flags & kSurfaceCreateMipmap)
	{
		if (m_ES2)
			ConsolePrintf("WARNING: Render target created with mip-map chain - potential performance penalty!\n");
		// Runs after level 0 has its storage, since the further levels are derived from it.
		if (gGLES.generateMipmap)
			gGLES.generateMipmap(GL_TEXTURE_2D);
	}
	return RenderSurfaceHandle(surface);
}

RenderSurfaceHandle RenderSurfacesGLES::CreateDepthSurface(GfxDevice& device, TextureID texture, int width, int height, int depthFormat)
{
	if (!gGraphicsCaps.hasRenderToTexture || width <= 0 || height <= 0)
		return RenderSurfaceHandle();
	if (!m_ES2)
		GetFramebufferFor(width, height);

	RenderDepthSurface* surface = new RenderDepthSurface();
	surface->textureID = m_ES2 ? texture : 0; // ES 1.1 has no depth textures
	surface->width = width;
	surface->height = height;
	surface->colorSurface = false;
	surface->renderBuffer = 0;
	surface->depthFormat = depthFormat;

	const bool packed = IsPackedDepthStencil(surface, m_ES2);
	if (surface->textureID)
	{
		const GLenum format = packed ? GL_DEPTH_STENCIL_OES : GL_DEPTH_COMPONENT;
		const GLenum type = packed ? GL_UNSIGNED_INT_24_8_OES : GL_UNSIGNED_INT;
		device.SetTexture(0, texture, kTexDim2D);
		GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, type, nullptr));
		GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
		GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
		GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
		GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
	}
	else if (depthFormat != kDepthFormatNone)
	{
		// Sixteen bits is the fallback. A 24-bit request becomes packed depth and stencil on ES 2
		// with stencil support, else plain 24-bit depth where the device has it, else it stays at
		// 16.
		GLenum storage = GL_DEPTH_COMPONENT16;
		if (depthFormat == kDepthFormat24)
		{
			if (packed)
				storage = GL_DEPTH24_STENCIL8_OES;
			else if (gGraphicsCaps.has24bitDepth)
				storage = GL_DEPTH_COMPONENT24_OES;
		}
		gGLES.genRenderbuffers(1, &surface->renderBuffer);
		gGLES.bindRenderbuffer(GL_RENDERBUFFER, surface->renderBuffer);
		gGLES.renderbufferStorage(GL_RENDERBUFFER, storage, width, height);
	}
	return RenderSurfaceHandle(surface);
}

void RenderSurfacesGLES::QueryScreenFramebuffer()
{
	if (m_ScreenFramebuffer >= 0)
		return;
	// Empties the error queue, so the check after the query reports on that query alone.
	while (glGetError() != GL_NO_ERROR)
	{
	}
	GLint binding = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
	// If the query fails, framebuffer 0 is taken as the screen.
	m_ScreenFramebuffer = glGetError() == GL_NO_ERROR ? binding : 0;
}

void RenderSurfacesGLES::BindScreen()
{
	QueryScreenFramebuffer();
	GLint current = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
	// An off-screen framebuffer is still bound. Its attachments are removed before the switch,
	// because these calls affect just the bound framebuffer.
	if (current != m_ScreenFramebuffer)
	{
		gGLES.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
		gGLES.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
		if (m_ES2)
			gGLES.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
	}
	gGLES.bindFramebuffer(GL_FRAMEBUFFER, m_ScreenFramebuffer);
}

bool RenderSurfacesGLES::SetRenderTargets(GfxDevice& device, int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int cubeFace)
{
	// Only the first colour surface is used, and a count of zero or a null array means none.
	const RenderSurfaceHandle color = (count > 0 && colors) ? colors[0] : RenderSurfaceHandle();
	if (color == m_ActiveColor && depth == m_ActiveDepth && cubeFace == m_ActiveFace)
		return false;
	// Has to run before the first off-screen bind below, or that framebuffer would be remembered
	// as the screen.
	QueryScreenFramebuffer();
	device.GetFrameStats().AddRenderTargetChange();

	if (color.IsValid() && depth.IsValid())
	{
		const RenderColorSurface* c = (const RenderColorSurface*)color.object;
		const RenderDepthSurface* d = (const RenderDepthSurface*)depth.object;
		gGLES.bindFramebuffer(GL_FRAMEBUFFER, GetFramebufferFor(c->width, c->height));
		const bool colorIsBuffer = c->textureID == 0 || (m_ES2 && IsDepthRenderTextureFormat(c->format));
		if (!colorIsBuffer)
		{
			const bool cube = m_ES2 && (c->flags & kSurfaceCreateCubemap);
			// A face of 2 selects the positive Y side; a negative face counts as 0.
			const GLenum target = cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + (cubeFace > 0 ? cubeFace : 0) : GL_TEXTURE_2D;
			gGLES.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, c->textureID, 0);
		}
		else if (c->renderBuffer)
		{
			gGLES.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c->renderBuffer);
		}
		// When the depth surface has no stencil, name 0 is attached as stencil on ES 2. That
		// clears what an earlier surface of the same size left in the shared framebuffer.
		const bool packed = IsPackedDepthStencil(d, m_ES2);
		if (d->textureID)
		{
			gGLES.framebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d->textureID, 0);
			if (m_ES2)
				gGLES.framebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, packed ? d->textureID : 0, 0);
		}
		else
		{
			// A surface created with kDepthFormatNone has renderbuffer 0, which detaches any
			// earlier depth buffer.
			gGLES.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d->renderBuffer);
			if (m_ES2)
				gGLES.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, packed ? d->renderBuffer : 0);
		}
		if (m_ES2)
			gGLES.checkFramebufferStatus(GL_FRAMEBUFFER);
	}
	else
	{
		BindScreen();
	}

	// A texture that finished rendering gets fresh mip levels.
	if (m_ActiveColor.IsValid())
	{
		// m_ActiveColor still names the former target here, so it may be overwritten only after
		// this step.
		const RenderColorSurface* previous = (const RenderColorSurface*)m_ActiveColor.object;
		if ((previous->flags & kSurfaceCreateMipmap) && previous->textureID && gGLES.generateMipmap)
		{
			device.SetTexture(0, previous->textureID, kTexDim2D);
			gGLES.generateMipmap(GL_TEXTURE_2D);
		}
	}

	m_ActiveColor = color;
	m_ActiveDepth = depth;
	m_ActiveFace = cubeFace;
	GLES_CHECK_ERRORS();
	return true;
}

void RenderSurfacesGLES::DestroySurface(GfxDevice& device, RenderSurfaceHandle& surface)
{
	RenderSurfaceBase* s = surface.object;
	if (!s)
		return;
	if (s->textureID)
		device.DeleteTexture(s->textureID);
	// Resetting the remembered handles keeps the next SetRenderTargets from reading the freed
	// surface as its previous target.
	if (surface == m_ActiveColor || surface == m_ActiveDepth)
	{
		ReportMessage("RenderTexture warning: Destroying active render texture. Switching to main context.", 0, __FILE__, __LINE__, kError);
		BindScreen();
		m_ActiveColor.Reset();
		m_ActiveDepth.Reset();
		m_ActiveFace = -1;
	}
	if (s->renderBuffer)
		gGLES.deleteRenderbuffers(1, &s->renderBuffer);
	// The base struct has no virtual destructor, so the delete must use the type that was created,
	// which colorSurface records.
	if (s->colorSurface)
		delete (RenderColorSurface*)s;
	else
		delete (RenderDepthSurface*)s;
	// This clears the caller's handle alone; other copies of it must not be used any more.
	surface.Reset();
}

// Copies a rectangle of the bound framebuffer into the colour texture. The host may do the
// transfer itself as a multisample resolve, and a true result from it ends the work; otherwise the
// plain copy at the end runs.
void RenderSurfacesGLES::GrabIntoRenderTexture(GfxDevice& device, RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width, int height)
{
	if (!color.IsValid())
		return;
	const RenderColorSurface* c = (const RenderColorSurface*)color.object;
	device.GetFrameStats().AddRenderTargetChange();
	if (!m_ES2)
	{
		const RenderDepthSurface* d = depth.IsValid() ? (const RenderDepthSurface*)depth.object : nullptr;
		if (GLContext::ResolveMSAAToTarget(GetFramebufferFor(c->width, c->height),
				IsDepthRenderTextureFormat(c->format) ? 0 : c->textureID, c->renderBuffer,
				d ? d->textureID : 0, d ? d->renderBuffer : 0))
			return;
	}
	else
	{
		GLint current = 0;
		// ES 2 asks for a resolve only if the framebuffer bound now needs one, while ES 1.1 offers
		// it to the host each time.
		glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
		if (GLContext::NeedsMSAAResolve((unsigned)current))
		{
			// The off-screen surface is never multisampled; a host with a
			// multisampled screen resolves before the copy below.
			const RenderDepthSurface* d = depth.IsValid() ? (const RenderDepthSurface*)depth.object : nullptr;
			if (GLContext::ResolveMSAAToTarget(GetFramebufferFor(c->width, c->height), c->textureID, c->renderBuffer,
					d ? d->textureID : 0, d ? d->renderBuffer : 0))
				return;
		}
	}
	// A surface with just a renderbuffer has no texture to copy into.
	if (!c->textureID)
		return;
	device.SetTexture(0, c->textureID, kTexDim2D);
	GLES_CHK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
	GLES_CHK(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height));
}

int RenderSurfacesGLES::GetActiveColorFormat() const
{
	if (m_ActiveColor.IsValid())
		return ((const RenderColorSurface*)m_ActiveColor.object)->format;
	// With the screen active the format is inferred from the channel bits: 5, 6, 5, 0 gives
	// RGB565, while 8, 8, 8, 8 matches no case and ends as ARGB32.
	GLint r = 0, g = 0, b = 0, a = 0;
	glGetIntegerv(GL_RED_BITS, &r);
	glGetIntegerv(GL_GREEN_BITS, &g);
	glGetIntegerv(GL_BLUE_BITS, &b);
	glGetIntegerv(GL_ALPHA_BITS, &a);
	// Clears errors these queries may have raised, so later checks do not report them.
	while (glGetError() != GL_NO_ERROR)
	{
	}
	if (r == 4 && g == 4 && b == 4 && a == 4)
		return kRTFormatARGB4444;
	if (r == 5 && g == 5 && b == 5 && a == 1)
		return kRTFormatARGB1555;
	if (r == 5 && g == 6 && b == 5 && a == 0)
		return kRTFormatRGB565;
	return kRTFormatARGB32;
}

bool RenderSurfacesGLES::ActiveTargetHasColor() const
{
	// No active colour surface means the screen, which counts as having colour.
	if (!m_ActiveColor.IsValid())
		return true;
	return !IsDepthRenderTextureFormat(((const RenderColorSurface*)m_ActiveColor.object)->format);
}

int RenderSurfacesGLES::GetDefaultFormat() const
{
	const int format = GetActiveColorFormat();
	// A 4, 4, 4, 4 screen yields ARGB4444 only if the device can also render to that format,
	// otherwise ARGB32.
	return ((unsigned)format < kRTFormatCount && gGraphicsCaps.supportsRenderTextureFormat[format]) ? format : kRTFormatARGB32;
}
