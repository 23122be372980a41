#pragma once

// Engine start-up and shutdown around the persistent manager, and the set-up
// of a loaded level's objects.

#include "Runtime/Serialize/SerializeTypes.h"

#include <string>
#include <vector>

class Object;

// The data folder's file names.
extern const char* const kMainDataFileName;          // "mainData"
extern const char* const kLevelFileNameFormat;       // "level%d"
extern const char* const kSharedAssetsFileNameFormat; // "sharedassets%d.assets"

// Registers the engine classes (unless already registered), initialises
// them, creates the persistent manager over the data folder and loads the
// global managers from "mainData". False when "mainData" cannot be read.
bool InitializeEngine(const std::string& dataFolder);
// Reads every global manager stored in the file into its slot, then
// post-loads them. False when the file cannot be opened.
bool LoadGlobalManagers(const std::string& fileName);
// The managers-table slot of a global manager class, -1 when it has none.
// Classes without a fixed slot take slot localID - 1 (local IDs 1 to 18).
int GetGlobalManagerSlot(int classID, SInt32 localIdentifier);
// The slot of a level manager class (18-22), -1 when it has none.
int GetLevelManagerSlot(int classID);

// Puts a level manager into its slot, destroying the one it replaces; false
// for objects that are not level managers with a slot. A level's managers
// are placed before any of its objects is post-loaded: components that join
// a manager when their game object activates (lights) must find it there.
bool PlaceLevelManager(Object& object);

// After a level's objects were integrated: its game objects and components
// stop being persistent (they belong to the scene now, not to the file) and
// its level managers take their slots.
void SetupLoadedLevelObjects(const std::vector<int>& instanceIDs);

// Destroys every scene object (game objects and components that are not
// stored assets) and the level managers, then re-applies every remaining
// material (PostLoad).
void UnloadAllSceneObjects();

// Destroys every loaded asset (persistent object) that no live object
// reaches: the roots are the objects that are not stored in files (the scene,
// run-time objects, the managers) and objects marked kDontSave; references
// are followed through each object's reference-remap pass. The resource
// manager's path table does not keep assets alive. An unloaded asset keeps its
// instance ID and is read again on its next use. Objects read on the loading
// thread and not yet integrated (`incoming`, by instance ID) are roots too, so
// a level change can sweep before its new level's objects enter. Returns how
// many were destroyed.
int UnloadUnusedAssets(const std::vector<int>& incoming = std::vector<int>());

// On the loading thread, after a level's files were read: reads there every
// object stored in another file that the objects read (`roots`, by instance
// ID) reach through their references and that is neither loaded nor read,
// following the references of what it reads in turn. Their IDs, for the main
// thread to integrate with the level's shared assets: otherwise the level's
// first frame reads each from its file as a script or a draw first uses it
// (the materials and clips of an earlier level's shared assets, swept when
// that level left). References are found as UnloadUnusedAssets finds them;
// loaded objects are not followed.
std::vector<int> ReadReferencedObjectsThreaded(const std::vector<int>& roots);

// Functions run by CleanupEngine after the scene objects were released and
// before the global managers go (the error shader's clean-up).
void AddCleanupEngineCallback(void (*callback)());
// Stops the loading thread, unloads the scene, runs the clean-up callbacks,
// releases the global managers and every remaining object, the persistent
// manager and the class registry.
void CleanupEngine();
