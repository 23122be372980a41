/*
 * Keeps one connection to a master server, over a peer separate from the game's own, to publish a
 * host's row and fetch host lists. RegisterHost and QueryHostList send at once when connected;
 * otherwise they start connecting and leave a pending flag, which ProcessPacket acts on when the
 * connection is accepted. NetworkUpdate has to run regularly, as it drains the peer, resends a
 * changed row and closes an idle connection. m_Cells holds the last announced values, so clearing
 * it makes the next comparison count as a change. Results go out as script events through Raise.
 */
#include "Runtime/Network/MasterServerInterface.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <arpa/inet.h>
#include <cmath>
#include <cstring>

using namespace PeerKit;
using namespace HostTable;

const char* const MasterServerInterface::kDefaultHost = "127.0.0.1";

namespace
{
// SendRow and SendQuery both write these three bytes right after the message id, so a change here
// alters both requests together.
const uint8_t kProtocolTag[3] = {2, 0, 0};
// Index i here, in kCellTypes and in the two value arrays of UpdateHostData describes the same
// column. In a received row the same column sits at i + 4, so "Port" at 6 is read from row[10];
// reordering one place means reordering them all.
const char* const kCellNames[8] = {
    "NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment"};
const CellType kCellTypes[8] = {kNumber, kText, kNumber, kNumber, kNumber, kBinary, kNumber, kText};
// Seconds that must pass after the last sent row before RegisterHost accepts another call.
constexpr double kRegisterInterval = 2.0;
// Seconds without a query after which NetworkUpdate closes the peer, provided no host is
// registered or waiting to be.
constexpr double kQueryIdleSeconds = 20.0;

double Now()
{
    return double(GetTime()) / 1000.0;
}

// A number cell as an int; false when it is missing, not a number or out of range.
bool ToInt(const Cell& cell, int& value)
{
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined in C++. The fraction is dropped: 3.7 gives 3, while 2147483647.5 is refused. On
    // false, value is left untouched.
    if (!cell.present || cell.type != kNumber || !std::isfinite(cell.number) || cell.number < -2147483648.0 ||
        cell.number > 2147483647.0)
        return false;
    value = int(cell.number);
    return true;
}

bool IsText(const Cell& cell)
{
    return cell.present && cell.type == kText;
}
} // namespace

