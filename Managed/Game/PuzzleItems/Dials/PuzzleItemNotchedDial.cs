using System.Collections.Generic;
using OrdelEngine;

// A dial with notchCount evenly spaced notches a turn: a clip as the nearest
// notch changes, and let go, it snaps onto the nearest one at snapSpeed and
// is solved there when that is the target notch.
public class PuzzleItemNotchedDial : PuzzleItemSecondBase
{
    public List<AudioClip> notchClips = new List<AudioClip>();
    public int notchCount = 5;
    public int startNotch;
    public int targetNotch;
    public float snapSpeed = 360f;
    public float notchStep;
    public int currentNotch;

    // A dial of no notches has one.
    int Notches()
    {
        return notchCount > 0 ? notchCount : 1;
    }

    public override void Start()
    {
        base.Start();
        notchStep = 360f / Notches();
        Turn(startNotch * notchStep);
        angle = startNotch * notchStep;
        currentNotch = startNotch;
    }

    public int NearestNotch()
    {
        return PuzzleItemTools.NearestNotch(angle, notchCount);
    }

    public override void Update()
    {
        base.Update();
        int n = NearestNotch();
        if (n != currentNotch)
        {
            currentNotch = n;
            PuzzleItemTools.PlayRandom(notchClips, transform.position);
        }
    }

    // Toward the nearest notch at the snap speed, the last step landing on it.
    public override void OnFreeSpin()
    {
        float dt = Time.deltaTime;
        int n = NearestNotch();
        float d = Mathf.DeltaAngle(angle, n * notchStep);
        velocity = PuzzleItemTools.Sign(d) * snapSpeed;
        if (Mathf.Abs(d) < Mathf.Abs(velocity) * dt)
            velocity = PuzzleItemTools.PerSecond(d, dt);
        if (n == targetNotch && Mathf.Abs(d) < 1f)
            RaiseTriggered();
        else
            RaiseUntriggered();
    }
}
