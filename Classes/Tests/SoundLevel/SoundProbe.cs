using OrdelEngine;

// Logs the clips' lengths and channels at the start, and plays the chained
// clip on the frame `frames`.
public class SoundProbe : MonoBehaviour
{
    public AudioSource streamed;
    public AudioSource chained;
    public int frames = 30;

    int m_Frame;

    void Start()
    {
        Log("streamed", streamed.clip);
        Log("chained", chained.clip);
    }

    void Update()
    {
        if (++m_Frame == frames)
        {
            Debug.Log("Sound: the chained clip starts on frame " + m_Frame);
            chained.Play();
        }
    }

    static void Log(string what, AudioClip clip)
    {
        Debug.Log("Sound: the " + what + " clip has " + clip.samples + " samples of " + clip.channels + " channels at "
                  + clip.frequency + " Hz");
    }
}
