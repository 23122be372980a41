/*
 * Drives level loading, start-up, pausing and quitting through the player's public functions, with
 * a fake data loader in place of real files. The loader writes each request as text into its loads
 * list, while the probe behaviours write what they hear into the shared trace, so a test clears
 * both and then checks which calls came and in what order. Levels are built in code, and their
 * file names follow from the four paths that the fixture puts into the build settings. The fixture
 * installs the loader after the base set-up and removes it before the base tear-down, because the
 * player keeps only a pointer to it.
 */
#include "Runtime/GameCode/Tests/GameCodeTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <set>

using Ordel::GameObject;

namespace
{
typedef std::vector<std::string> Strings;

// Levels made in code: level n holds one game object "L<n>" with a probe
// behaviour, and a level manager that remembers n.
class FakeLoader : public PlayerDataLoader
{
public:
    bool IsFileAvailable(const std::string& fileName) override { return files.count(fileName) != 0; }
    bool IsStreamedLevelFileKnown(const std::string& name) override { return name == "Streamed"; }
    bool LoadGlobalManagers(const std::string& mainDataFile) override
    {
        // Recorded before the globalsLoad check, so a refused load still shows up in the list.
        loads.push_back("globals " + mainDataFile);
        if (!globalsLoad)
            return false;
        TagManager* tags = static_cast<TagManager*>(Object::Produce(ClassID(TagManager)));
        tags->Reset();
        tags->GetUserTags().push_back("FromData");
        // The manager in the slot is destroyed first, since overwriting the slot would leave
        // nothing pointing to it.
        if (GameManager* old = GetGlobalManagerPtr(ManagerContext::kTagManager))
            DestroySingleObject(old);
        SetGlobalManager(ManagerContext::kTagManager, tags);
        return true;
    }
    bool LoadLevel(const std::string& levelFile, const std::string& sharedAssetsFile, int levelIndex,
                   bool additive) override
    {
        // Each entry reads level file, shared assets file, index, additive flag. Level 2 loaded
        // normally gives "level1 sharedassets2.assets 2 0".
        loads.push_back(Format("%s %s %d %d", levelFile.c_str(), sharedAssetsFile.c_str(), levelIndex, int(additive)));
        // Created inactive and activated only after the probe is on it, so the probe is present
        // when the activation happens.
        GameObject& gameObject = CreateGameObject(Format("L%d", levelIndex), false);
        AddComponent(gameObject, ClassID(ProbeBehaviour));
        gameObject.Activate();
        // An additive level's managers give way to the loaded level's.
        if (GetGlobalManagerPtr(ManagerContext::kScene) == nullptr)
        {
            ProbeLevelManager* manager = static_cast<ProbeLevelManager*>(Object::Produce(ClassID(ProbeLevelManager)));
            manager->level = levelIndex;
            SetGlobalManager(ManagerContext::kScene, manager);
        }
        return true;
    }
    void CollectUnusedAssets() override { loads.push_back("collect"); }

    // Level 0 lives in mainData and level n in level(n-1), so these three files cover indices 0 to
    // 2. Index 3 would need level2, which is left out on purpose for the missing-level test.
    std::set<std::string> files{"mainData", "level0", "level1"};
    Strings loads;
    bool globalsLoad = true;
};

class LevelLoadingTest : public GameCodeTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the build settings and the time manager used below
        // sit in the global slots it fills.
        GameCodeTest::SetUp();
        SetPlayerDataLoader(&loader);
        BuildSettings& settings = GetBuildSettings();
        settings.levels = {"Assets/Scenes/Menu.level", "Assets/Scenes/Level One.level", "Assets/Forest.level",
                           "Assets/Missing.level"};
        GetTimeManager().UpdateFrameTime();
    }
    void TearDown() override
    {
        // The loader is a member of this fixture, so the player must drop its pointer before the
        // fixture is gone.
        SetPlayerDataLoader(nullptr);
        GameCodeTest::TearDown();
    }

    // Looks only through active, untagged game objects: an inactive or tagged one counts as
    // absent. The names are compared by content through std::string, not by pointer.
    static bool Exists(const char* name)
    {
        for (ListNode<GameObject>& node : GameObject::GetActiveUntaggedList())
            if (std::string(node->GetName()) == name)
                return true;
        return false;
    }

    FakeLoader loader;
};

