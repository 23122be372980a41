#pragma once

// Connect requests that never complete, as forged source addresses send
// them: ENet hosts on loopback addresses of their own (127.0.0.2 and up, or
// with `fresh`, a new address of 127.2.0.0/16 and up for every request, as a
// forger picks them) each ask a target for connections and never answer its
// replies. Runs on a thread of its own until stopped; bounded by the hosts
// and rounds given.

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

class ConnectFlood
{
public:
    // `addresses` sources (127.0.0.2 ...), each sending `perRound` requests
    // a round, a round every `intervalMs`.
    ConnectFlood(uint16_t targetPort, int addresses, int perRound, int intervalMs = 20, bool fresh = false)
        : m_Port(targetPort), m_Addresses(addresses), m_PerRound(perRound), m_IntervalMs(intervalMs), m_Fresh(fresh)
    {
    }
    ~ConnectFlood() { Stop(); }

    void Start()
    {
        enet_initialize();
        m_Running = true;
        m_Thread = std::thread([this] { Run(); });
    }
    void Stop()
    {
        m_Running = false;
        if (m_Thread.joinable())
            m_Thread.join();
    }
    uint64_t GetSent() const { return m_Sent; }

private:
    void Run()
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
        const int fresh = m_NextFresh++;
        const std::string host = m_Fresh ? "127." + std::to_string(2 + fresh / 62500 % 250) + "." +
                                               std::to_string(fresh / 250 % 250) + "." + std::to_string(1 + fresh % 250)
                                         : "127.0.0." + std::to_string(2 + source % 250);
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
    bool m_Fresh;
    int m_NextFresh = 0;
    std::atomic<bool> m_Running{false};
    std::atomic<uint64_t> m_Sent{0};
    std::thread m_Thread;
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

// The same flood as a forger sends it, `perSecond` requests a second (0: as
// fast as it can): one
// connect request (ENet's own, taken once from a real host) from a new
// loopback address each, through a plain socket that is closed at once.
class ForgedConnectFlood
{
public:
    ForgedConnectFlood(uint16_t targetPort, int perSecond) : m_Port(targetPort), m_PerSecond(perSecond) {}
    ~ForgedConnectFlood() { Stop(); }

    bool Start()
    {
        if (!TakeRequest())
            return false;
        m_Running = true;
        m_Thread = std::thread([this] { Run(); });
        return true;
    }
    void Stop()
    {
        m_Running = false;
        if (m_Thread.joinable())
            m_Thread.join();
    }
    uint64_t GetSent() const { return m_Sent; }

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
    void Run()
    {
        const sockaddr_in target = At(INADDR_LOOPBACK, m_Port);
        const auto start = std::chrono::steady_clock::now();
        for (uint32_t source = 0; m_Running; ++source)
        {
            const auto due = start + std::chrono::microseconds(m_PerSecond > 0 ? uint64_t(source) * 1000000u / uint32_t(m_PerSecond) : 0);
            if (m_PerSecond > 0 && due > std::chrono::steady_clock::now())
                std::this_thread::sleep_until(due);
            // 127.2.0.1 and up, never 127.0.0.x.
            const uint32_t host = 0x7F020000u + source % 0xFD0000u + 1;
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
    std::vector<uint8_t> m_Request;
    std::atomic<bool> m_Running{false};
    std::atomic<uint64_t> m_Sent{0};
    std::thread m_Thread;
};
