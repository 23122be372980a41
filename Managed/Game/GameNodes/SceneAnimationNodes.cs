using System;
using OrdelEngine;

// The scene animations of the graphs: played clips are recorded in the saved
// game (SavableRecordList) so that a restored level shows their end poses,
// and may hold the player's input until they end; a forgotten clip leaves the
// record and stops.

// Plays a clip on every target that has it, records it on the targets that
// keep records, and raises Finished from the first Update after it stopped
// on the last of them. With lockInput the view manager's input lock is held
// (once) until then; a looping clip never ends, so it never takes the lock.
public class PlaySceneAnimationNode : FinishingNode
{
    private GameObject target;
    private string clip;
    private bool lockHeld;
    private ViewManager lockOwner;
    private bool warnedNoViews;

    public void Execute(GameObject[] targets, string clip, float speed, WrapMode wrapMode, bool stopAll, bool lockInput)
    {
        target = null;
        if (lockInput && wrapMode == WrapMode.Loop)
        {
            Debug.LogWarning("PlaySceneAnimationNode: the looping clip \"" + clip + "\" never ends, so it holds no input lock");
            lockInput = false;
        }
        foreach (GameObject entry in NodeSupport.Items(targets))
        {
            if (entry == null)
            {
                GraphDebugLog("PlaySceneAnimationNode: a target of the clip \"" + clip + "\" is missing.", 1);
                continue;
            }
            Animation animation = entry.animation;
            if (animation == null || clip == null || animation.GetClip(clip) == null)
                continue;
            SavableRecordList record = entry.GetComponent<SavableRecordList>();
            if (record != null)
                record.Add(clip, (speed == 0f ? 1f : speed) > 0f, (int)wrapMode);
            if (lockInput && !lockHeld)
                TakeLock();
            target = entry;
            this.clip = clip;
            ClipPlayback.Start(animation, clip, speed, wrapMode, stopAll);
        }
        // A lock an earlier call took that this one does not hold on to (it
        // asked for none, or no target had the clip, so no Update would end
        // it) goes back now instead of locking the game for good.
        if (lockHeld && (!lockInput || ReferenceEquals(target, null)))
            ReleaseLock();
    }

    // A target destroyed while its clip played has stopped playing it.
    public void Update()
    {
        if (ReferenceEquals(target, null))
            return;
        if (target != null && target.animation != null && target.animation.IsPlaying(clip))
            return;
        if (lockHeld)
            ReleaseLock();
        target = null;
        RaiseFinished();
    }

    private void TakeLock()
    {
        ViewManager views = GameSingletons.Views(ref warnedNoViews, "PlaySceneAnimationNode");
        if (views == null)
            return;
        views.PushInputLock();
        lockHeld = true;
        lockOwner = views;
    }

    // Back to the view manager that holds it, unless that went with its level.
    private void ReleaseLock()
    {
        if (lockOwner != null)
            lockOwner.PopInputLock();
        lockHeld = false;
        lockOwner = null;
    }
}

// Forgets a clip: takes its record off every target that keeps records and
// stops it there.
public class SceneAnimationCallNode : ActionNode
{
    public void Execute(GameObject[] targets, string clip)
    {
        foreach (GameObject entry in NodeSupport.Items(targets))
        {
            if (entry == null)
            {
                GraphDebugLog("SceneAnimationCallNode: a target of the clip \"" + clip + "\" is missing.", 1);
                continue;
            }
            SavableRecordList record = entry.GetComponent<SavableRecordList>();
            if (record != null)
                record.Remove(clip);
            Animation animation = entry.animation;
            if (animation != null && clip != null)
                animation.Stop(clip);
        }
    }
}
