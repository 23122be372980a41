using OrdelEngine;

// The menu's intro page: plays its animation and, once that has ended (or
// the player skips it), tells its target to go on, every frame until the
// page goes.
public class AnimatedIntro : MonoBehaviour
{
    public const string kDoneMessage = "OnIntroDone";

    public GameObject animated;
    public GameObject target;

    public void Play()
    {
        UiTools.SetActive(gameObject, true);
        if (animated != null && animated.animation != null)
            animated.animation.Play();
    }

    void Update()
    {
        Animation intro = animated != null ? animated.animation : null;
        AnimationClip clip = intro != null ? intro.clip : null;
        if (intro != null && (clip == null || !intro.IsPlaying(clip.name)))
            SendDone();
    }

    public void OnSkip()
    {
        SendDone();
    }

    void SendDone()
    {
        if (target != null)
            target.SendMessage(kDoneMessage, SendMessageOptions.DontRequireReceiver);
    }
}