// The idle clock starts at creation, so a peer opened soon afterwards gets its full idle time
// before NetworkUpdate may close it.
MasterServerInterface::MasterServerInterface(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Peer(Peer::Create()), m_Host(kDefaultHost), m_LastQueryActivity(Now())
{
}

MasterServerInterface::~MasterServerInterface()
{
    // The peer is made in the constructor and owned here, so it is shut down if still running and
    // then destroyed exactly once.
    if (m_Peer->IsActive())
        m_Peer->Shutdown(100);
    Peer::Destroy(m_Peer);
}

// Nothing of its own is stored: the interface's settings are the script's to set.
template<class TransferFunction>
void MasterServerInterface::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

// The manager set explicitly wins; otherwise the global one is looked up on each call, so none is
// cached. The result can be null, and callers have to check it.
NetworkManager* MasterServerInterface::Network() const
{
    return m_Network != nullptr ? m_Network : GetNetworkManagerPtr();
}

void MasterServerInterface::SetAddress(const std::string& host, uint16_t port)
{
    // Setting the same address again must not drop a working connection or a registration that is
    // under way.
    if (host == m_Host && port == m_Port)
        return;
    // Disconnect leaves m_Registered alone, so ResetRegistration is needed as well; otherwise the
    // automatic updates would treat the host as already announced at the new address.
    Disconnect();
    ResetRegistration();
    m_Host = host;
    m_Port = port;
}

// Progress text goes through the network manager and is dropped when there is none. Errors use
// ErrorString directly and do not depend on one.
void MasterServerInterface::Info(const std::string& text) const
{
    if (NetworkManager* network = Network())
        network->NetworkInfo(text);
}

// The message argument indexes kMessages: 0 is the general event, 1 a failed connection, 2 a
// disconnection. Callers pass these as plain numbers, so the array order must stay as it is.
void MasterServerInterface::Raise(int message, int value) const
{
    static const MessageIdentifier* const kMessages[] = {&kMasterServerEvent, &kFailedToConnectToMasterServer,
                                                         &kDisconnectedFromMasterServer};
    const MessageIdentifier& id = *kMessages[message];
    BroadcastToAllGameObjects(id, id.parameterClassId, value);
}

void MasterServerInterface::FailConnection(const std::string& message, int id)
{
    ErrorString(message);
    // Without this, Connect would take the failed attempt for one still running and return true
    // without trying again.
    m_Connecting = false;
    Raise(1, id);
    ResetRegistration();
    // The player's own registration or query cannot be made: its run fails.
    if (m_LogReplies)
        NetworkManager::StartConnectionFailed();
}

// Clears the progress flags but keeps the game type, name, comment and row identifier, which lets
// a reconnect announce the same host again.
void MasterServerInterface::ResetRegistration()
{
    m_ConnectionPending = false;
    m_QueryPending = false;
    m_Registered = false;
}

// True means a message can be sent right now. False means a connection attempt was started, was
// already running or failed at once; m_Connecting tells the caller which, and callers copy it into
// their pending flag.
bool MasterServerInterface::CheckConnection()
{
    if (m_Connected && m_Peer->IsActive())
        return true;
    Connect();
    return false;
}

bool MasterServerInterface::Connect()
{
    // A registration and a query made close together share one attempt: the second caller gets
    // true here and just sets its own pending flag.
    if (m_Connecting)
        return true;
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0))
    {
        ErrorString("Failed to start the peer for the master server.");
        Raise(1, -2);
        return false;
    }
    if (!m_Peer->Connect(m_Host.c_str(), m_Port, nullptr, 0, 12, 500))
    {
        ErrorString("Internal error while attempting to connect to master server\n");
        Raise(1, -5);
        return false;
    }
    Info(Format("Attempting to connect to master server at %s:%d", m_Host.c_str(), int(m_Port)));
    // Set only once the peer has accepted the attempt. After either failure above it stays false,
    // so nothing is left waiting for a reply that cannot come.
    m_Connecting = true;
    return true;
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    // These calls return without an event: a registration is already waiting, or a row went out
    // less than two seconds ago. Automatic updates count too, since SendRow sets m_LastHostUpdate.
    if (m_ConnectionPending || Now() - m_LastHostUpdate < kRegisterInterval)
        return;
    NetworkManager* network = Network();
    if (gameType.empty())
    {
        ErrorString("Empty game type given during host registration, aborting");
        Raise(0, kRegistrationFailedGameType);
        return;
    }
    if (gameName.empty())
    {
        ErrorString("Empty game name given during host registration, aborting");
        Raise(0, kRegistrationFailedGameName);
        return;
    }
    // The row announces the local port and player counts, which mean something only once the
    // server runs, so the server has to be started before this call.
    if (network == nullptr || network->GetLocalPort() == 0 || !network->IsServer())
    {
        ErrorString("It's not possible to register a host until it is running.");
        Raise(0, kRegistrationFailedNoServer);
        return;
    }
    // Stored before the connection check, because ProcessPacket repeats the registration from
    // these members once the connection opens.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    if (!CheckConnection())
    {
        m_ConnectionPending = m_Connecting;
        return;
    }
    // The result is ignored on purpose of an explicit registration: the row is sent even when its
    // values match the last ones, unlike in SendHostUpdate.
    UpdateHostData();
    SendRow();
    // On a server that is not dedicated the host plays too, so it is added to both numbers: 3
    // connected players with a limit of 8 are announced as 4 of 9.
    const int extra = m_DedicatedServer ? 0 : 1;
    network->NetworkLog(Format(
        "Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, \"%s\"",
        network->GetUseNat() ? "" : "non-", m_GameName.c_str(), network->GetPlayerCount() + extra, network->GetPlayerLimit() + extra,
        network->IsPasswordProtected() ? "password protected" : "not password protected", m_Comment.c_str()));
}

