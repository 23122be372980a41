using OrdelEngine;

// Nodes that place, turn and scale game objects in one call (world position,
// rotation and Euler angles; local scale), also at random within ranges.
// Missing or destroyed targets are skipped.

internal static class Angles
{
    // The angles with each component whose ignore flag is off replaced.
    public static Vector3 Replace(Vector3 angles, float x, bool ignoreX, float y, bool ignoreY, float z, bool ignoreZ)
    {
        if (!ignoreX)
            angles.x = x;
        if (!ignoreY)
            angles.y = y;
        if (!ignoreZ)
            angles.z = z;
        return angles;
    }
}

public class SetPositionNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, Vector3 position, bool relative)
    {
        GameObject[] list = StartPose.OrNone(targets);
        for (int i = 0; i < list.Length; ++i)
        {
            if (list[i] != null)
                list[i].transform.position = relative ? list[i].transform.position + position : position;
        }
    }
}

public class SetScaleNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, Vector3 scale)
    {
        GameObject[] list = StartPose.OrNone(targets);
        for (int i = 0; i < list.Length; ++i)
        {
            if (list[i] != null)
                list[i].transform.localScale = scale;
        }
    }
}

// Replaces the chosen Euler angles, each brought into 0 to 360 first (360
// stays 360).
public class SetEulerAnglesNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, float x, bool ignoreX, float y, bool ignoreY, float z, bool ignoreZ)
    {
        x = InRange(x);
        y = InRange(y);
        z = InRange(z);
        GameObject[] list = StartPose.OrNone(targets);
        for (int i = 0; i < list.Length; ++i)
        {
            if (list[i] == null)
                continue;
            list[i].transform.eulerAngles = Angles.Replace(list[i].transform.eulerAngles, x, ignoreX, y, ignoreY, z, ignoreZ);
        }
    }

    // As whole turns of 360 taken off above 360 and added below 0, without a
    // loop (an infinite angle stays as it is).
    private static float InRange(float value)
    {
        if (float.IsInfinity(value))
            return value;
        if (value > 360f)
        {
            value %= 360f;
            if (value == 0f)
                value = 360f;
        }
        if (value < 0f)
        {
            value %= 360f;
            if (value < 0f)
                value += 360f;
        }
        return value;
    }
}

// Sets or adds a rotation given as Euler angles, about the world axes or the
// target's own current axes.
public class SetRotationNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, float x, float y, float z, bool ignoreX, bool ignoreY, bool ignoreZ,
                        bool aboutOwnAxes, bool relative)
    {
        GameObject[] list = StartPose.OrNone(targets);
        for (int i = 0; i < list.Length; ++i)
        {
            if (list[i] == null)
                continue;
            Transform transform = list[i].transform;
            Vector3 angles = Angles.Replace(relative ? Vector3.zero : transform.eulerAngles, x, ignoreX, y, ignoreY, z, ignoreZ);
            Quaternion turn = aboutOwnAxes
                ? Quaternion.AngleAxis(angles.z, transform.forward)
                      * (Quaternion.AngleAxis(angles.y, transform.up) * Quaternion.AngleAxis(angles.x, transform.right))
                : Quaternion.Euler(angles);
            transform.rotation = relative ? turn * transform.rotation : turn;
        }
    }
}

// A range whose maximum is below its minimum collapses to the maximum.
internal static class RandomRange
{
    public static void Fix(ref float min, ref float max)
    {
        if (max < min)
            min = max;
    }

    public static float Draw(bool keep, float current, float min, float max)
    {
        return keep ? current : Random.Range(min, max);
    }
}

public class SetRandomPositionNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, Vector3 unused, float minX, float maxX, float minY, float maxY,
                        float minZ, float maxZ, bool keepX, bool keepY, bool keepZ, bool relative)
    {
        RandomRange.Fix(ref minX, ref maxX);
        RandomRange.Fix(ref minY, ref maxY);
        RandomRange.Fix(ref minZ, ref maxZ);
        GameObject[] list = StartPose.OrNone(targets);
        for (int i = 0; i < list.Length; ++i)
        {
            if (list[i] == null)
                continue;
            Vector3 current = list[i].transform.position;
            Vector3 drawn = new Vector3(RandomRange.Draw(keepX, current.x, minX, maxX),
                                        RandomRange.Draw(keepY, current.y, minY, maxY),
                                        RandomRange.Draw(keepZ, current.z, minZ, maxZ));
            list[i].transform.position = (relative ? current : Vector3.zero) + drawn;
        }
    }
}

// Random Euler angles within ranges held to 0..360 (the lower bound raised,
// the upper lowered, after the collapse of a reversed range).
public class SetRandomRotationNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                        bool keepX, bool keepY, bool keepZ)
    {
        RandomRange.Fix(ref minX, ref maxX);
        RandomRange.Fix(ref minY, ref maxY);
        RandomRange.Fix(ref minZ, ref maxZ);
        minX = minX < 0f ? 0f : minX;
        maxX = maxX > 360f ? 360f : maxX;
        minY = minY < 0f ? 0f : minY;
        maxY = maxY > 360f ? 360f : maxY;
        minZ = minZ < 0f ? 0f : minZ;
        maxZ = maxZ > 360f ? 360f : maxZ;
        GameObject[] list = StartPose.OrNone(targets);
        for (int i = 0; i < list.Length; ++i)
        {
            if (list[i] == null)
                continue;
            Vector3 current = list[i].transform.eulerAngles;
            list[i].transform.eulerAngles = new Vector3(RandomRange.Draw(keepX, current.x, minX, maxX),
                                                        RandomRange.Draw(keepY, current.y, minY, maxY),
                                                        RandomRange.Draw(keepZ, current.z, minZ, maxZ));
        }
    }
}
