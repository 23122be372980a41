// libFuzzer target over the serialized file reader: the input is served as a
// data file and every object of it is read through the persistent manager
// and released again (FuzzFileReading.h). Streamed web containers, which
// deliver such files, have a target of their own
// (Runtime/Web/Fuzz).

#include "Runtime/SerializedFile/Fuzz/FuzzFileReading.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFiles::StartClasses();
    InitPersistentManager("/nonexistent-fuzz-data");
    GetPersistentManager().AddMemoryFile("fuzz.assets", std::vector<UInt8>(data, data + size));
    FuzzFiles::ReadAndRelease({"fuzz.assets"});
    return 0;
}
