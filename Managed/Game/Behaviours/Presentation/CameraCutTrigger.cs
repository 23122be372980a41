using System;
using OrdelEngine;

// Turns a moment of a camera rig's animation into a cut: the playing state
// freezes, the screen fades to black, and once it is black the Cut event
// names the cut, the animation moves on a tenth of a second, the home camera
// control takes over the rig's pose and the screen fades back. It sits on
// the rig whose animation plays the camera move; the clips reach it by
// animation events (BeginCut with a fade time, NamedCut with a name).
public class CameraCutTrigger : MonoBehaviour
{
    // Seconds the animation is moved on at the cut, so the control takes a
    // pose past the frozen one.
    const float kCutStep = 0.1f;

    public class CutEventArgs : EventArgs
    {
        readonly string m_CutName;

        public CutEventArgs(string cutName)
        {
            m_CutName = cutName;
        }

        public string CutName
        {
            get { return m_CutName; }
        }
    }

    AnimationState cutState;
    string cutName;
    EventHandler<CutEventArgs> m_Cut;
    public float defaultFade = 0.3f;
    public float fadeBackTime;
    public float savedSpeed;

    public event EventHandler<CutEventArgs> Cut
    {
        add { lock (this) m_Cut += value; }
        remove { lock (this) m_Cut -= value; }
    }

    public string PendingCutName
    {
        get { return cutName; }
    }

    public AnimationState CutState
    {
        get { return cutState; }
    }

    // A fade time of 0, below or not a number cuts at once, without a fade
    // and without the Cut event, and leaves the animation frozen.
    public void BeginCut(float fadeTime)
    {
        FreezePlayingState();
        GameUtil.Assert(cutState != null, "CameraCutTrigger: " + name + " has no playing animation state to cut");
        if (fadeTime > 0f)
        {
            ScreenFader.Ensure().FadeTo(Color.black, fadeTime, OnFadedOut, false);
            fadeBackTime = fadeTime;
        }
        else
        {
            ControlManagerBase home = HomeController();
            StepAndSample();
            if (home != null)
                home.SnapToRig();
        }
        cutName = null;
    }

    public void NamedCut(string cut)
    {
        BeginCut(defaultFade);
        cutName = cut;
    }

    // The fader's callback once the screen is black.
    public void OnFadedOut()
    {
        EventHandler<CutEventArgs> handlers = m_Cut;
        if (handlers != null && !string.IsNullOrEmpty(cutName))
            handlers(this, new CutEventArgs(cutName));
        ControlManagerBase home = HomeController();
        if (cutState != null)
            cutState.speed = savedSpeed;
        StepAndSample();
        if (home != null)
            home.SnapToRig();
        ScreenFader.Ensure().FadeBack(fadeBackTime, null, false);
    }

    public void StepAndSample()
    {
        if (cutState == null)
            return;
        cutState.time = cutState.time + kCutStep;
        Animation rigAnimation = animation;
        if (rigAnimation != null)
            rigAnimation.Sample();
    }

    // The first state, in the animation's order, weighing more than a half.
    void FreezePlayingState()
    {
        cutState = null;
        Animation rigAnimation = animation;
        if (rigAnimation == null)
        {
            Debug.LogWarning("CameraCutTrigger: " + name + " has no animation to cut");
            return;
        }
        cutState = AnimationStates.First(rigAnimation, state => state.weight > 0.5f);
        if (cutState == null)
            return;
        savedSpeed = cutState.speed;
        cutState.speed = 0f;
    }

    static ControlManagerBase HomeController()
    {
        ViewManager views = ViewManager.instance;
        if (views == null)
        {
            Debug.LogWarning("CameraCutTrigger: no view manager to hand the cut's camera to");
            return null;
        }
        ControlManagerBase home = views.GetHomeController();
        GameUtil.Assert(home != null, "CameraCutTrigger: the view manager has no home camera control to take the cut");
        return home;
    }
}
