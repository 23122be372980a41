#pragma once

#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"

// GL objects a render texture draws into. Owned by the caller from creation
// until GfxDevice::DestroyRenderSurface.
struct RenderSurfaceBase
{
	TextureID textureID; // 0 when the surface is a renderbuffer only
	int width;
	int height;
	bool colorSurface;
	unsigned renderBuffer; // GL renderbuffer name, 0 when none
};

enum RenderSurfaceFlags
{
	kSurfaceCreateCubemap = 1,
	kSurfaceCreateMipmap = 2,
	kSurfaceCreateSRGB = 4
};

struct RenderColorSurface : RenderSurfaceBase
{
	int format; // RenderTextureFormat
	int flags;  // RenderSurfaceFlags
};

struct RenderDepthSurface : RenderSurfaceBase
{
	int depthFormat; // DepthBufferFormat
};

struct RenderSurfaceHandle
{
	RenderSurfaceBase* object;

	RenderSurfaceHandle() : object(nullptr) {}
	explicit RenderSurfaceHandle(RenderSurfaceBase* o) : object(o) {}
	bool IsValid() const { return object != nullptr; }
	void Reset() { object = nullptr; }
	bool operator==(const RenderSurfaceHandle& o) const { return object == o.object; }
	bool operator!=(const RenderSurfaceHandle& o) const { return object != o.object; }
};
