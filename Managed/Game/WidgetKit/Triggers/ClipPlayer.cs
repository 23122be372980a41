using OrdelEngine;

// Plays the clips of an animation component forward or backward on the real
// clock (the time scale does not slow them): the component's own playback is
// off, the player advances each playing state's time and samples the
// component once a frame, and when all clips reached their end it tells a
// receiver, optionally deactivates the object, and switches itself off.
public class ClipPlayer : RealTimeBehaviour
{
    public GameObject finishReceiver;
    public string finishMessage;

    Animation m_Animation;
    PlayDirection lastDirection = PlayDirection.Toggle;
    FinishRule afterFinish = FinishRule.Never;
    bool finishPending;

    public Animation animationComponent
    {
        get { return m_Animation; }
    }

    public static ClipPlayer Play(Animation animation, string clipName, PlayDirection direction)
    {
        return Play(animation, clipName, direction, InactiveRule.Refuse, FinishRule.Never);
    }

    public static ClipPlayer Play(Animation animation, PlayDirection direction)
    {
        return Play(animation, null, direction, InactiveRule.Refuse, FinishRule.Never);
    }

    // The player on the animation's object (added when missing), started;
    // none when the object is inactive and may not be activated.
    public static ClipPlayer Play(Animation animation, string clipName, PlayDirection direction, InactiveRule whenInactive,
                                  FinishRule afterFinish)
    {
        if (animation == null)
            return null;
        GameObject go = animation.gameObject;
        if (!go.active)
        {
            if (whenInactive != InactiveRule.Activate)
                return null;
            UiTools.SetActive(go, true);
        }
        ClipPlayer player = go.GetComponent<ClipPlayer>();
        if (player != null)
            player.enabled = true;
        else
            player = go.AddComponent<ClipPlayer>();
        player.m_Animation = animation;
        player.afterFinish = afterFinish;
        player.StartClips(clipName, direction);
        return player;
    }

    void StartClips(string clipName, PlayDirection direction)
    {
        if (m_Animation == null)
            return;
        m_Animation.enabled = false;
        if (direction == PlayDirection.Toggle)
            direction = lastDirection == PlayDirection.Forward ? PlayDirection.Backward : PlayDirection.Forward;
        if (string.IsNullOrEmpty(clipName))
        {
            if (!m_Animation.isPlaying)
                PlayAllClips();
        }
        else if (!m_Animation.IsPlaying(clipName))
            m_Animation.Play(clipName);
        foreach (AnimationState state in m_Animation)
        {
            if (!string.IsNullOrEmpty(clipName) && state.name != clipName)
                continue;
            float speed = Mathf.Abs(state.speed);
            state.speed = speed * (int)direction;
            if (direction == PlayDirection.Backward && state.time == 0f)
                state.time = state.length;
            else if (direction == PlayDirection.Forward && state.time == state.length)
                state.time = 0f;
        }
        lastDirection = direction;
        finishPending = true;
    }

    // Every clip of the component at full weight, none stopping another
    // (a play by name would stop the others of its layer).
    void PlayAllClips()
    {
        foreach (AnimationState state in m_Animation)
        {
            m_Animation.Blend(state.name, 1f, 0f);
            state.weight = 1f;
        }
    }

    // Rewinds the clips to the start of the last direction.
    public void Reset()
    {
        if (m_Animation == null)
            return;
        foreach (AnimationState state in m_Animation)
        {
            if (lastDirection == PlayDirection.Backward)
                state.time = state.length;
            else if (lastDirection == PlayDirection.Forward)
                state.time = 0f;
        }
    }

    void Update()
    {
        float dt = UpdateRealTimeDelta();
        if (m_Animation == null)
        {
            enabled = false;
            return;
        }
        bool running = false;
        foreach (AnimationState state in m_Animation)
        {
            if (!m_Animation.IsPlaying(state.name))
                continue;
            // The direction decides which end is the end: a step of no time
            // (the first frame of a play) must not end a backward play.
            float step = state.speed * dt;
            state.time += step;
            if (state.speed < 0f)
            {
                if (state.time > 0f)
                    running = true;
                else
                    state.time = 0f;
            }
            else if (state.time < state.length)
                running = true;
            else
                state.time = state.length;
        }
        m_Animation.enabled = true;
        m_Animation.Sample();
        m_Animation.enabled = false;
        if (running)
            return;
        if (finishPending)
        {
            finishPending = false;
            if (finishReceiver != null && !string.IsNullOrEmpty(finishMessage))
                finishReceiver.SendMessage(finishMessage, this, SendMessageOptions.DontRequireReceiver);
            if (afterFinish != FinishRule.Never && (int)afterFinish == (int)lastDirection)
                UiTools.SetActive(gameObject, false);
        }
        enabled = false;
    }
}
