using System;
using OrdelEngine;

namespace OrdelTests
{
    // Timed moves and turns, orbits and spins, character moves and steps,
    // transform setters and input reads. Step cases run once per frame and
    // report the mover's position (or angle) and F when Finished came.
    public static class MotionNodeCases
    {
        private static MoveToLocationNode toLocation;
        private static MoveToTargetNode toTarget;
        private static MoveTowardsNode towards;
        private static LookAtOverTimeNode lookAt;
        private static OrbitNode orbit;
        private static OrbitPointNode orbitPoint;
        private static SpinNode spin;
        private static CharacterMoveNode character;
        private static GameObject mover;
        private static string finished;

        private static void OnFinished(object sender, EventArgs args)
        {
            finished += "F";
        }

        private static string Where()
        {
            string text = Make.V(mover.transform.position) + finished;
            finished = "";
            return text;
        }

        private static string Angles()
        {
            string text = Make.V(Round(mover.transform.eulerAngles)) + finished;
            finished = "";
            return text;
        }

        private static Vector3 Round(Vector3 v)
        {
            return new Vector3(Mathf.Round(v.x) % 360f, Mathf.Round(v.y) % 360f, Mathf.Round(v.z) % 360f);
        }

        private static GameObject[] Begin()
        {
            finished = "";
            mover = Make.Object("Mover");
            return new GameObject[] { mover, null };
        }

        // From (0,0,0) to (10,0,0) in 2 seconds of half-second frames.
        public static string MoveToLocation()
        {
            toLocation = new MoveToLocationNode();
            toLocation.Finished += OnFinished;
            toLocation.Execute(Begin(), new Vector3(10f, 0f, 0f), false, 2f);
            return Where();
        }

        public static string MoveToLocationStep()
        {
            toLocation.Update();
            return Where() + (toLocation.Stopped ? "S" : "");
        }

        public static string MoveToLocationStopped()
        {
            MoveToLocationNode node = new MoveToLocationNode();
            toLocation = node;
            node.Finished += OnFinished;
            node.Execute(Begin(), new Vector3(10f, 0f, 0f), true, 2f);
            return Where();
        }

        public static string MoveToLocationStopStep()
        {
            if (mover.transform.position.x >= 5f)
                toLocation.Stop(null, Vector3.zero, false, 0f);
            return MoveToLocationStep();
        }

        // A time of zero teleports without a run; not a number counts as zero.
        public static string Teleports()
        {
            MoveToLocationNode node = new MoveToLocationNode();
            node.Finished += OnFinished;
            node.Execute(Begin(), new Vector3(1f, 2f, 3f), false, 0f);
            string first = Where();
            node.Execute(new GameObject[] { mover }, new Vector3(1f, 0f, 0f), true, float.NaN);
            node.Update();
            return first + " " + Where();
        }

        // Follows a destination that moves; a destination destroyed mid-run stops the run.
        public static string MoveToTarget()
        {
            toTarget = new MoveToTargetNode();
            toTarget.Finished += OnFinished;
            GameObject goal = Make.Object("Goal", 4f, 0f, 0f);
            toTarget.Execute(Begin(), new Vector3(0f, 1f, 0f), goal, 1f);
            return Where();
        }

        public static string MoveToTargetStep()
        {
            GameObject goal = GameObject.Find("Goal");
            if (goal != null)
            {
                goal.transform.position = goal.transform.position + new Vector3(4f, 0f, 0f);
                if (goal.transform.position.x >= 16f)
                    OrdelEngine.Object.DestroyImmediate(goal);
            }
            toTarget.Update();
            return Where() + (toTarget.Stopped ? "S" : "");
        }

        // One unit a frame at speed 1 and 30 frames a second; the last step snaps.
        public static string MoveTowards()
        {
            towards = new MoveTowardsNode();
            towards.Finished += OnFinished;
            towards.Execute(Begin(), new Vector3(2.5f, 0f, 0f), false, 1f);
            return Where();
        }

        public static string MoveTowardsStep()
        {
            towards.Update();
            return Where();
        }

        public static string MoveTowardsNobody()
        {
            towards = new MoveTowardsNode();
            towards.Finished += OnFinished;
            Begin();
            towards.Execute(new GameObject[0], Vector3.one, false, 1f);
            return Where();
        }

        // Time 0 turns at once and finishes inside Execute; lock axis 2 keeps upright.
        public static string LookAtNow()
        {
            lookAt = new LookAtOverTimeNode();
            lookAt.Finished += OnFinished;
            lookAt.Execute(Begin(), new Vector3(10f, 10f, 0f), 0f, 2);
            return Angles();
        }

        public static string LookAtObject()
        {
            lookAt = new LookAtOverTimeNode();
            lookAt.Finished += OnFinished;
            GameObject focus = Make.Object("Focus", 0f, 0f, 10f);
            lookAt.Execute(Begin(), focus, 1f, 0);
            focus.transform.position = new Vector3(10f, 0f, 0f);
            return Angles();
        }

        public static string LookAtStep()
        {
            lookAt.Update();
            return Angles();
        }

        // Start on a running orbit keeps its speed; Change retunes it.
        public static string Orbit()
        {
            orbit = new OrbitNode();
            GameObject pivot = Make.Object("Pivot");
            GameObject[] targets = Begin();
            mover.transform.position = new Vector3(1f, 0f, 0f);
            bool running;
            orbit.Start(targets, pivot, Vector3.up, 90f, out running);
            orbit.Start(targets, pivot, Vector3.up, 900f, out running);
            return running + " " + Where();
        }

