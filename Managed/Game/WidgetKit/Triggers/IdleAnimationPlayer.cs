using System.Collections.Generic;
using OrdelEngine;

// Plays a character's idle clip and now and then one of its break clips
// (clips named like the idle clip with something after it).
public class IdleAnimationPlayer : MonoBehaviour
{
    const string kIdleClip = "idle";

    Animation animationComponent;
    AnimationClip idleClip;
    List<AnimationClip> breakClips = new List<AnimationClip>();
    float nextBreakTime;
    int lastBreakIndex;

    void Start()
    {
        animationComponent = GetComponentInChildren<Animation>();
        if (animationComponent == null)
        {
            Debug.LogWarning(UiTools.HierarchyPath(gameObject) + " has no animation to play idle clips on", this);
            Object.Destroy(this);
            return;
        }
        foreach (AnimationState state in animationComponent)
        {
            AnimationClip clip = state.clip;
            if (clip == null)
                continue;
            if (clip.name == kIdleClip)
            {
                state.layer = 0;
                idleClip = clip;
                animationComponent.Play(clip.name);
            }
            else if (clip.name.StartsWith(kIdleClip))
            {
                state.layer = 1;
                breakClips.Add(clip);
            }
        }
        if (breakClips.Count == 0)
            Object.Destroy(this);
    }

    void Update()
    {
        if (breakClips.Count == 0 || Time.time <= nextBreakTime)
            return;
        AnimationClip clip;
        float wait;
        if (breakClips.Count == 1)
        {
            clip = breakClips[0];
            wait = OrdelEngine.Random.Range(5f, 15f);
        }
        else
        {
            int index = OrdelEngine.Random.Range(0, breakClips.Count - 1);
            if (index == lastBreakIndex)
                index = (index + 1) % breakClips.Count;
            lastBreakIndex = index;
            clip = breakClips[index];
            wait = OrdelEngine.Random.Range(2f, 8f);
        }
        nextBreakTime = Time.time + clip.length + wait;
        animationComponent.CrossFade(clip.name);
    }
}
