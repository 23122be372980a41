using OrdelEngine;

// Carries the player through the levels; kept across level loads.
public class LevelManager : MonoBehaviour
{
    public static LevelManager instance;

    // What a level restores when it starts: 0 its saved state, 1 nothing, 2 its alternate state.
    public int startMode;

    void Awake()
    {
        DontDestroyOnLoad(this);
        instance = this;
    }
}
