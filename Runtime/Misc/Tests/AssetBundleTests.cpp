// Asset bundles created from memory, as a serialized file or inside a streamed
// web container: the request's bundle reference, loading by path and class,
// and unloading.

#include "Runtime/Web/WebStream.h"
#include "Runtime/Web/WebStreamFormat.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Tests/World/MiscTestData.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
// Input for DataBuilder. Wood's entry preloads rows 0 and 1 of m_PreloadTable (objects 2 and 3),
// Stone's only row 1. Broken's range starts at row 5 of a two-row table but names the existing
// object 3, so the range is all that is wrong with it.
const char* kBundle = R"({"objects": [
  {"class": "AssetBundle", "id": 1, "fields": {"m_Name": "props",
    "m_PreloadTable": [2, 3],
    "m_Container": [["Assets/Wood.asset", {"preloadIndex": 0, "preloadSize": 2, "asset": 2}],
                    ["Assets/Stone.asset", {"preloadIndex": 1, "preloadSize": 1, "asset": 3}],
                    ["Assets/Broken.asset", {"preloadIndex": 5, "preloadSize": 100, "asset": 3}]],
    "m_MainAsset": {"asset": 2}}},
  {"class": "PersistTestAsset", "id": 2, "fields": {"m_Name": "Wood", "m_Value": 2}},
  {"class": "PersistTestAsset", "id": 3, "fields": {"m_Name": "Stone", "m_Value": 3}}
]})";

// Every test runs twice with the same assertions: with false the bundle is a plain serialized
// file, with true the same bytes sit inside a web container.
class AssetBundleTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // CleanupEngine empties the class registry, so each test has to register its classes again
        // before the engine starts.
        RegisterMiscTestClasses();
        if (Object::ClassIDToRTTI(CLASS_AssetBundle) == nullptr)
            AssetBundle::ClassRegistrar();
        BuildMiscTestData(m_Folder.Path());
        // The platform layer reads web containers, as the player installs it.
        SetStreamedContainerReader(&ReadStreamedContainer);
        ASSERT_TRUE(InitializeEngine(m_Folder.Path()));
    }
    void TearDown() override
    {
        // Stops the loading thread, so the container reader is not taken away while an operation
        // could still call it.
        CleanupEngine();
        SetStreamedContainerReader(nullptr);
    }

    // The bundle's bytes: a serialized file, or (parameter) a compressed web container.
    std::vector<unsigned char> BundleBytes()
    {
        DataBuilder::BuiltFile built;
        std::string error;
        EXPECT_TRUE(DataBuilder::BuildSerializedFile(kBundle, built, error)) << error;
        if (!GetParam())
            return built.bytes;
        std::vector<uint8_t> container;
        EXPECT_TRUE(WriteWebStreamContainer({WebStreamFile{"CAB-props", built.bytes}}, {1}, true, container));
        return container;
    }

    TemporaryFolder m_Folder;
};

TEST_P(AssetBundleTest, RequestProducesTheBundleWhoseAssetsLoadByPathAndClass)
{
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest("bundle-props", BundleBytes());
    GetPreloadManager().AddToQueue(request);
    GetPreloadManager().WaitForAllOperations();
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->Succeeded());
    AssetBundle* bundle = dynamic_pptr_cast<AssetBundle>(PPtr<Object>::FromInstanceID(request->GetAssetBundleInstanceID()).Resolve());
    // The bundle was resolved from the request's instance ID beforehand, and the checks below use
    // it after the request is let go.
    request->Release();
    ASSERT_NE(nullptr, bundle);
    EXPECT_STREQ("props", bundle->GetName());

    // Spelled in a different case from the container's path, so this also covers look-up without
    // case.
    PersistTestAsset* wood = dynamic_pptr_cast<PersistTestAsset>(bundle->LoadAsset("assets/WOOD.asset", CLASS_PersistTestAsset));
    ASSERT_NE(nullptr, wood);
    EXPECT_EQ(2, wood->m_Value);
    EXPECT_EQ(wood, bundle->GetMainAsset());
    // The path exists but its object has another class: the result must be null, not a pointer to
    // the wrong type.
    EXPECT_EQ(nullptr, bundle->LoadAsset("Assets/Wood.asset", CLASS_PersistTestImage));
    EXPECT_EQ(nullptr, bundle->LoadAsset("Assets/Missing.asset", ClassID(Object)));
    // A preload range outside the table is ignored; the asset still loads.
    EXPECT_NE(nullptr, bundle->LoadAsset("Assets/Broken.asset", ClassID(Object)));
    // Three, although the bundle stores two such assets: Stone is listed under its own path and
    // again under Broken's.
    EXPECT_EQ(3u, bundle->LoadAllAssets(CLASS_PersistTestAsset).size());

    // Taken before the unload, since `wood` points at a destroyed object afterwards.
    int woodID = wood->GetInstanceID();
    bundle->Unload(true);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(woodID));
}

INSTANTIATE_TEST_SUITE_P(SerializedFileOrWebContainer, AssetBundleTest, ::testing::Bool());

TEST(AssetBundleRequest, DamagedContainerFailsWithAnError)
{
    RegisterMiscTestClasses();
    TemporaryFolder folder;
    // Works without InitializeEngine, so the test itself stops the loading thread and then removes
    // the persistent manager at its end.
    InitPersistentManager(folder.Path());
    std::vector<uint8_t> container;
    ASSERT_TRUE(WriteWebStreamContainer({WebStreamFile{"CAB-x", std::vector<uint8_t>(64, 7)}}, {1}, true, container));
    // XOR with a non-zero value changes a byte whatever it held, so the last 20 bytes are sure to
    // be damaged.
    for (size_t i = container.size() - 20; i < container.size(); ++i)
        container[i] ^= 0x5a;
    LogCapture log;
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest("bundle-x", container);
    GetPreloadManager().AddToQueue(request);
    GetPreloadManager().WaitForAllOperations();
    // A failed request must still count as done, or code waiting for it would never go on; the
    // failure shows in Succeeded, the zero ID and the log.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(0, request->GetAssetBundleInstanceID());
    EXPECT_GE(log.Count(kError), 1u);
    request->Release();
    StopPreloadManager();
    CleanupPersistentManager();
}
} // namespace
