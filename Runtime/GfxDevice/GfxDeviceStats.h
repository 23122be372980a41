#pragma once

#include <cstdint>

// Counters of one frame. The device keeps a live record and a saved one.
class GfxDeviceStats
{
public:
	struct ChangeStats
	{
		int renderTargetChanges;
		int vboUploads;
		int vboUploadBytes;
		int ibUploads;
		int ibUploadBytes;
	};
	struct DrawStats
	{
		int calls;
		int triangles;
		int trianglesFromIndices; // counted from the drawn index range
		int vertices;
		int batches;
		int batchedObjects;
		int batchedTriangles;
		int batchedVertices;
		std::int64_t submitTicks; // kept for the layout, 0: two clock reads per draw cost a twentieth of a small draw
		std::int64_t batchTicks;  // host clock ticks spent building batches
		int reserved0;
		int reserved1;
	};
	// Program state sent to the GL: uniform uploads (each glUniform* call the
	// device makes before a draw), then counters not used yet.
	struct StateStats
	{
		int uniformCalls;
		int reserved[4];
	};
	struct ScreenStats
	{
		int width;
		int height;
		int antiAliasing;
		int memoryBytes;
	};

	GfxDeviceStats();

	void ResetFrame();
	// Copies everything but the screen values.
	void CopyAllDrawStats(const GfxDeviceStats& from);

	void AddDrawCall(int triangles, int vertices, int trianglesFromIndices);
	void AddBatch(int triangles, int vertices, int objects, std::int64_t ticks);
	void AddRenderTargetChange() { ++m_Changes.renderTargetChanges; }
	void AddUploadVBO(int bytes) { ++m_Changes.vboUploads; m_Changes.vboUploadBytes += bytes; }
	void AddUploadIB(int bytes) { ++m_Changes.ibUploads; m_Changes.ibUploadBytes += bytes; }
	void ChangeRenderTextureBytes(int delta) { m_RenderTextureBytes += delta; }
	void AddUniformCall() { ++m_State.uniformCalls; }

	void SetScreenParams(int width, int height, int depthBytes, int colorBytes, int extraBytes, int samples);

	void BeginFrameTimer(double now);
	void EndFrameTimer(double now);

	const ChangeStats& GetChanges() const { return m_Changes; }
	const DrawStats& GetDraws() const { return m_Draws; }
	const StateStats& GetState() const { return m_State; }
	const ScreenStats& GetScreen() const { return m_Screen; }
	int GetRenderTextureBytes() const { return m_RenderTextureBytes; }
	float GetFrameTime() const { return m_FrameTime; }
	bool IsFrameTimerRunning() const { return m_TimerRunning; }

private:
	ChangeStats m_Changes;
	DrawStats m_Draws;
	StateStats m_State;
	ScreenStats m_Screen;
	int m_RenderTextureBytes;
	double m_TimerStart;
	bool m_TimerRunning;
	float m_FrameTime;
};

// Host clock ticks (nanoseconds of a monotonic clock) for the submit timers.
std::int64_t GetGfxTicks();
