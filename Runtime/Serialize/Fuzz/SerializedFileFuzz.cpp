// libFuzzer target over the serialized file reader: the input is served as a
// data file and every object of it is read through the persistent manager the
// way the loading thread reads it (header, tables, type trees, object data,
// references converted to instance IDs), then integrated on the main thread
// (consistency repair and post-load), and everything is released again.
// Input that starts like a streamed web container goes through the web
// stream first, and every file it delivers is read the same way.

#include "PlatformDependent/CommonWebPlugin/WebStream.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
bool SwallowMessage(const LogEntry&)
{
    return true;
}

void ReleaseEverything()
{
    std::vector<int> ids;
    Object::FindAllDerivedObjectIDs(ClassID(Object), &ids);
    for (int id : ids)
        if (Object* object = Object::FindLoadedObject(id))
            DestroySingleObject(object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool initialized = false;
    if (!initialized)
    {
        initialized = true;
        SetReportMessageHook(&SwallowMessage);
        RegisterAllClasses();
        InitializeAllClasses();
    }

    InitPersistentManager("/nonexistent-fuzz-data");
    PersistentManager& manager = GetPersistentManager();
    std::vector<std::string> files;
    WebStreamHeader header;
    if (ParseWebStreamHeader(header, data, data + size) == kWebStreamHeaderParsed)
    {
        WebStream* stream = new WebStream(nullptr, 0);
        // Two pieces, so the header and the body may arrive apart.
        stream->Feed(data, size / 2, false);
        stream->UpdateProgress();
        stream->Feed(data + size / 2, size - size / 2, true);
        stream->CompleteLoad();
        files = stream->GetRegisteredFiles();
        stream->Release();
    }
    else
    {
        manager.AddMemoryFile("fuzz.assets", std::vector<UInt8>(data, data + size));
        files.push_back("fuzz.assets");
    }
    std::vector<int> ids;
    for (const std::string& file : files)
        manager.LoadFileCompletelyThreaded(file, ids);
    for (const std::string& file : files)
        manager.LoadFileCompletely(file);
    // Objects that were never integrated are freed with the manager.
    CleanupPersistentManager();
    ReleaseEverything();
    return 0;
}
