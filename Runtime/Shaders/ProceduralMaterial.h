#pragma once

#include "Runtime/Serialize/TransferPPtr.h"
#include "Runtime/Shaders/Material.h"

#include <cfloat>
#include <set>
#include <string>
#include <vector>

// Class 185 is carried with its full stored layout but is not entered in the
// class registry: data files cannot produce it and nothing here generates
// its textures.
enum { CLASS_ProceduralMaterial = 185 };

namespace Ordel
{

// A reference stored under a fixed type name ("PPtr<SubstanceArchive>", ...).
template<const char* const* TypeName>
struct NamedReference
{
    SInt32 instanceID;
    NamedReference() : instanceID(0) {}
    static const char* GetTypeString() { return *TypeName; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, *TypeName, transfer); }
};

extern const char* const kSubstanceArchiveRefType;
extern const char* const kProceduralTextureRefType;

struct SubstanceValue
{
    float scalar[4];
    PPtr<Texture> texture;

    SubstanceValue() : scalar{ 0, 0, 0, 0 } {}
    static const char* GetTypeString() { return "SubstanceValue"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct SubstanceEnumItem
{
    int value;
    std::string text;

    SubstanceEnumItem() : value(0) {}
    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct SubstanceInput
{
    std::string name;
    std::string group;
    int type;
    SubstanceValue value;
    int internalType;
    unsigned internalIndex;
    unsigned internalIdentifier;
    float minimum;
    float maximum;
    float step;
    std::vector<SubstanceEnumItem> enumValues;
    unsigned flags;
    std::set<unsigned> alteredTexturesUID;

    SubstanceInput()
        : type(1), internalType(0), internalIndex(0), internalIdentifier(0)
        , minimum(-FLT_MAX), maximum(FLT_MAX), step(0.0f), flags(8) {}
    static const char* GetTypeString() { return "SubstanceInput"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class ProceduralMaterial : public Material
{
    REGISTER_DERIVED_CLASS(ProceduralMaterial, Material)
    DECLARE_OBJECT_SERIALIZE(ProceduralMaterial)

    ProceduralMaterial(MemLabelId label, ObjectCreationMode mode);

    void PostLoad(int mode) override { Material::PostLoad(mode); }
    void PostLoadThreaded() override {}

    // The per-renderer copy's procedural part; the material part is copied
    // by Material::InstantiateForRenderer.
    ProceduralMaterial* Clone();
    // Called after every texture was uploaded again; nothing to regenerate here.
    static void ReloadAll() {}

    NamedReference<&kSubstanceArchiveRefType> m_SubstancePackage;
    int m_Width;
    int m_Height;
    std::vector<NamedReference<&kProceduralTextureRefType>> m_Textures;
    std::vector<SubstanceInput> m_Inputs;
    unsigned m_Flags;
    int m_AnimationUpdateRate;
};

} // namespace Ordel
