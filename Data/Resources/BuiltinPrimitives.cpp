/*
 * Looks up a primitive's mesh and material by name in the built-in resources and puts them on its
 * components, through a hook that must be installed before primitives are created.
 */
#include "Data/Resources/BuiltinPrimitives.h"

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"

// Either component may be absent; its half of the work is then skipped.
void SetupBuiltinPrimitive(Ordel::GameObject& gameObject, int type, const char* meshName, const char* materialName)
{
    // A missing resource is reported by the resource manager; the primitive
    // then keeps an empty mesh or material slot.
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    if (MeshFilter* filter = gameObject.QueryComponent<MeshFilter>())
        filter->SetMesh(dynamic_pptr_cast<Mesh>(resources.GetResource(ClassID(Mesh), meshName)));
    if (Renderer* renderer = gameObject.QueryComponent<Renderer>())
    {
        Ordel::Material* material = dynamic_pptr_cast<Ordel::Material>(resources.GetResource(ClassID(Material), materialName));
        // Slot 0 must exist before it is assigned: a count of 0 grows to 1, while a count of 3
        // stays 3 and only slot 0 is set.
        if (renderer->GetMaterialCount() < 1)
            renderer->SetMaterialCount(1);
        renderer->SetMaterialAt(0, PPtr<Ordel::Material>(material));
    }
}

void InstallBuiltinPrimitiveSetup()
{
    SetPrimitiveSetupHook(&SetupBuiltinPrimitive);
}
