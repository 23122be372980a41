/*
 * Turns the bytes of a streamed web container into files served from memory while the download is
 * still running. Feed queues chunks under m_Mutex, and the decode thread passes them through
 * DecodeChunk until the header parses, then through DecodeBody, which appends plain data to
 * m_Data. UpdateProgress, on the owner's thread, reads the file table at the front of m_Data,
 * hands finished files to the persistent manager and finally writes the cache entry. Once m_Error
 * is set, the thread stops taking chunks and no further files are registered. WebStreamDownload
 * sits in front and creates a stream when the bytes show a container header, or on request from
 * the cache.
 */
#include "Runtime/Web/WebStream.h"

#include "Runtime/Web/SHA1.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <lzma.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace
{
std::string gCacheRoot;
// A container whose LZMA settings need more than this makes lzma_code return an error, which
// DecodeBody reports as damaged data.
const uint64_t kDecoderMemoryLimit = 256u * 1024u * 1024u;

WebStreamCachedFileHook* gCachedFileHook = nullptr;

// Each cache file appears whole or not at all, and is marked for the platform.
bool WriteCacheFile(const std::string& path, const void* data, size_t size)
{
    std::string error;
    if (!WriteFileReplacing(path, data, size, error))
        return false;
    // The hook sees only files that were written successfully; null means that nobody wants to be
    // told.
    if (gCachedFileHook != nullptr)
        gCachedFileHook(path.c_str());
    return true;
}

// Names written into the cache folder must stay inside it.
bool IsPlainFileName(const std::string& name)
{
    // A newline would split the "file" line in the line-based "__info", and a file called "__info"
    // would collide with that index itself.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\n') == std::string::npos && name != "__info";
}
} // namespace

void SetWebStreamCacheRoot(const std::string& folder)
{
    // The root is looked up again for each cache access, so a change also moves the place where
    // streams already running will write their entry.
    gCacheRoot = folder;
}

void SetWebStreamCachedFileHook(WebStreamCachedFileHook* hook)
{
    gCachedFileHook = hook;
}

std::string GetWebStreamCacheFolder()
{
    return AppendPathName(gCacheRoot.empty() ? PathToAbsolutePath("") : gCacheRoot, "OrdelCache");
}

// The creator owns the first reference. The cache is tried before the thread starts, so that
// lookup needs no lock; on a hit the stream is complete at once and no thread is run.
WebStream::WebStream(const char* url, int cacheVersion)
    : m_RefCount(1), m_Quit(false), m_FeedFinished(false), m_Busy(false), m_HeaderParsed(false), m_BodyReceived(0),
      m_DecodeDone(false), m_Decoder(nullptr), m_URL(url != nullptr ? url : ""), m_CacheVersion(cacheVersion),
      m_FromCache(false), m_LoadedLevels(0), m_FileTableParsed(false), m_Complete(false), m_Cached(false)
{
    if (!m_URL.empty() && LoadFromCache())
    {
        m_FromCache = true;
        m_Complete = true;
        return;
    }
    m_Thread.SetName("OrdelWebStream");
    m_Thread.Run(&WebStream::DecodeThreadEntry, this);
}

// The thread must be gone before the decoder is freed, because DecodeBody works on it without a
// lock. m_Quit is looked at only between chunks, so the wait can last for one whole chunk or one
// sleep; chunks still queued are dropped.
WebStream::~WebStream()
{
    m_Quit = true;
    m_Thread.WaitForExit();
    if (m_Decoder != nullptr)
    {
        lzma_end(static_cast<lzma_stream*>(m_Decoder));
        delete static_cast<lzma_stream*>(m_Decoder);
    }
}

void WebStream::AddRef()
{
    m_RefCount.fetch_add(1);
}

void WebStream::Release()
{
    // fetch_sub returns the count before the subtraction, so exactly one caller sees 1 and
    // deletes. With two references, the first Release sees 2 and the second sees 1.
    if (m_RefCount.fetch_sub(1) == 1)
        delete this;
}

