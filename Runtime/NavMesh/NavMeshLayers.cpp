/*
 * Serializes the layer table and fills it with defaults. Transfer stores each layer under the name
 * LayerFieldName builds from its index, so changing those names or the layer order changes the
 * saved format.
 */
#include "Runtime/NavMesh/NavMeshLayers.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/Word.h"

// The edit flags follow editType: with 2, bit 0 is clear and bit 1 set, so the name is locked and
// the cost editable. Align pads after the string, whose length varies.
template<class TransferFunction>
void NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name", (editType & 1) ? kNoTransferFlags : kNotEditableMask);
    transfer.Align();
    transfer.Transfer(cost, "cost", (editType & 2) ? kNoTransferFlags : kNotEditableMask);
    transfer.Transfer(editType, "editType", kHideInEditorMask | kNotEditableMask);
}

NavMeshLayers::NavMeshLayers(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
}

std::string NavMeshLayers::LayerFieldName(int index)
{
    // Index 2 gives "Built-in Layer 2", index 3 gives "User Layer 0" and index 31 gives "User
    // Layer 28".
    return index < kBuiltinLayerCount ? Format("Built-in Layer %d", index)
                                      : Format("User Layer %d", index - kBuiltinLayerCount);
}

template<class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
    {
        const std::string name = LayerFieldName(i);
        transfer.Transfer(m_Layers[i], name.c_str());
    }
}

void NavMeshLayers::Reset()
{
    Super::Reset();
    // Position here is the layer index.
    const struct
    {
        const char* name;
        float cost;
        int editType;
    } builtins[kBuiltinLayerCount] = {{"Default", 1.0f, 2}, {"Not Walkable", 1.0f, 0}, {"Jump", 2.0f, 2}};
    for (int i = 0; i < kLayerCount; ++i)
    {
        if (i < kBuiltinLayerCount)
            m_Layers[i] = {builtins[i].name, builtins[i].cost, builtins[i].editType};
        else
            m_Layers[i] = {"", 1.0f, 3};
    }
}

IMPLEMENT_CLASS(NavMeshLayers)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshLayers)
