using OrdelEngine;

// Marks the transform under which carried items travel.
public class CarryRoot : MonoBehaviour
{
    public static Transform root;

    void Awake()
    {
        root = transform;
    }
}
