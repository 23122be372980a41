using System;
using System.Collections.Generic;

// One statistic of an example item: which, how it applies, how much.
[Serializable]
public class InvStat
{
    public enum StatKind
    {
        Strength,
        Agility,
        Stamina,
        Intelligence,
        Damage,
        Crit,
        Armor,
        Health,
        Mana,
    }

    public enum StatMode
    {
        Flat,
        Percentage,
    }

    static readonly string[] kDescriptions = {
        "Strength raises the damage of melee attacks.",
        "Agility raises the chance to avoid a blow.",
        "Stamina raises the health pool.",
        "Intelligence raises the mana pool.",
        "Damage adds to every hit.",
        "Crit raises the chance of a critical hit.",
        "Armor lowers the damage taken.",
        "Health is how much damage can be taken.",
        "Mana pays for spells.",
    };

    public StatKind kind;
    public StatMode mode;
    public int amount;

    public InvStat()
    {
    }

    public InvStat(StatKind kind, StatMode mode, int amount)
    {
        this.kind = kind;
        this.mode = mode;
        this.amount = amount;
    }

    public static string KindName(StatKind kind)
    {
        return kind.ToString();
    }

    public static string KindDescription(StatKind kind)
    {
        int i = (int)kind;
        return i >= 0 && i < kDescriptions.Length ? kDescriptions[i] : null;
    }

    static int Key(InvStat s, StatKind first, StatKind second)
    {
        int key = (int)s.kind;
        if (s.kind == first)
            key -= 10000;
        else if (s.kind == second)
            key -= 5000;
        if (s.amount < 0)
            key += 1000;
        if (s.mode == StatMode.Percentage)
            key += 100;
        return key;
    }

    static int Compare(int a, int b)
    {
        return a < b ? -1 : a > b ? 1 : 0;
    }

    // Kind 6 first, then kind 4, then the flags over the kind number.
    public static int CompareLeadSix(InvStat a, InvStat b)
    {
        return Compare(Key(a, (StatKind)6, (StatKind)4), Key(b, (StatKind)6, (StatKind)4));
    }

    public static int CompareLeadFour(InvStat a, InvStat b)
    {
        return Compare(Key(a, (StatKind)4, (StatKind)6), Key(b, (StatKind)4, (StatKind)6));
    }
}
