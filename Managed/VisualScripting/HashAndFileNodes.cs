using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Security.Cryptography;
using System.Text;
using OrdelEngine;

// Digests of texts (MD5, SHA-1) and their checks, joining values into a text,
// reading a comma-separated list of numbers, screenshots under generated
// names, and the node that does nothing.

internal static class TextDigest
{
    // Lower-case hexadecimal digest of the text's UTF-8 bytes.
    public static string Of(HashAlgorithm algorithm, string text)
    {
        using (algorithm)
        {
            byte[] digest = algorithm.ComputeHash(new UTF8Encoding(false).GetBytes(text));
            StringBuilder hex = new StringBuilder(digest.Length * 2);
            foreach (byte b in digest)
                hex.Append(b.ToString("x2", CultureInfo.InvariantCulture));
            return hex.ToString().PadLeft(32, '0');
        }
    }
}

// An empty (or missing) text is warned about and gives the empty digest.
public abstract class ComputeHashNode : ActionNode
{
    public void Execute(string text, out string digest)
    {
        digest = "";
        if (string.IsNullOrEmpty(text))
        {
            GraphDebugLog(GetType().Name + ": no text to digest", 1);
            return;
        }
        digest = TextDigest.Of(Algorithm(), text);
    }

    protected abstract HashAlgorithm Algorithm();
}

public class ComputeMd5HashNode : ComputeHashNode
{
    protected override HashAlgorithm Algorithm() { return MD5.Create(); }
}

public class ComputeSha1HashNode : ComputeHashNode
{
    protected override HashAlgorithm Algorithm() { return SHA1.Create(); }
}

// Matched answers the last call: the text's digest equals the expected one
// exactly (lower case); an empty text or digest does not match.
public abstract class VerifyHashNode : LogicNode
{
    private bool matched;

    public bool Matched { get { return matched; } }
    public bool NotMatched { get { return !matched; } }

    public void Execute(string text, string expected)
    {
        matched = !string.IsNullOrEmpty(text) && !string.IsNullOrEmpty(expected) &&
                  string.Equals(TextDigest.Of(Algorithm(), text), expected, StringComparison.Ordinal);
    }

    protected abstract HashAlgorithm Algorithm();
}

public class VerifyMd5HashNode : VerifyHashNode
{
    protected override HashAlgorithm Algorithm() { return MD5.Create(); }
}

public class VerifySha1HashNode : VerifyHashNode
{
    protected override HashAlgorithm Algorithm() { return SHA1.Create(); }
}

// The values' texts joined by the separator; Clean takes line breaks, tabs
// and double quotes out.
public class JoinToStringNode : ActionNode
{
    private static readonly string[] Removed = { "\r", "\n", "\t", "\"" };

    public void Execute(object[] values, string separator, bool clean, out string text)
    {
        object[] items = NodeSupport.Items(values);
        string[] texts = new string[items.Length];
        for (int i = 0; i < items.Length; ++i)
        {
            string item = items[i] != null ? items[i].ToString() : "";
            texts[i] = clean ? Clean(item) : item;
        }
        text = string.Join(separator ?? "", texts);
    }

    public string Clean(string text)
    {
        string cleaned = text ?? "";
        foreach (string removed in Removed)
            cleaned = cleaned.Replace(removed, "");
        return cleaned;
    }
}

// The parts of a comma-separated text read as integers and floats; a part
// that does not read is skipped or, with use default, replaced by the
// default (its integer truncated).
public class ParseNumberListNode : ActionNode
{
    public void Execute(string text, ref bool useDefault, ref float defaultValue, out int count, out int integerCount,
                        out int floatCount, out string[] parts, out int[] integers, out float[] floats)
    {
        parts = (text ?? "").Split(',');
        count = parts.Length;
        int integerDefault = (int)Math.Truncate((double)defaultValue);
        List<int> readIntegers = new List<int>();
        List<float> readFloats = new List<float>();
        foreach (string part in parts)
        {
            int integer;
            float number;
            if (int.TryParse(part, NumberStyles.Integer, CultureInfo.CurrentCulture, out integer))
                readIntegers.Add(integer);
            else if (useDefault)
                readIntegers.Add(integerDefault);
            if (float.TryParse(part, NumberStyles.Any, CultureInfo.CurrentCulture, out number))
                readFloats.Add(number);
            else if (useDefault)
                readFloats.Add(defaultValue);
        }
        integers = readIntegers.ToArray();
        floats = readFloats.ToArray();
        integerCount = integers.Length;
        floatCount = floats.Length;
    }
}

// Asks the engine for a screenshot of the frame at a path made of the name
// (slashes taken out), an existing folder (below the data folder when asked),
// a five-digit number when numbered, and ".png". A folder that climbs
// ("..") counts as missing.
public class CaptureScreenshotNode : ActionNode
{
    private const char NumberSeparator = '_';
    private const string Suffix = ".png";
    private const int LargestNumber = 100000;
    private int counter;

    public void Execute(string fileName, string folder, bool underDataFolder, bool numbered, out string path)
    {
        string name = (fileName ?? "").Replace("/", "").Replace("\\", "");
        path = name;
        if (!string.IsNullOrEmpty(folder))
        {
            string f = folder.Replace('\\', '/');
            if (f.StartsWith("/", StringComparison.Ordinal))
                f = f.Substring(1);
            if (f.EndsWith("/", StringComparison.Ordinal))
                f = f.Substring(0, f.Length - 1);
            if (underDataFolder)
                f = Application.dataPath + "/" + f;
            if (Array.IndexOf(f.Split('/'), "..") < 0 && FolderExists(f))
                path = f + "/" + name;
        }
        if (numbered)
        {
            ++counter;
            if (counter > LargestNumber)
                counter = 0;
            string number = counter.ToString(CultureInfo.InvariantCulture);
            path = path + NumberSeparator + (counter == LargestNumber ? number : number.PadLeft(5, '0'));
        }
        else
        {
            counter = 0;
        }
        path += Suffix;
        Application.CaptureScreenshot(path);
    }

    public bool FolderExists(string path)
    {
        return !string.IsNullOrEmpty(path) && Directory.Exists(path);
    }
}

public class NoOpNode : ActionNode
{
    public void Execute()
    {
    }
}
