using System;
using OrdelEngine;

// Nodes that create and destroy game objects and components, rename them,
// move them between layers and change the hierarchy.

public class CreateGameObjectNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(string name, Vector3 position, out GameObject created)
    {
        created = new GameObject(name);
        created.transform.position = position;
    }
}

// A primitive keeps the engine's name for it unless a name is given.
public class CreatePrimitiveNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(string name, int primitiveType, Vector3 position, out GameObject created)
    {
        created = GameObject.CreatePrimitive((PrimitiveType)primitiveType);
        if (created == null)
            return;
        if (!string.IsNullOrEmpty(name))
            created.name = name;
        created.transform.position = position;
    }
}

// Destroys at once with a delay of zero or less (or not a number), else once
// the delay has passed.
internal static class Destruction
{
    public static void Destroy(OrdelEngine.Object target, float delay)
    {
        if (delay > 0f)
            OrdelEngine.Object.Destroy(target, delay);
        else
            OrdelEngine.Object.Destroy(target);
    }
}

public class DestroyNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, float delay)
    {
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            if (targets[i] != null)
                Destruction.Destroy(targets[i], delay);
        }
    }
}

public class DestroyComponentNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, string[] names, float delay)
    {
        int count = targets != null ? targets.Length : 0;
        int nameCount = names != null ? names.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            GameObject target = targets[i];
            if (target == null)
                continue;
            for (int n = 0; n < nameCount; ++n)
            {
                Component component = target.GetComponent(names[n]);
                if (component != null)
                    Destruction.Destroy(component, delay);
                else
                    GraphDebugLog("DestroyComponentNode: no component " + names[n] + " on " + target.name + " to destroy.", 1);
            }
        }
    }
}

// Adds a component of each named class to every target; a script file name
// ("Door.cs") names its class.
public class AddComponentNode : LogicNode
{
    private static readonly string[] ShortSuffixes = { ".cs", ".js" };
    private const string LongSuffix = ".boo";

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, string[] names)
    {
        int nameCount = names != null ? names.Length : 0;
        for (int n = 0; n < nameCount; ++n)
        {
            if (string.IsNullOrEmpty(names[n]))
                continue;
            string className = ClassName(names[n]);
            try
            {
                if (!AddToAll(targets, className))
                    GraphDebugLog("AddComponentNode: could not add a " + className + " component.", 2);
            }
            catch (Exception failure)
            {
                GraphDebugLog("AddComponentNode: could not add a " + className + " component: " + failure.Message, 2);
            }
        }
    }

    private static string ClassName(string name)
    {
        for (int i = 0; i < ShortSuffixes.Length; ++i)
        {
            if (name.EndsWith(ShortSuffixes[i], StringComparison.Ordinal))
            {
                name = name.Substring(0, name.Length - 3);
                break;
            }
        }
        if (name.EndsWith(LongSuffix, StringComparison.Ordinal))
            name = name.Substring(0, name.Length - 4);
        return name;
    }

    // False when the engine refused the class for some target.
    private static bool AddToAll(GameObject[] targets, string className)
    {
        bool added = true;
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            if (targets[i] != null && targets[i].AddComponent(className) == null)
                added = false;
        }
        return added;
    }
}

// Makes the child a child of the parent (keeping its world placement), then
// optionally places it and turns it in its own space.
public class AttachNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject parent, GameObject child, bool place, Vector3 localPosition, bool turn,
                        Vector3 eulerAngles)
    {
        if (child == null || parent == null)
            return;
        child.transform.parent = parent.transform;
        if (place)
            child.transform.localPosition = localPosition;
        if (turn)
            child.transform.Rotate(eulerAngles, Space.Self);
    }
}

// Parents every target under the parent, or makes it a root object.
public class SetParentNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, GameObject parent)
    {
        Transform parentTransform = parent != null ? parent.transform : null;
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            if (targets[i] != null)
                targets[i].transform.parent = parentTransform;
        }
    }
}

public class DetachChildrenNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets)
    {
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            if (targets[i] != null)
                targets[i].transform.DetachChildren();
        }
    }
}

public class SetNameNode : LogicNode
{
    private bool warnedMissing;

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject gameObject, string name)
    {
        if (!NodeSupport.Missing(gameObject, ref warnedMissing, "SetNameNode: no game object to rename."))
            gameObject.name = name;
    }
}

// Puts the targets (and with recursive their descendants, each before its
// children) on the layer of the mask's highest set bit (a mask names one
// layer: 8 and 12 both give layer 3); a mask of zero or with the top bit set
// gives layer 0.
public class SetLayerNode : LogicNode
{
    private bool recursive;
    private bool warnedMissing;

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, int mask, bool recursive)
    {
        this.recursive = recursive;
        int layer = 0;
        for (int bits = mask; bits > 1; bits >>= 1)
            ++layer;
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            if (!NodeSupport.Missing(targets[i], ref warnedMissing, "SetLayerNode: a target is missing."))
                Apply(targets[i].transform, layer);
        }
    }

    private void Apply(Transform target, int layer)
    {
        target.gameObject.layer = layer;
        if (!recursive)
            return;
        int children = target.childCount;
        for (int i = 0; i < children; ++i)
            Apply(target.GetChild(i), layer);
    }
}
