using System;
using System.Globalization;
using OrdelEngine;

// Nodes that hand a value back for the graph to store (set), build a value
// from single numbers (compose), take one apart (split), and convert any
// value into an integer, a float, a text, a truth value and a vector.

// Copies its input to its out-parameter unchanged.
public abstract class SetNodeOf<T> : ActionNode
{
    public void Execute(T value, out T result)
    {
        result = value;
    }
}

public class SetIntNode : SetNodeOf<int> { }
public class SetFloatNode : SetNodeOf<float> { }
public class SetColorNode : SetNodeOf<Color> { }
public class SetQuaternionNode : SetNodeOf<Quaternion> { }
public class SetRectNode : SetNodeOf<Rect> { }
public class SetVector2Node : SetNodeOf<Vector2> { }
public class SetVector3Node : SetNodeOf<Vector3> { }
public class SetVector4Node : SetNodeOf<Vector4> { }

// The one-word set nodes: a reference, a text, an integer, a float, a truth
// value, a game object and a transform.
public class SetValueNode1 : SetNodeOf<object> { }
public class SetValueNode2 : SetNodeOf<string> { }
public class SetValueNode3 : SetNodeOf<int> { }
public class SetValueNode4 : SetNodeOf<float> { }
public class SetValueNode5 : SetNodeOf<bool> { }
public class SetValueNode6 : SetNodeOf<GameObject> { }
public class SetValueNode7 : SetNodeOf<Transform> { }

public class SetBoolNode : ActionNode
{
    public void SetTrue(out bool value) { value = true; }
    public void SetFalse(out bool value) { value = false; }
}

// A colour channel held within 0 to 255 and scaled to 0 to 1, or held within
// 0 to 1; ordered comparisons, so NaN passes unchanged.
internal static class ColorChannel
{
    public static float Of(float value, bool in255)
    {
        if (in255)
            return Hold(value, 255f) / 255f;
        return Hold(value, 1f);
    }

    private static float Hold(float value, float max)
    {
        if (value < 0f)
            return 0f;
        return value > max ? max : value;
    }
}

public class SetColorComponentsNode : ActionNode
{
    public void Execute(float r, float g, float b, float a, bool in255, out Color color)
    {
        color = new Color(ColorChannel.Of(r, in255), ColorChannel.Of(g, in255), ColorChannel.Of(b, in255),
                          ColorChannel.Of(a, in255));
    }
}

// The colour's red, green and blue (not clamped) with the new alpha.
public class SetColorAlphaNode : ActionNode
{
    public void Execute(Color color, float alpha, bool in255, out Color result)
    {
        result = new Color(color.r, color.g, color.b, ColorChannel.Of(alpha, in255));
    }
}

public class SetRectComponentsNode : ActionNode
{
    public void Execute(float x, float y, float width, float height, out Rect rect)
    {
        rect = new Rect(x, y, width, height);
    }
}

public class SetVector2ComponentsNode : ActionNode
{
    public void Execute(float x, float y, out Vector2 vector) { vector = new Vector2(x, y); }
}

public class SetVector3ComponentsNode : ActionNode
{
    public void Execute(float x, float y, float z, out Vector3 vector) { vector = new Vector3(x, y, z); }
}

public class SetVector4ComponentsNode : ActionNode
{
    public void Execute(float x, float y, float z, float w, out Vector4 vector) { vector = new Vector4(x, y, z, w); }
}

// The same as SetVector4ComponentsNode and SetRectComponentsNode, under the
// names the conversion nodes give them.
public class MakeVector4Node : SetVector4ComponentsNode { }
public class MakeRectNode : SetRectComponentsNode { }

// A value that is no contact point logs an error and gives the empty one.
public class SetContactPointNode : ActionNode
{
    public void Execute(object value, out ContactPoint contact)
    {
        if (value != null && value.GetType() == typeof(ContactPoint))
        {
            contact = (ContactPoint)value;
            return;
        }
        GraphDebugLog("SetContactPointNode: the value is no contact point", 2);
        contact = new ContactPoint();
    }
}

public class GetColorComponentsNode : ActionNode
{
    public void Execute(Color color, out float r, out float g, out float b, out float a)
    {
        r = color.r;
        g = color.g;
        b = color.b;
        a = color.a;
    }
}

public class GetRectComponentsNode : ActionNode
{
    public void Execute(Rect rect, out float x, out float y, out float width, out float height)
    {
        x = rect.x;
        y = rect.y;
        width = rect.width;
        height = rect.height;
    }
}

public class GetVector2ComponentsNode : ActionNode
{
    public void Execute(Vector2 vector, out float x, out float y)
    {
        x = vector.x;
        y = vector.y;
    }
}

public class GetVector3ComponentsNode : ActionNode
{
    public void Execute(Vector3 vector, out float x, out float y, out float z)
    {
        x = vector.x;
        y = vector.y;
        z = vector.z;
    }
}

public class GetVector4ComponentsNode : ActionNode
{
    public void Execute(Vector4 vector, out float x, out float y, out float z, out float w)
    {
        x = vector.x;
        y = vector.y;
        z = vector.z;
        w = vector.w;
    }
}

