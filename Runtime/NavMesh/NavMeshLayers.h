#pragma once

// The table of 32 navigation layers (class 126, global slot 17): names,
// traversal costs and which of them may be edited. Nothing reads it at run
// time; it loads and saves unchanged with the global settings.

#include "Runtime/BaseClasses/GameManager.h"

#include <string>

struct NavMeshLayerData
{
    std::string name;
    float cost = 1.0f;
    int editType = 3;  // bit 0: the name may be edited; bit 1: the cost

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class NavMeshLayers : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshLayers, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(NavMeshLayers)

    enum { kLayerCount = 32, kBuiltinLayerCount = 3 };

    NavMeshLayers(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;

    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index & 31]; }
    // "Built-in Layer %d" for the first three, "User Layer %d" from 0 after.
    static std::string LayerFieldName(int index);

private:
    NavMeshLayerData m_Layers[kLayerCount];
};