// Delayed-call target that adds one to the int behind userData; the object it is called for does
// not matter.
void CountCall(Object*, void* userData)
{
    ++*static_cast<int*>(userData);
}

TEST_F(LevelLoadingTest, ALevelChangeKeepsMarkedHierarchiesAndRecreatesTheLevelManagers)
{
    ASSERT_TRUE(PlayerLoadLevel("", 0, false));
    ProbeBehaviour& kept = MakeProbe("Kept");
    ProbeBehaviour& keptChild = MakeProbe("KeptChild");
    keptChild.GetGameObjectPtr()->GetTransformPtr()->Reparent(kept.GetGameObjectPtr()->GetTransformPtr());
    DontDestroyOnLoad(&keptChild); // marking any part keeps the whole hierarchy
    MakeProbe("Doomed");
    // The first load found the scene slot empty, so the loader put a level manager there. Its ID
    // is kept because the pointer is no longer usable once the level change destroys the manager.
    ProbeLevelManager* oldManager = static_cast<ProbeLevelManager*>(GetGlobalManagerPtr(ManagerContext::kScene));
    ASSERT_NE(nullptr, oldManager);
    int oldManagerID = oldManager->GetInstanceID();
    ProbeManager* globalProbe = static_cast<ProbeManager*>(Object::Produce(ClassID(ProbeManager)));
    // The probe goes into the physics slot just to be a global manager that survives the change
    // and records SceneObjectsDestroyed.
    SetGlobalManager(ManagerContext::kPhysicsManager, globalProbe);

    int afterLoad = 0;
    // The call is tied to Kept, which survives the load, and holds the address of the local
    // counter.
    GetDelayedCallManager().CallDelayed(&CountCall, kept.GetInstanceID(), 0.0f, &afterLoad, 0.0f, nullptr, 16);
    Trace().clear();
    loader.loads.clear();
    ASSERT_TRUE(PlayerLoadLevel("", 2, false));

    // Unused assets are collected after the new level is in, not before it.
    EXPECT_EQ((Strings{"level1 sharedassets2.assets 2 0", "collect"}), loader.loads);
    EXPECT_TRUE(Exists("Kept"));
    EXPECT_FALSE(Exists("Doomed"));
    EXPECT_FALSE(Exists("L0"));
    EXPECT_TRUE(Exists("L2"));
    EXPECT_NE(nullptr, keptChild.GetGameObjectPtr());
    // Objects of the old level are deactivated for the level load (mode 1) first.
    EXPECT_NE(Trace().end(), std::find(Trace().begin(), Trace().end(), "Deactivate1:Doomed"));
    EXPECT_NE(Trace().end(), std::find(Trace().begin(), Trace().end(), "Manager.SceneObjectsDestroyed"));
    EXPECT_EQ(nullptr, Object::FindLoadedObject(oldManagerID));
    ProbeLevelManager* newManager = static_cast<ProbeLevelManager*>(GetGlobalManagerPtr(ManagerContext::kScene));
    ASSERT_NE(nullptr, newManager);
    EXPECT_EQ(2, newManager->level);
    EXPECT_EQ(1, afterLoad);
    // Every game object hears the index, survivors and newcomers alike.
    for (const char* entry : {"OnLevelWasLoaded2:Kept", "OnLevelWasLoaded2:KeptChild", "OnLevelWasLoaded2:L2"})
        EXPECT_NE(Trace().end(), std::find(Trace().begin(), Trace().end(), entry)) << entry;
    EXPECT_EQ(2, GetLoadedLevelIndex());
    // The name comes from the path without folder and extension: "Assets/Forest.level" becomes
    // "Forest".
    EXPECT_EQ("Forest", GetLoadedLevelName());
    EXPECT_EQ(4, GetLevelCount());

    // Mask 16 ran once: a second load does not run the call again.
    ASSERT_TRUE(PlayerLoadLevel("", 1, false));
    EXPECT_EQ(1, afterLoad);
}

