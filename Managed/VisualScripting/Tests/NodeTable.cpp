#include "Managed/VisualScripting/Tests/NodeTable.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

void NodeTable::RunRow(const char* cases)
{
    const NodeRow& row = GetParam();
    LogCapture log;
    std::string seen = Text(cases, row.setup);
    for (int i = 0; i < row.frames; ++i)
    {
        Frame(i == 0 ? 0.0 : row.seconds);
        if (row.step != nullptr)
            seen += " " + Text(cases, row.step);
    }
    EXPECT_EQ(row.expected, seen);
    if (row.warnings >= 0)
    {
        EXPECT_EQ(size_t(row.warnings), log.Count(kScriptingWarning)) << seen;
    }
}

std::string NodeRowName(const ::testing::TestParamInfo<NodeRow>& info)
{
    return info.param.name;
}
