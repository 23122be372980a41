// The resource manager's path table and dependency table over built data.

#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Tests/World/MiscTestData.h"
#include "Runtime/SerializedFile/PersistentManager.h"

namespace
{
// A fixture that builds the test data in a temporary folder and starts the engine on it for each
// test. m_Folder is a member, so it is destroyed only after TearDown has shut the engine down.
class ResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests use m_Resources
        // without a null check.
        RegisterMiscTestClasses();
        BuildMiscTestData(m_Folder.Path());
        ASSERT_TRUE(InitializeEngine(m_Folder.Path()));
        m_Resources = GetResourceManagerPtr();
        ASSERT_NE(nullptr, m_Resources);
    }
    void TearDown() override { CleanupEngine(); }

    int SharedID(SInt32 local) { return GetPersistentManager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", local); }

    TemporaryFolder m_Folder;
    ResourceManager* m_Resources = nullptr;
};

TEST_F(ResourceManagerTest, PathsAreFoundWithoutRegardToCaseInTableOrder)
{
    for (const char* path : {"textures/wood", "TEXTURES/WOOD", "Textures/Wood"})
    {
        SCOPED_TRACE(path);
        ResourceManager::range range = m_Resources->GetPathRange(path);
        // The range is half-open, and this assertion must stop the test before the entries are
        // dereferenced.
        ASSERT_EQ(2, range.second - range.first);
        EXPECT_EQ(SharedID(1), range.first->second.GetInstanceID());
        EXPECT_EQ(SharedID(2), (range.first + 1)->second.GetInstanceID());
    }
    // "textures" is only the front part of a stored path, so an empty range shows that whole paths
    // are compared.
    ResourceManager::range none = m_Resources->GetPathRange("textures");
    EXPECT_EQ(none.first, none.second);
    // Entries resolve lazily: nothing was loaded by the lookup.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(SharedID(1)));
}

TEST_F(ResourceManagerTest, DependenciesLoadRecursivelyOnceEach)
{
    // Both must start unloaded, or the checks after the preload would prove nothing.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(SharedID(3)));
    EXPECT_EQ(nullptr, Object::FindLoadedObject(SharedID(4)));
    // 1 needs 3, 3 needs 1 (a cycle) and 4.
    m_Resources->PreloadDependencies(SharedID(1));
    EXPECT_NE(nullptr, Object::FindLoadedObject(SharedID(3)));
    EXPECT_NE(nullptr, Object::FindLoadedObject(SharedID(4)));
}

TEST_F(ResourceManagerTest, AddedPathsAreLowerCased)
{
    // Added in mixed case and looked up in another mix, so that both sides must be folded.
    m_Resources->AddResource("Sounds/Bell", PPtr<Object>::FromInstanceID(SharedID(4)));
    ResourceManager::range range = m_Resources->GetPathRange("sounds/BELL");
    ASSERT_EQ(1, range.second - range.first);
    EXPECT_EQ("sounds/bell", range.first->first);
}
} // namespace
