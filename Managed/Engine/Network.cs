using System;

namespace OrdelEngine
{
    // The role of this process in a multiplayer game.
    public enum NetworkPeerType
    {
        Disconnected = 0,
        Server = 1,
        Client = 2,
        Connecting = 3
    }

    // Why the connection to the server ended.
    public enum NetworkDisconnection
    {
        LostConnection = 20,
        Disconnected = 19
    }

    // Why a connection attempt failed.
    public enum NetworkConnectionError
    {
        NoError = 0,
        RSAPublicKeyMismatch = 21,
        InvalidPassword = 23,
        ConnectionFailed = 15,
        TooManyConnectedPlayers = 18,
        ConnectionBanned = 22,
        AlreadyConnectedToServer = 16,
        AlreadyConnectedToAnotherServer = -1,
        CreateSocketOrThreadFailure = -2,
        IncorrectParameters = -3,
        EmptyConnectTarget = -4,
        InternalDirectConnectFailed = -5,
        NATTargetNotConnected = 69,
        NATTargetConnectionLost = 71,
        NATPunchthroughFailed = 73
    }

    // Events of the master server.
    public enum MasterServerEvent
    {
        RegistrationFailedGameType = 0,
        RegistrationFailedGameName = 1,
        RegistrationFailedNoServer = 2,
        RegistrationSucceeded = 3,
        HostListReceived = 4
    }

    // Who receives a remote procedure call.
    public enum RPCMode
    {
        Server = 0,
        Others = 1,
        OthersBuffered = 5,
        All = 2,
        AllBuffered = 6
    }

    // How a network view sends the state of what it observes.
    public enum NetworkStateSynchronization
    {
        Off = 0,
        ReliableDeltaCompressed = 1,
        Unreliable = 2
    }

    // How much the network layer logs.
    public enum NetworkLogLevel
    {
        Off = 0,
        Informational = 1,
        Full = 3
    }

    public sealed partial class Network
    {
        // The local player.
        public static NetworkPlayer player
        {
            get
            {
                NetworkPlayer local;
                local.index = Internal_GetPlayer();
                return local;
            }
        }

        // The connected players (a client sees its server only).
        public static NetworkPlayer[] connections
        {
            get
            {
                int count = Internal_GetConnectionCount();
                NetworkPlayer[] players = new NetworkPlayer[count];
                for (int i = 0; i < count; ++i)
                    players[i].index = Internal_GetConnection(i);
                return players;
            }
        }

        public static NetworkViewID AllocateViewID()
        {
            return Internal_AllocateViewID();
        }

        // Whether the views of a group send state: for every player, or for one.
        public static void SetSendingEnabled(int group, bool enabled)
        {
            Internal_SetSendingGlobal(group, enabled);
        }

        public static void SetSendingEnabled(NetworkPlayer player, int group, bool enabled)
        {
            Internal_SetSendingSpecific(player.index, group, enabled);
        }

        public static void SetReceivingEnabled(NetworkPlayer player, int group, bool enabled)
        {
            Internal_SetReceivingEnabled(player.index, group, enabled);
        }

        // Buffered calls go: all of a player's, a player's in one group, or a view's.
        public static void RemoveRPCs(NetworkPlayer playerID)
        {
            Internal_RemoveRPCs(playerID.index, NetworkViewID.unassigned, 0xFFFFFFFF);
        }

        public static void RemoveRPCs(NetworkPlayer playerID, int group)
        {
            Internal_RemoveRPCs(playerID.index, NetworkViewID.unassigned, GroupMask(group));
        }

        public static void RemoveRPCs(NetworkViewID viewID)
        {
            Internal_RemoveRPCs(-1, viewID, 0xFFFFFFFF);
        }

        public static void RemoveRPCsInGroup(int group)
        {
            Internal_RemoveRPCs(-1, NetworkViewID.unassigned, GroupMask(group));
        }

        static uint GroupMask(int group)
        {
            return group >= 0 && group < 32 ? 1u << group : 0u;
        }
    }

    // A player, by the index the network manager gives it.
    public partial struct NetworkPlayer
    {
        internal int index;

        public string ipAddress { get { return index == Internal_GetPlayerIndex() ? Internal_GetLocalIP() : Internal_GetIPAddress(index); } }
        public int port { get { return index == Internal_GetPlayerIndex() ? Internal_GetLocalPort() : Internal_GetPort(index); } }
        public string guid { get { return index == Internal_GetPlayerIndex() ? Internal_GetLocalGUID() : Internal_GetGUID(index); } }
        public string externalIP { get { return Internal_GetExternalIP(); } }
        public int externalPort { get { return Internal_GetExternalPort(); } }

