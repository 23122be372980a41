using System;
using OrdelEngine;

namespace OrdelTests
{
    // The audio nodes. Clips are 2048 samples at 44100 Hz: the test mixer
    // takes 1024 samples a frame, so a clip ends within three frames.
    public static class AudioNodeCases
    {
        private static LoopingSoundNode looping;
        private static PlaySourceClipNode sourceClip;
        private static RandomSoundNode random;
        private static GameObject[] targets;
        private static string finished;

        private static void OnFinished(object sender, EventArgs args)
        {
            finished += "F";
        }

        private static GameObject[] Targets(params string[] names)
        {
            GameObject[] made = new GameObject[names.Length];
            for (int i = 0; i < names.Length; ++i)
                made[i] = names[i] != null ? Make.Object(names[i]) : null;
            return made;
        }

        // Temporary sources on the targets, then whether Finished came.
        private static string Sources()
        {
            int count = 0;
            int playing = 0;
            for (int i = 0; i < targets.Length; ++i)
            {
                if (targets[i] == null)
                    continue;
                AudioSource[] sources = targets[i].GetComponents<AudioSource>();
                count += sources.Length;
                for (int s = 0; s < sources.Length; ++s)
                    playing += sources[s].isPlaying ? 1 : 0;
            }
            string text = count + "/" + playing + finished;
            finished = "";
            return text;
        }

        private static string BeginLooping(bool loop, AudioClip clip)
        {
            looping = new LoopingSoundNode();
            looping.Finished += OnFinished;
            finished = "";
            targets = Targets("A", "B");
            looping.Play(clip, targets, 0.5f, loop);
            return Sources();
        }

        public static string LoopingOnce()
        {
            return BeginLooping(false, Make.Clip("Clip", 2048));
        }

        public static string LoopingForever()
        {
            return BeginLooping(true, Make.Clip("Clip", 2048));
        }

        public static string LoopingWithoutClip()
        {
            return BeginLooping(false, null);
        }

        // The graph's per-frame call of Update, then the sources (count/playing).
        public static string LoopingStep()
        {
            looping.Update();
            return Sources();
        }

        public static string LoopingStopStep()
        {
            looping.Stop(null, null, 0f, false);
            return LoopingStep();
        }

        // A target without a source is skipped with a warning; the others play
        // their own clip (none given) and stay when they have stopped.
        public static string SourceClip()
        {
            sourceClip = new PlaySourceClipNode();
            sourceClip.Finished += OnFinished;
            finished = "";
            targets = Targets("A", "Silent", null);
            AudioSource own = targets[0].AddComponent<AudioSource>();
            own.clip = Make.Clip("Own", 2048);
            sourceClip.Play(targets, null);
            return Sources();
        }

        public static string SourceClipStep()
        {
            sourceClip.Update();
            return Sources();
        }

        // All targets absent: a warning and no sound; the choices stay empty.
        public static string RandomWithoutTargets()
        {
            random = new RandomSoundNode();
            GameObject target;
            AudioClip clip;
            targets = Targets(null, null);
            random.Play(new AudioClip[] { Make.Clip("Clip", 2048) }, targets, 1f, false, out target, out clip);
            return (target == null) + " " + (clip == null);
        }

        // One present target among absent ones: it is chosen, with the one
        // present clip, and gets a temporary source. The scripts' generator
        // is seeded from the time of day: a fixed seed makes every run draw
        // the same entries.
        public static string RandomChoice()
        {
            OrdelEngine.Random.seed = 20;
            random = new RandomSoundNode();
            random.Finished += OnFinished;
            finished = "";
            targets = Targets(null, "Only", null);
            GameObject target;
            AudioClip clip;
            random.Play(new AudioClip[] { null, Make.Clip("Clip", 2048) }, targets, 1f, false, out target, out clip);
            GameObject again;
            AudioClip againClip;
            random.SetVolume(null, null, 0.5f, false, out again, out againClip);
            return target.name + " " + clip.name + " " + (again == target) + " " + Sources();
        }

        public static string RandomStep()
        {
            random.Update();
            return Sources();
        }

        // Only the target's listener stays enabled; a target without one changes nothing.
        public static string ActiveListener()
        {
            GameObject[] made = Targets("L1", "L2", "L3", "Deaf");
            for (int i = 0; i < 3; ++i)
                made[i].AddComponent<AudioListener>();
            SetActiveListenerNode node = new SetActiveListenerNode();
            node.Execute(made[1]);
            string first = Listeners(made);
            node.Execute(made[3]);
            node.Execute(null);
            return first + " " + Listeners(made);
        }

        private static string Listeners(GameObject[] made)
        {
            string text = "";
            for (int i = 0; i < 3; ++i)
                text += made[i].GetComponent<AudioListener>().enabled ? "1" : "0";
            return text;
        }

        // Play and stop a source; a missing source is reported once and left alone.
        public static string SourceControl()
        {
            AudioSource source = Make.Object("Speaker").AddComponent<AudioSource>();
            source.clip = Make.Clip("Clip", 2048);
            AudioSourceControlNode node = new AudioSourceControlNode();
            node.PlaySource(source);
            bool played = source.isPlaying;
            node.StopSource(source);
            string missing = Make.Outcome(delegate { node.PlaySource(null); node.StopSource(null); });
            return played + " " + source.isPlaying + " " + missing + " " + node.Out;
        }

        // A missing clip plays each source's own; targets without a source warn.
        public static string OneShot()
        {
            GameObject[] made = Targets("A", "Silent", null);
            AudioSource own = made[0].AddComponent<AudioSource>();
            own.clip = Make.Clip("Own", 2048);
            own.volume = 0.5f;
            return Make.Outcome(delegate { new PlayOneShotNode().Execute(made, null); });
        }
    }
}
