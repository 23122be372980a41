using OrdelEngine;

// Plays the game's music from its speaker, a child of its own object.
public class MusicBox : MonoBehaviour
{
    public static MusicBox instance;
    public Transform speaker;

    void Awake()
    {
        instance = this;
        Debug.Log("NewLevel: music player awake (" + name + ")");
    }

    public static MusicBox EnsureInstance(GameObject prefab)
    {
        if (instance == null)
            Object.Instantiate(prefab);
        return instance;
    }
}
