#pragma once

// What the serialized-file fuzz targets share: the engine's classes started
// once with the log swallowed, every object of the given data files read
// through the persistent manager the way the loading thread reads them
// (header, tables, type trees, object data, references converted to instance
// IDs) and then integrated on the main thread (consistency repair and
// post-load), and everything released again.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <string>
#include <vector>

namespace FuzzFiles
{
inline bool SwallowMessage(const LogEntry&)
{
    return true;
}

// The first call registers and initialises every class.
inline void StartClasses()
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;
    SetReportMessageHook(&SwallowMessage);
    RegisterAllClasses();
    InitializeAllClasses();
}

// Reads the files (already known to the persistent manager started by the
// caller), ends the manager and destroys every object left.
inline void ReadAndRelease(const std::vector<std::string>& files)
{
    PersistentManager& manager = GetPersistentManager();
    std::vector<int> ids;
    for (const std::string& file : files)
        manager.LoadFileCompletelyThreaded(file, ids);
    for (const std::string& file : files)
        manager.LoadFileCompletely(file);
    // Objects that were never integrated are freed with the manager.
    CleanupPersistentManager();
    ids.clear();
    Object::FindAllDerivedObjectIDs(ClassID(Object), &ids);
    for (int id : ids)
        if (Object* object = Object::FindLoadedObject(id))
            DestroySingleObject(object);
}
} // namespace FuzzFiles
