using System;
using System.Collections.Generic;
using OrdelEngine;

// One place the camera can be: the view camera on its object, the views
// reachable from it (their colliders live while it is current), the items
// that can be worked from it, whether a tap can pick it, and the hints the
// hint registry may give until the player gets there. The view manager
// makes one view current at a time.
public class ViewPoint : SavableBehaviour<ViewPointState>
{
    public List<Transform> links = new List<Transform>();
    public List<Transform> items = new List<Transform>();
    public List<ViewPoint> alternateTransitions = new List<ViewPoint>();
    public List<string> hints = new List<string>();
    EventHandler m_Entered;
    EventHandler m_Exited;
    public bool autoLink;
    public bool reachAll;
    public bool anyAngle;
    public float gogglesValue = 1f;
    public bool registered = true;
    public int hintLevel = 1;
    public bool requiresGoggles;
    public bool locked;

    public event EventHandler Entered
    {
        add { lock (this) m_Entered += value; }
        remove { lock (this) m_Entered -= value; }
    }

    public event EventHandler Exited
    {
        add { lock (this) m_Exited += value; }
        remove { lock (this) m_Exited -= value; }
    }

    // The scene's views, searched for once by the views that link
    // themselves as a level wakes (dozens of them: a search of the whole
    // scene each), with each one's object, layer and transform read once (no
    // script of the game moves a view to another layer). It lasts until the
    // first view starts, and goes as soon as a view wakes that it lacks;
    // views destroyed or made inactive since are passed over, as the search
    // would.
    sealed class WakingViews
    {
        public readonly ViewPoint[] views;
        public readonly GameObject[] objects;
        public readonly int[] layers;
        public readonly Transform[] transforms;

        public WakingViews(OrdelEngine.Object[] found)
        {
            views = new ViewPoint[found.Length];
            objects = new GameObject[found.Length];
            layers = new int[found.Length];
            transforms = new Transform[found.Length];
            for (int i = 0; i < found.Length; ++i)
            {
                ViewPoint view = (ViewPoint)found[i];
                views[i] = view;
                if (view == null)
                    continue;
                objects[i] = view.gameObject;
                layers[i] = objects[i].layer;
                transforms[i] = view.transform;
            }
        }

        public bool Holds(ViewPoint view)
        {
            for (int i = 0; i < views.Length; ++i)
            {
                if (ReferenceEquals(views[i], view))
                    return true;
            }
            return false;
        }
    }

    static WakingViews s_WakingViews;

    // Before the view manager enters its first view: every view's own
    // collider off, and the links found when the view links itself.
    void Awake()
    {
        if (s_WakingViews != null && !s_WakingViews.Holds(this))
            s_WakingViews = null;
        if (collider != null)
            collider.enabled = false;
        if (autoLink)
            LinkEveryViewOnTheLayer();
    }

    void LinkEveryViewOnTheLayer()
    {
        if (s_WakingViews == null)
            s_WakingViews = new WakingViews(FindObjectsOfType(typeof(ViewPoint)));
        WakingViews waking = s_WakingViews;
        GameObject self = gameObject;
        int layer = self.layer;
        links.Clear();
        for (int i = 0; i < waking.views.Length; ++i)
        {
            if (waking.layers[i] != layer || ReferenceEquals(waking.views[i], this) || waking.views[i] == null)
                continue;
            GameObject its = waking.objects[i];
            if (its != null && its.active && its != self)
                links.Add(waking.transforms[i]);
        }
    }

    // A view point is enabled only while it is current; the view the view
    // manager entered first stays so.
    void Start()
    {
        s_WakingViews = null;
        ViewManager views = ViewManager.instance;
        if (views == null || views.CurrentView != this)
            enabled = false;
    }

    public void Enter()
    {
        SetLinksLive(true);
        SetItemsInView(true);
        EventHandler entered = m_Entered;
        if (entered != null)
            entered(this, new EventArgs());
        if (registered && hints.Count > 0)
        {
            Goggles goggles = Goggles.instance;
            if (!requiresGoggles || (goggles != null && goggles.on))
                RemoveFromRegistry();
        }
        if (Goggles.instance != null)
            Goggles.instance.SetViewParameter(gogglesValue);
        enabled = true;
    }

    public void Exit()
    {
        SetLinksLive(false);
        SetItemsInView(false);
        EventHandler exited = m_Exited;
        if (exited != null)
            exited(this, new EventArgs());
        if (Goggles.instance != null)
            Goggles.instance.SetViewParameter(1f);
        enabled = false;
    }

    void SetLinksLive(bool live)
    {
        for (int i = 0; i < links.Count; ++i)
        {
            Transform link = links[i];
            GameUtil.Assert(link != null, "ViewPoint: a missing link on " + name);
            GameUtil.Assert(link == null || link.GetComponent<ViewPoint>() != null, "ViewPoint: a link without a view on " + name);
            if (link != null && link.collider != null)
                link.collider.enabled = live;
        }
    }

    void SetItemsInView(bool inView)
    {
        for (int i = 0; i < items.Count; ++i)
        {
            Transform item = items[i];
            GameUtil.Assert(item != null, "ViewPoint: a missing item on " + name);
            PuzzleItem puzzleItem = item != null ? item.GetComponent<PuzzleItem>() : null;
            if (puzzleItem != null)
                puzzleItem.SetInView(inView);
        }
    }

    public bool CanReach(GameObject target)
    {
        return reachAll || (target != null && items.Contains(target.transform));
    }

    public bool UsesAltTransition(ViewPoint target)
    {
        return alternateTransitions.Contains(target);
    }

    public void SetRegistered(bool value)
    {
        if (value == registered || hints.Count == 0)
            return;
        registered = value;
        if (locked)
            return;
        if (value)
            AddToRegistry();
        else
            RemoveFromRegistry();
    }

    public void Unlock()
    {
        locked = false;
        if (hints.Count > 0 && registered)
            AddToRegistry();
    }

    public void Lock()
    {
        locked = true;
        if (hints.Count > 0)
            RemoveFromRegistry();
    }

    // The names the graphs' view-point nodes know for the lock.
    public void Suppress() { Lock(); }
    public void Unsuppress() { Unlock(); }
    public void Disable() { Lock(); }
    public void Enable() { Unlock(); }

    void AddToRegistry()
    {
        if (ActiveObjectRegistry.instance != null)
            ActiveObjectRegistry.instance.Add(gameObject);
    }

    void RemoveFromRegistry()
    {
        if (ActiveObjectRegistry.instance != null)
            ActiveObjectRegistry.instance.Remove(gameObject);
    }

    // The hint registry's question, by message name: the list itself, not a copy.
    public void AnswerHintQuery(ActiveObjectRegistry.HintQuery query)
    {
        if (hints.Count > 0)
            query.Answer(hints, hintLevel, "ViewPoint", name);
    }

    protected override void Save(ViewPointState saved)
    {
        saved.locked = locked;
        saved.registered = registered;
    }

    // The hint registry restores its own list.
    protected override void Restore(ViewPointState saved, SavedRecordCheck check)
    {
        locked = saved.locked;
        registered = saved.registered;
    }
}

public class ViewPointState : SavableState
{
    public bool locked;
    public bool registered;
}
