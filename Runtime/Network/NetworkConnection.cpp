// The network manager's frame: packet dispatch, the connection handshake,
// disconnections and the state sends.

#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/ConnectionTester.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

using namespace PeerKit;

namespace
{
// One set of start options for the whole process, shared by all managers; g_StartPending makes
// them apply once.
NetworkManager::StartOptions g_StartOptions;
bool g_StartPending = false;
NetworkManager::StartOutcomeHandler g_StartOutcome = nullptr;

bool StartsAClient()
{
    return !g_StartOptions.connectHost.empty() || !g_StartOptions.connectGUID.empty();
}
} // namespace

void NetworkManager::SetStartOptions(const StartOptions& options)
{
    g_StartOptions = options;
    // Port 0 counts as a request to serve, and a negative port means none. A register type alone
    // does not count, as registering needs a server started by the same options.
    g_StartPending = options.serverPort >= 0 || !options.connectHost.empty() || !options.queryType.empty() ||
                     !options.connectGUID.empty();
}

void NetworkManager::SetStartOutcomeHandler(StartOutcomeHandler handler)
{
    g_StartOutcome = handler;
}

// A run that serves or joins goes on after its query is answered.
void NetworkManager::StartQueryAnswered()
{
    // Reports success (0) only for a run whose whole purpose was the query. With a server port or
    // a connect target set, the answer is just one step and the run continues.
    if (g_StartOutcome != nullptr && !g_StartOptions.queryType.empty() && g_StartOptions.serverPort < 0 && !StartsAClient())
        g_StartOutcome(0);
}

// Reports failure (1) whatever the options are; the callers decide beforehand whether the failure
// ends the run.
void NetworkManager::StartConnectionFailed()
{
    if (g_StartOutcome != nullptr)
        g_StartOutcome(1);
}

namespace
{
// The player's master-server options: register the running server, or log the
// host list of a game type.
void StartMasterServerUse(const NetworkManager::StartOptions& options)
{
    if (options.registerType.empty() && options.queryType.empty())
        return;
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    if (master == nullptr)
    {
        ErrorString("The master server options need the master server interface, which the player has not made");
        return;
    }
    // Has to come before the calls below: changing the address disconnects and drops any waiting
    // registration or query.
    if (!options.masterHost.empty())
        master->SetAddress(options.masterHost, uint16_t(options.masterPort));
    master->SetLogReplies(true);
    // When both options are given, the two calls share one connection attempt. Once it is
    // accepted, the registration is sent first and the query after it.
    if (!options.registerType.empty())
        master->RegisterHost(options.registerType, options.registerName, "");
    if (!options.queryType.empty())
        master->QueryHostList(options.queryType);
}
} // namespace

// Runs before the server or client is started, because ClientInit chooses between the direct and
// the proxied handshake by m_UseProxy. A port of zero or less selects the default port of the
// service.
void NetworkManager::ApplyServiceOptions(const StartOptions& options)
{
    if (!options.proxyHost.empty())
    {
        SetProxyAddress(options.proxyHost, uint16_t(options.proxyPort > 0 ? options.proxyPort : NatServices::kProxyPort));
        SetProxyPassword(options.proxyPassword);
        SetUseProxy(true);
    }
    if (!options.facilitatorHost.empty())
        SetFacilitatorAddress(options.facilitatorHost,
                              uint16_t(options.facilitatorPort > 0 ? options.facilitatorPort : NatServices::kFacilitatorPort));
}

