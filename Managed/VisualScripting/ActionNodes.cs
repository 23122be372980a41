using System;
using System.Globalization;
using OrdelEngine;

// Nodes that act on the scene objects a graph hands them: particle effects,
// random scales, moves, tags, keeping objects across level loads, the
// yaw to an object, activation and the switching of named components.
// Absent (missing or destroyed) list entries are skipped without a message.

// A node with one event per action: Event1 for the first (show, activate),
// Out for the second (hide, deactivate), Toggled for the toggle. Each is
// raised once a call, after every target was handled.
public abstract class ThreeActionNode : LogicNode
{
    private readonly HandlerList<EventArgs> first = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> second = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> toggled = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> Event1 { add { first.Add(this, value); } remove { first.Remove(this, value); } }
    public event EventHandler<EventArgs> Out { add { second.Add(this, value); } remove { second.Remove(this, value); } }
    public event EventHandler<EventArgs> Toggled { add { toggled.Add(this, value); } remove { toggled.Remove(this, value); } }

    protected void RaiseFirst() { EventRelay.Raise(first, this); }
    protected void RaiseSecond() { EventRelay.Raise(second, this); }
    protected void RaiseToggled() { EventRelay.Raise(toggled, this); }
}

// Activates or deactivates objects, alone or with their children; the state
// tested is the object's own flag.
public class SetActiveNode : ThreeActionNode
{
    public void Activate(GameObject[] targets, bool objectOnly)
    {
        Apply(targets, objectOnly, active => true, true);
        RaiseFirst();
    }

    public void Deactivate(GameObject[] targets, bool objectOnly)
    {
        Apply(targets, objectOnly, active => false, false);
        RaiseSecond();
    }

    public void Toggle(GameObject[] targets, bool objectOnly)
    {
        Apply(targets, objectOnly, active => !active, null);
        RaiseToggled();
    }

    // changeUnless: the state in which an entry is left alone (none for a toggle).
    private static void Apply(GameObject[] targets, bool objectOnly, Func<bool, bool> next, bool? changeUnless)
    {
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            if (target == null)
                continue;
            bool active = target.active;
            if (changeUnless.HasValue && active == changeUnless.Value)
                continue;
            if (objectOnly)
                target.active = next(active);
            else
                target.SetActiveRecursively(next(active));
        }
    }
}

// Switches named components of objects on and off: "renderer" and
// "meshrenderer" (any letter case) name the object's renderer; other names
// name a behaviour or a legacy particle emitter by class; anything else is
// left alone.
public class SetRendererVisibilityNode : ThreeActionNode
{
    private static readonly string[] RendererKeywords = { "renderer", "meshrenderer" };

    public void Show(GameObject[] targets, string[] names)
    {
        Apply(targets, names, enabled => true);
        RaiseFirst();
    }

    public void Hide(GameObject[] targets, string[] names)
    {
        Apply(targets, names, enabled => false);
        RaiseSecond();
    }

    public void Toggle(GameObject[] targets, string[] names)
    {
        Apply(targets, names, enabled => !enabled);
        RaiseToggled();
    }

    private static void Apply(GameObject[] targets, string[] names, Func<bool, bool> next)
    {
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            if (target == null)
                continue;
            foreach (string name in NodeSupport.Items(names))
            {
                if (!string.IsNullOrEmpty(name))
                    Switch(target, name, next);
            }
        }
    }

    private static void Switch(GameObject target, string name, Func<bool, bool> next)
    {
        if (Array.IndexOf(RendererKeywords, name.ToLower(CultureInfo.CurrentCulture)) >= 0)
        {
            Renderer renderer = target.renderer;
            if (renderer != null)
                renderer.enabled = next(renderer.enabled);
            return;
        }
        Component component = target.GetComponent(name);
        Behaviour behaviour = component as Behaviour;
        ParticleEmitter emitter = component as ParticleEmitter;
        if (behaviour != null)
            behaviour.enabled = next(behaviour.enabled);
        else if (emitter != null)
            emitter.enabled = next(emitter.enabled);
    }
}

