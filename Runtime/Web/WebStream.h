#pragma once

// A streamed web container being downloaded. Feed hands it the bytes as they
// arrive; its decode thread takes them in chunks of 128 KB from a
// mutex-guarded list (sleeping 0.05 s when there is nothing to do), parses
// the header and decodes the body. On the main thread UpdateProgress
// registers every file that is complete with the persistent manager (as a
// file served from memory) and advances the count of loaded levels.
//
// With a URL the stream is cached: once complete, its files are written to
// the "OrdelCache" folder under a name made from the SHA-1 of the URL, with
// an "__info" file holding the cache version and the file list; a later
// stream of the same URL and version is served from there at once.

#include "Runtime/Web/WebStreamFormat.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <deque>
#include <string>
#include <vector>

class WebStream
{
public:
    enum { kChunkSize = 128 * 1024 };

    // url null (or empty): not cached. Starts the decode thread.
    WebStream(const char* url, int cacheVersion);

    void AddRef();
    // The last reference stops the decode thread and destroys the stream.
    void Release();

    // Appends received bytes; finished marks the end of the download.
    void Feed(const uint8_t* data, size_t length, bool finished);

    // Main thread: registers completed files and levels. True once every
    // level was registered.
    bool UpdateProgress();
    // Waits until the decode thread has processed everything received so far,
    // then runs UpdateProgress and returns its result.
    bool CompleteLoad();

    bool IsHeaderParsed();
    // The header field after the header size (the level count); 0 until parsed.
    uint32_t GetHeaderValue();
    // The container's whole size (header and body); 0 until parsed.
    uint32_t GetContainerSize();
    int GetLoadedLevels() const { return m_LoadedLevels; }
    bool IsLoadedFromCache() const { return m_FromCache; }
    bool HasError();
    std::string GetError();
    // Names of the files registered with the persistent manager so far.
    const std::vector<std::string>& GetRegisteredFiles() const { return m_RegisteredFiles; }

    void SetThreadPriority(int priority) { m_Thread.SetPriority(priority); }

    WebStream(const WebStream&) = delete;
    WebStream& operator=(const WebStream&) = delete;

private:
    ~WebStream();

    static void* DecodeThreadEntry(void* self);
    void DecodeLoop();
    // Decodes one chunk; false when the stream failed.
    bool DecodeChunk(const std::vector<uint8_t>& chunk);
    bool DecodeBody(const uint8_t* data, size_t size);
    void Fail(const std::string& message);
    bool LoadFromCache();
    void WriteToCache();
    std::string GetCacheEntryFolder() const;

    std::atomic<int> m_RefCount;
    Thread m_Thread;
    std::atomic<bool> m_Quit;

    // Shared with the decode thread, under m_Mutex.
    Mutex m_Mutex;
    std::deque<std::vector<uint8_t>> m_Chunks;
    bool m_FeedFinished;
    bool m_Busy;             // the decode thread holds a chunk
    WebStreamHeader m_Header;
    bool m_HeaderParsed;
    std::vector<uint8_t> m_Pending; // container bytes before the header was complete
    uint64_t m_BodyReceived;
    std::vector<uint8_t> m_Data;    // decoded data so far
    bool m_DecodeDone;
    std::string m_Error;
    void* m_Decoder;                // lzma_stream while decoding a compressed body

    // Main thread.
    std::string m_URL;
    int m_CacheVersion;
    bool m_FromCache;
    int m_LoadedLevels;
    bool m_FileTableParsed;
    struct FileEntry
    {
        std::string name;
        uint32_t offset;
        uint32_t size;
        bool registered;
    };
    std::vector<FileEntry> m_Files;
    std::vector<std::string> m_RegisteredFiles;
    bool m_Complete;
    bool m_Cached;
};

// The reader of asset bundles made from memory (SetStreamedContainerReader):
// false when the bytes do not start with a container header; otherwise the
// container's files are registered and firstFile names the first (empty when
// the container could not be read).
bool ReadStreamedContainer(const unsigned char* bytes, size_t size, std::string& firstFile);

// The folder that holds "OrdelCache" (default: the working folder); the
// player sets it to the library folder the host reports.
void SetWebStreamCacheRoot(const std::string& folder);
std::string GetWebStreamCacheFolder(); // <root>/OrdelCache
// Whether the cache holds a complete entry of the URL at that version.
bool IsInWebStreamCache(const std::string& url, int cacheVersion);
// Called for each file written into the cache (the player marks it so the
// platform's backups leave it out).
typedef void WebStreamCachedFileHook(const char* path);
void SetWebStreamCachedFileHook(WebStreamCachedFileHook* hook);

// A download that may be a streamed web container (what a web request does
// with its bytes): once the bytes received so far show a container header, a
// web stream is made, with the download's URL and cache version as its cache
// key when the download is cached (so the disk cache serves the same URL and
// version next time), and from then on fed every new byte. A download that is
// not a container never makes a stream.
class WebStreamDownload
{
public:
    WebStreamDownload(const std::string& url, bool cached, int cacheVersion);
    ~WebStreamDownload(); // releases the stream

    // `data` and `size`: everything downloaded so far; finished at the end.
    void Feed(const uint8_t* data, size_t size, bool finished);
    // A cached download whose entry the disk cache holds: the stream is made
    // from the cache at once (no bytes needed).
    void OpenCached();
    WebStream* GetStream() const { return m_Stream; }
    void SetThreadPriority(int priority);

    WebStreamDownload(const WebStreamDownload&) = delete;
    WebStreamDownload& operator=(const WebStreamDownload&) = delete;

private:
    std::string m_URL;
    bool m_Cached;
    int m_CacheVersion;
    WebStream* m_Stream;
    bool m_HeaderHandled;
    size_t m_Fed;
    int m_Priority;
};
