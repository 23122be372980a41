/*
 * Feeds mesh vertices to OpenGL ES 2.0 by turning vertex channel bindings into generic attribute
 * arrays. A plan lists which targets get an array and where each points; applying it changes just
 * the enables that differ from gVertexClientStateMaskGLES20, the shared record of enabled arrays.
 * The static buffer class interleaves source data into GL buffers, then draws through a cached
 * vertex array object, a kept plan or a fresh setup. The dynamic class hands out client memory in
 * AcquireChunk and draws it in DrawLastChunk. Element buffer bindings belong to the bound array
 * object, so index uploads select the default one first.
 */
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

std::uint32_t gVertexClientStateMaskGLES20 = 0;

namespace
{

// Zero bytes before the first vertex: a present channel's offset is never 0
// (a null channel means absent), and one cache line keeps the vertices of a
// small mesh on as few lines as they can take.
enum { kVertexLead = 64 };

struct ChannelFormat
{
	int components;
	GLenum type;
	GLboolean normalized;
};

// Indexed by source channel, so the rows must stay in the order of the channel enumerators. The
// normalized byte row reaches the shader as 0 to 1: a byte of 255 arrives as 1.0.
const ChannelFormat kChannelFormats[kVertexChannelCount] = {
	{ 3, GL_FLOAT, GL_FALSE },
	{ 3, GL_FLOAT, GL_FALSE },
	{ 4, GL_UNSIGNED_BYTE, GL_TRUE },
	{ 2, GL_FLOAT, GL_FALSE },
	{ 2, GL_FLOAT, GL_FALSE },
	{ 4, GL_FLOAT, GL_FALSE },
};

// The natural target of each channel, removed from the wanted targets when
// the channel is missing (tangents have none).
const int kNaturalTarget[kVertexChannelCount] = {
	kVertexTargetVertex, kVertexTargetNormal, kVertexTargetColor, kVertexTargetTexCoord0, kVertexTargetTexCoord0 + 1, -1,
};

// Maps a target to its attribute number: texture coordinate 2 gives 3 + 2 = 5. Targets outside the
// known set give -1, which callers must test before using the number.
int AttributeForTarget(int target)
{
	switch (target)
	{
	case kVertexTargetVertex: return 0;
	case kVertexTargetColor: return 1;
	case kVertexTargetNormal: return 2;
	default:
		if (target >= kVertexTargetTexCoord0 && target <= kVertexTargetTexCoord7)
			return 3 + target - kVertexTargetTexCoord0;
		return -1;
	}
}

// Calls GL only when the mask says the array's state differs, so the mask must describe the array
// object bound at the time. Targets without a usable attribute are ignored and leave the mask
// alone.
void SetArrayEnabled(int target, bool enable)
{
	const int attribute = AttributeForTarget(target);
	if (attribute < 0 || attribute >= gGraphicsCaps.maxVertexAttribs)
		return;
	// The mask is indexed by target, not by attribute number; the two numberings must not be
	// mixed.
	const std::uint32_t bit = 1u << target;
	if (enable && !(gVertexClientStateMaskGLES20 & bit))
	{
		glEnableVertexAttribArray(attribute);
		gVertexClientStateMaskGLES20 |= bit;
	}
	else if (!enable && (gVertexClientStateMaskGLES20 & bit))
	{
		glDisableVertexAttribArray(attribute);
		gVertexClientStateMaskGLES20 &= ~bit;
	}
}

GfxDeviceGLES20& Device()
{
	return GetGfxDeviceGLES20();
}

} // namespace

