using System;
using OrdelEngine;

// What the game's nodes share: the walk over a graph's targets that makes one
// call on the component each target carries, and the game's singletons,
// found through their instance references.

// A node that makes its call on the component of type T of every present
// target, in list order. Absent (missing or destroyed) entries are skipped
// without a word; a target without the component is asserted (which says
// nothing on the device) and skipped.
public abstract class ComponentWalkNode<T> : LogicNode where T : Component
{
    protected void Walk(GameObject[] targets)
    {
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            if (target == null)
                continue;
            T component = target.GetComponent<T>();
            if (component != null)
                Apply(component);
            else
                Missing(target);
        }
    }

    protected abstract void Apply(T component);

    protected virtual void Missing(GameObject target)
    {
        GameUtil.Assert(false, GetType().Name + ": " + target.name + " has no " + typeof(T).Name + ", so it is skipped");
    }
}

// The same with the socket Out, which always answers true.
public abstract class TargetComponentNode<T> : ComponentWalkNode<T> where T : Component
{
    public bool Out
    {
        get { return true; }
    }
}

// The same with one entry that takes the targets alone.
public abstract class TargetCallNode<T> : TargetComponentNode<T> where T : Component
{
    public void Execute(GameObject[] targets)
    {
        Walk(targets);
    }
}

// The same with one entry that takes the targets and one value for them all.
public abstract class TargetValueNode<T, TValue> : TargetComponentNode<T> where T : Component
{
    protected TValue Value { get; private set; }

    public void Execute(GameObject[] targets, TValue value)
    {
        Value = value;
        Walk(targets);
    }
}

// The game's singletons as the nodes reach them. A node whose singleton is
// missing (a level without it, or one going away) does nothing of what it
// needed it for and says so once, as a warning, instead of failing into the
// graph.
public static class GameSingletons
{
    public static ViewManager Views(ref bool warned, string node)
    {
        return Present(ViewManager.instance, ref warned, node, "view manager");
    }

    public static SaveGameManager Saves(ref bool warned, string node)
    {
        return Present(SaveGameManager.instance, ref warned, node, "save manager");
    }

    public static Goggles Goggles(ref bool warned, string node)
    {
        return Present(global::Goggles.instance, ref warned, node, "goggles");
    }

    public static HudController Hud(ref bool warned, string node)
    {
        return Present(HudController.instance, ref warned, node, "heads-up display");
    }

    public static OverlayHost Overlay(ref bool warned, string node)
    {
        return Present(OverlayHost.instance, ref warned, node, "overlay host");
    }

    public static DelayedActivator Banner(ref bool warned, string node)
    {
        return Present(DelayedActivator.instance, ref warned, node, "delayed banner");
    }

    public static CaptionDisplay Captions(ref bool warned, string node)
    {
        return Present(CaptionDisplay.instance, ref warned, node, "caption display");
    }

    public static MessagePictureOverlay Pictures(ref bool warned, string node)
    {
        return Present(MessagePictureOverlay.instance, ref warned, node, "message picture overlay");
    }

    public static PersistentAudioPlayer Music(ref bool warned, string node)
    {
        return Present(PersistentAudioPlayer.instance, ref warned, node, "music player");
    }

    // The level's fader, made when the level has none yet (as the level
    // manager makes it before its first fade).
    public static ScreenFader Fader()
    {
        ScreenFader.Create();
        return ScreenFader.instance;
    }

    private static T Present<T>(T instance, ref bool warned, string node, string what) where T : OrdelEngine.Object
    {
        if (NodeSupport.Missing(instance, ref warned, node + ": there is no " + what + " in this level"))
            return null;
        return instance;
    }
}
