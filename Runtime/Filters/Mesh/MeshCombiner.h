#pragma once

#include "Runtime/Math/Matrix4x4.h"

class Mesh;

// One source of a combination: a sub-mesh of a mesh, moved by a matrix.
struct CombineInstance
{
	Mesh* mesh = nullptr;
	int subMeshIndex = 0;
	Matrix4x4f transform = Matrix4x4f::identity;
};

// Replaces the target's contents with the sources' vertices (channels merged,
// defaults for sources lacking one), rebased indices, concatenated skin and
// bind poses, in one sub-mesh or one per source. Refusals (target among the
// sources, a bad sub-mesh index, more vertices than 16-bit indices reach)
// report an error and leave the target's contents alone; false then.
bool CombineMeshes(const CombineInstance* instances, int count, Mesh& target, bool mergeSubMeshes, bool useMatrices);
