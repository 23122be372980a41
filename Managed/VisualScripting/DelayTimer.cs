using OrdelEngine;

// What a delay timer does at the end of a run.
public enum DelayTimerLoopMode
{
    Once = 0,
    Restart = 1,
    PingPong = 2
}

// A frame-driven timer: runs of Duration seconds, an optional pause before
// each repeat, a repeat count (-1 endless) and three repeat modes. The
// interpolation nodes use its progress (0 to 1) as their blend factor and its
// four status flags, which describe the last call only, as their sockets.
public class DelayTimer
{
    public float Duration;
    public float Elapsed;
    public float LoopDelay;
    public int RepeatCount;
    public int Iterations;
    public float RemainingDelay;
    public bool Reverse;
    public bool Running;
    public DelayTimerLoopMode Mode;
    public bool Stopped;
    public bool Started;
    public bool Interpolating;
    public bool Finished;

    // Begins the first run at once; false when the repeat count allows none.
    // A duration or loop delay of zero or less (or not a number) counts as
    // zero, so such a timer finishes on the next update instead of never.
    public bool Start(float duration, DelayTimerLoopMode mode, float loopDelay, int repeatCount)
    {
        Elapsed = 0f;
        Duration = duration > 0f ? duration : 0f;
        Iterations = 0;
        LoopDelay = loopDelay > 0f ? loopDelay : 0f;
        RemainingDelay = 0f;
        Running = true;
        Interpolating = false;
        Stopped = false;
        Finished = false;
        Started = true;
        Reverse = false;
        Mode = mode;
        RepeatCount = mode == DelayTimerLoopMode.Once ? 1 : repeatCount;
        if (Iterations == RepeatCount)
        {
            Running = false;
            return false;
        }
        Iterations = 1;
        return true;
    }

    // Advances by the frame time; progress is the run's position before this
    // advance. False once the timer is done or halted and no pause counts down.
    public bool Update(out float progress)
    {
        Interpolating = false;
        Stopped = false;
        Finished = false;
        Started = false;
        // Read only when something moves: an idle timer costs no engine call.
        float frame = Running || RemainingDelay > 0f ? Time.deltaTime : 0f;
        if (RemainingDelay > 0f)
        {
            RemainingDelay -= frame;
            if (!(RemainingDelay > 0f))
            {
                Running = true;
                RemainingDelay = 0f;
                Iterations += 1;
            }
        }
        progress = Duration == 0f ? 1f : Elapsed / Duration;
        if (!Running)
            return RemainingDelay > 0f;

        // The clamp below lands exactly on the end, so the end is met on the
        // update after the run reached it.
        bool ended = Reverse ? Elapsed == 0f : Elapsed == Duration;
        if (ended)
        {
            Running = false;
            if (Iterations < RepeatCount || RepeatCount == -1)
                BeginRepeat();
        }
        if (Running)
        {
            Interpolating = true;
            Elapsed = Mathf.Clamp(Reverse ? Elapsed - frame : Elapsed + frame, 0f, Duration);
        }
        else if (RemainingDelay == 0f)
        {
            Finished = true;
        }
        return true;
    }

    private void BeginRepeat()
    {
        RemainingDelay = LoopDelay;
        if (Mode == DelayTimerLoopMode.PingPong)
            Reverse = !Reverse;
        else if (Mode == DelayTimerLoopMode.Restart)
            Elapsed = Reverse ? Duration : 0f;
        if (LoopDelay == 0f && Mode != DelayTimerLoopMode.Once)
        {
            Running = true;
            Iterations += 1;
        }
    }

    // Halts the timer where it is.
    public bool Stop()
    {
        Running = false;
        Interpolating = false;
        Finished = false;
        Started = false;
        Stopped = true;
        return false;
    }

    // Resumes a halted timer from where it stopped; only sets Stopped when
    // the run is already at its end.
    public bool Reset()
    {
        Interpolating = false;
        Stopped = false;
        Finished = false;
        Started = false;
        if (!(Elapsed < Duration))
        {
            Stopped = true;
        }
        else
        {
            Running = true;
            Started = true;
        }
        return true;
    }
}
