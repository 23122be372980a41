using System;
using OrdelEngine;

// Nodes that move or turn game objects over several frames; the graph starts
// a run with the entry and calls Update once per frame. Missing or destroyed
// targets are skipped in every loop.

// Where each target stood when a run began (zero for missing entries).
internal static class StartPose
{
    public static Vector3[] Positions(GameObject[] targets)
    {
        Vector3[] positions = new Vector3[targets.Length];
        for (int i = 0; i < targets.Length; ++i)
        {
            if (targets[i] != null)
                positions[i] = targets[i].transform.position;
        }
        return positions;
    }

    public static Quaternion[] Rotations(GameObject[] targets)
    {
        Quaternion[] rotations = new Quaternion[targets.Length];
        for (int i = 0; i < targets.Length; ++i)
        {
            rotations[i] = Quaternion.identity;
            if (targets[i] != null)
                rotations[i] = targets[i].transform.rotation;
        }
        return rotations;
    }

    private static readonly GameObject[] None = new GameObject[0];

    public static GameObject[] OrNone(GameObject[] targets)
    {
        return targets ?? None;
    }

    // A run time that is not a number counts as zero (a run that would never end).
    public static float Time(float time)
    {
        return float.IsNaN(time) ? 0f : time;
    }
}

// A move of the targets to an end in a given time, by linear interpolation
// from where they stood; Finished comes on the update that reaches the time.
public abstract class TimedMoveNode : FinishingNode
{
    protected GameObject[] targets = new GameObject[0];
    protected Vector3[] startPositions = new Vector3[0];
    protected float duration;
    protected float elapsed;
    protected bool stopped;

    public bool Stopped
    {
        get { return stopped; }
    }

    // Begins a run; false for a time of zero (not a number counts as zero),
    // where the caller places the targets at once and no run begins.
    protected bool Begin(GameObject[] targets, float time)
    {
        targets = StartPose.OrNone(targets);
        time = StartPose.Time(time);
        stopped = false;
        duration = time;
        elapsed = 0f;
        if (time == 0f)
            return false;
        this.targets = targets;
        startPositions = StartPose.Positions(targets);
        return true;
    }

    // Leaves the targets where the last update put them, without Finished.
    protected void StopRun()
    {
        if (elapsed == duration)
            return;
        stopped = true;
        elapsed = duration;
    }

    public void Update()
    {
        if (elapsed == duration)
            return;
        if (!CanGoOn())
        {
            StopRun();
            return;
        }
        elapsed += Time.deltaTime;
        if (elapsed >= duration)
            elapsed = duration;
        float t = elapsed / duration;
        for (int i = 0; i < targets.Length; ++i)
        {
            if (targets[i] != null)
                targets[i].transform.position = Vector3.Lerp(startPositions[i], End(i), t);
        }
        if (elapsed == duration)
            RaiseFinished();
    }

    protected virtual bool CanGoOn()
    {
        return true;
    }

    // Where target i ends, as of this frame.
    protected abstract Vector3 End(int i);
}

// Moves the targets to a location, or by an offset, in a given time.
public class MoveToLocationNode : TimedMoveNode
{
    private Vector3 destination;
    private bool relative;

    // A time of zero moves at once, with no run and no Finished.
    public void Execute(GameObject[] targets, Vector3 destination, bool relative, float time)
    {
        if (Begin(targets, time))
        {
            this.relative = relative;
            this.destination = destination;
            return;
        }
        GameObject[] now = StartPose.OrNone(targets);
        for (int i = 0; i < now.Length; ++i)
        {
            if (now[i] != null)
                now[i].transform.position = relative ? now[i].transform.position + destination : destination;
        }
    }

    public void Stop(GameObject[] targets, Vector3 destination, bool relative, float time)
    {
        StopRun();
    }

    protected override Vector3 End(int i)
    {
        return relative ? startPositions[i] + destination : destination;
    }
}

// Moves the targets to another game object (plus an offset) in a given time,
// following it while it moves. A destination destroyed during the run stops
// the run where it is.
public class MoveToTargetNode : TimedMoveNode
{
    private GameObject destinationObject;
    private Vector3 offset;
    private bool warnedMissing;

    public void Execute(GameObject[] targets, Vector3 offset, GameObject destination, float time)
    {
        if (destination == null)
            return;
        destinationObject = destination;
        this.offset = offset;
        if (Begin(targets, time))
            return;
        GameObject[] now = StartPose.OrNone(targets);
        for (int i = 0; i < now.Length; ++i)
        {
            if (now[i] != null)
                now[i].transform.position = destination.transform.position + offset;
        }
    }

    public void Stop(GameObject[] targets, Vector3 offset, GameObject destination, float time)
    {
        StopRun();
    }

    protected override bool CanGoOn()
    {
        return !NodeSupport.Missing(destinationObject, ref warnedMissing, "MoveToTargetNode: the destination is gone.");
    }

