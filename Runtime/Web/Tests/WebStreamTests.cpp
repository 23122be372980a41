// Streamed web containers: the header parser, level-by-level registration of
// the decoded files while the data arrives (stored and LZMA bodies), damaged
// containers, and the disk cache.

#include "Runtime/Web/SHA1.h"
#include "Runtime/Web/WWW.h"
#include "Runtime/Web/WebStream.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Tests/World/PersistenceTestClasses.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <gtest/gtest.h>

namespace
{
// The lengths cover the padding cases of ComputeSHA1: 0 and 3 bytes fit one tail block, 56 bytes
// need two, and 64 and 1000000 bytes (15625 blocks) leave no rest, so their tail is padding alone.
TEST(SHA1, KnownDigests)
{
    const std::pair<std::string, const char*> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {std::string(64, 'x'), "bb2fa3ee7afb9f54c6dfb5d021f14b1ffe40c163"},
    };
    // The length goes into the failure message in place of the text, which may be a million
    // characters long.
    for (const auto& c : cases)
        EXPECT_EQ(c.second, SHA1Hex(c.first)) << c.first.size();
}

// Gives each test a fresh temporary folder, a persistent manager and three serialized files to
// pack. The folder serves both as the manager's data path and as the root of the disk cache, so a
// cache entry written by one test is not found by the next.
class WebStreamTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterPersistenceTestClasses(); }

    void SetUp() override
    {
        InitPersistentManager(m_Folder.Path());
        SetWebStreamCacheRoot(m_Folder.Path());
        // The order matters: Container puts the first two files into level one and the third into
        // level two, and the cache test expects the files to be reported in this order. In the
        // second file, the reference's "file": 1 means the first entry of its externals, the
        // shared assets.
        m_Files = {File("BuildPlayer-Level1.sharedAssets", R"({"objects": [
                       {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Shared", "m_Value": 5}}]})"),
                   File("BuildPlayer-Level1", R"({"externals": [{"path": "BuildPlayer-Level1.sharedAssets"}], "objects": [
                       {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "First", "m_Reference": {"file": 1, "id": 1}}}]})"),
                   File("BuildPlayer-Level2", R"({"objects": [
                       {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Second", "m_Numbers": [1, 2, 3]}}]})")};
    }

    // The ids are gathered before anything is destroyed, so the destruction does not disturb the
    // search. Objects loaded by a test go before the manager that loaded them.
    void TearDown() override
    {
        std::vector<int> ids;
        Object::FindAllDerivedObjectIDs(ClassID(Object), &ids);
        for (int id : ids)
            DestroySingleObject(Object::FindLoadedObject(id));
        CleanupPersistentManager();
    }

    // Builds a serialized file in memory from its JSON description. A build error is reported as a
    // test failure, but the function still returns, with whatever bytes were built.
    static WebStreamFile File(const std::string& name, const std::string& json)
    {
        DataBuilder::BuiltFile built;
        std::string error;
        EXPECT_TRUE(DataBuilder::BuildSerializedFile(json, built, error)) << error;
        return WebStreamFile{name, built.bytes};
    }

    // The list {2, 1} is the number of files per level and has to add up to the three files of
    // m_Files. Tests that expect two levels or three registered files depend on it.
    std::vector<uint8_t> Container(bool compressed)
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(WriteWebStreamContainer(m_Files, {2, 1}, compressed, bytes));
        return bytes;
    }

    TemporaryFolder m_Folder;
    std::vector<WebStreamFile> m_Files;
};

