/*
 * Serializes a procedural material with its nested inputs, values and enum items, and copies the
 * procedural part of one material into a new object. Each Transfer hands its fields over in one
 * fixed order, nested types go through their own Transfer, and the procedural fields follow those
 * of Material. Nothing here produces textures: inputs and texture references are only carried.
 */
#include "Runtime/Shaders/ProceduralMaterial.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"

namespace Ordel
{

// The header's extern declarations give both pointers external linkage, so NamedReference can take
// their addresses as template arguments.
const char* const kSubstanceArchiveRefType = "PPtr<SubstanceArchive>";
const char* const kProceduralTextureRefType = "PPtr<ProceduralTexture>";

template<class TransferFunction>
void SubstanceValue::Transfer(TransferFunction& transfer)
{
    // Stored as four separately named fields, not as an array.
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    transfer.Transfer(texture, "texture");
}

template<class TransferFunction>
void SubstanceEnumItem::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(value, "value");
    transfer.Transfer(text, "text");
}

template<class TransferFunction>
void SubstanceInput::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(group, "group");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
    transfer.Transfer(enumValues, "enumValues");
    // After a read, bit 2 is cleared and bit 3 set whatever was stored: 6 becomes 10. Writing
    // leaves flags alone.
    if (transfer.IsReading())
        flags = (flags & ~4u) | 8u;
}

ProceduralMaterial::ProceduralMaterial(MemLabelId label, ObjectCreationMode mode)
    : Material(label, mode), m_Width(9), m_Height(9), m_Flags(0), m_AnimationUpdateRate(42)
{
}

ProceduralMaterial* ProceduralMaterial::Clone()
{
    ProceduralMaterial* copy = CreateObjectFromCode<ProceduralMaterial>(kMemMaterial);
    copy->m_SubstancePackage = m_SubstancePackage;
    copy->m_Width = m_Width;
    copy->m_Height = m_Height;
    copy->m_Textures = m_Textures;
    copy->m_Inputs = m_Inputs;
    // Bits 1, 3, 5 and 7 are cleared, then 3 and 7 set; the others carry over, so 0x23 becomes
    // 0x89.
    copy->m_Flags = (m_Flags & ~0xAAu) | 0x88u;
    return copy;
}

template<class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_Flags, "m_Flags");
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
}

IMPLEMENT_CLASS(ProceduralMaterial)
IMPLEMENT_OBJECT_SERIALIZE(ProceduralMaterial)

} // namespace Ordel
