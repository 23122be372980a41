using System;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // Delay, timer, frame-rate, clock-setting and random nodes. The frame
    // steps run after each player frame, as a graph's Update does.
    public static class TimeNodeCases
    {
        private static DelayNode delay;
        private static TimerNode timer;
        private static FrameRateNode frameRate;
        private static int steps;

        private static string DelayState(bool counting)
        {
            return (counting ? "T" : "F") + (delay.Finished ? "f" : "") + (delay.Started ? "s" : "");
        }

        private static string StartDelay(float seconds)
        {
            delay = new DelayNode();
            delay.Execute(seconds);
            return delay.Started ? "s" : "-";
        }

        public static string DelayHalf() { return StartDelay(0.5f); }
        public static string DelayZero() { return StartDelay(0f); }
        public static string DelayNaN() { return StartDelay(float.NaN); }

        public static string DelayStep()
        {
            return DelayState(delay.Update());
        }

        // The time scale 0 stops the countdown: each Update still answers true.
        public static string DelayFrozen()
        {
            Time.timeScale = 0f;
            steps = 0;
            return StartDelay(0.1f);
        }

        public static string DelayFrozenStep()
        {
            string state = DelayState(delay.Update());
            if (++steps == 2)
            {
                Time.timeScale = 1f;
                steps = 0;
            }
            return state;
        }

        // A timer reports the game time it ran, not the time of day.
        public static string Timer()
        {
            timer = new TimerNode();
            steps = 0;
            frameRate = new FrameRateNode();
            float value;
            timer.Start(out value);
            float rate;
            frameRate.Execute(out rate);
            return ValueNodeCases.J(value, rate);
        }

        public static string TimerStep()
        {
            timer.Update();
            frameRate.Update();
            float rate;
            frameRate.Execute(out rate);
            if (++steps < 3)
                return ValueNodeCases.J(rate);
            steps = 0;
            float value, stoppedAgain, restarted;
            timer.Stop(out value);
            timer.Stop(out stoppedAgain);
            timer.Start(out restarted);
            return ValueNodeCases.J(rate, value, stoppedAgain, restarted);
        }

        public static string TimeSettings()
        {
            float scale, step, maximum, oldScale, oldStep, oldMaximum;
            new GetTimeSettingsNode().Execute(out oldScale, out oldStep, out oldMaximum);
            new SetTimeSettingsNode().Execute(-1f, 0f, 0f);
            new GetTimeSettingsNode().Execute(out scale, out step, out maximum);
            string low = ValueNodeCases.J(scale, step == 0.0001f, maximum);
            new SetTimeSettingsNode().Execute(2f, 0.02f, 0.5f);
            new GetTimeSettingsNode().Execute(out scale, out step, out maximum);
            string kept = ValueNodeCases.J(scale, step, maximum);
            new SetTimeSettingsNode().Execute(oldScale, oldStep, oldMaximum);
            string date, weekday, local, universal;
            int day, month, year, hour, minute, second, millisecond;
            new GetDateNode().Execute(out date, out weekday, out day, out month, out year);
            new GetTimeOfDayNode().Execute(out local, out universal, out hour, out minute, out second, out millisecond);
            bool sane = Enum.IsDefined(typeof(DayOfWeek), weekday) && day >= 1 && month >= 1 && year >= 2000 &&
                        local.Length == 8 && universal.Length == 8 && hour < 24 && millisecond < 1000 && date.Length > 0;
            return low + " " + kept + " " + sane;
        }

        private static string Draws()
        {
            StringBuilder text = new StringBuilder();
            int i;
            float f;
            bool b;
            Color c;
            Vector3 v2, v3;
            Vector4 v4;
            new RandomIntNode().Execute(1, 6, out i);
            text.Append(i).Append(' ');
            new RandomFloatNode().Execute(0f, 10f, out f);
            text.Append(ValueNodeCases.J(f)).Append(' ');
            new RandomBoolNode().Execute(out b);
            new RandomColorNode().Execute(0f, 1f, 0f, 1f, 0f, 1f, 0f, 1f, out c);
            new RandomVector2Node().Execute(0f, 1f, 0f, 1f, out v2);
            new RandomVector3Node().Execute(0f, 1f, 0f, 1f, 0f, 1f, out v3);
            new RandomVector4Node().Execute(0f, 1f, 0f, 1f, 0f, 1f, 0f, 1f, out v4);
            int picked;
            new PickRandomItemNode3().Execute(new[] { 10, 20, 30 }, out picked);
            return text.Append(ValueNodeCases.J(b, c, v2, v3, v4, picked)).ToString();
        }

        // The same seed gives the same draws from every node.
        public static string Random()
        {
            new SetRandomSeedNode().Execute(7);
            string first = Draws();
            new SetRandomSeedNode().Execute(7);
            string second = Draws();
            bool inRange = true;
            for (int n = 0; n < 200; ++n)
            {
                int dice, same, reversed;
                float collapsed;
                Color colour;
                Vector3 flat;
                new RandomIntNode().Execute(1, 6, out dice);
                new RandomIntNode().Execute(3, 3, out same);
                new RandomIntNode().Execute(5, 2, out reversed);
                new RandomFloatNode().Execute(2f, 1f, out collapsed);
                new RandomColorNode().Execute(-1f, 2f, -1f, 2f, -1f, 2f, -1f, 2f, out colour);
                new RandomVector2Node().Execute(-5f, 5f, -5f, 5f, out flat);
                inRange &= dice >= 1 && dice <= 6 && same == 3 && reversed == 2 && collapsed == 1f && colour.r >= 0f &&
                           colour.r <= 1f && colour.a >= 0f && colour.a <= 1f && flat.z == 0f;
            }
            Rect none;
            new PickRandomRectNode().Execute(null, out none);
            string text;
            new PickRandomItemNode2().Execute(new string[0], out text);
            return (first == second) + " " + inRange + " " + ValueNodeCases.J(none, text);
        }
    
        private static InterpolateIntNode interpolation;

        private static string Interpolated(bool active, int value)
        {
            return value + (interpolation.Interpolating ? "I" : "") + (interpolation.Finished ? "F" : "") +
                   (active ? "" : "-");
        }

        public static string InterpolateInt()
        {
            interpolation = new InterpolateIntNode();
            steps = 0;
            int value;
            bool active = interpolation.Update(out value);
            string before = Interpolated(active, value);
            interpolation.Stop(7, 9, 1f, DelayTimerLoopMode.Once, 0f, 0, out value);
            string stoppedBefore = value.ToString();
            interpolation.Start(0, 10, 1f, DelayTimerLoopMode.Once, 0f, 0, out value);
            return before + " " + stoppedBefore + " " + value;
        }

        public static string InterpolateStep()
        {
            int value;
            return Interpolated(interpolation.Update(out value), value);
        }

        public static string InterpolateNow()
        {
            interpolation = new InterpolateIntNode();
            int value;
            interpolation.Start(1, 5, 0f, DelayTimerLoopMode.Once, 0f, 0, out value);
            return value.ToString();
        }

        // Stopped after two frames: the value holds until Resume.
        public static string InterpolateStopStep()
        {
            int value;
            string state = Interpolated(interpolation.Update(out value), value);
            if (++steps == 2)
                interpolation.Stop(0, 0, 0f, DelayTimerLoopMode.Once, 0f, 0, out value);
            if (steps == 4)
            {
                interpolation.Resume(0, 0, 0f, DelayTimerLoopMode.Once, 0f, 0, out value);
                steps = 0;
            }
            return state;
        }

        public static string Smoothing()
        {
            SmoothFloatNode smooth = new SmoothFloatNode();
            float value = 0f;
            int calls = 0;
            while (value != 1f && calls < 20)
            {
                smooth.Smooth(1f, 0.5f, out value);
                ++calls;
            }
            smooth.Reset(2f, 0f, out value);
            smooth.Smooth(2.0005f, 0f, out value);
            string snapped = ValueNodeCases.J(value == 2.0005f);
            SmoothRectNode rect = new SmoothRectNode();
            Rect kept;
            rect.Reset(5f, 0f, 0.02f, 0f, 0f, out kept);
            rect.Smooth(5f, 0f, 0.03f, 0f, 0.5f, out kept);
            string partly = ValueNodeCases.J(kept.width == 0.03f, kept.width);
            SmoothVectorNode vector = new SmoothVectorNode();
            Vector3 v3;
            Vector4 v4;
            vector.Smooth(new Vector3(1f, 2f, 3f), 1f, out v3, out v4);
            string jumped = ValueNodeCases.J(v3, v4);
            vector.Reset(2.5f, 0f, out v3, out v4);
            string refused = ValueNodeCases.J(v3, v4);
            vector.Smooth(new Vector4(3f, 2f, 3f, 0f), 0.5f, out v3, out v4);
            return calls + " " + snapped + " " + partly + " " + jumped + " " + refused + " " + ValueNodeCases.J(v4);
        }
    }
}
