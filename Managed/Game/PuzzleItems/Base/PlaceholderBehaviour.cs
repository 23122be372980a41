using OrdelEngine;

// A behaviour that does nothing: it holds a place on an object the scene
// expects a script on.
public class PlaceholderBehaviour : MonoBehaviour
{
}