void WebStream::Feed(const uint8_t* data, size_t length, bool finished)
{
    // m_FromCache is set only in the constructor, so it can be read without the lock.
    if (m_FromCache)
        return;
    Mutex::AutoLock lock(m_Mutex);
    // Bytes are copied, so the caller may reuse its buffer after the call. 300 KB become chunks of
    // 128, 128 and 44 KB; zero bytes add no chunk but can still carry the finished flag.
    for (size_t offset = 0; offset < length; offset += kChunkSize)
    {
        size_t size = length - offset < size_t(kChunkSize) ? length - offset : size_t(kChunkSize);
        m_Chunks.emplace_back(data + offset, data + offset + size);
    }
    if (finished)
        m_FeedFinished = true;
}

void* WebStream::DecodeThreadEntry(void* self)
{
    static_cast<WebStream*>(self)->DecodeLoop();
    return nullptr;
}

// Body of the decode thread. It ends on quit, on an error, or when the list is empty after the end
// of the download; a finished download with chunks left is still decoded to its end.
void WebStream::DecodeLoop()
{
    while (!m_Quit)
    {
        std::vector<uint8_t> chunk;
        bool have = false;
        {
            Mutex::AutoLock lock(m_Mutex);
            if (!m_Error.empty())
                return;
            if (!m_Chunks.empty())
            {
                // Swapping moves the chunk out without copying it under the lock. m_Busy is set in
                // the same locked section as the pop, otherwise CompleteLoad could see an empty
                // list and an idle thread while this chunk is still undecoded.
                chunk.swap(m_Chunks.front());
                m_Chunks.pop_front();
                m_Busy = true;
                have = true;
            }
            else if (m_FeedFinished)
                return;
        }
        if (!have)
        {
            // Sleeps with the lock released, so Feed can add chunks meanwhile.
            Thread::Sleep(0.05);
            continue;
        }
        // Decoding runs without the lock held here; the functions below lock only around shared
        // data. The result can be dropped because each failure leaves m_Error set, which the next
        // pass checks.
        DecodeChunk(chunk);
        Mutex::AutoLock lock(m_Mutex);
        m_Busy = false;
    }
}

// Takes the mutex itself, so it is called with the lock released; code that already holds it sets
// m_Error directly. The first message is kept, later ones are ignored.
void WebStream::Fail(const std::string& message)
{
    Mutex::AutoLock lock(m_Mutex);
    if (!m_Error.empty())
        return;
    m_Error = message;
    ErrorString(message);
}

bool WebStream::DecodeChunk(const std::vector<uint8_t>& chunk)
{
    if (m_HeaderParsed)
        return DecodeBody(chunk.data(), chunk.size());

    // The header may be spread over several chunks, so the bytes collect here and are parsed again
    // from the first one each time.
    m_Pending.insert(m_Pending.end(), chunk.begin(), chunk.end());
    WebStreamHeader header;
    int result = ParseWebStreamHeader(header, m_Pending.data(), m_Pending.data() + m_Pending.size());
    if (result == kWebStreamNeedsMoreData)
        return true;
    if (result == kWebStreamNotAContainer)
    {
        Fail("The downloaded data is not a streamed web container" + (m_URL.empty() ? std::string() : " (" + m_URL + ")"));
        return false;
    }
    if (header.engineVersion != kSerializedFileEngineVersion)
    {
        Fail("The streamed web container was built with engine version '" + header.engineVersion +
             "'; this player reads only '" + kSerializedFileEngineVersion + "'");
        return false;
    }
    if (header.compressed)
    {
        lzma_stream* decoder = new lzma_stream;
        *decoder = LZMA_STREAM_INIT;
        // The decoder must exist before DecodeBody runs, since a null m_Decoder there means an
        // uncompressed body.
        if (lzma_alone_decoder(decoder, kDecoderMemoryLimit) != LZMA_OK)
        {
            delete decoder;
            Fail("The LZMA decoder could not be started");
            return false;
        }
        m_Decoder = decoder;
    }
    {
        // Header and flag change together under the lock, so a main thread that sees
        // m_HeaderParsed also sees a filled m_Header.
        Mutex::AutoLock lock(m_Mutex);
        m_Header = header;
        m_HeaderParsed = true;
    }
    // Whatever followed the header in the collected bytes is the start of the body. It is copied
    // out first, because m_Pending is then emptied and its memory given back.
    std::vector<uint8_t> body(m_Pending.begin() + header.headerSize, m_Pending.end());
    m_Pending.clear();
    m_Pending.shrink_to_fit();
    return DecodeBody(body.data(), body.size());
}

