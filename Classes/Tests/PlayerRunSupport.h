#pragma once

// Runs the player program as a user runs it and keeps what it printed: the
// tests of the player and of the levels played by it share this.

#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>

#include <string>

// `player` run with `arguments` (standard error joined to the output), with
// its preferences in the test folder's `userFolder` and `environment`
// ("NAME=value ") in front.
inline CommandResult RunPlayerProgram(const std::string& player, const std::string& userFolder,
                                      const std::string& arguments, const std::string& environment = "")
{
    const std::string user = std::string(testing::TempDir()) + userFolder;
    return RunCommand("ORDEL_USER_FOLDER=" + user + " " + environment + player + " " + arguments);
}