public class GetContactPointComponentsNode : ActionNode
{
    public void Execute(ContactPoint contact, out Vector3 point, out Vector3 normal, out Collider thisCollider,
                        out Collider otherCollider)
    {
        point = contact.point;
        normal = contact.normal;
        thisCollider = contact.thisCollider;
        otherCollider = contact.otherCollider;
    }
}

// Any value as an integer, a float, a text, a truth value and a vector, by
// the first rule that fits its type. A zero vector of two, three or four
// components counts as zero (false) by its text at one decimal.
public class ConvertValueNode : ActionNode
{
    private const string MissingText = "null";

    public void Execute(object value, out int intValue, out float floatValue, out string text, out bool boolValue,
                        out Vector3 vector)
    {
        intValue = 0;
        floatValue = 0f;
        boolValue = false;
        vector = Vector3.zero;
        text = value != null ? value.ToString() : MissingText;
        if (value == null)
            return;
        Type type = value.GetType();
        if (type == typeof(GameObject))
        {
            GameObject target = (GameObject)value;
            bool present = target != null;
            SetTruth(present, out intValue, out floatValue, out boolValue);
            text = present ? target.name : MissingText;
        }
        else if (type.IsEnum)
        {
            FromEnum(value, out intValue, out floatValue, out boolValue);
        }
        else if (type == typeof(Vector2))
        {
            Vector3 widened = (Vector2)value;
            text = widened.ToString();
            SetTruth(text != Vector3.zero.ToString(), out intValue, out floatValue, out boolValue);
        }
        else if (type == typeof(Vector3))
        {
            SetTruth(text != Vector3.zero.ToString(), out intValue, out floatValue, out boolValue);
            vector = (Vector3)value;
        }
        else if (type == typeof(Vector4))
        {
            SetTruth(text != Vector4.zero.ToString(), out intValue, out floatValue, out boolValue);
        }
        else if (type == typeof(string))
        {
            text = (string)value;
            if (text.Length > 0)
                vector = ParseVector(text);
            FromText(text, out intValue, out floatValue, out boolValue);
        }
        else if (type == typeof(TextAsset))
        {
            text = ((TextAsset)value).text ?? "";
            FromText(text, out intValue, out floatValue, out boolValue);
        }
        else if (type == typeof(int))
        {
            intValue = (int)value;
            floatValue = intValue;
            boolValue = intValue != 0;
        }
        else if (type == typeof(float))
        {
            float number = (float)value;
            if (number != 0f)
            {
                floatValue = number;
                intValue = NodeSupport.RoundToInt(number, "ConvertValueNode");
                boolValue = true;
            }
        }
        else if (type == typeof(bool))
        {
            SetTruth((bool)value, out intValue, out floatValue, out boolValue);
        }
    }

    private static void SetTruth(bool truth, out int intValue, out float floatValue, out bool boolValue)
    {
        intValue = truth ? 1 : 0;
        floatValue = intValue;
        boolValue = truth;
    }

    private static void FromEnum(object value, out int intValue, out float floatValue, out bool boolValue)
    {
        intValue = 0;
        floatValue = 0f;
        boolValue = false;
        if (Enum.GetUnderlyingType(value.GetType()) != typeof(int))
        {
            GraphDebugLog("ConvertValueNode: " + value.GetType().Name + " is no 32-bit enumeration", 2);
            return;
        }
        intValue = (int)value;
        floatValue = intValue;
        boolValue = intValue != 0;
    }

    // A non-empty text is true; a number that does not parse counts as 1.
    private static void FromText(string text, out int intValue, out float floatValue, out bool boolValue)
    {
        boolValue = text.Length > 0;
        intValue = 0;
        floatValue = 0f;
        if (!boolValue)
            return;
        if (!int.TryParse(text, NumberStyles.Integer, CultureInfo.CurrentCulture, out intValue))
            intValue = 1;
        if (!float.TryParse(text, NumberStyles.Any, CultureInfo.CurrentCulture, out floatValue))
            floatValue = 1f;
    }

    // More than two comma-separated parts: the first three are x, y and z.
    private static Vector3 ParseVector(string text)
    {
        string[] parts = text.Split(',');
        if (parts.Length <= 2)
            return Vector3.zero;
        return new Vector3(PartOf(parts[0]), PartOf(parts[1]), PartOf(parts[2]));
    }

    private static float PartOf(string part)
    {
        float value;
        return float.TryParse(part, NumberStyles.Float, CultureInfo.CurrentCulture, out value) ? value : 0f;
    }
}

// Length of a text in 16-bit units; missing or empty gives 0 and "0".
public class GetStringLengthNode : ActionNode
{
    public void Execute(string text, out int length, out float floatLength, out string lengthText)
    {
        length = string.IsNullOrEmpty(text) ? 0 : text.Length;
        floatLength = length;
        lengthText = length.ToString(CultureInfo.InvariantCulture);
    }
}

public class ReverseStringNode : ActionNode
{
    public void Execute(string text, out string reversed)
    {
        if (string.IsNullOrEmpty(text))
        {
            reversed = text;
            return;
        }
        char[] characters = text.ToCharArray();
        Array.Reverse(characters);
        reversed = new string(characters);
    }
}
