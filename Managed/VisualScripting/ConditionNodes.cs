using System;
using OrdelEngine;

// Condition and comparison nodes: each call stores its answer in boolean
// sockets the graph reads to choose its flow. A socket pair is one stored
// flag and its negation.

// A node whose answer is one flag.
public abstract class FlagNode : LogicNode
{
    protected bool flag;
}

public class BranchOnBoolNode : FlagNode
{
    public bool True { get { return flag; } }
    public bool False { get { return !flag; } }

    public void Execute(bool value) { flag = value; }
}

// Same when the two are equal by the type's own rule.
public abstract class CompareNodeOf<T> : FlagNode
{
    public bool Same { get { return flag; } }
    public bool Different { get { return !flag; } }

    public void Execute(T a, T b) { flag = Equal(a, b); }

    protected abstract bool Equal(T a, T b);
}

public class CompareBoolNode : CompareNodeOf<bool>
{
    protected override bool Equal(bool a, bool b) { return a == b; }
}

// The same instance; two missing values are the same.
public class CompareObjectNode : CompareNodeOf<object>
{
    protected override bool Equal(object a, object b) { return ReferenceEquals(a, b); }
}

// Ordinal and case-sensitive.
public class CompareStringNode : CompareNodeOf<string>
{
    protected override bool Equal(string a, string b) { return string.Equals(a, b, StringComparison.Ordinal); }
}

public class CompareVector2Node : CompareNodeOf<Vector2>
{
    protected override bool Equal(Vector2 a, Vector2 b) { return a == b; }
}

public class CompareVector3Node : CompareNodeOf<Vector3>
{
    protected override bool Equal(Vector3 a, Vector3 b) { return a == b; }
}

public class CompareVector4Node : CompareNodeOf<Vector4>
{
    protected override bool Equal(Vector4 a, Vector4 b) { return a == b; }
}

// Without a flag: the same engine object. With flags: the same tag and/or
// name (ordinal). A missing object is warned about and is never the same.
public class CompareGameObjectNode : FlagNode
{
    public bool Same { get { return flag; } }
    public bool Different { get { return !flag; } }

    public void Execute(GameObject a, GameObject b, bool compareTag, bool compareName)
    {
        flag = false;
        if (a == null)
            GraphDebugLog("CompareGameObjectNode: the first object is missing", 1);
        if (b == null)
            GraphDebugLog("CompareGameObjectNode: the second object is missing", 1);
        if (a == null || b == null)
            return;
        if (!compareTag && !compareName)
        {
            flag = a.GetInstanceID() == b.GetInstanceID();
            return;
        }
        flag = true;
        if (compareTag)
            flag = string.Equals(a.tag, b.tag, StringComparison.Ordinal);
        if (compareName && flag)
            flag = string.Equals(a.name, b.name, StringComparison.Ordinal);
    }
}

// The five order flags of a value against another; with NaN all stay false.
public abstract class OrderNode : LogicNode
{
    private bool greater, greaterOrEqual, equal, lessOrEqual, less;

    public bool Greater { get { return greater; } }
    public bool GreaterOrEqual { get { return greaterOrEqual; } }
    public bool Equal { get { return equal; } }
    public bool LessOrEqual { get { return lessOrEqual; } }
    public bool Less { get { return less; } }

    protected void Order(float a, float b)
    {
        Set(a > b, a >= b, a == b, a <= b, a < b);
    }

    protected void Order(int a, int b)
    {
        Set(a > b, a >= b, a == b, a <= b, a < b);
    }

    protected void Clear()
    {
        Set(false, false, false, false, false);
    }

    private void Set(bool isGreater, bool isGreaterOrEqual, bool isEqual, bool isLessOrEqual, bool isLess)
    {
        greater = isGreater;
        greaterOrEqual = isGreaterOrEqual;
        equal = isEqual;
        lessOrEqual = isLessOrEqual;
        less = isLess;
    }
}

public class CompareIntNode : OrderNode
{
    public bool NotEqual { get { return !Equal; } }

    public void Execute(int a, int b) { Order(a, b); }
}

// Exact, with no tolerance.
public class CompareFloatNode : OrderNode
{
    public bool NotEqual { get { return !Equal; } }

    public void Execute(float a, float b) { Order(a, b); }
}

// In range when min < max and min <= value <= max; never for an empty or
// reversed range, nor for NaN.
public class TestFloatRangeNode : FlagNode
{
    public bool InRange { get { return flag; } }
    public bool OutOfRange { get { return !flag; } }

