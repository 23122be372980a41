using System.Collections.Generic;
using OrdelEngine;

// One owned item of the example inventory: a template, a grade and a level
// from which its statistics are derived.
public class ItemInstance
{
    public enum ItemGrade
    {
        Broken,
        Cursed,
        Damaged,
        Worn,
        Sturdy,
        Polished,
        Improved,
        Crafted,
        Superior,
        Enchanted,
        Epic,
        Legendary,
    }

    static readonly float[] kFactors = { 0f, -1f, 0.25f, 0.9f, 1f, 1.1f, 1.25f, 1.5f, 1.75f, 2f, 2.5f, 3f };

    ItemTemplate m_Template;
    int m_TemplateId;
    public ItemGrade grade = ItemGrade.Sturdy;
    public int level = 1;

    public ItemInstance(int id)
    {
        m_TemplateId = id;
    }

    public ItemInstance(int id, ItemTemplate template)
    {
        m_TemplateId = id;
        m_Template = template;
    }

    public int templateId
    {
        get { return m_TemplateId; }
    }

    public ItemTemplate template
    {
        get
        {
            if (m_Template == null)
                m_Template = ItemCatalog.FindById(m_TemplateId);
            return m_Template;
        }
    }

    public string name
    {
        get
        {
            ItemTemplate t = template;
            return t != null ? grade + " " + t.name : null;
        }
    }

    public float gradeFactor
    {
        get
        {
            int g = (int)grade;
            float factor = g >= 0 && g < kFactors.Length ? kFactors[g] : 0f;
            float l = level / 50f;
            return factor * Mathf.Lerp(l, l * l, 0.5f);
        }
    }

    public Color gradeColor
    {
        get
        {
            switch ((int)grade)
            {
            case 0: return new Color(0.4f, 0.2f, 0.2f, 1f);
            case 1: return new Color(1f, 0f, 0f, 1f);
            case 2: return new Color(0.4f, 0.4f, 0.4f, 1f);
            case 3: return new Color(0.7f, 0.7f, 0.7f, 1f);
            case 4: return new Color(1f, 1f, 1f, 1f);
            case 5: return UiMath.UnpackColor(0xE0FFBEFFu);
            case 6: return UiMath.UnpackColor(0x93D749FFu);
            case 7: return UiMath.UnpackColor(0x4EFF00FFu);
            case 8: return UiMath.UnpackColor(0x00BAFFFFu);
            case 9: return UiMath.UnpackColor(0x7376FDFFu);
            case 10: return UiMath.UnpackColor(0x9600FFFFu);
            case 11: return UiMath.UnpackColor(0xFF9000FFu);
            }
            return Color.white;
        }
    }

    public List<InvStat> ComputeStats()
    {
        List<InvStat> stats = new List<InvStat>();
        ItemTemplate t = template;
        if (t == null)
            return stats;
        float factor = gradeFactor;
        for (int i = 0; i < t.stats.Count; ++i)
        {
            InvStat s = t.stats[i];
            int amount = Mathf.RoundToInt(factor * s.amount);
            if (amount == 0)
                continue;
            InvStat existing = stats.Find(x => x.kind == s.kind && x.mode == s.mode);
            if (existing != null)
                existing.amount += amount;
            else
                stats.Add(new InvStat(s.kind, s.mode, amount));
        }
        stats.Sort(InvStat.CompareLeadSix);
        return stats;
    }
}
