#pragma once

#include <cstdint>
#include <cstring>

// Mesh vertex channels, in the order they lie inside an interleaved vertex.
enum VertexChannel
{
	kVertexChannelPosition = 0, // 12 bytes, 3 floats
	kVertexChannelNormal,       // 12 bytes, 3 floats
	kVertexChannelColor,        // 4 bytes, RGBA bytes
	kVertexChannelTexCoord0,    // 8 bytes, 2 floats
	kVertexChannelTexCoord1,    // 8 bytes, 2 floats
	kVertexChannelTangent,      // 16 bytes, 4 floats
	kVertexChannelCount
};

enum
{
	kVertexChannelMaskPosition = 1 << kVertexChannelPosition,
	kVertexChannelMaskNormal = 1 << kVertexChannelNormal,
	kVertexChannelMaskColor = 1 << kVertexChannelColor,
	kVertexChannelMaskTexCoord0 = 1 << kVertexChannelTexCoord0,
	kVertexChannelMaskTexCoord1 = 1 << kVertexChannelTexCoord1,
	kVertexChannelMaskTangent = 1 << kVertexChannelTangent,
	kVertexChannelMaskAll = (1 << kVertexChannelCount) - 1
};

extern const int kVertexChannelByteSizes[kVertexChannelCount];
// Bytes of one interleaved vertex holding the channels of the mask.
int GetVertexStrideForChannels(std::uint32_t channelMask);
// Offset of a channel inside such a vertex.
int GetVertexChannelOffset(std::uint32_t channelMask, int channel);

// Inputs of the vertex stage.
enum VertexTarget
{
	kVertexTargetNone = 0,
	kVertexTargetVertex = 1,
	kVertexTargetColor = 2,
	kVertexTargetNormal = 3,
	kVertexTargetTexCoord = 4, // generic; resolved by the pass before drawing
	kVertexTargetTexCoord0 = 5, // .. kVertexTargetTexCoord7 = 12
	kVertexTargetTexCoord7 = 12,
	kVertexTargetAttrib0 = 13, // .. 28
	kVertexTargetCount = 29
};

// Which mesh channel (source) feeds which vertex input (target).
struct VertexChannelBindings
{
	std::uint32_t targetMask;
	std::uint32_t sourceMask;
	std::int8_t sourceForTarget[kVertexTargetCount];
	bool isDirect; // every bound target is fed by its standard channel

	VertexChannelBindings() { Clear(); }

	void Clear()
	{
		targetMask = 0;
		sourceMask = 0;
		memset(sourceForTarget, -1, sizeof(sourceForTarget));
		isDirect = true;
	}

	void Bind(int source, int target);
	void Unbind(int target);
	int GetSourceForTarget(int target) const { return sourceForTarget[target]; }
	bool IsTargetBound(int target) const { return (targetMask & (1u << target)) != 0; }
	bool IsEmpty() const { return targetMask == 0; }
	bool operator==(const VertexChannelBindings& o) const
	{
		return targetMask == o.targetMask && sourceMask == o.sourceMask && memcmp(sourceForTarget, o.sourceForTarget, sizeof(sourceForTarget)) == 0;
	}

	// The standard target of a channel (position -> Vertex, ...), or 0.
	static int StandardTargetForSource(int source);
	// Source number of a channel name ("Vertex", "Normal", "Color", "TexCoord",
	// "TexCoord1", "Tangent"; compared upper-cased), or -1.
	static int SourceFromName(const char* name);

private:
	void RecomputeDirect();
};

// Default bindings for position, normal, colour, uv0, uv1 (tangent on TexCoord2).
VertexChannelBindings MakeDirectBindings(std::uint32_t channelMask);
