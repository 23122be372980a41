using System.Collections.Generic;
using OrdelEngine;

// The notched dial with a tick every 15 degrees it turns.
public class PuzzleItemTickingNotchedDial : PuzzleItemNotchedDial
{
    public List<AudioClip> tickClips = new List<AudioClip>();

    public override void Update()
    {
        float before = angle;
        base.Update();
        if (tickClips.Count > 0 && (int)(before / 15f) != (int)(angle / 15f))
            PuzzleItemTools.PlayRandom(tickClips, transform.position);
    }
}