// Builds the row afresh and stores it in m_Cells. Returns true only if it differs from the stored
// one; with m_Cells empty the sizes differ (8 against 0), so the first row counts as changed.
bool MasterServerInterface::UpdateHostData()
{
    NetworkManager* network = Network();
    if (network == nullptr)
        return false;
    const int extra = m_DedicatedServer ? 0 : 1;
    // Every address the host has, so that a player finds the one it can reach.
    char slots[kMaxIPs * kIPSlotBytes];
    const int count = GetIPs(slots);
    if (count == 0)
        ErrorString("Could not retrieve internal IP address. Host registration failed.");
    // Built with an explicit length so that zero bytes inside the fixed-size slots are kept;
    // ReadHostList splits the field by the same slot size.
    const std::string ips(slots, size_t(count) * kIPSlotBytes);
    const double numbers[8] = {network->GetUseNat() ? 1.0 : 0.0,
                               0,
                               double(network->GetPlayerCount() + extra),
                               double(network->GetPlayerLimit() + extra),
                               network->IsPasswordProtected() ? 1.0 : 0.0,
                               0,
                               double(network->GetLocalPort()),
                               0};
    // The null entries stand at the number columns and are not dereferenced, because kCellTypes
    // decides below which array is read.
    const std::string* texts[8] = {nullptr, &m_GameName, nullptr, nullptr, nullptr, &ips, nullptr, &m_Comment};
    std::vector<NamedCell> cells(8);
    for (int i = 0; i < 8; ++i)
    {
        cells[i].name = kCellNames[i];
        cells[i].cell.present = true;
        cells[i].cell.type = kCellTypes[i];
        if (kCellTypes[i] == kNumber)
            cells[i].cell.number = numbers[i];
        else
            cells[i].cell.text = *texts[i];
    }
    bool same = cells.size() == m_Cells.size();
    for (size_t i = 0; same && i < cells.size(); ++i)
        same = cells[i].cell == m_Cells[i].cell;
    if (same)
        return false;
    m_Cells.swap(cells);
    return true;
}

void MasterServerInterface::SendRow()
{
    // Restarts both the two-second limit in RegisterHost and the automatic update interval.
    m_LastHostUpdate = Now();
    BitStream out;
    out.WriteU8(ID_DATABASE_UPDATE_ROW);
    out.WriteBytes(kProtocolTag, 3);
    out.WriteString(m_GameType);
    out.WriteU8(1);
    // The bit says whether a row identifier follows. Before the master server has assigned one,
    // m_HostIdentifier is -1 and nothing is written for it.
    out.WriteBit(m_HostIdentifier != -1);
    if (m_HostIdentifier != -1)
        out.WriteU32(uint32_t(m_HostIdentifier));
    out.WriteU8(uint8_t(m_Cells.size()));
    for (const NamedCell& cell : m_Cells)
    {
        out.WriteString(cell.name);
        out.WriteU8(cell.cell.type);
        WriteCell(out, cell.cell);
    }
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_MasterAddress, false);
    // Means that a row was sent, not that the master server confirmed it; the confirmation arrives
    // later as ID_MASTER_SERVER_ROW_ID. It also keeps NetworkUpdate from closing the connection as
    // idle.
    m_Registered = true;
}

void MasterServerInterface::SendHostUpdate()
{
    // The order matters: UpdateHostData stores the new values as it compares them. Run before the
    // connection check, it could store a change that was not sent, and the next call would then
    // find nothing new.
    if (m_GameType.empty() || !CheckConnection() || !UpdateHostData())
        return;
    SendRow();
    if (m_HostIdentifier == -1)
        Info("Sent new host update to master server");
    else
        Info(Format("Sent host update to master server with identifier %d", m_HostIdentifier));
}

void MasterServerInterface::UnregisterHost()
{
    // A remove message needs a live connection and an assigned identifier. The local registration
    // is cleared either way.
    if (m_Connected && m_Peer->IsActive() && m_HostIdentifier != -1)
    {
        BitStream out;
        out.WriteU8(ID_DATABASE_REMOVE_ROW);
        out.WriteString(m_GameType);
        out.WriteU32(uint32_t(m_HostIdentifier));
        m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_MasterAddress, false);
    }
    m_HostIdentifier = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Cells.clear();
    m_Registered = false;
}

// Closes the peer and drops waiting work, but leaves m_Registered and the stored host values for
// the caller to decide on.
void MasterServerInterface::Disconnect()
{
    if (m_Peer->IsActive())
        m_Peer->Shutdown(200);
    m_Connected = false;
    m_Connecting = false;
    m_ConnectionPending = false;
    m_QueryPending = false;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Updated even when the call returns early below, so repeated queries keep the connection from
    // counting as idle.
    m_LastQueryActivity = Now();
    if (m_QueryPending)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_QueryType = gameType;
    if (CheckConnection())
        SendQuery();
    else
        m_QueryPending = m_Connecting;
}

