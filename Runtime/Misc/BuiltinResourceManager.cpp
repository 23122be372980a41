/*
 * Looks up shipped assets by class and name in a table read from one serialized file, then
 * resolves the match through the persistent manager. GetResource goes through GetResources, which
 * has BuildTable fill the table on first use by running ReadNamedAssets over the file. One shared
 * instance is made on demand and lasts until CleanupBuiltinResourceManager deletes it.
 */
#include "Runtime/Misc/BuiltinResourceManager.h"

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

const char* const kDefaultResourcesFileName = "ordel default resources";

namespace
{
BuiltinResourceManager* gBuiltinResourceManager = nullptr;

// Names are short; a longer stated length means the data is not a name.
const size_t kMaxResourceNameLength = 1024;
}

BuiltinResourceManager::BuiltinResourceManager(const std::string& fileName)
    : m_FileName(fileName), m_TableBuilt(false), m_FileMissing(false)
{
}

std::vector<BuiltinResourceManager::Resource> ReadNamedAssets(SerializedFile& file)
{
    std::vector<BuiltinResourceManager::Resource> resources;
    for (const auto& entry : file.GetObjects())
    {
        if (!Object::IsDerivedFromClassID(entry.second.classID, ClassID(NamedObject)))
            continue;
        // A named asset's data starts with its name ("m_Name"): an int32
        // length and the characters.
        std::vector<UInt8> prefix = file.GetObjectData(entry.first, 4 + kMaxResourceNameLength);
        if (prefix.size() < 4)
            continue;
        SInt32 length;
        std::memcpy(&length, prefix.data(), 4);
        // The sign is tested first, because a negative length cast to size_t would become a huge
        // number. With 20 bytes read, a length of 16 passes and 17 is skipped.
        if (length < 0 || size_t(length) > prefix.size() - 4)
            continue;
        BuiltinResourceManager::Resource resource;
        resource.name.assign(reinterpret_cast<const char*>(prefix.data() + 4), size_t(length));
        resource.classID = entry.second.classID;
        resource.localIdentifier = entry.first;
        resources.push_back(resource);
    }
    return resources;
}

void BuiltinResourceManager::BuildTable()
{
    // Set before the file is read, so a missing or unreadable file leaves an empty table and is
    // not tried again at each look-up.
    m_TableBuilt = true;
    m_Resources.clear();
    // The loading thread may read the same file meanwhile.
    PersistentManager& manager = GetPersistentManager();
    Mutex::AutoLock lock(manager.GetMutex());
    // Every look-up would fail again (the GUI's font each frame): said here once.
    m_FileMissing = !manager.IsFileAvailable(m_FileName);
    if (m_FileMissing)
        ErrorString("The built-in resources file '" + m_FileName + "' is not in the data folder '" +
                    manager.GetDataFolder() + "': the engine's own shaders, meshes and font are missing");
    else if (SerializedFile* file = manager.GetSerializedFile(m_FileName))
        m_Resources = ReadNamedAssets(*file);
}

const std::vector<BuiltinResourceManager::Resource>& BuiltinResourceManager::GetResources()
{
    if (!m_TableBuilt)
        BuildTable();
    return m_Resources;
}

Object* BuiltinResourceManager::GetResource(int classID, const std::string& name)
{
    for (const Resource& resource : GetResources())
    {
        if (resource.name != name || !Object::IsDerivedFromClassID(resource.classID, classID))
            continue;
        // The table holds identifiers local to the file; the persistent manager turns one into the
        // instance ID that PPtr resolves.
        int instanceID = GetPersistentManager().GetInstanceIDFromPathAndFileID(m_FileName, resource.localIdentifier);
        if (Object* object = PPtr<Object>::FromInstanceID(instanceID).Resolve())
            return object;
        // The first entry that matches decides: if it does not resolve, later entries of the same
        // name are not tried and the error below is given.
        break;
    }
    if (!m_FileMissing)
        ErrorString("The resource " + name + " could not be loaded from the resource file!");
    return nullptr;
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    if (gBuiltinResourceManager == nullptr)
        gBuiltinResourceManager = new BuiltinResourceManager();
    return *gBuiltinResourceManager;
}

void CleanupBuiltinResourceManager()
{
    // References handed out earlier end here. A later GetBuiltinResourceManager makes a new
    // instance, which reads the file again.
    delete gBuiltinResourceManager;
    gBuiltinResourceManager = nullptr;
}

Object* GetBuiltinShader(const std::string& name)
{
    return GetBuiltinResourceManager().GetResource(ClassID(Shader), name);
}
