/*
 * Creates downloads through a factory that the platform installs, and passes their bytes on to a
 * web stream while they are still arriving. FeedWebStream is meant to be called repeatedly: it
 * first decides from the opening bytes whether the data is a stream container, then hands over
 * just what has come since the last call. The partial data is read between lock and unlock.
 * Priority and cache settings are kept here because the stream exists only once its header is
 * recognised.
 */
#include "PlatformDependent/CommonWebPlugin/WWW.h"

#include "PlatformDependent/CommonWebPlugin/WebStream.h"
#include "Runtime/Utilities/Clock.h"

#include <algorithm>
#include <cmath>

namespace
{
PlatformWWWFactory* gFactory = nullptr;
}

void SetPlatformWWWFactory(PlatformWWWFactory* factory)
{
    gFactory = factory;
}

WWW* WWW::Create(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
                 int cacheVersion)
{
    if (gFactory == nullptr || url == nullptr)
        return nullptr;
    return gFactory(url, postData, postLength, headers, cached, cacheVersion);
}

WWW::WWW(bool cached, int cacheVersion)
    : m_Cached(cached)
    , m_CacheVersion(cacheVersion)
{
}

WWW::~WWW()
{
    if (m_WebStream != nullptr)
        m_WebStream->Release();
}

bool WWW::CompleteWebStream()
{
    return m_WebStream != nullptr && m_WebStream->CompleteLoad();
}

void WWW::SetThreadPriority(int priority)
{
    m_StreamThreadPriority = priority;
    if (m_WebStream != nullptr)
        m_WebStream->SetThreadPriority(priority);
}

void WWW::FeedWebStream(bool downloadFinished)
{
    if (!m_HeaderChecked)
    {
        LockPartialData();
        const uint8_t* data = GetPartialData();
        const size_t size = GetPartialSize();
        WebStreamHeader header;
        // No data yet counts as needing more, so the check is repeated on the next call, from the
        // first byte.
        const int result = data != nullptr ? ParseWebStreamHeader(header, data, data + size) : kWebStreamNeedsMoreData;
        UnlockPartialData();
        if (result == kWebStreamHeaderParsed)
        {
            m_WebStream = new WebStream(m_Cached ? GetUrl() : nullptr, m_CacheVersion);
            m_WebStream->SetThreadPriority(m_StreamThreadPriority);
            m_HeaderChecked = true;
        }
        else if (result == kWebStreamNotAContainer || downloadFinished)
            m_HeaderChecked = true;
    }
    if (m_WebStream == nullptr)
        return;
    LockPartialData();
    const uint8_t* data = GetPartialData();
    const size_t size = GetPartialSize();
    // Equality must pass too: the last call may bring no new bytes but still has to tell the
    // stream that the download finished.
    if (size >= m_StreamFedBytes)
    {
        m_WebStream->Feed(data + m_StreamFedBytes, size - m_StreamFedBytes, downloadFinished);
        m_StreamFedBytes = size;
    }
    UnlockPartialData();
}

uint32_t WWW::GetEstimatedSizeFromStream()
{
    if (m_WebStream == nullptr || !m_WebStream->IsHeaderParsed())
        return 0;
    return m_WebStream->GetContainerSize();
}

float WebDownloadETA(uint32_t receivedBytes, uint32_t expectedBytes, double startTime)
{
    // The floor of 0.1 s avoids a division by zero. With 100 of 300 bytes after 2 s the rate is 50
    // and the answer 4 s.
    const double elapsed = std::max(MonotonicSeconds() - startTime, 0.1);
    const int64_t left = std::max<int64_t>(int64_t(expectedBytes) - int64_t(receivedBytes), 0);
    const double rate = double(receivedBytes) / elapsed;
    if (rate <= 0.0)
        return left > 0 ? float(INFINITY) : 0.0f;
    return float(double(left) / rate);
}
