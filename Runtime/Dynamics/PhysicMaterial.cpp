/*
 * Mirrors friction and bounce fields into a kit material of the dynamics scene. The setters store
 * a field and call PostLoad, which rewrites the kit material, sets its anisotropy and, for the
 * manager's default material, refreshes the copy in the kit's material 0. SaveMaterials and
 * RestoreMaterials work as a pair around a scene rebuild and pass the settings through
 * m_SavedDesc, since a kit material can't outlive its scene.
 */
#include "Runtime/Dynamics/PhysicMaterial.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Serialize/TypeTree.h"

#include <algorithm>

PhysicMaterial::PhysicMaterial(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_FrictionDirection2(Vector3f::zero), m_FrictionCombine(0), m_BounceCombine(0),
      m_DynamicFriction(0.4f), m_StaticFriction(0.4f), m_Bounciness(0.0f), m_DynamicFriction2(0.0f),
      m_StaticFriction2(0.0f), m_KitMaterialIndex(-1), m_KitMaterial(nullptr)
{
}

PhysicMaterial::~PhysicMaterial()
{
    // Both pointers count: SaveMaterials clears m_KitMaterial once it has released it, and without
    // a scene there is nothing to release from.
    if (m_KitMaterial != nullptr)
        if (physicskit::Scene* scene = GetDynamicsScene())
            scene->releaseMaterial(*m_KitMaterial);
}

void PhysicMaterial::InitializeClass()
{
    // Data that names the field "bouncyness" is read into m_Bounciness.
    RegisterFieldRename("PhysicMaterial", "bouncyness", "bounciness");
}

template<class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DynamicFriction, "dynamicFriction", kSimpleEditorMask);
    transfer.Transfer(m_StaticFriction, "staticFriction", kSimpleEditorMask);
    transfer.Transfer(m_Bounciness, "bounciness", kSimpleEditorMask);
    transfer.Transfer(m_FrictionCombine, "frictionCombine");
    transfer.Transfer(m_BounceCombine, "bounceCombine");
    transfer.Transfer(m_FrictionDirection2, "frictionDirection2");
    transfer.Transfer(m_DynamicFriction2, "dynamicFriction2");
    transfer.Transfer(m_StaticFriction2, "staticFriction2");
}

void PhysicMaterial::Reset()
{
    Super::Reset();
    m_FrictionDirection2 = Vector3f::zero;
    m_FrictionCombine = 0;
    m_BounceCombine = 0;
    m_DynamicFriction = 0.4f;
    m_StaticFriction = 0.4f;
    m_Bounciness = 0.0f;
    m_DynamicFriction2 = 0.0f;
    m_StaticFriction2 = 0.0f;
}

void PhysicMaterial::PostLoad(int mode)
{
    Super::PostLoad(mode);
    physicskit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    physicskit::MaterialDesc desc;
    desc.dynamicFriction = m_DynamicFriction;
    desc.staticFriction = m_StaticFriction;
    // The kit gets the bounce held to 0 to 1, while the field keeps what was set: 1.5 is sent as
    // 1, and GetBounciness still answers 1.5.
    desc.restitution = std::max(0.0f, std::min(m_Bounciness, 1.0f));
    desc.frictionCombineMode = m_FrictionCombine;
    desc.restitutionCombineMode = m_BounceCombine;
    desc.dynamicFrictionV = m_DynamicFriction2;
    desc.staticFrictionV = m_StaticFriction2;
    // An existing kit material is updated in place, so its index stays valid for the colliders
    // that name it.
    if (m_KitMaterial != nullptr)
        m_KitMaterial->loadFromDesc(desc);
    else
    {
        m_KitMaterial = scene->createMaterial(desc);
        m_KitMaterialIndex = m_KitMaterial != nullptr ? int(m_KitMaterial->getMaterialIndex()) : -1;
    }
    // No friction direction was put into desc, so this must follow the load. The default copy
    // comes last because it reads the finished settings back from the kit material.
    UpdateAnisotropy();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && manager->GetDefaultMaterial() == this)
        CopyToDefaultMaterial();
}

