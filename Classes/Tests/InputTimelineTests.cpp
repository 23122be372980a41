/*
 * Checks how a text timeline of input events is parsed, handed out and refused. Parse turns text
 * into events, and TakeDue then hands over those that have come due for a given tick and time,
 * until IsFinished reports that none are left. The failing inputs go through Parse for bad lines
 * and through LoadFile for bad paths. Both return false and fill in an error string, which is
 * compared word for word, so rewording a message means changing the tables here too.
 */
#include "Classes/InputTimeline.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
TEST(InputTimeline, EventsComeDueByTickOrTimeInFileOrder)
{
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse("# a tap, then a drag\n"
                               "2 tap 0 10 20\n"
                               "0.5s accel 0 -1 0\n"
                               "2 down 1 5 5\n"
                               "\n"
                               "4 move 1 6 7\n",
                               "t.txt", error))
        << error;
    // Nothing is due yet: tick 1 is before the earliest tick, 2, and 0.1 s is before 0.5 s.
    EXPECT_TRUE(timeline.TakeDue(1, 0.1).empty());
    // The accel line stands between the two tick 2 lines, but its 0.5 s has not come, so it is
    // passed over without holding back the "down" after it.
    std::vector<TimelineEvent> due = timeline.TakeDue(2, 0.1);
    ASSERT_EQ(2u, due.size());
    EXPECT_EQ("tap", due[0].kind);
    EXPECT_EQ("down", due[1].kind);
    // The finger ID comes first in the numbers, then the position. The outer parentheses keep the
    // macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ((std::vector<float>{1, 5, 5}), due[1].numbers);
    due = timeline.TakeDue(3, 0.5);
    ASSERT_EQ(1u, due.size());
    EXPECT_EQ("accel", due[0].kind);
    EXPECT_FALSE(timeline.IsFinished());
    // The last event was set for tick 4, so a jump from tick 3 to 10 still delivers it, late.
    EXPECT_EQ(1u, timeline.TakeDue(10, 1.0).size());
    EXPECT_TRUE(timeline.IsFinished());
}

TEST(InputTimeline, ErrorsNameTheFileAndLine)
{
    // Some values sit just past a bound: 4294967296 is 2 to the 32nd, one more than 32 bits hold,
    // and 1e39 is beyond the largest float, about 3.4e38. Blank lines count, hence in.txt:3 for
    // the third line.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 tapp 1 2 3\n", "in.txt:1: unknown event 'tapp'"},
        {"\n\n3 down 0 x 2\n", "in.txt:3: 'x' is not a number"},
        {"0 down 0 1\n", "in.txt:1: 'down' takes 3 numbers"},
        {"0 resign now\n", "in.txt:1: 'resign' takes 0 numbers"},
        {"-1 resign\n", "in.txt:1: bad tick '-1' (a whole number up to 1000000000, or seconds like 1.5s)"},
        {"1.5 resign\n", "in.txt:1: bad tick '1.5' (a whole number up to 1000000000, or seconds like 1.5s)"},
        // Past the limit, though a float would round it down to the limit.
        {"1000000010 resign\n", "in.txt:1: bad tick '1000000010' (a whole number up to 1000000000, or seconds like 1.5s)"},
        {"1e3 resign\n", "in.txt:1: bad tick '1e3' (a whole number up to 1000000000, or seconds like 1.5s)"},
        {"xs resign\n", "in.txt:1: bad time 'xs'"},
        {"infs resign\n", "in.txt:1: bad time 'infs'"},
        {"1e300s resign\n", "in.txt:1: bad time '1e300s'"},
        {"0 tap 0 1e39 5\n", "in.txt:1: '1e39' is not a number"},
        {"0 accel nan 0 0\n", "in.txt:1: 'nan' is not a number"},
        {"0 tap 0 10px 5\n", "in.txt:1: '10px' is not a number"},
        {"0 rotate 1.5\n", "in.txt:1: device orientation must be 1 to 4"},
        {"0 down 32 1 1\n", "in.txt:1: finger ID must be a whole number from 0 to 31"},
        {"0 rotate 5\n", "in.txt:1: device orientation must be 1 to 4"},
        {"0 message Cube\n", "in.txt:1: message needs an object and a method"},
        {"0 message Cube Hit int\n", "in.txt:1: message int needs one 32-bit integer"},
        {"0 message Cube Hit int 4294967296\n", "in.txt:1: message int needs one 32-bit integer"},
        {"0 message Cube Hit int 1.5\n", "in.txt:1: message int needs one 32-bit integer"},
        {"0 message Cube Hit float inf\n", "in.txt:1: message float needs one number"},
        {"0 message Cube Hit bool 1\n", "in.txt:1: message argument must be int, float or string"},
        {"7\n", "in.txt:1: event kind missing"},
        {"0 device-token abc\n", "in.txt:1: device-token needs one even-length hexadecimal word"},
        {"0 device-token zz\n", "in.txt:1: device-token needs one even-length hexadecimal word"},
    };
    for (const auto& c : cases)
    {
        InputTimeline timeline;
        std::string error;
        EXPECT_FALSE(timeline.Parse(c.text, "in.txt", error)) << c.text;
        EXPECT_EQ(c.error, error) << c.text;
        EXPECT_TRUE(timeline.GetEvents().empty());
    }
}

TEST(InputTimeline, OnlyRegularFilesOfBoundedSizeAreRead)
{
    // /dev/zero and a FIFO without a writer would never end; both are
    // refused at once, as is a file over the size limit.
    TempFolder temp;
    ASSERT_EQ(0, mkfifo((temp / "fifo").c_str(), 0600));
    // One byte over the limit. The unnamed stream closes at the end of the statement, so the whole
    // file is on disk before LoadFile sees it.
    std::ofstream(temp / "large") << std::string(kMaxTimelineBytes + 1, '#');
    const struct
    {
        std::string path;
        std::string error;
    } cases[] = {
        {"/nonexistent/timeline.txt", "input timeline '/nonexistent/timeline.txt' does not exist"},
        {"/dev/zero", "input timeline '/dev/zero' is not a regular file"},
        {temp / "fifo", "input timeline '" + temp / "fifo" + "' is not a regular file"},
        {temp / "large", "input timeline '" + temp / "large" + "' is larger than 4194304 bytes"},
    };
    for (const auto& c : cases)
    {
        InputTimeline timeline;
        std::string error;
        EXPECT_FALSE(timeline.LoadFile(c.path, error)) << c.path;
        EXPECT_EQ(c.error, error);
    }
}
} // namespace
