// Prefabs of the scene form: game object trees described as a level's are,
// stored with the shared assets (the build's) or with a level's assets (the
// level's), never in a level file; levels, managers and the resources' table
// name them, and the player loads them as prefabs, out of the scene.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/DataBuilder/Tests/SceneLoadTest.h"

using Ordel::GameObject;

namespace
{
// The names of the game objects a built file holds.
std::vector<std::string> GameObjectsIn(const std::string& path)
{
    std::vector<std::string> names;
    SerializedFile file;
    EXPECT_TRUE(file.InitializeRead(path)) << path;
    int instanceID = 0x300000;
    for (const auto& entry : file.GetObjects())
    {
        if (entry.second.classID != ClassID(GameObject))
            continue;
        Object* object = file.ReadObject(entry.first, instanceID += 2, 0);
        if (object == nullptr)
            continue;
        names.push_back(object->GetName());
        DeleteObjectLocked(object);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PrefabTest : public SceneLoadTest
{
};

// The build's "Lamp" (from a template, its child's light overridden) and the
// level's "Crate", named by the network manager's prefab table, the
// resources' table and a scene object's field.
const char* const kPrefabBuild = R"({
  "templates": {"Post": {"Light": {"intensity": 1}, "children": {"Shade": {"Light": {"range": 2}}}}},
  "prefabs": {"Lamp": {"template": "Post", "children": {"Shade": {"Light": {"intensity": 3}}}}},
  "resources": {"Prefabs/Lamp": "Lamp"},
  "settings": {"NetworkManager": {"assetToPrefab": [[[1, 2, 3, 4], "Lamp"]]}},
  "levels": [{"name": "Hall",
    "prefabs": {"Crate": {"Light": {"range": 7}, "children": {"Lid": {}}}},
    "objects": {"Hall": {"MeshRenderer": {"lightProbeAnchor": "Crate/Lid"}}}}]
})";

TEST_F(PrefabTest, PrefabsAreStoredWithTheAssetsAndLoadOutOfTheScene)
{
    std::string error;
    ASSERT_TRUE(m_Source.Build(kPrefabBuild, error)) << error;
    // Level 0's own assets share the shared assets' file.
    EXPECT_EQ((std::vector<std::string>{"Crate", "Lamp", "Lid", "Shade"}),
              GameObjectsIn(AppendPathName(m_Source.Data(), "sharedassets0.assets")));
    EXPECT_EQ((std::vector<std::string>{"Hall"}), GameObjectsIn(AppendPathName(m_Source.Data(), "mainData")));

    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(0u, log.Count(kError | kAssert)) << (log.Size() ? log.Messages()[0] : "");

    NetworkManager* network = static_cast<NetworkManager*>(GetGlobalManagerPtr(ManagerContext::kNetworkManager));
    ASSERT_NE(nullptr, network);
    ASSERT_EQ(1u, network->GetAssetToPrefab().size());
    GameObject* lamp = network->GetAssetToPrefab().begin()->second.Resolve();
    ASSERT_NE(nullptr, lamp);
    EXPECT_STREQ("Lamp", lamp->GetName());
    EXPECT_TRUE(lamp->IsPrefabParent());
    EXPECT_EQ(nullptr, FindTransformWithPath("Lamp"));
    ResourceManager::range resource = GetResourceManagerPtr()->GetPathRange("prefabs/lamp");
    ASSERT_TRUE(resource.first != resource.second);
    EXPECT_EQ(lamp, resource.first->second.Resolve());
    ASSERT_EQ(1, lamp->GetTransformPtr()->GetChildrenCount());
    Light* shade = lamp->GetTransformPtr()->GetChild(0)->QueryComponent<Light>();
    ASSERT_NE(nullptr, shade);
    EXPECT_FLOAT_EQ(3.0f, shade->GetIntensity());
    EXPECT_FLOAT_EQ(2.0f, shade->GetRange());

    Renderer* hall = FindTransformWithPath("Hall")->QueryComponent<Renderer>();
    ASSERT_NE(nullptr, hall);
    Transform* lid = hall->GetLightProbeAnchor();
    ASSERT_NE(nullptr, lid);
    EXPECT_STREQ("Lid", lid->GetName());
    ASSERT_NE(nullptr, lid->GetParent());
    EXPECT_FLOAT_EQ(7.0f, lid->GetParent()->QueryComponent<Light>()->GetRange());
    EXPECT_TRUE(lid->GetParent()->GetGameObjectPtr()->IsPrefabParent());
}

struct RefusedPrefab
{
    const char* build;    // a build description
    const char* expected; // the end of the error
};

TEST_F(PrefabTest, RefusedPrefabsNameTheirPlace)
{
    m_Source.Write("Shared.json", R"({"prefabs": {"Lamp": {}}})");
    const RefusedPrefab cases[] = {
        {R"({"levels": [{"name": "A", "objects": {"Hall": {}},
                          "prefabs": {"Lamp": {"MeshRenderer": {"lightProbeAnchor": "Hall"}}}}]})",
         "prefab \"Lamp\" (MeshRenderer): field \"m_LightProbeAnchor\": a prefab cannot refer to the level's game object \"Hall\""},
        {R"({"prefabs": {"Lamp": {}}, "assets": {"Lamp": {"class": "Material"}}, "levels": [{"name": "A"}]})",
         "the name \"Lamp\" is used by an asset and a prefab"},
        {R"({"prefabs": {"Lamp": {}}, "sharedAssets": ["Shared.json"], "levels": [{"name": "A"}]})",
         "the prefab \"Lamp\" is defined twice"},
        {R"({"prefabs": {"Hall": {}}, "levels": [{"name": "A", "objects": {"Hall": {}, "Wall": {"MeshRenderer": {"lightProbeAnchor": "Hall"}}}}]})",
         "\"Hall\" names a game object of the level and a prefab: write {\"object\": \"Hall\"} or {\"prefab\": \"Hall\"}"},
        {R"({"levels": [{"name": "A", "objects": {"Wall": {"MeshRenderer": {"lightProbeAnchor": {"prefab": "Hall"}}}}}]})",
         "no prefab is at \"Hall\""},
        {R"({"resources": {"Prefabs/Lamp": "Lamp"}, "levels": [{"name": "A"}]})", "no shared asset or prefab is named \"Lamp\""},
        {R"({"levels": [{"name": "A", "prefabs": {"Crate": {"Light": {"range": "far"}}}}]})",
         "prefab \"Crate\" (Light): field \"m_Range\": expected a number, not the string \"far\""},
    };
    for (const RefusedPrefab& c : cases)
    {
        SCOPED_TRACE(c.build);
        std::string error;
        EXPECT_FALSE(m_Source.Build(c.build, error));
        EXPECT_NE(std::string::npos, error.find(c.expected)) << error;
    }
    // A level's prefab is its own: another level does not see it.
    std::string error;
    EXPECT_FALSE(m_Source.Build(R"({"levels": [{"name": "A", "prefabs": {"Crate": {}}},
      {"name": "B", "objects": {"Wall": {"MeshRenderer": {"lightProbeAnchor": "Crate"}}}}]})",
                                error));
    EXPECT_NE(std::string::npos, error.find("no game object is at \"Crate\"")) << error;
}
} // namespace
