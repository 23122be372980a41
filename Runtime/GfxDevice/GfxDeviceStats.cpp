/*
 * Accumulates the rendering counters of a frame: draw, batch, upload and uniform events add to
 * plain sums that grow until ResetFrame zeroes them. Screen values, render texture bytes and timer
 * values lie outside the three groups that a reset clears. The frame timer works in pairs, since
 * EndFrameTimer subtracts the start that BeginFrameTimer stored.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <chrono>
#include <cstring>

std::int64_t GetGfxTicks()
{
	return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

GfxDeviceStats::GfxDeviceStats()
{
	memset(&m_Changes, 0, sizeof(m_Changes));
	memset(&m_Draws, 0, sizeof(m_Draws));
	memset(&m_State, 0, sizeof(m_State));
	m_RenderTextureBytes = 0;
	m_TimerStart = 0.0;
	m_TimerRunning = false;
	m_FrameTime = 0.0f;
	SetScreenParams(64, 64, 4, 4, 4, 0);
}

void GfxDeviceStats::ResetFrame()
{
	memset(&m_Changes, 0, sizeof(m_Changes));
	memset(&m_Draws, 0, sizeof(m_Draws));
	memset(&m_State, 0, sizeof(m_State));
}

void GfxDeviceStats::CopyAllDrawStats(const GfxDeviceStats& from)
{
	m_Changes = from.m_Changes;
	m_Draws = from.m_Draws;
	m_State = from.m_State;
	m_RenderTextureBytes = from.m_RenderTextureBytes;
	m_TimerStart = from.m_TimerStart;
	m_TimerRunning = from.m_TimerRunning;
	m_FrameTime = from.m_FrameTime;
}

void GfxDeviceStats::AddDrawCall(int triangles, int vertices, int trianglesFromIndices)
{
	++m_Draws.calls;
	m_Draws.triangles += triangles;
	m_Draws.vertices += vertices;
	// A count of zero or less falls back to the plain triangle count: (10, 30, 0) adds 10 here,
	// while (10, 30, 12) adds 12.
	m_Draws.trianglesFromIndices += trianglesFromIndices > 0 ? trianglesFromIndices : triangles;
}

void GfxDeviceStats::AddBatch(int triangles, int vertices, int objects, std::int64_t ticks)
{
	++m_Draws.batches;
	m_Draws.batchedTriangles += triangles;
	m_Draws.batchedVertices += vertices;
	m_Draws.batchedObjects += objects;
	m_Draws.batchTicks += ticks;
}

void GfxDeviceStats::SetScreenParams(int width, int height, int depthBytes, int colorBytes, int extraBytes, int samples)
{
	m_Screen.width = width;
	m_Screen.height = height;
	m_Screen.antiAliasing = samples;
	// Sample counts of 0 and 1 both weigh as one. The constructor's 64 x 64 gives 4096 * (4 + 8 *
	// 1) = 49152 bytes.
	m_Screen.memoryBytes = width * height * (depthBytes + (colorBytes + extraBytes) * (samples > 1 ? samples : 1));
}

void GfxDeviceStats::BeginFrameTimer(double now)
{
	m_TimerRunning = true;
	m_TimerStart = now;
}

void GfxDeviceStats::EndFrameTimer(double now)
{
	m_TimerRunning = false;
	m_FrameTime += (float)(now - m_TimerStart);
}