public class InvertBoolNode : ActionNode
{
    public void Execute(bool value, out bool result) { result = !value; }
}

// Clears first when asked, then plays or stops each target's particle system.
public class ParticleSystemControlNode : ActionNode
{
    public void Play(GameObject[] targets, bool clear) { Apply(targets, clear, true); }

    public void Stop(GameObject[] targets, bool clear) { Apply(targets, clear, false); }

    private static void Apply(GameObject[] targets, bool clear, bool play)
    {
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            ParticleSystem system = target != null ? target.GetComponent<ParticleSystem>() : null;
            if (system == null)
                continue;
            if (clear)
                system.Clear();
            if (play)
                system.Play();
            else
                system.Stop();
        }
    }
}

// Clearing precedes starting the emission but follows stopping it.
public class ParticleEmitterControlNode : ActionNode
{
    public void StartEmitting(GameObject[] targets, bool clear)
    {
        foreach (ParticleEmitter emitter in Emitters(targets))
        {
            if (clear)
                emitter.ClearParticles();
            emitter.emit = true;
        }
    }

    public void StopEmitting(GameObject[] targets, bool clear)
    {
        foreach (ParticleEmitter emitter in Emitters(targets))
        {
            emitter.emit = false;
            if (clear)
                emitter.ClearParticles();
        }
    }

    private static System.Collections.Generic.IEnumerable<ParticleEmitter> Emitters(GameObject[] targets)
    {
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            ParticleEmitter emitter = target != null ? target.GetComponent(typeof(ParticleEmitter)) as ParticleEmitter : null;
            if (emitter != null)
                yield return emitter;
        }
    }
}

// A random local scale per target; a kept axis keeps its scale; uniform uses
// the X draw for all three (and keeps none). A reversed range holds its
// maximum alone.
public class SetRandomScaleNode : ActionNode
{
    public void Execute(GameObject[] targets, float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                        bool keepX, bool keepY, bool keepZ, bool uniform)
    {
        if (uniform)
            keepX = keepY = keepZ = false;
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            if (target == null)
                continue;
            Vector3 scale = target.transform.localScale;
            float x = keepX ? scale.x : RandomDraw.Range(minX, maxX);
            float y = keepY ? scale.y : RandomDraw.Range(minY, maxY);
            float z = keepZ ? scale.z : RandomDraw.Range(minZ, maxZ);
            target.transform.localScale = uniform ? new Vector3(x, x, x) : new Vector3(x, y, z);
        }
    }
}

public class MoveToObjectNode : ActionNode
{
    public void Execute(GameObject[] targets, GameObject destination, bool alsoRotation)
    {
        if (destination == null)
            return;
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            if (target == null)
                continue;
            target.transform.position = destination.transform.position;
            if (alsoRotation)
                target.transform.rotation = destination.transform.rotation;
        }
    }
}

// A tag the project does not define is warned about and set on nobody.
public class SetTagNode : ActionNode
{
    public void Execute(GameObject[] targets, string tag)
    {
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            if (target == null)
                continue;
            try
            {
                target.tag = tag;
            }
            catch (Exception failure)
            {
                GraphDebugLog("SetTagNode: " + failure.Message, 1);
                return;
            }
        }
    }
}

public class KeepOnLoadNode : ActionNode
{
    public void Execute(GameObject[] targets)
    {
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            if (target != null)
                OrdelEngine.Object.DontDestroyOnLoad(target);
        }
    }
}

// Degrees from the origin's forward to the target, positive to its right.
public class GetYawToObjectNode : ActionNode
{
    public void Execute(GameObject origin, GameObject target, out float angle)
    {
        angle = 0f;
        if (origin == null || target == null)
            return;
        Vector3 local = origin.transform.InverseTransformPoint(target.transform.position);
        angle = Mathf.Atan2(local.x, local.z) * 57.29578f;
    }
}
