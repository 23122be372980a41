// The network manager's side of the NAT facilitator, the relay proxy, the
// connection tester and the pings.

#include "Runtime/Network/NetworkManager.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstdlib>

using namespace PeerKit;

namespace
{
// Every connect to a service or a punched-through server: 12 attempts 500 ms apart.
constexpr int kConnectAttempts = 12;
constexpr int kConnectIntervalMs = 500;
// UpdateNatAndPings compares whole seconds with a strict greater-than: a wait begun at second 100
// still runs at 105 and ends at 106.
constexpr int kPongWaitSeconds = 5;

// Resolves the host into an address that is not set yet; false when it cannot.
bool ResolveInto(SystemAddress& address, const std::string& host)
{
    // Both 0, as Unset writes it, and the unassigned value count as not set. An address that is
    // already resolved returns here with no further lookup, until a setter or
    // ResetServiceAddresses puts 0 back.
    if (address.binaryAddress != 0 && address.binaryAddress != UNASSIGNED_SYSTEM_ADDRESS.binaryAddress)
        return true;
    SystemAddress resolved;
    if (!resolved.SetAddress(host.c_str()))
        return false;
    // Just the binary part is taken over, so the port that Unset stored survives. The lookup went
    // into a local, so a failure leaves the caller's address marked as unset.
    address.binaryAddress = resolved.binaryAddress;
    return true;
}

SystemAddress Unset(uint16_t port)
{
    SystemAddress address;
    address.binaryAddress = 0;
    address.port = port;
    return address;
}
} // namespace

void NetworkManager::ResetServiceAddresses()
{
    m_FacilitatorAddress = Unset(NatServices::kFacilitatorPort);
    m_ConnectionTesterAddress = Unset(NatServices::kTesterPort);
    m_ProxyAddress = Unset(NatServices::kProxyPort);
}

// Stores the host without resolving it. The lookup, and with it a possible failure, comes later in
// StartServices or ConnectByGUID, and a connection that is already open is not touched here.
void NetworkManager::SetFacilitatorAddress(const std::string& host, uint16_t port)
{
    m_FacilitatorHost = host;
    m_FacilitatorAddress = Unset(port);
}

void NetworkManager::SetConnectionTesterAddress(const std::string& host, uint16_t port)
{
    m_ConnectionTesterHost = host;
    m_ConnectionTesterAddress = Unset(port);
}

void NetworkManager::SetProxyAddress(const std::string& host, uint16_t port)
{
    m_ProxyHost = host;
    m_ProxyAddress = Unset(port);
}

void NetworkManager::SetUseNat(bool enable)
{
    if (enable == m_UseNat)
        return;
    m_UseNat = enable;
    m_Peer->AttachNatPunchthrough(enable);
}

bool NetworkManager::ResolveProxyAddress()
{
    if (ResolveInto(m_ProxyAddress, m_ProxyHost))
        return true;
    Report("Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.");
    return false;
}

bool NetworkManager::EnsurePeer()
{
    return m_Peer->IsActive() || m_Peer->Startup(2, 0);
}

bool NetworkManager::ConnectToService(const SystemAddress& address, const char* password, int passwordLength)
{
    return m_Peer->Connect(address.ToString(false).c_str(), address.port, password, passwordLength, kConnectAttempts,
                           kConnectIntervalMs);
}

void NetworkManager::ChangeFacilitator(const SystemAddress& address)
{
    // The state has to be read before CloseConnection; afterwards a live connection would no
    // longer show, and the new facilitator would not be connected.
    const bool wasConnected = m_Peer->GetConnectionState(m_FacilitatorAddress) == IS_CONNECTED;
    m_Peer->CloseConnection(m_FacilitatorAddress, true);
    // Kept so that HandleServiceDisconnection on a server can tell the closing of the old
    // facilitator from the loss of the current one, which starts a reconnect.
    m_PreviousFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (wasConnected && !ConnectToService(m_FacilitatorAddress, nullptr, 0))
        Report("Internal problem connecting to new facilitator address");
}

// ---------------------------------------------------------------------------
// Front ends: a server reachable by GUID or through the proxy, a client
// connecting by GUID or to the first address that answers a ping.