void PhysicMaterial::UpdateAnisotropy()
{
    if (m_KitMaterial == nullptr)
        return;
    const float length = Magnitude(m_FrictionDirection2);
    // Too short a direction counts as none and turns anisotropy off, which also keeps the division
    // below away from zero. (0.05, 0, 0) is dropped; (0, 0, 2) becomes (0, 0, 1).
    if (length < 0.1f)
    {
        m_KitMaterial->setDirOfAnisotropy(physicskit::Vec3(0, 0, 0));
        m_KitMaterial->setFlags(m_KitMaterial->getFlags() & ~unsigned(physicskit::kMaterialAnisotropic));
    }
    else
    {
        m_KitMaterial->setDirOfAnisotropy(ToKit(m_FrictionDirection2 / length));
        m_KitMaterial->setFlags(m_KitMaterial->getFlags() | physicskit::kMaterialAnisotropic);
    }
}

void PhysicMaterial::CopyToDefaultMaterial()
{
    physicskit::Scene* scene = GetDynamicsScene();
    if (m_KitMaterial == nullptr || scene == nullptr)
        return;
    physicskit::MaterialDesc desc;
    m_KitMaterial->saveToDesc(desc);
    scene->getMaterialFromIndex(0)->loadFromDesc(desc);
}

void PhysicMaterial::SetDynamicFriction(float value)
{
    m_DynamicFriction = value;
    PostLoad(kPostLoadReapply);
}

void PhysicMaterial::SetStaticFriction(float value)
{
    m_StaticFriction = value;
    PostLoad(kPostLoadReapply);
}

void PhysicMaterial::SetBounciness(float value)
{
    m_Bounciness = value;
    PostLoad(kPostLoadReapply);
}

void PhysicMaterial::SetFrictionCombine(int mode)
{
    m_FrictionCombine = mode;
    PostLoad(kPostLoadReapply);
}

void PhysicMaterial::SetBounceCombine(int mode)
{
    m_BounceCombine = mode;
    PostLoad(kPostLoadReapply);
}

void PhysicMaterial::SetFrictionDirection2(const Vector3f& direction)
{
    m_FrictionDirection2 = direction;
    PostLoad(kPostLoadReapply);
}

std::vector<PhysicMaterial*> PhysicMaterial::SaveMaterials()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(PhysicMaterial), &objects, true);
    std::vector<PhysicMaterial*> saved;
    physicskit::Scene* scene = GetDynamicsScene();
    for (Object* object : objects)
    {
        PhysicMaterial* material = static_cast<PhysicMaterial*>(object);
        // Materials without a kit material are left out of the result, so RestoreMaterials makes
        // one only for those that had one.
        if (material->m_KitMaterial == nullptr || scene == nullptr)
            continue;
        // The settings are read before the release; m_KitMaterial is then cleared so that neither
        // the destructor nor PostLoad touches the released object.
        material->m_KitMaterial->saveToDesc(material->m_SavedDesc);
        scene->releaseMaterial(*material->m_KitMaterial);
        material->m_KitMaterial = nullptr;
        saved.push_back(material);
    }
    return saved;
}

void PhysicMaterial::RestoreMaterials(const std::vector<PhysicMaterial*>& materials)
{
    physicskit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    for (PhysicMaterial* material : materials)
    {
        material->m_KitMaterial = scene->createMaterial(material->m_SavedDesc);
        // The new scene may hand out another index, so it is read again.
        material->m_KitMaterialIndex =
            material->m_KitMaterial != nullptr ? int(material->m_KitMaterial->getMaterialIndex()) : -1;
        // With m_KitMaterial set, PostLoad takes its update path instead of creating a second one.
        material->PostLoad(kPostLoadReapply);
    }
}

IMPLEMENT_CLASS_INIT_ONLY(PhysicMaterial)
IMPLEMENT_OBJECT_SERIALIZE(PhysicMaterial)