        public static string OrbitStep()
        {
            orbit.Update();
            return Where();
        }

        public static string OrbitPoint()
        {
            orbitPoint = new OrbitPointNode();
            GameObject[] targets = Begin();
            mover.transform.position = new Vector3(2f, 2f, 0f);
            bool running;
            orbitPoint.Start(targets, new Vector3(1f, 2f, 3f), Vector3.forward, 90f, out running);
            return running + " " + Where();
        }

        public static string OrbitPointStep()
        {
            orbitPoint.Update();
            return Where();
        }

        // Speed 0 with no pivot: nothing and no log; a missing pivot while
        // turning logs on every update.
        public static string OrbitWithoutPivot()
        {
            orbit = new OrbitNode();
            bool running;
            orbit.Start(Begin(), null, Vector3.up, 0f, out running);
            orbit.Update();
            orbit.Change(new GameObject[] { mover }, null, Vector3.up, 10f, out running);
            orbit.Update();
            orbit.Update();
            orbit.Stop(null, null, Vector3.zero, 0f, out running);
            orbit.Update();
            return running + " " + orbit.NotRunning;
        }

        // -90 degrees about y ends turned 90 about -y; time 0 turns at once.
        public static string Spin()
        {
            spin = new SpinNode();
            spin.Execute(Begin(), -90f, "y", 1f, false);
            return Angles();
        }

        public static string SpinNow()
        {
            spin = new SpinNode();
            spin.Execute(Begin(), 90f, "X", 0f, false);
            return Angles();
        }

        public static string SpinLoop()
        {
            spin = new SpinNode();
            spin.Execute(Begin(), 90f, "z", 1f, true);
            return Angles();
        }

        public static string SpinStep()
        {
            spin.Update();
            return Angles();
        }

        // Without damping one frame's step, then idle.
        public static string WalkForward()
        {
            character = new CharacterMoveNode();
            character.MoveForward(Begin()[0], 4f, 0f, false, 0f, false, 0f);
            return Where();
        }

        // Damping 0.5 from speed 1: halves every frame, stops after 0.0078125.
        public static string WalkDamped()
        {
            character = new CharacterMoveNode();
            character.MoveForward(Begin()[0], 1f, 0f, true, 0.5f, false, 0f);
            return Where();
        }

        // Strafe and forward in one frame: only forward.
        public static string WalkStrafing()
        {
            character = new CharacterMoveNode();
            GameObject target = Begin()[0];
            character.StrafeLeft(target, 4f, 0f, false, 0f, false, 0f);
            character.MoveForward(target, 4f, 0f, false, 0f, false, 0f);
            return Where();
        }

        public static string WalkStep()
        {
            character.Update();
            return Where();
        }

        public static string Steps()
        {
            GameObject target = Begin()[0];
            TranslateNode translate = new TranslateNode();
            translate.Execute(target, 3, 2f);
            translate.Execute(target, 0, 0f);
            translate.Execute(target, 6, 5f);
            translate.Execute(null, 0, 5f);
            RotateNode rotate = new RotateNode();
            rotate.Execute(target, 3, 90f);
            string turned = Angles();
            translate.Execute(target, 0, 1f);
            return turned + " " + Where();
        }

        public static string Setters()
        {
            GameObject target = Begin()[0];
            GameObject[] targets = { target, null };
            SetEulerAnglesNode euler = new SetEulerAnglesNode();
            euler.Execute(targets, 725f, false, -30f, false, 360f, false);
            string wrapped = Make.V(target.transform.eulerAngles);
            euler.Execute(targets, 1f, true, 2f, true, 3f, true);
            string kept = Make.V(target.transform.eulerAngles);
            target.transform.rotation = Quaternion.identity;
            new SetRotationNode().Execute(targets, 0f, 90f, 0f, false, false, false, false, true);
            new SetRotationNode().Execute(targets, 0f, 90f, 0f, true, false, true, false, true);
            string turned = Angles();
            new SetPositionNode().Execute(targets, new Vector3(0f, 1f, 0f), true);
            new SetPositionNode().Execute(targets, new Vector3(0f, 1f, 0f), true);
            new SetScaleNode().Execute(targets, new Vector3(2f, 2f, 2f));
            new SetRandomPositionNode().Execute(targets, Vector3.zero, 5f, 2f, 0f, 0f, 7f, 7f, false, false, false, false);
            string random = Make.V(target.transform.position);
            new SetRandomRotationNode().Execute(targets, -20f, 720f, 400f, 500f, 0f, 0f, false, true, true);
            float x = target.transform.eulerAngles.x;
            return wrapped + " " + kept + " " + turned + " " + random + " " + Make.V(target.transform.localScale) + " "
                   + (x >= 0f && x <= 360f);
        }

        public static string Keys()
        {
            KeysStateNode keys = new KeysStateNode();
            keys.Execute(new int[0]);
            string none = keys.KeyHeld + "" + keys.KeyPressed + keys.KeyReleased;
            keys.Execute(new int[] { (int)KeyCode.B, (int)KeyCode.A });
            string some = keys.KeyHeld + "" + keys.KeyPressed + keys.KeyReleased;
            KeyStateNode key = new KeyStateNode();
            key.Execute((int)KeyCode.A);
            float value, raw;
            new GetAxisNode().Execute("No Such Axis", out value, out raw);
            bool down;
            new GetButtonNode().Execute("Fire1", out down);
            return none + " " + some + " " + key.KeyHeld + key.KeyPressed + key.KeyReleased + " " + value + raw + " " + down;
        }
    }
}