// Tries every possible cut of the header, from 0 bytes to one short of its end, for both body
// kinds. Each must ask for more data; taking a cut header for a foreign file would make a slow
// download lose its stream.
TEST_F(WebStreamTest, HeaderIsParsedOnlyOnceItHasArrived)
{
    for (bool compressed : {false, true})
    {
        std::vector<uint8_t> bytes = Container(compressed);
        WebStreamHeader header;
        ASSERT_EQ(kWebStreamHeaderParsed, ParseWebStreamHeader(header, bytes.data(), bytes.data() + bytes.size()));
        EXPECT_EQ(compressed, header.compressed);
        EXPECT_EQ(2u, header.levelCount);
        EXPECT_EQ("3.5.7f6", header.engineVersion);
        EXPECT_EQ(bytes.size(), header.containerSize);
        // The bound is read from the same header that each call receives, so the loop covers all
        // cuts only as long as a call that needs more data leaves headerSize as it was.
        for (size_t size = 0; size < header.headerSize; ++size)
            EXPECT_EQ(kWebStreamNeedsMoreData, ParseWebStreamHeader(header, bytes.data(), bytes.data() + size)) << size;
    }

    struct NotAContainer
    {
        const char* name;
        std::string bytes;
    };
    // The last two cases are a good container with a few bytes changed, so that nothing but the
    // changed field can be the reason for the refusal.
    std::vector<uint8_t> good = Container(false);
    std::string valid(good.begin(), good.end());
    std::string laterVersion = valid;
    // The version takes the four bytes after the nine of the signature, at 9 to 12, highest byte
    // first; setting byte 12 therefore makes it 2.
    laterVersion[12] = 2;
    std::string shrinkingLevels = valid;
    // The second level's data end below the first's.
    size_t secondDataEnd = 9 + 4 + 8 + 12 + 8 + 4;
    shrinkingLevels[secondDataEnd] = shrinkingLevels[secondDataEnd + 1] = shrinkingLevels[secondDataEnd + 2] = shrinkingLevels[secondDataEnd + 3] = 0;
    // The first two texts are shorter than a header, yet must be refused and not wait for more:
    // their bytes already differ from the signature.
    const NotAContainer cases[] = {
        {"an image", "GIF89a"},
        {"almost the signature", "OrdelWez"},
        {"format version 2", laterVersion},
        {"shrinking level ends", shrinkingLevels},
    };
    for (const NotAContainer& c : cases)
    {
        WebStreamHeader header;
        const uint8_t* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(kWebStreamNotAContainer, ParseWebStreamHeader(header, data, data + c.bytes.size())) << c.name;
    }
}

// Follows a stored container across the level boundary: after exactly the first level's bytes only
// Level1 may be known, after the rest both are.
TEST_F(WebStreamTest, LevelsBecomeKnownLevelByLevelWhileTheDataArrives)
{
    std::vector<uint8_t> bytes = Container(false);
    WebStreamHeader header;
    ASSERT_EQ(kWebStreamHeaderParsed, ParseWebStreamHeader(header, bytes.data(), bytes.data() + bytes.size()));
    // bodyEnd counts from the start of the body, so the header's size is added to get an offset
    // into the container.
    size_t firstLevelEnd = header.headerSize + header.levels[0].bodyEnd;

    WebStream* stream = new WebStream(nullptr, 0);
    EXPECT_EQ(0u, stream->GetHeaderValue());
    // Small pieces, as a download delivers them.
    for (size_t offset = 0; offset < firstLevelEnd; offset += 100)
        stream->Feed(bytes.data() + offset, std::min<size_t>(100, firstLevelEnd - offset), false);
    // False here does not mean an error: everything received has been processed, but the second
    // level has not arrived.
    EXPECT_FALSE(stream->CompleteLoad());
    EXPECT_EQ(2u, stream->GetHeaderValue());
    EXPECT_EQ(1, stream->GetLoadedLevels());
    EXPECT_TRUE(IsStreamedLevelFileKnown("Level1"));
    EXPECT_FALSE(IsStreamedLevelFileKnown("Level2"));

    stream->Feed(bytes.data() + firstLevelEnd, bytes.size() - firstLevelEnd, true);
    EXPECT_TRUE(stream->CompleteLoad());
    EXPECT_EQ(2, stream->GetLoadedLevels());
    EXPECT_TRUE(IsStreamedLevelFileKnown("Level2"));
    // The stream is released before any file is read, which shows that the registered files
    // outlive the stream that delivered them.
    stream->Release();

    std::vector<int> ids;
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("BuildPlayer-Level1", &ids));
    PersistTestAsset* first = dynamic_pptr_cast<PersistTestAsset>(Object::FindLoadedObject(ids[0]));
    ASSERT_NE(nullptr, first);
    // Resolving the reference crosses from one streamed file into another, so it works only if the
    // external path was matched to the registered shared assets.
    PersistTestAsset* shared = dynamic_pptr_cast<PersistTestAsset>(first->m_Reference.Resolve());
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(5, shared->m_Value);
}

// Pieces of 37 bytes cut the header and the LZMA data at arbitrary places, so the decoder has to
// carry its state from one Feed to the next.
TEST_F(WebStreamTest, CompressedContainerDecodesThroughLZMA)
{
    std::vector<uint8_t> bytes = Container(true);
    WebStream* stream = new WebStream(nullptr, 0);
    // The finished flag is true for the last piece alone: with 100 bytes the offsets are 0, 37 and
    // 74, and only 74 + 37 reaches the end.
    for (size_t offset = 0; offset < bytes.size(); offset += 37)
        stream->Feed(bytes.data() + offset, std::min<size_t>(37, bytes.size() - offset), offset + 37 >= bytes.size());
    EXPECT_TRUE(stream->CompleteLoad());
    EXPECT_FALSE(stream->HasError());
    EXPECT_EQ(3u, stream->GetRegisteredFiles().size());
    stream->Release();
    std::vector<int> ids;
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("BuildPlayer-Level2", &ids));
    ASSERT_EQ(1u, ids.size());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), dynamic_pptr_cast<PersistTestAsset>(Object::FindLoadedObject(ids[0]))->m_Numbers);
}