bool WebStream::DecodeBody(const uint8_t* data, size_t size)
{
    // The parser refuses a header size above the container size, so this cannot go below zero. A
    // container of 1000 bytes with a header of 47 has a body of 953.
    uint64_t bodySize = uint64_t(m_Header.containerSize) - m_Header.headerSize;
    m_BodyReceived += size;
    if (m_BodyReceived > bodySize)
    {
        Fail(Format("The streamed web container has more data than its header states (%u bytes)", unsigned(bodySize)));
        return false;
    }
    size_t dataSize = m_Header.GetDataSize();
    if (m_Decoder == nullptr)
    {
        // An uncompressed body is the data itself, so the bytes are appended as they are and
        // decoding is done when the stated size is reached.
        Mutex::AutoLock lock(m_Mutex);
        if (m_Data.size() + size > dataSize)
        {
            m_Error = "The streamed web container holds more data than its header states";
            ErrorString(m_Error);
            return false;
        }
        m_Data.insert(m_Data.end(), data, data + size);
        m_DecodeDone = m_Data.size() == dataSize;
        return true;
    }

    lzma_stream* decoder = static_cast<lzma_stream*>(m_Decoder);
    // The decoder only borrows this input. The loop returns success either when all of it was
    // consumed or at the end of the LZMA stream, so no pointer into the chunk is needed
    // afterwards.
    decoder->next_in = data;
    decoder->avail_in = size;
    uint8_t output[64 * 1024];
    for (;;)
    {
        decoder->next_out = output;
        decoder->avail_out = sizeof(output);
        lzma_ret result = lzma_code(decoder, LZMA_RUN);
        size_t produced = sizeof(output) - decoder->avail_out;
        if (produced > 0)
        {
            // Locked once per output piece of at most 64 KB, so the main thread does not wait for
            // a whole chunk to be decompressed.
            Mutex::AutoLock lock(m_Mutex);
            if (m_Data.size() + produced > dataSize)
            {
                m_Error = "The streamed web container decodes to more data than its header states";
                ErrorString(m_Error);
                return false;
            }
            m_Data.insert(m_Data.end(), output, output + produced);
        }
        if (result == LZMA_STREAM_END)
        {
            Mutex::AutoLock lock(m_Mutex);
            m_DecodeDone = true;
            return true;
        }
        if (result != LZMA_OK)
        {
            Fail(Format("The streamed web container's LZMA data is damaged (error %d)", int(result)));
            return false;
        }
        // A full output buffer can mean that more decoded bytes wait inside the decoder, so the
        // loop goes on even without input. Only a partly filled buffer shows that it needs the
        // next chunk.
        if (decoder->avail_in == 0 && decoder->avail_out != 0)
            return true;
    }
}

bool WebStream::IsHeaderParsed()
{
    Mutex::AutoLock lock(m_Mutex);
    // A stream from the cache counts as parsed although its m_Header was never filled; the two
    // getters below return 0 for it.
    return m_HeaderParsed || m_FromCache;
}

uint32_t WebStream::GetHeaderValue()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_HeaderParsed ? m_Header.levelCount : 0;
}

uint32_t WebStream::GetContainerSize()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_HeaderParsed ? m_Header.containerSize : 0;
}

bool WebStream::HasError()
{
    Mutex::AutoLock lock(m_Mutex);
    return !m_Error.empty();
}

std::string WebStream::GetError()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Error;
}

