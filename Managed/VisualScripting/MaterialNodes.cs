using System;
using System.Collections.Generic;
using OrdelEngine;

// Nodes that read and change the materials of renderers. A renderer hands out
// a copy of its material array: a node that changes slots reads it, changes
// it and writes it back, once per game object. Failures inside a target's
// work (no renderer, a slot outside the array) become a level-2 log line.

public class AddMaterialNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    // Appends a copy of every material to every target; lastIndex is the
    // slot appended last, or -1.
    public void Execute(GameObject[] targets, Material[] materials, out int lastIndex)
    {
        lastIndex = -1;
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            GameObject target = targets[i];
            if (target == null)
                continue;
            try
            {
                AppendCopies(target.renderer, materials, ref lastIndex);
            }
            catch (Exception failure)
            {
                GraphDebugLog("AddMaterialNode: could not add materials to " + NodeSupport.NameOf(target) + ": "
                              + failure.Message, 2);
                lastIndex = -1;
            }
        }
    }

    private static void AppendCopies(Renderer renderer, Material[] materials, ref int lastIndex)
    {
        int count = materials != null ? materials.Length : 0;
        for (int m = 0; m < count; ++m)
        {
            if (materials[m] == null)
                continue;
            List<Material> list = new List<Material>(renderer.materials);
            list.Add(new Material(materials[m]));
            renderer.materials = list.ToArray();
            lastIndex = renderer.materials.Length - 1;
        }
    }
}

// Puts the material into one slot of every target's renderer. An empty
// entry is reported like any other failure.
public class AssignMaterialNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, Material material, int slot)
    {
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            GameObject target = targets[i];
            try
            {
                Material[] slots = target.renderer.materials;
                slots[slot] = material;
                target.renderer.materials = slots;
            }
            catch (Exception failure)
            {
                GraphDebugLog("AssignMaterialNode: could not assign a material to " + NodeSupport.NameOf(target) + ": "
                              + failure.Message, 2);
            }
        }
    }
}

// Sets the main colour of the material in one slot of every target. The first
// failure ends the walk.
public class SetMaterialColorNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, Color color, int slot)
    {
        try
        {
            int count = targets != null ? targets.Length : 0;
            for (int i = 0; i < count; ++i)
                targets[i].renderer.materials[slot].color = color;
        }
        catch (Exception failure)
        {
            GraphDebugLog("SetMaterialColorNode: could not set a colour: " + failure.Message, 2);
        }
    }
}

// Sets one property of a material; a missing material is reported once and left alone.
public abstract class MaterialSetterNode<T> : LogicNode
{
    private bool warnedMissing;

    public bool Out
    {
        get { return true; }
    }

    public void Execute(Material material, T value)
    {
        if (!NodeSupport.Missing(material, ref warnedMissing, GetType().Name + ": no material to change."))
            Set(material, value);
    }

    protected abstract void Set(Material material, T value);
}

public class SetShaderNode : MaterialSetterNode<Shader>
{
    protected override void Set(Material material, Shader shader) { material.shader = shader; }
}

public class SetMainTextureScaleNode : MaterialSetterNode<Vector2>
{
    protected override void Set(Material material, Vector2 scale) { material.mainTextureScale = scale; }
}

// The material in a slot, its main colour and its name; none, magenta and the
// empty text when there is no such slot.
public class GetMaterialInfoNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject gameObject, int slot, out Material material, out Color color, out string name)
    {
        material = null;
        color = Color.magenta;
        name = "";
        if (gameObject == null)
        {
            GraphDebugLog("GetMaterialInfoNode: no game object.", 1);
            return;
        }
        Renderer renderer = gameObject.renderer;
        Material[] slots = renderer != null ? renderer.materials : new Material[0];
        if (slot < 0 || slot > slots.Length - 1)
        {
            GraphDebugLog("GetMaterialInfoNode: no material slot " + slot + " on " + gameObject.name, 1);
            return;
        }
        material = slots[slot];
        if (material == null)
            return;
        color = material.color;
        name = material.name;
    }
}

// The slot checks and the write-back shared by the nodes that change one slot
// of each target's material list.
internal static class MaterialSlots
{
    public static void Change(string node, GameObject[] targets, int slot, Func<Material[], Material[]> change)
    {
        int count = targets != null ? targets.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            GameObject target = targets[i];
            if (target == null)
                continue;
            try
            {
                Material[] slots = target.renderer.materials;
                if (slot >= slots.Length || slot < 0)
                {
                    LogicNode.GraphDebugLog(node + ": " + target.name + " has no material slot " + slot + ".", 0);
                    continue;
                }
                target.renderer.materials = change(slots);
            }
            catch (Exception failure)
            {
                LogicNode.GraphDebugLog(node + ": could not change the materials of " + NodeSupport.NameOf(target)
                                        + ": " + failure.Message, 2);
            }
        }
    }
}

public class RemoveMaterialNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, int slot)
    {
        MaterialSlots.Change("RemoveMaterialNode", targets, slot, delegate(Material[] slots)
        {
            List<Material> list = new List<Material>(slots);
            list.RemoveAt(slot);
            return list.ToArray();
        });
    }
}

public class SetMaterialNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, int slot, Material material)
    {
        if (material == null)
        {
            GraphDebugLog("SetMaterialNode: no material to set.", 0);
            return;
        }
        MaterialSlots.Change("SetMaterialNode", targets, slot, delegate(Material[] slots)
        {
            slots[slot] = material;
            return slots;
        });
    }
}
