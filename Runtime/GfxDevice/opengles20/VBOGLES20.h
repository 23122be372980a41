#pragma once

#include "Runtime/GfxDevice/VBOGLESCommon.h"

#include <map>

class GfxDeviceGLES20;

// Vertex arrays enabled in the current vertex array object, in VertexTarget
// bits. Every array change of the ES 2.0 device goes through these functions.
extern std::uint32_t gVertexClientStateMaskGLES20;
// Binds VAO 0 and disables every generic attribute array.
void ResetVertexArraysGLES20();
// Points the attributes of the wanted targets at the channels (pointers are
// offsets into the bound GL buffer or client addresses) and feeds texture
// coordinate generation. Answers whether a vertex colour is bound.
bool SetupVertexAttribsGLES20(const VertexChannelBindings& bindings, std::uint8_t* const channels[kVertexChannelCount],
                              int stride, std::uint32_t missingChannels);

// The attribute arrays of one set of bindings over one layout, worked out
// once: which targets get an array, and each array's pointer relative to the
// first vertex. Applying it issues only the enables that change and one
// pointer per array.
struct VertexAttribPlanGLES20
{
	struct Attribute
	{
		std::uintptr_t offset;
		std::uint16_t type;
		std::uint8_t index;
		std::uint8_t components;
		std::uint8_t normalized;
	};

	// What the plan was made for (matched only once made).
	std::uint32_t targetMask = 0;
	std::uint32_t sourceMask = 0;
	std::uint32_t missingChannels = 0;
	bool made = false;
	bool hasColor = false;
	std::uint8_t count = 0;
	std::uint32_t enabled = 0;   // targets given an array
	std::uint32_t managed = 0;   // targets whose array this plan enables or disables
	// One per target from Vertex to TexCoord7: a channel may feed several.
	Attribute attributes[kVertexTargetTexCoord7];

	bool Matches(const VertexChannelBindings& bindings, std::uint32_t missing) const
	{
		return made && targetMask == bindings.targetMask && sourceMask == bindings.sourceMask && missingChannels == missing;
	}
};

// Plans the arrays of the targets not in `skipTargets` (those fed by texture
// coordinate generation); `channels` are offsets or client addresses.
void PlanVertexAttribsGLES20(const VertexChannelBindings& bindings, const std::uint8_t* const channels[kVertexChannelCount],
                             std::uint32_t missingChannels, std::uint32_t skipTargets, VertexAttribPlanGLES20& plan);
// Enables and points the planned arrays at `base` plus their offsets.
void ApplyVertexAttribPlanGLES20(const VertexAttribPlanGLES20& plan, std::uintptr_t base, int stride);

class GLES2VBO : public StaticVBOGLES
{
public:
	GLES2VBO();
	~GLES2VBO() override;

	void UploadVertexData(const VertexSourceData& data) override;
	void RecreateBuffers() override;
	bool LockVertices(VertexSourceData& outData) override;
	void UnlockVertices() override;
	bool IsBufferLost() const override { return m_VertexBuffers[m_CurrentBuffer] == 0; }
	int GetDeviceMemorySize() const override { return m_VertexSize + m_IndexSize; }
	void ReleaseBuffers() override;

	int GetVAOCount() const;

private:
	enum { kVAOOwnIndices = 0, kVAONoIndices = 1, kVAOCallerIndices = 2, kVAOCacheCount = 3 };
	void ClearVAOCaches();
	void OnIndexDataUploaded(const IndexSourceData& data) override;
	void DrawChecked(const VertexChannelBindings& bindings, const std::uint16_t* clientIndices, int firstIndexByte,
	                 int indexCount, int topology, int triangleCount, int vertexCount, std::uint32_t missingChannels) override;
	void Draw(const VertexChannelBindings& bindings, int cache, unsigned elementBuffer, const void* indices, int indexCount,
	          int topology, int triangleCount, int vertexCount, std::uint32_t missingChannels);
	int BufferCount() const { return m_StreamMode == 1 ? 3 : 1; }

	// What a draw reads comes first: with the base's counts and layout these
	// end within the object's second cache line (the first 128 bytes).
	int m_CurrentBuffer;
	bool m_VAOUsable;
	bool m_Mapped;
	unsigned m_VertexBuffers[3];
	unsigned m_ElementBuffer;
	VertexArrayCacheGLES m_VAOs[kVAOCacheCount];
	unsigned m_Usage;
	std::uint8_t* m_CPUCopy;
	int m_VertexSize; // includes the lead (64 bytes)
	int m_IndexSize;
	// The set-up of the last direct bindings drawn without an array object.
	VertexAttribPlanGLES20 m_AttribPlan;
};

class DynamicGLES2VBO : public DynamicClientVBOGLES
{
public:
	DynamicGLES2VBO();
	~DynamicGLES2VBO() override;

	bool AcquireChunk(std::uint32_t channelMask, int maxVertices, int maxIndices, ChunkRenderMode mode,
	                  void** outVertices, void** outIndices) override;
	void DrawLastChunk(const VertexChannelBindings& bindings, int triangleCount) override;
	void RecreateBuffers() override { m_QuadElementBuffer = 0; }

	// Client memory of at least `bytes` for immediate geometry (contents not kept).
	std::uint8_t* GetImmediateVertexMemory(int bytes);
	// The quad element buffer (made on first use).
	unsigned GetQuadElementBuffer();
	void ReleaseGLObjects();

private:
	unsigned m_QuadElementBuffer;
};
