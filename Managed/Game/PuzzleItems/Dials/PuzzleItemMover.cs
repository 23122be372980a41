using System;
using System.Collections.Generic;
using OrdelEngine;

// A knob that fires (Moved, its particles and one of its clips) when spun
// faster than the speed threshold, once per grip; let go, it stops dead.
public class PuzzleItemMover : PuzzleItemSecondBase
{
    public ParticleSystem particles;
    public List<AudioClip> spinClips = new List<AudioClip>();
    EventHandler m_Moved;
    public float speedThreshold = 360f;
    public bool fired;

    public event EventHandler Moved
    {
        add { lock (this) m_Moved += value; }
        remove { lock (this) m_Moved -= value; }
    }

    public override void Update()
    {
        base.Update();
        bool held = IsHeld();
        if (!fired && held && Mathf.Abs(velocity) > speedThreshold)
        {
            Fire();
            fired = true;
        }
        if (!held)
            fired = false;
    }

    void Fire()
    {
        if (particles != null)
            particles.Play();
        EventHandler moved = m_Moved;
        if (moved != null)
            moved(this, new EventArgs());
        PuzzleItemTools.PlayRandom(spinClips, transform.position);
    }

    public override void OnFreeSpin()
    {
        velocity = 0f;
    }
}
