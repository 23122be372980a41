// The checkpoint report under the name the node library knows.
public static class BetaTestCheckpoint
{
    public static void ReportCheckpoint(string name)
    {
        TestFlight.CheckpointReached(name);
    }
}
