// libFuzzer target over streamed web containers: input that parses as a
// container header goes through the web stream in two pieces (so the header
// and the body may arrive apart), and every file the stream delivers is read
// through the persistent manager as the serialized-file target reads its
// input, then everything is released.

#include "Runtime/SerializedFile/Fuzz/FuzzFileReading.h"
#include "Runtime/Web/WebStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WebStreamHeader header;
    if (ParseWebStreamHeader(header, data, data + size) != kWebStreamHeaderParsed)
        return 0;
    FuzzFiles::StartClasses();
    InitPersistentManager("/nonexistent-fuzz-data");
    WebStream* stream = new WebStream(nullptr, 0);
    stream->Feed(data, size / 2, false);
    stream->UpdateProgress();
    stream->Feed(data + size / 2, size - size / 2, true);
    stream->CompleteLoad();
    const std::vector<std::string> files = stream->GetRegisteredFiles();
    stream->Release();
    FuzzFiles::ReadAndRelease(files);
    return 0;
}
