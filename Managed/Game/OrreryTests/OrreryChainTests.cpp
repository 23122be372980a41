// The orrery's chains checked against their design tables
// (GraphTests/Data/<graph folder>/chains.table): every flow a trigger starts,
// walked as the executor runs it (OrreryCases.Walks), holds the table's steps
// in the table's order, each continuation that waits or tests a socket
// around what it runs; and each planet's steps continue into one another as
// the table's edges say (ShapeCases.Edges). A step dropped, a successor
// lost, two sibling steps swapped or a step hung on the wrong event changes
// a walk.

#include "Managed/Game/GraphTests/DesignTables.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/OrreryTests/OrreryGraphs.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace ShapeCheck;

namespace
{
using Words = std::vector<std::string>;

// One way a step goes on: `how` ("next" at once, an event, "delay", a
// socket) and the rows it runs, in order (none named: the row below).
struct Then
{
    std::string how;
    Words targets;
};

struct Step
{
    std::string chain;
    std::string id;
    std::string does;
    std::vector<Then> then;
    std::string where;
};

// A graph's chains table read whole: its chains in table order, each its
// rows; a `then` that names no row of a chain fails the table.
class ChainTable
{
public:
    explicit ChainTable(const std::string& file)
    {
        for (const DesignTables::Row& row : DesignTables::Load(file, "chains").Rows())
        {
            Step step{row["chain"], row["step"], row["does"], {}, row.Where()};
            for (const std::string& item : row.List("then"))
            {
                const size_t colon = item.find(':');
                Then then{Trimmed(item.substr(0, colon)), {}};
                if (colon != std::string::npos)
                    then.targets = Split(Trimmed(item.substr(colon + 1)), '+');
                step.then.push_back(then);
            }
            if (m_Rows.find(step.chain) == m_Rows.end())
                m_Order.push_back(step.chain);
            m_Rows[step.chain].push_back(step);
        }
        // Which rows another row names (a chain's first rows are those no
        // row names), which chains another enters.
        for (const auto& chain : m_Rows)
            for (size_t i = 0; i < chain.second.size(); ++i)
                for (const Then& then : chain.second[i].then)
                    for (const Step* next : Targets(chain.second[i], i, then, false))
                    {
                        m_Run.insert(next);
                        if (next->chain != chain.first)
                            m_Entered.insert(next->chain);
                    }
    }

    // "chain: step step how [ step ... ]" for each chain no other enters.
    Words Walks() const
    {
        Words walks;
        for (const std::string& chain : m_Order)
        {
            if (m_Entered.count(chain) != 0)
                continue;
            std::string line = chain + ":";
            for (const Step* root : Roots(chain))
                Walk(*root, line, 0);
            walks.push_back(line);
        }
        return walks;
    }

    // "A how B" for every continuation, "chain start A" for the first steps
    // of each chain no other enters: the words ShapeCases.Edges uses.
    Words Edges() const
    {
        Words edges;
        for (const std::string& chain : m_Order)
        {
            const std::vector<Step>& rows = m_Rows.at(chain);
            for (size_t i = 0; i < rows.size(); ++i)
                for (const Then& then : rows[i].then)
                    for (const Step* next : Targets(rows[i], i, then))
                        edges.push_back(EdgeWord(rows[i].does) + " " + then.how + " " + EdgeWord(next->does));
            if (m_Entered.count(chain) == 0)
                for (const Step* root : Roots(chain))
                    edges.push_back(chain + " start " + EdgeWord(root->does));
        }
        return edges;
    }

    // Whether a call's `does` names the object it is made on
    // ("Type::Method@holder"): then the walks are compared with holders.
    bool NamesHolders() const
    {
        for (const std::string& does : Does())
            if (does.find("::") != std::string::npos && does.find('@') != std::string::npos)
                return true;
        return false;
    }

    // Every step's `does`, in table order.
    Words Does() const
    {
        Words does;
        for (const std::string& chain : m_Order)
            for (const Step& step : m_Rows.at(chain))
                does.push_back(step.does);
        return does;
    }

private:
    static std::string Trimmed(const std::string& text)
    {
        const size_t first = text.find_first_not_of(' ');
        return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
    }

    // Edges names a component call by its kind alone.
    static std::string EdgeWord(const std::string& does)
    {
        if (does.rfind("ViewManager::", 0) == 0)
            return "view";
        return does.find("::") != std::string::npos ? "call" : does;
    }

    // The rows a `then` runs: the row below, rows of the same chain by
    // name, another chain's first rows by its name (or, while the first rows
    // are not known yet, its name alone) or one of its rows as "chain/row".
    std::vector<const Step*> Targets(const Step& from, size_t index, const Then& then, bool roots = true) const
    {
        const std::vector<Step>& rows = m_Rows.at(from.chain);
        std::vector<const Step*> targets;
        if (then.targets.empty())
        {
            if (index + 1 < rows.size())
                targets.push_back(&rows[index + 1]);
            else
                ADD_FAILURE() << from.where << ": " << then.how << " from the last row of " << from.chain;
            return targets;
        }
        for (const std::string& target : then.targets)
        {
            const Step* found = Row(from.chain, target);
            const size_t slash = target.find('/');
            if (!found && slash != std::string::npos)
                found = Row(target.substr(0, slash), target.substr(slash + 1));
            if (found)
            {
                targets.push_back(found);
                continue;
            }
            if (m_Rows.count(target) == 0)
            {
                ADD_FAILURE() << from.where << ": no row or chain '" << target << "'";
                continue;
            }
            if (!roots)
            {
                m_Entered.insert(target);
                continue;
            }
            for (const Step* root : Roots(target))
                targets.push_back(root);
        }
        return targets;
    }

