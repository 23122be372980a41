// The player's progress, kept as three integers in the player preferences:
// a marker (missing: no progress was ever stored), the highest level
// completed and the level to continue with.
public class LevelProgress
{
    public int progressMarker = 1;
    public int highestCompleted = -1;
    public int nextLevel = 0;
}
