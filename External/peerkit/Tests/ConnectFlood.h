#pragma once

// Connect requests that never complete, as forged source addresses send
// them: ENet hosts on loopback addresses of their own (127.0.0.2 and up)
// each ask a target for connections and never answer its replies. Runs on a
// thread of its own until stopped; bounded by the hosts and rounds given.

#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

class ConnectFlood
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
    std::atomic<bool> m_Running{false};
    std::atomic<uint64_t> m_Sent{0};
    std::thread m_Thread;
};
