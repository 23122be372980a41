using System;
using System.Globalization;
using System.Text;
using OrdelEngine;

// Text nodes: case, trimming, padding, substrings, replacing, splitting and
// joining, number formats, key names, enumeration names and text assets. A
// missing text counts as empty; bad arguments are logged errors with an
// empty or unchanged result, never an exception.

internal static class TextDefaults
{
    // The character padding and trimming use when none is given.
    public const string Fill = " ";

    public static string Of(string text)
    {
        return text ?? "";
    }
}

public class SetTextNode : ActionNode
{
    public void Execute(string text, bool toUpper, bool toLower, bool trim, out string result)
    {
        result = TextDefaults.Of(text);
        if (toLower)
            result = result.ToLower(CultureInfo.CurrentCulture);
        else if (toUpper)
            result = result.ToUpper(CultureInfo.CurrentCulture);
        if (trim)
            result = result.Trim();
    }
}

// 0 upper case, 1 lower case, any other mode swaps the case of every letter.
public class ChangeTextCaseNode : ActionNode
{
    public enum CaseMode { Upper = 0, Lower = 1, Swap = 2 }

    public void Execute(string text, int mode, out string result)
    {
        result = TextDefaults.Of(text);
        if (result.Length == 0)
            return;
        if (mode == (int)CaseMode.Upper)
        {
            result = result.ToUpper(CultureInfo.CurrentCulture);
            return;
        }
        if (mode == (int)CaseMode.Lower)
        {
            result = result.ToLower(CultureInfo.CurrentCulture);
            return;
        }
        StringBuilder swapped = new StringBuilder(result.Length);
        foreach (char c in result)
        {
            if (!char.IsLetter(c))
                swapped.Append(c);
            else if (char.IsUpper(c))
                swapped.Append(char.ToLower(c, CultureInfo.CurrentCulture));
            else
                swapped.Append(char.ToUpper(c, CultureInfo.CurrentCulture));
        }
        result = swapped.ToString();
    }
}

// 0 both ends, 1 the start, any other mode the end.
public class TrimTextNode : ActionNode
{
    public enum TrimMode { Both = 0, Start = 1, End = 2 }

    public void Execute(string text, int mode, string characters, out string result)
    {
        char[] removed = (string.IsNullOrEmpty(characters) ? TextDefaults.Fill : characters).ToCharArray();
        text = TextDefaults.Of(text);
        if (mode == (int)TrimMode.Both)
            result = text.Trim(removed);
        else if (mode == (int)TrimMode.Start)
            result = text.TrimStart(removed);
        else
            result = text.TrimEnd(removed);
    }
}

// 0 pads on the left (right-aligned), any other side on the right.
public class PadTextNode : ActionNode
{
    public enum PadSide { Left = 0, Right = 1 }

    public void Execute(string text, int side, int width, string padCharacter, out string result)
    {
        result = TextDefaults.Of(text);
        if (width < 0)
        {
            GraphDebugLog("PadTextNode: the width " + width + " is negative", 2);
            return;
        }
        char pad = (string.IsNullOrEmpty(padCharacter) ? TextDefaults.Fill : padCharacter)[0];
        result = side == (int)PadSide.Left ? result.PadLeft(width, pad) : result.PadRight(width, pad);
    }
}

// The start is held inside the text; a length below 1 takes the rest; a
// text too short for the length gives the empty text.
public class SubstringNode : ActionNode
{
    public void Execute(string text, int start, int length, out string result)
    {
        result = "";
        text = TextDefaults.Of(text);
        if (text.Length == 0)
            return;
        start = Mathf.Clamp(start, 0, text.Length - 1);
        if (text.Length < length || text.Length - start < length)
            return;
        result = length < 1 ? text.Substring(start) : text.Substring(start, length);
    }
}

public class ReplaceTextNode : ActionNode
{
    public void Execute(string text, string oldText, string newText, out string result)
    {
        result = TextDefaults.Of(text);
        if (!string.IsNullOrEmpty(oldText))
            result = result.Replace(oldText, newText ?? "");
    }
}

// Split at each character of the separators, but only when the text holds
// the separators as a whole; options 1 drops empty parts.
public class SplitTextNode : ActionNode
{
    public void Execute(string text, string separators, int options, out string[] parts, out int count)
    {
        text = TextDefaults.Of(text);
        parts = new[] { text };
        if (!string.IsNullOrEmpty(separators) && text.Contains(separators))
        {
            if (options == 0 || options == 1)
            {
                parts = text.Split(separators.ToCharArray(),
                                   options == 1 ? StringSplitOptions.RemoveEmptyEntries : StringSplitOptions.None);
            }
            else
            {
                GraphDebugLog("SplitTextNode: options must be 0 or 1, not " + options, 2);
            }
        }
        count = parts.Length;
    }
}

// Both lists' elements as text, each list joined by the separator, the two
// joined by it again; a missing element is the empty text.
public class ConcatenateNode : ActionNode
{
    public void Execute(object[] first, object[] second, string separator, out string result)
    {
        result = Join(first, separator) + separator + Join(second, separator);
    }

    private static string Join(object[] list, string separator)
    {
        object[] items = NodeSupport.Items(list);
        string[] texts = new string[items.Length];
        for (int i = 0; i < items.Length; ++i)
            texts[i] = items[i] != null ? items[i].ToString() : "";
        return string.Join(separator ?? "", texts);
    }
}

// 1 two decimals, 2 a whole number, 3 grouped thousands, 4 a percentage;
// 0 and anything else the plain text.
public class FormatValueNode : ActionNode
{
    public enum FormatKind { Plain = 0, TwoDecimals = 1, Whole = 2, Thousands = 3, Percent = 4 }

    private static readonly string[] Formats = { null, "F2", "F0", "N0", "P0" };

    public void Execute(float value, int kind, out string result)
    {
        if (kind >= 1 && kind < Formats.Length)
            result = value.ToString(Formats[kind], CultureInfo.CurrentCulture);
        else
            result = value.ToString(CultureInfo.CurrentCulture);
    }
}

public class KeyCodeToTextNode : ActionNode
{
    public void Execute(KeyCode key, out string name) { name = key.ToString(); }
}

// A key code by its exact member name; the fallback for any other name.
public class ParseEnumNameNode : ActionNode
{
    public void Execute(string name, int fallback, out int value)
    {
        value = fallback;
        foreach (string member in Enum.GetNames(typeof(KeyCode)))
        {
            if (string.Equals(member, name, StringComparison.Ordinal))
            {
                value = (int)Enum.Parse(typeof(KeyCode), member);
                return;
            }
        }
    }
}

// The empty text and name for a missing asset (warned once).
public class ReadTextAssetNode : ActionNode
{
    private bool warned;

    public void Execute(TextAsset asset, out string text, out string name)
    {
        text = "";
        name = "";
        if (NodeSupport.Missing(asset, ref warned, "ReadTextAssetNode: no text asset"))
            return;
        text = asset.text;
        name = asset.name;
    }
}