void NetworkManager::NetworkUpdate()
{
    // Only the manager in the managers table consumes the options; another instance leaves them
    // pending for it.
    if (g_StartPending && this == GetNetworkManagerPtr())
    {
        // Cleared before anything is tried, so a start that fails is not repeated each frame.
        g_StartPending = false;
        ApplyServiceOptions(g_StartOptions);
        // A server port wins over both connect targets. Without one, the GUID is tried first, and
        // the host is used if no GUID is set or ConnectByGUID returns an error at once.
        if (g_StartOptions.serverPort >= 0)
        {
            // The server player's operator reads who came, left or was refused.
            SetLogConnections(true);
            SetIncomingPassword(g_StartOptions.password);
            if (InitializeServer(g_StartOptions.maxConnections, uint16_t(g_StartOptions.serverPort), nullptr,
                                 g_StartOptions.useNat) == 0)
                LogString(Format("Network server listening on port %d, GUID %s", int(GetLocalPort()),
                                 GetLocalGUID().c_str()));
        }
        else if (!g_StartOptions.connectGUID.empty() &&
                 ConnectByGUID(g_StartOptions.connectGUID, g_StartOptions.password.c_str()) == 0)
            LogString(Format("Connecting to %s through the facilitator", g_StartOptions.connectGUID.c_str()));
        else if (!g_StartOptions.connectHost.empty() &&
                 Connect(g_StartOptions.connectHost.c_str(), uint16_t(g_StartOptions.connectPort),
                         g_StartOptions.password.c_str()) == 0)
            LogString(Format("Connecting to %s:%d", g_StartOptions.connectHost.c_str(), g_StartOptions.connectPort));
        // Comes after the server start, because RegisterHost refuses a host whose server is not
        // running yet.
        StartMasterServerUse(g_StartOptions);
    }
    UpdateNatAndPings();
    // A frame takes the packets that arrived, but for a bounded time: what a
    // flood leaves waits for the next frame (the peer layer bounds the wait).
    const uint64_t start = GetTime();
    // The packet is kept in a member because the handlers read it from there. While the message
    // queue is stopped nothing is received here, and arriving packets stay with the peer.
    m_Packet = m_MessageQueueRunning ? m_Peer->Receive() : nullptr;
    while (m_Packet != nullptr)
    {
        ProcessPacket(NetworkMessage::PacketID(m_Packet->data, m_Packet->length));
        m_Peer->DeallocatePacket(m_Packet);
        m_Packet = nullptr;
        // Tested after a packet is handled, so at least one gets through per frame even if it uses
        // up the whole budget. The queue flag is read again because a handler may have stopped the
        // queue.
        if (!m_MessageQueueRunning || GetTime() - start >= kPacketTimeBudgetMs)
            break;
        m_Packet = m_Peer->Receive();
    }
    // Handling a packet may have closed the peer, so this is tested after the loop rather than
    // before it.
    if (!m_Peer->IsActive())
        return;
    ContinueReplays();
    SendStates();
}

// Dispatches one packet without the receive loop. The caller keeps ownership, as nothing is
// deallocated here. m_Packet ends up null and an earlier value is not restored.
void NetworkManager::HandlePacket(Packet& packet)
{
    m_Packet = &packet;
    ProcessPacket(NetworkMessage::PacketID(packet.data, packet.length));
    m_Packet = nullptr;
}

void NetworkManager::SendStates()
{
    const double now = double(GetTime()) / 1000.0;
    // At a rate of 15 a send is due once more than about 0.067 seconds have passed. A rate of 0
    // makes the interval infinite and so stops state sends. With no players the time is not
    // advanced, so the first one to join is served without a wait.
    if (!(m_LastSendTime + 1.0 / m_Sendrate < now) || m_Players.empty())
        return;
    const SystemAddress self = GetLocalAddress();
    for (size_t i = 0; i < m_SyncViews.size(); ++i)
    {
        NetworkView& view = *m_SyncViews[i];
        const uint32_t group = view.GetGroup();
        // The test for 32 has to come first, as shifting a 32-bit value by its width or more is
        // undefined. Group 3 is checked against bit value 8.
        if (group >= 32 || (m_SendingGroups & (1u << group)) == 0)
            continue;
        // The server passes on the state of all views that get this far, leaving out the owner,
        // who produced it. A client sends only the views it owns, and only to the server.
        if (m_PeerType == kServer)
            view.SendToAllButOwner();
        else if (m_PeerType == kClient && view.GetOwnerAddress() == self)
            view.SendState(m_ServerAddress, false);
    }
    m_LastSendTime = now;
}

// The gated flag only chooses how the text is reported. The script event carries the packet id as
// its reason in both cases.
void NetworkManager::ReportConnectFailure(uint8_t id, const std::string& text, bool gated)
{
    if (gated)
        NetworkError(text);
    else
        Report(text);
    Broadcast(kFailedToConnect, id);
    // The player asked to join and cannot: its run fails.
    if (StartsAClient() && m_PeerType != kClient)
        StartConnectionFailed();
}

