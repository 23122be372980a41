#pragma once

// The engine's messages over the peer layer: their IDs and payloads, written
// and read bit-exactly. Readers check every count and size a peer sends
// before using it.

#include "External/natservices/NatServices.h"
#include "External/peerkit/PeerKit.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NetworkMessage
{
enum ID : uint8_t
{
    kStateUpdate = 127,
    kInitialState = 128,
    kSetPlayerID = 129,
    kRemoveRPCs = 130,
    kClientInit = 131,
    kProxyClientInit = 132,
    kProxyClientMessage = 133,
    kProxyServerMessage = 134,
    kRelayedFromProxy = 135,
    kProxyInit = 136,
    kTesterRequest = 253,
    kTesterReply = 254,
};

// The built-in remote procedures.
constexpr const char* kRPCNetworkInstantiate = "__RPCNetworkInstantiate";
constexpr const char* kRPCReceiveViewIDBatch = "__RPCReceiveViewIDBatch";
constexpr const char* kRPCRequestViewIDBatch = "__RPCRequestViewIDBatch";
constexpr const char* kRPCNetworkDestroy = "__RPCNetworkDestroy";

// The client-to-server and the proxy protocol versions.
constexpr uint32_t kProtocolVersion = 1;
// Most batches one set-player message may hand out.
constexpr uint32_t kMaxBatchesPerMessage = 64;
// Most view IDs one instantiation may carry.
constexpr int32_t kMaxInstantiateViewIDs = 1024;

// The message ID of a packet: the byte after a time stamp when the packet
// starts with one and is longer than 9 bytes, else the first byte.
uint8_t PacketID(const uint8_t* data, uint32_t length);

// [27][u64 ms]
void WriteTimestamp(PeerKit::BitStream& out, uint64_t milliseconds);
// Reads an optional stamp and the ID after it; seconds is -1 without a stamp.
bool ReadStampAndID(PeerKit::BitStream& in, double& seconds, uint8_t& id);

struct SetPlayerID // 129
{
    int32_t serverPlayer = 0;
    int32_t clientPlayer = -1;
    int32_t batchSize = 50;
    std::vector<uint32_t> batches;

    void Write(PeerKit::BitStream& out) const;
    // Skips the ID byte first; false on a short message or too many batches.
    bool Read(PeerKit::BitStream& in);
};

struct RemoveRPCs // 130
{
    int32_t player = -1;
    NetworkViewID view;
    uint32_t groupMask = 0;

    void Write(PeerKit::BitStream& out) const;
    bool Read(PeerKit::BitStream& in);
};

// [131][u32 protocol version]
void WriteClientInit(PeerKit::BitStream& out);

// 132, shared with the relay proxy.
using ProxyClientInit = NatServices::ProxyClientInit;

// The argument bits of the built-in instantiation.
struct InstantiatePayload
{
    int32_t group = 0;
    uint32_t prefab[4] = {};
    uint8_t componentIndex = 255;
    Vector3f position = Vector3f(0, 0, 0);
    Quaternionf rotation = Quaternionf(0, 0, 0, 1);
    std::vector<NetworkViewID> viewIDs;

    void Write(PeerKit::BitStream& out) const;
    // False on a short payload or a view-ID count below 0, above the cap or
    // beyond what the bits left could hold.
    bool Read(PeerKit::BitStream& in);
};

// The header of a script call: view ID, 3-bit mode, relay flag and target.
struct RPCHeader
{
    NetworkViewID view;
    uint8_t mode = 0;
    bool relayToTarget = false;
    int32_t target = 0;

    void Write(PeerKit::BitStream& out) const;
    bool Read(PeerKit::BitStream& in);
};
} // namespace NetworkMessage
