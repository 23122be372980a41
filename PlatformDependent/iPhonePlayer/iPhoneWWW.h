#pragma once

// Web requests of this host over libcurl. Every request is an easy handle on
// one multi handle that the player loop pumps once per frame (PumpWebRequests,
// main thread): the transfer's callbacks (status and header lines, body
// pieces) and its end all run inside the pump, so the download buffer is only
// ever written on the main thread. TLS peers are verified against the
// system's certificate store.
//
// Credentials may be written in a URL's authority ("http://user:pw@host/");
// they are taken out of the URL, and answer only a challenge of that host
// (they are never sent before the server asks, nor to a host a redirect
// leads to). Status 200 is success; any other final HTTP status ends the
// request at once with the error "<code> <reason>" and none of its body
// (redirects and challenges the library answers are no final status).
//
// A request ends with an error when the server does not take the connection
// within the connect time-out, or sends nothing for the stall time-out once
// it has. The bodies of all requests together hold at most the buffer limit
// (1 GiB), a body announced by its Content-Length counting in full from its
// start: one that would pass it ends its request with "WWW: out of memory:"
// and what holds the limit (the largest holder named), and gives back what
// it held; one whose answer announces more than the limit is refused as the
// headers arrive. A body a script took (WWW.bytes) is its array's from then
// on and leaves the limit.

#include "Runtime/Web/WWW.h"
#include "Runtime/Threads/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The download buffer's next capacity when a piece of pieceLength bytes does
// not fit: the expected size when it holds the piece and what the buffer
// holds, else capacity x 1.5 + the piece.
uint32_t GrowDownloadCapacity(uint32_t capacity, uint32_t pieceLength, uint32_t estimatedSize);

// The reason phrase of a standard HTTP status ("Not Found"), or "".
const char* HTTPStatusReason(int status);

class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
              int cacheVersion);
    ~iPhoneWWW() override;

    int Retain() override;
    int Release() override;
    const uint8_t* GetData() override { return m_AdoptedBody != nullptr ? m_AdoptedBody : m_Data; }
    size_t GetSize() override { return m_Size; }
    double GetETA() override { return m_Finished ? 0.0 : m_ETA; }
    void Cancel() override;
    bool IsDone() override;
    float GetProgress() override;
    float GetUploadProgress() override { return m_UploadFinished ? 1.0f : 0.0f; }
    const char* GetError() override { return m_Error.empty() ? nullptr : m_Error.c_str(); }
    const char* GetUrl() override { return m_URL.c_str(); }
    bool IsDownloadDone() override { return m_Finished; }
    uint32_t GetEstimatedSize() override;
    bool AdoptBody(const uint8_t* data, size_t size, uintptr_t owner, void (*release)(uintptr_t)) override;
    uintptr_t GetBodyOwner() const override { return m_BodyOwner; }

    int GetStatusCode() const { return m_Status; }
    bool IsAborted() const { return m_Aborted; }
    size_t GetCapacity() const { return m_Capacity; }

    // The transfer's callbacks (inside PumpWebRequests).
    size_t ReceiveHeaderLine(const char* line, size_t length);
    size_t ReceiveData(const char* data, size_t length);
    // The transfer's progress (bytes received and sent so far): false when
    // it is to stop (cancelled, or stalled).
    bool Progress(uint64_t bytesMoved);
    void TransferEnded(int curlResult, const char* detail);
    const char* GetErrorDetail() const { return m_ErrorDetail; }

private:
    void StartConnection(const char* postData, int postLength, const WWWHeaders& headers);
    void Fail(const std::string& error);
    void FailWithStatus(int status);
    void FailOutOfMemory();
    uint32_t NextCapacity(uint64_t needed, uint32_t pieceLength);

    // The connection's state.
    bool m_Finished = false;
    bool m_UploadFinished = false;
    bool m_Aborted = false;
    uint8_t* m_Data = nullptr;
    // The body once a script's array holds it (AdoptBody), and that array's owner.
    const uint8_t* m_AdoptedBody = nullptr;
    uintptr_t m_BodyOwner = 0;
    void (*m_ReleaseBodyOwner)(uintptr_t) = nullptr;
    std::string m_Error;
    double m_ETA;
    uint32_t m_EstimatedSize = 0;
    uint32_t m_Capacity = 0;
    uint32_t m_Size = 0;
    double m_StartTime = 0.0;
    int m_Status = 0;
    int m_ConnectTimeoutSeconds = 0;
    int m_StallSeconds = 0;
    int m_DeadlineSeconds = 0;
    int m_LowestRateBytes = 0;
    int m_LowestRateSeconds = 0;
    uint64_t m_BytesMoved = 0;
    double m_LastActivity = 0.0;
    double m_RateStart = 0.0;
    uint64_t m_RateBytes = 0;
    // Why Progress stopped the transfer.
    enum Ending
    {
        kRunning,
        kStalled,
        kTooSlow,
        kPastDeadline
    } m_Ending = kRunning;
    std::string m_StatusReason;
    std::string m_PendingHeaders; // of the response being received

    std::string m_URL;     // without credentials
    std::string m_User;
    std::string m_Password;
    bool m_HasCredentials = false;
    bool m_InMulti = false;
    std::string m_PostBody;
    void* m_Easy = nullptr;       // CURL*
    void* m_HeaderList = nullptr; // curl_slist*
    char m_ErrorDetail[256];

    int m_RefCount = 0;
    Mutex m_RefMutex;
};

// The factory the host installs (SetPlatformWWWFactory).
WWW* CreatePlatformWWW(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
                       int cacheVersion);

// Main thread, once per frame: moves every transfer on and ends the finished ones.
void PumpWebRequests();
// The player's start-up: installs the factory and pumps the requests in the
// player loop's streams step. Disconnect removes both.
void ConnectWebRequests();
void DisconnectWebRequests();
// Transfers still running.
int GetRunningWebRequestCount();
// What the bodies of all requests together may hold (default 1 GiB); a body
// that would pass it fails its request with "WWW: out of memory".
void SetWebRequestBufferLimit(size_t bytes);
size_t GetWebRequestBufferLimit();
// What the bodies of all live requests hold now (their buffers' capacities).
size_t GetWebRequestBytesHeld();
// The connect and stall time-outs of requests made from now on (default 30
// seconds each).
void SetWebRequestTimeouts(int connectSeconds, int stallSeconds);
// The time a request made from now on may take in all, from its start to
// its end (default 120 seconds; the player's --web-deadline).
void SetWebRequestDeadline(int seconds);
int GetWebRequestDeadline();
// The lowest rate of a transfer made from now on, in bytes a second over
// periods of `seconds` from the connection on (default 1024 over 30): a
// period that moves less fails the request.
void SetWebRequestLowestRate(int bytesPerSecond, int seconds);
