using System;
using System.Collections.Generic;
using OrdelEngine;

// Nodes that answer questions about game objects without changing them. A
// missing or destroyed object gives empty outputs (with a warning where an
// object was expected) instead of failing.

// The sockets of the search nodes: Out once a search has run, Found when it
// found anything.
public abstract class SearchNode : LogicNode
{
    protected bool done;
    protected bool found;

    public bool Out
    {
        get { return done; }
    }

    public bool Found
    {
        get { return found; }
    }

    public bool NotFound
    {
        get { return !found; }
    }

    protected void Report(List<GameObject> matches, out GameObject first, out GameObject[] array, out int count)
    {
        array = matches.ToArray();
        count = array.Length;
        found = count > 0;
        first = count > 0 ? array[0] : null;
    }
}

// Children of a parent (with recursive, all descendants, each after its own
// descendants) that pass a test.
public abstract class ChildSearchNode : SearchNode
{
    public enum MatchKind
    {
        Equal = 0,
        Contains = 1,
        DoesNotContain = 2
    }

    protected void Search(GameObject parent, string text, int kind, bool recursive, out GameObject first,
                          out GameObject[] array, out int count)
    {
        done = false;
        found = false;
        if (parent == null)
        {
            GraphDebugLog(GetType().Name + ": no parent object to search.", 1);
            first = null;
            array = null;
            count = 0;
        }
        else
        {
            List<GameObject> matches = new List<GameObject>();
            Collect(parent.transform, text, kind, recursive, matches);
            Report(matches, out first, out array, out count);
        }
        done = true;
    }

    private void Collect(Transform parent, string text, int kind, bool recursive, List<GameObject> matches)
    {
        int children = parent.childCount;
        for (int i = 0; i < children; ++i)
        {
            Transform child = parent.GetChild(i);
            if (recursive)
                Collect(child, text, kind, recursive, matches);
            if (Matches(child, text, kind))
                matches.Add(child.gameObject);
        }
    }

    protected abstract bool Matches(Transform child, string text, int kind);

    // Ordinal and case-sensitive; every text contains the empty text.
    protected static bool TextMatches(string value, string text, int kind)
    {
        text = text ?? "";
        value = value ?? "";
        switch ((MatchKind)kind)
        {
            case MatchKind.Contains:
                return value.IndexOf(text, StringComparison.Ordinal) >= 0;
            case MatchKind.DoesNotContain:
                return value.IndexOf(text, StringComparison.Ordinal) < 0;
            default:
                return string.Equals(value, text, StringComparison.Ordinal);
        }
    }
}

public class GetChildrenNode : ChildSearchNode
{
    public void Execute(GameObject parent, bool recursive, out GameObject first, out GameObject[] array, out int count)
    {
        Search(parent, "", 0, recursive, out first, out array, out count);
    }

    protected override bool Matches(Transform child, string text, int kind)
    {
        return true;
    }
}

public class GetChildrenByNameNode : ChildSearchNode
{
    public void Execute(GameObject parent, string text, int matchKind, bool recursive, out GameObject first,
                        out GameObject[] array, out int count)
    {
        Search(parent, text, matchKind, recursive, out first, out array, out count);
    }

    protected override bool Matches(Transform child, string text, int kind)
    {
        return TextMatches(child.name, text, kind);
    }
}

public class GetChildrenByTagNode : ChildSearchNode
{
    public void Execute(GameObject parent, string text, int matchKind, bool recursive, out GameObject first,
                        out GameObject[] array, out int count)
    {
        Search(parent, text, matchKind, recursive, out first, out array, out count);
    }

    protected override bool Matches(Transform child, string text, int kind)
    {
        return TextMatches(child.tag, text, kind);
    }
}

public class FindGameObjectNode : SearchNode
{
    public void Execute(string name, out GameObject found)
    {
        done = false;
        found = name != null ? GameObject.Find(name) : null;
        this.found = found != null;
        done = true;
    }
}

// The game objects with a tag; a tag the project does not define finds none.
public class FindWithTagNode : SearchNode
{
    public void Execute(string tag, out GameObject first, out GameObject[] array, out int count)
    {
        done = false;
        GameObject[] tagged;
        try
        {
            tagged = GameObject.FindGameObjectsWithTag(tag);
        }
        catch (Exception failure)
        {
            GraphDebugLog("FindWithTagNode: " + failure.Message, 1);
            tagged = new GameObject[0];
        }
        Report(new List<GameObject>(tagged ?? new GameObject[0]), out first, out array, out count);
        done = true;
    }
}

public class GetDistanceNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject a, GameObject b, out float distance)
    {
        distance = a != null && b != null ? Vector3.Distance(a.transform.position, b.transform.position) : 0f;
    }
}

public class GetNameNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject gameObject, out string name)
    {
        name = gameObject != null ? gameObject.name : "";
    }
}

public class GetScaleNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject gameObject, out Vector3 scale, out float x, out float y, out float z)
    {
        scale = gameObject != null ? gameObject.transform.localScale : Vector3.zero;
        x = scale.x;
        y = scale.y;
        z = scale.z;
    }
}

public class GetParentNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject gameObject, out GameObject parent)
    {
        Transform parentTransform = gameObject != null ? gameObject.transform.parent : null;
        parent = parentTransform != null ? parentTransform.gameObject : null;
        if (parent == null)
            GraphDebugLog("GetParentNode: " + NodeSupport.NameOf(gameObject) + " has no parent.", 1);
    }
}

public class GetTransformNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject gameObject, out Transform transform)
    {
        transform = gameObject != null ? gameObject.transform : null;
        if (transform == null)
            GraphDebugLog("GetTransformNode: no game object.", 1);
    }
}

// Placement (local or world) and the world axes of an object.
public class GetTransformInfoNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject gameObject, bool local, out Vector3 position, out Quaternion rotation,
                        out Vector3 eulerAngles, out Vector3 forward, out Vector3 up, out Vector3 right)
    {
        position = eulerAngles = forward = up = right = Vector3.zero;
        rotation = Quaternion.identity;
        if (gameObject == null)
        {
            GraphDebugLog("GetTransformInfoNode: no game object.", 1);
            return;
        }
        Transform transform = gameObject.transform;
        position = local ? transform.localPosition : transform.position;
        rotation = local ? transform.localRotation : transform.rotation;
        eulerAngles = local ? transform.localEulerAngles : transform.eulerAngles;
        forward = transform.forward;
        up = transform.up;
        right = transform.right;
    }
}

public class IsActiveNode : LogicNode
{
    private bool active;

    public bool Out
    {
        get { return true; }
    }

    public bool Active
    {
        get { return active; }
    }

    public bool Inactive
    {
        get { return !active; }
    }

    public void Execute(GameObject gameObject)
    {
        active = gameObject != null && gameObject.active;
    }
}

// Whether the named component of an object is an enabled behaviour or an
// enabled legacy particle emitter.
public class IsComponentEnabledNode : LogicNode
{
    private bool enabled;

    public bool Out
    {
        get { return true; }
    }

    public bool Enabled
    {
        get { return enabled; }
    }

    public bool Disabled
    {
        get { return !enabled; }
    }

    public void Execute(GameObject gameObject, string className)
    {
        enabled = false;
        Component component = gameObject != null && className != null ? gameObject.GetComponent(className) : null;
        Behaviour behaviour = component as Behaviour;
        if (behaviour != null)
        {
            enabled = behaviour.enabled;
            return;
        }
        ParticleEmitter emitter = component as ParticleEmitter;
        if (emitter != null)
            enabled = emitter.enabled;
    }
}
