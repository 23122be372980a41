#pragma once

// One row of a node family's table: after a first frame (of no length, as
// after a level load) a C# case sets up and acts, then a number of player
// frames follow, each followed by a C# step case; their texts joined by
// spaces are the row's outcome. The warnings and errors logged during the
// row are counted too.

#include "Managed/VisualScripting/Tests/GraphTestSupport.h"

#include <string>

struct NodeRow
{
    const char* name;
    const char* setup;
    const char* step; // null: no step case
    int frames;
    double seconds;   // each frame's length
    const char* expected;
    int warnings;     // -1: not counted
    int errors = -1;  // -1: not counted
};

class NodeTable : public GraphTest, public ::testing::WithParamInterface<NodeRow>
{
protected:
    // Runs the row against the C# cases of OrdelTests.<cases>.
    void RunRow(const char* cases);
};

std::string NodeRowName(const ::testing::TestParamInfo<NodeRow>& info);

// A family's table: a fixture named after the family and its rows.
#define NODE_TABLE(Family, Cases, ...)                                                                                 \
    class Family : public NodeTable                                                                                    \
    {                                                                                                                  \
    };                                                                                                                 \
    TEST_P(Family, Row) { RunRow(Cases); }                                                                            \
    INSTANTIATE_TEST_SUITE_P(Nodes, Family, ::testing::Values(__VA_ARGS__), &NodeRowName)