// Works in two steps: under the lock it reads the table, copies out files whose bytes have all
// arrived and counts levels; after unlocking it registers those copies. It can be called
// repeatedly, and each call continues where the last one stopped.
bool WebStream::UpdateProgress()
{
    if (m_Complete)
        return true;
    std::vector<WebStreamFile> ready;
    {
        Mutex::AutoLock lock(m_Mutex);
        if (!m_HeaderParsed || !m_Error.empty())
            return false;
        size_t dataSize = m_Header.GetDataSize();
        if (!m_FileTableParsed)
        {
            // The table is read only once all of it was decoded.
            const uint8_t* begin = m_Data.data();
            const uint8_t* end = begin + m_Data.size();
            if (m_Data.size() < 4)
                return false;
            uint32_t count = (uint32_t(begin[0]) << 24) | (uint32_t(begin[1]) << 16) | (uint32_t(begin[2]) << 8) | begin[3];
            // An entry takes at least 9 bytes, a name terminator and two 4-byte numbers, so 90
            // bytes of data can hold no more than 10. This bounds the loop before a damaged count
            // is used.
            if (count > dataSize / 9)
            {
                m_Error = "The streamed web container's file table is damaged";
                ErrorString(m_Error);
                return false;
            }
            const uint8_t* cursor = begin + 4;
            std::vector<FileEntry> files;
            for (uint32_t i = 0; i < count; ++i)
            {
                const uint8_t* terminator = cursor < end ? static_cast<const uint8_t*>(std::memchr(cursor, 0, size_t(end - cursor))) : nullptr;
                // Needs the terminator plus the 8 bytes of offset and size behind it. A table cut
                // short is normal while data still arrives, so the call just returns and the next
                // one reads the table from its start again; it is an error only when no more data
                // will come.
                if (terminator == nullptr || end - terminator < 9)
                {
                    if (m_DecodeDone || m_Data.size() >= dataSize)
                    {
                        m_Error = "The streamed web container's file table is damaged";
                        ErrorString(m_Error);
                    }
                    return false;
                }
                FileEntry entry;
                entry.name.assign(reinterpret_cast<const char*>(cursor), size_t(terminator - cursor));
                const uint8_t* p = terminator + 1;
                entry.offset = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
                entry.size = (uint32_t(p[4]) << 24) | (uint32_t(p[5]) << 16) | (uint32_t(p[6]) << 8) | p[7];
                entry.registered = false;
                // Added in 64 bits, as an offset of 4294967295 and a size of 1 would wrap to 0 in
                // 32 bits and pass the check.
                if (uint64_t(entry.offset) + entry.size > dataSize || entry.name.empty())
                {
                    m_Error = "The streamed web container's file '" + entry.name + "' lies outside its data";
                    ErrorString(m_Error);
                    return false;
                }
                files.push_back(entry);
                cursor = p + 8;
            }
            // Stored only when every entry was read, so m_Files is either empty or the full table.
            m_Files = files;
            m_FileTableParsed = true;
        }
        for (FileEntry& entry : m_Files)
        {
            // Offsets count from the start of the data, table included. With a single file "a" of
            // 10 bytes, the table takes 4 + 2 + 8 = 14 bytes, so the file lies at 14 and is ready
            // once 24 bytes are decoded.
            if (entry.registered || uint64_t(entry.offset) + entry.size > m_Data.size())
                continue;
            entry.registered = true;
            WebStreamFile file;
            file.name = entry.name;
            // Copied rather than moved out, because WriteToCache later writes the files from
            // m_Data.
            file.data.assign(m_Data.begin() + entry.offset, m_Data.begin() + entry.offset + entry.size);
            ready.push_back(std::move(file));
        }
        // Level ends do not decrease, so counting can stop at the first one not reached. With ends
        // at 100 and 250 and 180 bytes decoded, one level is loaded.
        while (m_LoadedLevels < int(m_Header.levels.size()) && m_Header.levels[m_LoadedLevels].dataEnd <= m_Data.size())
            ++m_LoadedLevels;
    }

    PersistentManager& manager = GetPersistentManager();
    for (WebStreamFile& file : ready)
    {
        m_RegisteredFiles.push_back(file.name);
        manager.AddMemoryFile(file.name, std::move(file.data));
    }

    bool allRegistered = true;
    for (const FileEntry& entry : m_Files)
        allRegistered = allRegistered && entry.registered;
    // A container without files is complete as soon as its levels are counted, since the loop
    // above finds nothing unregistered.
    m_Complete = allRegistered && m_LoadedLevels == int(m_Header.levels.size());
    if (m_Complete && !m_URL.empty() && !m_Cached)
    {
        // Set before writing: a failed cache write is logged and not repeated, and the stream
        // still counts as complete.
        m_Cached = true;
        WriteToCache();
    }
    return m_Complete;
}