        public override int GetHashCode() { return index.GetHashCode(); }
        public override bool Equals(object other)
        {
            if (!(other is NetworkPlayer))
                return false;
            return ((NetworkPlayer)other).index == index;
        }
        public static bool operator ==(NetworkPlayer lhs, NetworkPlayer rhs) { return lhs.index == rhs.index; }
        public static bool operator !=(NetworkPlayer lhs, NetworkPlayer rhs) { return lhs.index != rhs.index; }
        public override string ToString() { return index.ToString(); }
    }

    // The name of a networked object.
    public partial struct NetworkViewID
    {
        uint levelPrefix;
        uint viewId;
        int idType;

        public static NetworkViewID unassigned { get { return new NetworkViewID(); } }

        public override int GetHashCode() { return (int)(levelPrefix ^ viewId ^ (uint)idType); }
        public override bool Equals(object other)
        {
            if (!(other is NetworkViewID))
                return false;
            return Internal_Compare(this, (NetworkViewID)other);
        }
        public static bool operator ==(NetworkViewID lhs, NetworkViewID rhs) { return Internal_Compare(lhs, rhs); }
        public static bool operator !=(NetworkViewID lhs, NetworkViewID rhs) { return !Internal_Compare(lhs, rhs); }
        public override string ToString() { return Internal_GetString(this); }

        // The player whose batch the ID is from (the server for scene IDs).
        public NetworkPlayer owner
        {
            get
            {
                NetworkPlayer player;
                player.index = Internal_GetOwner(this);
                return player;
            }
        }

        public bool isMine { get { return Internal_GetOwner(this) == Network.player.index; } }
    }

    // What a network message carries besides its arguments.
    public struct NetworkMessageInfo
    {
        double m_TimeStamp;
        NetworkPlayer m_Sender;
        NetworkViewID m_ViewID;

        public double timestamp { get { return m_TimeStamp; } }
        public NetworkPlayer sender { get { return m_Sender; } }
        // The view the message is for; null when it names none.
        public NetworkView networkView
        {
            get { return m_ViewID == NetworkViewID.unassigned ? null : NetworkView.Find(m_ViewID); }
        }
    }

    // The stream a script packs or unpacks its state with (valid only inside
    // OnSerializeNetworkView). The same calls write and read: writing sends
    // the value, reading replaces it with the received one.
    public sealed partial class BitStream
    {
        internal IntPtr m_Ptr;

        const float kDefaultMaxDelta = 0.00001F;

        public void Serialize(ref bool value) { value = Serializeb(value); }
        // One byte: the low 8 bits of the character.
        public void Serialize(ref char value) { value = (char)Serializec(value); }
        // As an int.
        public void Serialize(ref short value) { value = (short)Serializei(value); }
        public void Serialize(ref int value) { value = Serializei(value); }
        public void Serialize(ref float value) { value = Serializef(value, kDefaultMaxDelta); }
        public void Serialize(ref float value, float maxDelta) { value = Serializef(value, maxDelta); }
        public void Serialize(ref Quaternion value) { value = Serializeq(value, kDefaultMaxDelta); }
        public void Serialize(ref Quaternion value, float maxDelta) { value = Serializeq(value, maxDelta); }
        public void Serialize(ref Vector3 value) { value = Serializev(value, kDefaultMaxDelta); }
        public void Serialize(ref Vector3 value, float maxDelta) { value = Serializev(value, maxDelta); }
        public void Serialize(ref NetworkPlayer value) { value.index = Serializei(value.index); }
        public void Serialize(ref NetworkViewID viewID) { viewID = Serializen(viewID); }
    }

    // The component that names a game object on the network.
    public sealed partial class NetworkView : Behaviour
    {
        public void RPC(string name, RPCMode mode, params object[] args)
        {
            Internal_RPC(this, name, (int)mode, 0, args);
        }

        public void RPC(string name, NetworkPlayer target, params object[] args)
        {
            Internal_RPC(this, name, 3, target.index, args);
        }
    }

    // Marks a script method callable as a remote procedure.
    [AttributeUsage(AttributeTargets.Method, AllowMultiple = true)]
    public sealed class RPC : Attribute
    {
    }
}

namespace OrdelEngine
{
    // One host of the master server's list.
    public sealed class HostData
    {
        public bool useNat;
        public string gameType;
        public string gameName;
        public int connectedPlayers;
        public int playerLimit;
        public string[] ip;
        public int port;
        public bool passwordProtected;
        public string comment;
        public string guid;
    }