// Disables without consulting the mask, so it also brings GL and the mask back in step when they
// have drifted apart. The default array object is bound first because enables are stored per array
// object.
void ResetVertexArraysGLES20()
{
	GLContext::UseDefaultVertexArray();
	glDisableVertexAttribArray(0);
	glDisableVertexAttribArray(2);
	glDisableVertexAttribArray(1);
	// Bounded by both limits: with 8 attributes, units 0 to 4 are reached, whatever the number of
	// texture units.
	for (int unit = 0; unit < gGraphicsCaps.maxTexUnits && 3 + unit < gGraphicsCaps.maxVertexAttribs; ++unit)
		glDisableVertexAttribArray(3 + unit);
	gVertexClientStateMaskGLES20 = 0;
}

void PlanVertexAttribsGLES20(const VertexChannelBindings& bindings, const std::uint8_t* const channels[kVertexChannelCount],
	std::uint32_t missingChannels, std::uint32_t skipTargets, VertexAttribPlanGLES20& plan)
{
	// A missing channel loses its natural target here. Other targets fed from that channel are
	// dropped further down, when its pointer is null.
	std::uint32_t wanted = bindings.targetMask;
	for (int c = 0; c < kVertexChannelCount; ++c)
		if ((missingChannels & (1u << c)) && kNaturalTarget[c] >= 0)
			wanted &= ~(1u << kNaturalTarget[c]);

	plan.targetMask = bindings.targetMask;
	plan.sourceMask = bindings.sourceMask;
	plan.missingChannels = missingChannels;
	plan.made = true;
	plan.hasColor = false;
	plan.count = 0;
	plan.enabled = 0;
	plan.managed = 0;
	for (int target = kVertexTargetVertex; target <= kVertexTargetTexCoord7; ++target)
	{
		const std::uint32_t bit = 1u << target;
		const int attribute = AttributeForTarget(target);
		// Skipped targets stay out of the managed set as well, so applying the plan cannot disable
		// an array that texture coordinate generation has just set up.
		if ((skipTargets & bit) || attribute < 0 || attribute >= gGraphicsCaps.maxVertexAttribs)
			continue;
		// Managed but not enabled means the array is switched off on apply; otherwise an array
		// left on by an earlier draw would still be read.
		plan.managed |= bit;
		const int source = bindings.sourceForTarget[target];
		if (!(wanted & bit) || source < 0 || source >= kVertexChannelCount || !channels[source])
			continue;
		plan.enabled |= bit;
		const ChannelFormat& f = kChannelFormats[source];
		VertexAttribPlanGLES20::Attribute& a = plan.attributes[plan.count++];
		a.offset = (std::uintptr_t)channels[source];
		a.type = (std::uint16_t)f.type;
		a.index = (std::uint8_t)attribute;
		a.components = (std::uint8_t)f.components;
		// The colour target is normalized whatever channel feeds it. GL ignores the flag for float
		// data, so this matters for byte sources.
		a.normalized = target == kVertexTargetColor ? GL_TRUE : f.normalized;
		// A colour target fed from some other channel does not count as vertex colour.
		if (target == kVertexTargetColor && source == kVertexChannelColor)
			plan.hasColor = true;
	}
}

void ApplyVertexAttribPlanGLES20(const VertexAttribPlanGLES20& plan, std::uintptr_t base, int stride)
{
	// Keeps the managed targets whose state differs. With mask 0110, enabled 0011 and all four
	// bits managed, changed is 0101: bit 0 gets enabled and bit 2 disabled, while bit 1 costs no
	// call.
	std::uint32_t changed = (gVertexClientStateMaskGLES20 ^ plan.enabled) & plan.managed;
	while (changed)
	{
		const int target = __builtin_ctz(changed);
		// Clears the lowest set bit, the one just taken by the count of trailing zeros, so the
		// loop runs once per changed target.
		changed &= changed - 1;
		SetArrayEnabled(target, (plan.enabled >> target) & 1u);
	}
	// glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call,
	// so the caller must bind the right buffer, or 0 for client memory, beforehand.
	for (int i = 0; i < plan.count; ++i)
	{
		const VertexAttribPlanGLES20::Attribute& a = plan.attributes[i];
		// An offset into the bound buffer when base is 0: formed as a number,
		// since a pointer may not be moved from null.
		glVertexAttribPointer(a.index, a.components, a.type, a.normalized, stride, (const void*)(base + a.offset));
	}
}

