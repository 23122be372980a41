using System;
using System.Collections.Generic;
using OrdelEngine;

namespace OrdelTests
{
    // Packs one value of every kind a script can send, in a fixed order.
    public class StateScript : MonoBehaviour
    {
        public char c;
        public short s;
        public int i;
        public float f;
        public Quaternion q;
        public Vector3 v;
        public NetworkPlayer p;
        public NetworkViewID id;
        public bool b;
        public int calls;
        public static BitStream kept;

        void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
        {
            kept = stream;
            ++calls;
            stream.Serialize(ref c);
            stream.Serialize(ref s);
            stream.Serialize(ref i);
            stream.Serialize(ref f);
            stream.Serialize(ref q);
            stream.Serialize(ref v);
            stream.Serialize(ref p);
            stream.Serialize(ref id);
            stream.Serialize(ref b);
        }

        public string Text()
        {
            return (int)c + " " + s + " " + i + " " + f + " " + q.x + "," + q.y + "," + q.z + "," + q.w + " " +
                v.x + "," + v.y + "," + v.z + " " + p + " " + id + " " + b;
        }

        public void SetInt(int value)
        {
            i = value;
        }

        // Calls and what arrived.
        public string pings = "";

        [RPC]
        void Ping(int value, string text, Vector3 where, NetworkMessageInfo info)
        {
            pings += value + " " + text + " " + where.z + " from " + info.sender + "|";
        }

        public void SendPing(int mode)
        {
            NetworkView view = (NetworkView)GetComponent(typeof(NetworkView));
            view.RPC("Ping", (RPCMode)mode, 5, "hi", new Vector3(0, 0, 2));
        }

        public void SendUnsupported(int mode)
        {
            NetworkView view = (NetworkView)GetComponent(typeof(NetworkView));
            view.RPC("Ping", (RPCMode)mode, 5L);
        }

        public string Pings()
        {
            return pings;
        }
    }

    public static class NetworkCases
    {
        static List<StateScript> made = new List<StateScript>();

        // A game object whose network view observes a StateScript; the
        // script's index in the made list is returned.
        public static int MakeStateTarget(int mode)
        {
            GameObject go = new GameObject("StateTarget");
            NetworkView view = (NetworkView)go.AddComponent(typeof(NetworkView));
            StateScript script = (StateScript)go.AddComponent(typeof(StateScript));
            view.observed = script;
            view.stateSynchronization = (NetworkStateSynchronization)mode;
            made.Add(script);
            return made.Count - 1;
        }

        public static int GameObjectOf(int index)
        {
            return made[index].gameObject.GetInstanceID();
        }

        // Every value set, the player and view ID taken from the network.
        public static void Fill(int index)
        {
            StateScript script = made[index];
            script.c = 'A';
            script.s = -2;
            script.i = 0x01020304;
            script.f = 1.5f;
            script.q = new Quaternion(0, 0, 0, 1);
            script.v = new Vector3(1, 2, 3);
            script.p = Network.player;
            script.id = ((NetworkView)script.GetComponent(typeof(NetworkView))).viewID;
            script.b = true;
        }

        public static void SetInt(int index, int value)
        {
            made[index].i = value;
        }

        public static string Text(int index)
        {
            return made[index].Text();
        }

        // A stream kept past its call raises.
        public static string UseKeptStream()
        {
            try
            {
                return StateScript.kept.isReading ? "reading" : "writing";
            }
            catch (NullReferenceException)
            {
                return "NullReferenceException";
            }
        }

        static GameObject instantiated;

        // Network.Instantiate of a made object's game object; its view ID text.
        public static string NetworkInstantiate(int index)
        {
            instantiated = (GameObject)Network.Instantiate(made[index].gameObject, new Vector3(1, 2, 3), Quaternion.identity, 0);
            if (instantiated == null)
                return "null";
            NetworkView view = (NetworkView)instantiated.GetComponent(typeof(NetworkView));
            return view.viewID + " " + view.viewID.isMine + " " + view.viewID.owner + " " + instantiated.transform.position.y;
        }

        public static void NetworkDestroyInstantiated()
        {
            Network.Destroy(instantiated);
        }

        // What a server with one client reports, then settings changed.
        public static string ServerMembers()
        {
            string text = Network.isServer + " " + Network.isClient + " " + Network.connections.Length + " " +
                Network.connections[0] + " " + Network.sendRate + " " + Network.maxConnections;
            Network.sendRate = 20;
            Network.SetLevelPrefix(3);
            Network.SetSendingEnabled(4, false);
            return text;
        }

        public static string ViewMembers(int index)
        {
            NetworkView view = (NetworkView)made[index].GetComponent(typeof(NetworkView));
            view.group = 3;
            view.stateSynchronization = NetworkStateSynchronization.Unreliable;
            return view.stateSynchronization + " " + view.group + " " + (view.observed == made[index]) + " " +
                view.isMine + " " + view.owner + " " + view.viewID + " " + (NetworkView.Find(view.viewID) == view) + " " +
                view.SetScope(Network.connections[0], false);
        }
    }
}
