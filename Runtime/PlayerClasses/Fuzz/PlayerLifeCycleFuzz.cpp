// libFuzzer target over the player's whole life cycle on a data folder made
// from the fuzzer's bytes: start-up (global managers from "mainData"), the
// first level loaded and woken, one frame of the player loop, quit with full
// clean-up (scene, managers, every loaded object, the class registry), in one
// process input after input. Input that starts like a streamed web container
// is the data folder's files; any other input is its "mainData". The managed
// runtime and the graphics device are not started: objects of the script
// classes are skipped as classes that cannot be made, and nothing is drawn.

#include "Runtime/Web/WebStream.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GameCode/PersistentDataLoader.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
const char kDataFolder[] = "/nonexistent-fuzz-data";

bool SwallowMessage(const LogEntry&)
{
    return true;
}

// The data folder's files, in the persistent manager's memory.
void ServeDataFolder(const uint8_t* data, size_t size)
{
    WebStreamHeader header;
    if (ParseWebStreamHeader(header, data, data + size) != kWebStreamHeaderParsed)
    {
        GetPersistentManager().AddMemoryFile("mainData", std::vector<UInt8>(data, data + size));
        return;
    }
    WebStream* stream = new WebStream(nullptr, 0);
    stream->Feed(data, size, true);
    stream->CompleteLoad();
    stream->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetReportMessageHook(&SwallowMessage);
    InstallPlayerClassRegistrarsWithoutScripting();
    InitPersistentManager(kDataFolder);
    InstallPersistentDataLoader();
    PlayerHooks hooks = {};
    hooks.destroyPersistentManager = &CleanupEngine;
    SetPlayerHooks(hooks);
    ServeDataFolder(data, size);

    if (PlayerInitEngineNoGraphics(kDataFolder, "/nonexistent-fuzz"))
    {
        PlayerLoadFirstLevel();
        PlayerLoop();
        QuitPlayer(true, true);
    }
    else
        CleanupEngine();
    UninstallPersistentDataLoader();
    return 0;
}
