#include "PeerKit.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netdb.h>

namespace PeerKit
{
const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;

std::string SystemAddress::ToString(bool withPort) const
{
    in_addr in;
    in.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in, text, sizeof(text));
    std::string result(text);
    if (withPort)
        result += ":" + std::to_string(port);
    return result;
}

bool SystemAddress::SetAddress(const char* host)
{
    if (host == nullptr)
        return false;
    in_addr in;
    if (inet_pton(AF_INET, host, &in) == 1)
    {
        binaryAddress = in.s_addr;
        return true;
    }
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    binaryAddress = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

void SystemAddress::Write(BitStream& stream) const
{
    const uint32_t inverted = ~binaryAddress;
    uint8_t bytes[4];
    std::memcpy(bytes, &inverted, 4);
    stream.WriteBits(bytes, 32);
    stream.WriteU16(port);
}

bool SystemAddress::Read(BitStream& stream)
{
    if (stream.GetNumberOfUnreadBits() < 48)
        return false;
    uint8_t bytes[4];
    stream.ReadBits(bytes, 32);
    uint32_t inverted;
    std::memcpy(&inverted, bytes, 4);
    binaryAddress = ~inverted;
    stream.ReadU16(port);
    return true;
}

std::string PeerGUID::ToString() const
{
    return std::to_string(g);
}

uint64_t GetTime()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void WriteConnectAt(BitStream& out, PeerGUID other, const SystemAddress& at, bool youAsked)
{
    out.WriteU8(ID_NAT_CONNECT_AT);
    out.WriteU64(other.g);
    at.Write(out);
    out.WriteBit(youAsked);
}

bool ReadConnectAt(BitStream& in, PeerGUID& other, SystemAddress& at, bool& youAsked)
{
    uint8_t id = 0;
    return in.ReadU8(id) && id == ID_NAT_CONNECT_AT && in.ReadU64(other.g) && at.Read(in) && in.ReadBit(youAsked);
}

void WriteRPCPacket(BitStream& out, const char* name, const uint8_t* bits, uint32_t bitCount,
                    const uint64_t* timestamp)
{
    out.WriteU8(ID_RPC);
    out.WriteString(name);
    out.WriteBit(timestamp != nullptr);
    if (timestamp != nullptr)
        out.WriteU64(*timestamp);
    out.WriteU32(bitCount);
    if (bitCount > 0)
        out.WriteBits(bits, bitCount, false);
}
} // namespace PeerKit
