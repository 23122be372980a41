/*
 * Feeds vertex data to the fixed-function arrays of OpenGL ES 1.1 and issues the indexed draws.
 * SetupVertexArraysGLES turns channel bindings into enables and pointers; GLESVBO uses it for
 * static geometry held in a CPU copy and usually a GL buffer, DynamicGLESVBO for per-chunk
 * geometry in client memory. Both depend on gVertexClientStateMaskGLES matching the bound array
 * object, because enables that look redundant are skipped. A draw picks the array object first,
 * then buffer bindings, then pointers, and calls BeforeDrawCall last.
 */
#include "Runtime/GfxDevice/opengles/VBOGLES.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstring>

// One bit per vertex target, set while that target's client array is enabled. Code that changes
// the enables without updating it makes EnableArray skip calls that are needed.
std::uint32_t gVertexClientStateMaskGLES = 0;

namespace
{

const int kComponents[kVertexChannelCount] = { 3, 3, 4, 2, 2, 4 };
const GLenum kTypes[kVertexChannelCount] = { GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE, GL_FLOAT, GL_FLOAT, GL_FLOAT };
// Target that loses its data when a channel is missing. The last channel has none, so its absence
// removes no target by itself.
const int kNaturalTarget[kVertexChannelCount] = {
	kVertexTargetVertex, kVertexTargetNormal, kVertexTargetColor, kVertexTargetTexCoord0, kVertexTargetTexCoord0 + 1, -1,
};

void EnableArray(int target, bool enable)
{
	const std::uint32_t bit = 1u << target;
	const bool current = (gVertexClientStateMaskGLES & bit) != 0;
	if (enable == current)
		return;
	GLenum array;
	if (target == kVertexTargetVertex)
		array = GL_VERTEX_ARRAY;
	else if (target == kVertexTargetColor)
		array = GL_COLOR_ARRAY;
	else if (target == kVertexTargetNormal)
		array = GL_NORMAL_ARRAY;
	else
	{
		// The texture coordinate enable applies to the client-active unit, so the unit is selected
		// first. It stays selected; callers go back to unit 0 when they finish.
		glClientActiveTexture(GL_TEXTURE0 + (target - kVertexTargetTexCoord0));
		array = GL_TEXTURE_COORD_ARRAY;
	}
	if (enable)
	{
		glEnableClientState(array);
		gVertexClientStateMaskGLES |= bit;
	}
	else
	{
		glDisableClientState(array);
		gVertexClientStateMaskGLES &= ~bit;
	}
}

void PointArray(int target, int channel, int stride, const void* pointer)
{
	if (target == kVertexTargetVertex)
		glVertexPointer(kComponents[channel], kTypes[channel], stride, pointer);
	else if (target == kVertexTargetColor)
		glColorPointer(4, kTypes[channel], stride, pointer);
	else if (target == kVertexTargetNormal)
		glNormalPointer(kTypes[channel], stride, pointer);
	else
	{
		glClientActiveTexture(GL_TEXTURE0 + (target - kVertexTargetTexCoord0));
		glTexCoordPointer(kComponents[channel], kTypes[channel], stride, pointer);
	}
}

// Which arrays a target may use: colour needs 4 components, normals 3.
bool Compatible(int target, int channel)
{
	if (target == kVertexTargetColor)
		return kComponents[channel] == 4;
	// glNormalPointer takes no component count and reads three per vertex, so a two-component
	// channel would be read past its own data.
	if (target == kVertexTargetNormal)
		return kComponents[channel] == 3 && kTypes[channel] == GL_FLOAT;
	return true;
}

} // namespace

void ResetVertexArraysGLES()
{
	// Enables belong to the bound array object, so the default one is bound first. The disables
	// below go straight to GL without asking the mask, which makes this work even when the mask is
	// stale.
	GLContext::UseDefaultVertexArray();
	glDisableClientState(GL_VERTEX_ARRAY);
	glDisableClientState(GL_COLOR_ARRAY);
	glDisableClientState(GL_NORMAL_ARRAY);
	for (int unit = 0; unit < gGraphicsCaps.maxTexUnits; ++unit)
	{
		glClientActiveTexture(GL_TEXTURE0 + unit);
		glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	}
	glClientActiveTexture(GL_TEXTURE0);
	gVertexClientStateMaskGLES = 0;
}

