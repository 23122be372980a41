using System.Collections.Generic;
using OrdelEngine;

// The crank of a gear train, turned by the player on the knob base: each
// frame's turn, in teeth, turns the parts it drives the other way, and a
// turn the train cannot carry out (a rack at its end) is cut before it is
// made, so a blocked train stops the crank. It clicks every 15 degrees.
public class GearCrank : PuzzleItemSecondBase
{
    public List<ItemRegistrationHelper> driven = new List<ItemRegistrationHelper>();
    public List<AudioClip> clickSounds = new List<AudioClip>();
    public int teeth = 12;

    public override void Update()
    {
        float dt = Time.deltaTime;
        if (!(dt > 0f))
            return;
        if (!IsHeld())
            Damp(0.99f);
        float before = angle;
        base.Update();
        if (clickSounds.Count > 0 && Mathf.Floor(before / 15f) != Mathf.Floor(angle / 15f))
            PuzzleItemTools.PlayRandom(clickSounds, transform.position);
        float x = TeethOf(velocity * dt);
        for (int i = 0; i < driven.Count; ++i)
        {
            if (driven[i] != null && driven[i].engaged)
                driven[i].Turn(-x);
        }
    }

    float TeethOf(float degrees)
    {
        return teeth > 0 ? degrees * teeth / 360f : 0f;
    }

    // The extra velocity that makes this frame's turn exactly what the train can carry out.
    public override float ExtraSpin()
    {
        float dt = Time.deltaTime;
        if (!(dt > 0f) || teeth <= 0)
            return 0f;
        float x = TeethOf(velocity * dt);
        bool forward = x > 0f;
        for (int i = 0; i < driven.Count; ++i)
        {
            ItemRegistrationHelper part = driven[i];
            if (part == null || !part.engaged)
                continue;
            float carried = -part.Limit(-x);
            x = forward ? Mathf.Min(x, carried) : Mathf.Max(x, carried);
        }
        float extra = x * 360f / teeth / dt - velocity;
        GameUtil.Assert(!float.IsNaN(extra), "GearCrank: the crank " + name + " was asked to turn at no number");
        return float.IsNaN(extra) ? 0f : extra;
    }
}
