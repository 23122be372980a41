#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ImmediateGeometryGLES.h"
#include "Runtime/GfxDevice/RenderSurfaceGLES.h"

#include <memory>

// What the OpenGL ES 1.1 and 2.0 devices do alike: clearing, viewport and
// scissor, winding, render targets, texture upload and sampling settings,
// readback and presentation, with the part of the shadow state these touch.
class GfxDeviceGLESCommon : public GfxDevice
{
public:
	explicit GfxDeviceGLESCommon(bool es2);

	void Clear(std::uint32_t clearFlags, const float color[4], float depth, int stencil) override;
	void SetRasterState(const DeviceRasterState* state) override;
	void SetInvertedWinding(bool inverted) override;

	void SetViewport(int x, int y, int width, int height) override;
	void GetViewport(int outRect[4]) const override;
	void SetScissorRect(int x, int y, int width, int height) override;
	void DisableScissor() override;
	bool IsScissorEnabled() const override { return m_Common.scissorEnabled == 1; }
	void GetScissorRect(int outRect[4]) const override;

	void SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
	                      int anisoLevel, bool hasMipMap, bool sRGB) override;
	void UploadTexture2D(TextureID texture, TextureDimension dim, const std::uint8_t* data, size_t dataSize, int width, int height,
	                     TextureFormat format, int mipCount, int skipMipLevels) override;
	void UploadTextureSubData2D(TextureID texture, const std::uint8_t* data, size_t dataSize, int mipLevel, int x, int y,
	                            int width, int height, TextureFormat format) override;

	RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int format, int flags) override;
	RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat, int flags) override;
	void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
	bool SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int cubeFace = -1) override;
	RenderSurfaceHandle GetActiveRenderColorSurface() const override { return m_Surfaces.GetActiveColorSurface(); }
	RenderSurfaceHandle GetActiveRenderDepthSurface() const override { return m_Surfaces.GetActiveDepthSurface(); }
	void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width, int height) override;
	int GetDefaultRenderTextureFormat() const override { return m_Surfaces.GetDefaultFormat(); }
	int GetDefaultHDRRenderTextureFormat() const override { return m_Surfaces.GetDefaultFormat(); }

	VBO* CreateVBO() override;
	DynamicVBO& GetDynamicVBO() override;
	// Buffers, textures, shaders and render textures again, then the
	// device's own objects forgotten and the state invalidated.
	void ReloadResources() override;

	void PresentFrame() override;
	void FinishRendering() override;
	bool ReadPixels(int x, int y, int width, int height, std::uint8_t* rgba) override;
	bool ReadbackImage(TextureFormat format, int imageWidth, int imageHeight, int rowBytes, std::uint8_t* pixels,
	                   int x, int y, int width, int height, int destX, int destY) override;

protected:
	// The shadow values both devices keep alike; -1 (or null) is unset.
	struct CommonState
	{
		int colorWriteMask;
		int depthWrite;
		const DeviceBlendState* blendState;
		const DeviceDepthState* depthState;
		int scissorEnabled;
		int scissorRect[4];
		int viewport[4];
		bool invertedWinding;
		bool oddNegativeScale;
		int culling;
		float offsetFactor, offsetUnits;
		const DeviceRasterState* rasterState;
	};

	// Marks the common shadow values unset and sets the front face for
	// unmirrored, non-inverted winding.
	void ResetCommonState();
	// Front faces are clockwise when the inverted-winding and odd-negative-scale flags agree.
	void UpdateFrontFace();
	// Draws `count` immediate vertices from the arrays set up by the caller
	// (quads through `quadIndices`, or the bound element buffer when null)
	// and counts the draw.
	void DrawImmediateVertices(ImmediatePrimitive primitive, int count, const std::uint16_t* quadIndices);

	// The device's buffer kinds.
	virtual VBO* NewVBO() = 0;
	virtual DynamicVBO* NewDynamicVBO() = 0;
	// After a context reload: forget the GL objects the device made itself.
	virtual void ForgetDeviceObjects() = 0;

	const bool m_ES2;
	CommonState m_Common;
	RenderSurfacesGLES m_Surfaces;
	// Made on first use; InvalidateState of the ES 1.1 device drops it.
	std::unique_ptr<DynamicVBO> m_DynamicVBO;
};

// The texture matrix of sphere-map texgen: with the translation removed from
// the world-view matrix, coordinates become 0.5 x the view-space normal + 0.5.
Matrix4x4f SphereMapTexGenMatrix(const Matrix4x4f& worldView);

// Capability detection both devices share: anisotropic filtering, and the
// texture formats (with the device's own answers for DXT3, DXT5 and BGRA32)
// followed by the compressed-format probe and the render-texture defaults.
void DetectAnisotropicFilteringCaps();
void DetectTextureFormatCaps(bool dxt3, bool dxt5, bool bgra32);

// The immediate-mode half both devices share: collecting vertices of type
// `Vertex` and drawing (through the device's ImmediateEnd) whenever
// `MaxVertices` are collected at a primitive boundary, so that the device's
// quad index table always suffices.
template<class Vertex, size_t MaxVertices>
class GfxDeviceGLESImmediate : public GfxDeviceGLESCommon
{
public:
	explicit GfxDeviceGLESImmediate(bool es2) : GfxDeviceGLESCommon(es2), m_Imm(MaxVertices + 4) {}

	void ImmediateBegin(ImmediatePrimitive primitive) override { m_Imm.Begin(primitive); }
	void ImmediateNormal(float x, float y, float z) override { m_Imm.SetNormal(x, y, z); }
	void ImmediateColor(float r, float g, float b, float a) override { m_Imm.SetColor(r, g, b, a); }
	void ImmediateVertex(float x, float y, float z) override
	{
		if (m_Imm.MustFlushBeforeVertex(MaxVertices))
		{
			const ImmediatePrimitive primitive = m_Imm.primitive;
			ImmediateEnd();
			ImmediateBegin(primitive);
		}
		m_Imm.AddVertex(x, y, z);
	}

protected:
	ImmediateGeometryGLES<Vertex> m_Imm;
};
