using System;
using OrdelEngine;

// A looping animation that speeds up on its own and brakes while a finger
// holds it; coming to rest at the start of its cycle (or passing it while
// braking) it locks there and the item is solved. It sinks under the finger
// like a button, and works only while active. The animation's time, speed
// and playing flag are saved.
public class PuzzleItemHoldToStop : PuzzleItem
{
    const int kPhonePlatform = 8;

    public AudioClip pressClip;
    public AudioClip releaseClip;
    public AudioClip loopClip;
    public Animation spinAnimation;
    [NonSerialized] public MessageList touches;
    [NonSerialized] public AudioSource loopSource;
    public Vector3 pressDirection;
    public float pressDepth = 0.5f;
    public Vector3 restPosition;
    public float spinUpTime = 1f;
    public float lockWindow = 0.05f;
    public float fullSpeed = 1f;
    public float speed;
    // The driven state, found once: enumerating the states makes garbage.
    [NonSerialized] AnimationState driven;

    public override void Start()
    {
        base.Start();
        restPosition = transform.localPosition;
        touches = GetComponent<MessageList>();
    }

    AnimationState DrivenState()
    {
        if (driven == null && spinAnimation != null)
            driven = GameUtil.ScanAnimationStates(spinAnimation);
        return driven;
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        transform.position += transform.localRotation * pressDirection * pressDepth;
        PuzzleItemTools.Play(pressClip, transform.position);
    }

    // Lifted while the item is not active, it stays pressed in.
    public void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
        if (state != kActive)
            return;
        transform.localPosition = restPosition;
        PuzzleItemTools.Play(releaseClip, transform.position);
    }

    public override void OnStateChanged(int newState)
    {
        if (newState == kActive && loopClip != null)
            StartLoop();
        else
            PuzzleItemTools.Stop(loopSource);
    }

    void StartLoop()
    {
        if (loopClip == null)
            return;
        if (loopSource == null)
            loopSource = PuzzleItemTools.LoopSource(gameObject, loopClip);
        PuzzleItemTools.StartSilent(loopSource);
    }

    // The speed gained or lost over the frame: full speed in spinUpTime.
    float SpeedStep(float dt)
    {
        return spinUpTime > 0f ? dt / spinUpTime * fullSpeed : fullSpeed;
    }

    public void Update()
    {
        if (state != kActive)
            return;
        AnimationState cycle = DrivenState();
        if (cycle == null)
        {
            GameUtil.Assert(false, "PuzzleItemHoldToStop: no animation state on " + (spinAnimation != null ? spinAnimation.name : name));
            return;
        }
        float dt = Time.deltaTime;
        if (!PuzzleItemTools.Held(touches))
        {
            if ((int)Application.platform == kPhonePlatform)
                RaiseUntriggered();
            speed += SpeedStep(dt);
        }
        else if (speed > 0f)
            Brake(cycle, dt);
        speed = Mathf.Clamp(speed, 0f, fullSpeed);
        cycle.speed = speed;
        if (loopSource != null)
        {
            loopSource.volume = speed;
            loopSource.pitch = speed;
        }
    }

    void Brake(AnimationState cycle, float dt)
    {
        float length = cycle.length;
        if (length > 0f && cycle.time % length < dt * speed)
        {
            Lock(cycle);
            return;
        }
        speed -= SpeedStep(dt);
        float phase = cycle.normalizedTime % 1f;
        if (speed <= 0f && (phase < lockWindow || phase > 1f - lockWindow))
            Lock(cycle);
    }

    void Lock(AnimationState cycle)
    {
        speed = 0f;
        cycle.time = 0f;
        RaiseTriggered();
    }

    public override SavableState CreateState()
    {
        return new PuzzleItemHoldToStopState();
    }

    protected override void Save(PuzzleItemState state)
    {
        base.Save(state);
        PuzzleItemHoldToStopState saved = (PuzzleItemHoldToStopState)state;
        AnimationState cycle = DrivenState();
        if (cycle == null)
            return;
        saved.playing = spinAnimation.isPlaying;
        saved.speed = speed;
        saved.animationTime = cycle.time;
    }

    protected override void Restore(PuzzleItemState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        PuzzleItemHoldToStopState saved = (PuzzleItemHoldToStopState)state;
        AnimationState cycle = DrivenState();
        if (cycle == null)
            return;
        if (saved.playing)
        {
            spinAnimation.Play();
            StartLoop();
        }
        speed = check.Clamp("speed", saved.speed, 0f, fullSpeed);
        cycle.speed = speed;
        if (check.Finite("animationTime", saved.animationTime))
            cycle.time = saved.animationTime;
    }
}

public class PuzzleItemHoldToStopState : PuzzleItemState
{
    public float animationTime;
    public float speed;
    public bool playing;
}