void MasterServerInterface::SendQuery()
{
    BitStream out;
    out.WriteU8(ID_DATABASE_QUERY_REQUEST);
    out.WriteBytes(kProtocolTag, 3);
    out.WriteString(m_QueryType);
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_MasterAddress, false);
}

void MasterServerInterface::NetworkUpdate()
{
    const double now = Now();
    // A rate of zero or less turns automatic updates off. Only SendRow moves m_LastHostUpdate, so
    // once the interval has passed an unchanged host is compared again on each call until a value
    // differs.
    if (m_UpdateRate > 0 && m_Registered && now - m_LastHostUpdate > m_UpdateRate && m_GameName.size() > 1 &&
        !m_ConnectionPending)
        SendHostUpdate();
    if (!m_Peer->IsActive())
        return;
    if (!m_Registered && !m_ConnectionPending && now - m_LastQueryActivity > kQueryIdleSeconds)
    {
        m_Peer->Shutdown(50);
        m_Connected = m_Connecting = m_QueryPending = false;
        return;
    }
    for (Packet* packet = m_Peer->Receive(); packet != nullptr; packet = m_Peer->Receive())
    {
        ProcessPacket(*packet);
        m_Peer->DeallocatePacket(packet);
    }
}

void MasterServerInterface::ProcessPacket(const Packet& packet)
{
    if (packet.length == 0)
        return;
    // Only the master server we connected to speaks to this peer.
    if (packet.data[0] != ID_CONNECTION_REQUEST_ACCEPTED && packet.data[0] != ID_CONNECTION_ATTEMPT_FAILED &&
        m_Connected && packet.systemAddress != m_MasterAddress)
        return;
    BitStream in(packet.data, packet.length);
    uint8_t id = 0;
    in.ReadU8(id);
    const std::string from = packet.systemAddress.ToString();
    // Connection events count only when the peer layer raised them. The same id arriving as
    // ordinary data is reported and dropped, so it cannot change the connection flags below.
    if (IsPeerLayerMessage(id) && !packet.peerEvent)
    {
        ErrorString(Format("Malformed message %d from the master server at %s: only the peer layer sends it",
                           int(id), from.c_str()));
        return;
    }
    switch (id)
    {
    case ID_CONNECTION_REQUEST_ACCEPTED:
        Info(Format("Connected to master server at %s", from.c_str()));
        m_MasterAddress = packet.systemAddress;
        m_Connected = true;
        m_Connecting = false;
        if (m_ConnectionPending)
        {
            // Cleared first, since RegisterHost returns at once while it is set. The zero on the
            // next line likewise lifts the two-second limit, which the last sent row could
            // otherwise impose.
            m_ConnectionPending = false;
            m_LastHostUpdate = 0;
            // Copies, because RegisterHost takes references and assigns to these same members.
            const std::string type = m_GameType, name = m_GameName, comment = m_Comment;
            RegisterHost(type, name, comment);
        }
        if (m_QueryPending)
        {
            m_QueryPending = false;
            SendQuery();
        }
        break;
    case ID_CONNECTION_ATTEMPT_FAILED:
        FailConnection(Format("Failed to connect to master server at %s", from.c_str()), id);
        break;
    case ID_NO_FREE_INCOMING_CONNECTIONS:
        // The master server turned the connection away: the registration or
        // query it was for fails as a connection that never opened does.
        FailConnection(Format("The master server at %s has no free connections; try again later", from.c_str()), id);
        break;
    case ID_ALREADY_CONNECTED:
        ErrorString("Already connected to the master server, the server probably hasn't cleaned up because of an "
                    "abrupt disconnection.");
        Raise(1, ID_ALREADY_CONNECTED);
        m_QueryPending = false;
        break;
    case ID_CONNECTION_BANNED:
        ErrorString("Temporarily banned from the master server");
        m_Connecting = false;
        Raise(1, ID_CONNECTION_BANNED);
        break;
    case ID_DISCONNECTION_NOTIFICATION:
    case ID_CONNECTION_LOST:
    {
        m_Connected = m_Connecting = false;
        NetworkManager* network = Network();
        // Only a lost connection of a registered server is repaired silently; a deliberate
        // disconnection ends in the event below. m_Registered has to be tested before
        // ResetRegistration clears it.
        if (id == ID_CONNECTION_LOST && m_Registered && network != nullptr && network->IsServer())
        {
            Info("Lost connection to master server, reconnecting and resending host info");
            ResetRegistration();
            m_Cells.clear();
            // With m_Connected already false this just starts a new attempt. The pending flag set
            // next makes the accepted connection register again, with the row identifier still
            // held.
            SendHostUpdate();
            m_ConnectionPending = m_Connecting;
            break;
        }
        if (id == ID_CONNECTION_LOST)
            ErrorString("Connection with master server lost");
        else
            Info("Disconnected from master server");
        Raise(2, id);
        m_QueryPending = false;
        break;
    }
    case ID_DATABASE_QUERY_REPLY:
        Info("Incoming host list query response from master server.");
        ReadHostList(in);
        break;
    case ID_DATABASE_UNKNOWN_TABLE:
        ErrorString("Unkown game type");
        if (m_LogReplies)
        {
            LogString(Format("Master server lists no hosts of game type \"%s\"", m_QueryType.c_str()));
            NetworkManager::StartQueryAnswered();
        }
        break;
    case ID_DATABASE_INCORRECT_PASSWORD: ErrorString("Incorrect master server password"); break;
    case ID_MASTER_SERVER_ROW_ID:
    {
        uint32_t identifier = 0;
        // The identifier is kept in an int where -1 means none, so values above 0x7FFFFFFF are
        // refused; 0xFFFFFFFF would otherwise turn into -1.
        if (!in.ReadU32(identifier) || identifier > 0x7FFFFFFFu)
        {
            ErrorString("Received malformed data in the host list from the master server\n");
            break;
        }
        Info(Format("Received identifier %u from master server", identifier));
        if (m_LogReplies)
            LogString(Format("Master server registered \"%s\" as a host of game type \"%s\" (identifier %u)",
                             m_GameName.c_str(), m_GameType.c_str(), identifier));
        m_HostIdentifier = int(identifier);
        Raise(0, kRegistrationSucceeded);
        break;
    }
    case ID_MASTER_SERVER_REDIRECT: Redirect(in, packet); break;
    case ID_MASTER_SERVER_MESSAGE:
    {
        uint32_t length = 0;
        // The claimed length is checked against what the packet still holds before memory is
        // allocated for it: with 40 unread bits, at most 5 bytes are accepted.
        if (in.ReadU32(length) && length > 0 && length <= in.GetNumberOfUnreadBits() / 8)
        {
            std::string text(length, '\0');
            in.ReadBytes(reinterpret_cast<uint8_t*>(&text[0]), length);
            LogString(Format("Message from master server: %s", text.c_str()));
        }
        break;
    }
    default: ErrorString(Format("Unknown message from master server (%s) %d", from.c_str(), int(id))); break;
    }
}

