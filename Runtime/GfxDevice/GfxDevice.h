#pragma once

#include "Runtime/ShaderProperties/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"
#include "Runtime/GfxDevice/TextureSettings.h"
#include "Runtime/Math/Matrix4x4.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ShaderLang
{
class PropertySheet;
struct TextureStage;
struct TextureStageState;
struct FloatValue;
struct ColorValue;
}

// What GfxDevice::CreateTextureCombiners answers: the caller's stages and
// their count. The ES 1.1 device also records nothing else.
struct TextureCombinersHandle
{
	int count;
	const ShaderLang::TextureStage* stages;
};

// The one graphics device through which everything draws. Both OpenGL ES
// implementations derive from it; the operations they share have their
// bodies here (state-object caches, batching, skinning, statistics, texture
// IDs, GPU program creation).
class GfxDevice
{
public:
	GfxDevice();
	virtual ~GfxDevice();

	// --- State and frame set-up
	virtual void InvalidateState() = 0;
	virtual void SetMaxQueuedFrames(int frames) { m_MaxQueuedFrames = frames; }
	int GetMaxQueuedFrames() const { return m_MaxQueuedFrames; }
	virtual void ResetTextureCombinerCache() = 0;
	virtual void Clear(std::uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;
	virtual void SetProjectionFlipped(bool flipped) {}
	virtual bool GetProjectionFlipped() const { return false; }

	virtual DeviceBlendState* CreateBlendState(const BlendStateDesc& desc);
	virtual DeviceDepthState* CreateDepthState(const DepthStateDesc& desc);
	virtual DeviceStencilState* CreateStencilState(const StencilStateDesc& desc);
	virtual DeviceRasterState* CreateRasterState(const RasterStateDesc& desc);

	void SetBlendStateFromProperties(const DeviceBlendState* state, const ShaderLang::FloatValue& alphaRef, const ShaderLang::PropertySheet* props);
	// The state object already set (with the same reference) is held back
	// here, without a call into the device: consecutive draws of one material
	// repeat it.
	void SetBlendState(const DeviceBlendState* state, float alphaRef)
	{
		if (alphaRef != m_StateObjects.blendAlphaRef || !HoldsStateObject(state, m_StateObjects.blend))
			ApplyBlendState(state, alphaRef);
	}
	void SetRasterState(const DeviceRasterState* state)
	{
		if (state && !HoldsStateObject(state, m_StateObjects.raster))
			ApplyRasterState(state);
	}
	void SetDepthState(const DeviceDepthState* state)
	{
		if (state && !HoldsStateObject(state, m_StateObjects.depth))
			ApplyDepthState(state);
	}
	virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
	virtual void SetSRGBWrite(bool enable) {}
	virtual bool GetSRGBWrite() const { return false; }
	virtual void SetInvertedWinding(bool inverted) = 0;

	// --- Matrices (4x4 column-major)
	void SetWorldMatrixWithKind(const float matrix[16], int transformKind);
	virtual void SetWorldMatrix(const float matrix[16]) = 0;
	virtual void SetViewMatrix(const float matrix[16]) = 0;
	virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
	virtual void GetWorldViewMatrix(Matrix4x4f& matrix) const = 0;
	virtual const Matrix4x4f& GetWorldMatrix() const = 0;
	virtual const Matrix4x4f& GetViewMatrix() const = 0;
	virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
	virtual const Matrix4x4f& GetDeviceProjectionMatrix() const = 0;
	void SetInverseScale(float invScale);
	virtual void SetNormalizationAndWinding(NormalizationMode mode, bool oddNegativeScale) = 0;

	// --- Fixed-function material and colour
	virtual void SetFixedFunctionLighting(bool enabled, bool separateSpecular, ColorMaterialMode colorMaterial) = 0;
	void SetMaterialFromProperties(const ShaderLang::ColorValue& ambient, const ShaderLang::ColorValue& diffuse,
	                               const ShaderLang::ColorValue& specular, const ShaderLang::ColorValue& emissive,
	                               const ShaderLang::FloatValue& shininess, const ShaderLang::PropertySheet* props);
	virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4], float shininess) = 0;
	void SetColorFromProperty(const ShaderLang::ColorValue& color, const ShaderLang::PropertySheet* props);
	virtual void SetColor(const float color[4]) = 0;

	// --- Viewport and scissor (pixels, origin bottom left)
	virtual void SetViewport(int x, int y, int width, int height) = 0;
	virtual void GetViewport(int outRect[4]) const = 0;
	virtual void SetScissorRect(int x, int y, int width, int height) = 0;
	virtual void DisableScissor() = 0;
	virtual bool IsScissorEnabled() const = 0;
	virtual void GetScissorRect(int outRect[4]) const = 0;

	// --- Textures
	virtual TextureCombinersHandle* CreateTextureCombiners(int count, const ShaderLang::TextureStage* stages, const ShaderLang::PropertySheet* props) = 0;
	void DeleteTextureCombiners(TextureCombinersHandle*& combiners);
	virtual void SetTextureCombiners(const TextureCombinersHandle* combiners, const ShaderLang::PropertySheet* props) = 0;
	virtual void SetTexture(int unit, TextureID texture, TextureDimension dim) = 0;
	virtual void SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
	                              int anisoLevel, bool hasMipMap, bool sRGB) = 0;
	virtual void SetTextureMipBias(int unit, float bias) = 0;
	// Texture, transform and mip bias of one unit, as a texture stage resolved them.
	void ApplyTextureStage(int unit, const ShaderLang::TextureStageState& state);
	virtual void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity, const float matrix[16]) = 0;
	virtual void SetMaterialProperties(const MaterialPropertyBlock& block) {}

	// --- GPU programs
	// A program object for a usable text, or null (errors go to `errors`).
	GpuProgram* CreateGpuProgram(GpuProgramOwner& owner, const std::string& text, GpuProgramErrors& errors);
	virtual void SetShaders(GpuProgram* program, const ShaderLang::PropertySheet* props) = 0;
	virtual bool IsShaderActive() const = 0;
	virtual void DestroySubProgram(GpuProgram* program) = 0;

	// --- Lights and fog
	virtual void DisableLights(int firstLight) = 0;
	virtual void SetLight(int index, const VertexLightData& light) = 0;
	virtual void SetAmbient(const float ambient[4]) = 0;
	void EnableFogFromProperties(int fogMode, const ShaderLang::ColorValue& color, const ShaderLang::FloatValue& start,
	                             const ShaderLang::FloatValue& end, const ShaderLang::FloatValue& density, const ShaderLang::PropertySheet* props);
	virtual void EnableFog(const GfxFogParams& fog) = 0;
	virtual void DisableFog() = 0;
	const GfxFogParams& GetFogParams() const { return m_FogParams; }

	// --- Vertex buffers, batching and skinning
	virtual VBO* CreateVBO() = 0;
	virtual void DeleteVBO(VBO* vbo);
	virtual DynamicVBO& GetDynamicVBO() = 0;
	// A live buffer of this device (the last made), or null when there is none.
	VBO* GetFirstVBO() const { return m_VBOs.empty() ? nullptr : m_VBOs.back(); }

	void BeginSkinning(int maxSkinCount);
	bool SkinMesh(SkinMeshInfo& skin, VBO* vbo);
	void EndSkinning();

	void BeginStaticBatching(const VertexChannelBindings& bindings, bool strips);
	void StaticBatchMesh(int firstVertex, int vertexCount, const std::uint16_t* indices, int firstIndexByte, int indexCount);
	void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformKind, int vertexRangeBegin, int vertexRangeEnd, std::uint32_t missingChannels);
	static int GetMaxStaticBatchIndices() { return kMaxStaticBatchIndices; }

	void BeginDynamicBatching(const VertexChannelBindings& bindings, std::uint32_t channelMask, int maxVertices, int maxIndices, bool strips);
	void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexSourceData& vertices, int firstVertex, int vertexCount,
	                      const std::uint16_t* indices, int firstIndexByte, int indexCount);
	void EndDynamicBatching(int transformKind, int triangleCount);

	// --- Render targets
	virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int format, int flags) = 0;
	virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat, int flags) = 0;
	virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;
	virtual bool SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int cubeFace = -1) = 0;
	bool SetRenderTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth, int cubeFace = -1) { return SetRenderTargets(1, &color, depth, cubeFace); }
	virtual void DiscardContents(RenderSurfaceHandle& surface) {}
	virtual RenderSurfaceHandle GetActiveRenderColorSurface() const = 0;
	virtual RenderSurfaceHandle GetActiveRenderDepthSurface() const = 0;
	virtual bool IsRenderTargetSizeSupported(int width, int height) const;
	virtual void SetSurfaceFlags(RenderSurfaceHandle surface, std::uint32_t flags) {}

	// --- Texture data
	static TextureID CreateTextureID();
	static void FreeTextureID(TextureID id) {}
	// `dataSize` bytes at `data` must hold every mip level; shorter data is refused.
	virtual void UploadTexture2D(TextureID texture, TextureDimension dim, const std::uint8_t* data, size_t dataSize, int width, int height,
	                             TextureFormat format, int mipCount, int skipMipLevels) = 0;
	virtual void UploadTextureSubData2D(TextureID texture, const std::uint8_t* data, size_t dataSize, int mipLevel, int x, int y,
	                                    int width, int height, TextureFormat format) = 0;
	virtual void UploadTextureCube(TextureID texture, const std::uint8_t* data, size_t dataSize, int faceDataSize, int size,
	                               TextureFormat format, int mipCount) = 0;
	virtual void UploadTexture3D(TextureID texture, const std::uint8_t* data, size_t dataSize, int width, int height, int depth,
	                             TextureFormat format, int mipCount) = 0;
	virtual void DeleteTexture(TextureID texture) = 0;

	// --- Frame
	virtual void BeginFrame() {}
	virtual void EndFrame() {}
	virtual void PresentFrame() = 0;
	virtual bool IsValidState() { return true; }
	virtual bool HandleInvalidState() { return true; }
	virtual void FinishRendering() = 0;
	virtual int BeginBatchingPass() { return 0; }
	virtual int EndBatchingPass() { return 0; }
	virtual void ReleaseMeshData(void* mesh) {}

	// --- Immediate mode
	virtual void ImmediateVertex(float x, float y, float z) = 0;
	virtual void ImmediateNormal(float x, float y, float z) = 0;
	virtual void ImmediateColor(float r, float g, float b, float a) = 0;
	virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
	virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
	virtual void ImmediateBegin(ImmediatePrimitive primitive) = 0;
	virtual void ImmediateEnd() = 0;

	// --- Readback
	virtual bool ReadPixels(int x, int y, int width, int height, std::uint8_t* rgba) = 0;
	// Reads a rectangle into an image of `format` (Alpha8, RGB24, RGBA32 or
	// ARGB32) at (destX, destY); false for other formats.
	virtual bool ReadbackImage(TextureFormat format, int imageWidth, int imageHeight, int rowBytes, std::uint8_t* pixels,
	                           int x, int y, int width, int height, int destX, int destY) = 0;
	virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width, int height) = 0;

	// --- Draw preparation
	// Flushes pending state before a draw. False when nothing may be drawn
	// (no usable program): the caller then skips its GL draw call.
	virtual bool BeforeDrawCall(bool immediate) = 0;
	virtual bool IsPositionRequiredForTexGen(int unit) const = 0;
	virtual bool IsNormalRequiredForTexGen(int unit) const = 0;
	virtual bool IsPositionRequiredForTexGenAnyUnit() const = 0;
	virtual bool IsNormalRequiredForTexGenAnyUnit() const = 0;

	// --- Frame statistics
	void ResetFrameStats() { m_Stats.ResetFrame(); }
	void BeginFrameStats();
	void EndFrameStats();
	void SaveFrameStats() { m_SavedStats.CopyAllDrawStats(m_Stats); }
	void RestoreFrameStats() { m_Stats.CopyAllDrawStats(m_SavedStats); }
	GfxDeviceStats& GetFrameStats() { return m_Stats; }
	const GfxDeviceStats& GetFrameStats() const { return m_Stats; }

	// --- Resources and formats
	// After a context loss: every buffer, texture, shader and render texture
	// again (the last two through the hooks below), then the state invalidated.
	virtual void ReloadResources() = 0;
	virtual int GetDefaultRenderTextureFormat() const { return kRTFormatARGB32; }
	virtual int GetDefaultHDRRenderTextureFormat() const { return kRTFormatARGBHalf; }

	// How many state changes the shadow state passed on to GL or held back.
	struct StateCallCounts
	{
		int issued;
		int skipped;
	};
	const StateCallCounts& GetStateCallCounts() const { return m_StateCalls; }
	void ResetStateCallCounts() { m_StateCalls.issued = m_StateCalls.skipped = 0; }

	GfxDeviceRenderer GetRenderer() const { return m_Renderer; }
	bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
	bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
	BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
	const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
	const BuiltinMatrixParamIndices& GetDefaultBuiltinMatrixParams() const { return m_DefaultBuiltinMatrixParams; }
	void* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
	void SetActiveRenderTexture(void* renderTexture) { m_ActiveRenderTexture = renderTexture; }

	GfxDevice(const GfxDevice&) = delete;
	GfxDevice& operator=(const GfxDevice&) = delete;

	enum { kMaxStaticBatchIndices = 0xC000 };

