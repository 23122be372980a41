/*
 * Keeps the MeshRenderer on the same game object showing the mesh that this component names. The
 * reference is pushed, not pulled: after loading, on kDidAddComponent and whenever the mesh is
 * replaced, the filter looks up the renderer and hands it m_Mesh. Without a game object or a
 * renderer the reference is simply kept for a later push.
 */
#include "Runtime/Filters/Mesh/LodMeshFilter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Serialize/TypeTree.h"

MeshFilter::MeshFilter(MemLabelId label, ObjectCreationMode mode)
	: Component(label, mode)
{
}

template<class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
	Super::Transfer(transfer);
	transfer.Transfer(m_Mesh, "m_Mesh", 0x800);
}

void MeshFilter::InitializeClass()
{
	RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
	RegisterTypeRename("PPtr<LodMesh>", "PPtr<Mesh>");
	RegisterMessageHandler(ClassID(MeshFilter), kDidAddComponent,
		[](Object* receiver, int, MessageData&) { static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer(); }, ClassID(Component));
}

IMPLEMENT_CLASS_HAS_INIT(MeshFilter)
IMPLEMENT_OBJECT_SERIALIZE(MeshFilter)

void MeshFilter::PostLoad(int mode)
{
	Super::PostLoad(mode);
	AssignMeshToRenderer();
}

void MeshFilter::AssignMeshToRenderer()
{
	Ordel::GameObject* go = GetGameObjectPtr();
	if (!go)
		return;
	MeshRenderer* renderer = static_cast<MeshRenderer*>(go->QueryComponentExactClassID(ClassID(MeshRenderer)));
	if (renderer && renderer->GetSharedMesh() != m_Mesh)
		renderer->SetSharedMesh(m_Mesh);
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
	m_Mesh = mesh;
	Ordel::GameObject* go = GetGameObjectPtr();
	if (!go)
		return;
	if (MeshRenderer* renderer = static_cast<MeshRenderer*>(go->QueryComponentExactClassID(ClassID(MeshRenderer))))
		renderer->SetSharedMesh(m_Mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
	Mesh* copy = Mesh::GetInstantiatedMesh(m_Mesh.Resolve(), *this);
	// A mesh that already belongs to this filter comes back as it is and needs no push. A new copy
	// has another instance ID and must replace m_Mesh, or the renderer would go on drawing the
	// shared mesh.
	if (copy->GetInstanceID() != m_Mesh.GetInstanceID())
		SetSharedMesh(PPtr<Mesh>(copy));
	return copy;
}
