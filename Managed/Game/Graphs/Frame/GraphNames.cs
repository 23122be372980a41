using System;
using System.Collections.Generic;

// The names of a level's scene objects under the labels its graphs use: one
// table a level (Data/Game/Names/<Level>.json, turned into LevelNames when
// the graphs are built), shared by every graph on the level. A graph whose
// labels mean something only within it (sceneObject1 of one planet is not
// that of another) keeps them in a section under its own name, looked at
// first. The data builder checks the same file against the level: every name
// there is the name of exactly one of its objects.
public sealed class NameTable
{
    public readonly string Level;
    private readonly Dictionary<string, string> shared = new Dictionary<string, string>();
    private readonly Dictionary<string, Dictionary<string, string>> sections =
        new Dictionary<string, Dictionary<string, string>>();

    // entries: (section, label, name) in threes; "" is the shared section.
    public NameTable(string level, params string[] entries)
    {
        Level = level;
        if (entries.Length % 3 != 0)
            throw new ArgumentException("a name table's entries come in threes: section, label, name");
        for (int i = 0; i < entries.Length; i += 3)
        {
            Dictionary<string, string> section = shared;
            if (entries[i] != "" && !sections.TryGetValue(entries[i], out section))
                sections[entries[i]] = section = new Dictionary<string, string>();
            section[entries[i + 1]] = entries[i + 2];
        }
    }

    // The name of the label for the graph: its own section's, else the
    // level's; none when the table has no such label.
    public string NameOf(string graph, string label)
    {
        Dictionary<string, string> section;
        string name;
        if (graph != null && sections.TryGetValue(graph, out section) && section.TryGetValue(label, out name))
            return name;
        return shared.TryGetValue(label, out name) ? name : null;
    }
}
