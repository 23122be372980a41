/*
 * Checks the table reader on text held in the tests themselves, so that apart from one failed Load
 * no data file is involved. One good fixture covers rows, lists, empty cells and positions, a copy
 * that outlives its source covers the rows' link to their table, and a list of bad texts pins the
 * exact messages. Parse is called directly with a made-up file name, which shows up only in
 * messages.
 */
#include "Managed/Game/GraphTests/DesignTables.h"

#include <gtest/gtest.h>

namespace
{
using DesignTables::Parse;
using DesignTables::Unreadable;

const char* const kGood = R"(# two tables and a comment
[chain 1]
step | node                | objects                  | then
1    | setPuzzleItemState7 | puzzleItem1              | next

# a blank line and a comment inside a table are skipped
2    | playAnimation1      | puzzleItem2, puzzleItem3 | -
[chain 2]
step | node
1    | setVisibility1
)";

TEST(DesignTablesTest, ReadsRowsCellsListsAndEmptyCells)
{
    const DesignTables::Table chain = Parse(kGood, "Fixture.table", "chain 1");
    ASSERT_EQ(2u, chain.Rows().size());
    EXPECT_EQ((std::vector<std::string>{"step", "node", "objects", "then"}), chain.Columns());
    EXPECT_EQ("playAnimation1", chain.Rows()[1]["node"]);
    EXPECT_EQ("", chain.Rows()[1]["then"]);
    EXPECT_EQ((std::vector<std::string>{"puzzleItem2", "puzzleItem3"}), chain.Rows()[1].List("objects"));
    EXPECT_EQ(2, chain.Rows()[1].Number("step"));
    EXPECT_EQ("Data/Fixture.table:7", chain.Rows()[1].Where());
    // The second row's `then` is "-", so its line ends after the node with no trailing space.
    EXPECT_EQ((std::vector<std::string>{"1 setPuzzleItemState7 next", "2 playAnimation1"}), chain.Lines({"step", "node", "then"}));
    // Both tables have a step 1, so this also shows that one table's rows do not run into the
    // next.
    EXPECT_EQ("setVisibility1", Parse(kGood, "Fixture.table", "chain 2").Only("step", "1")["node"]);
    EXPECT_EQ((std::vector<std::string>{"chain 1", "chain 2"}), DesignTables::Names(kGood, "Fixture.table"));
}

// The original is destroyed at the end of the inner block. The lookup by column afterwards works
// only if the assignment pointed the copied rows at `copy`.
TEST(DesignTablesTest, RowsKeepTheirTableWhenItIsCopied)
{
    DesignTables::Table copy;
    {
        const DesignTables::Table original = Parse(kGood, "Fixture.table", "chain 1");
        copy = original;
    }
    EXPECT_EQ("puzzleItem1", copy.Rows()[0]["objects"]);
}

// Every way a table can be unreadable fails the asking test, naming where.
TEST(DesignTablesTest, RefusesWhatItCannotRead)
{
    struct Case
    {
        const char* text;
        const char* table;
        const char* message;
    };
    const Case cases[] = {
        {"[a]\nx | y\n1 | 2\n", "b", "Data/F.table: there is no table [b]"},
        {"[a]\nx | y\n", "a", "Data/F.table:1: the table [a] has no rows"},
        {"[a]\n# only a comment\n[b]\nx\n1\n", "a", "Data/F.table:1: the table [a] has no header line"},
        {"[a]\nx | y\n1 | 2 | 3\n", "a", "Data/F.table:3: a row of [a] has 3 cells, its header 2"},
        {"[a]\nx | y\n1\n", "a", "Data/F.table:3: a row of [a] has 1 cells, its header 2"},
        {"[a]\nx | | y\n1 | 2 | 3\n", "a", "Data/F.table:2: the table [a] has a column without a name"},
        {"[a]\nx\n1\n[a]\nx\n2\n", "a", "Data/F.table:4: the table [a] is named twice"},
    };
    for (const Case& c : cases)
    {
        try
        {
            Parse(c.text, "F.table", c.table);
            // Reached only when Parse accepts the text; the loop then goes on to the remaining
            // cases.
            ADD_FAILURE() << "read: " << c.text;
        }
        catch (const Unreadable& error)
        {
            EXPECT_EQ(c.message, std::string(error.what())) << c.text;
        }
    }
    EXPECT_THROW(DesignTables::Names("# nothing\n", "F.table"), Unreadable);
    // This table parses well, and the lookups on it fail: there is no column z, "two" is no
    // number, "1" stands twice under x and "2" not at all.
    const DesignTables::Table table = Parse("[a]\nx | y\n1 | two\n1 | 3\n", "F.table", "a");
    EXPECT_THROW(table.Rows()[0]["z"], Unreadable);
    EXPECT_THROW(table.Rows()[0].Number("y"), Unreadable);
    EXPECT_THROW(table.Only("x", "1"), Unreadable);
    EXPECT_THROW(table.Only("x", "2"), Unreadable);
    EXPECT_THROW(DesignTables::Load("NoSuchFile.table", "a"), Unreadable);
}
} // namespace
