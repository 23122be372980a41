#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

// This host's IPv4 addresses: the first ten of the interfaces that are up,
// "127.0.0.1" left out, each a NUL-padded dotted text in a 16-byte slot of
// `slots` (the unused ones zero), in the system's order. Their count, 0-10.
enum
{
    kIPSlotBytes = 16,
    kMaxIPs = 10
};
int GetIPs(char (&slots)[kMaxIPs * kIPSlotBytes]);

// The device's local IPv4 address, as a UDP socket connected towards a public
// address reports it (nothing is sent); without a route, the first of
// GetIPs; "0.0.0.0" when there is none.
std::string GetLocalIP();

// One ICMP ping, shared by the requester and the ping worker; its reference
// count decides its life. Every field access takes the record's lock.
class PingTime
{
public:
    explicit PingTime(const std::string& ip);
    PingTime(const PingTime&) = delete;
    PingTime& operator=(const PingTime&) = delete;

    void Retain();
    // The holder that drops the count to 0 frees the record.
    void Release();
    std::string GetIP();
    // Round-trip ms; -1 while pending and after a failure.
    int GetTime();
    bool IsDone();
    void Finish(int milliseconds);

private:
    ~PingTime() = default;
    std::mutex m_Lock;
    int m_Time = -1;
    bool m_Done = false;
    std::string m_IP;
    int m_References = 1;
};

// The worker body of one ping: echo request, wait up to a second for the
// answer. It owns one reference; every outcome, failures too, sets done and
// releases it.
void PingWorker(PingTime* ping);

// The Internet checksum of the bytes (16-bit words in memory order).
uint16_t ICMPChecksum(const uint8_t* bytes, size_t length);
// The 64-byte echo request the worker sends, its checksum filled in.
void MakeEchoRequest(uint8_t (&packet)[64]);
