#pragma once

// Connect requests that never complete, as forged source addresses send
// them, each flood on a thread of its own until stopped:
//   - ConnectFlood: ENet hosts on loopback addresses of their own (127.0.0.2
//     and up) each ask a target for connections and never answer its
//     replies; bounded by the hosts and rounds given;
//   - ForgedConnectFlood: one connect request from a new loopback address
//     each (127.2.0.1 and up), as a forger picks them, at a given rate; or
//     all from one address (a player's own), each from a port of its own.

#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// What the floods share: their thread and the count of requests sent.
class FloodThread
{
public:
    void Stop()
    {
        m_Running = false;
        if (m_Thread.joinable())
            m_Thread.join();
    }
    uint64_t GetSent() const { return m_Sent; }

protected:
    ~FloodThread() = default;
    void Begin()
    {
        m_Running = true;
        m_Thread = std::thread([this] { Run(); });
    }
    virtual void Run() = 0;

    std::atomic<bool> m_Running{false};
    std::atomic<uint64_t> m_Sent{0};

private:
    std::thread m_Thread;
};

class ConnectFlood : public FloodThread
{
public:
    // `addresses` sources (127.0.0.2 ...), each sending `perRound` requests
    // a round, a round every `intervalMs`.
    ConnectFlood(uint16_t targetPort, int addresses, int perRound, int intervalMs = 20)
        : m_Port(targetPort), m_Addresses(addresses), m_PerRound(perRound), m_IntervalMs(intervalMs)
    {
    }
    ~ConnectFlood() { Stop(); }

    void Start()
    {
        enet_initialize();
        Begin();
    }

private:
    void Run() override
    {
        while (m_Running)
        {
            for (int a = 0; a < m_Addresses && m_Running; ++a)
                SendRound(a);
            std::this_thread::sleep_for(std::chrono::milliseconds(m_IntervalMs));
        }
    }
    // One host per round and source: it sends its requests and is gone,
    // its replies unread (as a forged address never reads them).
    void SendRound(int source)
    {
        ENetAddress local = {};
        const std::string host = "127.0.0." + std::to_string(2 + source % 250);
        enet_address_set_host(&local, host.c_str());
        local.port = 0;
        ENetHost* flood = enet_host_create(&local, size_t(m_PerRound), 2, 0, 0);
        if (flood == nullptr)
            return;
        ENetAddress target = {};
        enet_address_set_host(&target, "127.0.0.1");
        target.port = m_Port;
        for (int i = 0; i < m_PerRound; ++i)
            if (enet_host_connect(flood, &target, 2, 0) != nullptr)
                ++m_Sent;
        enet_host_flush(flood);
        enet_host_destroy(flood);
    }

    uint16_t m_Port;
    int m_Addresses, m_PerRound, m_IntervalMs;
};

// A forged flood's rate in the tests (0: as fast as a thread sends, some
// tens of thousands a second, which keeps a real client's answers waiting
// behind the flood in the socket). The slower builds of the sanitizers and
// without optimisation drain a socket too slowly for that: its buffer fills
// and the system drops a real client's datagrams with the flood's, whatever
// the peer does; they flood at a rate they drain.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(NDEBUG)
constexpr int kForgedPerSecond = 4000;
#else
constexpr int kForgedPerSecond = 0;
#endif

// The flood as a forger sends it, `perSecond` requests a second (0: as fast
// as it can): one connect request (ENet's own, taken once from a real host)
// from a new address each, through a plain socket that is closed at once.
class ForgedConnectFlood : public FloodThread
{
public:
    // `source`: the one address all requests come from; 0 for a new one each.
    ForgedConnectFlood(uint16_t targetPort, int perSecond, uint32_t source = 0)
        : m_Port(targetPort), m_PerSecond(perSecond), m_Source(source)
    {
    }
    ~ForgedConnectFlood() { Stop(); }

    bool Start()
    {
        if (!TakeRequest())
            return false;
        Begin();
        return true;
    }

private:
    static sockaddr_in At(uint32_t host, uint16_t port)
    {
        sockaddr_in at = {};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        at.sin_addr.s_addr = htonl(host);
        return at;
    }
    // What a real host sends first, caught by a socket standing in for the target.
    bool TakeRequest()
    {
        enet_initialize();
        const int catcher = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at = At(INADDR_LOOPBACK, 0);
        bind(catcher, reinterpret_cast<sockaddr*>(&at), sizeof(at));
        socklen_t length = sizeof(at);
        getsockname(catcher, reinterpret_cast<sockaddr*>(&at), &length);
        timeval wait = {5, 0};
        setsockopt(catcher, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress target = {};
        enet_address_set_host(&target, "127.0.0.1");
        target.port = ntohs(at.sin_port);
        enet_host_connect(host, &target, 2, 0);
        enet_host_flush(host);
        m_Request.resize(2048);
        const ssize_t got = recv(catcher, m_Request.data(), m_Request.size(), 0);
        m_Request.resize(got > 0 ? size_t(got) : 0);
        enet_host_destroy(host);
        close(catcher);
        return !m_Request.empty();
    }
    void Run() override
    {
        const sockaddr_in target = At(INADDR_LOOPBACK, m_Port);
        const auto start = std::chrono::steady_clock::now();
        for (uint32_t source = 0; m_Running; ++source)
        {
            if (m_PerSecond > 0)
                std::this_thread::sleep_until(start + std::chrono::microseconds(uint64_t(source) * 1000000u / uint32_t(m_PerSecond)));
            // 127.2.0.1 and up, never 127.0.0.x.
            const uint32_t host = m_Source != 0 ? m_Source : 0x7F020000u + source % 0xFD0000u + 1;
            const int fd = socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in from = At(host, 0);
            if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof(from)) == 0 &&
                sendto(fd, m_Request.data(), m_Request.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                       sizeof(target)) > 0)
                ++m_Sent;
            if (fd >= 0)
                close(fd);
        }
    }

    uint16_t m_Port;
    int m_PerSecond;
    uint32_t m_Source;
    std::vector<uint8_t> m_Request;
};
