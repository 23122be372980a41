using OrdelEngine;

// On the renderers of the level-of-detail group: which levels are visible,
// one bit per level, by the objects' names "LOD0" and "LOD1".
public class LodProbe : MonoBehaviour
{
    public static int visible;

    int Bit()
    {
        return gameObject.name == "LOD1" ? 2 : 1;
    }

    void OnBecameVisible()
    {
        visible |= Bit();
    }

    void OnBecameInvisible()
    {
        visible &= ~Bit();
    }
}