// Generated coordinates are set up first, then a temporary plan covers the remaining targets. The
// plan is applied with base 0 because the channels already hold final addresses or buffer offsets.
bool SetupVertexAttribsGLES20(const VertexChannelBindings& bindings, std::uint8_t* const channels[kVertexChannelCount],
	int stride, std::uint32_t missingChannels)
{
	GfxDeviceGLES20& device = Device();
	std::uint32_t feeds = 0;
	const std::uint32_t sources = bindings.sourceMask & ~missingChannels;
	// Texture coordinate generation reads positions or normals through the
	// unit's coordinate attribute; the texture matrix does the rest.
	for (int unit = 0; unit < kMaxSupportedTextureUnits; ++unit)
	{
		// Position is preferred over normal when a unit asks for both. A unit whose channel is
		// absent falls through to the ordinary plan.
		int channel = -1;
		if (device.IsPositionRequiredForTexGen(unit) && (sources & kVertexChannelMaskPosition))
			channel = kVertexChannelPosition;
		else if (device.IsNormalRequiredForTexGen(unit) && (sources & kVertexChannelMaskNormal))
			channel = kVertexChannelNormal;
		if (channel < 0 || !channels[channel])
			continue;
		const int target = kVertexTargetTexCoord0 + unit;
		// Marked before the attribute limit is tested, so the plan leaves this target alone even
		// when the unit has no attribute to use.
		feeds |= 1u << target;
		if (3 + unit >= gGraphicsCaps.maxVertexAttribs)
			continue;
		SetArrayEnabled(target, true);
		glVertexAttribPointer(3 + unit, 3, GL_FLOAT, GL_FALSE, stride, channels[channel]);
	}

	VertexAttribPlanGLES20 plan;
	PlanVertexAttribsGLES20(bindings, channels, missingChannels, feeds, plan);
	ApplyVertexAttribPlanGLES20(plan, 0, stride);
	return plan.hasColor;
}

// ---------------------------------------------------------------------------

GLES2VBO::GLES2VBO()
	: m_CurrentBuffer(0), m_VAOUsable(true), m_Mapped(false), m_ElementBuffer(0), m_Usage(GL_STATIC_DRAW)
	, m_CPUCopy(nullptr), m_VertexSize(0), m_IndexSize(0)
{
	// Name 0 means no GL buffer throughout this class; Draw then reads the vertices from the CPU
	// copy.
	m_VertexBuffers[0] = m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
}

GLES2VBO::~GLES2VBO()
{
	// This drops the GL objects but keeps the CPU copy, which is why the copy is freed separately.
	ReleaseBuffers();
	if (m_CPUCopy)
		ORDEL_FREE(kMemVertexData, m_CPUCopy);
}

// Callers must check gGLES.deleteVertexArrays first, since it is called here untested. Each object
// lets go of its element buffer, and the default object is bound again before the delete, so the
// one deleted is not the one in use.
void GLES2VBO::ClearVAOCaches()
{
	for (int i = 0; i < kVAOCacheCount; ++i)
	{
		for (auto& it : m_VAOs[i])
		{
			GLContext::BindVertexArray(it.second);
			glBindBuffer(GL_ARRAY_BUFFER, 0);
			glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
			GLContext::UseDefaultVertexArray();
			gGLES.deleteVertexArrays(1, &it.second);
		}
		m_VAOs[i].clear();
	}
}

int GLES2VBO::GetVAOCount() const
{
	int count = 0;
	for (int i = 0; i < kVAOCacheCount; ++i)
		count += (int)m_VAOs[i].size();
	return count;
}

