// The lower of two test kits: the upper one builds on it, so a game that
// names the upper kit gets both in its data folder.
public static class KitBase
{
    public static string Greeting(string name)
    {
        return "kit base greets " + name;
    }
}