TEST_F(LevelLoadingTest, AdditiveLoadsKeepTheCurrentLevel)
{
    ASSERT_TRUE(PlayerLoadLevel("", 0, false));
    loader.loads.clear();
    // The index is -1, so the name alone picks the level: "forest" matches "Assets/Forest.level"
    // at index 2.
    ASSERT_TRUE(PlayerLoadLevel("forest", -1, true));
    // The whole list is compared, so this also shows that an additive load does not collect unused
    // assets.
    EXPECT_EQ(Strings{"level1 sharedassets2.assets 2 1"}, loader.loads);
    EXPECT_TRUE(Exists("L0"));
    EXPECT_TRUE(Exists("L2"));
    // The loaded index stays at 0 although level 2 was added; only a normal load moves it.
    EXPECT_EQ(0, GetLoadedLevelIndex());
}

TEST_F(LevelLoadingTest, LevelsAreFoundByNameIgnoringCaseAndMissingLevelsAreReported)
{
    struct Case { const char* name; int index; const char* file; int resolved; };
    // "menu" resolves to 0 and so to mainData, "LEVEL ONE" to 1 and so to level0. A streamed level
    // is not in the build settings: it keeps index -1 and takes both file names from its own name.
    const Case found[] = {{"menu", -1, "mainData", 0}, {"LEVEL ONE", -1, "level0", 1}, {"", 2, "level1", 2},
                          {"Streamed", -1, "BuildPlayer-Streamed", -1}};
    for (const Case& c : found)
    {
        std::string levelFile, shared;
        // Starts at a value no case expects, so an index that was never written can't pass for -1.
        int resolved = 99;
        ASSERT_TRUE(LoadPlayerLevel(c.name, c.index, levelFile, shared, resolved)) << c.name;
        EXPECT_EQ(c.file, levelFile);
        EXPECT_EQ(c.resolved, resolved);
        EXPECT_EQ(c.resolved >= 0 ? Format("sharedassets%d.assets", c.resolved) : "BuildPlayer-Streamed.sharedAssets",
                  shared);
    }
    const char* kMessage = "couldn't be loaded because it has not been added to the build settings.\n"
                           "To add a level to the build settings use the menu File->Build Settings...";
    struct Missing { const char* name; int index; const char* start; };
    // The message shows the index after the lookup. "Nowhere" matches nothing and stays at -1, 7
    // lies past the four levels, and "missing" is found at 3 but its file level2 is not available.
    const Missing missing[] = {{"Nowhere", -1, "Level 'Nowhere' (-1) "}, {"", 7, "Level '' (7) "},
                               {"missing", -1, "Level 'missing' (3) "}};
    for (const Missing& m : missing)
    {
        LogCapture log;
        loader.loads.clear();
        EXPECT_FALSE(PlayerLoadLevel(m.name, m.index, false));
        EXPECT_TRUE(log.Contains(std::string(m.start) + kMessage)) << m.name;
        // The refusal comes before the loader is asked for anything, so the current level is left
        // alone.
        EXPECT_TRUE(loader.loads.empty());
    }
}

