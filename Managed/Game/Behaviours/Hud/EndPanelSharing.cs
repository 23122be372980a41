using OrdelEngine;

// What the two end-of-level panels share: their colliders switched
// together, and the wait for a social-network login that is to post a
// text, polled once a frame (a failed or cancelled login ends the wait
// without posting; the buttons work again either way).
public class EndPanelSharing
{
    public const string kNoRateButton = "Panel: no rate button on the panel";

    public bool waitingForLogin;

    public static void SetCollidersEnabled(GameObject panel, bool flag)
    {
        Collider[] colliders = panel.GetComponentsInChildren<Collider>(true);
        for (int i = 0; i < colliders.Length; ++i)
            colliders[i].enabled = flag;
    }

    public void StartLogin(GameObject panel)
    {
        SetCollidersEnabled(panel, false);
        waitingForLogin = true;
        FacebookOrdelPlugin.FacebookLogin();
    }

    // True in the frame the wait ends with a session to post with.
    public bool LoginEnded(GameObject panel, out bool sessionValid)
    {
        sessionValid = false;
        if (!waitingForLogin || FacebookOrdelPlugin.IsLoggingIn())
            return false;
        sessionValid = FacebookOrdelPlugin.FacebookIsSessionValid();
        waitingForLogin = false;
        SetCollidersEnabled(panel, true);
        return true;
    }

    // The panel's own input camera: its buttons must work while it captures
    // every other touch.
    public static Behaviour FindPanelBehaviour(Component panel, GameObject rateButton)
    {
        Behaviour found = panel.GetComponent<UICamera>();
        GameUtil.Assert(found != null, InGameMenu.kNoInputBehaviour);
        GameUtil.Assert(rateButton != null, kNoRateButton);
        return found;
    }
}