void SetupVertexArraysGLES(const VertexChannelBindings& bindings, std::uint8_t* const channels[kVertexChannelCount],
	std::uint32_t channelMask, int stride, std::uint32_t missingChannels)
{
	// A target is dropped when its natural channel is missing, even if the binding names another
	// source. With bit 3 set in missingChannels, for example, kVertexTargetTexCoord0 is cleared.
	std::uint32_t wanted = bindings.targetMask;
	for (int c = 0; c < kVertexChannelCount; ++c)
		if ((missingChannels & (1u << c)) && kNaturalTarget[c] >= 0)
			wanted &= ~(1u << kNaturalTarget[c]);

	const int lastTexCoord = kVertexTargetTexCoord0 + (gGraphicsCaps.maxTexUnits > 2 ? gGraphicsCaps.maxTexUnits : 2) - 1;
	for (int target = kVertexTargetVertex; target <= lastTexCoord && target <= kVertexTargetTexCoord7; ++target)
	{
		// This target names no single unit, yet EnableArray would treat it as one, since whatever
		// is not vertex, colour or normal falls into its texture branch.
		if (target == kVertexTargetTexCoord)
			continue;
		const int source = bindings.sourceForTarget[target];
		// The range test on source has to come before the shift and the table lookups that use it
		// as an index.
		const bool want = (wanted & (1u << target)) && source >= 0 && source < kVertexChannelCount &&
			(channelMask & (1u << source)) && Compatible(target, source);
		// Unwanted arrays are switched off too, otherwise the draw would still read through
		// pointers left by an earlier one.
		EnableArray(target, want);
		if (want)
			PointArray(target, source, stride, channels[source]);
	}

	// ES 1.1 has no texgen: the units that generate coordinates read positions
	// or normals as coordinates, and their texture matrix does the rest.
	GfxDevice& device = GetGfxDevice();
	const std::uint32_t available = bindings.sourceMask & channelMask & ~missingChannels;
	// Positions go first and normals second, so a unit that asks for both ends up with normals.
	// This runs after the main loop because it replaces what the bindings gave those units.
	for (int pass = 0; pass < 2; ++pass)
	{
		const int channel = pass == 0 ? kVertexChannelPosition : kVertexChannelNormal;
		if (!(available & (1u << channel)))
			continue;
		if (pass == 0 ? !device.IsPositionRequiredForTexGenAnyUnit() : !device.IsNormalRequiredForTexGenAnyUnit())
			continue;
		for (int unit = 0; unit < gGraphicsCaps.maxTexUnits; ++unit)
		{
			const bool needs = pass == 0 ? device.IsPositionRequiredForTexGen(unit) : device.IsNormalRequiredForTexGen(unit);
			if (!needs)
				continue;
			const int target = kVertexTargetTexCoord0 + unit;
			EnableArray(target, true);
			// Selected again because EnableArray returns before choosing the unit when the array
			// is already on.
			glClientActiveTexture(GL_TEXTURE0 + unit);
			glTexCoordPointer(3, GL_FLOAT, stride, channels[channel]);
		}
	}
	glClientActiveTexture(GL_TEXTURE0);
}

// ---------------------------------------------------------------------------

GLESVBO::GLESVBO()
	: m_VertexBuffer(0), m_VertexSize(0), m_CPUCopy(nullptr), m_ChannelMask(0)
{
	memset(m_ChannelOffsets, 0, sizeof(m_ChannelOffsets));
}

GLESVBO::~GLESVBO()
{
	ReleaseBuffers();
}

void GLESVBO::ClearVAOCache()
{
	if (m_VAOs.empty() || !gGLES.deleteVertexArrays)
		return;
	// Unbinds whichever cached object may be current before the names are deleted.
	GLContext::UseDefaultVertexArray();
	for (auto& it : m_VAOs)
		gGLES.deleteVertexArrays(1, &it.second);
	m_VAOs.clear();
}

