using System;
using System.Collections.Generic;
using OrdelEngine;

// A kind of item of the example inventory.
[Serializable]
public class ItemTemplate
{
    public enum GearSlot
    {
        None,
        Head,
        Chest,
        Hands,
        Legs,
        Feet,
        MainHand,
        OffHand,
        Trinket,
    }

    public string name;
    public string description;
    public List<InvStat> stats = new List<InvStat>();
    public GameObject attachment;
    public SpriteAtlas iconAtlas;
    public string iconSprite = "";
    public int localId;
    public GearSlot slot = GearSlot.None;
    public int minLevel = 1;
    public int maxLevel = 50;
    public Color color = Color.white;
}