    public void Execute(float value, float min, float max) { flag = min < max && min <= value && value <= max; }
}

public class TestIntRangeNode : FlagNode
{
    public bool InRange { get { return flag; } }
    public bool OutOfRange { get { return !flag; } }

    public void Execute(int value, int min, int max) { flag = min < max && min <= value && value <= max; }
}

// Exactly one of within, at the distance and beyond; none when an object is
// missing.
public class TestProximityNode : LogicNode
{
    private bool within, beyond, atDistance;

    public bool Within { get { return within; } }
    public bool Beyond { get { return beyond; } }
    public bool AtDistance { get { return atDistance; } }

    public void Execute(GameObject a, GameObject b, float distance)
    {
        within = beyond = atDistance = false;
        if (a == null || b == null)
            return;
        float d2 = (a.transform.position - b.transform.position).sqrMagnitude;
        float r2 = distance * distance;
        if (d2 < r2)
            within = true;
        else if (d2 == r2)
            atDistance = true;
        else
            beyond = true;
    }
}

// Every tag and any tag the target carries; with no tags all match and none
// does. A missing target carries none.
public class TestTagsNode : LogicNode
{
    private bool allMatch;
    private bool noneMatch = true;

    public bool AllMatch { get { return allMatch; } }
    public bool AnyMatch { get { return !noneMatch; } }
    public bool NoneMatch { get { return noneMatch; } }

    public void Execute(GameObject target, string[] tags)
    {
        allMatch = true;
        noneMatch = true;
        foreach (string tag in NodeSupport.Items(tags))
        {
            if (Carries(target, tag))
                noneMatch = false;
            else
                allMatch = false;
        }
    }

    // A tag the project does not define is warned about and carried by nobody.
    private static bool Carries(GameObject target, string tag)
    {
        try
        {
            return target != null && target.CompareTag(tag);
        }
        catch (Exception failure)
        {
            GraphDebugLog("TestTagsNode: " + failure.Message, 1);
            return false;
        }
    }
}

// A missing object leaves the previous answer.
public class TestChildOfNode : FlagNode
{
    public bool IsChild { get { return flag; } }
    public bool NotChild { get { return !flag; } }

    public void Execute(GameObject child, GameObject parent)
    {
        if (child == null || parent == null)
            return;
        flag = child.transform.IsChildOf(parent.transform);
    }
}

public class TestPlatformNode : FlagNode
{
    public bool Match { get { return flag; } }
    public bool NoMatch { get { return !flag; } }

    public void Execute(RuntimePlatform[] platforms)
    {
        flag = Array.IndexOf(NodeSupport.Items(platforms), Application.platform) >= 0;
    }
}

public class TestPowerOfTwoNode : FlagNode
{
    public bool IsPowerOfTwo { get { return flag; } }
    public bool NotPowerOfTwo { get { return !flag; } }

    public void Execute(int value) { flag = Mathf.IsPowerOfTwo(value); }
}

// Ordinal; an empty part is always contained, a missing text contains nothing.
public class TestTextContainsNode : FlagNode
{
    public bool Contains { get { return flag; } }
    public bool NotContains { get { return !flag; } }

    public void Execute(string text, string part)
    {
        flag = text != null && text.IndexOf(part ?? "", StringComparison.Ordinal) >= 0;
    }
}

// Which of four texts the list holds (ordinal; a missing text matches only a
// missing element).
public class TestTextListNode : LogicNode
{
    private readonly bool[] found = new bool[4];

    public bool None { get { return !found[0] && !found[1] && !found[2] && !found[3]; } }
    public bool Any { get { return !None; } }
    public bool All { get { return found[0] && found[1] && found[2] && found[3]; } }
    public bool HasA { get { return found[0]; } }
    public bool HasB { get { return found[1]; } }
    public bool HasC { get { return found[2]; } }
    public bool HasD { get { return found[3]; } }

    public void Execute(string[] list, string a, string b, string c, string d)
    {
        string[] texts = { a, b, c, d };
        Array.Clear(found, 0, found.Length);
        foreach (string element in NodeSupport.Items(list))
        {
            for (int i = 0; i < texts.Length; ++i)
            {
                if (!found[i] && string.Equals(texts[i], element, StringComparison.Ordinal))
                    found[i] = true;
            }
        }
    }
}