void GLESVBO::UploadVertexData(const VertexSourceData& data)
{
	// Present channels are packed in channel order. With 12-byte positions and 4-byte colours
	// alone, the offsets are 0 and 12 and the stride is 16, so 100 vertices take 1600 bytes.
	int stride = 0;
	m_ChannelMask = 0;
	for (int c = 0; c < kVertexChannelCount; ++c)
	{
		if (!data.channels[c])
			continue;
		m_ChannelOffsets[c] = stride;
		stride += kVertexChannelByteSizes[c];
		m_ChannelMask |= 1u << c;
	}
	const int vertexCount = data.vertexCount > 0 ? data.vertexCount : 0;
	const int size = stride * vertexCount;
	if (size != m_VertexSize || !m_CPUCopy)
	{
		if (m_CPUCopy)
			ORDEL_FREE(kMemVertexData, m_CPUCopy);
		// An empty mesh still gets 32 bytes, so a non-null m_CPUCopy means that an upload has
		// happened, which LockVertices and RecreateBuffers test.
		m_CPUCopy = (std::uint8_t*)ORDEL_MALLOC_ALIGNED(kMemVertexData, size > 0 ? size : 32, 32);
		m_VertexSize = size;
	}
	// The layout starts as a copy of the caller's description, then its pointers are redirected
	// into m_CPUCopy, so it does not depend on the caller's memory afterwards.
	m_Layout = data;
	m_Layout.vertexCount = vertexCount;
	InterleaveVertexData(data, m_CPUCopy);
	m_Stride = stride;
	m_Layout.stride = stride;
	for (int c = 0; c < kVertexChannelCount; ++c)
		m_Layout.channels[c] = (m_ChannelMask & (1u << c)) ? m_CPUCopy + m_ChannelOffsets[c] : nullptr;

	if (!m_VertexBuffer && m_StreamMode != 1)
		glGenBuffers(1, &m_VertexBuffer);
	if (m_VertexBuffer && m_StreamMode != 1)
	{
		glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
		glBufferData(GL_ARRAY_BUFFER, size, m_CPUCopy, GL_STATIC_DRAW);
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		GetGfxDevice().GetFrameStats().AddUploadVBO(size);
	}
	// Cached array objects remember the offsets and stride of the previous layout.
	ClearVAOCache();
	GLES_CHECK_ERRORS();
}

void GLESVBO::DrawChecked(const VertexChannelBindings& bindings, const std::uint16_t* clientIndices, int firstIndexByte,
	int indexCount, int topology, int triangleCount, int vertexCount, std::uint32_t missingChannels)
{
	// ES 1.1 draws every index list from client memory.
	const std::uint16_t* indices = clientIndices ? clientIndices : m_IndexPointer + firstIndexByte / 2;
	GfxDevice& device = GetGfxDevice();
	// Saved before another array object can be bound. Enables made while filling a new object
	// belong to that object, so the mask of the default one is put back after setup.
	const std::uint32_t defaultMask = gVertexClientStateMaskGLES;
	bool newArrayObject = false;
	bool setupNeeded = true;
	const bool useBuffer = m_VertexBuffer != 0 && m_StreamMode != 1;

	// A cached array object stays bound after the draw.
	if (gGraphicsCaps.useVertexArrayObjects && useBuffer && bindings.isDirect &&
		!device.IsPositionRequiredForTexGenAnyUnit() && !device.IsNormalRequiredForTexGenAnyUnit())
	{
		// The key is sourceMask alone. Draws whose pointers also depend on indirect bindings,
		// texgen units or client memory therefore stay out of the cache. On a hit the object
		// already holds its pointers and setup is skipped.
		setupNeeded = !BindCachedVertexArrayGLES(m_VAOs, bindings.sourceMask, gVertexClientStateMaskGLES);
		newArrayObject = setupNeeded;
	}
	else
	{
		GLContext::UseDefaultVertexArray();
	}

	if (setupNeeded)
	{
		glBindBuffer(GL_ARRAY_BUFFER, useBuffer ? m_VertexBuffer : 0);
		std::uint8_t* channels[kVertexChannelCount];
		// With a buffer bound, GL reads pointers as byte offsets; without one, as addresses. A
		// channel at offset 12 becomes 12 or m_CPUCopy + 12. The buffer must be bound before the
		// pointer calls, which capture the binding.
		const uintptr_t base = useBuffer ? 0 : (uintptr_t)m_CPUCopy;
		for (int c = 0; c < kVertexChannelCount; ++c)
			channels[c] = (std::uint8_t*)(base + (uintptr_t)m_ChannelOffsets[c]);
		SetupVertexArraysGLES(bindings, channels, m_ChannelMask, m_Stride, missingChannels);
		// With an element buffer bound, the index pointer would be taken as an offset. The binding
		// is stored in the array object, so cached objects keep the zero.
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
		if (newArrayObject)
			gVertexClientStateMaskGLES = defaultMask;
	}

	device.BeforeDrawCall(false);
	DrawIndexedGLES(topology, indexCount, indices, triangleCount, vertexCount);
	GLES_CHECK_ERRORS();
}

