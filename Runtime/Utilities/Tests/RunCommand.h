#pragma once

// Test support: runs a shell command (with its standard error joined to its
// output) and gives back what it printed and its exit status (-1 when it
// did not exit normally or could not be started).
//
//   CommandResult run = RunCommand("ordel-databuilder --check level.json");
//   EXPECT_EQ(0, run.status) << run.output;

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandResult
{
    int status = -1;
    std::string output;
};

inline CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