// Each case is fed whole and as finished, so a stream cannot go on waiting for data. It must fail
// with a fitting message and log that one error once, although CompleteLoad is called after Feed.
TEST_F(WebStreamTest, DamagedContainersStopWithAnError)
{
    std::vector<uint8_t> raw = Container(false);
    std::vector<uint8_t> compressed = Container(true);
    WebStreamHeader header;
    ParseWebStreamHeader(header, raw.data(), raw.data() + raw.size());
    // The size has to be saved here because the next call parses the other container into the same
    // header.
    size_t rawBody = header.headerSize;
    ParseWebStreamHeader(header, compressed.data(), compressed.data() + compressed.size());
    size_t compressedBody = header.headerSize;

    struct Damage
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    std::vector<uint8_t> notContainer = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    std::vector<uint8_t> badLZMA = compressed;
    // The first 13 bytes of the body stay intact, so the damage lies in the data that follows
    // them.
    for (size_t i = compressedBody + 13; i < badLZMA.size(); ++i)
        badLZMA[i] = 0xff;
    std::vector<uint8_t> badTable = raw;
    // The first file's size: past the end of the data.
    size_t firstSize = rawBody + 4 + m_Files[0].name.size() + 1 + 4;
    badTable[firstSize] = 0x7f;
    std::vector<uint8_t> longer = raw;
    longer.insert(longer.end(), 16, 0);
    const Damage cases[] = {
        {"not a container", notContainer, "not a streamed web container"},
        {"damaged LZMA data", badLZMA, "LZMA"},
        {"file outside the data", badTable, "lies outside its data"},
        {"more data than stated", longer, "more data than its header states"},
    };
    for (const Damage& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        WebStream* stream = new WebStream(nullptr, 0);
        stream->Feed(c.bytes.data(), c.bytes.size(), true);
        EXPECT_FALSE(stream->CompleteLoad());
        EXPECT_TRUE(stream->HasError());
        EXPECT_NE(std::string::npos, stream->GetError().find(c.expected)) << stream->GetError();
        EXPECT_EQ(1u, log.Count(kError));
        stream->Release();
    }
}

// A finished download leaves an entry that a second stream with the same URL and version loads
// without being fed a byte. The version is no part of the folder's name, which is the URL's hash
// alone; a stream asking for version 4 must still refuse the entry of version 3.
TEST_F(WebStreamTest, CompletedStreamsAreServedFromTheCacheForTheSameVersion)
{
    const char* url = "http://example.invalid/levels.ordelweb";
    std::vector<uint8_t> bytes = Container(true);
    WebStream* download = new WebStream(url, 3);
    download->Feed(bytes.data(), bytes.size(), true);
    ASSERT_TRUE(download->CompleteLoad());
    EXPECT_FALSE(download->IsLoadedFromCache());
    download->Release();

    std::string entry = GetWebStreamCacheFolder() + "/" + SHA1Hex(url);
    EXPECT_TRUE(IsFileCreated(entry + "/__info"));
    EXPECT_TRUE(IsFileCreated(entry + "/BuildPlayer-Level2"));

    // The manager is replaced so that the checks below see what the cached stream registers, not
    // what the download registered before.
    CleanupPersistentManager();
    InitPersistentManager(m_Folder.Path());
    WebStream* cached = new WebStream(url, 3);
    EXPECT_TRUE(cached->IsLoadedFromCache());
    EXPECT_TRUE(cached->UpdateProgress());
    EXPECT_EQ(2, cached->GetLoadedLevels());
    EXPECT_TRUE(IsStreamedLevelFileKnown("Level2"));
    cached->Release();

    WebStream* otherVersion = new WebStream(url, 4);
    EXPECT_FALSE(otherVersion->IsLoadedFromCache());
    otherVersion->Release();
}

// Collects the paths reported by the cached-file hook. The hook's lambda captures nothing, so the
// list has to be reachable without a capture; being static it keeps its content between tests and
// must be cleared before use.
std::vector<std::string>& CachedFiles()
{
    static std::vector<std::string> files;
    return files;
}