bool WebStream::CompleteLoad()
{
    if (!m_FromCache)
    {
        for (;;)
        {
            {
                Mutex::AutoLock lock(m_Mutex);
                // The error test is needed because a failed decode thread exits and leaves its
                // remaining chunks in the list, which would keep this loop waiting forever.
                if ((m_Chunks.empty() && !m_Busy) || !m_Error.empty())
                    break;
            }
            Thread::Sleep(0.001);
        }
    }
    return UpdateProgress();
}

// ---------------------------------------------------------------- disk cache

std::string WebStream::GetCacheEntryFolder() const
{
    // Named by the URL alone, so all versions of a URL share one folder, and the version line in
    // "__info" tells which one it holds.
    return AppendPathName(GetWebStreamCacheFolder(), SHA1Hex(m_URL));
}

void WebStream::WriteToCache()
{
    std::string folder = GetCacheEntryFolder();
    // All names are checked before anything is written, so one unsuitable name keeps the whole
    // container out of the cache.
    for (const FileEntry& entry : m_Files)
        if (!IsPlainFileName(entry.name))
            return;
    if (!CreateDirectoryRecursive(folder))
    {
        ErrorString("The web cache folder '" + folder + "' could not be created");
        return;
    }
    // For version 3 with two levels and one file "a", the finished text is "version 3", "levels 2"
    // and "file a", each on its own line.
    std::string info = Format("version %d\nlevels %d\n", m_CacheVersion, m_LoadedLevels);
    {
        Mutex::AutoLock lock(m_Mutex);
        for (const FileEntry& entry : m_Files)
        {
            if (!WriteCacheFile(AppendPathName(folder, entry.name), m_Data.data() + entry.offset, entry.size))
            {
                ErrorString("The web cache entry '" + folder + "' could not be written");
                return;
            }
            info += "file " + entry.name + "\n";
        }
    }
    // Written last: an entry without it is incomplete and never used.
    if (!WriteCacheFile(AppendPathName(folder, "__info"), info.data(), info.size()))
        ErrorString("The web cache entry '" + folder + "' could not be written");
}

namespace
{
// The "__info" file of a cache entry: its version, level count and files;
// false when it is missing or not one this engine wrote.
bool ReadCacheInfo(const std::string& folder, int& version, int& levels, std::vector<std::string>& names)
{
    std::string info;
    if (!ReadStringFromFile(&info, AppendPathName(folder, "__info")))
        return false;
    std::istringstream lines(info);
    std::string line;
    // -1 stands for a line not seen. Without a levels line the entry is refused at the end, while
    // "levels 0" is accepted.
    version = -1;
    levels = -1;
    while (std::getline(lines, line))
    {
        // Any line of another kind, or a file name that is not plain, rejects the whole entry, so
        // names read here cannot lead out of the folder.
        if (BeginsWith(line, "version "))
            version = StringToInt(line.substr(8));
        else if (BeginsWith(line, "levels "))
            levels = StringToInt(line.substr(7));
        else if (BeginsWith(line, "file ") && IsPlainFileName(line.substr(5)))
            names.push_back(line.substr(5));
        else
            return false;
    }
    return levels >= 0;
}
} // namespace

bool IsInWebStreamCache(const std::string& url, int cacheVersion)
{
    int version = -1, levels = -1;
    std::vector<std::string> names;
    // Reads only the index; the listed files are opened later by LoadFromCache.
    return !url.empty() && ReadCacheInfo(AppendPathName(GetWebStreamCacheFolder(), SHA1Hex(url)), version, levels, names) &&
           version == cacheVersion;
}

