// A 50 MB download from a loopback server through the engine's web request
// (pumped as the player loop pumps it) against the same download by libcurl
// alone into a new buffer of the final size (each download writes fresh
// memory, as the engine's does), in the same run. Prints the bytes per second
// of each and the ratio of their times.

#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "bench/BenchRatio.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const uint64_t kDownloadBytes = 50u * 1024u * 1024u;

LoopbackResponse Generated(const LoopbackRequest&)
{
    LoopbackResponse response;
    response.generatedLength = kDownloadBytes;
    return response;
}

LoopbackHTTPServer* gServer = nullptr;

struct Sink
{
    char* bytes = nullptr;
    size_t capacity = 0;
    size_t size = 0;
};

size_t WriteToSink(char* data, size_t size, size_t count, void* sink)
{
    Sink& target = *static_cast<Sink*>(sink);
    const size_t length = size * count;
    if (target.size + length > target.capacity)
        return 0;
    std::memcpy(target.bytes + target.size, data, length);
    target.size += length;
    return length;
}

void BM_EngineDownload(benchmark::State& state)
{
    const std::string url = gServer->URL("/big");
    for (auto _ : state)
    {
        WWW* request = CreatePlatformWWW(url.c_str(), nullptr, -1, WWWHeaders(), false, 0);
        request->Retain();
        while (!request->IsDone())
            PumpWebRequests();
        if (request->GetSize() != kDownloadBytes)
            state.SkipWithError("the engine's download came short");
        request->Release();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kDownloadBytes));
}

void BM_CurlDownload(benchmark::State& state)
{
    const std::string url = gServer->URL("/big");
    for (auto _ : state)
    {
        Sink sink;
        sink.capacity = kDownloadBytes;
        sink.bytes = static_cast<char*>(std::malloc(kDownloadBytes));
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToSink);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        if (curl_easy_perform(easy) != CURLE_OK || sink.size != kDownloadBytes)
            state.SkipWithError("curl's download came short");
        curl_easy_cleanup(easy);
        std::free(sink.bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kDownloadBytes));
}
} // namespace

BENCHMARK(BM_EngineDownload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    LoopbackHTTPServer server(&Generated);
    gServer = &server;
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("50 MB loopback download, engine / curl alone", "BM_EngineDownload", "BM_CurlDownload", 1.5);
    benchmark::Shutdown();
    gServer = nullptr;
    return 0;
}