    const Step* Row(const std::string& chain, const std::string& id) const
    {
        const auto rows = m_Rows.find(chain);
        if (rows == m_Rows.end())
            return nullptr;
        for (const Step& step : rows->second)
            if (step.id == id)
                return &step;
        return nullptr;
    }

    // A chain's first rows: those nothing runs, in table order.
    std::vector<const Step*> Roots(const std::string& chain) const
    {
        std::vector<const Step*> roots;
        for (const Step& step : m_Rows.at(chain))
            if (m_Run.count(&step) == 0)
                roots.push_back(&step);
        return roots;
    }

    void Walk(const Step& step, std::string& line, int depth) const
    {
        if (depth > 200)
        {
            ADD_FAILURE() << step.where << ": the chain runs into itself";
            return;
        }
        line += " " + step.does;
        const std::vector<Step>& rows = m_Rows.at(step.chain);
        const size_t index = static_cast<size_t>(&step - rows.data());
        for (const Then& then : step.then)
        {
            const std::vector<const Step*> next = Targets(step, index, then);
            if (then.how != "next")
                line += " " + then.how + " [";
            for (const Step* each : next)
                Walk(*each, line, depth + 1);
            if (then.how != "next")
                line += " ]";
        }
    }

    Words m_Order;
    std::map<std::string, std::vector<Step>> m_Rows;
    std::set<const Step*> m_Run;
    mutable std::set<std::string> m_Entered;
};

// A walk without the calls' holders, for a table that names none.
std::string WithoutHolders(const std::string& walk)
{
    std::string line;
    for (const std::string& word : Split(walk, ' '))
        line += (line.empty() ? "" : " ") + word.substr(0, word.find("::") != std::string::npos ? word.find('@') : std::string::npos);
    return line;
}

class OrreryChainTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        GameWorld::LoadLevel("TracedVenus");
    }
};

// Each flow's walk is its chain's, step for step: the flows compared in any
// order, each flow's steps in its own, each call on its holder's object where
// the table names them.
TEST_F(OrreryChainTest, EachGraphRunsItsChainsInTheOrderOfItsTable)
{
    for (const OrreryGraphs::Graph& graph : OrreryGraphs::kAll)
    {
        SCOPED_TRACE(graph.graph);
        const ChainTable table(std::string(graph.folder) + "/chains.table");
        Words walks = Split(GameWorld::Text(GameWorld::Call("OrreryCases", "Walks", {graph.graph})));
        if (!table.NamesHolders())
            for (std::string& walk : walks)
                walk = WithoutHolders(walk);
        ExpectSame(Sorted(table.Walks()), Sorted(walks), std::string(graph.graph) + "'s chains");
    }
}

// The planets' steps continue into one another on the table's events and
// sockets, and each trigger starts the table's first steps.
TEST_F(OrreryChainTest, EachPlanetsStepsLeadOnAsItsChainsTableSays)
{
    for (const OrreryGraphs::Graph& graph : OrreryGraphs::kAll)
    {
        if (std::string(graph.folder).rfind("OrreryPlanet", 0) != 0)
            continue;
        SCOPED_TRACE(graph.graph);
        const ChainTable table(std::string(graph.folder) + "/chains.table");
        ExpectSame(Sorted(table.Edges()), Sorted(Read("Edges", graph.graph)), std::string(graph.graph) + "'s edges");
    }
}

// Every node the scene graph's chains run (for the light beam: every node of
// its node table but the timer it holds, which a flow enters) is a row of
// one of its flows, and no flow runs a node the tables never name; every
// save step the chains take, each time one does (three of the scene graph's
// share requestSave17), is a row of its flows.
TEST_F(OrreryChainTest, TheFlowsRunTheNodesAndSavesOfTheirChains)
{
    for (const OrreryGraphs::Graph& graph : OrreryGraphs::kAll)
    {
        const std::string name = graph.graph;
        if (name != "UnnamedGraphA" && name != "Orrery_LightBeam")
            continue;
        SCOPED_TRACE(name);
        std::set<std::string> nodes;
        for (const std::string& line : Read("Nodes", name))
            if (line.size() > 4 && line.compare(line.size() - 4, 4, "Node") == 0)
                nodes.insert(line.substr(0, line.find(' ')));
        ASSERT_FALSE(nodes.empty());
        std::set<std::string> named;
        Words saves;
        for (const std::string& does : ChainTable(std::string(graph.folder) + "/chains.table").Does())
        {
            if (nodes.count(does) != 0 && name == "UnnamedGraphA")
                named.insert(does);
            if (does.rfind("requestSave", 0) == 0)
                saves.push_back(does);
        }
        if (name == "Orrery_LightBeam")
            for (const std::string& node : DesignTables::Load("OrreryLightBeam/graph.table", "nodes").Column("node"))
                if (nodes.count(node) != 0)
                    named.insert(node);
        std::set<std::string> run;
        Words asked;
        for (const std::string& row : Read("Rows", name))
        {
            const std::string step = row.substr(row.find(": ") + 2, row.rfind(" (") - row.find(": ") - 2);
            if (nodes.count(step) != 0)
                run.insert(step);
            if (step.rfind("requestSave", 0) == 0)
                asked.push_back(step);
        }
        ExpectSame(Words(named.begin(), named.end()), Words(run.begin(), run.end()), name + "'s flow nodes");
        ExpectSame(Sorted(saves), Sorted(asked), name + "'s save steps");
    }
}
} // namespace
