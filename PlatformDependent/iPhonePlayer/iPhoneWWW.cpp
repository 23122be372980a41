#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"

#include "Runtime/Web/WebStream.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <strings.h>

namespace
{
CURLM* gMulti = nullptr;
int gRunning = 0;
// The bodies of all requests together hold at most this (their buffers'
// capacities); gBytesHeld is what they hold now. The limit is the main
// thread's; the last release of a request, which gives back what it held,
// may come from another thread, so the count and the list of live
// requests (for naming what holds the limit) are shared.
size_t gBufferLimit = size_t(1) << 30;
std::atomic<size_t> gBytesHeld{0};
std::mutex gLiveLock;
std::set<iPhoneWWW*> gLive;
int gConnectTimeoutSeconds = 30;
int gStallSeconds = 30;
int gDeadlineSeconds = 120;
int gLowestRateBytes = 1024;
int gLowestRateSeconds = 30;

CURLM* Multi()
{
    if (gMulti == nullptr)
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        gMulti = curl_multi_init();
    }
    return gMulti;
}

std::string TrimSpace(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The length a Content-Length header announces; one beyond 64 bits counts
// as the largest (it is more than any buffer), and one that is no number as 0.
uint64_t ParseContentLength(const char* value)
{
    while (*value == ' ' || *value == '\t')
        ++value;
    uint64_t length = 0;
    for (; *value >= '0' && *value <= '9'; ++value)
    {
        const uint64_t digit = uint64_t(*value - '0');
        if (length > (UINT64_MAX - digit) / 10)
            return UINT64_MAX;
        length = length * 10 + digit;
    }
    return length;
}

bool IsHTTPURL(const std::string& url)
{
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

// A header a script gives must stay one header: no line breaks, a name without ':'.
bool IsSafeHeader(const std::string& name, const std::string& value)
{
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos)
        return false;
    return value.find_first_of("\r\n") == std::string::npos;
}

size_t HeaderCallback(char* line, size_t size, size_t count, void* self)
{
    return static_cast<iPhoneWWW*>(self)->ReceiveHeaderLine(line, size * count);
}

size_t WriteCallback(char* data, size_t size, size_t count, void* self)
{
    return static_cast<iPhoneWWW*>(self)->ReceiveData(data, size * count);
}

// A cancelled, stalled, too slow or too long request stops at the
// transfer's next progress report (the library makes one at least every
// second).
int ProgressCallback(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
{
    return static_cast<iPhoneWWW*>(self)->Progress(uint64_t(received) + uint64_t(sent)) ? 0 : 1;
}
} // namespace

uint32_t GrowDownloadCapacity(uint32_t capacity, uint32_t pieceLength, uint32_t estimatedSize)
{
    if (uint64_t(estimatedSize) >= uint64_t(pieceLength) + capacity)
        return estimatedSize;
    const double grown = double(capacity) * 1.5 + double(pieceLength);
    return grown >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(grown);
}

const char* HTTPStatusReason(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
    }
}

iPhoneWWW::iPhoneWWW(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
                     int cacheVersion)
    : WWW(SplitURLCredentials(url).url, cached, cacheVersion)
    , m_ETA(INFINITY)
{
    m_ErrorDetail[0] = '\0';
    URLCredentials split = SplitURLCredentials(url);
    m_URL = split.url;
    m_User = split.user;
    m_Password = split.password;
    m_HasCredentials = split.hasCredentials;
    {
        std::lock_guard<std::mutex> lock(gLiveLock);
        gLive.insert(this);
    }
    StartConnection(postData, postLength, headers);
}

