/*
 * Runs the player from engine start through level changes and pauses to quitting, keeping its
 * state in file-level globals. Start-up registers the classes and reads the global managers
 * through the installed PlayerDataLoader, so it has to precede any level load. A level change
 * destroys the old scene, lets the loader read the new files and then tells managers and game
 * objects. The unload and was-loaded steps are public, so that a background load can run them
 * around its own reading. Other subsystems are reached through PlayerHooks, whose entries may be
 * null.
 */
#include "Runtime/GameCode/Player.h"

#include "Runtime/GameCode/PlayerPrefs.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <iterator>
#include <set>
#include <vector>

using Ordel::GameObject;

namespace
{
PlayerDataLoader* gLoader = nullptr;
PlayerHooks gHooks = {};
std::string gDataFolder;
std::string gBundleFolder;
bool gPlayerRunning = false;
// Set while LoadLevelFiles unloads and reads, to refuse a load started from inside another one.
bool gLoadingLevel = false;
// 0 means running and any other value paused; QuitPlayer sets 2 as well.
int gPauseState = 0;
int gTargetFrameRate = -1;
// Follows non-additive loads alone, and is -1 after a streamed level, which has no index in the
// build settings.
int gLoadedLevelIndex = 0;
// Holds instance IDs, not pointers, so an entry may outlive its object. DestroySceneObjects drops
// such entries at the next level change.
std::set<int> gDontDestroyOnLoad;
std::set<int> gCreatedWhilePlaying;

// The global managers this module provides, by slot.
struct ManagerClass
{
    int slot;
    int classID;
    // Null for classes added through AddGlobalManagerClass. RegisterPlayerClasses calls it for the
    // fixed table alone, where it is set.
    int (*registrar)();
};
const ManagerClass kManagerClasses[] = {
    {ManagerContext::kPlayerSettings, ClassID(PlayerSettings), &PlayerSettings::ClassRegistrar},
    {ManagerContext::kInputManager, ClassID(InputManager), &InputManager::ClassRegistrar},
    {ManagerContext::kTagManager, ClassID(TagManager), &TagManager::ClassRegistrar},
    {ManagerContext::kTimeManager, ClassID(TimeManager), &TimeManager::ClassRegistrar},
    {ManagerContext::kDelayedCallManager, ClassID(DelayedCallManager), &DelayedCallManager::ClassRegistrar},
    {ManagerContext::kBuildSettings, ClassID(BuildSettings), &BuildSettings::ClassRegistrar},
    {ManagerContext::kQualitySettings, ClassID(QualitySettings), &QualitySettings::ClassRegistrar},
};

// Classes of this module the class list does not name yet are registered here.
void RegisterPlayerClasses()
{
    // A known GameObject class serves as the sign that the registry is already up. In that case
    // missing manager classes are still added, but the callbacks and the initialization are not
    // run a second time.
    bool registryStarted = Object::ClassIDToRTTI(ClassID(GameObject)) != nullptr;
    if (!registryStarted)
        RegisterAllClasses();
    for (const ManagerClass& manager : kManagerClasses)
        if (Object::ClassIDToRTTI(manager.classID) == nullptr)
            manager.registrar();
    if (!registryStarted)
    {
        CallClassRegistrationCallbacks();
        InitializeAllClasses();
    }
}

std::vector<ManagerClass>& ModuleManagerClasses()
{
    // Built on first use, so AddGlobalManagerClass also works from another file's static
    // initializers, whatever their order.
    static std::vector<ManagerClass> classes;
    return classes;
}

void CreateMissingGlobalManagers()
{
    // Managers read from "mainData" already occupy their slots and are kept; this fills the gaps
    // with defaults. The fixed table comes first, so it wins when a module names the same slot.
    std::vector<ManagerClass> managers(std::begin(kManagerClasses), std::end(kManagerClasses));
    managers.insert(managers.end(), ModuleManagerClasses().begin(), ModuleManagerClasses().end());
    for (const ManagerClass& manager : managers)
    {
        if (GetGlobalManagerPtr(manager.slot) != nullptr)
            continue;
        Object* object = Object::Produce(manager.classID);
        if (object == nullptr)
            continue;
        object->Reset();
        // The slot is filled before PostLoad so that code running in the post-load can already
        // find the manager.
        SetGlobalManager(manager.slot, static_cast<GameManager*>(object));
        object->PostLoad(kPostLoadCreated);
    }
}

// A game object without a Transform counts as its own root, so the result is always valid.
GameObject& RootOf(GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransformPtr();
    if (transform == nullptr)
        return gameObject;
    while (transform->GetParent() != nullptr)
        transform = transform->GetParent();
    GameObject* root = transform->GetGameObjectPtr();
    return root != nullptr ? *root : gameObject;
}

void ForEachManagerSceneObjectsDestroyed()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (GameManager* manager = GetGlobalManagerPtr(slot))
            manager->SceneObjectsDestroyed();
}