bool WebStream::LoadFromCache()
{
    std::string folder = GetCacheEntryFolder();
    int version = -1, levels = -1;
    std::vector<std::string> names;
    if (!ReadCacheInfo(folder, version, levels, names) || version != m_CacheVersion)
        return false;
    // All files are read before the first is registered. If one is missing, nothing has reached
    // the manager and the constructor goes on with a normal download.
    std::vector<std::string> contents(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        if (!ReadStringFromFile(&contents[i], AppendPathName(folder, names[i])))
            return false;
    PersistentManager& manager = GetPersistentManager();
    for (size_t i = 0; i < names.size(); ++i)
    {
        manager.AddMemoryFile(names[i], std::vector<UInt8>(contents[i].begin(), contents[i].end()));
        m_RegisteredFiles.push_back(names[i]);
    }
    // No header is parsed for a cached stream, so the level count comes from "__info".
    m_LoadedLevels = levels;
    return true;
}

bool ReadStreamedContainer(const unsigned char* bytes, size_t size, std::string& firstFile)
{
    WebStreamHeader header;
    if (ParseWebStreamHeader(header, bytes, bytes + size) != kWebStreamHeaderParsed)
        return false;
    // The null URL keeps bundles made from memory out of the disk cache, both for reading and
    // writing.
    WebStream* stream = new WebStream(nullptr, 0);
    stream->Feed(bytes, size, true);
    const bool complete = stream->CompleteLoad();
    // The name is copied before Release, which destroys the stream and its list. The registered
    // files stay, as the destructor takes nothing back from the manager.
    firstFile = complete && !stream->GetRegisteredFiles().empty() ? stream->GetRegisteredFiles()[0] : std::string();
    stream->Release();
    return true;
}

// ---------------------------------------------------------------- downloads

WebStreamDownload::WebStreamDownload(const std::string& url, bool cached, int cacheVersion)
    : m_URL(url), m_Cached(cached), m_CacheVersion(cacheVersion), m_Stream(nullptr), m_HeaderHandled(false), m_Fed(0),
      m_Priority(Thread::kDefaultPriority)
{
}

WebStreamDownload::~WebStreamDownload()
{
    if (m_Stream != nullptr)
        m_Stream->Release();
}

void WebStreamDownload::SetThreadPriority(int priority)
{
    // Remembered as well as applied, because the stream may be created only later.
    m_Priority = priority;
    if (m_Stream != nullptr)
        m_Stream->SetThreadPriority(priority);
}

void WebStreamDownload::OpenCached()
{
    if (m_HeaderHandled || !m_Cached)
        return;
    // The stream's constructor does the cache lookup. If it finds no matching entry, the same
    // stream decodes what Feed brings, because m_HeaderHandled makes Feed skip its own header
    // test.
    m_Stream = new WebStream(m_URL.c_str(), m_CacheVersion);
    m_Stream->SetThreadPriority(m_Priority);
    m_HeaderHandled = true;
}

void WebStreamDownload::Feed(const uint8_t* data, size_t size, bool finished)
{
    if (!m_HeaderHandled)
    {
        WebStreamHeader header;
        // Parsed here only to decide whether to make a stream. m_Fed is still 0 then, so the
        // stream receives the header bytes too and parses them itself.
        const int found = ParseWebStreamHeader(header, data, data + size);
        if (found == kWebStreamHeaderParsed)
        {
            // Cached downloads key the disk cache by their URL and version.
            m_Stream = new WebStream(m_Cached ? m_URL.c_str() : nullptr, m_CacheVersion);
            m_Stream->SetThreadPriority(m_Priority);
            m_HeaderHandled = true;
        }
        else if (found == kWebStreamNotAContainer)
            m_HeaderHandled = true;
    }
    // Covers both a download that is no container and one whose header is not complete yet; in the
    // second case the next call tries again with more bytes.
    if (m_Stream == nullptr || size < m_Fed)
        return;
    // Passes on only the new part: after calls with 1000 and then 2500 bytes, the second hands
    // over 1500 from offset 1000. When nothing is new, an empty call still delivers the finished
    // flag.
    m_Stream->Feed(data + m_Fed, size - m_Fed, finished);
    m_Fed = size;
}