void GLESVBO::RecreateBuffers()
{
	// The old name is dropped without glDeleteBuffers, since in a new context it could belong to
	// another object. If no new name is obtained, DrawChecked falls back to m_CPUCopy.
	m_VertexBuffer = 0;
	m_VAOs.clear(); // died with the context
	if (m_StreamMode == 1 || !m_CPUCopy)
		return;
	glGenBuffers(1, &m_VertexBuffer);
	if (!m_VertexBuffer)
		return;
	glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
	glBufferData(GL_ARRAY_BUFFER, m_VertexSize, m_CPUCopy, GL_STATIC_DRAW);
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	GetGfxDevice().GetFrameStats().AddUploadVBO(m_VertexSize);
}

bool GLESVBO::LockVertices(VertexSourceData& outData)
{
	if (!m_CPUCopy)
		return false;
	glBindBuffer(GL_ARRAY_BUFFER, m_StreamMode != 1 ? m_VertexBuffer : 0);
	// The caller receives pointers into m_CPUCopy, and edits reach the GL buffer in
	// UnlockVertices. A later upload of another size frees that memory.
	outData = m_Layout;
	m_Locked = true;
	return true;
}

void GLESVBO::UnlockVertices()
{
	m_Locked = false;
	if (m_VertexBuffer && m_StreamMode != 1)
	{
		glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
		// The whole buffer is sent again, however little changed. Name and layout stay the same,
		// so cached array objects remain valid.
		glBufferData(GL_ARRAY_BUFFER, m_VertexSize, m_CPUCopy, GL_STATIC_DRAW);
		glBindBuffer(GL_ARRAY_BUFFER, 0);
	}
}

void GLESVBO::ReleaseBuffers()
{
	ClearVAOCache();
	if (m_VertexBuffer)
		glDeleteBuffers(1, &m_VertexBuffer);
	m_VertexBuffer = 0;
	if (m_CPUCopy)
		ORDEL_FREE(kMemVertexData, m_CPUCopy);
	m_CPUCopy = nullptr;
}

// ---------------------------------------------------------------------------

DynamicGLESVBO::DynamicGLESVBO()
	: DynamicClientVBOGLES(32768, 8096, 4)
{
}

bool DynamicGLESVBO::AcquireChunk(std::uint32_t channelMask, int maxVertices, int maxIndices, ChunkRenderMode mode,
	void** outVertices, void** outIndices)
{
	m_ChunkOpen = true;
	m_Mode = mode;
	m_ChannelMask = channelMask;
	m_Stride = GetVertexStrideForChannels(channelMask);
	const int n = maxVertices > 0 ? maxVertices : 8;
	int vertexBytes = m_Stride * n;
	// Rounds up to a multiple of 8: three 12-byte vertices take 36 bytes and become 40.
	if (vertexBytes % 8)
		vertexBytes += 4; // strides are multiples of 4
	// The buffer grows but never shrinks here. Growing may move it, so pointers from an earlier
	// chunk must not be kept.
	if (vertexBytes > m_VertexCapacity)
	{
		void* grown = ReallocateWithLabel(m_VertexBuffer, vertexBytes, 32, kMemDynamicGeometry, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
		if (!grown)
			return false;
		m_VertexBuffer = (std::uint8_t*)grown;
		m_VertexCapacity = vertexBytes;
	}
	*outVertices = m_VertexBuffer;
	// Other modes leave outIndices untouched; DrawLastChunk supplies the shared quad index table.
	if (maxIndices > 0 && (mode == kChunkTriangles || mode == kChunkIndexedStrip))
	{
		const int indexBytes = maxIndices * 2;
		if (indexBytes > m_IndexCapacity)
		{
			void* grown = ReallocateWithLabel(m_IndexBuffer, indexBytes, 4, kMemDynamicGeometry, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
			if (!grown)
				return false;
			m_IndexBuffer = (std::uint16_t*)grown;
			m_IndexCapacity = indexBytes;
		}
		if (outIndices)
			*outIndices = m_IndexBuffer;
	}
	return true;
}

void DynamicGLESVBO::DrawLastChunk(const VertexChannelBindings& bindings, int triangleCount)
{
	if (m_ChannelMask == 0)
		return;
	GLContext::UseDefaultVertexArray();
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	// Channels the bindings read but the chunk lacks count as missing: sourceMask 1011 with chunk
	// mask 0011 gives 1000 in binary.
	SetupVertexArraysGLES(bindings, m_Channels, m_ChannelMask, m_Stride, bindings.sourceMask & ~m_ChannelMask);
	GetGfxDevice().BeforeDrawCall(false);
	DrawCommittedChunk(triangleCount, GetQuadIndexTable());
	GLES_CHECK_ERRORS();
}
