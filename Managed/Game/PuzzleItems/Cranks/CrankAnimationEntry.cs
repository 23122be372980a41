using System;
using OrdelEngine;

// One animation state a multi-animation crank scrubs.
[Serializable]
public class CrankAnimationEntry
{
    public Animation animation;
    public string stateName;
}
