#pragma once

// A physic material (class 134): friction and bounce of collision shapes.
// Each loaded material owns one kit material in the dynamics scene; colliders
// name it by its kit index. The physics manager's default material is also
// copied into the kit's material 0, which shapes without a material use.

#include "External/physicskit/PhysicsKit.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Vector3.h"

#include <vector>

enum { CLASS_PhysicMaterial = 134 };

class PhysicMaterial : public NamedObject
{
    REGISTER_DERIVED_CLASS(PhysicMaterial, NamedObject)
    DECLARE_OBJECT_SERIALIZE(PhysicMaterial)

    PhysicMaterial(MemLabelId label, ObjectCreationMode mode);
    ~PhysicMaterial() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    // Creates the kit material or brings it up to date.
    void PostLoad(int mode) override;

    // The kit material's index; -1 before it is in the kit.
    int GetMaterialIndex() const { return m_KitMaterialIndex; }
    physicskit::Material* GetKitMaterial() const { return m_KitMaterial; }
    void CopyToDefaultMaterial();

    float GetDynamicFriction() const { return m_DynamicFriction; }
    void SetDynamicFriction(float value);
    float GetStaticFriction() const { return m_StaticFriction; }
    void SetStaticFriction(float value);
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float value);
    int GetFrictionCombine() const { return m_FrictionCombine; }
    void SetFrictionCombine(int mode);
    int GetBounceCombine() const { return m_BounceCombine; }
    void SetBounceCombine(int mode);
    const Vector3f& GetFrictionDirection2() const { return m_FrictionDirection2; }
    void SetFrictionDirection2(const Vector3f& direction);

    // Around a rebuild of the dynamics scene: every loaded material's kit
    // settings are kept and its kit material released, then made again.
    static std::vector<PhysicMaterial*> SaveMaterials();
    static void RestoreMaterials(const std::vector<PhysicMaterial*>& materials);

private:
    void UpdateAnisotropy();

    Vector3f m_FrictionDirection2;
    int m_FrictionCombine;
    int m_BounceCombine;
    float m_DynamicFriction;
    float m_StaticFriction;
    float m_Bounciness;
    float m_DynamicFriction2;
    float m_StaticFriction2;
    int m_KitMaterialIndex;
    physicskit::Material* m_KitMaterial;
    physicskit::MaterialDesc m_SavedDesc;
};
