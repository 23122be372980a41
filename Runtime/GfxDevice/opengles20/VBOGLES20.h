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
