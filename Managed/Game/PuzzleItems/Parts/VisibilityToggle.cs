using System.Collections.Generic;
using OrdelEngine;

// Shows and hides an object by switching its renderers (with includeChildren
// those of its subtree too, up to the next toggle down), and keeps the
// result in the saved game. A nested toggle obeys the one above: hidden with
// it, and shown again with it unless it was itself switched off. Each
// renderer's object is offered the change first (the visibility message); a
// behaviour there that handles it takes it over.
public class VisibilityToggle : SavableBehaviour<VisibilityToggleState>
{
    // The message offered to a renderer's object, with a VisibilityMessage.
    public const string kVisibilityMessage = "OnVisibilityChange";

    public List<Renderer> renderers = new List<Renderer>();
    public bool visibleAtStart = true;
    public bool includeChildren;
    public bool followParent = true;
    public bool requested;
    public bool visible;
    bool initialResolved;
    bool initialVisible;

    void Start()
    {
        CollectRenderers();
        SetVisible(GetInitialVisibility());
        requested = visibleAtStart;
    }

    void CollectRenderers()
    {
        renderers.Clear();
        if (!includeChildren)
        {
            if (renderer != null)
                renderers.Add(renderer);
            return;
        }
        Renderer[] found = GetComponentsInChildren<Renderer>(true);
        for (int i = 0; i < found.Length; ++i)
        {
            if (!UnderAnotherToggle(found[i].transform))
                renderers.Add(found[i]);
        }
    }

    // An ancestor between the renderer's object and this one carries a toggle
    // of its own; a toggle on the renderer's own object is reached through
    // OnParentVisibility instead.
    bool UnderAnotherToggle(Transform rendererTransform)
    {
        Transform own = transform;
        if (rendererTransform == own)
            return false;
        for (Transform t = rendererTransform.parent; t != null && t != own; t = t.parent)
        {
            if (t.GetComponent<VisibilityToggle>() != null)
                return true;
        }
        return false;
    }

    public bool GetInitialVisibility()
    {
        if (initialResolved)
            return initialVisible;
        initialVisible = visibleAtStart;
        if (followParent && visibleAtStart)
        {
            VisibilityToggle parentToggle = NearestAncestorToggle();
            if (parentToggle != null)
                initialVisible = parentToggle.GetInitialVisibility();
        }
        initialResolved = true;
        return initialVisible;
    }

    VisibilityToggle NearestAncestorToggle()
    {
        for (Transform t = transform.parent; t != null; t = t.parent)
        {
            VisibilityToggle found = t.GetComponent<VisibilityToggle>();
            if (found != null)
                return found;
        }
        return null;
    }

    public void SetVisible(bool value)
    {
        VisibilityMessage message = new VisibilityMessage();
        message.visible = value;
        for (int i = 0; i < renderers.Count; ++i)
        {
            Renderer target = renderers[i];
            if (target == null)
                continue;
            message.handled = false;
            GameObject holder = target.gameObject;
            VisibilityToggle childToggle = holder != gameObject ? holder.GetComponent<VisibilityToggle>() : null;
            if (childToggle != null)
                childToggle.OnParentVisibility(message);
            else
                holder.SendMessage(kVisibilityMessage, message, SendMessageOptions.DontRequireReceiver);
            if (!message.handled)
                target.enabled = value;
        }
        requested = value;
        visible = value;
    }

    // Whether the toggle's own renderer shows.
    public bool IsShown()
    {
        return renderer != null && renderer.enabled;
    }

    public bool IsVisible()
    {
        return IsShown();
    }

    // A parent toggle's change: hiding keeps what this one was asked for,
    // showing brings it back only when it was meant to be visible.
    public bool OnParentVisibility(VisibilityMessage message)
    {
        if (!message.visible && followParent)
        {
            bool keep = requested;
            SetVisible(false);
            requested = keep;
        }
        else if (requested && message.visible)
            SetVisible(true);
        message.handled = true;
        return true;
    }

    protected override void Save(VisibilityToggleState saved)
    {
        saved.visible = visible;
        saved.requested = requested;
    }

    protected override void Restore(VisibilityToggleState saved, SavedRecordCheck check)
    {
        SetVisible(saved.visible);
        requested = saved.requested;
    }
}

public class VisibilityToggleState : SavableState
{
    public bool visible;
    public bool requested;
}