protected:
	void RegisterVBO(VBO* vbo);
	void UnregisterVBO(VBO* vbo);

	BuiltinShaderParamValues m_BuiltinParamValues;
	GfxFogParams m_FogParams;
	GfxDeviceStats m_Stats;
	GfxDeviceStats m_SavedStats;
	GfxDeviceRenderer m_Renderer;
	void* m_ActiveRenderTexture;
	BuiltinMatrixParamIndices m_DefaultBuiltinMatrixParams;
	const BuiltinMatrixParamIndices* m_BuiltinMatrixParamTables[3];
	bool m_UsesOpenGLTextureCoords;
	bool m_UsesHalfTexelOffset;
	int m_MaxQueuedFrames;
	StateCallCounts m_StateCalls;
	// The state objects last set (null: unknown, the next one reaches GL).
	struct StateObjects
	{
		const DeviceBlendState* blend = nullptr;
		float blendAlphaRef = -1.0f;
		const DeviceDepthState* depth = nullptr;
		const DeviceRasterState* raster = nullptr;
	};
	StateObjects m_StateObjects;
	// True (counted as held back) when the state object is the one held.
	template<class State>
	bool HoldsStateObject(const State* state, const State* held)
	{
		if (state != held)
			return false;
		++m_StateCalls.skipped;
		return true;
	}
	// A state object other than the one held (the device records it).
	virtual void ApplyBlendState(const DeviceBlendState* state, float alphaRef) = 0;
	virtual void ApplyRasterState(const DeviceRasterState* state) = 0;
	virtual void ApplyDepthState(const DeviceDepthState* state) = 0;

	// The part of ReloadResources both implementations share: render textures
	// released first (before anything makes new GL names that a stale delete
	// could hit), the VBOs and the dynamic VBO (when made) recreated, then
	// textures and shaders reloaded.
	void ReloadSharedResources(DynamicVBO* dynamicVBO);

