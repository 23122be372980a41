using OrdelEngine;

// One clip picked at random after a random pause, again and again; the
// next pause starts when the clip has played. A pause that runs out on
// exactly 0 plays its clip the frame after, when the count goes below zero
// (at 0 it would neither count on nor start again, and fall silent for good).
public class RandomAmbience : MonoBehaviour
{
    public AudioClip[] clips;
    public AudioSource source;
    public float minDelay = 5f;
    public float maxDelay = 10f;
    public float volume = 1f;
    public float countdown;

    void Start()
    {
        countdown = OrdelEngine.Random.Range(minDelay, maxDelay);
        source = gameObject.AddComponent<AudioSource>();
        source.loop = false;
        source.playOnAwake = false;
        source.volume = volume;
    }

    void Update()
    {
        if (countdown < 0f && !source.isPlaying)
            countdown = OrdelEngine.Random.Range(minDelay, maxDelay);
        if (countdown >= 0f)
        {
            countdown -= Time.deltaTime;
            if (countdown < 0f && clips != null && clips.Length > 0)
            {
                source.clip = clips[OrdelEngine.Random.Range(0, clips.Length)];
                source.Play();
            }
        }
    }
}
