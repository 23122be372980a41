/*
 * Starts the engine, shuts it down, and in between decides which objects stay in memory. Start-up
 * registers the classes, sets up the persistent manager and reads the global managers into a slot
 * table; a level's managers later join the same table through PlaceLevelManager.
 * UnloadUnusedAssets and ReadReferencedObjectsThreaded both walk object references with
 * ReferenceFinder and ReachedObjects, the first to destroy what was not reached, the second to
 * read what is still absent. Objects due for destruction are held as instance IDs, because
 * destroying one may free others and an ID can be looked up again. CleanupEngine takes the
 * persistent manager and the class registry down last.
 */
#include "Runtime/Misc/SaveAndLoadHelper.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/ReferenceRemapTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <unordered_set>

const char* const kMainDataFileName = "mainData";
// A printf-style pattern, like the one below it: index 0 gives "level0" and
// "sharedassets0.assets".
const char* const kLevelFileNameFormat = "level%d";
const char* const kSharedAssetsFileNameFormat = "sharedassets%d.assets";

namespace
{
// A row of the two tables below. They are searched by class from the front, so a class should have
// one row.
struct ClassSlot
{
    int classID;
    int slot;
};

// The global managers' classes and their slots in the managers table.
const ClassSlot kGlobalManagerSlots[] = {
    {129, ManagerContext::kPlayerSettings},   {13, ManagerContext::kInputManager},
    {78, ManagerContext::kTagManager},        {11, ManagerContext::kAudioManager},
    {94, ManagerContext::kScriptMapper},      {116, ManagerContext::kMonoManager},
    {30, ManagerContext::kRenderManager},     {5, ManagerContext::kTimeManager},
    {71, ManagerContext::kAnimationManager},  {98, ManagerContext::kDelayedCallManager},
    {55, ManagerContext::kPhysicsManager},    {141, ManagerContext::kBuildSettings},
    {47, ManagerContext::kQualitySettings},   {147, ManagerContext::kResourceManager},
    {149, ManagerContext::kNetworkManager},   {155, ManagerContext::kMasterServerInterface},
    {126, ManagerContext::kNavMeshLayers},
};

// These slots start at kFirstLevelManager, above the global ones, which lets UnloadAllSceneObjects
// clear them as a range.
const ClassSlot kLevelManagerSlots[] = {
    {29, ManagerContext::kScene},
    {104, ManagerContext::kRenderSettings},
    {127, ManagerContext::kHaloManager},
    {157, ManagerContext::kLightmapSettings},
    {196, ManagerContext::kNavMeshSettings},
};

// The list is a function-local static, built on first use, so a callback can be added even during
// static initialisation. CleanupEngine does not empty it: a callback added once runs at every
// later shutdown too.
std::vector<void (*)()>& CleanupCallbacks()
{
    static std::vector<void (*)()> callbacks;
    return callbacks;
}

// Destroys the objects that are still loaded, by ID: destroying one may destroy others.
void DestroyLoadedObjects(const std::vector<int>& instanceIDs)
{
    for (int instanceID : instanceIDs)
        if (Object* object = Object::FindLoadedObject(instanceID))
            DestroySingleObject(object);
}
} // namespace

int GetGlobalManagerSlot(int classID, SInt32 localIdentifier)
{
    // Must come first: the fallback below goes by local ID alone and would give a slot to whatever
    // object has that ID.
    if (!Object::IsDerivedFromClassID(classID, ClassID(GlobalGameManager)))
        return -1;
    for (const ClassSlot& entry : kGlobalManagerSlots)
        if (entry.classID == classID)
            return entry.slot;
    // Local IDs count from 1 and slots from 0, so an unlisted manager class with local ID 4 takes
    // slot 3. The upper bound keeps the result out of the level managers' slots.
    if (localIdentifier >= 1 && localIdentifier <= ManagerContext::kGlobalManagerCount)
        return localIdentifier - 1;
    return -1;
}

int GetLevelManagerSlot(int classID)
{
    for (const ClassSlot& entry : kLevelManagerSlots)
        if (entry.classID == classID)
            return entry.slot;
    return -1;
}

// The first function given to LoadObjects picks objects by class, so the scene objects that share
// "mainData" are not loaded here; the second one places each manager that was read.
bool LoadGlobalManagers(const std::string& fileName)
{
    PersistentManager& manager = GetPersistentManager();
    return manager.LoadObjects(
        fileName,
        [](int classID, SInt32) { return Object::IsDerivedFromClassID(classID, ClassID(GlobalGameManager)); },
        [](Object& object, SInt32 localIdentifier) {
            int slot = GetGlobalManagerSlot(object.GetClassID(), localIdentifier);
            if (slot < 0)
                return;
            // A manager made before the data was read gives way to the stored one.
            GameManager* previous = GetGameManager(slot);
            // The slot is refilled before the old manager is destroyed, so the table never points
            // at a freed one. The comparison with `object` keeps a manager that already holds the
            // slot from destroying itself.
            SetGlobalManager(slot, static_cast<GameManager*>(&object));
            if (previous != nullptr && previous != &object)
                DestroySingleObject(previous);
        },
        nullptr);
}

