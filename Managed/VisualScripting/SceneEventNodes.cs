using System;
using OrdelEngine;

// Event nodes that relay application, level, rendering and frame messages,
// and the scene's one-shot start event.

public class kSplice_ApplicationFocus : EventNode
{
    public sealed class ApplicationFocusEventArgs : EventArgs
    {
        private readonly bool focused;

        public ApplicationFocusEventArgs(bool focused)
        {
            this.focused = focused;
        }

        public bool Focused
        {
            get { return focused; }
        }
    }

    private readonly HandlerList<ApplicationFocusEventArgs> focusChanged = new HandlerList<ApplicationFocusEventArgs>();

    public event EventHandler<ApplicationFocusEventArgs> FocusChanged
    {
        add { focusChanged.Add(this, value); }
        remove { focusChanged.Remove(this, value); }
    }

    private void OnApplicationFocus(bool focused)
    {
        if (!focusChanged.IsEmpty)
            focusChanged.Raise(this, new ApplicationFocusEventArgs(focused));
    }
}

public class kSplice_ApplicationQuit : EventNode
{
    private readonly HandlerList<EventArgs> quitting = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> Quitting
    {
        add { quitting.Add(this, value); }
        remove { quitting.Remove(this, value); }
    }

    private void OnApplicationQuit()
    {
        if (!quitting.IsEmpty)
            quitting.Raise(this, new EventArgs());
    }
}

public class kSplice_Level : EventNode
{
    public sealed class LevelWasLoadedEventArgs : EventArgs
    {
        private readonly int level;

        public LevelWasLoadedEventArgs(int level)
        {
            this.level = level;
        }

        public int Level
        {
            get { return level; }
        }
    }

    private readonly HandlerList<LevelWasLoadedEventArgs> levelLoaded = new HandlerList<LevelWasLoadedEventArgs>();

    public event EventHandler<LevelWasLoadedEventArgs> LevelLoaded
    {
        add { levelLoaded.Add(this, value); }
        remove { levelLoaded.Remove(this, value); }
    }

    private void OnLevelWasLoaded(int level)
    {
        if (!levelLoaded.IsEmpty)
            levelLoaded.Raise(this, new LevelWasLoadedEventArgs(level));
    }
}

// The camera's image filter message. A handler writes the destination; with
// nobody subscribed the image passes through unchanged, where a filter that
// wrote nothing would leave the camera's picture empty.
public class kSplice_PostEffect : EventNode
{
    public sealed class PostEffectEventArgs : EventArgs
    {
        private RenderTexture source;
        private RenderTexture destination;

        public PostEffectEventArgs(RenderTexture source, RenderTexture destination)
        {
            Set(source, destination);
        }

        // Refilled by the node for each raise (see SpareArgs).
        internal void Set(RenderTexture source, RenderTexture destination)
        {
            this.source = source;
            this.destination = destination;
        }

        public RenderTexture Source
        {
            get { return source; }
        }

        public RenderTexture Destination
        {
            get { return destination; }
        }
    }

    private readonly HandlerList<PostEffectEventArgs> renderImage = new HandlerList<PostEffectEventArgs>();

    public event EventHandler<PostEffectEventArgs> RenderImage
    {
        add { renderImage.Add(this, value); }
        remove { renderImage.Remove(this, value); }
    }

    private SpareArgs<PostEffectEventArgs> spareArgs;

    private void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (renderImage.IsEmpty)
        {
            Graphics.Blit(source, destination);
            return;
        }
        PostEffectEventArgs args = spareArgs.Take() ?? new PostEffectEventArgs(source, destination);
        args.Set(source, destination);
        renderImage.Raise(this, args);
        spareArgs.Keep(args);
    }
}

public class kSplice_RenderEvents : EventNode
{
    private readonly HandlerList<EventArgs> preCull = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> preRender = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> postRender = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> renderObject = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> willRenderObject = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> PreCull
    {
        add { preCull.Add(this, value); }
        remove { preCull.Remove(this, value); }
    }

    public event EventHandler<EventArgs> PreRender
    {
        add { preRender.Add(this, value); }
        remove { preRender.Remove(this, value); }
    }

    public event EventHandler<EventArgs> PostRender
    {
        add { postRender.Add(this, value); }
        remove { postRender.Remove(this, value); }
    }

    public event EventHandler<EventArgs> RenderObject
    {
        add { renderObject.Add(this, value); }
        remove { renderObject.Remove(this, value); }
    }

    public event EventHandler<EventArgs> WillRenderObject
    {
        add { willRenderObject.Add(this, value); }
        remove { willRenderObject.Remove(this, value); }
    }

    private void OnPreCull()
    {
        EventRelay.Raise(preCull, this);
    }

    private void OnPreRender()
    {
        EventRelay.Raise(preRender, this);
    }

