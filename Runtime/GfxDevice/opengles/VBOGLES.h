#pragma once

#include "Runtime/GfxDevice/VBOGLESCommon.h"

#include <map>

// Client arrays enabled in the current vertex array object, in VertexTarget
// bits. Every array change of the ES 1.1 device goes through these functions.
extern std::uint32_t gVertexClientStateMaskGLES;
// Binds VAO 0 and disables every client array.
void ResetVertexArraysGLES();
// Points the client arrays of the wanted targets at the channels present in
// `channelMask` (pointers are offsets into the bound GL buffer or client
// addresses) and feeds texture coordinate generation from positions or normals.
void SetupVertexArraysGLES(const VertexChannelBindings& bindings, std::uint8_t* const channels[kVertexChannelCount],
                           std::uint32_t channelMask, int stride, std::uint32_t missingChannels);

class GLESVBO : public StaticVBOGLES
{
public:
	GLESVBO();
	~GLESVBO() override;

	void UploadVertexData(const VertexSourceData& data) override;
	void RecreateBuffers() override;
	bool LockVertices(VertexSourceData& outData) override;
	void UnlockVertices() override;
	bool IsBufferLost() const override { return m_StreamMode != 1 && m_VertexBuffer == 0; }
	int GetDeviceMemorySize() const override { return m_VertexSize; }
	void ReleaseBuffers() override;

	int GetVAOCount() const { return (int)m_VAOs.size(); }

private:
	void ClearVAOCache();
	void DrawChecked(const VertexChannelBindings& bindings, const std::uint16_t* clientIndices, int firstIndexByte,
	                 int indexCount, int topology, int triangleCount, int vertexCount, std::uint32_t missingChannels) override;

	unsigned m_VertexBuffer;
	int m_VertexSize;
	std::uint8_t* m_CPUCopy;
	std::uint32_t m_ChannelMask;
	int m_ChannelOffsets[kVertexChannelCount];
	VertexArrayCacheGLES m_VAOs;
};

// Chunks drawn straight from client memory through client arrays.
class DynamicGLESVBO : public DynamicClientVBOGLES
{
public:
	DynamicGLESVBO();

	bool AcquireChunk(std::uint32_t channelMask, int maxVertices, int maxIndices, ChunkRenderMode mode,
	                  void** outVertices, void** outIndices) override;
	void DrawLastChunk(const VertexChannelBindings& bindings, int triangleCount) override;
	void RecreateBuffers() override {}
};