// Builds the interleaved copy in client memory, turns the layout into buffer offsets, then fills
// each GL buffer from the copy. Cached setups are dropped when the offsets or buffer names they
// hold may have changed.
void GLES2VBO::UploadVertexData(const VertexSourceData& data)
{
	m_Usage = m_StreamMode == 1 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
	const int n = BufferCount();
	int stride = 0;
	for (int c = 0; c < kVertexChannelCount; ++c)
		if (data.channels[c])
			stride += kVertexChannelByteSizes[c];
	const int vertexCount = data.vertexCount > 0 ? data.vertexCount : 0;
	// A stride of 28 with 100 vertices gives 2800 + 64 = 2864 bytes. With no vertices the lead
	// remains, so the size is never 0 after an upload.
	const int newSize = stride * vertexCount + kVertexLead;
	const std::uint32_t oldChannels = m_Layout.GetChannelMask();

	// Vertices refilled at the same size (a scaled copy, every frame its
	// scale changes) keep their block.
	if (m_CPUCopy == nullptr || newSize != m_VertexSize)
	{
		if (m_CPUCopy)
			ORDEL_FREE(kMemVertexData, m_CPUCopy);
		m_CPUCopy = (std::uint8_t*)ORDEL_MALLOC_ALIGNED(kMemVertexData, newSize, 64);
	}
	memset(m_CPUCopy, 0, kVertexLead);
	InterleaveVertexData(data, m_CPUCopy + kVertexLead);
	m_Layout = data;
	m_Layout.vertexCount = vertexCount;
	m_Stride = stride;
	// The base passed is the number 64, not an address, so the stored channels are offsets that
	// serve both a GL buffer and the CPU copy.
	RebaseLayout((std::uint8_t*)(uintptr_t)kVertexLead);

	// Compared while m_VertexSize still holds the old size. An unchanged size lets glBufferSubData
	// refill the existing storage instead of allocating it again.
	bool respecify = newSize != m_VertexSize;
	bool buffersChanged = false;
	if (m_VertexBuffers[0] == 0)
	{
		glGenBuffers(n, m_VertexBuffers);
		respecify = buffersChanged = true;
	}
	// Leaving stream mode 1 deletes the two spare buffers and keeps the first with its storage.
	// Entering it adds two names that have no storage yet, which forces glBufferData below.
	if (m_VertexBuffers[1] != 0 && m_StreamMode != 1)
	{
		glDeleteBuffers(2, m_VertexBuffers + 1);
		m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
		buffersChanged = true;
	}
	else if (m_VertexBuffers[1] == 0 && m_StreamMode == 1)
	{
		glGenBuffers(2, m_VertexBuffers + 1);
		respecify = buffersChanged = true;
	}
	m_VertexSize = newSize;
	// Each buffer gets the same contents, so drawing is valid from whichever one the rotation in
	// LockVertices reaches.
	for (int i = 0; i < n; ++i)
	{
		glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
		if (respecify)
			glBufferData(GL_ARRAY_BUFFER, newSize, m_CPUCopy, m_Usage);
		else
			glBufferSubData(GL_ARRAY_BUFFER, 0, newSize, m_CPUCopy);
		Device().GetFrameStats().AddUploadVBO(newSize);
	}
	m_CurrentBuffer = 0;
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	// The attribute plan and the array objects hold the channels' offsets
	// (which follow from the channels alone) and the buffers' names: new
	// contents of the same channels in the same buffers leave them right.
	if (buffersChanged || m_Layout.GetChannelMask() != oldChannels)
	{
		m_AttribPlan.made = false;
		if (gGLES.deleteVertexArrays)
			ClearVAOCaches();
	}
	GLES_CHECK_ERRORS();
}