// Deactivates (mode 1) and destroys every non-persistent game object whose
// hierarchy is not kept.
void DestroySceneObjects(bool keepMarked)
{
    if (gHooks.flushAllCullers != nullptr)
        gHooks.flushAllCullers();

    std::set<int> keptRoots;
    if (keepMarked)
    {
        // A mark keeps the whole hierarchy: if B is a child of A and B is marked, the root A is
        // recorded, and A, B and B's siblings all stay. Marks that no longer lead to a loaded game
        // object are erased on the way.
        for (std::set<int>::iterator it = gDontDestroyOnLoad.begin(); it != gDontDestroyOnLoad.end();)
        {
            GameObject* gameObject = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(*it));
            if (gameObject == nullptr)
            {
                it = gDontDestroyOnLoad.erase(it);
                continue;
            }
            keptRoots.insert(RootOf(*gameObject).GetInstanceID());
            ++it;
        }
    }

    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &gameObjects, true);
    // IDs are collected first because callbacks during deactivation and destruction may destroy
    // further objects. Each ID is looked up again before use.
    std::vector<int> doomed;
    std::vector<int> doomedRoots;
    for (Object* object : gameObjects)
    {
        GameObject& gameObject = *static_cast<GameObject*>(object);
        if (gameObject.IsPersistent())
            continue;
        GameObject& root = RootOf(gameObject);
        if (keptRoots.count(root.GetInstanceID()) != 0)
            continue;
        doomed.push_back(gameObject.GetInstanceID());
        // Roots are enough for destruction, since DestroyObjectHighLevel takes the whole hierarchy
        // with it.
        if (&root == &gameObject)
            doomedRoots.push_back(gameObject.GetInstanceID());
    }

    // Every doomed object is deactivated before this function destroys the first one, so a
    // callback on deactivation still finds the rest of the scene.
    for (int instanceID : doomed)
        if (GameObject* gameObject = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(instanceID)))
            gameObject->Deactivate(Ordel::kDeactivateForLevelLoad);
    for (int instanceID : doomedRoots)
    {
        GameObject* gameObject = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(instanceID));
        // An object already being destroyed is skipped, as DestroyObjectHighLevel would refuse it
        // with an error.
        if (gameObject != nullptr && !gameObject->IsDestroying())
            DestroyObjectHighLevel(gameObject, true);
    }
}

void DestroyLevelManagers()
{
    for (int slot = ManagerContext::kFirstLevelManager; slot < ManagerContext::kManagerCount; ++slot)
        if (GameManager* manager = GetGlobalManagerPtr(slot))
        {
            // The slot is emptied first, so a lookup made during the destruction gets null and not
            // a dying manager.
            SetGlobalManager(slot, nullptr);
            DestroySingleObject(manager);
        }
}

void ReleaseGlobalManagers()
{
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
        if (GameManager* manager = GetGlobalManagerPtr(slot))
        {
            SetGlobalManager(slot, nullptr);
            DestroySingleObject(manager);
        }
}
} // namespace