    public sealed partial class MasterServer
    {
        // The hosts of the last reply.
        public static HostData[] PollHostList()
        {
            int count = Internal_GetHostCount();
            HostData[] hosts = new HostData[count];
            for (int i = 0; i < count; ++i)
            {
                HostData host = new HostData();
                host.gameType = Internal_GetHostText(i, 0);
                host.gameName = Internal_GetHostText(i, 1);
                host.comment = Internal_GetHostText(i, 2);
                host.guid = Internal_GetHostText(i, 3);
                host.useNat = Internal_GetHostNumber(i, 0) != 0;
                host.connectedPlayers = Internal_GetHostNumber(i, 1);
                host.playerLimit = Internal_GetHostNumber(i, 2);
                host.port = Internal_GetHostNumber(i, 3);
                host.passwordProtected = Internal_GetHostNumber(i, 4) != 0;
                host.ip = new string[Internal_GetHostNumber(i, 5)];
                for (int j = 0; j < host.ip.Length; ++j)
                    host.ip[j] = Internal_GetHostIP(i, j);
                hosts[i] = host;
            }
            return hosts;
        }
    }
}

namespace OrdelEngine
{
    // What the connection tester found out about this machine.
    public enum ConnectionTesterStatus
    {
        Error = -2,
        Undetermined = -1,
        PrivateIPNoNATPunchthrough = 0,
        PrivateIPHasNATPunchThrough = 1,
        PublicIPIsConnectable = 2,
        PublicIPPortBlocked = 3,
        PublicIPNoServerStarted = 4,
        LimitedNATPunchthroughPortRestricted = 5,
        LimitedNATPunchthroughSymmetric = 6,
        NATpunchthroughFullCone = 7,
        NATpunchthroughAddressRestrictedCone = 8
    }

    public sealed partial class Network
    {
        // Serves on the port; with useNat also reachable by GUID through the
        // NAT facilitator; with useProxy also through the relay proxy.
        public static NetworkConnectionError InitializeServer(int connections, int listenPort, bool useNat)
        {
            return (NetworkConnectionError)Internal_InitializeServer(connections, listenPort, useNat);
        }

        public static NetworkConnectionError InitializeServer(int connections, int listenPort)
        {
            return InitializeServer(connections, listenPort, false);
        }

        public static NetworkConnectionError Connect(string IP, int remotePort)
        {
            return Connect(IP, remotePort, "");
        }

        public static NetworkConnectionError Connect(string IP, int remotePort, string password)
        {
            return (NetworkConnectionError)Internal_Connect(IP ?? "", remotePort, password ?? "");
        }

        // Pings every address and connects to the first that answers.
        public static NetworkConnectionError Connect(string[] IPs, int remotePort)
        {
            return Connect(IPs, remotePort, "");
        }

        public static NetworkConnectionError Connect(string[] IPs, int remotePort, string password)
        {
            if (IPs == null || IPs.Length == 0)
                return NetworkConnectionError.EmptyConnectTarget;
            return (NetworkConnectionError)Internal_ConnectToFirst(string.Join(",", IPs), remotePort, password ?? "");
        }

        // Reaches a server by its GUID through the NAT facilitator.
        public static NetworkConnectionError Connect(string GUID)
        {
            return Connect(GUID, "");
        }

        public static NetworkConnectionError Connect(string GUID, string password)
        {
            return (NetworkConnectionError)Internal_ConnectToGUID(GUID ?? "", password ?? "");
        }

        public static void Disconnect()
        {
            Disconnect(200);
        }

        // Whether others can reach this peer's port (a test runs once, or
        // again when forced); Undetermined while it runs.
        public static ConnectionTesterStatus TestConnection()
        {
            return TestConnection(false);
        }

        public static ConnectionTesterStatus TestConnection(bool forceTest)
        {
            return (ConnectionTesterStatus)Internal_TestConnection(forceTest, false);
        }

        // What kind of address translator this machine is behind.
        public static ConnectionTesterStatus TestConnectionNAT()
        {
            return TestConnectionNAT(false);
        }

        public static ConnectionTesterStatus TestConnectionNAT(bool forceTest)
        {
            return (ConnectionTesterStatus)Internal_TestConnection(forceTest, true);
        }

        public static int GetAveragePing(NetworkPlayer player)
        {
            return Internal_GetAveragePing(player.index);
        }

        public static int GetLastPing(NetworkPlayer player)
        {
            return Internal_GetLastPing(player.index);
        }
    }

    // An ICMP ping of an address; isDone once it answered or failed, time in
    // ms (-1 on failure).
    [System.Runtime.InteropServices.StructLayout(System.Runtime.InteropServices.LayoutKind.Sequential)]
    public sealed partial class Ping
    {
        internal IntPtr m_Ptr;

        public Ping(string address)
        {
            Internal_Start(address ?? "");
        }

        ~Ping()
        {
            Internal_Destroy();
        }
    }
}
