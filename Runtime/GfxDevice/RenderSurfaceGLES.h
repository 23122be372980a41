#pragma once

#include "Runtime/GfxDevice/RenderSurface.h"

#include <map>
#include <utility>

class GfxDevice;

// Render surfaces, framebuffers and render-target binding shared by both
// OpenGL ES devices (ES 1.1 through the OES framebuffer entry points).
class RenderSurfacesGLES
{
public:
	explicit RenderSurfacesGLES(bool es2);
	~RenderSurfacesGLES();

	RenderSurfaceHandle CreateColorSurface(GfxDevice& device, TextureID texture, int width, int height, int format, int flags);
	RenderSurfaceHandle CreateDepthSurface(GfxDevice& device, TextureID texture, int width, int height, int depthFormat);
	void DestroySurface(GfxDevice& device, RenderSurfaceHandle& surface);
	bool SetRenderTargets(GfxDevice& device, int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int cubeFace);
	void GrabIntoRenderTexture(GfxDevice& device, RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width, int height);

	RenderSurfaceHandle GetActiveColorSurface() const { return m_ActiveColor; }
	RenderSurfaceHandle GetActiveDepthSurface() const { return m_ActiveDepth; }

	// The active colour surface's format, or the screen's from its bit depths.
	int GetActiveColorFormat() const;
	// Colour is written while the screen is bound or the active format is not depth-only.
	bool ActiveTargetHasColor() const;
	int GetDefaultFormat() const;

	// After a context reload: the old framebuffer names died with the context.
	void ForgetFramebuffers();

private:
	unsigned GetFramebufferFor(int width, int height);
	void BindScreen();
	void QueryScreenFramebuffer();

	bool m_ES2;
	RenderSurfaceHandle m_ActiveColor;
	RenderSurfaceHandle m_ActiveDepth;
	int m_ActiveFace;
	int m_ScreenFramebuffer; // -1 until first needed
	unsigned m_DeviceFramebuffer; // ES 1.1: the one FBO
	std::map<std::pair<int, int>, unsigned> m_FramebufferCache; // ES 2.0: one FBO per size
};
