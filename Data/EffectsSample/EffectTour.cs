using OrdelEngine;

// Shows the camera's effects one at a time: the first frames unfiltered, then
// each other behaviour of the camera alone for a few frames, in the order the
// camera holds them. Logs "EFFECT TOUR <phase> <class>" when a phase begins
// (phase 0 "none" is the unfiltered picture).
public class EffectTour : MonoBehaviour
{
    public int framesPerEffect = 3;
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
