using OrdelEngine;

namespace OrdelTests
{
    // One delay timer, stepped by the test once per frame.
    public static class TimerCases
    {
        private static DelayTimer timer;

        public static string Begin(float duration, int mode, float loopDelay, int repeatCount)
        {
            timer = new DelayTimer();
            return "start " + timer.Start(duration, (DelayTimerLoopMode)mode, loopDelay, repeatCount);
        }

        // The progress, then the status flags set (S started, I interpolating,
        // F finished, X stopped), or '-' when the update answered false.
        public static string Step()
        {
            float progress;
            bool advanced = timer.Update(out progress);
            return Make.F(progress) + ":" + (advanced ? Flags() : "-");
        }

        public static string Stop()
        {
            timer.Stop();
            return "stop:" + Flags();
        }

        public static string Reset()
        {
            timer.Reset();
            return "reset:" + Flags();
        }

        private static string Flags()
        {
            return (timer.Started ? "S" : "") + (timer.Interpolating ? "I" : "") + (timer.Finished ? "F" : "")
                   + (timer.Stopped ? "X" : "");
        }
    }
}