iPhoneWWW::~iPhoneWWW()
{
    {
        std::lock_guard<std::mutex> lock(gLiveLock);
        gLive.erase(this);
    }
    gBytesHeld -= m_Capacity;
    if (m_ReleaseBodyOwner != nullptr)
        m_ReleaseBodyOwner(m_BodyOwner);
    if (m_Easy != nullptr)
    {
        if (m_InMulti)
        {
            curl_multi_remove_handle(Multi(), m_Easy);
            --gRunning;
        }
        curl_easy_cleanup(static_cast<CURL*>(m_Easy));
    }
    curl_slist_free_all(static_cast<curl_slist*>(m_HeaderList));
    free(m_Data);
}

void iPhoneWWW::StartConnection(const char* postData, int postLength, const WWWHeaders& headers)
{
    m_Data = static_cast<uint8_t*>(calloc(1, 2));
    m_Capacity = m_Data != nullptr ? 2 : 0;
    gBytesHeld += m_Capacity;
    m_StartTime = MonotonicSeconds();
    CURL* easy = curl_easy_init();
    if (easy == nullptr || m_Data == nullptr)
    {
        Fail("WWW: the request could not be started");
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        return;
    }
    m_Easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_URL.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_ErrorDetail);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ordel");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // A server that does not take the connection, or sends nothing for a
    // while once it has (Progress), ends the request with an error.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(gConnectTimeoutSeconds) * 1000L);
    m_ConnectTimeoutSeconds = gConnectTimeoutSeconds;
    m_StallSeconds = gStallSeconds;
    m_DeadlineSeconds = gDeadlineSeconds;
    m_LowestRateBytes = gLowestRateBytes;
    m_LowestRateSeconds = gLowestRateSeconds;
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (m_HasCredentials)
    {
        // More than one method: the library asks without credentials first
        // and answers only the server's challenge; redirects to another host
        // never carry them.
        curl_easy_setopt(easy, CURLOPT_USERNAME, m_User.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, m_Password.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    }
    if (postData != nullptr && postLength > 0)
    {
        m_PostBody.assign(postData, size_t(postLength));
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_PostBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postLength));
        WWWHeaders sent;
        sent["Content-Length"] = Format("%d", postLength);
        // No "100-continue" round trip before large bodies.
        sent["Expect"] = "";
        for (const auto& entry : headers)
        {
            if (!IsSafeHeader(entry.first, entry.second))
            {
                ErrorString(Format("WWW: the header '%s' holds a line break or a colon in its name and is not sent",
                                   entry.first.c_str()));
                continue;
            }
            sent[entry.first] = entry.second;
        }
        curl_slist* list = nullptr;
        for (const auto& entry : sent)
        {
            // "Name;" sends an empty header, "Expect:" leaves the library's out.
            const char* separator = entry.second.empty() ? (entry.first == "Expect" ? ":" : ";") : ": ";
            list = curl_slist_append(list, (entry.first + separator + entry.second).c_str());
        }
        m_HeaderList = list;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    }
    if (curl_multi_add_handle(Multi(), easy) != CURLM_OK)
    {
        Fail("WWW: the request could not be started");
        return;
    }
    m_InMulti = true;
    ++gRunning;
}

void iPhoneWWW::Fail(const std::string& error)
{
    m_Error = error;
    m_Finished = true;
}

int iPhoneWWW::Retain()
{
    Mutex::AutoLock lock(m_RefMutex);
    return ++m_RefCount;
}

int iPhoneWWW::Release()
{
    int count;
    {
        Mutex::AutoLock lock(m_RefMutex);
        count = --m_RefCount;
    }
    if (count < 1)
        delete this;
    return count;
}

