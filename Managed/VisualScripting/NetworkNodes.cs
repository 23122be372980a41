using System;
using OrdelEngine;

// Event nodes that relay the multiplayer layer's messages, and the two nodes
// that report the local player and the kind of peer this is.

public class kSplice_NetworkClientConnection : EventNode
{
    public sealed class NetworkClientConnectionEventArgs : EventArgs
    {
        private readonly string reason;

        public NetworkClientConnectionEventArgs(string reason)
        {
            this.reason = reason;
        }

        public string Reason
        {
            get { return reason; }
        }
    }

    private readonly HandlerList<NetworkClientConnectionEventArgs> connected = new HandlerList<NetworkClientConnectionEventArgs>();
    private readonly HandlerList<NetworkClientConnectionEventArgs> disconnected = new HandlerList<NetworkClientConnectionEventArgs>();

    public event EventHandler<NetworkClientConnectionEventArgs> ConnectedToServer
    {
        add { connected.Add(this, value); }
        remove { connected.Remove(this, value); }
    }

    public event EventHandler<NetworkClientConnectionEventArgs> DisconnectedFromServer
    {
        add { disconnected.Add(this, value); }
        remove { disconnected.Remove(this, value); }
    }

    // The text of a disconnection reason (the peer layer's message code).
    public static string ReasonText(int reason)
    {
        if (reason == 19)
            return "The server closed the connection.";
        if (reason == 20)
            return "The connection to the server was lost.";
        return "The connection ended for an unknown reason.";
    }

    private void OnConnectedToServer()
    {
        if (!connected.IsEmpty)
            connected.Raise(this, new NetworkClientConnectionEventArgs(""));
    }

    private void OnDisconnectedFromServer(NetworkDisconnection reason)
    {
        if (!disconnected.IsEmpty)
            disconnected.Raise(this, new NetworkClientConnectionEventArgs(ReasonText((int)reason)));
    }
}

public class kSplice_NetworkFailedConnection : EventNode
{
    public sealed class NetworkFailedConnectionEventArgs : EventArgs
    {
        private readonly int error;

        public NetworkFailedConnectionEventArgs(int error)
        {
            this.error = error;
        }

        public int Error
        {
            get { return error; }
        }
    }

    private readonly HandlerList<NetworkFailedConnectionEventArgs> failed = new HandlerList<NetworkFailedConnectionEventArgs>();
    private readonly HandlerList<NetworkFailedConnectionEventArgs> masterFailed = new HandlerList<NetworkFailedConnectionEventArgs>();

    public event EventHandler<NetworkFailedConnectionEventArgs> ConnectFailed
    {
        add { failed.Add(this, value); }
        remove { failed.Remove(this, value); }
    }

    public event EventHandler<NetworkFailedConnectionEventArgs> MasterServerConnectFailed
    {
        add { masterFailed.Add(this, value); }
        remove { masterFailed.Remove(this, value); }
    }

    private void OnFailedToConnect(NetworkConnectionError error)
    {
        if (!failed.IsEmpty)
            failed.Raise(this, new NetworkFailedConnectionEventArgs((int)error));
    }

    private void OnFailedToConnectToMasterServer(NetworkConnectionError error)
    {
        if (!masterFailed.IsEmpty)
            masterFailed.Raise(this, new NetworkFailedConnectionEventArgs((int)error));
    }
}

public class kSplice_NetworkInstantiate : EventNode
{
    public sealed class NetworkInstantiateEventArgs : EventArgs
    {
        private readonly NetworkMessageInfo info;

        public NetworkInstantiateEventArgs(NetworkMessageInfo info)
        {
            this.info = info;
        }

        public NetworkMessageInfo Info
        {
            get { return info; }
        }
    }

    private readonly HandlerList<NetworkInstantiateEventArgs> instantiated = new HandlerList<NetworkInstantiateEventArgs>();

    public event EventHandler<NetworkInstantiateEventArgs> NetworkInstantiated
    {
        add { instantiated.Add(this, value); }
        remove { instantiated.Remove(this, value); }
    }

    private void OnNetworkInstantiate(NetworkMessageInfo info)
    {
        if (!instantiated.IsEmpty)
            instantiated.Raise(this, new NetworkInstantiateEventArgs(info));
    }
}

public class kSplice_NetworkMasterServer : EventNode
{
    public sealed class NetworkMasterServerEventArgs : EventArgs
    {
        private readonly int code;

        public NetworkMasterServerEventArgs(int code)
        {
            this.code = code;
        }

        public int Event
        {
            get { return code; }
        }
    }

    private readonly HandlerList<NetworkMasterServerEventArgs> notified = new HandlerList<NetworkMasterServerEventArgs>();

    public event EventHandler<NetworkMasterServerEventArgs> MasterServerNotified
    {
        add { notified.Add(this, value); }
        remove { notified.Remove(this, value); }
    }

