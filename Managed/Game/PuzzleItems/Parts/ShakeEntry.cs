using System;
using OrdelEngine;

// One object a shaker jitters: by up to amplitude on each axis, for duration seconds.
[Serializable]
public class ShakeEntry
{
    public Transform target;
    public float amplitude;
    public float duration;
    public bool active;
    public float timeLeft;
}
