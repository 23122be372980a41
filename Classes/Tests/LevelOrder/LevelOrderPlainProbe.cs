using OrdelEngine;

// Logs "LEVEL <object> <message>" like LevelOrderProbe, but has no OnEnable:
// loaded with its level, it is woken by the next delayed-call pass.
public class LevelOrderPlainProbe : MonoBehaviour
{
    void Awake()
    {
        Debug.Log("LEVEL " + gameObject.name + " Awake");
    }

    void Start()
    {
        Debug.Log("LEVEL " + gameObject.name + " Start");
    }

    void OnLevelWasLoaded(int level)
    {
        Debug.Log("LEVEL " + gameObject.name + " OnLevelWasLoaded " + level);
    }
}
