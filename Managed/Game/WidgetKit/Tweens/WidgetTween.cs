using OrdelEngine;

// Animates one property of its object from a start to an end value over a
// duration of real time (the time scale does not slow it), with easing,
// looping and direction; a one-shot tween tells a receiver when it ends.
public abstract class WidgetTween : RealTimeBehaviour
{
    public enum Easing
    {
        Linear,
        EaseIn,
        EaseOut,
        EaseInOut,
    }

    public enum Looping
    {
        Once,
        Repeat,
        PingPong,
    }

    const float kHalfPi = 1.5707964f;
    const float kTwoPi = 6.2831855f;

    public GameObject finishReceiver;
    public string finishMessage;
    public Easing easing = Easing.Linear;
    public Looping looping = Looping.Once;
    public float duration = 1f;
    public bool sharperCurves;
    // Read by the triggers to choose tweens.
    public int groupNumber;

    float cachedDuration;
    float m_Speed = 1f;
    float m_Progress;

    // Progress per second, signed: negative plays backward. A new duration
    // also makes it play forward again.
    public float speed
    {
        get
        {
            if (duration != cachedDuration)
            {
                cachedDuration = duration;
                m_Speed = duration > 0f ? Mathf.Abs(1f / duration) : 1000f;
            }
            return m_Speed;
        }
    }

    public float progress
    {
        get { return m_Progress; }
    }

    public int direction
    {
        get { return m_Speed < 0f ? -1 : 1; }
    }

    public void Play(bool forward)
    {
        m_Speed = Mathf.Abs(speed);
        if (!forward)
            m_Speed = -m_Speed;
        enabled = true;
    }

    public void Toggle()
    {
        m_Speed = m_Progress > 0f ? -speed : Mathf.Abs(speed);
        enabled = true;
    }

    public void Rewind()
    {
        m_Progress = m_Speed < 0f ? 1f : 0f;
    }

    // The object's tween of the class (added when missing), restarted from 0.
    public static T Begin<T>(GameObject go, float duration) where T : WidgetTween
    {
        T tween = go.GetComponent<T>();
        if (tween == null)
            tween = go.AddComponent<T>();
        tween.duration = duration;
        tween.m_Progress = 0f;
        tween.looping = Looping.Once;
        tween.enabled = true;
        return tween;
    }

    // Interpolates and applies the property at the eased value.
    protected abstract void Apply(float value);

    void Update()
    {
        Advance();
    }

    void Advance()
    {
        float dt = UpdateRealTimeDelta();
        m_Progress += speed * dt;
        if (looping == Looping.Repeat)
        {
            if (m_Progress > 1f)
                m_Progress -= Mathf.Floor(m_Progress);
        }
        else if (looping == Looping.PingPong)
        {
            if (m_Progress > 1f)
            {
                m_Progress = 1f - (m_Progress - Mathf.Floor(m_Progress));
                m_Speed = -m_Speed;
            }
            else if (m_Progress < 0f)
            {
                m_Progress = -m_Progress;
                m_Progress -= Mathf.Floor(m_Progress);
                m_Speed = -m_Speed;
            }
        }
        Apply(Ease(Mathf.Clamp01(m_Progress)));
        if (looping != Looping.Once || (m_Progress <= 1f && m_Progress >= 0f))
            return;
        m_Progress = Mathf.Clamp01(m_Progress);
        if (string.IsNullOrEmpty(finishMessage))
        {
            enabled = false;
            return;
        }
        if (finishReceiver != null)
            finishReceiver.SendMessage(finishMessage, this, SendMessageOptions.DontRequireReceiver);
        // A receiver that reversed or restarted the tween keeps it running.
        if ((m_Progress == 1f && m_Speed > 0f) || (m_Progress == 0f && m_Speed < 0f))
            enabled = false;
    }

    float Ease(float v)
    {
        switch (easing)
        {
        case Easing.EaseIn:
            v = 1f - Mathf.Sin(kHalfPi * (1f - v));
            if (sharperCurves)
                v *= v;
            break;
        case Easing.EaseOut:
            v = Mathf.Sin(kHalfPi * v);
            if (sharperCurves)
            {
                v = 1f - v;
                v = 1f - v * v;
            }
            break;
        case Easing.EaseInOut:
            if (sharperCurves)
            {
                float u = v * 2f - 1f;
                float s = Mathf.Sign(u);
                float w = 1f - Mathf.Abs(u);
                v = s * (1f - w * w) * 0.5f + 0.5f;
            }
            else
                v -= Mathf.Sin(kTwoPi * v) / kTwoPi;
            break;
        }
        return v;
    }
}
