#pragma once

// The pool of temporary render textures. Released textures keep their device
// surfaces and are handed out again to a matching request; one not taken
// again for more than 15 frames is destroyed by the per-frame sweep.

#include <set>
#include <vector>

class RenderTexture;

class RenderBufferManager
{
public:
	// Read-write modes of GetTemporary.
	enum { kRWDefault = 0, kRWLinear = 1, kRWsRGB = 2 };
	enum { kFramesToKeep = 15 };

	RenderBufferManager() : m_CurrentFrame(0), m_CreationCount(0) {}
	~RenderBufferManager();

	// Width or height -1 take the current camera's pixel size; null when none
	// can be had (no camera, a cube that is not square and power of two).
	RenderTexture* GetTemporary(int width, int height, int depthFormat, int colorFormat, bool cube, bool scriptTemporary,
	                            int readWriteMode);
	void ReleaseTemporary(RenderTexture* texture);
	// Once a frame: advances the frame counter and destroys stale free textures.
	void SweepUnused();
	// Destroys every pooled texture, taken or free (level change).
	void Cleanup();

	int GetFreeCount() const { return (int)m_Free.size(); }
	int GetTakenCount() const { return (int)m_Taken.size(); }
	int GetCurrentFrame() const { return m_CurrentFrame; }

private:
	struct FreeEntry
	{
		int frame;
		int instanceID;
	};

	std::vector<FreeEntry> m_Free; // oldest first
	std::set<int> m_Taken;         // instance IDs handed out
	int m_CurrentFrame;
	int m_CreationCount;
};

void InitializeRenderBufferManager();
void CleanupRenderBufferManager();
RenderBufferManager& GetRenderBufferManager();
RenderBufferManager* GetRenderBufferManagerPtr();