private:
	template<class Desc, class State>
	struct StateCache
	{
		struct Less
		{
			bool operator()(const Desc& a, const Desc& b) const { return memcmp(&a, &b, sizeof(Desc)) < 0; }
		};
		std::map<Desc, State, Less> states;
	};
	StateCache<BlendStateDesc, DeviceBlendState> m_BlendStates;
	StateCache<DepthStateDesc, DeviceDepthState> m_DepthStates;
	StateCache<StencilStateDesc, DeviceStencilState> m_StencilStates;
	StateCache<RasterStateDesc, DeviceRasterState> m_RasterStates;

	std::vector<VBO*> m_VBOs; // live buffers; each knows its place (m_ListIndex)

	struct StaticBatchState
	{
		std::int64_t startTicks;
		VertexChannelBindings bindings;
		bool strips;
		int indexCount;
		int vertexCount;
		std::uint32_t minVertex;
		std::uint32_t maxVertexEnd;
		int meshCount;
		bool active;
		std::uint16_t* indices; // kMaxStaticBatchIndices entries
	} m_StaticBatch;

	struct DynamicBatchState
	{
		std::int64_t startTicks;
		VertexChannelBindings bindings;
		std::uint32_t channelMask;
		int maxVertices;
		int maxIndices;
		bool strips;
		int stride;
		std::uint8_t* vertexWrite;
		std::uint16_t* indexWrite;
		int vertexCount;
		int indexCount;
		int meshCount;
		bool chunkAcquired;
	} m_DynamicBatch;

	struct SkinRecord
	{
		SkinMeshInfo info;
		VBO* vbo;
		void* output;
	};
	struct SkinningState
	{
		int group;
		std::vector<SkinRecord> records;
		// The jobs: each mesh in one or more slices (kSkinVerticesPerJob).
		std::vector<SkinMeshInfo> slices;
		bool active;
	} m_Skinning;
};