    private void OnPostRender()
    {
        EventRelay.Raise(postRender, this);
    }

    private void OnRenderObject()
    {
        EventRelay.Raise(renderObject, this);
    }

    private void OnWillRenderObject()
    {
        EventRelay.Raise(willRenderObject, this);
    }
}

public class kSplice_UpdateEvents : EventNode
{
    private readonly HandlerList<EventArgs> updated = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> lateUpdated = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> fixedUpdated = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> Updated
    {
        add { updated.Add(this, value); }
        remove { updated.Remove(this, value); }
    }

    public event EventHandler<EventArgs> LateUpdated
    {
        add { lateUpdated.Add(this, value); }
        remove { lateUpdated.Remove(this, value); }
    }

    public event EventHandler<EventArgs> FixedUpdated
    {
        add { fixedUpdated.Add(this, value); }
        remove { fixedUpdated.Remove(this, value); }
    }

    private void Update()
    {
        EventRelay.Raise(updated, this);
    }

    private void LateUpdate()
    {
        EventRelay.Raise(lateUpdated, this);
    }

    private void FixedUpdate()
    {
        EventRelay.Raise(fixedUpdated, this);
    }
}

public class kSplice_VisibilityEvents : EventNode
{
    private readonly HandlerList<EventArgs> becameVisible = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> becameInvisible = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> BecameVisible
    {
        add { becameVisible.Add(this, value); }
        remove { becameVisible.Remove(this, value); }
    }

    public event EventHandler<EventArgs> BecameInvisible
    {
        add { becameInvisible.Add(this, value); }
        remove { becameInvisible.Remove(this, value); }
    }

    private void OnBecameVisible()
    {
        EventRelay.Raise(becameVisible, this);
    }

    private void OnBecameInvisible()
    {
        EventRelay.Raise(becameInvisible, this);
    }
}

// The scene's start signal: Fired goes out once and never again; a handler
// added after that never hears it. On the runtime's master object the
// registry fires it at its own first update, after every graph host's start;
// anywhere else (or added after that) it fires at its own first update.
public class kSplice_OneShotEvent : EventNode
{
    private readonly HandlerList<EventArgs> fired = new HandlerList<EventArgs>();
    private bool hasFired;

    public event EventHandler<EventArgs> Fired
    {
        add { fired.Add(this, value); }
        remove { fired.Remove(this, value); }
    }

    private void Update()
    {
        if (hasFired)
            return;
        GraphObjectRegistry registry = GetComponent<GraphObjectRegistry>();
        if (registry != null && registry.enabled && !registry.StartEventFired)
            return;
        FireOnce();
    }

    // The flag is set before the subscription test: nobody listening now
    // means the event is lost.
    internal void FireOnce()
    {
        if (hasFired)
            return;
        hasFired = true;
        EventRelay.Raise(fired, this);
    }
}

// Three parameterless behaviour messages, one event each: the behaviour is
// enabled, disabled, destroyed.
public class kSplice_CallbackRelayThree : EventNode
{
    private readonly HandlerList<EventArgs> callback1 = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> callback2 = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> callback3 = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> Callback1
    {
        add { callback1.Add(this, value); }
        remove { callback1.Remove(this, value); }
    }

    public event EventHandler<EventArgs> Callback2
    {
        add { callback2.Add(this, value); }
        remove { callback2.Remove(this, value); }
    }

    public event EventHandler<EventArgs> Callback3
    {
        add { callback3.Add(this, value); }
        remove { callback3.Remove(this, value); }
    }

    private void OnEnable()
    {
        EventRelay.Raise(callback1, this);
    }

    private void OnDisable()
    {
        EventRelay.Raise(callback2, this);
    }

    private void OnDestroy()
    {
        EventRelay.Raise(callback3, this);
    }
}

// Six parameterless behaviour messages, one event each: the three of the
// relay of three, then wake-up, start and application quit.
public class kSplice_CallbackRelaySix : kSplice_CallbackRelayThree
{
    private readonly HandlerList<EventArgs> callback4 = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> callback5 = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> callback6 = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> Callback4
    {
        add { callback4.Add(this, value); }
        remove { callback4.Remove(this, value); }
    }

    public event EventHandler<EventArgs> Callback5
    {
        add { callback5.Add(this, value); }
        remove { callback5.Remove(this, value); }
    }

    public event EventHandler<EventArgs> Callback6
    {
        add { callback6.Add(this, value); }
        remove { callback6.Remove(this, value); }
    }

    private void Awake()
    {
        EventRelay.Raise(callback4, this);
    }

    private void Start()
    {
        EventRelay.Raise(callback5, this);
    }

    private void OnApplicationQuit()
    {
        EventRelay.Raise(callback6, this);
    }
}