// Call this before PlayerInitEngineNoGraphics, which reads the list once. The first class given
// for a slot stays. The class itself must be registered elsewhere, because no registrar is stored
// for it.
void AddGlobalManagerClass(int slot, int classID)
{
    for (const ManagerClass& manager : ModuleManagerClasses())
        if (manager.slot == slot)
            return;
    ModuleManagerClasses().push_back({slot, classID, nullptr});
}

void SetPlayerDataLoader(PlayerDataLoader* loader)
{
    gLoader = loader;
}

PlayerDataLoader* GetPlayerDataLoader()
{
    return gLoader;
}

void SetPlayerHooks(const PlayerHooks& hooks)
{
    gHooks = hooks;
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder)
{
    // Classes have to be known before the loader can create the managers stored in "mainData".
    RegisterPlayerClasses();

    // With no loader installed the disk is asked directly, so a missing data file is reported as
    // that and not as a missing loader.
    bool hasMainData = gLoader != nullptr ? gLoader->IsFileAvailable("mainData")
                                          : IsFileCreated(AppendPathName(dataFolder, "mainData"));
    if (!hasMainData)
    {
        ErrorString("No mainData file was found, quitting player!\n");
        return false;
    }
    gDataFolder = dataFolder;
    gBundleFolder = bundleFolder;
    SetBaseFolder(dataFolder);

    if (gLoader == nullptr)
    {
        ErrorString("The player has no data loader to read \"mainData\" with");
        return false;
    }
    if (!gLoader->LoadGlobalManagers("mainData"))
    {
        ErrorString("The global managers could not be loaded from \"mainData\"");
        return false;
    }
    // Must follow the load, or defaults would take the slots first. The time manager used below by
    // reference relies on it too.
    CreateMissingGlobalManagers();

    SetIsPlaying(true);
    gPlayerRunning = true;
    gPauseState = 0;
    TimeManagerInstance().ResetTime();
    return true;
}

bool PlayerInitEngineGraphics(int flags)
{
    if (gHooks.initializeGraphics != nullptr && !gHooks.initializeGraphics(flags))
        return false;
    // Quality settings are applied after the graphics hook has succeeded, never before.
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplySettings(-1, false);
    return true;
}

namespace
{
bool LoadLevelFiles(const std::string& name, const std::string& levelFile, const std::string& sharedAssetsFile,
                    int index, bool additive);
}

// Goes round LoadPlayerLevel and its lookup in the build settings, so the first level loads even
// when they list none.
bool PlayerLoadFirstLevel()
{
    // Level 0 lives in "mainData", whatever the build settings list.
    bool loaded = LoadLevelFiles(std::string(), "mainData", "sharedassets0.assets", 0, false);
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime();
    return loaded;
}

bool IsPlayerRunning()
{
    return gPlayerRunning;
}

const std::string& GetPlayerDataFolder()
{
    return gDataFolder;
}

const std::string& GetPlayerBundleFolder()
{
    return gBundleFolder;
}

void PausePlayer(int mode)
{
    // Mode 1 outranks mode 2: while paused with 1, a request for 2 changes nothing, whereas going
    // from 2 to 1 goes through and broadcasts the pause again. Before start-up and after shutdown
    // every request is ignored.
    if (mode == gPauseState || (mode == 2 && gPauseState == 1) || !gPlayerRunning)
        return;
    // Stored before the broadcast, so a handler that asks for the pause state sees the new one.
    gPauseState = mode;
    bool paused = mode != 0;
    if (InputManager* input = GetInputManagerPtr())
        input->SetPause(paused);
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetPause(paused);
    if (mode == 2 && gHooks.resetCursorLock != nullptr)
        gHooks.resetCursorLock();
    if (gHooks.setAudioPause != nullptr)
        gHooks.setAudioPause(paused);
    BroadcastToAllGameObjects(kApplicationPause, CLASS_bool, paused ? 1 : 0);
}

int GetPlayerPauseState()
{
    return gPauseState;
}

// The quit flag is raised, then the game objects are told. A handler may lower the flag again,
// which cancels the quit unless it is forced. Without an input manager there is no flag to lower,
// so the quit goes ahead.
bool ShutdownPlayer(bool forced)
{
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr)
        input->SetShouldQuit(true);
    BroadcastToAllGameObjects(kApplicationQuit);
    if (!forced && input != nullptr && !input->ShouldQuit())
        return false;
    if (gHooks.networkQuit != nullptr)
        gHooks.networkQuit();
    gPlayerRunning = false;
    return true;
}

