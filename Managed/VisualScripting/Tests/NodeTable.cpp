/*
 * Plays one table row: a frame of no length, the C# set-up case, then the timed frames with their
 * step case, and compares the joined texts and log counts with the row.
 */
#include "Managed/VisualScripting/Tests/NodeTable.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

void NodeTable::RunRow(const char* cases)
{
    const NodeRow& row = GetParam();
    Frame(0.0);
    // Opened after the first frame, so only messages from the set-up onwards are counted.
    LogCapture log;
    std::string seen = Text(cases, row.setup);
    for (int i = 0; i < row.frames; ++i)
    {
        Frame(row.seconds);
        if (row.step != nullptr)
            seen += " " + Text(cases, row.step);
    }
    EXPECT_EQ(row.expected, seen);
    if (row.warnings >= 0)
    {
        EXPECT_EQ(size_t(row.warnings), log.Count(kScriptingWarning)) << seen;
    }
    if (row.errors >= 0)
    {
        EXPECT_EQ(size_t(row.errors), log.Count(kScriptingError)) << seen;
    }
}

std::string NodeRowName(const ::testing::TestParamInfo<NodeRow>& info)
{
    return info.param.name;
}
