using System.Collections.Generic;
using System.Text;
using OrdelEngine;

// Reads UTF-8 text line by line, skipping control bytes (line breaks, empty
// lines, leading tabs), and reads "key = text" lines into a table.
public class LineReader
{
    byte[] bytes;
    int offset;

    public LineReader(byte[] bytes)
    {
        this.bytes = bytes;
    }

    public LineReader(TextAsset asset)
    {
        bytes = asset != null ? asset.bytes : null;
    }

    public bool canRead
    {
        get { return bytes != null && offset < bytes.Length; }
    }

    public string ReadLine()
    {
        int length = bytes != null ? bytes.Length : 0;
        while (offset < length && bytes[offset] < 32)
            ++offset;
        if (offset >= length)
        {
            offset = length;
            return null;
        }
        int start = offset;
        while (offset < length && bytes[offset] != 10 && bytes[offset] != 13)
            ++offset;
        string line = Encoding.UTF8.GetString(bytes, start, offset - start);
        if (offset < length)
            ++offset;
        return line;
    }

    public Dictionary<string, string> ReadDictionary()
    {
        return ReadDictionary(null);
    }

    // Key and text of every "key = text" line, with the space around each
    // removed; the text keeps any further '='. A line that is no comment
    // ("//" or "#") and not of that form is reported with the source's name
    // and left out; a key given again keeps its later text.
    public Dictionary<string, string> ReadDictionary(string sourceName)
    {
        Dictionary<string, string> table = new Dictionary<string, string>();
        int lineNumber = 0;
        while (canRead)
        {
            string line = ReadLine();
            if (line == null)
                break;
            ++lineNumber;
            string key, value;
            if (!SplitEntry(line, out key, out value))
            {
                string trimmed = line.Trim();
                if (trimmed.Length > 0 && !trimmed.StartsWith("//") && !trimmed.StartsWith("#") && sourceName != null)
                    Debug.LogWarning("The strings of " + sourceName + " skip the line \"" + line + "\": it is no \"key = text\"");
                continue;
            }
            if (table.ContainsKey(key) && sourceName != null)
                Debug.LogWarning("The strings of " + sourceName + " give the key \"" + key + "\" again; the later text is kept");
            table[key] = value;
        }
        return table;
    }

    // At most two pieces around '=', empty pieces dropped: exactly two make
    // an entry.
    static bool SplitEntry(string line, out string key, out string value)
    {
        key = value = null;
        int at = line.IndexOf('=');
        if (at < 0)
            return false;
        string first = line.Substring(0, at);
        string rest = line.Substring(at + 1);
        if (first.Length == 0)
        {
            // The empty first piece is dropped: what follows splits again.
            at = rest.IndexOf('=');
            if (at <= 0 || at == rest.Length - 1)
                return false;
            first = rest.Substring(0, at);
            rest = rest.Substring(at + 1);
        }
        if (rest.Length == 0)
            return false;
        key = first.Trim();
        value = rest.Trim();
        return true;
    }
}