bool QuitPlayer(bool fullCleanup, bool forced)
{
    // Set directly and not through PausePlayer, so quitting sends no pause message to the game
    // objects.
    gPauseState = 2;
    if (!ShutdownPlayer(forced))
    {
        gPauseState = 0;
        return false;
    }
    // Runs after the quit broadcast, so preferences written by its handlers are included.
    PlayerPrefs::Sync();
    if (fullCleanup)
    {
        // Passing false destroys marked objects too. The order runs from users to providers: scene
        // objects go while all managers still exist, then the level managers, then the scripting
        // runtime, and the global managers last.
        DestroySceneObjects(false);
        DestroyLevelManagers();
        if (gHooks.cleanupScriptingRuntime != nullptr)
            gHooks.cleanupScriptingRuntime();
        ReleaseGlobalManagers();
        gDontDestroyOnLoad.clear();
        gCreatedWhilePlaying.clear();
    }
    // This hook and the next run without full cleanup as well. The persistent manager goes last,
    // after everything that may have been loaded through it.
    if (gHooks.shutdownInputState != nullptr)
        gHooks.shutdownInputState();
    if (gHooks.destroyPersistentManager != nullptr)
        gHooks.destroyPersistentManager();
    return true;
}

bool GetRunInBackground()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->runInBackground;
}

void SetRunInBackground(bool run)
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    if (settings == nullptr || settings->runInBackground == run)
        return;
    settings->runInBackground = run;
    // Switching background running on also resumes a paused player at once; switching it off
    // leaves the pause state alone.
    if (run)
        PausePlayer(0);
}

int GetTargetFrameRate()
{
    return gTargetFrameRate;
}

void SetTargetFrameRate(int frameRate)
{
    gTargetFrameRate = frameRate;
    if (gHooks.setDisplayFrameRate != nullptr)
        gHooks.setDisplayFrameRate(frameRate);
}

// Resolves a level to its file names without reading it. An index of -1 means search by name, and
// streamed levels are tried before the build settings. The output parameters are meaningful only
// when the result is true.
bool LoadPlayerLevel(const std::string& name, int index, std::string& levelFile, std::string& sharedAssetsFile,
                     int& resolvedIndex)
{
    if (index == -1 && gLoader != nullptr && gLoader->IsStreamedLevelFileKnown(name))
    {
        // The name "Forest" gives "BuildPlayer-Forest" and "BuildPlayer-Forest.sharedAssets", and
        // the index stays -1.
        levelFile = "BuildPlayer-" + name;
        sharedAssetsFile = "BuildPlayer-" + name + ".sharedAssets";
        resolvedIndex = -1;
        return true;
    }
    BuildSettings* settings = GetBuildSettingsPtr();
    if (index == -1)
        index = settings != nullptr ? settings->GetLevelIndexByName(name) : -1;
    // Without build settings the file name stays empty, which ends in the error below.
    levelFile = settings != nullptr ? settings->GetLevelFileName(index) : std::string();
    bool exists = !levelFile.empty() && gLoader != nullptr && gLoader->IsFileAvailable(levelFile);
    if (!exists)
    {
        ErrorString(Format("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\n"
                           "To add a level to the build settings use the menu File->Build Settings...",
                           name.c_str(), index));
        return false;
    }
    // Index 3 gives "sharedassets3.assets". Its existence is not checked here;
    // PersistentDataLoader skips the file when it is absent.
    sharedAssetsFile = Format("sharedassets%d.assets", index);
    resolvedIndex = index;
    return true;
}