void GLES2VBO::OnIndexDataUploaded(const IndexSourceData& data)
{
	if (m_ElementBuffer == 0)
		glGenBuffers(1, &m_ElementBuffer);
	// Draw may leave a cached array object bound. Binding the element buffer without this step
	// would overwrite the one which that object remembers.
	GLContext::UseDefaultVertexArray();
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ElementBuffer);
	const int size = (int)data.GetByteSize();
	glBufferData(GL_ELEMENT_ARRAY_BUFFER, size, data.indices, GL_STATIC_DRAW);
	Device().GetFrameStats().AddUploadIB(size);
	m_IndexSize = size;
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	GLES_CHECK_ERRORS();
}

// Picks the cheapest setup that fits: a cached array object, the kept plan, or a full setup when
// texture coordinate generation or indirect bindings make draws differ. The cache number must
// match the kind of element buffer passed.
void GLES2VBO::Draw(const VertexChannelBindings& bindings, int cache, unsigned elementBuffer, const void* indices, int indexCount,
	int topology, int triangleCount, int vertexCount, std::uint32_t missingChannels)
{
	GfxDeviceGLES20& device = Device();
	// Kept because filling a new array object changes the mask for arrays that are not the default
	// object's.
	const std::uint32_t defaultMask = gVertexClientStateMaskGLES20;
	bool newArrayObject = false;
	bool setupNeeded = true;
	const unsigned vertexBuffer = m_VertexBuffers[m_CurrentBuffer];
	// Direct bindings without texture coordinate generation set up the same
	// arrays at every draw of the buffer: an array object keeps them, or
	// the buffer keeps their plan.
	const bool sameEveryDraw = bindings.isDirect && !device.IsPositionRequiredForTexGenAnyUnit() &&
		!device.IsNormalRequiredForTexGenAnyUnit();

	// An array object remembers the vertex buffer it was set up with, so this path needs a real GL
	// buffer and no earlier LockVertices, which can move drawing to another buffer.
	if (sameEveryDraw && gGraphicsCaps.useVertexArrayObjects && vertexBuffer && m_VAOUsable)
	{
		// The array object stays bound after the draw: the next draw of this
		// buffer binds nothing at all.
		if (BindCachedVertexArrayGLES(m_VAOs[cache], bindings.sourceMask, gVertexClientStateMaskGLES20))
		{
			// The array object holds the element buffer bound when it was
			// set up: each cache has one (the buffer's own, or none).
			device.SetVertexColorsPresent(bindings.IsTargetBound(kVertexTargetColor) &&
				bindings.GetSourceForTarget(kVertexTargetColor) == kVertexChannelColor &&
				!(missingChannels & kVertexChannelMaskColor) && m_Layout.channels[kVertexChannelColor]);
			setupNeeded = false;
		}
		else
		{
			newArrayObject = true;
		}
	}
	else
	{
		GLContext::UseDefaultVertexArray();
	}

	if (setupNeeded)
	{
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
		glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
		// With a GL buffer bound the base is null and pointers are plain offsets, such as 76;
		// without one, the same 76 is added to the address of the CPU copy.
		std::uint8_t* base = vertexBuffer ? nullptr : m_CPUCopy;
		// A new array object takes the other branch, whose temporary plan leaves m_AttribPlan
		// untouched.
		if (sameEveryDraw && !newArrayObject)
		{
			// The layout's channels are offsets from the buffer's start.
			if (!m_AttribPlan.Matches(bindings, missingChannels))
				PlanVertexAttribsGLES20(bindings, m_Layout.channels, missingChannels, 0, m_AttribPlan);
			ApplyVertexAttribPlanGLES20(m_AttribPlan, (std::uintptr_t)base, m_Stride);
			device.SetVertexColorsPresent(m_AttribPlan.hasColor);
		}
		else
		{
			std::uint8_t* channels[kVertexChannelCount];
			// Absent channels stay null; adding the base to them would make them look present.
			for (int c = 0; c < kVertexChannelCount; ++c)
				channels[c] = m_Layout.channels[c] ? (std::uint8_t*)((uintptr_t)base + (uintptr_t)m_Layout.channels[c]) : nullptr;
			device.SetVertexColorsPresent(SetupVertexAttribsGLES20(bindings, channels, m_Stride, missingChannels));
		}
		// The enables just made live in the new array object, so the mask returns to its value on
		// entry.
		if (newArrayObject)
			gVertexClientStateMaskGLES20 = defaultMask;
	}

	// A false answer skips just the draw; the bindings made above stay in place.
	if (device.BeforeDrawCall(false))
		DrawIndexedGLES(topology, indexCount, indices, triangleCount, vertexCount);
	GLES_CHECK_ERRORS();
}