bool iPhoneWWW::Progress(uint64_t bytesMoved)
{
    if (m_Aborted)
        return false;
    // The whole request has its deadline from its start on.
    const double now = MonotonicSeconds();
    if (now - m_StartTime >= double(m_DeadlineSeconds))
    {
        m_Ending = kPastDeadline;
        return false;
    }
    curl_off_t connected = 0;
    curl_easy_getinfo(static_cast<CURL*>(m_Easy), CURLINFO_CONNECT_TIME_T, &connected);
    if (connected == 0)
    {
        m_BytesMoved = bytesMoved;
        m_LastActivity = now;
        return true;
    }
    // From the connection on, what moves is measured over periods of the
    // lowest rate's length: a period that moved less fails the request (a
    // server that drips a byte now and then keeps the stall clock below).
    if (m_RateStart == 0.0)
    {
        m_RateStart = now;
        m_RateBytes = bytesMoved;
    }
    else if (now - m_RateStart >= double(m_LowestRateSeconds))
    {
        if (double(bytesMoved - m_RateBytes) < double(m_LowestRateBytes) * (now - m_RateStart))
        {
            m_Ending = kTooSlow;
            return false;
        }
        m_RateStart = now;
        m_RateBytes = bytesMoved;
    }
    // The stall clock starts again with every byte that comes or goes.
    if (bytesMoved != m_BytesMoved)
    {
        m_BytesMoved = bytesMoved;
        m_LastActivity = now;
        return true;
    }
    if (now - m_LastActivity < double(m_StallSeconds))
        return true;
    m_Ending = kStalled;
    return false;
}

void iPhoneWWW::Cancel()
{
    if (!m_Finished)
        m_Aborted = true;
}

bool iPhoneWWW::IsDone()
{
    if (WebStream* stream = GetWebStream())
        return stream->UpdateProgress() || stream->HasError();
    return m_Finished;
}

float iPhoneWWW::GetProgress()
{
    return m_EstimatedSize > 0 ? float(m_Size) / float(m_EstimatedSize) : 0.0f;
}

uint32_t iPhoneWWW::GetEstimatedSize()
{
    return m_EstimatedSize != 0 ? m_EstimatedSize : GetEstimatedSizeFromStream();
}

size_t iPhoneWWW::ReceiveHeaderLine(const char* line, size_t length)
{
    const std::string text(line, length);
    if (text.compare(0, 5, "HTTP/") == 0)
    {
        // A new response (after a redirect, a challenge or an interim
        // answer): what the last one held is dropped.
        m_Status = 0;
        m_StatusReason.clear();
        const size_t space = text.find(' ');
        if (space != std::string::npos)
        {
            m_Status = atoi(text.c_str() + space + 1);
            const size_t reason = text.find(' ', space + 1);
            if (reason != std::string::npos)
                m_StatusReason = TrimSpace(text.substr(reason + 1));
        }
        m_Size = 0;
        m_EstimatedSize = 0;
        m_PendingHeaders = text;
        return length;
    }
    if (text == "\r\n" || text == "\n")
    {
        m_UploadFinished = true;
        m_ResponseHeaders = m_PendingHeaders;
        return length;
    }
    m_PendingHeaders += text;
    if (strncasecmp(text.c_str(), "Content-Length:", 15) == 0)
    {
        const uint64_t expected = ParseContentLength(text.c_str() + 15);
        // A body announced larger than a download may hold is refused before
        // any of it is read (reading it would end in "out of memory" only
        // after the buffer limit's worth had come). Only the answer whose
        // body is kept counts: a redirect's or a challenge's is not.
        if (expected > gBufferLimit && (m_Status == 200 || !IsHTTPURL(m_URL)))
        {
            const std::string error =
                Format("WWW: the answer announces a body of %llu bytes, more than the %llu a download may hold",
                       (unsigned long long)expected, (unsigned long long)gBufferLimit);
            ErrorString(error);
            Fail(error);
            return 0;
        }
        if (expected > 0)
            m_EstimatedSize = uint32_t(std::min<uint64_t>(expected, 0xFFFFFFFFu));
    }
    return length;
}

