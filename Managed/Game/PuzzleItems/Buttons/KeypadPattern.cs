using System;
using OrdelEngine;

// One pattern a keypad accepts: the keys that must be down (every other key
// up). A disabled pattern is never matched.
[Serializable]
public class KeypadPattern
{
    public Transform[] keys = new Transform[0];
    public bool enabled = true;

    public bool Contains(Transform key)
    {
        return keys != null && Array.IndexOf(keys, key) >= 0;
    }
}