// Indices come from the caller if given, else from the element buffer, else from client memory.
// firstIndexByte is a byte offset: 12 is passed unchanged for the element buffer but becomes 6
// sixteen-bit indices for client memory. It is not applied to the caller's pointer.
void GLES2VBO::DrawChecked(const VertexChannelBindings& bindings, const std::uint16_t* clientIndices, int firstIndexByte,
	int indexCount, int topology, int triangleCount, int vertexCount, std::uint32_t missingChannels)
{
	if (clientIndices)
		Draw(bindings, kVAOCallerIndices, 0, clientIndices, indexCount, topology, triangleCount, vertexCount, missingChannels);
	else if (m_ElementBuffer)
		Draw(bindings, kVAOOwnIndices, m_ElementBuffer, (const void*)(uintptr_t)firstIndexByte, indexCount, topology,
			triangleCount, vertexCount, missingChannels);
	else
		Draw(bindings, kVAONoIndices, 0, m_IndexPointer + firstIndexByte / 2, indexCount, topology, triangleCount,
			vertexCount, missingChannels);
}

void GLES2VBO::RecreateBuffers()
{
	GLContext::UseDefaultVertexArray();
	const int n = BufferCount();
	// The names are forgotten, not deleted: they belonged to the lost context, and in a new one
	// the same numbers could name other buffers.
	m_VertexBuffers[0] = m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
	m_ElementBuffer = 0;
	if (m_VertexSize > 0)
	{
		glGenBuffers(n, m_VertexBuffers);
		for (int i = 0; i < n; ++i)
		{
			glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
			glBufferData(GL_ARRAY_BUFFER, m_VertexSize, m_CPUCopy, m_Usage);
		}
		glBindBuffer(GL_ARRAY_BUFFER, 0);
	}
	// Indices can be restored only from the client copy; without it m_ElementBuffer stays 0 and
	// DrawChecked takes another source.
	if (m_IndexSize > 0 && m_IndexPointer)
	{
		glGenBuffers(1, &m_ElementBuffer);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ElementBuffer);
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_IndexSize, m_IndexPointer, GL_STATIC_DRAW);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	}
	// The old vertex array objects died with the context.
	for (int i = 0; i < kVAOCacheCount; ++i)
		m_VAOs[i].clear();
	// m_AttribPlan survives, since it holds offsets and masks but no buffer names.
	m_CurrentBuffer = 0;
}

