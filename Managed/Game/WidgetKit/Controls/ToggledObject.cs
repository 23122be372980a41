using OrdelEngine;

// Activates or deactivates a game object by a toggle's notification.
public class ToggledObject : MonoBehaviour
{
    public GameObject target;
    public bool inverse;

    // The toggles' default notification; it acts even while disabled.
    void OnActivate(bool state)
    {
        if (target != null)
            UiTools.SetActive(target, state ^ inverse);
    }
}