namespace
{
bool LoadLevelFiles(const std::string& name, const std::string& levelFile, const std::string& sharedAssetsFile,
                    int index, bool additive)
{
    // Destroying the old scene runs callbacks, and one of them may ask for a level. Such a nested
    // load is refused.
    if (gLoadingLevel)
    {
        ErrorString("A level can not be loaded while another level is being loaded");
        return false;
    }
    if (gLoader == nullptr)
    {
        ErrorString("The player has no data loader to read levels with");
        return false;
    }
    gLoadingLevel = true;
    // The old scene goes before the new one is read, so after a failed read the previous level is
    // not there to return to.
    if (!additive)
        PlayerUnloadLevelObjects();
    bool loaded = gLoader->LoadLevel(levelFile, sharedAssetsFile, index, additive);
    // Sweeping after the read keeps assets that the new level shares with the old one loaded. It
    // happens after a failed read too.
    if (!additive)
        gLoader->CollectUnusedAssets();
    // Cleared before PlayerLevelWasLoaded, so a handler of the level message may start the next
    // load.
    gLoadingLevel = false;
    if (!loaded)
    {
        ErrorString(Format("Level '%s' (%d) could not be read from \"%s\"", name.c_str(), index, levelFile.c_str()));
        return false;
    }
    PlayerLevelWasLoaded(index, additive);
    return true;
}
} // namespace

bool PlayerLoadLevel(const std::string& name, int index, bool additive)
{
    std::string levelFile, sharedAssetsFile;
    int resolvedIndex = -1;
    if (!LoadPlayerLevel(name, index, levelFile, sharedAssetsFile, resolvedIndex))
        return false;
    return LoadLevelFiles(name, levelFile, sharedAssetsFile, resolvedIndex, additive);
}

// The managers are told once the scene is gone. The level managers' slots are empty by then, so
// the global managers are the ones that hear of it.
void PlayerUnloadLevelObjects()
{
    DestroySceneObjects(true);
    DestroyLevelManagers();
    ForEachManagerSceneObjectsDestroyed();
    if (gHooks.levelObjectsDestroyed != nullptr)
        gHooks.levelObjectsDestroyed();
}

void PlayerLevelWasLoaded(int index, bool additive)
{
    if (gHooks.levelObjectsIntegrated != nullptr)
        gHooks.levelObjectsIntegrated();
    // An additive load leaves the current level index and the level clock as they are.
    if (!additive)
    {
        gLoadedLevelIndex = index;
        if (TimeManager* time = GetTimeManagerPtr())
            time->DidFinishLoadingLevel();
    }
    // Calls waiting for the end of loading run before the broadcast, so game objects receive the
    // message with that work done.
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->RunDue(DelayedCallManager::kAfterLoadingCompleted);
    BroadcastToAllGameObjects(kLevelWasLoaded, CLASS_int, index);
}

int GetLevelCount()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings != nullptr ? settings->GetLevelCount() : 0;
}

int GetLoadedLevelIndex()
{
    return gLoadedLevelIndex;
}

std::string GetLoadedLevelName()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings != nullptr ? settings->GetLevelName(gLoadedLevelIndex) : std::string();
}

void MarkDontDestroyOnLoad(Object* object)
{
    if (object == nullptr)
        return;
    // A component keeps its game object.
    if (Ordel::Component* component = dynamic_pptr_cast<Ordel::Component>(object))
        if (GameObject* gameObject = component->GetGameObjectPtr())
            object = gameObject;
    // The object itself is recorded, not its root. The root is looked up at unload time, so a
    // change of parent after marking counts.
    gDontDestroyOnLoad.insert(object->GetInstanceID());
}

void DontDestroyOnLoad(Object* object)
{
    MarkDontDestroyOnLoad(object);
}

bool IsMarkedDontDestroyOnLoad(int instanceID)
{
    return gDontDestroyOnLoad.count(instanceID) != 0;
}

void RecordObjectCreatedWhilePlaying(Object* object)
{
    // Null and objects made while not playing are ignored. An entry stays after its object is
    // destroyed, until QuitPlayer runs with full cleanup.
    if (object != nullptr && IsPlaying())
        gCreatedWhilePlaying.insert(object->GetInstanceID());
}

bool IsObjectCreatedWhilePlaying(int instanceID)
{
    return gCreatedWhilePlaying.count(instanceID) != 0;
}