bool InitializeEngine(const std::string& dataFolder)
{
    // GameObject stands for the whole registry: if it is registered, the caller has done the
    // registration and it is not repeated.
    if (Object::ClassIDToRTTI(ClassID(GameObject)) == nullptr)
        RegisterAllClasses();
    InitializeAllClasses();
    // A persistent manager already working on this folder is kept, along with what it has loaded.
    if (GetPersistentManagerPtr() == nullptr || GetPersistentManager().GetDataFolder() != dataFolder)
        InitPersistentManager(dataFolder);
    // On failure the classes and the persistent manager stay set up, so CleanupEngine is still
    // needed afterwards.
    if (!LoadGlobalManagers(kMainDataFileName))
    {
        ErrorString("The global managers could not be loaded from '" + std::string(kMainDataFileName) + "'");
        return false;
    }
    return true;
}

bool PlaceLevelManager(Object& object)
{
    if (!object.IsDerivedFrom(ClassID(LevelGameManager)))
        return false;
    int slot = GetLevelManagerSlot(object.GetClassID());
    if (slot < 0)
        return false;
    // May run twice for one object, before post-load and again from SetupLoadedLevelObjects. The
    // second time `previous` is the object itself and nothing is destroyed.
    GameManager* previous = GetGameManager(slot);
    SetGlobalManager(slot, static_cast<GameManager*>(&object));
    if (previous != nullptr && previous != &object)
        DestroySingleObject(previous);
    return true;
}

// Splits the loaded objects into scene objects and level managers. Everything else, such as an
// asset stored in the level file, stays persistent.
void SetupLoadedLevelObjects(const std::vector<int>& instanceIDs)
{
    PersistentManager& manager = GetPersistentManager();
    // The scene's objects leave their file together, under one lock.
    std::vector<Object*> objects(instanceIDs.size());
    // Fills one entry per ID, null where nothing is loaded, so `objects[i]` belongs to
    // `instanceIDs[i]` in the loop below.
    Object::FindLoadedObjects(instanceIDs.data(), instanceIDs.size(), objects.data());
    std::vector<int> scene;
    std::vector<int> managers;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        Object* object = objects[i];
        if (object == nullptr)
            continue;
        if (object->IsDerivedFrom(ClassID(GameObject)) || object->IsDerivedFrom(ClassID(Component)))
            scene.push_back(instanceIDs[i]);
        else if (object->IsDerivedFrom(ClassID(LevelGameManager)))
            managers.push_back(instanceIDs[i]);
    }
    manager.MakeObjectsUnpersistent(scene.data(), scene.size());
    // Placing a manager can destroy the one it replaces, so each is looked up again by ID instead
    // of through the pointers gathered above.
    for (int instanceID : managers)
    {
        manager.MakeObjectUnpersistent(instanceID);
        // Normally placed before the level's post-load already.
        if (Object* object = Object::FindLoadedObject(instanceID))
            PlaceLevelManager(*object);
    }
}

void UnloadAllSceneObjects()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(Component), &objects);
    Object::FindAllDerivedObjects(ClassID(GameObject), &objects);
    std::vector<int> scene;
    // A persistent game object or component still belongs to a file and is left alone. A level's
    // objects are therefore unloaded here only once SetupLoadedLevelObjects has made them
    // unpersistent.
    for (Object* object : objects)
        if (!object->IsPersistent())
            scene.push_back(object->GetInstanceID());
    // Their behaviours leave their managers first: a behaviour destroyed
    // while still added would leave the manager pointing at freed memory.
    for (int instanceID : scene)
        if (Ordel::GameObject* gameObject = dynamic_pptr_cast<Ordel::GameObject>(Object::FindLoadedObject(instanceID)))
            gameObject->Deactivate(Ordel::kWillDestroyDeactivate);
    DestroyLoadedObjects(scene);

    // Starts above the global managers, which outlive the scene. Each slot is emptied before its
    // manager is destroyed, so code run by the destruction cannot find it in the table.
    for (int slot = ManagerContext::kFirstLevelManager; slot < ManagerContext::kManagerCount; ++slot)
    {
        GameManager* manager = GetGameManager(slot);
        SetGlobalManager(slot, nullptr);
        if (manager != nullptr)
            DestroySingleObject(manager);
    }

    // Materials may have pointed at scene objects (render textures): let them re-apply.
    std::vector<Object*> materials;
    if (Object::ClassIDToRTTI(ClassID(Material)) != nullptr)
        Object::FindAllDerivedObjects(ClassID(Material), &materials);
    for (Object* material : materials)
        material->PostLoad(kPostLoadReapply);
}

