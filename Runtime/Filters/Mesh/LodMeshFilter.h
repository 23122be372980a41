#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Filters/Mesh/LodMesh.h"

// Names the mesh its game object shows and hands it to the game object's
// MeshRenderer (class 33).
class MeshFilter : public Ordel::Component
{
	REGISTER_DERIVED_CLASS(MeshFilter, Component)
	DECLARE_OBJECT_SERIALIZE(MeshFilter)

	MeshFilter(MemLabelId label, ObjectCreationMode mode);
	static void InitializeClass();
	static void CleanupClass() {}

	void PostLoad(int mode) override;

	PPtr<Mesh> GetMeshReference() const { return m_Mesh; }
	Mesh* GetSharedMesh() const { return m_Mesh.Resolve(); }
	void SetSharedMesh(PPtr<Mesh> mesh);
	void SetMesh(Mesh* mesh) { SetSharedMesh(PPtr<Mesh>(mesh)); }
	// The filter's private copy of its mesh, made on first request.
	Mesh* GetInstantiatedMesh();
	void AssignMeshToRenderer();

private:
	PPtr<Mesh> m_Mesh;
};
