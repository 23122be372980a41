#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the web-request tests and bench:
// one thread accepts, each connection is served on its own thread, one
// request per connection. The handler answers each request; every request is
// recorded. Bounded: it serves only while the object lives.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LoopbackRequest
{
    std::string method;
    std::string target;  // path and query
    std::map<std::string, std::string> headers; // names lower-cased
    std::string body;
    std::string Header(const std::string& lowerName) const;
    bool HasHeader(const std::string& lowerName) const { return headers.count(lowerName) != 0; }
};

struct LoopbackResponse
{
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Bytes of generated body sent instead of `body` when above 0 (for large downloads).
    uint64_t generatedLength = 0;
    bool sendContentLength = true;
    // When set: `body` up to `pauseAfter` bytes is sent, then this runs (on
    // the connection's thread; it may wait), then the rest is sent.
    std::function<void()> pause;
    size_t pauseAfter = 0;
    // When set: `body` is sent a byte at a time, this running before each
    // (it may wait, as a slow server does); false ends the sending.
    std::function<bool()> beforeEachByte;
};

class LoopbackHTTPServer
{
public:
    typedef std::function<LoopbackResponse(const LoopbackRequest&)> Handler;
    explicit LoopbackHTTPServer(Handler handler);
    ~LoopbackHTTPServer();

    int GetPort() const { return m_Port; }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string URL(const std::string& path) const;
    std::vector<LoopbackRequest> GetRequests();

    LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
    LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

private:
    void AcceptLoop();
    void Serve(int connection);

    Handler m_Handler;
    int m_Listener = -1;
    int m_Port = 0;
    bool m_Quit = false;
    std::thread m_Acceptor;
    std::mutex m_Mutex;
    std::vector<std::thread> m_Connections;
    std::vector<LoopbackRequest> m_Requests;
};