// Hands out writable channel addresses, to be followed by UnlockVertices, which sends the data to
// GL. The caller gets addresses while m_Layout keeps its offsets.
bool GLES2VBO::LockVertices(VertexSourceData& outData)
{
	// Three buffers rotate 0, 1, 2, 0, so writing goes to a buffer other than the one last drawn;
	// a single buffer stays at 0.
	m_CurrentBuffer = (m_CurrentBuffer + 1) % BufferCount();
	// Nothing sets this back, so after one lock the buffer draws through the attribute plan or a
	// full setup.
	m_VAOUsable = false;
	const unsigned name = m_VertexBuffers[m_CurrentBuffer];
	outData = m_Layout;
	glBindBuffer(GL_ARRAY_BUFFER, name);
	std::uint8_t* base;
	if (name == 0)
	{
		if (!m_CPUCopy)
			return false;
		base = m_CPUCopy;
	}
	else if (gGraphicsCaps.hasMapBuffer && gGLES.mapBuffer)
	{
		void* mapped = gGLES.mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
		if (!mapped)
			return false;
		base = (std::uint8_t*)mapped;
		// Tells UnlockVertices to unmap rather than upload the CPU copy.
		m_Mapped = true;
		// The data now lives in GL memory only.
		if (m_CPUCopy)
		{
			ORDEL_FREE(kMemVertexData, m_CPUCopy);
			m_CPUCopy = nullptr;
		}
	}
	else
	{
		// An earlier mapped lock may have freed the copy. The size already includes the lead, so
		// the layout's offsets fit the new block.
		if (!m_CPUCopy)
			m_CPUCopy = (std::uint8_t*)ORDEL_MALLOC_ALIGNED(kMemVertexData, m_VertexSize, 64);
		base = m_CPUCopy;
	}
	for (int c = 0; c < kVertexChannelCount; ++c)
		outData.channels[c] = m_Layout.channels[c] ? (std::uint8_t*)((uintptr_t)base + (uintptr_t)m_Layout.channels[c]) : nullptr;
	m_Locked = true;
	return true;
}

void GLES2VBO::UnlockVertices()
{
	m_Locked = false;
	const unsigned name = m_VertexBuffers[m_CurrentBuffer];
	// Without a GL buffer the caller wrote straight into the memory that Draw reads, so nothing
	// needs sending.
	if (name == 0)
		return;
	glBindBuffer(GL_ARRAY_BUFFER, name);
	if (m_Mapped)
	{
		gGLES.unmapBuffer(GL_ARRAY_BUFFER);
		m_Mapped = false;
	}
	else if (m_CPUCopy)
	{
		glBufferSubData(GL_ARRAY_BUFFER, 0, m_VertexSize, m_CPUCopy);
	}
	glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GLES2VBO::ReleaseBuffers()
{
	// The default object must be bound before the element buffer is unbound below, or a cached
	// object would be changed instead.
	GLContext::UseDefaultVertexArray();
	if (gGLES.deleteVertexArrays)
		ClearVAOCaches();
	// Goes over all three names rather than BufferCount(), because the stream mode may have
	// changed since they were made.
	for (int i = 0; i < 3; ++i)
		if (m_VertexBuffers[i])
			glDeleteBuffers(1, &m_VertexBuffers[i]);
	if (m_ElementBuffer)
		glDeleteBuffers(1, &m_ElementBuffer);
	m_VertexBuffers[0] = m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
	m_ElementBuffer = 0;
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// ---------------------------------------------------------------------------

DynamicGLES2VBO::DynamicGLES2VBO()
	: DynamicClientVBOGLES(8096, 4096, 32), m_QuadElementBuffer(0)
{
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
	ReleaseGLObjects();
}

void DynamicGLES2VBO::ReleaseGLObjects()
{
	if (m_QuadElementBuffer)
		glDeleteBuffers(1, &m_QuadElementBuffer);
	// Zero makes GetQuadElementBuffer build the buffer again when it is next needed.
	m_QuadElementBuffer = 0;
}

unsigned DynamicGLES2VBO::GetQuadElementBuffer()
{
	if (!m_QuadElementBuffer)
	{
		// Without this the binding below would land in whichever array object the last draw left
		// bound. The new buffer stays bound on return.
		GLContext::UseDefaultVertexArray();
		glGenBuffers(1, &m_QuadElementBuffer);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadElementBuffer);
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, kQuadIndexTableQuads * 6 * sizeof(std::uint16_t), GetQuadIndexTable(), GL_STATIC_DRAW);
	}
	return m_QuadElementBuffer;
}

namespace
{

// Rounding up lets slightly larger requests reuse a block: 1024 stays 1024 and 1025 becomes 2048.
int RoundUpKB(int bytes)
{
	return (bytes + 1023) / 1024 * 1024;
}

} // namespace

