// The developer menu's pages: where its buttons lead, the snapshots saved,
// listed, loaded and deleted (a typed name that is no plain file name is
// refused as every save path refuses it), the quality chosen by name and
// the language.

#include "Managed/Game/Tests/HudRoomTest.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

using namespace GameWorld;

namespace
{
// Works the developer menu as a user would, through DebugCases: a test opens a page by number,
// presses buttons by their label, and then checks the page, the labels, or the setting that
// changed. Snapshots are real files that outlast a test, so they are deleted both before and after
// each one, and every test starts on page 0 with none saved.
class DebugMenuTest : public HudRoomTest
{
protected:
    void SetUp() override
    {
        HudRoomTest::SetUp();
        Call("DebugCases", "DeleteSnapshots");
        Call("DebugCases", "Open", {0});
    }
    void TearDown() override { Call("DebugCases", "DeleteSnapshots"); }
};

TEST_F(DebugMenuTest, ThePagesLeadWhereTheirButtonsSay)
{
    struct Step
    {
        const char* press;
        int page;
    };
    // The steps form one walk, each press starting from the page the last one left, so their order
    // matters. Back goes up one level: from 6 to 5, and only then to 0.
    const Step steps[] = {{"Diagnostics", 5}, {"Languages", 6}, {"Back", 5}, {"Back", 0}, {"Levels", 4}, {"Back", 0},
                          {"Save snapshot", 1}, {"Back", 0}, {"Delete snapshot", 3}, {"Back", 0}};
    for (const Step& s : steps)
    {
        EXPECT_TRUE(Bool(Call("DebugCases", "Press", {s.press}))) << s.press;
        EXPECT_EQ(s.page, Int(Call("DebugCases", "Page"))) << s.press;
    }
    EXPECT_TRUE(Bool(Call("DebugCases", "Shown")));
    Call("DebugCases", "Press", {"Close"});
    EXPECT_FALSE(Bool(Call("DebugCases", "Shown")));
}

TEST_F(DebugMenuTest, WithoutSnapshotsTheirPagesHoldOnlyTheirFixedButtons)
{
    EXPECT_EQ("Back", Text(Call("DebugCases", "Labels", {2})));
    EXPECT_EQ("Delete all | Back", Text(Call("DebugCases", "Labels", {3})));
}

TEST_F(DebugMenuTest, ASnapshotIsSavedListedLoadedAndDeletedByItsName)
{
    Call("DebugCases", "Press", {"Save snapshot"});
    Call("DebugCases", "SetName", {"morning"});
    // The same label does two things: on page 0 it led to the name page, and here on page 1 it
    // saves under the typed name.
    Call("DebugCases", "Press", {"Save snapshot"});
    EXPECT_FALSE(Bool(Call("DebugCases", "Shown"))) << "saving closes the menu";
    EXPECT_EQ("morning.state.xml | Back", Text(Call("DebugCases", "Labels", {2})));
    Call("DebugCases", "Open", {2});
    EXPECT_TRUE(Bool(Call("DebugCases", "Press", {"morning.state.xml"})));
    Call("DebugCases", "Open", {3});
    EXPECT_TRUE(Bool(Call("DebugCases", "Press", {"morning.state.xml"})));
    EXPECT_EQ("Back", Text(Call("DebugCases", "Labels", {2})));
}

TEST_F(DebugMenuTest, ATypedNameThatIsNoPlainFileNameIsRefused)
{
    for (const char* name : {"../escaped", "a/b", ""})
    {
        // A fresh capture for each name keeps the expected count at one error; a shared one would
        // add up over the loop.
        LogCapture log;
        Call("DebugCases", "Open", {1});
        Call("DebugCases", "SetName", {name});
        Call("DebugCases", "Press", {"Save snapshot"});
        EXPECT_EQ(1, ErrorLines(log, "the snapshot is not saved")) << name;
        EXPECT_EQ("Back", Text(Call("DebugCases", "Labels", {2}))) << name;
    }
    // Saving appends .state.xml, so this is the file "../escaped" would have left outside the
    // snapshots' own folder.
    EXPECT_FALSE(Bool(Call("DebugCases", "FileUnderData", {"escaped.state.xml"})));
}

TEST_F(DebugMenuTest, TheQualityIsChosenByNameAndTheLanguageByKey)
{
    Call("DebugCases", "SelectQuality", {"Simple"});
    EXPECT_EQ("Simple", Text(Call("DebugCases", "Quality")));
    // An unknown name changes nothing, so the earlier choice must still be read back.
    Call("DebugCases", "SelectQuality", {"No such level"});
    EXPECT_EQ("Simple", Text(Call("DebugCases", "Quality")));
    Call("DebugCases", "Open", {5});
    Call("DebugCases", "Press", {"Quality Fantastic"});
    EXPECT_EQ("Fantastic", Text(Call("DebugCases", "Quality")));
    Call("DebugCases", "UseRoomLanguages");
    Call("DebugCases", "Open", {6});
    Call("DebugCases", "Press", {"French"});
    EXPECT_EQ("French", Text(Call("DebugCases", "Language")));
    Call("DebugCases", "Open", {6});
    // The language is set back by hand, as TearDown deletes only snapshots and French could carry
    // over into later tests.
    Call("DebugCases", "Press", {"English"});
}
} // namespace