    private void OnMasterServerEvent(MasterServerEvent code)
    {
        if (!notified.IsEmpty)
            notified.Raise(this, new NetworkMasterServerEventArgs((int)code));
    }
}

public class kSplice_NetworkSerialization : EventNode
{
    public sealed class NetworkSerializationEventArgs : EventArgs
    {
        private OrdelEngine.BitStream stream;
        private NetworkMessageInfo info;

        public NetworkSerializationEventArgs(OrdelEngine.BitStream stream, NetworkMessageInfo info)
        {
            Set(stream, info);
        }

        // Refilled by the node for each raise (see SpareArgs).
        internal void Set(OrdelEngine.BitStream stream, NetworkMessageInfo info)
        {
            this.stream = stream;
            this.info = info;
        }

        public OrdelEngine.BitStream Stream
        {
            get { return stream; }
        }

        public NetworkMessageInfo Info
        {
            get { return info; }
        }
    }

    private readonly HandlerList<NetworkSerializationEventArgs> serialize = new HandlerList<NetworkSerializationEventArgs>();

    public event EventHandler<NetworkSerializationEventArgs> SerializeNetworkView
    {
        add { serialize.Add(this, value); }
        remove { serialize.Remove(this, value); }
    }

    private SpareArgs<NetworkSerializationEventArgs> spareArgs;

    private void OnSerializeNetworkView(OrdelEngine.BitStream stream, NetworkMessageInfo info)
    {
        if (serialize.IsEmpty)
            return;
        NetworkSerializationEventArgs args = spareArgs.Take() ?? new NetworkSerializationEventArgs(stream, info);
        args.Set(stream, info);
        serialize.Raise(this, args);
        spareArgs.Keep(args);
    }
}

public class kSplice_NetworkServerInitialized : EventNode
{
    private readonly HandlerList<EventArgs> initialized = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> ServerInitialized
    {
        add { initialized.Add(this, value); }
        remove { initialized.Remove(this, value); }
    }

    private void OnServerInitialized()
    {
        if (!initialized.IsEmpty)
            initialized.Raise(this, new EventArgs());
    }
}

public class kSplice_NetworkServerPlayer : EventNode
{
    public sealed class NetworkServerPlayerEventArgs : EventArgs
    {
        private readonly NetworkPlayer player;

        public NetworkServerPlayerEventArgs(NetworkPlayer player)
        {
            this.player = player;
        }

        public NetworkPlayer Player
        {
            get { return player; }
        }
    }

    private readonly HandlerList<NetworkServerPlayerEventArgs> connected = new HandlerList<NetworkServerPlayerEventArgs>();
    private readonly HandlerList<NetworkServerPlayerEventArgs> disconnected = new HandlerList<NetworkServerPlayerEventArgs>();

    public event EventHandler<NetworkServerPlayerEventArgs> PlayerConnected
    {
        add { connected.Add(this, value); }
        remove { connected.Remove(this, value); }
    }

    public event EventHandler<NetworkServerPlayerEventArgs> PlayerDisconnected
    {
        add { disconnected.Add(this, value); }
        remove { disconnected.Remove(this, value); }
    }

    private void OnPlayerConnected(NetworkPlayer player)
    {
        if (!connected.IsEmpty)
            connected.Raise(this, new NetworkServerPlayerEventArgs(player));
    }

    private void OnPlayerDisconnected(NetworkPlayer player)
    {
        if (!disconnected.IsEmpty)
            disconnected.Raise(this, new NetworkServerPlayerEventArgs(player));
    }
}

// The local network player's addresses and identity.
public class NetworkPlayerInfoNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(out string ipAddress, out string externalIP, out int port, out int externalPort, out string guid)
    {
        ipAddress = Network.player.ipAddress;
        externalIP = Network.player.externalIP;
        port = Network.player.port;
        externalPort = Network.player.externalPort;
        guid = Network.player.guid;
    }
}

// The kind of peer this is, as a text and as four outputs.
public class NetworkPeerTypeNode : LogicNode
{
    private bool disconnected;
    private bool connecting;
    private bool server;
    private bool client;

    public bool Out
    {
        get { return true; }
    }

    public bool Disconnected
    {
        get { return disconnected; }
    }

    public bool Connecting
    {
        get { return connecting; }
    }

    public bool Server
    {
        get { return server; }
    }

    public bool Client
    {
        get { return client; }
    }

    public void Execute(out string peerType)
    {
        disconnected = connecting = server = client = false;
        peerType = "";
        if (Network.peerType == NetworkPeerType.Disconnected)
        {
            disconnected = true;
            peerType = "Disconnected.";
        }
        else if (Network.peerType == NetworkPeerType.Connecting)
        {
            connecting = true;
            peerType = "Connecting";
        }
        else if (Network.peerType == NetworkPeerType.Server)
        {
            server = true;
            peerType = "Running a server";
        }
        else if (Network.peerType == NetworkPeerType.Client)
        {
            client = true;
            peerType = "Client of a server";
        }
    }
}
