/*
 * Holds the one current graphics device of the process and the work that does not depend on which
 * OpenGL ES version draws. State descriptions are turned into cached objects whose addresses stay
 * fixed, so the setters can compare pointers to hold back repeated state. Batching and skinning
 * run as begin, add, end sequences on per-device state: the begin call resets it, each mesh is
 * appended or queued, and the end call draws or waits and then closes the sequence.
 * Property-driven setters resolve their values against a property sheet first and then hand plain
 * numbers to the virtual device calls.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Math/Simd/BatchTransformKernels.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace
{

GfxDevice* s_GfxDevice = nullptr;
// Set only when the off-screen path made the context. A context made by a host initialiser is not
// recorded here, so DestroyGfxDevice leaves it alone.
GLContext::Context* s_OffscreenContext = nullptr;
int s_ActiveColorSpace = 0;
std::atomic<TextureID> s_TextureIDCounter(0);

// Indexed by the engine's comparison value. The first two entries are both GL_NEVER, so the useful
// tests start at 2: value 4, for example, gives GL_LEQUAL. The order must match the enum behind
// kFuncCount.
const std::uint32_t kGLCompareFunctions[kFuncCount] = {
	GL_NEVER, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS,
};

const std::uint32_t kGLStencilOps[kStencilOpCount] = {
	GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP,
};

std::uint32_t GLCompare(std::uint32_t func)
{
	// An out-of-range value becomes a test that passes, so a bad description draws too much rather
	// than nothing. The argument is unsigned, so a negative value converted to it also lands here.
	return func < kFuncCount ? kGLCompareFunctions[func] : GL_ALWAYS;
}

std::uint32_t GLStencilOp(std::uint32_t op)
{
	return op < kStencilOpCount ? kGLStencilOps[op] : GL_KEEP;
}

} // namespace

// ---------------------------------------------------------------------------
// Current device and start-up

GfxDevice& GetGfxDevice()
{
	return *s_GfxDevice;
}

bool IsGfxDevice()
{
	return s_GfxDevice != nullptr;
}

void SetGfxDevice(GfxDevice* device)
{
	// The built-in parameter pointer must change together with the device, since it points into
	// the device object. Leaving the old one in place would make it dangle once that device is
	// deleted.
	s_GfxDevice = device;
	SetCurrentBuiltinParamValues(device ? &device->GetBuiltinParamValues() : nullptr);
}

namespace
{
bool s_VertexLitLoopActive = false;
}

void SetVertexLitLoopActive(bool active)
{
	s_VertexLitLoopActive = active;
}

bool IsVertexLitLoopActive()
{
	return s_VertexLitLoopActive;
}

int GetActiveColorSpace()
{
	return s_ActiveColorSpace;
}

void SetActiveColorSpace(int colorSpace)
{
	s_ActiveColorSpace = colorSpace;
}

namespace
{

// Off-screen stand-in for the host's window and context: an ES 2.0 context
// when one can be made, else ES 1.1, and the device that matches it.
GfxDevice* OffscreenHostInitGraphics()
{
	const GLContext::GLESAPI apis[2] = { GLContext::kGLES2, GLContext::kGLES1 };
	for (GLContext::GLESAPI api : apis)
	{
		GLContext::Context* context = GLContext::CreateContext(api);
		if (!context)
			continue;
		// A context that cannot be made current is destroyed before the next API is tried, so at
		// most one context survives the loop and it is the one recorded for DestroyGfxDevice.
		if (!GLContext::MakeCurrent(context))
		{
			GLContext::DestroyContext(context);
			continue;
		}
		s_OffscreenContext = context;
		return api == GLContext::kGLES2 ? CreateGLES20GfxDevice() : CreateGLESGfxDevice();
	}
	return nullptr;
}

} // namespace

bool CreateGfxDevice(HostInitGraphicsFunc hostInit, int colorSpace)
{
	// A host initialiser that returns null is final: the off-screen path is not tried after it.
	// The colour space is stored even when no device was made.
	GfxDevice* device = hostInit ? hostInit() : OffscreenHostInitGraphics();
	SetGfxDevice(device);
	SetActiveColorSpace(colorSpace);
	return device != nullptr;
}

void DestroyGfxDevice()
{
	// The device is deleted before the context, so its destructor still runs while the off-screen
	// context exists. The global pointer is cleared only afterwards, which means GetGfxDevice
	// still answers during destruction.
	delete s_GfxDevice;
	SetGfxDevice(nullptr);
	if (s_OffscreenContext)
	{
		GLContext::DestroyContext(s_OffscreenContext);
		s_OffscreenContext = nullptr;
	}
}

int DepthBufferFormatFromBits(int bits)
{
	// Requests are rounded up to a format, with 24 bits as the ceiling: 1 to 16 give
	// kDepthFormat16, while 17, 24 and 32 all give kDepthFormat24.
	if (bits <= 0)
		return kDepthFormatNone;
	if (bits <= 16)
		return kDepthFormat16;
	return kDepthFormat24;
}

// ---------------------------------------------------------------------------
// Construction

GfxDevice::GfxDevice()
	: m_Renderer(kGfxRendererNull)
	, m_ActiveRenderTexture(nullptr)
	, m_UsesOpenGLTextureCoords(false)
	, m_UsesHalfTexelOffset(false)
	, m_MaxQueuedFrames(-1)
{
	memset(&m_FogParams, 0, sizeof(m_FogParams));
	// All three tables start at the default set, so a lookup made before any program supplies its
	// own indices still finds a valid table.
	for (int i = 0; i < 3; ++i)
		m_BuiltinMatrixParamTables[i] = &m_DefaultBuiltinMatrixParams;

	m_StaticBatch.startTicks = 0;
	m_StaticBatch.strips = false;
	m_StaticBatch.indexCount = 0;
	m_StaticBatch.vertexCount = 0;
	m_StaticBatch.minVertex = 0xFFFFFFFFu;
	m_StaticBatch.maxVertexEnd = 0;
	m_StaticBatch.meshCount = 0;
	m_StaticBatch.active = false;
	m_StaticBatch.indices = nullptr;

	m_DynamicBatch = DynamicBatchState();

	m_Skinning.group = kInvalidJobGroup;
	m_Skinning.active = false;
	m_StateCalls.issued = m_StateCalls.skipped = 0;
}

GfxDevice::~GfxDevice()
{
	// This only takes the buffers off the list and marks them unlisted; it does not delete them.
	// The loop ends because each listed buffer knows its true index. With a wrong index
	// UnregisterVBO would return early and the list would never shrink.
	while (!m_VBOs.empty())
		UnregisterVBO(m_VBOs.back());
	if (m_StaticBatch.indices)
		ORDEL_FREE(kMemGfxDevice, m_StaticBatch.indices);
}

namespace
{
GfxReloadHook s_ShaderReloadHook = nullptr;
GfxReloadHook s_RenderTextureReloadHook = nullptr;
} // namespace

void SetShaderReloadHook(GfxReloadHook hook)
{
	s_ShaderReloadHook = hook;
}

void SetRenderTextureReloadHook(GfxReloadHook hook)
{
	s_RenderTextureReloadHook = hook;
}

void GfxDevice::ReloadSharedResources(DynamicVBO* dynamicVBO)
{
	if (s_RenderTextureReloadHook)
		s_RenderTextureReloadHook();
	for (VBO* vbo : m_VBOs)
		vbo->RecreateBuffers();
	if (dynamicVBO)
		dynamicVBO->RecreateBuffers();
	ReloadAllTexturesToGfxDevice();
	if (s_ShaderReloadHook)
		s_ShaderReloadHook();
}

TextureID GfxDevice::CreateTextureID()
{
	// fetch_add returns the old value, so the first ID is 1 and 0 is not handed out unless the
	// counter wraps. The counter is atomic and shared by the process, so threads can draw IDs at
	// the same time without getting duplicates.
	return s_TextureIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

// ---------------------------------------------------------------------------
// State objects

DeviceBlendState* GfxDevice::CreateBlendState(const BlendStateDesc& desc)
{
	// emplace inserts only when no equal description is present, so asking twice returns the same
	// address. Map nodes do not move on later inserts, which lets callers keep the pointer and
	// lets SetBlendState compare by address. Keys are ordered by memcmp over the whole struct, so
	// every byte of a description counts, padding included.
	auto result = m_BlendStates.states.emplace(desc, DeviceBlendState());
	if (result.second)
	{
		DeviceBlendState& state = result.first->second;
		state.sourceState = desc;
		state.glAlphaFunc = GLCompare(desc.alphaTest);
	}
	return &result.first->second;
}

DeviceDepthState* GfxDevice::CreateDepthState(const DepthStateDesc& desc)
{
	auto result = m_DepthStates.states.emplace(desc, DeviceDepthState());
	if (result.second)
	{
		DeviceDepthState& state = result.first->second;
		state.sourceState = desc;
		state.glFunc = GLCompare(desc.depthFunc);
	}
	return &result.first->second;
}

DeviceStencilState* GfxDevice::CreateStencilState(const StencilStateDesc& desc)
{
	auto result = m_StencilStates.states.emplace(desc, DeviceStencilState());
	if (result.second)
	{
		// The GL enums are worked out once, on first creation, for front and back faces
		// separately. Setting the state later needs no table lookups.
		DeviceStencilState& state = result.first->second;
		state.sourceState = desc;
		state.glFuncFront = GLCompare(desc.stencilFuncFront);
		state.glFailFront = GLStencilOp(desc.stencilFailOpFront);
		state.glZFailFront = GLStencilOp(desc.stencilZFailOpFront);
		state.glPassFront = GLStencilOp(desc.stencilPassOpFront);
		state.glFuncBack = GLCompare(desc.stencilFuncBack);
		state.glFailBack = GLStencilOp(desc.stencilFailOpBack);
		state.glZFailBack = GLStencilOp(desc.stencilZFailOpBack);
		state.glPassBack = GLStencilOp(desc.stencilPassOpBack);
	}
	return &result.first->second;
}

DeviceRasterState* GfxDevice::CreateRasterState(const RasterStateDesc& desc)
{
	auto result = m_RasterStates.states.emplace(desc, DeviceRasterState());
	if (result.second)
		result.first->second.sourceState = desc;
	return &result.first->second;
}

void GfxDevice::ApplyTextureStage(int unit, const ShaderLang::TextureStageState& state)
{
	SetTexture(unit, state.texID, (TextureDimension)state.GetDimension());
	// Only the transform is limited to the supported units; a higher unit still gets its texture
	// and mip bias.
	if (unit < kMaxSupportedTextureUnits)
		SetTextureTransform(unit, (TextureDimension)state.GetDimension(), (TexGenMode)state.GetTexGen(), state.IsIdentity(), state.matrix.m_Data);
	SetTextureMipBias(unit, state.bias);
}

void GfxDevice::SetBlendStateFromProperties(const DeviceBlendState* state, const ShaderLang::FloatValue& alphaRef, const ShaderLang::PropertySheet* props)
{
	SetBlendState(state, ShaderLang::ResolveFloatValue(alphaRef, props));
}

// ---------------------------------------------------------------------------
// Matrices, material, fog

void GfxDevice::SetWorldMatrixWithKind(const float matrix[16], int transformKind)
{
	SetWorldMatrix(matrix);
	// The scale bits are cast straight to NormalizationMode, so the two enums must keep the same
	// numeric values. Bit 3 of the kind marks an odd number of negative scales, which mirrors
	// triangles: a kind of 8 gives 8 >> 3 = 1, so the winding is reported as flipped.
	SetNormalizationAndWinding((NormalizationMode)(transformKind & (kUniformScaleTransform | kNonUniformScaleTransform)),
		((transformKind >> 3) & 1) != 0);
}

void GfxDevice::SetInverseScale(float invScale)
{
	m_BuiltinParamValues.SetVectorParam(kShaderVecOrdelScale, Vector4f(0.0f, 0.0f, 0.0f, invScale));
}

void GfxDevice::SetMaterialFromProperties(const ShaderLang::ColorValue& ambient, const ShaderLang::ColorValue& diffuse,
	const ShaderLang::ColorValue& specular, const ShaderLang::ColorValue& emissive,
	const ShaderLang::FloatValue& shininess, const ShaderLang::PropertySheet* props)
{
	// The resolved vectors are kept in locals because SetMaterial receives pointers into them, and
	// they must outlive the call.
	const Vector4f a = ShaderLang::ResolveVectorValue(ambient, props);
	const Vector4f d = ShaderLang::ResolveVectorValue(diffuse, props);
	const Vector4f s = ShaderLang::ResolveVectorValue(specular, props);
	const Vector4f e = ShaderLang::ResolveVectorValue(emissive, props);
	SetMaterial(a.GetPtr(), d.GetPtr(), s.GetPtr(), e.GetPtr(), ShaderLang::ResolveFloatValue(shininess, props));
}

void GfxDevice::SetColorFromProperty(const ShaderLang::ColorValue& color, const ShaderLang::PropertySheet* props)
{
	const Vector4f c = ShaderLang::ResolveVectorValue(color, props);
	SetColor(c.GetPtr());
}

void GfxDevice::EnableFogFromProperties(int fogMode, const ShaderLang::ColorValue& color, const ShaderLang::FloatValue& start,
	const ShaderLang::FloatValue& end, const ShaderLang::FloatValue& density, const ShaderLang::PropertySheet* props)
{
	GfxFogParams fog;
	fog.fogMode = fogMode;
	const Vector4f c = ShaderLang::ResolveVectorValue(color, props);
	for (int i = 0; i < 4; ++i)
		fog.color[i] = c[i];
	fog.start = ShaderLang::ResolveFloatValue(start, props);
	fog.end = ShaderLang::ResolveFloatValue(end, props);
	fog.density = ShaderLang::ResolveFloatValue(density, props);
	EnableFog(fog);
}

void GfxDevice::DeleteTextureCombiners(TextureCombinersHandle*& combiners)
{
	delete combiners;
	combiners = nullptr;
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
	return width <= gGraphicsCaps.maxRenderTextureSize && height <= gGraphicsCaps.maxRenderTextureSize;
}

void GfxDevice::BeginFrameStats()
{
	// The factor takes ticks as nanoseconds and hands seconds to the timer: 16000000 ticks become
	// 0.016. The batch statistics below pass raw ticks instead.
	m_Stats.BeginFrameTimer(GetGfxTicks() * 1e-9);
}

void GfxDevice::EndFrameStats()
{
	m_Stats.EndFrameTimer(GetGfxTicks() * 1e-9);
}

// ---------------------------------------------------------------------------
// GPU programs

namespace
{

bool TextBeginsWith(const std::string& text, const char* prefix)
{
	// compare clamps the range to the text's length, so a text shorter than the prefix simply
	// compares unequal: "!!GL" does not begin with "!!GLES".
	return text.compare(0, strlen(prefix), prefix) == 0;
}

} // namespace

GpuProgram* CreateGlslGpuProgramGLES20(GpuProgramOwner& owner, const std::string& source);

// Chooses by the tag at the start of the text. A null result does not always come with an entry in
// errors: programs for other back ends and the "!!error" marker return null without one, and only
// an empty or unknown text adds a message. Callers must therefore test the pointer, not the error
// list.
GpuProgram* GfxDevice::CreateGpuProgram(GpuProgramOwner& owner, const std::string& text, GpuProgramErrors& errors)
{
	// Known program kinds that this device cannot run. Matching starts at the first character, so
	// the variants with a "3.0-" in front need entries of their own.
	static const char* const kRefused[] = {
		"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL",
		"vs_1_1", "vs_2_0", "vs_3_0", "ps_2_0", "ps_3_0", "vs_dx11", "ps_dx11", "vs_360", "ps_360",
		"sce_vp_rsx", "sce_fp_rsx", "agal_vs", "agal_ps",
	};
	if (TextBeginsWith(text, "!!GLES"))
	{
		// m_Renderer is null-type until the derived device sets it, so programs can be made only
		// after that. substr(6) drops the "!!GLES" tag and leaves the bare source.
		if (m_Renderer == kGfxRendererOpenGLES20 || m_Renderer == kGfxRendererOpenGLES20Desktop)
			return CreateGlslGpuProgramGLES20(owner, text.substr(6));
		return nullptr;
	}
	if (TextBeginsWith(text, "!!ATIfs1.0"))
	{
		ConsolePrintf("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
		return nullptr;
	}
	for (const char* prefix : kRefused)
		if (TextBeginsWith(text, prefix))
			return nullptr;
	if (text == "!!error")
	{
		ConsolePrintf("Shader had programs with errors, disabling subshader\n");
		return nullptr;
	}
	if (text.empty())
	{
		errors.push_back({ "Empty program string", -1, false });
		return nullptr;
	}
	errors.push_back({ Format("Unrecognized program string: %s ...", text.substr(0, 10).c_str()), -1, false });
	return nullptr;
}

// ---------------------------------------------------------------------------
// Vertex buffer list

void GfxDevice::RegisterVBO(VBO* vbo)
{
	// Keeps the rule that m_VBOs[vbo->m_ListIndex] is vbo, which lets a buffer be removed without
	// searching the list.
	vbo->m_ListIndex = (int)m_VBOs.size();
	m_VBOs.push_back(vbo);
}

// The last buffer of the list takes the leaving one's place.
void GfxDevice::UnregisterVBO(VBO* vbo)
{
	const int index = vbo->m_ListIndex;
	if (index < 0 || index >= (int)m_VBOs.size() || m_VBOs[index] != vbo)
		return; // not one of this device's buffers
	VBO* last = m_VBOs.back();
	// With A, B, C in the list, removing A puts C at index 0 and leaves C, B, so list order is not
	// stable. When the leaving buffer is itself the last, these lines write it over itself; that
	// is why its index is set to -1 only at the end.
	m_VBOs[index] = last;
	last->m_ListIndex = index;
	m_VBOs.pop_back();
	vbo->m_ListIndex = -1;
}

void GfxDevice::DeleteVBO(VBO* vbo)
{
	if (!vbo)
		return;
	UnregisterVBO(vbo);
	delete vbo;
}

// ---------------------------------------------------------------------------
// Skinning

namespace
{

void* SkinMeshJob(void* userData)
{
	const SkinMeshInfo* info = (const SkinMeshInfo*)userData;
	DeformSkinnedMesh(*info, info->outVertices);
	return nullptr;
}

} // namespace

void GfxDevice::BeginSkinning(int maxSkinCount)
{
	m_Skinning.group = GetJobScheduler().BeginGroup(maxSkinCount);
	m_Skinning.records.clear();
	// Jobs keep pointers into the array, so it must not grow while they run.
	m_Skinning.records.reserve(maxSkinCount > 0 ? maxSkinCount : 0);
	m_Skinning.slices.clear();
	// Room for large meshes in several slices; a mesh whose slices do not fit
	// is skinned at once.
	m_Skinning.slices.reserve(maxSkinCount > 0 ? size_t(maxSkinCount) * 4 : 0);
	m_Skinning.active = true;
}

// Takes over the skin data in every case: it is released here on failure or immediate skinning,
// and in EndSkinning when queued. With a VBO the output goes to its locked vertices, which stay
// locked until the jobs are done. False means the lock failed and nothing was skinned.
bool GfxDevice::SkinMesh(SkinMeshInfo& skin, VBO* vbo)
{
	void* output = skin.outVertices;
	if (vbo)
	{
		VertexSourceData locked;
		if (!vbo->LockVertices(locked))
		{
			ReleaseSkinMeshInfo(skin);
			return false;
		}
		output = locked.channels[kVertexChannelPosition];
	}
	const int sliceCount = CountSkinSlices(skin);
	// Both arrays must have room before anything is added. With capacities of 8 records and 32
	// slices, a mesh of 6 slices arriving when 28 are used would need 34, so it is skinned on this
	// thread.
	if (!m_Skinning.active || m_Skinning.records.size() >= m_Skinning.records.capacity() ||
		m_Skinning.slices.size() + sliceCount > m_Skinning.slices.capacity())
	{
		// More meshes than announced: skin at once rather than move records under running jobs.
		DeformSkinnedMesh(skin, output);
		if (vbo)
			vbo->UnlockVertices();
		ReleaseSkinMeshInfo(skin);
		return true;
	}
	m_Skinning.records.push_back({ skin, vbo, output });
	m_Skinning.records.back().info.outVertices = output;
	const size_t firstSlice = m_Skinning.slices.size();
	for (int slice = 0; slice < sliceCount; ++slice)
		m_Skinning.slices.push_back(SliceSkinMeshInfo(skin, output, slice, sliceCount));
	// The jobs read consecutive elements of the slice array, one per slice, starting at this
	// mesh's first.
	GetJobScheduler().SubmitJobs(m_Skinning.group, SkinMeshJob, &m_Skinning.slices[firstSlice], sizeof(SkinMeshInfo),
		sliceCount);
	return true;
}

void GfxDevice::EndSkinning()
{
	// The wait has to come first: until it returns, jobs may still write into locked vertices and
	// read the skin data that the loop unlocks and releases.
	GetJobScheduler().WaitForGroup(m_Skinning.group);
	for (SkinRecord& record : m_Skinning.records)
	{
		if (record.vbo)
			record.vbo->UnlockVertices();
		ReleaseSkinMeshInfo(record.info);
	}
	m_Skinning.records.clear();
	m_Skinning.slices.clear();
	m_Skinning.group = kInvalidJobGroup;
	m_Skinning.active = false;
}

// ---------------------------------------------------------------------------
// Static batching

void GfxDevice::BeginStaticBatching(const VertexChannelBindings& bindings, bool strips)
{
	// Allocated on first use, kept for later batches and freed by the destructor. The size is
	// 0xC000 = 49152 indices of two bytes, or 98304 bytes.
	if (!m_StaticBatch.indices)
		m_StaticBatch.indices = (std::uint16_t*)ORDEL_MALLOC_ALIGNED(kMemGfxDevice, kMaxStaticBatchIndices * sizeof(std::uint16_t), 32);
	m_StaticBatch.startTicks = GetGfxTicks();
	m_StaticBatch.bindings = bindings;
	m_StaticBatch.strips = strips;
	m_StaticBatch.indexCount = 0;
	m_StaticBatch.vertexCount = 0;
	m_StaticBatch.minVertex = 0xFFFFFFFFu;
	m_StaticBatch.maxVertexEnd = 0;
	m_StaticBatch.meshCount = 0;
	m_StaticBatch.active = true;
}

// Appends one mesh's indices unchanged, because all meshes of a static batch live in the same
// vertex buffer. firstIndexByte is a byte offset, so 12 starts at the seventh index.
void GfxDevice::StaticBatchMesh(int firstVertex, int vertexCount, const std::uint16_t* indices, int firstIndexByte, int indexCount)
{
	if (!m_StaticBatch.active || !indices || indexCount <= 0)
		return;
	const std::uint16_t* src = (const std::uint16_t*)((const std::uint8_t*)indices + firstIndexByte);
	const bool join = m_StaticBatch.strips && m_StaticBatch.indexCount > 0;
	// Worst case worked out before writing: joining a strip of 5 indices to earlier ones takes 5 +
	// 2 + 1 = 8. A mesh that does not fit is dropped whole, before any counter changes, so the
	// batch so far stays drawable.
	const int needed = indexCount + (join ? 2 : 0) + (m_StaticBatch.strips && (indexCount & 1) ? 1 : 0);
	if (m_StaticBatch.indexCount + needed > kMaxStaticBatchIndices)
	{
		ErrorString("Static batch exceeds its index buffer; mesh skipped");
		return;
	}

	m_StaticBatch.vertexCount += vertexCount;
	m_StaticBatch.minVertex = std::min<std::uint32_t>(m_StaticBatch.minVertex, (std::uint32_t)firstVertex);
	m_StaticBatch.maxVertexEnd = std::max<std::uint32_t>(m_StaticBatch.maxVertexEnd, (std::uint32_t)(firstVertex + vertexCount));

	std::uint16_t* dst = m_StaticBatch.indices + m_StaticBatch.indexCount;
	if (join)
	{
		// Strips are joined by repeating the last index and the next first one. 0 1 2 3 and 8 9 10
		// 11 become 0 1 2 3 3 8 8 9 10 11, and the triangles across the seam have no area.
		dst[0] = dst[-1];
		dst[1] = src[0];
		dst += 2;
	}
	memcpy(dst, src, indexCount * sizeof(std::uint16_t));
	dst += indexCount;
	// An odd strip is padded to even length so that the next one starts at an even position.
	// Triangles in a strip alternate their winding, so an odd start would turn the next mesh
	// inside out.
	if (m_StaticBatch.strips && (indexCount & 1))
	{
		*dst = dst[-1];
		++dst;
	}
	m_StaticBatch.indexCount = (int)(dst - m_StaticBatch.indices);
	++m_StaticBatch.meshCount;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformKind, int vertexRangeBegin, int vertexRangeEnd, std::uint32_t missingChannels)
{
	if (!m_StaticBatch.active)
		return;
	SetWorldMatrixWithKind(matrix.m_Data, transformKind);
	// For strips the count includes the seam triangles: the 10 indices of two joined quads give 8,
	// of which 4 are degenerate.
	const int triangles = m_StaticBatch.strips ? std::max(0, m_StaticBatch.indexCount - 2) : m_StaticBatch.indexCount / 3;
	if (m_StaticBatch.indexCount > 0)
	{
		vbo.DrawWithIndices(m_StaticBatch.bindings, m_StaticBatch.indices, m_StaticBatch.indexCount, m_StaticBatch.strips ? 1 : 0,
			triangles, vertexRangeBegin, vertexRangeEnd, m_StaticBatch.vertexCount, missingChannels);
	}
	m_Stats.AddBatch(triangles, m_StaticBatch.vertexCount, m_StaticBatch.meshCount, GetGfxTicks() - m_StaticBatch.startTicks);
	m_StaticBatch.active = false;
}

// ---------------------------------------------------------------------------
// Dynamic batching

void GfxDevice::BeginDynamicBatching(const VertexChannelBindings& bindings, std::uint32_t channelMask, int maxVertices, int maxIndices, bool strips)
{
	m_DynamicBatch.startTicks = GetGfxTicks();
	m_DynamicBatch.bindings = bindings;
	m_DynamicBatch.channelMask = channelMask;
	m_DynamicBatch.maxVertices = maxVertices;
	m_DynamicBatch.maxIndices = maxIndices;
	m_DynamicBatch.strips = strips;
	m_DynamicBatch.stride = GetVertexStrideForChannels(channelMask);
	m_DynamicBatch.vertexCount = 0;
	m_DynamicBatch.indexCount = 0;
	m_DynamicBatch.meshCount = 0;
	void* vertices = nullptr;
	void* indices = nullptr;
	// When no chunk can be had, the flag stays false and the add and end calls return at once, so
	// callers need not check. The two pointers then serve as write cursors that move forward with
	// each mesh.
	m_DynamicBatch.chunkAcquired = GetDynamicVBO().AcquireChunk(channelMask, maxVertices, maxIndices,
		strips ? kChunkIndexedStrip : kChunkTriangles, &vertices, &indices);
	m_DynamicBatch.vertexWrite = (std::uint8_t*)vertices;
	m_DynamicBatch.indexWrite = (std::uint16_t*)indices;
}

namespace
{

// Transforms `count` vertices of the channels in `mask` into packed output.
void TransformBatchVertices(const Matrix4x4f& m, const VertexSourceData& src, std::uint32_t mask, int first, int count, std::uint8_t* out)
{
	const bool hasNormal = (mask & kVertexChannelMaskNormal) && src.channels[kVertexChannelNormal];
	const bool hasTangent = (mask & kVertexChannelMaskTangent) && src.channels[kVertexChannelTangent];
	const std::uint32_t copyMask = mask & (kVertexChannelMaskColor | kVertexChannelMaskTexCoord0 | kVertexChannelMaskTexCoord1);

	// Interleaved source whose copied channels follow position (and normal)
	// without gaps can go through the batch transform kernels.
	if (src.stride != 0)
	{
		const std::uint8_t* base = src.channels[kVertexChannelPosition];
		int copyWords = 0;
		bool contiguous = true;
		// Where the first copied channel must begin: right after the 12-byte position, or at byte
		// 24 when a normal sits between. Each copied channel then moves the mark by its own size,
		// and a gap or a missing channel ends the fast path.
		const std::uint8_t* expected = base + 12 + (hasNormal ? 12 : 0);
		if (hasNormal && src.channels[kVertexChannelNormal] != base + 12)
			contiguous = false;
		for (int c = kVertexChannelColor; c <= kVertexChannelTexCoord1 && contiguous; ++c)
		{
			if (!(copyMask & (1u << c)))
				continue;
			if (src.channels[c] != expected)
				contiguous = false;
			expected += kVertexChannelByteSizes[c];
			copyWords += kVertexChannelByteSizes[c] / 4;
		}
		// copyWords indexes the kernel tables, so the limit must be checked before the lookup.
		if (contiguous && copyWords <= kBatchTransformMaxCopyWords)
		{
			const BatchTransformKernels& k = GetBatchTransformKernels();
			BatchTransformFunc func = hasTangent ? k.positionNormalTangent[copyWords] : hasNormal ? k.positionNormal[copyWords] : k.position[copyWords];
			// The tangent kernels also transform a normal, so a tangent without one falls through
			// to the general path, as does an empty table entry.
			if (func && (!hasTangent || hasNormal))
			{
				const std::uint8_t* begin = base + (size_t)first * src.stride;
				const std::uint8_t* copySrc = base + 12 + (hasNormal ? 12 : 0) + (size_t)first * src.stride;
				const std::uint8_t* tangentSrc = hasTangent ? src.channels[kVertexChannelTangent] + (size_t)first * src.stride : nullptr;
				func(begin, begin + (size_t)count * src.stride, copySrc, m, out, src.stride, tangentSrc);
				return;
			}
		}
	}

	// General path: walk the channels vertex by vertex.
	for (int v = first; v < first + count; ++v)
	{
		for (int c = 0; c < kVertexChannelCount; ++c)
		{
			if (!(mask & (1u << c)))
				continue;
			const int size = kVertexChannelByteSizes[c];
			// A stride of 0 means each channel is its own tightly packed array, so the step is the
			// channel's size.
			const int step = src.stride ? src.stride : size;
			const std::uint8_t* in = src.channels[c] ? src.channels[c] + (size_t)v * step : nullptr;
			if (!in)
			{
				// A channel that is asked for but absent is filled with zeros, so the later
				// channels keep their offsets in the packed vertex.
				memset(out, 0, size);
			}
			else if (c == kVertexChannelPosition)
			{
				Vector3f p;
				memcpy(&p, in, 12);
				p = m.MultiplyPoint3(p);
				memcpy(out, &p, 12);
			}
			else if (c == kVertexChannelNormal || c == kVertexChannelTangent)
			{
				Vector3f n;
				memcpy(&n, in, 12);
				// Directions are multiplied without translation and are not renormalised here. The
				// transform kind given to EndDynamicBatching sets the normalisation mode for the
				// draw.
				n = m.MultiplyVector3(n);
				memcpy(out, &n, 12);
				// The tangent's fourth component is not part of the direction, so it is carried
				// over untransformed.
				if (c == kVertexChannelTangent)
					memcpy(out + 12, in + 12, 4);
			}
			else
			{
				memcpy(out, in, size);
			}
			out += size;
		}
	}
}

} // namespace

void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexSourceData& vertices, int firstVertex, int vertexCount,
	const std::uint16_t* indices, int firstIndexByte, int indexCount)
{
	if (!m_DynamicBatch.chunkAcquired || !indices || vertexCount <= 0)
		return;
	const bool join = m_DynamicBatch.strips && m_DynamicBatch.indexCount > 0;
	const int neededIndices = indexCount + (join ? 2 : 0) + (m_DynamicBatch.strips && (indexCount & 1) ? 1 : 0);
	if (m_DynamicBatch.vertexCount + vertexCount > m_DynamicBatch.maxVertices ||
		m_DynamicBatch.indexCount + neededIndices > m_DynamicBatch.maxIndices)
	{
		ErrorString("Dynamic batch exceeds the limits it was opened with; mesh skipped");
		return;
	}

	const std::uint16_t* src = (const std::uint16_t*)((const std::uint8_t*)indices + firstIndexByte);
	// Moves indices from the source mesh's numbering to the chunk's, relying on 16-bit
	// wrap-around. With 10 vertices already written and firstVertex 100, the offset is 65446, and
	// index 103 becomes 65549 mod 65536 = 13, the fourth vertex of this mesh.
	const std::uint16_t offset = (std::uint16_t)(m_DynamicBatch.vertexCount - firstVertex);
	std::uint16_t* dst = m_DynamicBatch.indexWrite;
	if (join)
	{
		// The previous index is already in chunk numbering and is copied as it is; only the new
		// mesh's index needs the offset.
		dst[0] = dst[-1];
		dst[1] = (std::uint16_t)(src[0] + offset);
		dst += 2;
	}
	for (int i = 0; i < indexCount; ++i)
		dst[i] = (std::uint16_t)(src[i] + offset);
	dst += indexCount;
	if (m_DynamicBatch.strips && (indexCount & 1))
	{
		*dst = dst[-1];
		++dst;
	}
	m_DynamicBatch.indexCount += (int)(dst - m_DynamicBatch.indexWrite);
	m_DynamicBatch.indexWrite = dst;

	TransformBatchVertices(matrix, vertices, m_DynamicBatch.channelMask, firstVertex, vertexCount, m_DynamicBatch.vertexWrite);
	m_DynamicBatch.vertexWrite += (size_t)vertexCount * m_DynamicBatch.stride;
	// Advanced only after the indices are written, since their offset depends on the count before
	// this mesh.
	m_DynamicBatch.vertexCount += vertexCount;
	++m_DynamicBatch.meshCount;
}

void GfxDevice::EndDynamicBatching(int transformKind, int triangleCount)
{
	if (!m_DynamicBatch.chunkAcquired)
		return;
	DynamicVBO& vbo = GetDynamicVBO();
	// The chunk is committed with the counts really used, which can be below the reserved maximum,
	// before it is drawn.
	vbo.CommitChunk(m_DynamicBatch.vertexCount, m_DynamicBatch.indexCount);
	// The vertices were transformed while being copied, so the draw uses the identity matrix. The
	// kind still describes the original transforms, for normalisation and winding.
	SetWorldMatrixWithKind(Matrix4x4f::identity.m_Data, transformKind);
	vbo.DrawLastChunk(m_DynamicBatch.bindings, triangleCount);
	const int triangles = m_DynamicBatch.strips ? std::max(0, m_DynamicBatch.indexCount - 2) : m_DynamicBatch.indexCount / 3;
	m_Stats.AddBatch(triangles, m_DynamicBatch.vertexCount, m_DynamicBatch.meshCount, GetGfxTicks() - m_DynamicBatch.startTicks);
	m_DynamicBatch.chunkAcquired = false;
}
