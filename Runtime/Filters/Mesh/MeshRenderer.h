#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"

// Draws the mesh its game object's MeshFilter holds, one draw per material
// (class 23). Keeps a private scaled copy of the mesh while its transform
// has a non-uniform scale, and draws runs of renderers merged by static or
// dynamic batching.
class MeshRenderer : public Renderer
{
	REGISTER_DERIVED_CLASS(MeshRenderer, Renderer)
	DECLARE_OBJECT_SERIALIZE(MeshRenderer)

	MeshRenderer(MemLabelId label, ObjectCreationMode mode);
	~MeshRenderer() override;
	static void InitializeClass();

	void PostLoad(int mode) override;

	void SetSharedMesh(PPtr<Mesh> mesh);
	PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
	Mesh* GetCachedMesh() const { return m_CachedMesh; }
	// The mesh to draw: the scaled copy while one is in use.
	Mesh* GetMeshForRendering();
	// The private scaled copy, or null.
	Mesh* GetScaledMesh() const { return m_ScaledMesh; }
	// How many times the scaled copy was (re)built from the mesh.
	int GetScaledMeshBuildCount() const { return m_ScaledMeshBuilds; }

	void Render(int subsetIndex, const VertexChannelBindings& bindings) override;

	// Draws a run of entries of mesh renderers collected by a render loop,
	// merging what static or dynamic batching allows.
	static void RenderMultiple(const BatchRenderer::Entry* items, int count, const VertexChannelBindings& bindings);
	BatchRenderer::RunFunction GetBatchRunFunction() const override { return &RenderMultiple; }

	// The cached mesh's instance ID while statically batched, else 0.
	int GetStaticBatchKey() const;
	int GetStaticBatchIndex() const override { return GetStaticBatchKey(); }

	// Batching limits.
	enum
	{
		kDynamicBatchingMaxVertexChannels = 900, // vertex count x channel count per mesh
		kDynamicBatchingMaxIndices = 32000
	};

protected:
	void UpdateLocalBounds() override;

private:
	void UpdateCachedMesh();
	void OnTransformChanged(int mask);
	void OnDidModifyMeshBounds();
	void OnDidModifyMeshDelete();
	void OnDidModifyMesh();
	void DestroyScaledMesh();

	ListNode<Object> m_MeshNode;
	Mesh* m_CachedMesh;
	PPtr<Mesh> m_Mesh;
	Mesh* m_ScaledMesh;
	Matrix4x4f m_ScaleMatrix;
	int m_ScaledMeshBuilds;
	bool m_ScaleDirty;
	bool m_MeshChanged;
};

// Draws sub-mesh `subMesh` (clamped to the last) of a mesh through its shared
// buffer with the pass's bindings; false when nothing could be drawn.
bool DrawMeshSubMesh(const VertexChannelBindings& bindings, Mesh& mesh, int subMesh);
