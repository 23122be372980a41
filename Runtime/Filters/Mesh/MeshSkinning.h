#pragma once

#include "Runtime/GfxDevice/SkinMeshInfo.h"

// CPU skinning of one mesh: every vertex's position, normal and tangent go
// through the weighted blend of up to four skin matrices; the bytes between
// the normal and the tangent (colour, texture coordinates: info.tailWords
// words) are copied unchanged. Layout: position, normal (channel groups with
// normals), tail, tangent (channel group with tangents).

// Allocates info.skinMatrices (64-byte aligned, owned by the info; freed by
// ReleaseSkinMeshInfo).
Matrix4x4f* AllocateSkinMatrices(SkinMeshInfo& info, int boneCount);

// Skins info.inVertices into output: the vector kernels for the layouts they
// take (a tail of 2 or 4 words), the portable routine otherwise. Only 1, 2
// and 4 bones per vertex are supported; anything else returns false unskinned.
bool SkinMesh(const SkinMeshInfo& info, void* output);
// The portable routine; same results as the kernels.
bool SkinMeshGeneric(const SkinMeshInfo& info, void* output);

// Skins count meshes as one group of jobs on the job scheduler and waits for
// them; outputs[i] receives infos[i]. Returns how many were skinned.
int SkinMeshesOnJobScheduler(const SkinMeshInfo* infos, void* const* outputs, int count);
