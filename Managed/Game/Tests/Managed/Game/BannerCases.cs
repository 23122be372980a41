using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // HudRoom's delayed banner.
    public static class BannerCases
    {
        static DelayedActivator Banner
        {
            get { return DelayedActivator.instance; }
        }

        public static bool Pending() { return Banner.caption != null; }

        public static string Scheduled()
        {
            return string.Format(CultureInfo.InvariantCulture, "{0} {1} mode {2}", Banner.caption, Banner.delay, Banner.mode);
        }

        public static void Schedule(string caption, float delay, int mode)
        {
            Banner.Schedule(caption, delegate { Log.Add("closed " + caption); }, delay, mode);
        }

        // A callback that schedules the next banner.
        public static void ScheduleChained(string first, string second)
        {
            Banner.Schedule(first, delegate {
                Log.Add("closed " + first);
                Banner.Schedule(second, delegate { Log.Add("closed " + second); }, 0f, 1);
            }, 0f, 0);
        }

        // "up|down hint|- caption clip".
        public static string Shown()
        {
            DelayedActivator banner = Banner;
            string clip = "-";
            foreach (AnimationState state in banner.banner)
            {
                if (banner.banner.IsPlaying(state.name))
                    clip = state.name;
            }
            return (banner.banner.gameObject.active ? "up" : "down") + " " + (banner.closeHint.gameObject.active ? "hint" : "-") + " " +
                   ((LabelWidget)banner.captionLabel).text + " " + clip;
        }

        public static float CloseDelay() { return Banner.closeDelay; }

        public static void Close()
        {
            Banner.delay = 0f;
            Banner.closeDelay = 0f;
            Banner.OnOverlayClosed(Vector2.zero);
        }

        public static bool Capturing() { return OverlayHost.instance.IsCapturing(); }
    }
}