// The capacity the buffer grows to for `needed` bytes: as the download
// grows it, when that fits what all requests may hold together, else just
// what is needed when that fits; 0 when nothing fits.
uint32_t iPhoneWWW::NextCapacity(uint64_t needed, uint32_t pieceLength)
{
    if (needed > 0xFFFFFFFFu)
        return 0;
    const uint64_t room = gBufferLimit - (gBytesHeld - m_Capacity); // this buffer's room within the total
    const uint32_t grown = GrowDownloadCapacity(m_Capacity, pieceLength, GetEstimatedSize());
    if (grown >= needed && grown <= room)
        return grown;
    const uint32_t plain = GrowDownloadCapacity(m_Capacity, pieceLength, 0);
    if (plain >= needed && plain <= room)
        return plain;
    return needed <= room ? uint32_t(needed) : 0;
}

bool iPhoneWWW::AdoptBody(const uint8_t* data, size_t size, uintptr_t owner, void (*release)(uintptr_t))
{
    // Only a body that is whole and read by no one else: a streamed web
    // container's stream reads the buffer itself.
    if (!m_Finished || m_Aborted || !m_Error.empty() || m_AdoptedBody != nullptr || GetWebStream() != nullptr ||
        size != m_Size || data == nullptr)
        return false;
    m_AdoptedBody = data;
    m_BodyOwner = owner;
    m_ReleaseBodyOwner = release;
    free(m_Data);
    m_Data = nullptr;
    gBytesHeld -= m_Capacity;
    m_Capacity = 0;
    return true;
}

namespace
{
// What holds the downloads' limit, for the line of a body that cannot grow:
// the limit, what is held, the largest holder and the rest.
std::string DescribeBufferLimit()
{
    iPhoneWWW* largest = nullptr;
    size_t others = 0, othersHeld = 0;
    {
        std::lock_guard<std::mutex> lock(gLiveLock);
        for (iPhoneWWW* request : gLive)
            if (largest == nullptr || request->GetCapacity() > largest->GetCapacity())
                largest = request;
        for (const iPhoneWWW* request : gLive)
            if (request != largest && request->GetCapacity() > 0)
            {
                ++others;
                othersHeld += request->GetCapacity();
            }
        if (largest == nullptr)
            return "WWW: out of memory";
        std::string text = Format("WWW: out of memory: the downloads under way may hold %zu bytes together (the "
                                  "buffer limit) and hold %zu: %zu by %s",
                                  gBufferLimit, size_t(gBytesHeld), largest->GetCapacity(),
                                  largest->GetUrl());
        if (others > 0)
            text += Format(", %zu by %zu other%s", othersHeld, others, others == 1 ? "" : "s");
        return text;
    }
}
} // namespace

void iPhoneWWW::FailOutOfMemory()
{
    // A buffer that cannot grow ends the request with an error instead of
    // leaving it unfinished for ever, and gives back what it held: the body
    // is incomplete, and other requests may need the room.
    const std::string error = DescribeBufferLimit();
    ErrorString(error);
    Fail(error);
    if (void* small = realloc(m_Data, 2))
    {
        gBytesHeld -= m_Capacity - 2;
        m_Data = static_cast<uint8_t*>(small);
        m_Capacity = 2;
    }
    m_Size = 0;
}

size_t iPhoneWWW::ReceiveData(const char* data, size_t length)
{
    if (m_Aborted)
        return 0;
    if (length == 0)
        return 0;
    // Any status but 200 ends the request at once, with none of its body.
    if (IsHTTPURL(m_URL) && m_Status != 200)
    {
        FailWithStatus(m_Status);
        return 0;
    }
    const uint64_t needed = uint64_t(m_Size) + length;
    if (needed > m_Capacity)
    {
        const uint32_t capacity = NextCapacity(needed, uint32_t(length));
        void* grown = capacity != 0 ? realloc(m_Data, capacity) : nullptr;
        if (grown == nullptr)
        {
            FailOutOfMemory();
            return 0;
        }
        gBytesHeld += capacity - m_Capacity;
        m_Data = static_cast<uint8_t*>(grown);
        m_Capacity = capacity;
    }
    memcpy(m_Data + m_Size, data, length);
    m_Size += uint32_t(length);
    m_ETA = WebDownloadETA(m_Size, m_EstimatedSize, m_StartTime);
    FeedWebStream(false);
    return length;
}

