/*
 * Holds the platform-independent part of web requests. WWW::Create answers a cached request from
 * the disk cache if it can and otherwise hands it to the installed factory, whose requests pass
 * their received bytes to the shared download through FeedWebStream. The URL helpers split off
 * credentials, so that cache keys do not contain them, and escape text for use in a URL. The
 * factory pointer is the one piece of global state, and has to be set before a request that the
 * cache cannot answer.
 */
#include "Runtime/Web/WWW.h"

#include "Runtime/Web/WebStream.h"
#include "Runtime/Utilities/Clock.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
PlatformWWWFactory* gFactory = nullptr;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An escape that is cut short or has a non-hex digit stays as it is: "%41" gives "A", while "%4"
// and "%zz" come out unchanged.
std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0)
        {
            out += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

// A cached request the disk cache answers: done at once, its web stream
// loaded from the cache entry.
class CachedWWW : public WWW
{
public:
    CachedWWW(const std::string& url, int cacheVersion)
        : WWW(url, true, cacheVersion), m_URL(url)
    {
        FeedFromCache();
    }
    int Retain() override { return ++m_RefCount; }
    // The count is kept in a local because the object, and m_RefCount with it, may be gone by the
    // return. As the count starts at 0, a Release without a Retain also destroys the request.
    int Release() override
    {
        const int left = --m_RefCount;
        if (left <= 0)
            delete this;
        return left;
    }
    const uint8_t* GetData() override { return nullptr; }
    size_t GetSize() override { return 0; }
    double GetETA() override { return 0.0; }
    void Cancel() override {}
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetError() override { return nullptr; }
    const char* GetUrl() override { return m_URL.c_str(); }
    bool IsDownloadDone() override { return true; }
    uint32_t GetEstimatedSize() override { return 0; }

private:
    std::atomic<int> m_RefCount{0};
    std::string m_URL;
};
} // namespace

URLCredentials SplitURLCredentials(const std::string& url)
{
    URLCredentials result;
    result.url = url;
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = std::min(url.find_first_of("/?#", start), url.size());
    // Searching backwards from the authority's end finds the last '@' in it and passes over any in
    // the path or query. The test for 0 keeps end - 1 from wrapping round.
    const size_t at = url.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < start || at >= end)
        return result;
    const std::string userInfo = url.substr(start, at - start);
    const size_t colon = userInfo.find(':');
    result.user = PercentDecode(userInfo.substr(0, colon));
    result.password = colon == std::string::npos ? std::string() : PercentDecode(userInfo.substr(colon + 1));
    result.hasCredentials = true;
    result.url = url.substr(0, start) + url.substr(at + 1);
    return result;
}


void SetPlatformWWWFactory(PlatformWWWFactory* factory)
{
    gFactory = factory;
}

std::string EscapeURLComponent(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Taken as unsigned char so that bytes from 0x80 up give a valid index into kHex: 0xC3 becomes
    // "%C3".
    for (unsigned char c : text)
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            out += char(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

WWW* WWW::Create(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
                 int cacheVersion)
{
    if (url == nullptr)
        return nullptr;
    if (cached)
    {
        // The lookup uses the URL without credentials, whereas the factory below receives the
        // address as the caller gave it.
        const std::string key = SplitURLCredentials(url).url;
        if (IsInWebStreamCache(key, cacheVersion))
            return new CachedWWW(key, cacheVersion);
    }
    if (gFactory == nullptr)
        return nullptr;
    return gFactory(url, postData, postLength, headers, cached, cacheVersion);
}

WWW::WWW(const std::string& url, bool cached, int cacheVersion)
    : m_Cached(cached)
    , m_CacheVersion(cacheVersion)
    , m_Download(url, cached, cacheVersion)
{
}

WWW::~WWW() = default;

bool WWW::CompleteWebStream()
{
    return GetWebStream() != nullptr && GetWebStream()->CompleteLoad();
}

void WWW::SetThreadPriority(int priority)
{
    m_Download.SetThreadPriority(priority);
}

void WWW::FeedWebStream(bool downloadFinished)
{
    // The lock spans both getters and the Feed, so pointer and size belong together and the buffer
    // stays put while it is read. It is released on the null path too.
    LockPartialData();
    const uint8_t* data = GetPartialData();
    if (data != nullptr)
        m_Download.Feed(data, GetPartialSize(), downloadFinished);
    UnlockPartialData();
}

void WWW::FeedFromCache()
{
    // The stream of a cached entry is made from the disk at once; no byte is needed.
    m_Download.OpenCached();
}

uint32_t WWW::GetEstimatedSizeFromStream()
{
    WebStream* stream = GetWebStream();
    if (stream == nullptr || !stream->IsHeaderParsed())
        return 0;
    return stream->GetContainerSize();
}

uint32_t WWW::GetWebStreamHeaderValue()
{
    WebStream* stream = GetWebStream();
    return stream != nullptr ? stream->GetHeaderValue() : 0;
}

// With 1000 of 3000 bytes after 2 seconds the rate is 500 bytes a second and the answer 4 seconds.
// startTime must be a MonotonicSeconds value. Before the first byte the answer is infinity, or 0
// if nothing is expected.
float WebDownloadETA(uint32_t receivedBytes, uint32_t expectedBytes, double startTime)
{
    const double elapsed = std::max(MonotonicSeconds() - startTime, 0.1);
    // Subtracted as signed 64-bit values: if more arrived than expected, the unsigned difference
    // would wrap to a huge number instead of being raised to 0.
    const int64_t left = std::max<int64_t>(int64_t(expectedBytes) - int64_t(receivedBytes), 0);
    const double rate = double(receivedBytes) / elapsed;
    if (rate <= 0.0)
        return left > 0 ? float(INFINITY) : 0.0f;
    return float(double(left) / rate);
}
