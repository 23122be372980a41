using OrdelEngine;

// The view manager's handle on the level's interface: cleared while the
// level sets itself up, then given the HUD's anchor.
public class InterfaceLink : MonoBehaviour
{
    public bool ready;
    public OrdelEngine.Object anchor;
}
