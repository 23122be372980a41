#pragma once

// Starting, pausing and quitting the player, and loading its levels.
//
// The player's data lives in the data folder: "mainData" holds the global
// managers and level 0, "level<n>" level n + 1, "sharedassets<n>.assets" the
// assets of level n. Reading those files is the persistent manager's work;
// this module reaches it through the PlayerDataLoader interface below and
// does everything around it: which files a level needs, what a level change
// keeps and destroys, and what the scripts are told.

#include <string>

class Object;

// What the player needs from the persistent manager.
class PlayerDataLoader
{
public:
    virtual ~PlayerDataLoader() {}

    // Whether the data file (a name relative to the data folder, such as
    // "mainData" or "level0") exists.
    virtual bool IsFileAvailable(const std::string& fileName) = 0;
    // Whether the persistent manager knows the file "BuildPlayer-" + name of
    // a streamed level.
    virtual bool IsStreamedLevelFileKnown(const std::string& name) { return false; }
    // Reads the global managers stored in "mainData" into their slots.
    virtual bool LoadGlobalManagers(const std::string& mainDataFile) = 0;
    // Reads the level's objects and integrates them: every object is
    // post-loaded, the level's game objects are active and no longer
    // persistent, and the level's managers sit in slots 18-22. Called after
    // the previous level was unloaded (non-additive) or on top of it.
    virtual bool LoadLevel(const std::string& levelFile, const std::string& sharedAssetsFile, int levelIndex,
                           bool additive) = 0;
    // Unloads the assets nothing references any more.
    virtual void CollectUnusedAssets() {}
};
// The loader the player uses (not owned; null removes it).
void SetPlayerDataLoader(PlayerDataLoader* loader);
PlayerDataLoader* GetPlayerDataLoader();

// Where the player reaches subsystems that are not part of it yet; every
// member may be null.
struct PlayerHooks
{
    bool (*initializeGraphics)(int flags);   // false when graphics can not start
    void (*setAudioPause)(bool paused);
    void (*resetCursorLock)();
    void (*setDisplayFrameRate)(int frameRate);
    void (*networkQuit)();                   // the network managers' quit
    void (*cleanupScriptingRuntime)();
    void (*shutdownInputState)();
    void (*destroyPersistentManager)();
    void (*flushAllCullers)();               // before a level's objects are destroyed
    void (*levelObjectsDestroyed)();         // after they were
    void (*levelObjectsIntegrated)();        // after a level's objects were integrated
};
void SetPlayerHooks(const PlayerHooks& hooks);

// A global manager a module above provides: created at start-up (reset and
// post-loaded) when the data holds none for its slot.
void AddGlobalManagerClass(int slot, int classID);

// Start-up without graphics: registers and initialises the engine classes,
// checks for "mainData" (missing: "No mainData file was found, quitting
// player!\n" and false), makes the data folder the base of relative paths,
// loads the global managers (creating any of this module's that the data
// lacks) and resets time. False on failure.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder);
// Starts the graphics-dependent parts; false on failure.
bool PlayerInitEngineGraphics(int flags = 0);
// Loads level 0 ("mainData" with "sharedassets0.assets") and resets time.
bool PlayerLoadFirstLevel();
// Whether the player started and has not shut down.
bool IsPlayerRunning();
const std::string& GetPlayerDataFolder();
const std::string& GetPlayerBundleFolder();

// Pause state: 0 running, 1 paused, 2 paused for a full-screen movie.
void PausePlayer(int mode);
int GetPlayerPauseState();

// Sets the quit request and sends "OnApplicationQuit" to every game object.
// Unless forced, a script that cleared the request cancels the quit (false);
// otherwise the player shuts down (true).
bool ShutdownPlayer(bool forced);
// Quits: pause state 2, ShutdownPlayer(forced); when refused the pause state
// goes back to 0 and the result is false. Otherwise the preferences are
// written, with fullCleanup the scene is destroyed, the scripting runtime
// cleaned up and the global managers released; then the input state and the
// persistent manager are shut down.
bool QuitPlayer(bool fullCleanup, bool forced = false);

bool GetRunInBackground();
// Nothing for an equal value; a new true value resumes the player.
void SetRunInBackground(bool run);
// Initially -1 (no target).
int GetTargetFrameRate();
void SetTargetFrameRate(int frameRate);

// Levels.
// Resolves the files of a level by index, or by name with index -1 (a
// streamed level "BuildPlayer-<name>" or the build settings' level of that
// name, case-insensitive). A level whose file does not exist gives false, reporting
// "Level '<name>' (<index>) couldn't be loaded because it has not been added to the build settings...".
bool LoadPlayerLevel(const std::string& name, int index, std::string& levelFile, std::string& sharedAssetsFile,
                     int& resolvedIndex);
// Loads a level now (by index, or by name with index -1). Non-additive: the
// current level is unloaded first (see PlayerUnloadLevelObjects) and unused
// assets are collected after. Then PlayerLevelWasLoaded.
bool PlayerLoadLevel(const std::string& name, int index, bool additive);
// The unloading of a non-additive level change: every game object that is
// not persistent and not kept (DontDestroyOnLoad: a hierarchy is kept when
// any of its game objects is marked) is deactivated with mode 1 and then
// destroyed; the level's managers (slots 18-22) are destroyed and every
// manager is told (SceneObjectsDestroyed); then the levelObjectsDestroyed hook.
void PlayerUnloadLevelObjects();
// After a level's objects were integrated: the loaded index (non-additive),
// the time of the level load, delayed calls with mask 16 once, then
// "OnLevelWasLoaded" with the index to every game object.
void PlayerLevelWasLoaded(int index, bool additive);

int GetLevelCount();
int GetLoadedLevelIndex();
std::string GetLoadedLevelName();

// Keeps the object's game object (and its hierarchy) through level loads.
void DontDestroyOnLoad(Object* object);
void MarkDontDestroyOnLoad(Object* object);
bool IsMarkedDontDestroyOnLoad(int instanceID);

// While playing, remembers an object made at run time (assets made by scripts).
void RecordObjectCreatedWhilePlaying(Object* object);
bool IsObjectCreatedWhilePlaying(int instanceID);
