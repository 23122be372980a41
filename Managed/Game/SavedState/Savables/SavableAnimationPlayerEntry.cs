using System;
using OrdelEngine;

// A puzzle item a timed challenge arms, with the animation it runs; an
// entry not included is switched off instead.
[Serializable]
public class SavableAnimationPlayerEntry
{
    public PuzzleItem item;
    public Animation animation;
    public bool included = true;
}
