using OrdelEngine;

// Marks an object whose collider accepts carried items.
public class CarryTarget : MonoBehaviour
{
}
