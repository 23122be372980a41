using OrdelEngine;

// Random values, all drawn from the engine's shared generator: seeding it makes
// every later node in the graph repeat the same sequence. One draw per
// component, in the order x, y, z, w.

internal static class RandomDraw
{
    // A reversed range collapses onto its maximum.
    public static float Range(float min, float max)
    {
        if (max < min)
            min = max;
        return OrdelEngine.Random.Range(min, max);
    }
}

public class RandomBoolNode : ActionNode
{
    public void Execute(out bool value) { value = OrdelEngine.Random.Range(0, 2) > 0; }
}

// Both ends included (but the largest integer); a reversed range collapses
// onto its maximum.
public class RandomIntNode : ActionNode
{
    public void Execute(int min, int max, out int value)
    {
        value = max == int.MaxValue ? OrdelEngine.Random.Range(Mathf.Min(min, max), max)
                                    : OrdelEngine.Random.Range(Mathf.Min(min, max), max + 1);
    }
}

public class RandomFloatNode : ActionNode
{
    public void Execute(float min, float max, out float value) { value = RandomDraw.Range(min, max); }
}

// The bounds are held within 0 to 1 first (a minimum from below, a maximum
// from above).
public class RandomColorNode : ActionNode
{
    public void Execute(float minRed, float maxRed, float minGreen, float maxGreen, float minBlue, float maxBlue,
                        float minAlpha, float maxAlpha, out Color color)
    {
        float r = Channel(minRed, maxRed);
        float g = Channel(minGreen, maxGreen);
        float b = Channel(minBlue, maxBlue);
        float a = Channel(minAlpha, maxAlpha);
        color = new Color(r, g, b, a);
    }

    private static float Channel(float min, float max)
    {
        return RandomDraw.Range(min < 0f ? 0f : min, max > 1f ? 1f : max);
    }
}

public class RandomVector2Node : ActionNode
{
    public void Execute(float minX, float maxX, float minY, float maxY, out Vector3 vector)
    {
        float x = RandomDraw.Range(minX, maxX);
        float y = RandomDraw.Range(minY, maxY);
        vector = new Vector2(x, y);
    }
}

public class RandomVector3Node : ActionNode
{
    public void Execute(float minX, float maxX, float minY, float maxY, float minZ, float maxZ, out Vector3 vector)
    {
        float x = RandomDraw.Range(minX, maxX);
        float y = RandomDraw.Range(minY, maxY);
        float z = RandomDraw.Range(minZ, maxZ);
        vector = new Vector3(x, y, z);
    }
}

public class RandomVector4Node : ActionNode
{
    public void Execute(float minX, float maxX, float minY, float maxY, float minZ, float maxZ, float minW, float maxW,
                        out Vector4 vector)
    {
        float x = RandomDraw.Range(minX, maxX);
        float y = RandomDraw.Range(minY, maxY);
        float z = RandomDraw.Range(minZ, maxZ);
        float w = RandomDraw.Range(minW, maxW);
        vector = new Vector4(x, y, z, w);
    }
}

public class SetRandomSeedNode : ActionNode
{
    public void Execute(int seed) { OrdelEngine.Random.seed = seed; }
}

// A uniform element of the list; the type's zero value for a missing or
// empty one.
public abstract class PickRandomNodeOf<T> : ActionNode
{
    public void Execute(T[] list, out T item)
    {
        item = default(T);
        if (list == null || list.Length == 0)
            return;
        item = list[OrdelEngine.Random.Range(0, list.Length)];
    }
}

public class PickRandomContactPointNode : PickRandomNodeOf<ContactPoint> { }
public class PickRandomQuaternionNode : PickRandomNodeOf<Quaternion> { }
public class PickRandomRectNode : PickRandomNodeOf<Rect> { }

// The one-word pick nodes, in the set nodes' order: a reference, a text, an
// integer, a float, a truth value, a game object and a transform.
public class PickRandomItemNode1 : PickRandomNodeOf<object> { }
public class PickRandomItemNode2 : PickRandomNodeOf<string> { }
public class PickRandomItemNode3 : PickRandomNodeOf<int> { }
public class PickRandomItemNode4 : PickRandomNodeOf<float> { }
public class PickRandomItemNode5 : PickRandomNodeOf<bool> { }
public class PickRandomItemNode6 : PickRandomNodeOf<GameObject> { }
public class PickRandomItemNode7 : PickRandomNodeOf<Transform> { }
