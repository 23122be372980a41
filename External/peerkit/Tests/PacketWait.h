#pragma once

// Test support: waiting for a peer's packets over loopback.

#include "External/peerkit/PeerKit.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

// Takes the peer's packets until one answers `want` (up to `ms`
// milliseconds), running `step` (services that must answer) between looks.
inline bool WaitForPacket(PeerKit::Peer* peer, const std::function<bool(const PeerKit::Packet&)>& want, int ms = 5000,
                          const std::function<void()>& step = nullptr)
{
    for (int i = 0; i < ms; ++i)
    {
        if (step)
            step();
        while (PeerKit::Packet* p = peer->Receive())
        {
            const bool found = p->length > 0 && want(*p);
            peer->DeallocatePacket(p);
            if (found)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Polls `condition` until it holds (up to `ms` milliseconds of sleeps, more
// on a loaded machine): for what a test must see happen before it goes on.
inline bool WaitUntil(const std::function<bool()>& condition, int ms = 20000)
{
    for (int i = 0; i < ms; ++i)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

// A packet of that message ID.
inline std::function<bool(const PeerKit::Packet&)> PacketIs(uint8_t id)
{
    return [id](const PeerKit::Packet& p) { return p.data[0] == id; };
}
