// The delay timer's modes, repeats, pauses and progress, one update per
// player frame.

#include "Managed/VisualScripting/Tests/GraphTestSupport.h"

#include <vector>

namespace
{
struct TimerCase
{
    const char* name;
    float duration;
    int mode; // 0 once, 1 restart, 2 ping-pong
    float loopDelay;
    int repeatCount;
    std::vector<double> frames; // frame times; a negative entry stops (-1) or resumes (-2) instead
    const char* expected;
};

class DelayTimerModes : public GraphTest, public ::testing::WithParamInterface<TimerCase>
{
};

TEST_P(DelayTimerModes, ReportProgressAndFlagsOnEachUpdate)
{
    const TimerCase& c = GetParam();
    float duration = c.duration, loopDelay = c.loopDelay;
    int mode = c.mode, repeatCount = c.repeatCount;
    void* arguments[] = {&duration, &mode, &loopDelay, &repeatCount};
    std::string seen = Text("TimerCases", "Begin", arguments);
    Frame(0.0);
    for (double frame : c.frames)
    {
        if (frame == -1.0)
            seen += " " + Text("TimerCases", "Stop");
        else if (frame == -2.0)
            seen += " " + Text("TimerCases", "Reset");
        else
        {
            Frame(frame);
            seen += " " + Text("TimerCases", "Step");
        }
    }
    EXPECT_EQ(c.expected, seen);
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, DelayTimerModes,
    ::testing::Values(
        // The run reaches its end on the second update (clamped); the third finds it done.
        TimerCase{"Once", 1.0f, 0, 0.0f, 5, {0.5, 0.6, 0.1, 0.1}, "start True 0:I 0.5:I 1:F 1:-"},
        TimerCase{"ZeroDuration", 0.0f, 0, 0.0f, 1, {0.25, 0.25}, "start True 1:F 1:-"},
        // A duration below zero counts as zero: done on the next update, not never.
        TimerCase{"NegativeDuration", -1.0f, 0, 0.0f, 1, {0.25, 0.25}, "start True 1:F 1:-"},
        TimerCase{"RestartThreeRuns", 0.5f, 1, 0.0f, 3, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
                  "start True 0:I 0.5:I 1:I 0.5:I 1:I 0.5:I 1:F 1:-"},
        // Forward, half a second's pause holding 1, backward, a pause holding 0, forward again.
        TimerCase{"PingPongEndlessWithPauses", 0.5f, 2, 0.5f, -1, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
                  "start True 0:I 0.5:I 1: 1: 1:I 0.5:I 0: 0: 0:I"},
        // A loop delay below zero counts as zero: the next run begins at once.
        TimerCase{"PingPongNegativeLoopDelay", 0.5f, 2, -1.0f, 2, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
                  "start True 0:I 0.5:I 1:I 0.5:I 0:F 0:-"},
        TimerCase{"NoRunAllowed", 0.5f, 1, 0.0f, 0, {0.25}, "start False 0:-"},
        // Stopped mid-run it holds; a resume continues from the same point; at
        // the end a resume only reports that there is nothing to resume.
        TimerCase{"StopAndResume", 1.0f, 0, 0.0f, 1, {0.25, 0.25, -1, 0.25, -2, 0.25, 0.25, 0.25, -2, 0.25},
                  "start True 0:I 0.25:I stop:X 0.5:- reset:S 0.5:I 0.75:I 1:F reset:X 1:-"}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });
} // namespace
