using OrdelEngine;

namespace OrdelTests
{
    // What the track network's tests do in TrackRoom.
    public static class TrackCases
    {
        static TrackShuttle Shuttle()
        {
            return GameObject.Find("Shuttle").GetComponent<TrackShuttle>();
        }

        // The shuttle's edge and place: "N0 N1 0.25".
        public static string Edge()
        {
            TrackShuttle shuttle = Shuttle();
            return shuttle.fromNode.name + " " + shuttle.toNode.name + " " + ItemCasesCommon.Text(shuttle.GetPosition());
        }

        public static string Where() { return ItemCasesCommon.Text(Shuttle().transform.position); }
        public static void Put(string from, string to, float position)
        {
            TrackShuttle shuttle = Shuttle();
            shuttle.fromNode = GameObject.Find(from).GetComponent<TrackNode>();
            shuttle.toNode = GameObject.Find(to).GetComponent<TrackNode>();
            shuttle.SetPosition(position);
        }

        // A finger down on the network's receiver where the camera sees the world point.
        public static void Down(int finger, float x, float y)
        {
            TouchDriver.DownOnReceiver("Network", finger, x, y, 0f);
        }

        // The saved record of the network with node names the network lacks, restored.
        public static void RestoreGone()
        {
            PuzzleItemTrackNetwork network = GameObject.Find("Network").GetComponent<PuzzleItemTrackNetwork>();
            PuzzleItemTrackNetworkState saved = (PuzzleItemTrackNetworkState)network.CaptureState();
            saved.fromNodeName = "Gone";
            network.RestoreState(saved, 1);
        }
    }
}
