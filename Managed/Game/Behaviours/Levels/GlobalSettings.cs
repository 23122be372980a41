// The game-wide values the graphs, the view manager, the level manager and
// the menus read.
public static class GlobalSettings
{
    // The screen the graphs' positions were laid out for, in pixels.
    public static float referenceWidth = 1024f;
    public static float referenceHeight = 768f;
    // Chooses between the level manager's two menu scenes; the menus read it.
    public static bool flag;
    // 1: the inventory gets the view manager's key-held flag negated.
    public static int keyMode;
}