namespace
{
// An address a redirect may send us to: set, not the broadcast or a multicast
// address, with a port.
bool IsUsableAddress(const SystemAddress& address)
{
    // The address is in network byte order, so it is converted before its first octet is taken:
    // 0xE0000001 in host order gives 224 and is refused.
    const uint32_t first = ntohl(address.binaryAddress) >> 24;
    return address.binaryAddress != 0 && address.binaryAddress != 0xFFFFFFFFu && address.port != 0 &&
        (first < 224 || first > 239);
}
} // namespace

void MasterServerInterface::Redirect(BitStream& in, const Packet& packet)
{
    // Only the master server this peer connected to may move it elsewhere.
    SystemAddress master, facilitator;
    // ProcessPacket compares senders only while connected, so the connected state is tested here
    // too.
    if (!m_Connected || packet.systemAddress != m_MasterAddress)
    {
        ErrorString(Format("Ignored a master server redirect from %s, which is not the master server",
                           packet.systemAddress.ToString().c_str()));
        return;
    }
    // Both addresses are read and checked before anything changes, so a bad facilitator also
    // leaves the current master server in place.
    if (!master.Read(in) || !facilitator.Read(in) || !IsUsableAddress(master) || !IsUsableAddress(facilitator))
    {
        ErrorString("Received a malformed master server redirect; staying with the current master server");
        return;
    }
    m_FacilitatorAddress = facilitator;
    const std::string where = master.ToString(), facilitatorText = facilitator.ToString();
    NetworkManager* network = Network();
    // Punch-through introductions come from the facilitator the new master
    // server works with.
    if (network != nullptr)
    {
        network->ChangeFacilitator(facilitator);
        // The old master server may still speak for the server while it moves.
        network->SetMasterServerAddress(m_MasterAddress);
    }
    // Has to be worked out before ResetRegistration clears m_Registered.
    const bool server = network != nullptr && network->IsServer() && m_Registered;
    // The old master server's row number means nothing to the new one.
    Disconnect();
    ResetRegistration();
    m_HostIdentifier = -1;
    m_Cells.clear();
    m_Host = master.ToString(false);
    m_Port = master.port;
    if (server)
    {
        Info(Format("Redirecting master server host updates to %s", where.c_str()));
        Info(Format("Changing facilitator location to %s", facilitatorText.c_str()));
        // The peer was just closed, so this starts connecting to the new address; the row itself
        // goes out when the connection is accepted.
        SendHostUpdate();
        m_ConnectionPending = m_Connecting;
    }
    else
    {
        Info(Format("Redirecting master server host list queries to %s", where.c_str()));
        Info(Format("Changing facilitator location to %s", facilitatorText.c_str()));
        // A client that has queried before repeats its last query at the new address; one that has
        // not just keeps the address for later.
        if (!m_QueryType.empty())
            QueryHostList(m_QueryType);
    }
}