// Shares its block with AcquireChunk, so growing it in either place invalidates pointers handed
// out earlier by both.
std::uint8_t* DynamicGLES2VBO::GetImmediateVertexMemory(int bytes)
{
	if (bytes > m_VertexCapacity)
	{
		std::uint8_t* buffer = (std::uint8_t*)ORDEL_MALLOC_ALIGNED(kMemDynamicGeometry, bytes, 32);
		ORDEL_FREE(kMemDynamicGeometry, m_VertexBuffer);
		m_VertexBuffer = buffer;
		m_VertexCapacity = bytes;
	}
	return m_VertexBuffer;
}

bool DynamicGLES2VBO::AcquireChunk(std::uint32_t channelMask, int maxVertices, int maxIndices, ChunkRenderMode mode,
	void** outVertices, void** outIndices)
{
	m_ChunkOpen = true;
	m_Mode = mode;
	m_ChannelMask = channelMask;
	m_Stride = GetVertexStrideForChannels(channelMask);
	// A count of zero or less still reserves room for 8 vertices.
	const int n = maxVertices > 0 ? maxVertices : 8;

	// A stride of 24 and 100 vertices need 2400 bytes, rounded up to 3072.
	const int vertexBytes = RoundUpKB(m_Stride * n);
	if (vertexBytes > m_VertexCapacity)
	{
		std::uint8_t* buffer = (std::uint8_t*)ORDEL_MALLOC_ALIGNED(kMemDynamicGeometry, vertexBytes, 32);
		// The old block is freed only after the new one exists, so on failure the pointer and
		// capacity still agree.
		if (!buffer)
			return false;
		ORDEL_FREE(kMemDynamicGeometry, m_VertexBuffer);
		m_VertexBuffer = buffer;
		m_VertexCapacity = vertexBytes;
	}
	*outVertices = m_VertexBuffer;

	// Quads take their indices from the shared quad element buffer, so they get no index memory
	// and *outIndices is left unwritten.
	const bool needsIndices = maxIndices > 0 && (mode == kChunkTriangles || mode == kChunkIndexedStrip);
	if (needsIndices)
	{
		const int indexBytes = RoundUpKB(2 * maxIndices);
		if (indexBytes > m_IndexCapacity)
		{
			std::uint16_t* buffer = (std::uint16_t*)ORDEL_MALLOC_ALIGNED(kMemDynamicGeometry, indexBytes, 32);
			if (!buffer)
				return false;
			ORDEL_FREE(kMemDynamicGeometry, m_IndexBuffer);
			m_IndexBuffer = buffer;
			m_IndexCapacity = indexBytes;
		}
		if (outIndices)
			*outIndices = m_IndexBuffer;
	}
	return true;
}

void DynamicGLES2VBO::DrawLastChunk(const VertexChannelBindings& bindings, int triangleCount)
{
	if (m_ChannelMask == 0)
		return;
	GfxDeviceGLES20& device = Device();
	GLContext::UseDefaultVertexArray();
	// With a buffer bound, GL would read the client addresses as offsets into it.
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Mode == kChunkQuads ? GetQuadElementBuffer() : 0);
	device.SetVertexColorsPresent((m_ChannelMask & kVertexChannelMaskColor) != 0);
	const bool draw = device.BeforeDrawCall(false);
	// Channels the bindings want but the chunk lacks: for position and colour wanted with position
	// supplied, colour is missing and its array gets disabled.
	const std::uint32_t missing = bindings.sourceMask & ~m_ChannelMask;
	SetupVertexAttribsGLES20(bindings, m_Channels, m_Stride, missing);
	if (draw)
		DrawCommittedChunk(triangleCount, nullptr);
	// Left bound, the quad buffer would make a later draw with client indices treat its pointer as
	// an offset.
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	GLES_CHECK_ERRORS();
}
