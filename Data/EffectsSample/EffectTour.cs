using OrdelEngine;

// Shows the camera's effects one at a time: the first frames unfiltered, then
// each other behaviour of the camera alone for framesPerEffect frames (long
// enough to be seen: the sample asks for a second and a half of a 60 Hz
// display), in the order the camera holds them. Logs "EFFECT TOUR <phase> <class>" when a phase begins
// (phase 0 "none" is the unfiltered picture).
public class EffectTour : MonoBehaviour
{
    public int framesPerEffect = 90;
    MonoBehaviour[] m_Effects;
    int m_Frame;
    int m_Phase = -1;

    void Awake()
    {
        MonoBehaviour[] all = GetComponents<MonoBehaviour>();
        m_Effects = new MonoBehaviour[all.Length - 1];
        int count = 0;
        foreach (MonoBehaviour behaviour in all)
            if (behaviour != this && count < m_Effects.Length)
                m_Effects[count++] = behaviour;
        Show(0);
    }

    // Another pace, from now on (a native message can set it: an input
    // timeline's "message Camera SetFramesPerEffect int N").
    void SetFramesPerEffect(int frames)
    {
        framesPerEffect = Mathf.Max(1, frames);
    }

    void Update()
    {
        int phase = m_Frame / Mathf.Max(1, framesPerEffect);
        ++m_Frame;
        if (phase != m_Phase && phase <= m_Effects.Length)
            Show(phase);
    }

    void Show(int phase)
    {
        m_Phase = phase;
        for (int i = 0; i < m_Effects.Length; ++i)
            m_Effects[i].enabled = i == phase - 1;
        Debug.Log("EFFECT TOUR " + phase + " " + (phase == 0 ? "none" : m_Effects[phase - 1].GetType().FullName));
    }
}