namespace
{
// The references of an object, as its reference-remap pass names them. The
// resource manager's path table and the objects that ask to be passed over
// name none: they keep nothing alive.
class ReferenceFinder : public GenerateIDFunctor
{
public:
    ReferenceFinder()
    {
        m_Transfer.SetGenerateIDFunctor(this);
        m_Transfer.SetReadPPtrs(false);
    }
    // Notes every non-null reference and returns the ID unchanged: the remap pass serves to list
    // references here, not to redirect them.
    SInt32 GenerateInstanceID(SInt32 instanceID, TransferMetaFlags) override
    {
        if (instanceID != 0)
            m_Found.push_back(instanceID);
        return instanceID;
    }
    // The returned list is reused by the next call, so use it up or copy it first. It may hold an
    // ID several times; the callers filter repeats through ReachedObjects.
    const std::vector<int>& Of(Object& object)
    {
        m_Found.clear();
        if (!object.ShouldIgnoreInGarbageDependencyTracking() && object.GetClassID() != CLASS_ResourceManager)
            object.TransferRemap(m_Transfer);
        return m_Found;
    }

private:
    std::vector<int> m_Found;
    ReferenceRemapTransfer m_Transfer;
};

// The objects the sweep has reached, by instance ID. The persistent
// manager's IDs (even, up from 2) and the run-time ones (even, down from -2)
// are dense, so each side is a bit per ID; any other ID is kept in a set.
class ReachedObjects
{
public:
    // False when the ID was reached before.
    bool Insert(int instanceID)
    {
        size_t index;
        const int side = Side(instanceID, index);
        if (side < 0)
            return m_Others.insert(instanceID).second;
        std::vector<bool>& bits = m_Bits[side];
        // At least doubles, so IDs arriving in rising order cause few resizes: index 10 on an
        // empty side makes 11 bits, and index 11 then makes 22.
        if (index >= bits.size())
            bits.resize(std::max(index + 1, bits.size() * 2), false);
        if (bits[index])
            return false;
        bits[index] = true;
        return true;
    }

    bool Contains(int instanceID) const
    {
        size_t index;
        const int side = Side(instanceID, index);
        if (side < 0)
            return m_Others.count(instanceID) != 0;
        // An index past the end was never inserted, and the size test keeps it from being read.
        return index < m_Bits[side].size() && m_Bits[side][index];
    }

private:
    // 0 for the persistent manager's IDs, 1 for run-time ones, -1 for the set.
    static int Side(int instanceID, size_t& index)
    {
        // Limits how far a bit table can grow: a stray large ID costs one set entry instead of
        // megabytes of bits.
        const size_t kMaxIndex = size_t(1) << 24;
        // Odd IDs must not reach the halving below, where 3 would share index 0 with 2.
        if ((instanceID & 1) != 0 || instanceID == 0)
            return -1;
        // IDs 2, 4, 6 become indices 0, 1, 2 on side 0, and -2, -4, -6 become the same on side 1.
        // The negative side is computed in 64 bits, so even the lowest int gives a valid index,
        // which the limit then sends to the set.
        index = instanceID > 0 ? size_t(instanceID - 2) / 2 : size_t(-(int64_t(instanceID) + 2)) / 2;
        if (index >= kMaxIndex)
            return -1;
        return instanceID > 0 ? 0 : 1;
    }

    std::vector<bool> m_Bits[2];
    std::unordered_set<int> m_Others;
};
} // namespace

