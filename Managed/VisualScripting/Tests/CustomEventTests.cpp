// Custom events: each value kind reaches only the receivers of exactly its
// kind, and the relay reaches up, down or the whole scene.

#include "Managed/VisualScripting/Tests/GraphTestSupport.h"

#include <algorithm>
#include <vector>

namespace
{
struct KindCase
{
    int kind;
    const char* received;
};

class CustomEventKinds : public GraphTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(CustomEventKinds, ReachOnlyReceiversOfTheirExactType)
{
    Run("CustomEventCases", "Receivers");
    int kind = GetParam().kind;
    void* arguments[] = {&kind};
    EXPECT_EQ(GetParam().received, Text("CustomEventCases", "SendKind", arguments));
}

INSTANTIATE_TEST_SUITE_P(
    CustomEvents, CustomEventKinds,
    ::testing::Values(KindCase{0, "none e"}, KindCase{1, "bool e True from From"},
                      KindCase{2, "color e RGBA(1.000, 0.000, 0.000, 1.000) from From"},
                      KindCase{3, "float e 3 from From"},
                      // A game object is also an engine object.
                      KindCase{4, "gameobject e From (OrdelEngine.GameObject) from From|"
                                  "object e From (OrdelEngine.GameObject) from From"},
                      // An integer reaches neither the float nor any other node.
                      KindCase{5, "int e 3 from From"},
                      KindCase{6, "object e From (OrdelEngine.Transform) from From"},
                      KindCase{7, "string e hi from From"}, KindCase{8, "vector2 e (1.0, 2.0) from From"},
                      KindCase{9, "vector3 e (1.0, 2.0, 3.0) from From"},
                      KindCase{10, "vector4 e (1.0, 2.0, 3.0, 4.0) from From"}));

// The "|"-separated parts of a log, sorted.
std::string SortedParts(const std::string& log)
{
    std::vector<std::string> parts;
    for (size_t begin = 0; begin <= log.size();)
    {
        size_t end = log.find("|", begin);
        if (end == std::string::npos)
            end = log.size();
        parts.push_back(log.substr(begin, end - begin));
        begin = end + 1;
    }
    std::sort(parts.begin(), parts.end());
    std::string sorted;
    for (const std::string& part : parts)
        sorted += (sorted.empty() ? "" : "|") + part;
    return sorted;
}

struct ReachCase
{
    const char* sender; // null: no sender
    int mode;
    bool owned;
    const char* reached;
};

class CustomEventReach : public GraphTest, public ::testing::WithParamInterface<ReachCase>
{
};

TEST_P(CustomEventReach, FollowsTheModeFromTheSender)
{
    Run("CustomEventCases", "Hierarchy");
    MonoString* sender = GetParam().sender != nullptr ? mono_string_new(mono_domain_get(), GetParam().sender) : nullptr;
    int mode = GetParam().mode;
    bool owned = GetParam().owned;
    void* arguments[] = {sender, &mode, &owned};
    std::string reached = Text("CustomEventCases", "SendFrom", arguments);
    // The whole scene is reached in the engine's order of its objects.
    EXPECT_EQ(GetParam().reached, mode == 2 ? SortedParts(reached) : reached);
}

INSTANTIATE_TEST_SUITE_P(
    CustomEvents, CustomEventReach,
    ::testing::Values(ReachCase{"A2", 0, false, "A2<A2|A1<A2|A<A2"},
                      ReachCase{"A2", 5, false, "A2<A2|A1<A2|A<A2"}, // any other mode goes up
                      ReachCase{"A1", 1, false, "A1<A1|A2<A1"},
                      // From a child, every object once (listed sorted), through its root.
                      ReachCase{"A2", 2, false, "A1<A2|A2<A2|A<A2|B<A2"},
                      ReachCase{nullptr, 0, false, ""}, ReachCase{nullptr, 1, false, ""},
                      ReachCase{nullptr, 2, false, "A1<none|A2<none|A<none|B<none"},
                      // Without a sender the graph's host sends.
                      ReachCase{nullptr, 0, true, "B<B"}));

class CustomEvents : public GraphTest
{
};

TEST_F(CustomEvents, TwoReceiversOfOneKindOnAnObjectBothRaise)
{
    EXPECT_EQ("twin 0 7|twin 1 7", Text("CustomEventCases", "TwinReceivers"));
}
} // namespace
