using System;
using System.Collections.Generic;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // The game's nodes in NodeRoom, driven as a graph drives them: one node
    // of each kind, made afresh by Reset, its events logged.
    public static class GameNodeCases
    {
        static PlaySceneAnimationNode s_Play;
        static SetVisibilityNode s_Visibility;
        static FadePlaneNode s_FadePlane;

        static GameObject[] Targets(string names) { return NodeCaseSupport.Targets(names); }

        public static void Reset()
        {
            s_Play = new PlaySceneAnimationNode();
            s_Play.Finished += NodeCaseSupport.Logger("finished");
            s_Visibility = new SetVisibilityNode();
            s_Visibility.Event1 += NodeCaseSupport.Logger("event1");
            s_Visibility.Out += NodeCaseSupport.Logger("out");
            s_Visibility.Toggled += NodeCaseSupport.Logger("toggled");
            s_FadePlane = new FadePlaneNode();
            if (ViewManager.instance != null)
                ViewManager.instance.inputLocks = 0;
            ControlManagerBase.GesturesEnabled = true;
        }

        // Scene animations.
        public static void Play(string targets, string clip, float speed, int wrapMode, bool stopAll, bool lockInput)
        {
            s_Play.Execute(Targets(targets), clip, speed, (WrapMode)wrapMode, stopAll, lockInput);
        }

        public static void UpdatePlay() { s_Play.Update(); }

        public static void Forget(string targets, string clip)
        {
            new SceneAnimationCallNode().Execute(Targets(targets), clip);
        }

        public static int Locks() { return ViewManager.instance.inputLocks; }

        // "P 0.25 x1" (playing, its time and speed) or "-" for the lid's Lift.
        public static string Clip(string name)
        {
            Animation animation = NodeCaseSupport.Find(name).animation;
            AnimationState state = animation["Lift"];
            if (!animation.IsPlaying("Lift"))
                return "-";
            return "P " + NodeCaseSupport.Number(state.time) + " x" + NodeCaseSupport.Number(state.speed);
        }

        // The records of the object's list: "Lift fwd 1|Lift back 2".
        public static string Records(string name)
        {
            StringBuilder text = new StringBuilder();
            foreach (SavableRecordListEntry entry in NodeCaseSupport.Find(name).GetComponent<SavableRecordList>().entries)
            {
                text.Append(text.Length > 0 ? "|" : "").Append(entry.animationName).Append(entry.forward ? " fwd " : " back ")
                    .Append(entry.wrapMode);
            }
            return text.ToString();
        }

        // Puzzle items and view points.
        public static void SetState(string targets, int state)
        {
            new SetPuzzleItemRegisteredNode().Execute(Targets(targets), state);
        }

        public static void SetRegistered(string targets, bool registered)
        {
            new SetItemRegisteredNode().Execute(Targets(targets), registered);
        }

        public static void ClearLatch(string targets) { new PuzzleItemCallNode().Execute(Targets(targets)); }
        public static void SetSlideTarget(string targets, float fraction) { new SetSlideTargetNode().Execute(Targets(targets), fraction); }
        public static void DriveSlide(string targets, float direction) { new DriveSlideNode().Execute(Targets(targets), direction); }

        // "target 0.5 driven True 1".
        public static string Slide(string name)
        {
            PuzzleItemSpringSlider slider = NodeCaseSupport.Find(name).GetComponent<PuzzleItemSpringSlider>();
            return "target " + NodeCaseSupport.Number(slider.targetFraction) + " driven " + slider.driven + " " +
                   NodeCaseSupport.Number(slider.driveValue);
        }

        public static void Unlock(string targets) { new ViewPointCallNode().Execute(Targets(targets)); }
        public static void Lock(string targets) { new SuppressViewPointNode().Execute(Targets(targets)); }

        // "state 2 registered True" for an item, "locked False registered True" for a view.
        public static string Item(string name)
        {
            GameObject target = NodeCaseSupport.Find(name);
            PuzzleItem item = target.GetComponent<PuzzleItem>();
            ViewPoint view = target.GetComponent<ViewPoint>();
            List<string> parts = new List<string>();
            if (item != null)
                parts.Add("state " + item.state + " registered " + item.registered + " latched " + item.latched);
            if (view != null)
                parts.Add("view locked " + view.locked + " registered " + view.registered);
            return string.Join(", ", parts.ToArray());
        }

        // Visibility.
        public static void Show(string targets) { s_Visibility.Show(Targets(targets)); }
        public static void Hide(string targets) { s_Visibility.Hide(Targets(targets)); }
        public static void Toggle(string targets) { s_Visibility.Toggle(Targets(targets)); }

        public static string Shown(string names)
        {
            StringBuilder text = new StringBuilder();
            foreach (string name in names.Split('|'))
                text.Append(text.Length > 0 ? " " : "").Append(NodeCaseSupport.Find(name).renderer.enabled ? "on" : "off");
            return text.ToString();
        }

        // Saving, checkpoints, the level and the camera.
        public static void RequestSave() { new RequestSaveNode().Execute(); }
        public static void Checkpoint(string name) { new CheckpointNode().Execute(name); }
        public static void ReportCheckpoint(string name) { new ReportCheckpointNode().Execute(name); }
        public static void ClearSaveRequest() { SaveGameManager.instance.saveRequested = false; }
        public static bool SaveRequested() { return SaveGameManager.instance.saveRequested; }
        public static void CompleteLevel() { new CompleteLevelNode().Execute(); }
        public static void ResetView() { new ViewResetNode().Execute(); }
        public static void RestartViews() { new ViewManagerResetNode().Execute(); }
        public static void SetGestures(bool enabled) { new SetCameraControlNode().Execute(enabled); }
        public static bool Gestures() { return ControlManagerBase.GesturesEnabled; }

        // The fade plane before the screen.
        public static void FadePlane(string target, int mode, bool withMaterial, float duration, float hold, bool tint)
        {
            Material veil = withMaterial ? Veil() : null;
            s_FadePlane.Execute(target == "-" ? null : NodeCaseSupport.Find(target), (FadePlaneNode.Mode)mode, veil, duration,
                                hold, tint, new Color(1f, 0f, 0f, 0.5f));
        }

        static Material Veil()
        {
            return NodeCaseSupport.Find("Screen").renderer.sharedMaterial;
        }

        public static void SetVeilColour(float r, float g, float b, float a) { Veil().color = new Color(r, g, b, a); }

        // "T" / "F" for the update's answer, the sockets, and the plane's
        // alpha and place ("no plane" once it is gone).
        public static string UpdateFadePlane()
        {
            bool answer = s_FadePlane.Update();
            return (answer ? "T" : "F") + (s_FadePlane.Started ? "s" : "") + (s_FadePlane.Finished ? "f" : "") + " " + Plane();
        }

        public static string Plane()
        {
            GameObject screen = NodeCaseSupport.Find("Screen");
            Transform plane = screen.transform.childCount > 0 ? screen.transform.GetChild(0) : null;
            if (plane == null)
                return "no plane";
            return NodeCaseSupport.Number(plane.renderer.material.color.a) + (plane.collider.enabled ? " collider" : "");
        }

        public static int Planes() { return NodeCaseSupport.Find("Screen").transform.childCount; }

        public static string PlanePlace()
        {
            Transform plane = NodeCaseSupport.Find("Screen").transform.GetChild(0);
            Vector3 p = plane.localPosition;
            Vector3 e = plane.localEulerAngles;
            return plane.name + " at " + NodeCaseSupport.Number(p.x) + " " + NodeCaseSupport.Number(p.y) + " " + NodeCaseSupport.Number(p.z) +
                   " turned " + NodeCaseSupport.Number(e.x) + " " + NodeCaseSupport.Number(e.y) + " " + NodeCaseSupport.Number(e.z);
        }

        public static string VeilColour()
        {
            Color c = Veil().color;
            return NodeCaseSupport.Number(c.r) + " " + NodeCaseSupport.Number(c.g) + " " + NodeCaseSupport.Number(c.b) + " " +
                   NodeCaseSupport.Number(c.a);
        }

        // The table of the graphs' names: every row's node class and member
        // as the built assemblies have them; the rows that do not, listed.
        public static string BrokenPairings()
        {
            List<string> broken = new List<string>();
            for (int i = 0; i < GraphNodeNames.Count; ++i)
            {
                GraphNodeNames.Pairing row = GraphNodeNames.At(i);
                string member = row.Member ?? "Execute";
                bool found = row.Node != null && typeof(LogicNode).IsAssignableFrom(row.Node) &&
                             (row.Member == null || row.Node.GetMember(member).Length > 0 || row.Node.GetMember("get_" + member).Length > 0);
                if (!found)
                    broken.Add(row.GraphClass + "." + row.GraphMember);
            }
            return string.Join(" ", broken.ToArray());
        }

        public static string Resolve(string graphClass, string graphMember)
        {
            Type node = GraphNodeNames.NodeClass(graphClass);
            return (node != null ? node.Name : "none") + "." + GraphNodeNames.NodeMember(graphClass, graphMember);
        }
    }
}