TEST_F(WebStreamTest, CachedDownloadsKeyTheDiskCacheByTheirURLAndMarkEveryFile)
{
    const std::string url = "https://example.invalid/bundle.ordelweb";
    std::vector<uint8_t> bytes = Container(true);
    CachedFiles().clear();
    SetWebStreamCachedFileHook([](const char* path) { CachedFiles().push_back(path); });
    {
        // The bytes arrive in pieces; the first ones are too few for a header.
        WebStreamDownload download(url, true, 7);
        download.Feed(bytes.data(), 4, false);
        EXPECT_EQ(nullptr, download.GetStream());
        // WebStreamDownload::Feed is given all bytes received so far, from the start, unlike
        // WebStream::Feed, which takes only the new piece. With 2500 bytes the sizes are 4, 1004
        // and 2004, and the finishing call below passes all 2500.
        for (size_t size = 4; size < bytes.size(); size = std::min(bytes.size(), size + 1000))
            download.Feed(bytes.data(), size, false);
        download.Feed(bytes.data(), bytes.size(), true);
        ASSERT_NE(nullptr, download.GetStream());
        ASSERT_TRUE(download.GetStream()->CompleteLoad());
    }
    // Removed before the second download, so that CachedFiles holds the first one's reports alone.
    SetWebStreamCachedFileHook(nullptr);
    const std::string entry = GetWebStreamCacheFolder() + "/" + SHA1Hex(url);
    // The list is compared in order: the files as the container holds them, then __info after the
    // last of them.
    const std::vector<std::string> expected = {entry + "/BuildPlayer-Level1.sharedAssets", entry + "/BuildPlayer-Level1",
                                               entry + "/BuildPlayer-Level2", entry + "/__info"};
    EXPECT_EQ(expected, CachedFiles());

    // The same URL and version comes from the cache at once.
    CleanupPersistentManager();
    InitPersistentManager(m_Folder.Path());
    WebStreamDownload again(url, true, 7);
    again.Feed(bytes.data(), 64, false);
    ASSERT_NE(nullptr, again.GetStream());
    EXPECT_TRUE(again.GetStream()->IsLoadedFromCache());
    EXPECT_TRUE(again.GetStream()->UpdateProgress());
}

// Checks the whole path through WWW::Create, from the lookup by URL and version to a request that
// is done from the start.
TEST_F(WebStreamTest, CachedRequestsOfACachedContainerAreServedFromTheDisk)
{
    const std::string url = "https://example.invalid/served.ordelweb";
    std::vector<uint8_t> bytes = Container(true);
    {
        WebStreamDownload download(url, true, 3);
        download.Feed(bytes.data(), bytes.size(), true);
        ASSERT_NE(nullptr, download.GetStream());
        ASSERT_TRUE(download.GetStream()->CompleteLoad());
    }
    EXPECT_TRUE(IsInWebStreamCache(url, 3));
    EXPECT_FALSE(IsInWebStreamCache(url, 4));
    CleanupPersistentManager();
    InitPersistentManager(m_Folder.Path());
    // No platform request factory is installed: only the cache can answer,
    // also for the URL with credentials (the cache key has none).
    for (const char* address : {"https://example.invalid/served.ordelweb", "https://me:pw@example.invalid/served.ordelweb"})
    {
        WWW* request = WWW::Create(address, nullptr, -1, WWWHeaders(), true, 3);
        ASSERT_NE(nullptr, request) << address;
        // A new request has a count of 0, so it is retained first; the Release at the end of the
        // loop then brings it back to 0 and destroys it.
        request->Retain();
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(nullptr, request->GetError());
        EXPECT_EQ(int(WWW::kWWWTypeCached), request->GetType());
        EXPECT_EQ(url, request->GetUrl());
        ASSERT_NE(nullptr, request->GetWebStream());
        EXPECT_TRUE(request->GetWebStream()->IsLoadedFromCache());
        EXPECT_TRUE(request->CompleteWebStream());
        EXPECT_EQ(2, request->GetWebStream()->GetLoadedLevels());
        request->Release();
    }
    // Another version, or a plain request, needs the network.
    EXPECT_EQ(nullptr, WWW::Create(url.c_str(), nullptr, -1, WWWHeaders(), true, 4));
    EXPECT_EQ(nullptr, WWW::Create(url.c_str(), nullptr, -1, WWWHeaders(), false, 3));
}

// Neither a container downloaded without caching nor a page that is no container may leave a
// trace: the first must not even create the cache folder, the second must not get a stream
// although caching was asked for.
TEST_F(WebStreamTest, UncachedOrPlainDownloadsLeaveTheCacheAlone)
{
    std::vector<uint8_t> bytes = Container(false);
    {
        WebStreamDownload download("https://example.invalid/uncached.ordelweb", false, 1);
        download.Feed(bytes.data(), bytes.size(), true);
        ASSERT_NE(nullptr, download.GetStream());
        ASSERT_TRUE(download.GetStream()->CompleteLoad());
    }
    EXPECT_FALSE(IsDirectoryCreated(GetWebStreamCacheFolder()));

    const std::string page = "<html>not a container</html>";
    WebStreamDownload plain("https://example.invalid/page.html", true, 1);
    plain.Feed(reinterpret_cast<const uint8_t*>(page.data()), page.size(), true);
    EXPECT_EQ(nullptr, plain.GetStream());
}
} // namespace