// Reads the packet from m_Packet, which has to be set by the caller; the id is passed separately
// because the callers work it out with PacketID.
void NetworkManager::ProcessPacket(uint8_t id)
{
    const SystemAddress sender = m_Packet->systemAddress;
    const std::string from = sender.ToString();
    // A connection event (a disconnection above all) is the peer layer's
    // word: a peer that sends one as data cannot end or reopen its record.
    if (PeerKit::IsPeerLayerMessage(id) && !m_Packet->peerEvent)
    {
        NetworkError(Format("Malformed message %d from %s: only the peer layer sends it", int(id), from.c_str()));
        return;
    }
    switch (id)
    {
    case 1:
        return;
    case ID_RPC:
        // A null result means the call was handled; otherwise it is the error text. It is passed
        // as an argument to "%s" so that a percent sign in it is not taken for a format.
        if (const char* error = m_Peer->HandleRPCPacket(m_Packet->data, m_Packet->length, sender))
            NetworkError(Format("%s", error));
        return;
    case ID_CONNECTION_REQUEST_ACCEPTED:
        // Acceptance can come from a game server, the proxy or a NAT service; ClientInit tells
        // them apart by the sender's address.
        ClientInit();
        return;
    case ID_CONNECTION_ATTEMPT_FAILED:
        ReportConnectFailure(id, Format("The connection request to %s failed. Are you sure the server can be connected to?", from.c_str()), false);
        return;
    case ID_ALREADY_CONNECTED:
        ReportConnectFailure(id, Format("Failed to connect to %s because this system is already connected. This can occur when the network connection is disconnected too quickly for the remote system to receive the disconnect notification, for example when using Network.Disconnect(0).", from.c_str()), true);
        return;
    case ID_NEW_INCOMING_CONNECTION:
        // A connection coming in from the tester proves that this machine can be reached from
        // outside, so it completes the test and is not treated as a player.
        if (sender == m_ConnectionTesterAddress && m_ConnectionTester != nullptr)
        {
            m_ConnectionTesterStatus = ConnectionTester::kPublicReachable;
            m_ConnectionTester->Finish(ConnectionTester::kPublicReachable);
        }
        else if (m_PeerType == kServer)
            NetworkInfo(Format("New connection established (%s)", from.c_str()));
        else
        {
            // A peer that is not a server has no use for incoming players, so the connection is
            // closed rather than left open.
            m_Peer->CloseConnection(sender, true);
            NetworkError("New incoming connection but not a server.");
        }
        return;
    case ID_NO_FREE_INCOMING_CONNECTIONS:
        ReportConnectFailure(id, "The system we attempted to connect to is not accepting new connections.", false);
        return;
    case ID_DISCONNECTION_NOTIFICATION:
    case ID_CONNECTION_LOST:
        HandleDisconnection(id);
        return;
    case ID_RSA_PUBLIC_KEY_MISMATCH:
        ReportConnectFailure(id, "We preset an RSA public key which does not match what the system we connected to is using.", false);
        return;
    case ID_CONNECTION_BANNED:
        ReportConnectFailure(id, "We are banned from the system we attempted to connect to.", false);
        return;
    case ID_INVALID_PASSWORD:
        // With a proxy in use, the sender's address tells whether the proxy or the game server
        // refused the password, so the user learns which one to correct.
        ReportConnectFailure(id, m_UseProxy && sender == m_ProxyAddress
            ? "The proxy server is using a password and has refused our connection because we did not set it correctly."
            : "The remote system is using a password and has refused our connection because we did not set the correct password.", false);
        return;
    case ID_MODIFIED_PACKET:
        Report("A packet has been tampered with in transit.");
        return;
    case ID_INCOMING_CONNECTION_REFUSED:
        ReportRefusedConnection();
        return;
    case ID_PONG:
        HandlePong();
        return;
    case ID_NAT_TARGET_NOT_CONNECTED:
    case ID_NAT_CONNECTION_TO_TARGET_LOST:
    case ID_NAT_PUNCHTHROUGH_FAILED:
    case ID_NAT_PUNCHTHROUGH_SUCCEEDED:
        HandleNatPacket(id);
        return;
    case NetworkMessage::kStateUpdate:
    case NetworkMessage::kInitialState:
        // The whole packet is loaded, id included, because ReceiveStateUpdate reads the stamp and
        // id itself.
        m_Scratch = BitStream(m_Packet->data, m_Packet->length);
        ReceiveStateUpdate(sender);
        return;
    case NetworkMessage::kSetPlayerID:
        ReceivePlayerID();
        return;
    case NetworkMessage::kRemoveRPCs:
        ReceiveRemoveRPCs();
        return;
    case NetworkMessage::kClientInit:
        m_Scratch = BitStream(m_Packet->data, m_Packet->length);
        // Skips the one-byte id, so that ClientConnected starts at the protocol version. The
        // unassigned address marks the client as directly connected.
        m_Scratch.IgnoreBits(8);
        ClientConnected(UNASSIGNED_SYSTEM_ADDRESS);
        return;
    case NetworkMessage::kRelayedFromProxy:
        HandleRelayedFromProxy();
        return;
    case NetworkMessage::kProxyInit:
        HandleProxyInit();
        return;
    default:
        NetworkError(Format("Unhandled message %d from %s", int(m_Packet->data[0]), from.c_str()));
        return;
    }
}

