/*
 * Checks navigation objects in the physics test world: new layers must hold the built-in table,
 * and settings taken through PostLoad must leave a runtime that exists but has no crowd.
 */
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

using namespace Ordel;

namespace
{
using NavigationTest = PhysicsTest;

TEST_F(NavigationTest, ResetLayersHoldTheBuiltInTable)
{
    NavMeshLayers* layers = CreateObjectFromCode<NavMeshLayers>();
    struct Case
    {
        int index;
        const char* field;
        const char* name;
        float cost;
        int editType;
    };
    // User layers start at index 3, after the three built-in ones, so the last index, 31, is named
    // "User Layer 28" (31 - 3).
    const Case cases[] = {{0, "Built-in Layer 0", "Default", 1.0f, 2},
                          {1, "Built-in Layer 1", "Not Walkable", 1.0f, 0},
                          {2, "Built-in Layer 2", "Jump", 2.0f, 2},
                          {3, "User Layer 0", "", 1.0f, 3},
                          {31, "User Layer 28", "", 1.0f, 3}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.field, NavMeshLayers::LayerFieldName(c.index));
        EXPECT_EQ(c.name, layers->GetLayer(c.index).name);
        EXPECT_EQ(c.cost, layers->GetLayer(c.index).cost);
        EXPECT_EQ(c.editType, layers->GetLayer(c.index).editType);
    }
    // TearDown covers game objects, managers in slots, materials and meshes; this object is
    // destroyed here.
    DestroySingleObject(layers);
}

TEST_F(NavigationTest, SettingsNamingBakedDataLoadWithAnEmptyRuntime)
{
    NavMeshSettings* settings = CreateObjectFromCode<NavMeshSettings>();
    settings->PostLoad(kPostLoadFromFile);
    ASSERT_NE(nullptr, NavigationRuntime::Get());
    EXPECT_FALSE(NavigationRuntime::Get()->HasCrowd());
    // An update without a crowd must pass without failing.
    NavigationRuntime::Update();
    DestroySingleObject(settings);
}
} // namespace
