/*
 * Maps mesh channels to vertex inputs and works out where each channel lies in an interleaved
 * vertex. Strides and offsets are sums over one size table taken in channel order, so that table
 * and the channel enum must change together. Bind and Unbind keep the masks, the per-target
 * sources and the direct flag of a binding set in step.
 */
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cctype>

const int kVertexChannelByteSizes[kVertexChannelCount] = { 12, 12, 4, 8, 8, 16 };

int GetVertexStrideForChannels(std::uint32_t channelMask)
{
	int stride = 0;
	for (int c = 0; c < kVertexChannelCount; ++c)
		if (channelMask & (1u << c))
			stride += kVertexChannelByteSizes[c];
	return stride;
}

// Adds up the present channels before this one; the channel's own bit is not looked at. With
// position, colour and first texture coordinate in the mask, the last lies at 12 + 4 = 16.
int GetVertexChannelOffset(std::uint32_t channelMask, int channel)
{
	int offset = 0;
	for (int c = 0; c < channel; ++c)
		if (channelMask & (1u << c))
			offset += kVertexChannelByteSizes[c];
	return offset;
}

int VertexChannelBindings::StandardTargetForSource(int source)
{
	static const int kTargets[kVertexChannelCount] = {
		kVertexTargetVertex, kVertexTargetNormal, kVertexTargetColor,
		kVertexTargetTexCoord0, kVertexTargetTexCoord0 + 1, kVertexTargetTexCoord0 + 2,
	};
	// The unsigned cast turns a negative source into a huge number, so one comparison rejects both
	// ends of the range.
	return (unsigned)source < kVertexChannelCount ? kTargets[source] : 0;
}

int VertexChannelBindings::SourceFromName(const char* name)
{
	static const char* const kNames[kVertexChannelCount] = { "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT" };
	if (name == nullptr)
		return -1;
	char upper[16];
	int i = 0;
	for (; name[i] && i < 15; ++i)
		upper[i] = (char)toupper((unsigned char)name[i]);
	// Text left over after 15 characters means the name is longer than the buffer holds, and so
	// longer than any known name.
	if (name[i])
		return -1;
	upper[i] = 0;
	for (int s = 0; s < kVertexChannelCount; ++s)
		if (strcmp(upper, kNames[s]) == 0)
			return s;
	return -1;
}

void VertexChannelBindings::Bind(int source, int target)
{
	if ((unsigned)target >= kVertexTargetCount)
		return;
	sourceForTarget[target] = (std::int8_t)source;
	targetMask |= 1u << target;
	if (source >= 0 && source < 32)
		sourceMask |= 1u << source;
	if (StandardTargetForSource(source) != target)
		isDirect = false;
}

void VertexChannelBindings::Unbind(int target)
{
	if ((unsigned)target >= kVertexTargetCount)
		return;
	sourceForTarget[target] = -1;
	targetMask &= ~(1u << target);
	// One source may feed several targets, so its bit can't just be cleared with this target. The
	// mask is rebuilt from the targets still bound.
	sourceMask = 0;
	for (int t = 0; t < kVertexTargetCount; ++t)
		if (sourceForTarget[t] >= 0)
			sourceMask |= 1u << sourceForTarget[t];
	RecomputeDirect();
}

void VertexChannelBindings::RecomputeDirect()
{
	isDirect = true;
	for (int t = 0; t < kVertexTargetCount; ++t)
		if (sourceForTarget[t] >= 0 && StandardTargetForSource(sourceForTarget[t]) != t)
			isDirect = false;
}

VertexChannelBindings MakeDirectBindings(std::uint32_t channelMask)
{
	VertexChannelBindings b;
	for (int c = 0; c < kVertexChannelCount; ++c)
		if (channelMask & (1u << c))
			b.Bind(c, VertexChannelBindings::StandardTargetForSource(c));
	return b;
}
