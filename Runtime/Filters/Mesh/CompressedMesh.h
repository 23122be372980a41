#pragma once

#include "Runtime/Filters/Mesh/PackedBitVector.h"

class Mesh;

// A mesh's vertices, indices and skin in quantised form.
struct CompressedMesh
{
	FloatBitVector m_Vertices;
	FloatBitVector m_UV;
	FloatBitVector m_BindPoses;
	FloatBitVector m_Normals;
	IntBitVector m_NormalSigns;
	FloatBitVector m_Tangents;
	IntBitVector m_TangentSigns;
	IntBitVector m_Weights;
	IntBitVector m_BoneIndices;
	IntBitVector m_Triangles;
	IntBitVector m_Colors;

	static const char* GetTypeString() { return "CompressedMesh"; }
	static bool MightContainPPtr() { return false; }
	template<class TransferFunction>
	void Transfer(TransferFunction& transfer)
	{
		transfer.Transfer(m_Vertices, "m_Vertices");
		transfer.Transfer(m_UV, "m_UV");
		transfer.Transfer(m_BindPoses, "m_BindPoses");
		transfer.Transfer(m_Normals, "m_Normals");
		transfer.Transfer(m_Tangents, "m_Tangents");
		transfer.Transfer(m_Weights, "m_Weights");
		transfer.Transfer(m_NormalSigns, "m_NormalSigns");
		transfer.Transfer(m_TangentSigns, "m_TangentSigns");
		transfer.Transfer(m_BoneIndices, "m_BoneIndices");
		transfer.Transfer(m_Triangles, "m_Triangles");
		transfer.Transfer(m_Colors, "m_Colors");
	}
};

// Fills a fresh record from the mesh at a compression level (1..3).
void CompressMesh(CompressedMesh& record, Mesh& mesh, int level);
// Rebuilds the mesh's vertices, indices, skin and (when stored) bind poses.
// False, with the mesh left for the caller to empty, when the record's counts
// do not fit together.
bool DecompressMesh(const CompressedMesh& record, Mesh& mesh);