// ---------------------------------------------------------------------------
// Handshake

void NetworkManager::ClientInit()
{
    const SystemAddress sender = m_Packet->systemAddress;
    // True means the sender was one of the NAT services and has been dealt with; the game
    // handshake below must not run for it.
    if (NatClientInit(sender))
        return;
    const bool fromProxy = sender == m_ProxyAddress;
    // A server that reaches the proxy announces itself there. A client does not take this branch
    // and continues with its own init below.
    if (fromProxy && m_PeerType == kServer)
    {
        if (!m_UseProxy)
        {
            Report("Connected to proxy server but proxy support not enabled.");
            return;
        }
        // Our proxy checks relayed clients against the server's password.
        BitStream init;
        NatServices::WriteProxyServerInit(init, m_Peer->GetIncomingPassword());
        if (!m_Peer->Send(init, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ProxyAddress, false))
            Report("Failed to send server init to proxy server.");
        else
            NetworkInfo(Format("Sending init req. to proxy server at %s", m_ProxyAddress.ToString().c_str()));
        return;
    }
    m_Scratch.Reset();
    SystemAddress target = sender;
    // Through a proxy the init names the real server and its password but is sent to the proxy.
    // m_ServerAddress keeps the real address until ReceivePlayerID replaces it.
    if (m_UseProxy)
    {
        NetworkMessage::ProxyClientInit init;
        init.server = m_ServerAddress;
        init.password = m_ServerPassword;
        init.useNat = m_UseNat;
        init.Write(m_Scratch);
        NetworkInfo(Format("Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str()));
        target = m_ProxyAddress;
    }
    else
    {
        NetworkMessage::WriteClientInit(m_Scratch);
        // Taken from the accepting sender, so that later messages to the server go to the address
        // that really answered.
        m_ServerAddress = sender;
    }
    if (!m_Peer->Send(m_Scratch, HIGH_PRIORITY, RELIABLE_ORDERED, 0, target, false))
        Report("Failed to send client init to server.");
    NetworkInfo(Format("Connected to %s\n", sender.ToString().c_str()));
}

// Makes a connection into a player: checks it, stores a record, sends the player ID with view ID
// batches, then the buffered RPCs and the script event. An unassigned origin means a direct
// client; any other value is a client behind the proxy.
void NetworkManager::ClientConnected(const SystemAddress& origin)
{
    const SystemAddress sender = m_Packet->systemAddress;
    const bool relayed = origin != UNASSIGNED_SYSTEM_ADDRESS;
    // The record holds the client's own address even when relayed, while replies go to sender,
    // which is then the proxy.
    const SystemAddress address = relayed ? origin : sender;
    // Only a server takes players, and each connection only once.
    if (m_PeerType != kServer)
    {
        NetworkError(Format("Client init from %s ignored: this peer is not a server", address.ToString().c_str()));
        return;
    }
    // A second record for the same address would make lookups by address ambiguous, so a repeated
    // init is refused and the first record stays.
    if (FindPlayerByAddress(address) != nullptr)
    {
        NetworkError(Format("Client init from %s ignored: that player is already connected", address.ToString().c_str()));
        LogConnection(Format("Refused a second registration from %s: it is connected as a player already",
                             address.ToString().c_str()));
        return;
    }
    // The connection is a player's: the peer layer keeps it.
    if (!relayed)
        m_Peer->ConfirmConnection(sender);
    // m_Scratch stands after the 131 (and for a relayed one, the proxy version).
    uint32_t protocol = 0;
    m_Scratch.ReadU32(protocol);
    NetworkLog(Format("Network protocol version %d connected", int(protocol)));

    NetworkPlayerRecord record;
    // Player IDs count upward and are not handed back when a player leaves, unlike scope indices,
    // so an old ID does not come to mean a new player.
    record.playerID = ++m_HighestPlayerID;
    record.scopeIndex = GetFreeScopeIndex();
    record.address = address;
    record.relayed = relayed;
    record.initialized = true;
    record.guid = m_Peer->GetGuidFromSystemAddress(sender).ToString();
    m_Players.push_back(record);

    // From here the buffer holds the reply, so everything needed from the client's message has to
    // be read before this.
    m_Scratch.Reset();
    if (relayed)
    {
        NetworkInfo(Format("Registering new proxied client %s", origin.ToString().c_str()));
        // The packet travels to the proxy, so the client it is meant for is written in front of
        // the actual message.
        m_Scratch.WriteU8(NetworkMessage::kProxyServerMessage);
        origin.Write(m_Scratch);
    }
    NetworkMessage::SetPlayerID reply;
    reply.serverPlayer = m_PlayerID;
    reply.clientPlayer = record.playerID;
    reply.batchSize = m_ViewIDAllocator.GetBatchSize();
    // Rounds up to whole batches: a minimum of 100 with batches of 50 gives 99 / 50 + 1 = 2, and
    // 101 gives 3. The loop below also stops at the number one message can hold.
    const int batches = (m_MinimumAllocatableViewIDs - 1) / reply.batchSize + 1;
    for (int i = 0; i < batches && i < int(NetworkMessage::kMaxBatchesPerMessage); ++i)
        reply.batches.push_back(m_ViewIDAllocator.AllocateBatch(record.playerID));
    reply.Write(m_Scratch);
    NetworkLog(Format("Allocated %d batches of size %d for player %d", int(reply.batches.size()), reply.batchSize, record.playerID));
    if (m_Peer->Send(m_Scratch, HIGH_PRIORITY, RELIABLE_ORDERED, 0, sender, false))
        NetworkInfo(Format("Sent initalization to player %d", record.playerID));
    else
        Report("Failed to send initialization message to new client");
    LogConnection(Format("Player %d connected from %s%s", record.playerID, address.ToString().c_str(),
                         relayed ? " through the relay proxy" : ""));
    // Runs after the player ID message has been sent, and the script event comes last, when the
    // record and its view IDs are in place.
    SendBufferedRPCs(record);
    Broadcast(kPlayerConnected, record.playerID);
}

// Returns the lowest free index, or adds one at the end: used, free, used gives 1, and three used
// entries give 3. Reusing indices keeps the per-view tables small.
int NetworkManager::GetFreeScopeIndex()
{
    int index = -1;
    for (size_t i = 0; i < m_UsedScopeIndices.size(); ++i)
        if (!m_UsedScopeIndices[i])
        {
            index = int(i);
            break;
        }
    if (index < 0)
    {
        index = int(m_UsedScopeIndices.size());
        m_UsedScopeIndices.push_back(false);
    }
    m_UsedScopeIndices[size_t(index)] = true;
    for (NetworkView* view : m_AllViews)
    {
        // The index may have belonged to a player who left. Without this reset the views would
        // still count their initial state as sent, and the new player would start without it.
        view->SetInitialStateSent(index, false);
        view->SetScope(index, true);
    }
    return index;
}

void NetworkManager::ReceivePlayerID()
{
    // Only the server we connected to assigns our player ID, and only once.
    if (m_PeerType != kDisconnected || !IsFromServer(m_Packet->systemAddress))
    {
        NetworkError(Format("Player ID message from %s ignored", m_Packet->systemAddress.ToString().c_str()));
        return;
    }
    BitStream in(m_Packet->data, m_Packet->length);
    NetworkMessage::SetPlayerID message;
    if (!message.Read(in))
    {
        NetworkError(Format("Malformed player ID message from %s", m_Packet->systemAddress.ToString().c_str()));
        return;
    }
    m_PlayerID = message.clientPlayer;
    // The allocator is given the new player ID, so m_PlayerID is set before this, and the received
    // batches can be fed in only after it.
    m_ViewIDAllocator.Initialize(message.batchSize, m_MinimumAllocatableViewIDs, message.serverPlayer, m_PlayerID);
    for (uint32_t batch : message.batches)
        m_ViewIDAllocator.FeedAvailableBatch(batch);
    NetworkPlayerRecord server;
    server.playerID = message.serverPlayer;
    // On a client the server is the one other player, so it takes scope index 0, which is marked
    // as used below.
    server.scopeIndex = 0;
    server.address = m_Packet->systemAddress;
    m_Players.push_back(server);
    if (m_UsedScopeIndices.empty())
        m_UsedScopeIndices.push_back(true);
    // Set before the event goes out, so that scripts handling it already find a connected client.
    // It also makes a second player ID message fail the test at the top.
    m_PeerType = kClient;
    m_SendingGroups = 0xFFFFFFFFu;
    // The real server's address was needed only for the init. From now on state is sent to the
    // proxy, which stands in for the server.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    Broadcast(kConnectedToServer, 0);
    NetworkInfo(Format("Set player ID to %d\n", m_PlayerID));
    if (StartsAClient())
        LogString(Format("Network client joined %s as player %d", m_Packet->systemAddress.ToString().c_str(), m_PlayerID));
}

// ---------------------------------------------------------------------------
// Disconnection

void NetworkManager::HandleDisconnection(uint8_t id)
{
    const SystemAddress sender = m_Packet->systemAddress;
    // The services are sorted out first, then the proxy. Any sender left after that is a player on
    // a server, or the server itself on a client.
    if (HandleServiceDisconnection(sender))
        return;
    if (m_UseProxy && sender == m_ProxyAddress)
    {
        NetworkLog(Format("Lost connection to proxy server at %s", sender.ToString().c_str()));
        ProxyLost(id);
        return;
    }
    if (m_PeerType == kServer)
    {
        NetworkInfo(Format("A client has disconnected from this server. Player ID %d, IP %s",
                           AddressToPlayerID(sender), sender.ToString().c_str()));
        // Only a lost connection and an orderly disconnection arrive here, so one comparison is
        // enough to choose the wording.
        ClientDisconnected(sender, id == ID_CONNECTION_LOST ? "lost its connection" : "left");
        return;
    }
    LogString("The server has disconnected from the client. Most likely the server has shut down.");
    ServerDisconnected(id);
}

void NetworkManager::ProxyLost(uint8_t id)
{
    if (m_PeerType == kClient)
    {
        Broadcast(kDisconnectedFromServer, id);
        return;
    }
    if (m_PeerType != kServer)
        return;
    // Every player relayed to this server left with the proxy: no state goes
    // out to them any more.
    std::vector<SystemAddress> relayed;
    // The addresses are gathered first because ClientDisconnected erases from m_Players, which
    // would invalidate an iterator running over it.
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.relayed)
            relayed.push_back(player.address);
    if (!relayed.empty())
        LogConnection(Format("The relay proxy at %s is gone, and with it %d relayed players",
                             m_Packet->systemAddress.ToString().c_str(), int(relayed.size())));
    for (const SystemAddress& address : relayed)
        if (FindPlayerByAddress(address) != nullptr)
            ClientDisconnected(address, "left with the relay proxy");
    m_RelayPort = 0;
}

// The record stays in the table during the event, marked as disconnecting, so scripts can still
// look the player up. It is erased only afterwards.
void NetworkManager::ClientDisconnected(const SystemAddress& address, const char* how)
{
    const int id = AddressToPlayerID(address);
    if (id == -1)
    {
        Report("A client which was not in the connected player list disconnected. ???");
        return;
    }
    LogConnection(Format("Player %d (%s) %s", id, address.ToString().c_str(), how));
    FindPlayer(id)->disconnecting = true;
    Broadcast(kPlayerDisconnected, id);
    // Scripts may have changed the table meanwhile: look the record up again.
    for (auto it = m_Players.begin(); it != m_Players.end(); ++it)
        if (it->address == address)
        {
            // Frees the slot for GetFreeScopeIndex to hand out again. The bounds test guards
            // against an index that is unset or no longer within the table.
            if (it->scopeIndex >= 0 && size_t(it->scopeIndex) < m_UsedScopeIndices.size())
                m_UsedScopeIndices[size_t(it->scopeIndex)] = false;
            // Erasing invalidates the iterator, so the loop has to be left right after this.
            m_Players.erase(it);
            DropReplay(address);
            break;
        }
}

void NetworkManager::ServerDisconnected(int reason)
{
    // Sent before the state is cleared, so handlers can still read the player list and see the
    // peer as a client.
    Broadcast(kDisconnectedFromServer, reason);
    m_PeerType = kDisconnected;
    m_Players.clear();
}

// Why the peer layer refused or dropped a connection to this server.
void NetworkManager::ReportRefusedConnection()
{
    // The reason is the second byte of the packet. A packet of one byte carries none, so 0 is used
    // instead of reading past its end.
    const uint8_t reason = m_Packet->length > 1 ? m_Packet->data[1] : 0;
    const char* why = reason == ID_INVALID_PASSWORD                 ? "it gave a wrong password"
                      : reason == ID_NO_FREE_INCOMING_CONNECTIONS   ? "the server is full"
                      : reason == ID_ALREADY_CONNECTED              ? "it is connected already"
                      : reason == ID_INCOMPATIBLE_PROTOCOL_VERSION  ? "it speaks another protocol version"
                      : reason == ID_MODIFIED_PACKET                ? "its hello was malformed"
                      : reason == ID_CONNECTION_ATTEMPT_FAILED      ? "it did not complete the connection in time, or sent no client init"
                                                                    : "for an unknown reason";
    LogConnection(Format("Refused a connection from %s: %s", m_Packet->systemAddress.ToString().c_str(), why));
}

// ---------------------------------------------------------------------------
// State updates

void NetworkManager::ReceiveStateUpdate(const SystemAddress& sender)
{
    double seconds = -1.0;
    uint8_t id = 0;
    NetworkViewID viewID;
    // Read in wire order: the stamp and id first, then the view ID. If the first part fails, the
    // second is not attempted.
    if (!NetworkMessage::ReadStampAndID(m_Scratch, seconds, id) || !viewID.Read(m_Scratch))
    {
        NetworkError(Format("Malformed state update from %s", sender.ToString().c_str()));
        return;
    }
    // This is -1 when the sender is not in the player table.
    const int senderPlayer = AddressToPlayerID(sender);
    NetworkView* view = ViewIDToNetworkView(viewID);
    if (view == nullptr)
    {
        NetworkError(Format("Received state update for view id' %s' but the NetworkView doesn't exist", viewID.ToString().c_str()));
        return;
    }
    // Disabling a group for a sender is a normal setting, so this is reported as information
    // rather than as an error.
    if (!IsReceivingEnabled(sender, view->GetGroup()))
    {
        NetworkInfo(Format("Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                           viewID.ToString().c_str(), int(view->GetGroup())));
        return;
    }
    if (m_PeerType == kClient)
    {
        if (view->GetOwnerAddress().binaryAddress != 0)
        {
            NetworkError("State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        // Clients do not take state from one another; it has to come through the server, which
        // checks ownership first.
        if (!IsFromServer(sender))
        {
            NetworkError(Format("State update was received from someone else than the server. Packet was ignored. Sender was %s", sender.ToString().c_str()));
            return;
        }
    }
    else if (!MayAct(sender, viewID))
    {
        // A server takes state for a view only from the player that owns it.
        NetworkError(Format("State update for view '%s' from player %d, who does not own it. Packet was ignored.",
                            viewID.ToString().c_str(), senderPlayer));
        return;
    }
    NetworkMessageInfo info;
    info.timestamp = seconds;
    info.sender = senderPlayer;
    info.viewID = viewID;
    // Receives the rest of m_Scratch, now placed at the start of the state data, with the id that
    // tells an initial state from an ordinary update.
    view->UnpackState(m_Scratch, info, id);
}
