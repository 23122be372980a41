using OrdelEngine;

// Base of the kit's animated behaviours: each step hands out the real time
// since the previous step in whole milliseconds (unaffected by the time
// scale), carrying what rounding leaves over to the next step.
public abstract class RealTimeBehaviour : MonoBehaviour
{
    float lastTime;
    float carry;
    float m_RealTimeDelta;

    public float realTimeDelta
    {
        get { return m_RealTimeDelta; }
    }

    protected float UpdateRealTimeDelta()
    {
        float now = Time.realtimeSinceStartup;
        carry += Mathf.Max(0f, now - lastTime);
        m_RealTimeDelta = 0.001f * Mathf.Round(carry * 1000f);
        carry -= m_RealTimeDelta;
        lastTime = now;
        return m_RealTimeDelta;
    }

    // The clock restarts when the behaviour wakes, so idle time is not handed out.
    protected virtual void OnEnable()
    {
        lastTime = Time.realtimeSinceStartup;
    }

    protected virtual void Start()
    {
        lastTime = Time.realtimeSinceStartup;
    }
}