// The current device. Every caller reaches it through these.
GfxDevice& GetGfxDevice();
bool IsGfxDevice();
void SetGfxDevice(GfxDevice* device);

// Set by the vertex-lit render loop while it draws, outside its queue
// callbacks: the ES 1.1 device then keeps the combiners of a repeated
// material and property sheet. One flag for the process, kept here.
void SetVertexLitLoopActive(bool active);
bool IsVertexLitLoopActive();

// Graphics start-up: creates the host's GL context (ES 2.0 first, then ES 1.1)
// and the device matching it, and makes it current. Without a host
// initialiser the off-screen context layer is used. False when no device
// could be made.
typedef GfxDevice* (*HostInitGraphicsFunc)();
bool CreateGfxDevice(HostInitGraphicsFunc hostInit = nullptr, int colorSpace = 0);
// Destroys the current device (process end and tests).
void DestroyGfxDevice();

// What the device's ReloadResources asks of the modules above it: shaders
// parsed again, render textures released so that they are made again on use.
// Null until those modules install them.
typedef void (*GfxReloadHook)();
void SetShaderReloadHook(GfxReloadHook hook);
void SetRenderTextureReloadHook(GfxReloadHook hook);

// Set once at device creation: 0 gamma, 1 linear.
int GetActiveColorSpace();
void SetActiveColorSpace(int colorSpace);

// Depth buffer format from a requested bit count.
int DepthBufferFormatFromBits(int bits);

// The device creation entries of the two implementations; each fills
// gGraphicsCaps from the current GL context first. Null without a context.
GfxDevice* CreateGLES20GfxDevice();
GfxDevice* CreateGLESGfxDevice();
