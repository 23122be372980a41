using OrdelEngine;

// The level's inventory: the objects the player has picked up, examined on
// their own camera rigs and dropped on receivers.
//
// Here so far: the singleton and the view's permission to show the bar,
// which the view manager sets every frame. Holding, examining, dropping,
// the events and the saved list come with the HUD.
public class InventoryManager : MonoBehaviour
{
    public static InventoryManager instance;

    public bool viewAllowsShown;

    void Awake()
    {
        instance = this;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public void SetViewAllowsShown(bool value)
    {
        viewAllowsShown = value;
    }
}
