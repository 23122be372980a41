// The node list: every node class of the value, flow, list, text, time, web,
// physics, render-settings and action families with its entry methods, their
// parameter types, its sockets and its events (Data/NodeList.txt), each found
// in the built runtime assembly exactly as listed.

#include "Managed/VisualScripting/Tests/GraphTestSupport.h"

#include <fstream>
#include <set>

namespace
{
class NodeList : public GraphTest
{
};

TEST_F(NodeList, EveryListedNodeIsInTheAssemblyAsListed)
{
    std::ifstream list(NODE_LIST_FILE);
    ASSERT_TRUE(list.good()) << NODE_LIST_FILE;
    std::set<std::string> seen;
    std::string line;
    while (std::getline(list, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t colon = line.find(": ");
        ASSERT_NE(std::string::npos, colon) << line;
        const std::string name = line.substr(0, colon);
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
        MonoString* className = mono_string_new(mono_domain_get(), name.c_str());
        void* arguments[] = {className};
        EXPECT_EQ(line.substr(colon + 2), Text("NodeListCases", "Of", arguments)) << name;
    }
    EXPECT_FALSE(seen.empty());
}
} // namespace
