using System;
using System.Text;
using OrdelEngine;

// Nodes over the player preferences store: delete, test and save keys, read
// and write flags (stored as 1 and 0), numbers and texts, and rectangles and
// vectors packed into one text with their components joined by '|'.

public class DeleteAllPrefsNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute()
    {
        PlayerPrefs.DeleteAll();
    }
}

public class DeletePrefsKeyNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(string key)
    {
        PlayerPrefs.DeleteKey(key);
    }
}

public class SavePrefsNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute()
    {
        PlayerPrefs.Save();
    }
}

// Answers whether the key was there at its last call.
public class HasPrefsKeyNode : LogicNode
{
    private bool found;

    public bool KeyFound
    {
        get { return found; }
    }

    public bool KeyMissing
    {
        get { return !found; }
    }

    public void Execute(string key)
    {
        found = PlayerPrefs.HasKey(key);
    }
}

// One stored kind of value: how it is read with a default and written.
public interface IPrefsValue<T>
{
    T Read(string key, T fallback);
    void Write(string key, T value);
}

public abstract class GetPrefsNode<T, TValue> : LogicNode where TValue : IPrefsValue<T>, new()
{
    private static readonly TValue Store = new TValue();

    public bool Out
    {
        get { return true; }
    }

    public void Execute(string key, T defaultValue, out T value)
    {
        value = Store.Read(key, defaultValue);
    }
}

public abstract class SetPrefsNode<T, TValue> : LogicNode where TValue : IPrefsValue<T>, new()
{
    private static readonly TValue Store = new TValue();

    public bool Out
    {
        get { return true; }
    }

    public void Execute(string key, T value)
    {
        Store.Write(key, value);
    }
}

public sealed class PrefsBool : IPrefsValue<bool>
{
    public bool Read(string key, bool fallback)
    {
        return PlayerPrefs.GetInt(key, fallback ? 1 : 0) != 0;
    }

    public void Write(string key, bool value)
    {
        PlayerPrefs.SetInt(key, value ? 1 : 0);
    }
}

public sealed class PrefsInt : IPrefsValue<int>
{
    public int Read(string key, int fallback)
    {
        return PlayerPrefs.GetInt(key, fallback);
    }

    public void Write(string key, int value)
    {
        PlayerPrefs.SetInt(key, value);
    }
}

public sealed class PrefsFloat : IPrefsValue<float>
{
    public float Read(string key, float fallback)
    {
        return PlayerPrefs.GetFloat(key, fallback);
    }

    public void Write(string key, float value)
    {
        PlayerPrefs.SetFloat(key, value);
    }
}

public sealed class PrefsString : IPrefsValue<string>
{
    public string Read(string key, string fallback)
    {
        return PlayerPrefs.GetString(key, fallback);
    }

    public void Write(string key, string value)
    {
        PlayerPrefs.SetString(key, value);
    }
}

// A value of several float components stored as one text, the components in
// the platform's default number form joined by '|'. A stored text with the
// wrong number of parts, or a part that is not a number, gives one warning
// and the default.
public abstract class PackedPrefsValue<T> : IPrefsValue<T>
{
    private const char Separator = '|';

    protected abstract int PartCount { get; }
    protected abstract T FromParts(float[] parts);
    protected abstract float[] ToParts(T value);

    public T Read(string key, T fallback)
    {
        string[] texts = PlayerPrefs.GetString(key).Split(Separator);
        float[] parts = new float[texts.Length];
        bool numbers = texts.Length == PartCount;
        for (int i = 0; i < texts.Length && numbers; ++i)
            numbers = float.TryParse(texts[i], out parts[i]);
        if (!numbers)
        {
            LogicNode.GraphDebugLog("The preference " + key + " does not hold " + PartCount + " numbers.", 1);
            return fallback;
        }
        return FromParts(parts);
    }

    public void Write(string key, T value)
    {
        float[] parts = ToParts(value);
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < parts.Length; ++i)
        {
            if (i != 0)
                text.Append(Separator);
            text.Append(parts[i].ToString());
        }
        PlayerPrefs.SetString(key, text.ToString());
    }
}

public sealed class PrefsRect : PackedPrefsValue<Rect>
{
    protected override int PartCount
    {
        get { return 4; }
    }

    protected override Rect FromParts(float[] p)
    {
        return new Rect(p[0], p[1], p[2], p[3]);
    }

    protected override float[] ToParts(Rect r)
    {
        return new float[] { r.x, r.y, r.width, r.height };
    }
}

public sealed class PrefsVector2 : PackedPrefsValue<Vector2>
{
    protected override int PartCount
    {
        get { return 2; }
    }

    protected override Vector2 FromParts(float[] p)
    {
        return new Vector2(p[0], p[1]);
    }

    protected override float[] ToParts(Vector2 v)
    {
        return new float[] { v.x, v.y };
    }
}

public sealed class PrefsVector3 : PackedPrefsValue<Vector3>
{
    protected override int PartCount
    {
        get { return 3; }
    }

    protected override Vector3 FromParts(float[] p)
    {
        return new Vector3(p[0], p[1], p[2]);
    }

    protected override float[] ToParts(Vector3 v)
    {
        return new float[] { v.x, v.y, v.z };
    }
}

public sealed class PrefsVector4 : PackedPrefsValue<Vector4>
{
    protected override int PartCount
    {
        get { return 4; }
    }

    protected override Vector4 FromParts(float[] p)
    {
        return new Vector4(p[0], p[1], p[2], p[3]);
    }

    protected override float[] ToParts(Vector4 v)
    {
        return new float[] { v.x, v.y, v.z, v.w };
    }
}

public class GetPrefsBoolNode : GetPrefsNode<bool, PrefsBool> { }
public class GetPrefsIntNode : GetPrefsNode<int, PrefsInt> { }
public class GetPrefsFloatNode : GetPrefsNode<float, PrefsFloat> { }
public class GetPrefsStringNode : GetPrefsNode<string, PrefsString> { }
public class GetPrefsRectNode : GetPrefsNode<Rect, PrefsRect> { }
public class GetPrefsVector2Node : GetPrefsNode<Vector2, PrefsVector2> { }
public class GetPrefsVector3Node : GetPrefsNode<Vector3, PrefsVector3> { }
public class GetPrefsVector4Node : GetPrefsNode<Vector4, PrefsVector4> { }
public class SetPrefsBoolNode : SetPrefsNode<bool, PrefsBool> { }
public class SetPrefsIntNode : SetPrefsNode<int, PrefsInt> { }
public class SetPrefsFloatNode : SetPrefsNode<float, PrefsFloat> { }
public class SetPrefsStringNode : SetPrefsNode<string, PrefsString> { }
public class SetPrefsRectNode : SetPrefsNode<Rect, PrefsRect> { }
public class SetPrefsVector2Node : SetPrefsNode<Vector2, PrefsVector2> { }
public class SetPrefsVector3Node : SetPrefsNode<Vector3, PrefsVector3> { }
public class SetPrefsVector4Node : SetPrefsNode<Vector4, PrefsVector4> { }