// A mark and sweep. An ID enters `pending` only when Insert first sees it, so cycles of references
// end and each object is followed once; the explicit stack avoids deep recursion on long chains.
int UnloadUnusedAssets(const std::vector<int>& incoming)
{
    std::vector<Object*> objects;
    // Both the run-time roots and the final sweep use this one snapshot.
    Object::FindAllDerivedObjects(ClassID(Object), &objects);

    ReachedObjects reached;
    std::vector<int> pending;
    // The incoming objects are followed where they are, loaded or read (by ID).
    std::vector<std::pair<int, Object*>> read;
    if (!incoming.empty())
    {
        std::vector<Object*> found(incoming.size());
        // Also finds objects still held by the loading thread, which FindLoadedObject below may
        // miss.
        GetPersistentManager().FindLoadedOrThreadedObjects(incoming.data(), incoming.size(), found.data());
        read.reserve(incoming.size());
        for (size_t i = 0; i < incoming.size(); ++i)
        {
            if (found[i] != nullptr)
                read.emplace_back(incoming[i], found[i]);
            if (reached.Insert(incoming[i]))
                pending.push_back(incoming[i]);
        }
        std::sort(read.begin(), read.end());
    }
    // The managers are read from "mainData" and stay stored there, but they live as long as the engine.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (GameManager* manager = GetGameManager(slot))
            if (reached.Insert(manager->GetInstanceID()))
                pending.push_back(manager->GetInstanceID());
    for (Object* object : objects)
    {
        if ((!object->IsPersistent() || (object->GetHideFlags() & kDontSave) != 0) &&
            reached.Insert(object->GetInstanceID()))
            pending.push_back(object->GetInstanceID());
    }

    ReferenceFinder references;
    while (!pending.empty())
    {
        Object* object = Object::FindLoadedObject(pending.back());
        // lower_bound gives the first entry not below the ID, so the ID must still be compared:
        // with entries 4 and 8, a search for 6 lands on 8 and has to yield null. It relies on
        // `read` being sorted.
        if (object == nullptr && !read.empty())
        {
            const int id = pending.back();
            std::vector<std::pair<int, Object*>>::const_iterator it = std::lower_bound(
                read.begin(), read.end(), id, [](const std::pair<int, Object*>& entry, int key) { return entry.first < key; });
            object = it != read.end() && it->first == id ? it->second : nullptr;
        }
        pending.pop_back();
        // Only loaded objects are followed: what is not loaded holds nothing in memory.
        if (object == nullptr)
            continue;
        for (int id : references.Of(*object))
            if (reached.Insert(id))
                pending.push_back(id);
    }

    std::vector<int> unused;
    for (Object* object : objects)
        if (!reached.Contains(object->GetInstanceID()))
            unused.push_back(object->GetInstanceID());
    DestroyLoadedObjects(unused);
    // Counts the objects chosen, whether each was destroyed on its own or went along with an
    // earlier one.
    return int(unused.size());
}

std::vector<int> ReadReferencedObjectsThreaded(const std::vector<int>& roots)
{
    PersistentManager& manager = GetPersistentManager();
    ReachedObjects reached;
    std::vector<int> pending;
    // Roots are marked but not added to `read`, so the result holds just what this call read in
    // addition to them.
    for (int instanceID : roots)
        if (reached.Insert(instanceID))
            pending.push_back(instanceID);
    std::vector<int> read;
    ReferenceFinder references;
    std::vector<int> found;
    while (!pending.empty())
    {
        const int instanceID = pending.back();
        pending.pop_back();
        // The visitor may not run, for instance when the object is already integrated; without the
        // clear, the previous object's references would be followed again. The visitor copies the
        // list, so it stays valid after the visit, while further objects are read.
        found.clear();
        // Only the objects read there and not yet integrated: the main thread
        // owns the loaded ones.
        manager.VisitThreadedObject(instanceID, [&references, &found](Object& object) { found = references.Of(object); });
        for (int reference : found)
        {
            // Insert comes first, so a reference shared by many objects is tried once. One that
            // was not read here is neither returned nor followed.
            if (!reached.Insert(reference) || !manager.ReadUnreadObjectThreaded(reference))
                continue;
            read.push_back(reference);
            pending.push_back(reference);
        }
    }
    return read;
}

// Null and functions already listed are ignored. As the list outlasts CleanupEngine, code that
// adds its callback at every engine start still gets one call per shutdown.
void AddCleanupEngineCallback(void (*callback)())
{
    if (callback != nullptr && std::find(CleanupCallbacks().begin(), CleanupCallbacks().end(), callback) == CleanupCallbacks().end())
        CleanupCallbacks().push_back(callback);
}

void CleanupEngine()
{
    // Comes first, so the loading thread cannot bring in objects while the rest is torn down.
    StopPreloadManager();
    UnloadAllSceneObjects();
    for (void (*callback)() : CleanupCallbacks())
        callback();
    CleanupBuiltinResourceManager();

    // UnloadAllSceneObjects has already emptied the level slots, so this releases the global
    // managers.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        GameManager* manager = GetGameManager(slot);
        SetGlobalManager(slot, nullptr);
        if (manager != nullptr)
            DestroySingleObject(manager);
    }
    // What remains is mainly stored assets, which the scene unload leaves alone. They go while the
    // persistent manager and the class registry still exist.
    std::vector<int> remaining;
    Object::FindAllDerivedObjectIDs(ClassID(Object), &remaining);
    DestroyLoadedObjects(remaining);

    CleanupPersistentManager();
    CleanupAllClasses();
}
