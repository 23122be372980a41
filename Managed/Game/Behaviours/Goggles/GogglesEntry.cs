using System;
using OrdelEngine;

// One view mode of the goggles: its lens shader (the material is made from
// it when the goggles start), the notice that tells of its unlocking, and
// whether it is unlocked. Entries are known by name in events and saves.
[Serializable]
public class GogglesEntry
{
    public string name;
    public Shader shader;
    public OrdelEngine.Object extra;
    public string icon;
    public string caption;
    public bool unlocked;
    [NonSerialized] Material m_Material;

    public Material material
    {
        get { return m_Material; }
        set { m_Material = value; }
    }
}
