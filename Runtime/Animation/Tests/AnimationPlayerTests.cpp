// The player program on a builder-made level: a clip that plays by itself
// moves its object, calls a script function half way and drives a script
// field, and stops at its end.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace
{
std::string RunPlayer(const std::string& arguments, int& status)
{
    const std::string user = std::string(testing::TempDir()) + "ordel-animation-user";
    const std::string command = "ORDEL_USER_FOLDER=" + user + " " + ORDEL_PLAYER + " " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, read);
    const int result = pclose(pipe);
    status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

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
    int status = -1;
    const std::string output = RunPlayer(std::string(ANIMATED_LEVEL) + " --headless --realtime --frames 80", status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(Count(output, "slide event 'half way' at x="), 1u) << output;
    EXPECT_EQ(Count(output, "slide stopped at x=10.00 glow=1.00"), 1u) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("truncated"), std::string::npos) << output;
}
} // namespace
