// The player program on a builder-made level: a clip that plays by itself
// moves its object, calls a script function half way and drives a script
// field, and stops at its end; a door plays a glTF file's animation on its
// root and its hinge.

#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(AnimatedLevel, TheClipPlaysFiresItsEventOnceAndStopsAtItsEnd)
{
    // Paced like a display, 80 frames outlast the one-second clip.
    const std::string user = std::string(testing::TempDir()) + "ordel-animation-user";
    const CommandResult run = RunCommand("ORDEL_USER_FOLDER=" + user + " " + ORDEL_PLAYER + " " + ANIMATED_LEVEL +
                                         " --headless --realtime --frames 80");
    const std::string& output = run.output;
    EXPECT_EQ(run.status, 0) << output;
    EXPECT_EQ(Count(output, "slide event 'half way' at x="), 1u) << output;
    EXPECT_EQ(Count(output, "slide stopped at x=10.00 glow=1.00"), 1u) << output;
    EXPECT_EQ(Count(output, "door stopped at x=-2.00 hinge y=-0.71"), 1u) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("truncated"), std::string::npos) << output;
}
} // namespace
