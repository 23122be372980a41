using OrdelEngine;

// Enables or disables a behaviour by a toggle's notification.
public class ToggledComponent : MonoBehaviour
{
    public Behaviour target;
    public bool inverse;

    void OnActivate(bool state)
    {
        if (enabled && target != null)
            target.enabled = state ^ inverse;
    }
}
