using System;
using OrdelEngine;

// One step of a combination dial: the angle to turn to, and the animation
// that shows the step done.
[Serializable]
public class SequenceDialStep
{
    public Animation animation;
    public float angle;
}