void iPhoneWWW::FailWithStatus(int status)
{
    const std::string reason = !m_StatusReason.empty() ? m_StatusReason : HTTPStatusReason(status);
    Fail(TrimSpace(Format("%d %s", status, reason.c_str())));
}

void iPhoneWWW::TransferEnded(int curlResult, const char* detail)
{
    m_InMulti = false;
    --gRunning;
    if (m_Aborted || m_Finished)
        return;
    if (m_Ending == kStalled)
    {
        Fail(Format("WWW: no data arrived for %d seconds", m_StallSeconds));
        return;
    }
    if (m_Ending == kTooSlow)
    {
        Fail(Format("WWW: data came slower than %d bytes a second for %d seconds", m_LowestRateBytes, m_LowestRateSeconds));
        return;
    }
    if (m_Ending == kPastDeadline)
    {
        Fail(Format("WWW: the request did not end within %d seconds", m_DeadlineSeconds));
        return;
    }
    if (curlResult == CURLE_OPERATION_TIMEDOUT)
    {
        Fail(Format("WWW: the server did not answer within %d seconds", m_ConnectTimeoutSeconds));
        return;
    }
    if (curlResult != CURLE_OK)
    {
        Fail(detail != nullptr && detail[0] != '\0' ? detail : curl_easy_strerror(CURLcode(curlResult)));
        return;
    }
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(m_Easy), CURLINFO_RESPONSE_CODE, &status);
    m_Status = int(status);
    if (IsHTTPURL(m_URL) && status != 200)
    {
        FailWithStatus(int(status));
        return;
    }
    m_UploadFinished = true;
    m_Finished = true;
    FeedWebStream(true);
}

WWW* CreatePlatformWWW(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
                       int cacheVersion)
{
    return new iPhoneWWW(url, postData, postLength, headers, cached, cacheVersion);
}

void PumpWebRequests()
{
    if (gMulti == nullptr || gRunning <= 0)
        return;
    int running = 0;
    curl_multi_perform(gMulti, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(gMulti, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        char* self = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &self);
        curl_multi_remove_handle(gMulti, easy);
        iPhoneWWW* request = reinterpret_cast<iPhoneWWW*>(self);
        request->TransferEnded(int(result), request->GetErrorDetail());
    }
}

void ConnectWebRequests()
{
    SetPlatformWWWFactory(&CreatePlatformWWW);
    SetPlayerLoopHook(kHookStreamsUpdate, &PumpWebRequests);
}

void DisconnectWebRequests()
{
    SetPlatformWWWFactory(nullptr);
    SetPlayerLoopHook(kHookStreamsUpdate, nullptr);
}

int GetRunningWebRequestCount()
{
    return gRunning;
}

void SetWebRequestBufferLimit(size_t bytes)
{
    gBufferLimit = bytes;
}

size_t GetWebRequestBytesHeld()
{
    return gBytesHeld;
}

void SetWebRequestTimeouts(int connectSeconds, int stallSeconds)
{
    gConnectTimeoutSeconds = connectSeconds > 0 ? connectSeconds : 1;
    gStallSeconds = stallSeconds > 0 ? stallSeconds : 1;
}

void SetWebRequestDeadline(int seconds)
{
    gDeadlineSeconds = seconds > 0 ? seconds : 1;
}

int GetWebRequestDeadline()
{
    return gDeadlineSeconds;
}

void SetWebRequestLowestRate(int bytesPerSecond, int seconds)
{
    gLowestRateBytes = bytesPerSecond > 0 ? bytesPerSecond : 0;
    gLowestRateSeconds = seconds > 0 ? seconds : 1;
}

size_t GetWebRequestBufferLimit()
{
    return gBufferLimit;
}