void MasterServerInterface::ReadHostList(BitStream& in)
{
    m_HostList.clear();
    Table table;
    if (!ReadTable(in, table))
    {
        m_HostList.clear();
        // A reply that cannot be read still raises the event, with an empty list, so a waiting
        // script gets an answer.
        Raise(0, kHostListReceived);
        return;
    }
    for (const std::vector<Cell>& row : table.rows)
    {
        HostData host;
        int password = 0;
        // The size test comes first because the later terms index up to row[12]. The comment in
        // row[11] may be absent; the others must be present with the right type. A bad row is
        // skipped and the rest are kept.
        const bool complete = row.size() >= 13 && ToInt(row[4], host.useNat) && IsText(row[5]) &&
            ToInt(row[6], host.connectedPlayers) && ToInt(row[7], host.playerLimit) && ToInt(row[8], password) &&
            row[9].present && row[9].type == kBinary && !row[9].text.empty() && ToInt(row[10], host.port) &&
            host.port > 0 && host.port <= 0xFFFF && IsText(row[12]) && (!row[11].present || row[11].type == kText);
        if (!complete)
        {
            ErrorString("Received malformed data in the host list from the master server\n");
            continue;
        }
        host.gameType = m_QueryType;
        host.gameName = row[5].text;
        host.passwordProtected = password != 0;
        host.comment = row[11].present ? row[11].text : std::string();
        host.guid = row[12].text;
        const std::string& ips = row[9].text;
        if (ips.size() % kIPSlotBytes != 0)
            ErrorString(Format("Malformed data inside IP information packet. Size was %f", double(ips.size())));
        else
            for (size_t at = 0; at < ips.size() && ips[at] != '\0'; at += kIPSlotBytes)
                host.IP.emplace_back(ips.c_str() + at, strnlen(ips.c_str() + at, kIPSlotBytes));
        if (m_LogReplies)
            LogString(Format("Master server lists \"%s\" at %s:%d, %d of %d players%s", host.gameName.c_str(),
                             host.IP.empty() ? "?" : host.IP[0].c_str(), host.port, host.connectedPlayers,
                             host.playerLimit, host.passwordProtected ? ", password protected" : ""));
        m_HostList.push_back(std::move(host));
        // Raised once for each accepted row, so a script handling it may see a list that is still
        // growing.
        Raise(0, kHostListReceived);
    }
    if (m_LogReplies)
    {
        LogString(Format("Master server lists %d hosts of game type \"%s\"", int(m_HostList.size()), m_QueryType.c_str()));
        NetworkManager::StartQueryAnswered();
    }
}

void MasterServerInterface::OnQuit()
{
    // Runs before m_Host and m_Port go back to their defaults, so no open connection remains to
    // the former address. UnregisterHost then finds m_Connected false and only clears the local
    // values.
    Disconnect();
    m_HostList.clear();
    m_Host = kDefaultHost;
    m_Port = kDefaultPort;
    UnregisterHost();
    ResetRegistration();
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}

MasterServerInterface* GetMasterServerInterfacePtr()
{
    return static_cast<MasterServerInterface*>(GetGlobalManagerPtr(ManagerContext::kMasterServerInterface));
}

IMPLEMENT_CLASS(MasterServerInterface)
IMPLEMENT_OBJECT_SERIALIZE(MasterServerInterface)
