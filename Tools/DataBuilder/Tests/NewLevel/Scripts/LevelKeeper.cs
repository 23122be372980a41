using OrdelEngine;

// The level's manager: one for the game, kept across level loads.
public class LevelKeeper : MonoBehaviour
{
    public static LevelKeeper instance;
    public string title = "";

    void Awake()
    {
        instance = this;
        DontDestroyOnLoad(gameObject);
        Debug.Log("NewLevel: level manager awake: " + title + " (" + name + ")");
    }
}
