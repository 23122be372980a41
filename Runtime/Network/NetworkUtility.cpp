/*
 * Finds this host's IPv4 address and times a single ICMP echo. GetLocalIP asks the system which
 * source address it would use for an outside destination, and falls back on the interface list
 * that GetIPs collects. A ping runs through a shared PingTime: PingWorker copies its IP,
 * EchoRoundTrip blocks for the reply, Finish stores the result, and the requester polls IsDone
 * before it reads GetTime. The worker gives up one reference at the end, so a requester that still
 * wants the result must hold its own.
 */
#include "Runtime/Network/NetworkUtility.h"

#include "External/peerkit/PeerKit.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int GetIPs(char (&slots)[kMaxIPs * kIPSlotBytes])
{
    std::memset(slots, 0, sizeof(slots));
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        std::perror("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (const ifaddrs* entry = interfaces; entry != nullptr && count < kMaxIPs; entry = entry->ifa_next)
    {
        // An interface can be listed without an address, so ifa_addr is tested before its family
        // is read.
        if ((entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char* slot = slots + count * kIPSlotBytes;
        const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if (inet_ntop(AF_INET, &address, slot, kIPSlotBytes) == nullptr)
        {
            std::fprintf(stderr, "%s: inet_ntop failed!\n", entry->ifa_name);
            std::memset(slot, 0, kIPSlotBytes);
            continue;
        }
        if (std::strcmp(slot, "127.0.0.1") == 0)
            std::memset(slot, 0, kIPSlotBytes);
        else
            ++count;
    }
    freeifaddrs(interfaces);
    return count;
}

std::string GetLocalIP()
{
    std::string result = "0.0.0.0";
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
    {
        std::fprintf(stderr, "%s\n", "GetLocalIP: Error setting socket");
        return result;
    }
    sockaddr_in remote = {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(80);
    inet_pton(AF_INET, "192.0.2.1", &remote.sin_addr); // a documentation address: nothing is sent
    sockaddr_in local = {};
    socklen_t length = sizeof(local);
    char text[INET_ADDRSTRLEN] = {};
    // On a datagram socket connect only fixes the peer and makes the kernel choose a route, whose
    // source address getsockname then reads. Success returns from inside this chain; a failure
    // prints and goes on to the fallback.
    if (connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) != 0)
        std::fprintf(stderr, "%s\n", "GetLocalIP: Error during connect");
    else if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 &&
             inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text)) != nullptr)
    {
        close(fd);
        return text;
    }
    else
        std::fprintf(stderr, "%s\n", "GetLocalIP: Error using getsockname");
    // No route out: the interfaces' own first address, if any.
    char slots[kMaxIPs * kIPSlotBytes];
    if (GetIPs(slots) > 0)
        result = slots;
    close(fd);
    return result;
}

PingTime::PingTime(const std::string& ip) : m_IP(ip) {}

void PingTime::Retain()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_References;
}

void PingTime::Release()
{
    // The count is decided under the lock, but the delete waits until the guard is gone: otherwise
    // the guard would unlock a mutex already destroyed.
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        last = --m_References == 0;
    }
    if (last)
        delete this;
}

std::string PingTime::GetIP()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_IP;
}

int PingTime::GetTime()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Time;
}

// Tells the two meanings of a time of -1 apart: not done is pending, done is failed.
bool PingTime::IsDone()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Done;
}

void PingTime::Finish(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Time = milliseconds;
    m_Done = true;
}

uint16_t ICMPChecksum(const uint8_t* bytes, size_t length)
{
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + 1 < length; i += 2)
    {
        uint16_t word;
        std::memcpy(&word, bytes + i, 2);
        sum += word;
    }
    if (i < length)
        sum += bytes[i];
    // Carries above 16 bits are added back in, twice because the first fold can carry again:
    // 0x1FFFF gives 0x10000, then 0x10001, whose low half 0x0001 is inverted to 0xFFFE.
    uint32_t folded = (sum >> 16) + (sum & 0xFFFF);
    folded += folded >> 16;
    return uint16_t(~folded);
}

void MakeEchoRequest(uint8_t (&packet)[64])
{
    std::memset(packet, 0, sizeof(packet));
    packet[0] = 8; // echo request, code 0, identifier and sequence 0
    std::memset(packet + 8, 'X', 55);
    // The checksum field must still be zero while the sum is taken, so it is filled in last.
    const uint16_t checksum = ICMPChecksum(packet, sizeof(packet));
    std::memcpy(packet + 2, &checksum, 2);
}

namespace
{
// The round-trip time in ms, or -1 with the reason printed (this runs on the
// ping thread, away from the engine log).
int EchoRoundTrip(const std::string& ip)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
    {
        std::fprintf(stderr, "%s\n", "Ping: Error creating socket");
        return -1;
    }
    int result = -1;
    timeval timeout = {1, 0};
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    uint8_t packet[64];
    MakeEchoRequest(packet);
    // Without the receive timeout a lost reply would block recv for good, and PingWorker would
    // never reach Finish.
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
        std::fprintf(stderr, "%s\n", "Ping: Error setting socket options");
    else if (inet_pton(AF_INET, ip.c_str(), &target.sin_addr) != 1 ||
             connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0)
        std::fprintf(stderr, "%s\n", "Ping: Error during connect");
    else
    {
        const uint64_t start = PeerKit::GetTime();
        uint8_t reply[64];
        if (send(fd, packet, sizeof(packet), 0) != ssize_t(sizeof(packet)))
            std::fprintf(stderr, "%s\n", "Ping: Error sending ICMP packet");
        else
        {
            const ssize_t received = recv(fd, reply, sizeof(reply), 0);
            if (received < 0)
                std::fprintf(stderr, "%s\n", "Ping: Error receiving ICMP packet response. Possibly a timeout.");
            else if (received == 0)
                std::fprintf(stderr, "%s\n", "Ping: Nothing to receive");
            else
                result = int(PeerKit::GetTime() - start);
        }
    }
    if (close(fd) != 0)
        std::fprintf(stderr, "%s\n", "Ping: Error closing socket");
    return result;
}
} // namespace

void PingWorker(PingTime* ping)
{
    // A copy, so the record's lock isn't held during the wait and the requester can go on polling.
    const std::string ip = ping->GetIP();
    if (ip.empty())
    {
        std::fprintf(stderr, "%s\n", "No IP present in PingTime structure.");
        ping->Finish(-1);
    }
    else
        ping->Finish(EchoRoundTrip(ip));
    // Must stay the last use of ping: this call may delete it.
    ping->Release();
}
