using OrdelEngine;

// Shows a renderer only while the player stands at home: a name that reads
// a whole wall from afar would crowd the close-up of the part it names.
// It hides as the camera leaves for a view and shows again once home is
// the current view, the control holds no view and the camera no longer
// slides: the end of a level holds the home camera's own view wherever
// the camera stands, often a close-up.
public class HomeOnlyVisibility : MonoBehaviour
{
    Renderer shown;

    void Awake()
    {
        shown = renderer;
    }

    void LateUpdate()
    {
        ViewManager manager = ViewManager.instance;
        if (shown == null || manager == null)
            return;
        ControlManagerBase control = manager.activeController;
        bool home = manager.currentView != null && manager.currentView == manager.controllerView && control != null &&
                    control.transform == manager.homeController && control.viewTarget == null &&
                    control.state == ControlManagerBase.kFree;
        if (shown.enabled != home)
            shown.enabled = home;
    }
}
