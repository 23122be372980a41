#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ImmediateGeometryGLES.h"
#include "Runtime/GfxDevice/RenderSurfaceGLES.h"

#include <memory>
#include <vector>

// What the OpenGL ES 1.1 and 2.0 devices do alike: the one shadow of the
// state they set (blend, depth, stencil, rasterization, material, texture
// units, matrices) with its one set-if-changed habit and count of state calls,
// clearing, viewport and scissor, winding, render targets, texture upload and
// sampling settings, readback and presentation.
class GfxDeviceGLESCommon : public GfxDevice
{
public:
	explicit GfxDeviceGLESCommon(bool es2);

	void ApplyDepthState(const DeviceDepthState* state) override;
	void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
	void SetNormalizationAndWinding(NormalizationMode mode, bool oddNegativeScale) override;
	void SetColor(const float color[4]) override;
	void SetAmbient(const float ambient[4]) override;
	void SetTextureMipBias(int unit, float bias) override;
	void DeleteTexture(TextureID texture) override;

	const Matrix4x4f& GetWorldMatrix() const override { return m_World; }
	const Matrix4x4f& GetViewMatrix() const override { return m_View; }
	const Matrix4x4f& GetProjectionMatrix() const override { return m_Projection; }

	void Clear(std::uint32_t clearFlags, const float color[4], float depth, int stencil) override;
	void ApplyRasterState(const DeviceRasterState* state) override;
	void SetInvertedWinding(bool inverted) override;

	void SetViewport(int x, int y, int width, int height) override;
	void GetViewport(int outRect[4]) const override;
	void SetScissorRect(int x, int y, int width, int height) override;
	void DisableScissor() override;
	bool IsScissorEnabled() const override { return m_Shadow.scissorEnabled == 1; }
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

	// Whether the 2D texture was last uploaded whole with every texel of
	// every level white: a stage then reads 1 from it without sampling.
	bool IsWhiteTexture(TextureID texture) const;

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
	// A shadow value never equal to one the device sets.
	static constexpr float kUnsetValue = -1.0f;
	static constexpr float kUnsetMipBias = 1000000.0f;

	// One texture unit as the shadow keeps it.
	struct TextureUnitShadow
	{
		TextureID texID;
		int texGen;
		Matrix4x4f matrix; // identity when identityMatrix is set
		bool identityMatrix;
		bool needsPosition;
		bool needsNormal;
		float bias;

		void Invalidate();
	};

	// The shadow of the GL state both devices set. An unset value (-1, null,
	// kUnsetValue) differs from every value the engine sets, so the next call
	// reaches GL; colour and lighting start as GL's defaults.
	struct ShadowState
	{
		// Blending, colour mask and alpha test
		int colorWriteMask;
		int blending;
		int srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha; // GL factors
		int blendOp, blendOpAlpha;                            // GL equations
		int alphaFunc;                                        // CompareFunction
		float alphaValue;

		// Depth and stencil
		int depthFunc; // CompareFunction
		int depthWrite;
		const DeviceStencilState* stencilState;
		int stencilRef;

		// Rasterization, winding, viewport and scissor
		int culling;
		float offsetFactor, offsetUnits;
		bool invertedWinding;
		bool oddNegativeScale;
		int normalization;
		int scissorEnabled;
		int scissorRect[4];
		int viewport[4];

		// Fixed-function lighting and material
		int lighting;
		int colorMaterial;
		float matAmbient[4], matDiffuse[4], matSpecular[4], matEmissive[4];
		float matShininess; // 0..1
		float ambient[4];
		float color[4];

		// Texture units
		TextureUnitShadow textures[kMaxSupportedTextureUnits];
		int activeTexture;
		std::uint32_t positionTexGen; // units whose texgen reads positions
		std::uint32_t normalTexGen;   // units whose texgen reads normals
	};

	// The habit of every shadowed value: the call is counted as skipped when
	// the shadow already holds the value, else as issued, and the shadow takes it.
	template<class T>
	bool SetIfChanged(T& cached, T value)
	{
		if (cached == value)
		{
			++m_StateCalls.skipped;
			return false;
		}
		cached = value;
		++m_StateCalls.issued;
		return true;
	}
	// A state object with its reference value counts as one.
	template<class T, class Ref>
	bool SetIfChanged(T& cached, T value, Ref& cachedRef, Ref ref)
	{
		if (cached == value && cachedRef == ref)
		{
			++m_StateCalls.skipped;
			return false;
		}
		cached = value;
		cachedRef = ref;
		++m_StateCalls.issued;
		return true;
	}
	bool SetColorIfChanged(float cached[4], const float value[4]);

	// Marks the whole shadow unset (colour white, lighting off, matrices
	// identity) and sets the front face for unmirrored, non-inverted winding.
	void ResetShadowState();
	// Front faces are clockwise when the inverted-winding and odd-negative-scale flags agree.
	void UpdateFrontFace();
	void ActivateTextureUnit(int unit);
	// Texgen mode and matrix of a unit; the unit's needs and, with `active`,
	// the any-unit masks follow.
	void RecordTextureTransform(int unit, TexGenMode texGen, bool identity, const float matrix[16], bool needsPosition,
	                            bool needsNormal, bool active);
	void UpdateTexGenMasks(int unit, bool active);

	// What each device does with a state the shadow let through.
	virtual void ApplyStencilState(const DeviceStencilState& state, int stencilRef) = 0;
	virtual void ApplyNormalization(NormalizationMode mode) {}
	virtual void ApplyColor(const float color[4]) {}
	virtual void ApplyAmbient(const float ambient[4]) {}
	virtual void ApplyTextureMipBias(int unit, float bias) {}
	virtual void OnTextureDeleted(int unit) {}
	// Draws `count` immediate vertices from the arrays set up by the caller
	// (quads through `quadIndices`, or the bound element buffer when null)
	// and counts the draw.
	void DrawImmediateVertices(ImmediatePrimitive primitive, int count, const std::uint16_t* quadIndices);

	// The device's buffer kinds.
	virtual VBO* NewVBO() = 0;
	virtual DynamicVBO* NewDynamicVBO() = 0;
	// After a context reload: forget the GL objects the device made itself.
	virtual void ForgetDeviceObjects() = 0;
	// New contents of a texture other than a whole white upload.
	void ForgetWhiteTexture(TextureID texture);

	const bool m_ES2;
	ShadowState m_Shadow;
	Matrix4x4f m_World, m_View, m_Projection;
	RenderSurfacesGLES m_Surfaces;
	// Made on first use; InvalidateState of the ES 1.1 device drops it.
	std::unique_ptr<DynamicVBO> m_DynamicVBO;
	// The textures IsWhiteTexture answers yes for (the built-in white one,
	// and any other uploaded so): a few, read at every draw.
	std::vector<TextureID> m_WhiteTextures;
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
