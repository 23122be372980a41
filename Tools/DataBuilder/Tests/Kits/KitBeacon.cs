using OrdelEngine;

// A behaviour of a kit: a level names it as a component, a game's script
// derives from it.
public class KitBeacon : MonoBehaviour
{
    public string label = "";

    protected virtual void Start()
    {
        Debug.Log("Kit: " + KitBase.Greeting(label));
    }
}
