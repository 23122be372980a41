using System;
using OrdelEngine;

namespace OrdelTests
{
    // The animation nodes on objects the test animates: "Dancer" with the
    // clips walk (0.5 s), wave (2 s) and run (1 s), "Still" with none and
    // "Plain" without an animation component; "Dancer/Arm" is a bone.
    public static class AnimationNodeCases
    {
        private static PlayAnimationNode play;
        private static LayeredAnimationNode layered;
        private static CrossFadeAnimationNode crossFade;
        private static string events;

        private static void Record(string name)
        {
            events += name;
        }

        private static GameObject Find(string name)
        {
            return GameObject.Find(name);
        }

        private static string State(string clip)
        {
            AnimationState state = Find("Dancer").animation[clip];
            return Make.F(state.speed) + " " + Make.F(state.time) + " " + state.wrapMode;
        }

        private static string Playing(string clip)
        {
            string text = (Find("Dancer").animation.IsPlaying(clip) ? "P" : "-") + events;
            events = "";
            return text;
        }

        // Speed 0 plays at 1; speed -2 plays backwards from the clip's end.
        public static string PlaySpeeds()
        {
            PlayAnimationNode node = new PlayAnimationNode();
            node.Execute(new GameObject[] { Find("Dancer") }, "run", 0f, WrapMode.Loop, false);
            string first = State("run");
            node.Execute(new GameObject[] { Find("Dancer") }, "run", -2f, WrapMode.Once, true);
            return first + " | " + State("run") + " " + Find("Dancer").animation.IsPlaying("run");
        }

        // Only the dancer has the clip: it is the one watched; a missing entry
        // is warned about.
        public static string PlayWatched()
        {
            play = new PlayAnimationNode();
            events = "";
            play.Finished += delegate { Record("F"); };
            play.Execute(new GameObject[] { Find("Dancer"), null, Find("Still"), Find("Plain") }, "walk", 1f, WrapMode.Once, false);
            return Playing("walk");
        }

        public static string PlayStep()
        {
            play.Update();
            return Playing("walk");
        }

        private static void BeginLayered(float lead, bool bones)
        {
            blended = false;
            layered = new LayeredAnimationNode();
            events = "";
            layered.Finished += delegate { Record("F"); };
            layered.NearEnd += delegate { Record("N"); };
            layered.Out += delegate { Record("O"); };
            GameObject[] arm = bones ? new GameObject[] { Find("Arm"), null } : new GameObject[0];
            layered.Execute(Find("Dancer"), "wave", arm, 1f, 1f, 0f, lead, 1, WrapMode.Once);
        }

        public static string LayeredWithLead()
        {
            BeginLayered(0.5f, true);
            return Playing("wave") + " " + Find("Dancer").animation["wave"].layer + " " + layered.get_Out();
        }

        public static string LayeredWithoutLead()
        {
            BeginLayered(0f, true);
            return Playing("wave");
        }

        public static string LayeredWithoutBones()
        {
            BeginLayered(0.5f, false);
            return Playing("wave");
        }

        public static string LayeredStep()
        {
            layered.Update();
            return Playing("wave");
        }

        // Blend (once the clip has run a second) raises Out at once; no
        // NearEnd or Finished follows.
        public static string LayeredBlendStep()
        {
            if (Find("Dancer").animation["wave"].time >= 1f && !blended)
            {
                blended = true;
                layered.Blend(Find("Dancer"), null, new GameObject[] { Find("Arm") }, 0f, 0f, 0.25f, 0f, 1, WrapMode.Once);
            }
            return LayeredStep();
        }

        private static bool blended;

        public static string CrossFade()
        {
            crossFade = new CrossFadeAnimationNode();
            events = "";
            crossFade.Finished += delegate { Record("F"); };
            crossFade.NearEnd += delegate { Record("N"); };
            crossFade.Execute(new GameObject[] { Find("Plain"), Find("Dancer") }, "walk", 1f, 0.1f, 0.25f, WrapMode.Once, true);
            return Playing("walk");
        }

        public static string CrossFadeStep()
        {
            crossFade.Update();
            return Playing("walk");
        }

        public static string ClipNames()
        {
            GetAnimationClipNamesNode node = new GetAnimationClipNamesNode();
            string[] names;
            node.Execute(Find("Plain"), "", out names);
            string none = names.Length + "[" + names[0] + "]";
            node.Execute(Find("Dancer"), "", out names);
            string all = string.Join(",", names);
            node.Execute(Find("Dancer"), "wa", out names);
            return none + " " + all + " " + string.Join(",", names);
        }

        // Weight and normalized time are held within 0 to 1; not a number
        // changes nothing; Out comes every time.
        public static string Setters()
        {
            events = "";
            SetAnimationWeightNode weight = new SetAnimationWeightNode();
            weight.Out += delegate { Record("O"); };
            AnimationState state = Find("Dancer").animation["wave"];
            weight.Execute(Find("Dancer"), "wave", 1.5f);
            string high = Make.F(state.weight);
            weight.Execute(Find("Dancer"), "wave", -0.2f);
            string low = Make.F(state.weight);
            weight.Execute(Find("Dancer"), "wave", float.NaN);
            weight.Execute(Find("Plain"), "wave", 0.5f);
            new SetAnimationNormalizedTimeNode().Execute(Find("Dancer"), "wave", 2f);
            new SetAnimationSpeedNode().Execute(Find("Dancer"), "wave", -3f);
            new SetAnimationLayerNode().Execute(Find("Dancer"), "wave", 4);
            new SetAnimationWrapModeNode().Execute(Find("Dancer"), "wave", WrapMode.PingPong);
            float w, normalized, length, speed;
            int layer;
            WrapMode wrap;
            new GetAnimationStateNode().Execute(Find("Dancer"), "wave", out w, out normalized, out length, out speed, out layer, out wrap);
            return high + " " + low + " " + events + " " + Make.F(w) + " " + Make.F(normalized) + " " + Make.F(length) + " "
                   + Make.F(speed) + " " + layer + " " + wrap;
        }

        // An empty name stops (or rewinds) every clip of every present target.
        public static string StopAll()
        {
            Animation dancer = Find("Dancer").animation;
            dancer.Play("walk");
            dancer.Blend("wave", 1f, 0f);
            dancer["run"].time = 0.5f;
            new RewindAnimationNode().Execute(new GameObject[] { Find("Dancer"), null, Find("Plain") }, "run");
            string rewound = Make.F(dancer["run"].time);
            new StopAnimationNode().Execute(new GameObject[] { null, Find("Dancer") }, "");
            return rewound + " " + dancer.IsPlaying("walk") + " " + dancer.IsPlaying("wave");
        }
    }
}
