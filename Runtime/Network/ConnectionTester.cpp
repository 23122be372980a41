/*
 * Runs one connection test at a time over a peer of its own. Start connects, Update drains the
 * received packets, and Handle sends the request once connected and turns the answer into a
 * result. m_Phase ties these together: it is positive while a test runs, and Finish sets it to 0,
 * which also ends the loop in Update.
 */
#include "Runtime/Network/ConnectionTester.h"

#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

using namespace PeerKit;

// The type indexes the table: 0 gives 2, 3 gives 5 and 4 gives 6, while -1 or 5 gives kError.
int ConnectionTester::ResultOfNatType(int type)
{
    // None, full cone, address-restricted, port-restricted, symmetric.
    static const int kResults[] = {2, 7, 8, 5, 6};
    return type >= 0 && type <= 4 ? kResults[type] : kError;
}

void ConnectionTester::WritePortTestRequest(BitStream& out, uint32_t port)
{
    out.WriteU8(253);
    out.WriteU32(port);
}

// The manager is held by reference and must outlive the tester; the peer is owned and goes in the
// destructor.
ConnectionTester::ConnectionTester(NetworkManager& manager, const SystemAddress& tester)
    : m_Manager(manager), m_Peer(Peer::Create()), m_Address(tester)
{
}

ConnectionTester::~ConnectionTester()
{
    Peer::Destroy(m_Peer);
}

bool ConnectionTester::Start(Phase phase)
{
    // Set before connecting, because a failure below calls Finish, which has to overwrite the
    // phase and the result.
    m_Phase = phase;
    m_Result = kUndetermined;
    m_Start = std::time(nullptr);
    // This peer sits behind the same translator as the manager's.
    m_Peer->SetTranslatorFilter(m_Manager.GetPeer()->GetTranslatorFilter());
    // A peer that is still active is reused; Startup is called just for an inactive one.
    const bool started = m_Peer->IsActive() || m_Peer->Startup(1, 0);
    if (!started || !m_Peer->Connect(m_Address.ToString(false).c_str(), m_Address.port, nullptr, 0, 12, 500))
    {
        m_Manager.NetworkError(Format("Failed to connect to connection tester at %s", m_Address.ToString().c_str()));
        Finish(kError);
        return false;
    }
    return true;
}

int ConnectionTester::Update()
{
    // The comparison is strict and in whole seconds: a difference of 60 still runs, 61 times out.
    // It comes before the packets are read, so an answer still queued by then is not used.
    if (m_Phase > 0 && std::time(nullptr) - m_Start > kTimeoutSeconds)
    {
        LogString("Timeout during connection test");
        Finish(kError);
        return kError;
    }
    // After a test has ended, polling keeps returning its result until the next Start.
    if (!m_Peer->IsActive() || m_Phase <= 0)
        return m_Result;
    // The phase is tested again for each packet, since Handle may have finished the test and shut
    // the peer down.
    while (m_Phase > 0)
    {
        Packet* packet = m_Peer->Receive();
        if (packet == nullptr)
            break;
        // Handle reads the first byte as the message type, so an empty packet skips it but is
        // still given back below.
        if (packet->length > 0)
            Handle(*packet);
        m_Peer->DeallocatePacket(packet);
    }
    return m_Result;
}

void ConnectionTester::Handle(const Packet& packet)
{
    const std::string from = packet.systemAddress.ToString();
    // Type numbers reserved for the peer layer count only when that layer made the packet. One
    // sent by the other side is reported and dropped, and the test goes on.
    if (IsPeerLayerMessage(packet.data[0]) && !packet.peerEvent)
    {
        m_Manager.NetworkError(Format("Malformed message %d from the connection tester at %s: only the peer layer sends it",
                                      int(packet.data[0]), from.c_str()));
        return;
    }
    switch (packet.data[0])
    {
    case ID_CONNECTION_ATTEMPT_FAILED:
        m_Manager.NetworkInfo(Format("Failed to connect to connection tester at %s", from.c_str()));
        Finish(kError);
        return;
    // The existing connection serves for the new test, so the request goes out at once, as after
    // an accepted connection.
    case ID_ALREADY_CONNECTED:
        m_Manager.NetworkInfo("Already connected to connection tester, attempting to trigger new test.");
        SendTestRequest();
        return;
    case ID_CONNECTION_REQUEST_ACCEPTED:
        SendTestRequest();
        return;
    case ID_NO_FREE_INCOMING_CONNECTIONS:
        m_Manager.NetworkError("The connection tester is not accepting new connections, test finished.");
        Finish(kError);
        return;
    case ID_DISCONNECTION_NOTIFICATION:
        m_Manager.NetworkInfo("Disconnected from connection tester.");
        Finish(kError);
        return;
    case ID_CONNECTION_LOST:
        m_Manager.NetworkError("Lost connection to connection tester.");
        Finish(kError);
        return;
    case ID_CONNECTION_BANNED:
        m_Manager.NetworkInfo("The connection tester has banned this connection.");
        Finish(kError);
        return;
    case ID_NAT_TYPE_DETECTION_RESULT: {
        // A message without a second byte passes -1, which becomes kError; a second byte of 3
        // becomes 5.
        const int result = ResultOfNatType(packet.length > 1 ? packet.data[1] : -1);
        if (result == kError)
            m_Manager.NetworkError("Connection Tester returned invalid NAT type.");
        Finish(result);
        return;
    }
    case 254:
        Finish(kPortBlocked);
        return;
    // An unknown type does not end the test; it waits for another message or the time-out.
    default:
        m_Manager.NetworkInfo(Format("Received invalid message type %d from connection tester at %s",
                                     int(packet.data[0]), from.c_str()));
        return;
    }
}

// The phase picks the request: the NAT test sends the type byte followed by this peer's external
// address, the port test the manager's local port.
void ConnectionTester::SendTestRequest()
{
    BitStream request;
    if (m_Phase == kNatTypeTest)
    {
        m_Manager.NetworkInfo("Starting NAT connection test.");
        request.WriteU8(ID_NAT_TYPE_DETECTION_REQUEST);
        m_Peer->GetExternalID(m_Address).Write(request);
        m_Peer->Send(request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_Address, false);
        return;
    }
    const uint32_t port = m_Manager.GetLocalPort();
    WritePortTestRequest(request, port);
    m_Peer->Send(request, HIGH_PRIORITY, RELIABLE, 0, m_Address, false);
    m_Manager.NetworkInfo(Format("Connection Tester requesting test on external IP and port %d", int(port)));
}

// Ends the test for success and failure alike. The result stays readable because just the phase is
// cleared.
void ConnectionTester::Finish(int result)
{
    m_Result = result;
    m_Phase = 0;
    m_Peer->Shutdown(200);
}
