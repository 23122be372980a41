#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
bool SendAll(int socket, const char* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t sent = send(socket, data, length, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        length -= size_t(sent);
    }
    return true;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(tolower(static_cast<unsigned char>(c)));
    return text;
}

// Reads the head and the Content-Length body; false when the peer went away.
bool ReadRequest(int socket, LoopbackRequest& request)
{
    std::string data;
    char buffer[65536];
    size_t headEnd = std::string::npos;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
    {
        pollfd fd = {socket, POLLIN, 0};
        if (poll(&fd, 1, 10000) <= 0)
            return false;
        const ssize_t got = recv(socket, buffer, sizeof(buffer), 0);
        if (got <= 0 || data.size() > (1u << 20))
            return false;
        data.append(buffer, size_t(got));
    }
    const std::string head = data.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t space1 = requestLine.find(' ');
    const size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = requestLine.substr(0, space1);
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    while (lineEnd != std::string::npos && lineEnd < head.size())
    {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
        {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            request.headers[Lower(line.substr(0, colon))] = value;
        }
        lineEnd = next;
    }
    const size_t length = request.HasHeader("content-length") ? size_t(atoll(request.Header("content-length").c_str())) : 0;
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < length)
    {
        const ssize_t got = recv(socket, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return false;
        request.body.append(buffer, size_t(got));
    }
    return true;
}
} // namespace

std::string LoopbackRequest::Header(const std::string& lowerName) const
{
    auto found = headers.find(lowerName);
    return found != headers.end() ? found->second : std::string();
}

LoopbackHTTPServer::LoopbackHTTPServer(Handler handler)
    : m_Handler(std::move(handler))
{
    m_Listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(m_Listener, 64);
    socklen_t length = sizeof(address);
    getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    m_Acceptor = std::thread(&LoopbackHTTPServer::AcceptLoop, this);
}

LoopbackHTTPServer::~LoopbackHTTPServer()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    shutdown(m_Listener, SHUT_RDWR);
    m_Acceptor.join();
    close(m_Listener);
    for (std::thread& connection : m_Connections)
        connection.join();
}

std::string LoopbackHTTPServer::URL(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<LoopbackRequest> LoopbackHTTPServer::GetRequests()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

void LoopbackHTTPServer::AcceptLoop()
{
    for (;;)
    {
        pollfd fd = {m_Listener, POLLIN, 0};
        const int ready = poll(&fd, 1, 100);
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Quit)
            return;
        if (ready <= 0)
            continue;
        const int connection = accept(m_Listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        m_Connections.emplace_back(&LoopbackHTTPServer::Serve, this, connection);
    }
}

void LoopbackHTTPServer::Serve(int connection)
{
    timeval timeout = {5, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    LoopbackRequest request;
    if (ReadRequest(connection, request))
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(request);
        }
        const LoopbackResponse response = m_Handler(request);
        const uint64_t length = response.generatedLength > 0 ? response.generatedLength : response.body.size();
        std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
        for (const auto& header : response.headers)
            head += header.first + ": " + header.second + "\r\n";
        if (response.sendContentLength)
            head += "Content-Length: " + std::to_string(length) + "\r\n";
        head += "Connection: close\r\n\r\n";
        bool ok = SendAll(connection, head.data(), head.size());
        if (response.beforeEachByte)
        {
            for (size_t i = 0; ok && i < response.body.size() && response.beforeEachByte(); ++i)
                ok = SendAll(connection, response.body.data() + i, 1);
        }
        else if (response.generatedLength == 0)
        {
            const size_t first = response.pause ? std::min(response.pauseAfter, response.body.size()) : 0;
            ok = ok && SendAll(connection, response.body.data(), first);
            if (ok && response.pause)
                response.pause();
            ok = ok && SendAll(connection, response.body.data() + first, response.body.size() - first);
        }
        else
        {
            std::string chunk(256 * 1024, 'x');
            for (size_t i = 0; i < chunk.size(); ++i)
                chunk[i] = char('a' + i % 26);
            for (uint64_t sent = 0; ok && sent < length; sent += chunk.size())
                ok = SendAll(connection, chunk.data(), size_t(std::min<uint64_t>(chunk.size(), length - sent)));
        }
    }
    shutdown(connection, SHUT_WR);
    char drain[256];
    while (recv(connection, drain, sizeof(drain), 0) > 0)
    {
    }
    close(connection);
}
