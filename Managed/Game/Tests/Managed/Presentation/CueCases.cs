using System.Collections.Generic;
using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The props room's cue player, time keeper and sound followers.
    public static class CueCases
    {
        static Animation Anim(string holder)
        {
            return GameObject.Find(holder).animation;
        }

        static string F(float value)
        {
            return value.ToString("0.##", CultureInfo.InvariantCulture);
        }

        // Every animation of the room stopped at time 0 and speed 1, the
        // lid's records cleared.
        public static void Reset()
        {
            foreach (string holder in new[] {"Cue Player", "Lid", "Plain Lid", "Keeper", "Follower", "Follower Set"})
            {
                Animation animation = Anim(holder);
                animation.Stop();
                foreach (AnimationState state in animation)
                {
                    state.speed = 1f;
                    state.time = 0f;
                }
            }
            GameObject.Find("Lid").GetComponent<SavableRecordList>().entries.Clear();
        }

        // Plays a clip of a holder's animation at a speed (0 leaves it paused).
        public static void Run(string holder, string clip, float speed)
        {
            Animation animation = Anim(holder);
            animation[clip].speed = speed;
            animation.Play(clip, PlayMode.StopSameLayer);
        }

        // Blends a second clip in, so two states are enabled at once.
        public static void RunAlso(string holder, string clip, float speed)
        {
            Animation animation = Anim(holder);
            animation[clip].speed = speed;
            animation.Blend(clip, 1f, 0f);
        }

        public static void PlayCue(string cue)
        {
            GameObject.Find("Cue Player").GetComponent<AnimationCuePlayer>().PlayCue(cue);
        }

        // Each enabled state of the holder: "clip speed time", by " | ".
        public static string Playing(string holder)
        {
            List<string> playing = new List<string>();
            foreach (AnimationState state in Anim(holder))
            {
                if (state.enabled)
                    playing.Add(state.name + " " + F(state.speed) + " " + F(state.time));
            }
            return string.Join(" | ", playing.ToArray());
        }

        // The lid's records: "clip forward wrap", by " | ".
        public static string Records()
        {
            List<string> records = new List<string>();
            foreach (SavableRecordListEntry entry in GameObject.Find("Lid").GetComponent<SavableRecordList>().entries)
                records.Add(entry.animationName + " " + entry.forward + " " + entry.wrapMode);
            return string.Join(" | ", records.ToArray());
        }

        public static void SetKeeperEnabled(bool on)
        {
            GameObject.Find("Keeper").GetComponent<AnimationTimeKeeper>().enabled = on;
        }

        public static void SetTime(string holder, string clip, float time)
        {
            Anim(holder)[clip].time = time;
        }

        public static float Time(string holder, string clip)
        {
            return Anim(holder)[clip].time;
        }

        static HashSet<GameObject> OneShots()
        {
            HashSet<GameObject> found = new HashSet<GameObject>();
            foreach (Object source in Object.FindObjectsOfType(typeof(AudioSource)))
            {
                GameObject holder = ((AudioSource)source).gameObject;
                if (holder.name == "One shot audio")
                    found.Add(holder);
            }
            return found;
        }

        // Runs a follower's operation and says what it played: "clip at x y z"
        // for each new one-shot sound, by " | " ("" for none).
        public static string Follow(string holder, string operation, int index)
        {
            HashSet<GameObject> before = OneShots();
            GameObject target = GameObject.Find(holder);
            AnimationFollower follower = target.GetComponent<AnimationFollower>();
            AnimationFollowerSet set = target.GetComponent<AnimationFollowerSet>();
            switch (operation)
            {
                case "Apply": follower.Apply(); break;
                case "ApplyReversed": follower.ApplyReversed(); break;
                case "ApplyNamed": follower.ApplyNamed(index); break;
                case "ApplyIndexed": set.ApplyIndexed(index); break;
                case "ApplyIndexedReversed": set.ApplyIndexedReversed(index); break;
            }
            List<string> played = new List<string>();
            foreach (GameObject shot in OneShots())
            {
                if (before.Contains(shot))
                    continue;
                Vector3 at = shot.transform.position;
                played.Add(shot.audio.clip.name + " at " + F(at.x) + " " + F(at.y) + " " + F(at.z));
            }
            return string.Join(" | ", played.ToArray());
        }
    }
}
