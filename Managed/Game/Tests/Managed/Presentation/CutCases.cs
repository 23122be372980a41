using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The camera cuts of the stage: the rig's swoop, the fader and the home
    // camera control, read back after each frame.
    public static class CutCases
    {
        const string kClip = "CutSwoop";

        static CameraCutTrigger Trigger(string holder)
        {
            return GameObject.Find(holder).GetComponent<CameraCutTrigger>();
        }

        static Camera Rig
        {
            get { return GameObject.Find("Cut Rig").camera; }
        }

        static string F(float value)
        {
            return value.ToString("0.##", CultureInfo.InvariantCulture);
        }

        // The fader idle, the camera home, the rig still, one Cut handler that
        // logs what it sees.
        public static void Reset()
        {
            ScreenFader fader = ScreenFader.Ensure();
            fader.Cover(Color.black);
            fader.FadeBack(0.01f, null, false);
            Rig.animation.Stop();
            Rig.animation[kClip].speed = 1f;
            ViewManager.instance.ResetView();
            Transform home = Camera.main.transform;
            home.position = new Vector3(0f, 0f, -6f);
            home.rotation = Quaternion.identity;
            foreach (string holder in new[] {"Cut Rig", "Bare Cut"})
            {
                CameraCutTrigger trigger = Trigger(holder);
                trigger.Cut -= OnCut;
                trigger.Cut += OnCut;
                trigger.savedSpeed = 0f;
                trigger.fadeBackTime = 0f;
            }
        }

        static void OnCut(object sender, CameraCutTrigger.CutEventArgs e)
        {
            CameraCutTrigger trigger = (CameraCutTrigger)sender;
            AnimationState state = trigger.CutState;
            bool onRig = (Camera.main.transform.position - Rig.transform.position).magnitude < 0.001f;
            Log.Add("cut " + e.CutName + " on " + trigger.name + " at " + F(ScreenFader.instance.progress) + ", clip " +
                    (state != null ? F(state.time) : "-") + ", camera on the rig " + onRig);
        }

        // The swoop along the rig, as the stage's cut button starts it, from
        // the clip time given.
        public static void StartSwoop(float time)
        {
            ViewManager.instance.TransitionToView(GameObject.Find("Door View"), Rig, kClip);
            Rig.animation[kClip].time = time;
        }

        public static void SetWeight(float weight)
        {
            Rig.animation[kClip].weight = weight;
        }

        public static void BeginCut(string holder, float fadeTime)
        {
            Trigger(holder).BeginCut(fadeTime);
        }

        public static void NamedCut(string holder, string cut)
        {
            Trigger(holder).NamedCut(cut);
        }

        // "speed S time T | saved V back B | fader STATE PROGRESS | rig y R".
        public static string State()
        {
            AnimationState state = Rig.animation[kClip];
            CameraCutTrigger trigger = Trigger("Cut Rig");
            ScreenFader fader = ScreenFader.instance;
            return "speed " + F(state.speed) + " time " + F(state.time) + " | saved " + F(trigger.savedSpeed) + " back " +
                   F(trigger.fadeBackTime) + " | fader " + fader.state + " " + F(fader.progress) + " | rig y " +
                   F(Rig.transform.position.y);
        }

        public static float CameraY()
        {
            return Camera.main.transform.position.y;
        }
    }
}