    protected override Vector3 End(int i)
    {
        return destinationObject.transform.position + offset;
    }
}

// Moves the targets to a location at a speed given per thirtieth of a second.
public class MoveTowardsNode : FinishingNode
{
    // The float nearest to 1/30.
    private const float SpeedUnit = 0.0333333351f;

    private GameObject[] targets = new GameObject[0];
    private Vector3[] startPositions = new Vector3[0];
    private Vector3 destination;
    private bool relative;
    private float speed;
    private bool done = true;
    private bool stopped;

    public bool Stopped
    {
        get { return stopped; }
    }

    public void Execute(GameObject[] targets, Vector3 destination, bool relative, float speed)
    {
        this.speed = speed;
        this.relative = relative;
        this.targets = StartPose.OrNone(targets);
        this.destination = destination;
        done = false;
        stopped = false;
        startPositions = StartPose.Positions(this.targets);
    }

    public void Stop(GameObject[] targets, Vector3 destination, bool relative, float speed)
    {
        if (done)
            return;
        done = true;
        stopped = true;
    }

    public void Update()
    {
        if (done)
            return;
        float step = speed * (Time.deltaTime / SpeedUnit);
        bool arrived = true;
        for (int i = 0; i < targets.Length; ++i)
        {
            if (targets[i] == null)
                continue;
            Transform transform = targets[i].transform;
            Vector3 end = relative ? startPositions[i] + destination : destination;
            Vector3 difference = end - transform.position;
            if (Vector3.Dot(difference, difference) < step * step)
            {
                transform.position = end;
            }
            else
            {
                arrived = false;
                transform.position = transform.position + difference.normalized * step;
            }
        }
        if (!arrived)
            return;
        done = true;
        RaiseFinished();
    }
}

// Rotates the targets over a duration until they look at a point or object.
public class LookAtOverTimeNode : FinishingNode
{
    public enum LockAxis
    {
        None = 0,
        X = 1,
        Y = 2,
        Z = 3
    }

    private GameObject[] targets;
    private Quaternion[] startRotations = new Quaternion[0];
    private Vector3[] startPositions = new Vector3[0];
    private GameObject focusObject;
    private float elapsed;
    private float duration;
    private Vector3 focusPoint;
    private LockAxis lockAxis;
    // Counts runs, so that a run begun by a Finished handler survives the
    // end of the run that raised it.
    private int run;

    // The focus is a game object or a boxed Vector3; without one a run under
    // way goes on unchanged. A time of zero or less turns at once.
    public void Execute(GameObject[] targets, object focus, float time, int lockAxis)
    {
        if (!IsEmpty(focus))
        {
            elapsed = 0f;
            duration = time > 0f ? time : 0f;
            focusObject = null;
            this.lockAxis = (LockAxis)lockAxis;
            if (focus.GetType() == typeof(GameObject))
            {
                focusObject = (GameObject)focus;
                focusPoint = focusObject.transform.position;
            }
            else
            {
                focusPoint = focus is Vector3 ? (Vector3)focus : new Vector3(0f, 0f, 1f);
            }
            this.targets = StartPose.OrNone(targets);
            startRotations = StartPose.Rotations(this.targets);
            startPositions = StartPose.Positions(this.targets);
            ++run;
        }
        if (duration == 0f)
            Update();
    }

    public void Update()
    {
        if (targets == null)
            return;
        float t = duration == 0f ? 1f : elapsed / duration;
        if (t > 1f)
            t = 1f;
        if (focusObject != null)
            focusPoint = focusObject.transform.position;
        for (int i = 0; i < targets.Length; ++i)
        {
            if (targets[i] != null)
                targets[i].transform.rotation = Quaternion.Slerp(startRotations[i], Facing(i), t);
        }
        if (t == 1f)
        {
            int ending = run;
            RaiseFinishedShared();
            if (run == ending)
                targets = null;
        }
        elapsed += Time.deltaTime;
    }

    private Quaternion Facing(int i)
    {
        Vector3 up = new Vector3(0f, 1f, 0f);
        Vector3 direction = focusPoint - startPositions[i];
        switch (lockAxis)
        {
            case LockAxis.X:
                up = new Vector3(1f, 0f, 0f);
                direction.x = 0f;
                break;
            case LockAxis.Y:
                direction.y = 0f;
                break;
            case LockAxis.Z:
                up = new Vector3(0f, 0f, 1f);
                direction.z = 0f;
                break;
        }
        if (lockAxis != LockAxis.None)
            direction.Normalize();
        return Quaternion.LookRotation(direction, up);
    }

    private static bool IsEmpty(object focus)
    {
        if (focus == null)
            return true;
        OrdelEngine.Object engineObject = focus as OrdelEngine.Object;
        return !ReferenceEquals(engineObject, null) && engineObject == null;
    }
}
