using OrdelEngine;

// Makes a renderer depend on the goggles: shown only while they are on
// (with the named entry, when one is named), or, inverted, only while they
// are off, and always within what its visibility toggle allows.
public class GogglesVisibility : MonoBehaviour
{
    public string entryName = string.Empty;
    public bool visibleWhenOn = true;
    public bool includeChildren;
    public bool allowed;

    void Awake()
    {
        allowed = true;
    }

    void Start()
    {
        Goggles goggles = Goggles.instance;
        GameUtil.Assert(goggles != null, "GogglesVisibility: no goggles for " + name);
        if (goggles != null)
        {
            goggles.SwitchedOn += OnShown;
            goggles.EntryShown += OnShown;
            goggles.EntryHidden += OnHidden;
            goggles.SwitchedOff += OnHidden;
        }
        SetVisible(visibleWhenOn ? false : allowed);
    }

    void OnDestroy()
    {
        Goggles goggles = Goggles.instance;
        if (goggles == null)
            return;
        goggles.SwitchedOn -= OnShown;
        goggles.EntryShown -= OnShown;
        goggles.EntryHidden -= OnHidden;
        goggles.SwitchedOff -= OnHidden;
    }

    bool Concerns(Goggles.GoggleEventArgs args)
    {
        return string.IsNullOrEmpty(entryName) || (args != null && entryName == args.name);
    }

    void OnShown(object sender, Goggles.GoggleEventArgs args)
    {
        if (Concerns(args))
            SetVisible(visibleWhenOn ? allowed : false);
    }

    void OnHidden(object sender, Goggles.GoggleEventArgs args)
    {
        if (Concerns(args))
            SetVisible(visibleWhenOn ? false : allowed);
    }

    public void SetVisible(bool value)
    {
        if (includeChildren)
        {
            Renderer[] all = GetComponentsInChildren<Renderer>(true);
            for (int i = 0; i < all.Length; ++i)
                all[i].enabled = value;
        }
        else if (renderer != null)
            renderer.enabled = value;
    }

    // The visibility toggle's message: this behaviour takes the change over.
    public void OnVisibilityChange(VisibilityMessage message)
    {
        message.handled = true;
        allowed = message.visible;
        if (message.visible)
            SetVisible(visibleWhenOn == (Goggles.instance != null && Goggles.instance.on));
        else if (renderer != null)
            renderer.enabled = false;
    }
}
