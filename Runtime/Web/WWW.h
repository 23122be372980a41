#pragma once

// The engine's web request: one URL downloaded (or posted to) by the
// platform layer, read by scripts through the WWW class. The base keeps what
// every platform shares: the streamed web container detected in the bytes
// as they arrive (fed to a WebStream, cached when asked), the response
// headers and the thread priority of the stream's decoding. The platform
// layer derives from it and installs its factory (SetPlatformWWWFactory);
// WWW::Create then makes requests that are already started.
//
// Requests are reference counted: the creator takes the first reference with
// Retain; the last Release destroys the request. All calls but Retain and
// Release are made on the main thread.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Web/WebStream.h"

class WebStream;

typedef std::map<std::string, std::string> WWWHeaders;

class WWW
{
public:
    enum SecurityPolicy { kSecurityPolicyAllowAccess = 1 };
    enum Type { kWWWTypePlain = 1, kWWWTypeCached = 2 };

    // The platform's request; its reference count starts at 0. Null without
    // a platform factory. postLength -1 or 0: no body. A cached request whose
    // URL and version the disk cache holds is served from there, finished at
    // once, without a connection (and without a factory).
    static WWW* Create(const char* url, const char* postData, int postLength, const WWWHeaders& headers,
                       bool cached = false, int cacheVersion = 0);

    virtual ~WWW();

    virtual int Retain() = 0;
    virtual int Release() = 0;
    virtual const uint8_t* GetData() = 0;
    virtual size_t GetSize() = 0;
    virtual const uint8_t* GetPartialData() { return GetData(); }
    virtual size_t GetPartialSize() { return GetSize(); }
    virtual double GetETA() = 0;
    virtual void LockPartialData() {}
    virtual void UnlockPartialData() {}
    virtual void Cancel() = 0;
    // With a web stream: the stream finished loading or failed; else the download ended.
    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null when there is none.
    virtual const char* GetError() = 0;
    virtual const char* GetUrl() = 0;
    virtual std::string GetResponseHeaders() { return m_ResponseHeaders; }
    virtual bool IsDownloadDone() = 0;
    // Whether the connection finished (success, HTTP error or failure).
    virtual bool HasFinished() { return IsDownloadDone(); }
    // With a web stream: processes everything received so far at once and
    // answers whether every level is in; without: false.
    virtual bool CompleteWebStream();
    virtual int GetSecurityPolicy() const { return kSecurityPolicyAllowAccess; }
    // Cached: the request fills (or is served from) the disk cache of web
    // containers; its bytes are not for scripts.
    virtual int GetType() const { return m_Cached ? kWWWTypeCached : kWWWTypePlain; }
    virtual WebStream* GetWebStream() const { return m_Download.GetStream(); }
    virtual void SetThreadPriority(int priority);
    virtual uint32_t GetEstimatedSize() = 0;

    // A finished download's body handed over to a script's array (`data`,
    // its `size` bytes a copy of GetData's): the request reads its body
    // there from then on and gives back its own buffer, so the body is not
    // held twice. `owner` keeps the array alive, an opaque handle of the
    // scripting layer that `release` lets go when the request is destroyed.
    // False, and nothing taken, where the request keeps its own buffer.
    virtual bool AdoptBody(const uint8_t* data, size_t size, uintptr_t owner, void (*release)(uintptr_t))
    {
        return false;
    }
    // The owner AdoptBody took; 0 before.
    virtual uintptr_t GetBodyOwner() const { return 0; }

    // Called by the platform layer after each piece of data (finished false)
    // and at the end (finished true): detects a streamed web container in
    // the bytes received so far and feeds it what is new.
    void FeedWebStream(bool downloadFinished);
    // The total size a parsed web-stream header announces; 0 without one.
    uint32_t GetEstimatedSizeFromStream();
    // The header field after the header size (the level count) once the web
    // stream parsed its header; 0 before, and for a download that is no container.
    uint32_t GetWebStreamHeaderValue();

    bool IsCached() const { return m_Cached; }
    int GetCacheVersion() const { return m_CacheVersion; }

    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

protected:
    // `url`: the request's address without credentials (the disk cache's key).
    WWW(const std::string& url, bool cached, int cacheVersion);
    // A cached request served from the disk cache: its stream comes from there.
    void FeedFromCache();

    bool m_Cached;
    int m_CacheVersion;
    std::string m_ResponseHeaders;

private:
    // The downloaded bytes as a possible streamed web container.
    WebStreamDownload m_Download;
};

// A URL with the user name and password of its authority taken out. The
// credentials are only looked for between "scheme://" and the first '/',
// '?' or '#' after it; they end at the last '@' there. Percent escapes in
// them are decoded.
struct URLCredentials
{
    std::string url;
    std::string user;
    std::string password;
    bool hasCredentials = false;
};
URLCredentials SplitURLCredentials(const std::string& url);
// Percent-encodes every byte but letters, digits and "-_.~" (a query value or path segment).
std::string EscapeURLComponent(const std::string& text);

typedef WWW* PlatformWWWFactory(const char* url, const char* postData, int postLength, const WWWHeaders& headers,
                                bool cached, int cacheVersion);
// Installed by the host at start-up; null removes it.
void SetPlatformWWWFactory(PlatformWWWFactory* factory);

// Seconds left: the bytes still expected (0 when more arrived) over the rate
// so far, the time since the start counting as at least 0.1 s.
float WebDownloadETA(uint32_t receivedBytes, uint32_t expectedBytes, double startTime);