TEST_F(LevelLoadingTest, StartUpChecksMainDataLoadsManagersAndTheFirstLevel)
{
    // The fixture's managers stand for an earlier run; the start-up fills empty slots only.
    GameManager* tags = GetGlobalManagerPtr(ManagerContext::kTagManager);
    // The slot is emptied before the manager is destroyed, so it never points to a dead object.
    SetGlobalManager(ManagerContext::kTagManager, nullptr);
    DestroySingleObject(tags);
    GameManager* quality = GetGlobalManagerPtr(ManagerContext::kQualitySettings);
    EXPECT_EQ(nullptr, quality);

    // Without mainData the start-up must fail with its message; the same call succeeds once the
    // file is back.
    loader.files.erase("mainData");
    {
        LogCapture log;
        EXPECT_FALSE(PlayerInitEngineNoGraphics("/tmp/data", "/tmp/bundle"));
        EXPECT_TRUE(log.Contains("No mainData file was found, quitting player!\n"));
    }
    loader.files.insert("mainData");
    ASSERT_TRUE(PlayerInitEngineNoGraphics("/tmp/data", "/tmp/bundle"));
    EXPECT_EQ(0, GetTagManager().StringToTag("Untagged"));
    // This tag exists only in the manager the loader makes, so finding it proves that the loaded
    // manager reached the slot.
    EXPECT_EQ(20000, GetTagManager().StringToTag("FromData"));
    EXPECT_NE(nullptr, GetGlobalManagerPtr(ManagerContext::kQualitySettings));
    EXPECT_TRUE(IsPlayerRunning());
    EXPECT_EQ(-1, GetTargetFrameRate());

    loader.loads.clear();
    ASSERT_TRUE(PlayerLoadFirstLevel());
    EXPECT_EQ((Strings{"mainData sharedassets0.assets 0 0", "collect"}), loader.loads);
    EXPECT_TRUE(Exists("L0"));
    EXPECT_EQ(0, GetTimeManager().GetFrameCount());

    // The player runs frames headless.
    Trace().clear();
    for (int frame = 0; frame < 5; ++frame)
    {
        AdvanceClock(0.02);
        PlayerLoop();
    }
    // Five steps of 0.02 take the clock from 0 to 0.1. Update runs in every frame, but the fixed
    // update runs one time fewer, so the two counts are checked separately.
    EXPECT_EQ(5, int(std::count(Trace().begin(), Trace().end(), "Update:L0")));
    EXPECT_EQ(4, int(std::count(Trace().begin(), Trace().end(), "FixedUpdate:L0")));
    EXPECT_EQ(5, GetTimeManager().GetFrameCount());
}

TEST_F(LevelLoadingTest, PauseAndQuit)
{
    ASSERT_TRUE(PlayerInitEngineNoGraphics("/tmp/data", "/tmp/bundle"));
    MakeProbe("P");
    // Static so that the hook, a lambda without captures, can reach it. It outlives the test body
    // and is therefore cleared first.
    static std::vector<int> audio;
    audio.clear();
    PlayerHooks hooks = {};
    hooks.setAudioPause = [](bool paused) { audio.push_back(paused ? 1 : 0); };
    SetPlayerHooks(hooks);

    Trace().clear();
    PausePlayer(1);
    PausePlayer(2); // 2 after 1 is no change
    PausePlayer(0);
    // Three calls give two messages, and the audio hook follows the same two changes.
    EXPECT_EQ((Strings{"OnApplicationPause1:P", "OnApplicationPause0:P"}), Trace());
    EXPECT_EQ((std::vector<int>{1, 0}), audio);
    EXPECT_EQ(0, GetPlayerPauseState());
    // Switching running in background on resumes a paused player.
    PausePlayer(1);
    SetRunInBackground(true);
    EXPECT_TRUE(GetRunInBackground());
    EXPECT_EQ(0, GetPlayerPauseState());

    // A script that clears the quit request cancels the quit, unless forced.
    ProbeBehaviour::cancelQuit = true;
    Trace().clear();
    // The refusal comes after the scripts were asked: the probe hears OnApplicationQuit once,
    // clears the request, and the player keeps running.
    EXPECT_FALSE(ShutdownPlayer(false));
    EXPECT_EQ(Strings{"OnApplicationQuit:P"}, Trace());
    EXPECT_TRUE(IsPlayerRunning());
    EXPECT_FALSE(QuitPlayer(false, false));
    EXPECT_EQ(0, GetPlayerPauseState());
    // The forced shutdown goes through even though cancelQuit is still set.
    EXPECT_TRUE(ShutdownPlayer(true));
    EXPECT_FALSE(IsPlayerRunning());
    // The flag is shared by all probes, so leaving it set would cancel quits in later tests.
    ProbeBehaviour::cancelQuit = false;

    // The target frame rate reaches the display.
    static int displayRate;
    hooks.setDisplayFrameRate = [](int rate) { displayRate = rate; };
    SetPlayerHooks(hooks);
    SetTargetFrameRate(30);
    EXPECT_EQ(30, GetTargetFrameRate());
    EXPECT_EQ(30, displayRate);
    // The rate and the hooks are global. The rate goes back to -1, the value the start-up test
    // expects, and the empty hooks drop the lambdas of this test.
    SetTargetFrameRate(-1);
    SetPlayerHooks(PlayerHooks());
}
} // namespace