int NetworkManager::StartServices(bool useNat)
{
    // Returns 0 when the wanted services were started, -1 for the facilitator and -2 for the
    // proxy. The facilitator comes first and a failure returns at once, so -1 also means that the
    // proxy was not tried.
    if (useNat)
    {
        SetUseNat(true);
        if (!ResolveInto(m_FacilitatorAddress, m_FacilitatorHost) || !ConnectToService(m_FacilitatorAddress, nullptr, 0))
        {
            Report(Format("Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str()));
            return -1;
        }
    }
    if (m_UseProxy)
    {
        if (!ResolveProxyAddress())
            return -2;
        if (!ConnectToService(m_ProxyAddress, m_ProxyPassword.data(), int(m_ProxyPassword.size())))
        {
            Report(Format("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()));
            return -2;
        }
    }
    return 0;
}

// Only begins the connect: 0 means that the facilitator is being contacted. From there
// NatClientInit asks for the punchthrough, and HandleNatPacket connects to the server with the
// password stored here.
int NetworkManager::ConnectByGUID(const std::string& guid, const char* password)
{
    char* end = nullptr;
    const unsigned long long value = std::strtoull(guid.c_str(), &end, 10);
    // strtoull stops at the first character it cannot use, so the end pointer shows leftovers:
    // "12a" stops at the 'a' and is refused, while "12" ends at the terminator. The empty string
    // and the value 0 are refused as well.
    if (guid.empty() || end == nullptr || *end != '\0' || value == 0)
    {
        Report(Format("Invalid GUID '%s' given to connect to", guid.c_str()));
        return -3;
    }
    if (!EnsurePeer())
    {
        Report("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return -3;
    }
    // NatClientInit opens NAT to the target just when m_UseNat is set, so it is switched on before
    // the facilitator can answer.
    SetUseNat(true);
    m_NATTargetGUID.g = value;
    m_ServerPassword = password != nullptr ? password : "";
    if (!ResolveInto(m_FacilitatorAddress, m_FacilitatorHost) || !ConnectToService(m_FacilitatorAddress, nullptr, 0))
    {
        Report(Format("Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str()));
        return -3;
    }
    m_AwaitingPunchthrough = true;
    NetworkInfo("Running as client. No player ID set yet.");
    return 0;
}

// Returns as soon as the pings are out. The first pong from a listed address makes HandlePong
// connect; a silence longer than kPongWaitSeconds makes UpdateNatAndPings broadcast the failure.
int NetworkManager::ConnectToFirstAnswering(const std::vector<std::string>& hosts, uint16_t port,
                                            const char* password)
{
    if (!EnsurePeer())
    {
        Report("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return -3;
    }
    m_PongCandidates.clear();
    for (const std::string& host : hosts)
    {
        SystemAddress address;
        if (!address.SetAddress(host.c_str()))
            continue;
        address.port = port;
        if (m_Peer->Ping(host.c_str(), port))
            m_PongCandidates.push_back(address);
    }
    if (m_PongCandidates.empty())
    {
        Report("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return -3;
    }
    m_ServerPassword = password != nullptr ? password : "";
    m_AwaitingPong = true;
    m_PongWaitStart = std::time(nullptr);
    return 0;
}

// ---------------------------------------------------------------------------
// Packets

bool NetworkManager::NatClientInit(const SystemAddress& sender)
{
    // True means that the connection was the facilitator's and is dealt with; false leaves it to
    // the caller. False also covers the facilitator on a peer that neither uses NAT nor is a
    // server.
    if (sender != m_FacilitatorAddress)
        return false;
    if (m_UseNat)
    {
        NetworkInfo(Format("Connected to facilitator at %s\n", sender.ToString().c_str()));
        if (m_PeerType == kServer)
            return true;
        NetworkInfo(Format("Doing NAT punch through to %s using %s\n", m_NATTargetGUID.ToString().c_str(),
                           sender.ToString().c_str()));
        m_Peer->OpenNAT(m_NATTargetGUID, sender);
        return true;
    }
    if (m_PeerType == kServer)
    {
        NetworkInfo(Format("Connected to facilitator at %s\n", sender.ToString().c_str()));
        return true;
    }
    return false;
}

bool NetworkManager::HandleServiceDisconnection(const SystemAddress& sender)
{
    // True tells the caller that the lost peer was a service and needs no more handling. For these
    // two nothing is logged and nothing is reconnected.
    if (m_PeerType == kServer && (sender == m_MasterServerAddress || sender == m_PreviousFacilitatorAddress))
        return true;
    if (sender == m_ConnectionTesterAddress)
        return true;
    // A running server contacts its current facilitator again at once; on a client the same loss
    // gives false and goes back to the caller.
    if (m_PeerType == kServer && sender == m_FacilitatorAddress)
    {
        if (ConnectToService(m_FacilitatorAddress, nullptr, 0))
            LogString("Connection lost to NAT facilitator, reconnecting.\n");
        else
            Report(Format("Failed to reconnect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str()));
        return true;
    }
    return false;
}

void NetworkManager::HandleNatPacket(uint8_t id)
{
    const SystemAddress sender = m_Packet->systemAddress;
    BitStream in(m_Packet->data, m_Packet->length);
    in.IgnoreBits(8);
    // Within the cases, return ends a message that was dealt with, and break leads to the log line
    // at the end for one that was not expected.
    switch (id)
    {
    case ID_NAT_TARGET_NOT_CONNECTED:
    case ID_NAT_CONNECTION_TO_TARGET_LOST: {
        // Only the facilitator speaks of targets.
        PeerGUID target;
        if (sender != m_FacilitatorAddress || !in.ReadU64(target.g))
            break;
        if (id == ID_NAT_TARGET_NOT_CONNECTED)
            Report(Format("NAT target %s not connected to NAT facilitator %s\n", target.ToString().c_str(),
                          sender.ToString().c_str()));
        else
            Report(Format("Connection to target %s lost\n", target.ToString().c_str()));
        // Ends the wait, so a late success message for this target no longer changes the server
        // address.
        m_AwaitingPunchthrough = false;
        Broadcast(kFailedToConnect, id);
        return;
    }
    case ID_NAT_PUNCHTHROUGH_FAILED: {
        bool asked = false;
        in.ReadBit(asked);
        if (!asked)
        {
            Report(Format("Receiving NAT punchthrough attempt from target %s failed\n", m_Packet->guid.ToString().c_str()));
            return;
        }
        if (!m_AwaitingPunchthrough || m_Packet->guid != m_NATTargetGUID)
            break;
        m_AwaitingPunchthrough = false;
        Report(Format("Initiating NAT punchthrough attempt to target %s failed\n", m_Packet->guid.ToString().c_str()));
        Broadcast(kFailedToConnect, id);
        return;
    }
    case ID_NAT_PUNCHTHROUGH_SUCCEEDED: {
        uint8_t asked = 0;
        in.ReadU8(asked);
        if (asked == 0)
        {
            NetworkInfo(Format("Successfully accepted NAT punchthrough connection from %s\n", sender.ToString().c_str()));
            return;
        }
        // The server address changes only for the target we asked for.
        if (!m_AwaitingPunchthrough || m_Packet->guid != m_NATTargetGUID)
            break;
        // Cleared before the connect, so a second success message for the same target does not
        // start another one.
        m_AwaitingPunchthrough = false;
        NetworkInfo(Format("Successfully performed NAT punchthrough to %s\n", sender.ToString().c_str()));
        m_ServerAddress = sender;
        if (!m_Peer->Connect(sender.ToString(false).c_str(), sender.port, m_ServerPassword.data(),
                             int(m_ServerPassword.size()), kConnectAttempts, kConnectIntervalMs))
            Report("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return;
    }
    default:
        break;
    }
    NetworkError(Format("NAT message %d from %s ignored: it was not expected from that peer", int(id),
                        sender.ToString().c_str()));
}

void NetworkManager::HandlePong()
{
    const SystemAddress sender = m_Packet->systemAddress;
    LogPacket(Format("Received pong from %s", sender.ToString().c_str()));
    if (!m_AwaitingPong)
        return;
    // Only an address this peer pinged may become the server.
    bool pinged = false;
    for (const SystemAddress& candidate : m_PongCandidates)
        pinged = pinged || candidate == sender;
    if (!pinged)
    {
        NetworkError(Format("Pong from %s ignored: that address was not pinged", sender.ToString().c_str()));
        return;
    }
    // The first pinged address to answer wins: with the flag down, slower answers are logged and
    // stop at the test above.
    m_AwaitingPong = false;
    m_PongCandidates.clear();
    // Connect is a method of this same object, so it gets a copy: the characters stay valid even
    // if m_ServerPassword is assigned meanwhile.
    const std::string password = m_ServerPassword;
    Connect(sender.ToString(false).c_str(), sender.port, password.c_str());
}

// ---------------------------------------------------------------------------
// Connection tester and pings

int NetworkManager::TestConnection(bool forceTest, bool natTest)
{
    // Fit for polling: while a test runs, the call returns the status that UpdateNatAndPings
    // refreshes and starts nothing, even if forced.
    if (m_ConnectionTester != nullptr && m_ConnectionTester->IsRunning())
        return m_ConnectionTesterStatus;
    // A finished result, errors included, is returned again until a test is forced; undetermined
    // is the one status that starts a test by itself.
    if (!forceTest && m_ConnectionTesterStatus != ConnectionTester::kUndetermined)
        return m_ConnectionTesterStatus;
    if (!ResolveInto(m_ConnectionTesterAddress, m_ConnectionTesterHost))
    {
        Report(Format("Cannot resolve connection tester address %s", m_ConnectionTesterHost.c_str()));
        m_ConnectionTesterStatus = ConnectionTester::kError;
        return m_ConnectionTesterStatus;
    }
    // Destroyed first: with the second reset alone, the new tester would be constructed while the
    // old one still existed.
    m_ConnectionTester.reset();
    m_ConnectionTester.reset(new ConnectionTester(*this, m_ConnectionTesterAddress));
    m_ConnectionTester->Start(natTest ? ConnectionTester::kNatTypeTest : ConnectionTester::kPortTest);
    m_ConnectionTesterStatus = m_ConnectionTester->Update();
    return m_ConnectionTesterStatus;
}

bool NetworkManager::HavePublicAddress() const
{
    // Not in the private ranges (10/8, 172.16/12, 192.168/16) nor loopback.
    SystemAddress local;
    if (!local.SetAddress(GetLocalIP().c_str()))
        return false;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&local.binaryAddress);
    // The mask keeps the upper four bits of the second number and so covers 16 to 31: 172.20 gives
    // 20 & 0xF0 = 16 and is private, 172.32 gives 32 and is not. Addresses starting with 0 and the
    // link-local 169.254 are excluded too.
    const bool privateRange = b[0] == 10 || b[0] == 127 || b[0] == 0 || (b[0] == 172 && (b[1] & 0xF0) == 16) ||
                              (b[0] == 192 && b[1] == 168) || (b[0] == 169 && b[1] == 254);
    return !privateRange;
}

void NetworkManager::QueuePing(PingTime& ping)
{
    // The queue holds a reference of its own while the ping waits; ReleaseQueuedPings gives it
    // back for pings that were not started.
    ping.Retain();
    m_PingQueue.push_back(&ping);
}

void NetworkManager::UpdateNatAndPings()
{
    if (m_AwaitingPong && std::time(nullptr) - m_PongWaitStart > kPongWaitSeconds)
    {
        m_AwaitingPong = false;
        m_PongCandidates.clear();
        NetworkError("Unable to connect internally to NAT target(s), no response.");
        Broadcast(kFailedToConnect, -5);
    }
    if (m_ConnectionTester != nullptr)
        m_ConnectionTesterStatus = m_ConnectionTester->Update();
    if (!m_PingQueue.empty() && !m_PingRunning)
    {
        // m_PingRunning is false, so the last worker is done, but its thread is still joinable;
        // assigning a new thread over it without the join would call std::terminate.
        if (m_PingThread.joinable())
            m_PingThread.join();
        PingTime* ping = m_PingQueue.front();
        m_PingQueue.pop_front();
        // Set before the thread exists: set afterwards, it could overwrite the false of a worker
        // that finished quickly, and no further ping would start.
        m_PingRunning = true;
        // The queue's reference passes to the worker.
        m_PingThread = std::thread([this, ping] {
            PingWorker(ping);
            m_PingRunning = false;
        });
    }
}

void NetworkManager::StopPings()
{
    // Waits for the running ping, which is not interrupted. The worker uses the manager through
    // the captured this, so it must have ended before the manager goes away.
    if (m_PingThread.joinable())
        m_PingThread.join();
}

void NetworkManager::ReleaseQueuedPings()
{
    for (PingTime* ping : m_PingQueue)
        ping->Release();
    m_PingQueue.clear();
}

int NetworkManager::GetAveragePing(int playerID) const
{
    return m_Peer->GetAveragePing(PlayerIDToAddress(playerID));
}

int NetworkManager::GetLastPing(int playerID) const
{
    return m_Peer->GetLastPing(PlayerIDToAddress(playerID));
}
