using OrdelEngine;

// The back gesture, as a desktop's Escape key gives it (the host's back):
// one step back from where the player is. The open in-game menu closes; an
// examined item is put away, as its button does (not while the level holds
// the button back); a close-up view is left, as a pinch leaves it; from the
// home view the in-game menu opens. Nothing while the level's input is locked.
public partial class ViewManager
{
    const KeyCode kBackKey = KeyCode.Escape;

    void AnswerTheBackGesture()
    {
        if (!Input.GetKeyDown(kBackKey) || InputLocked)
            return;
        HudController hud = HudController.instance;
        if (hud != null && hud.menu != null && hud.menu.IsOpen())
        {
            hud.menu.OnClose();
            return;
        }
        if (inventory != null && inventory.examined != null)
        {
            if (hud != null && hud.examineControls != null && hud.examineControls.active)
                hud.OnPutAwayButton();
            return;
        }
        ControlManagerBase home = homeController != null ? homeController.GetComponent<ControlManagerBase>() : null;
        if (home != null && home.viewTarget != null)
        {
            if (ControlManagerBase.InputEnabled)
                home.LeaveView();
            return;
        }
        if (hud != null)
            hud.OnMenuButton();
    }
}
