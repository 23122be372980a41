// The inventory bar: its slots scrolled over more entries than slots, same
// names, highlights, taps that examine, and drags of an item's icon onto the
// scene (dimmed where it cannot drop, a sound once per arrival where it can,
// dropped on release), and the HUD's facade over it.

#include "Managed/Game/Tests/HudRoomTest.h"

using namespace GameWorld;

namespace
{
class InventoryBarTest : public HudRoomTest
{
protected:
    // One text for the three slots from left to right, with "-" for a slot that has no entry.
    static std::string Slots() { return Text(Call("BarCases", "Slots")); }
    static int Offset() { return Int(Call("BarCases", "Offset")); }
    // The first argument is the name that Remove and SetHighlight go by, the second the text the
    // slot shows; here they are the same, so the slots read as the names.
    static void AddFive()
    {
        for (const char* name : {"a", "b", "c", "d", "e"})
            Call("BarCases", "Add", {name, name});
    }
};

TEST_F(InventoryBarTest, FiveEntriesInThreeSlotsScrollFromTheFirstToTheThirdAndNoFurther)
{
    AddFive();
    EXPECT_EQ("a | b | c", Slots());
    struct Step
    {
        const char* move;
        int offset;
        const char* slots;
    };
    // Five entries over three slots leave offsets 0 to 2, so the third move right and the third
    // move left hit the ends and change nothing. Each row starts from the state the row before
    // left.
    const Step steps[] = {
        {"ScrollRight", 1, "b | c | d"}, {"ScrollRight", 2, "c | d | e"}, {"ScrollRight", 2, "c | d | e"},
        {"ScrollLeft", 1, "b | c | d"},  {"ScrollLeft", 0, "a | b | c"},  {"ScrollLeft", 0, "a | b | c"},
    };
    for (const Step& s : steps)
    {
        Call("BarCases", s.move);
        EXPECT_EQ(s.offset, Offset()) << s.move;
        EXPECT_EQ(s.slots, Slots()) << s.move;
    }
}

TEST_F(InventoryBarTest, RemovingEntriesUntilTheyFitResetsTheOffset)
{
    AddFive();
    Call("BarCases", "ScrollRight");
    Call("BarCases", "ScrollRight");
    // At offset 2 the bar shows c, d and e. Four entries allow an offset of at most 4 - 3 = 1, so
    // losing e pulls the view back by one.
    Call("BarCases", "Remove", {"e"});
    EXPECT_EQ(1, Offset()) << "clamped to what is left";
    EXPECT_EQ("b | c | d", Slots());
    // The entry taken away lies left of the view, so the offset falls to 0 while the slots keep
    // showing the same three.
    Call("BarCases", "Remove", {"a"});
    EXPECT_EQ(0, Offset());
    EXPECT_EQ("b | c | d", Slots());
    Call("BarCases", "Remove", {"b"});
    EXPECT_EQ("c | d | -", Slots());
}

TEST_F(InventoryBarTest, ANameAddedTwiceIsTwoEntriesAndRemovingItTakesBoth)
{
    Call("BarCases", "Add", {"a", "a"});
    Call("BarCases", "Add", {"b", "b"});
    Call("BarCases", "Add", {"a", "a2"});
    EXPECT_EQ("a | b | a2", Slots());
    // The highlight goes by name, so both entries named a pulse, in the first and third slots, and
    // null then clears it.
    Call("BarCases", "SetHighlight", {"a"});
    EXPECT_EQ("+.+", Text(Call("BarCases", "Pulses")));
    Call("BarCases", "SetHighlight", {nullptr});
    EXPECT_EQ("...", Text(Call("BarCases", "Pulses")));
    Call("BarCases", "Remove", {"a"});
    EXPECT_EQ("b | - | -", Slots());
}

TEST_F(InventoryBarTest, ATappedSlotExaminesItsItemAndATapOnAnEmptySlotDoesNothing)
{
    Call("InventoryCases", "PickUp", {"Coin", true});
    // The coin sits in slot 0, so slot 1 is empty here. The second tap on slot 0 puts the coin
    // away again, as the log shows.
    Call("BarCases", "Tap", {1});
    EXPECT_EQ("none", Text(Call("InventoryCases", "Examined")));
    Call("BarCases", "Tap", {0});
    EXPECT_EQ("Coin", Text(Call("InventoryCases", "Examined")));
    Call("BarCases", "Tap", {0});
    EXPECT_EQ("none", Text(Call("InventoryCases", "Examined")));
    EXPECT_EQ("examined Coin|put away Coin", ScriptLog());
}

TEST_F(InventoryBarTest, ADraggedIconIsDimmedUntilItIsOverAPlaceItMayDropWhereASoundPlaysOncePerArrival)
{
    Call("InventoryCases", "PickUp", {"Key", true});
    Call("BarCases", "Press", {0});
    EXPECT_EQ("Key", Text(Call("BarCases", "Dragged")));
    EXPECT_EQ("shown key 20x60 1", Text(Call("BarCases", "DragIcon"))) << "the drag sprite at twice its atlas size";
    // The icon starts at full alpha on the press; whether it may drop is first seen in the frame
    // that follows.
    Frames(1);
    EXPECT_EQ("shown key 20x60 0.35", Text(Call("BarCases", "DragIcon"))) << "over the bar it cannot drop";
    // The counts below run from this mark and add up: 1 on arrival, still 1 after three more
    // frames, 2 after the icon has left and come back.
    Call("BarCases", "MarkOneShots");
    Call("BarCases", "MoveIconOver", {"Receiver"});
    Frames(1);
    EXPECT_EQ("shown key 20x60 1", Text(Call("BarCases", "DragIcon")));
    EXPECT_EQ(1, Int(Call("BarCases", "NewOneShots", {"Over Chime"})));
    Frames(3);
    EXPECT_EQ(1, Int(Call("BarCases", "NewOneShots", {"Over Chime"}))) << "not again while it stays";
    Call("BarCases", "MoveIconOver", {"Far Receiver"});
    Frames(1);
    EXPECT_EQ("shown key 20x60 0.35", Text(Call("BarCases", "DragIcon"))) << "out of the view's reach";
    Call("BarCases", "MoveIconOver", {"Receiver"});
    Frames(1);
    EXPECT_EQ(2, Int(Call("BarCases", "NewOneShots", {"Over Chime"})));
    Call("BarCases", "Release");
    EXPECT_EQ("Receiver got Key", ScriptLog());
    EXPECT_EQ("none", Text(Call("BarCases", "Dragged")));
    // The state comes first in the text, and its six letters are all that is compared.
    EXPECT_EQ("hidden", Text(Call("BarCases", "DragIcon")).substr(0, 6));
}

TEST_F(InventoryBarTest, AnIconLetGoWhereItMayNotDropGoesBackToItsSlot)
{
    Call("InventoryCases", "PickUp", {"Pebble 1", true});
    Call("BarCases", "Press", {0});
    Call("BarCases", "MoveIconOver", {"Receiver"});
    Frames(1);
    Call("BarCases", "Release");
    EXPECT_EQ("", ScriptLog()) << "the receiver does not list the pebble";
    EXPECT_EQ("hidden", Text(Call("BarCases", "DragIcon")).substr(0, 6));
    EXPECT_EQ("pebble | - | -", Slots());
    EXPECT_EQ("Pebble 1", Text(Call("InventoryCases", "Held")));
}

// In a view the camera holds, an item drops on what the view reaches; no
// drag starts while the camera follows a scripted transition, and a long
// press that started none says how slots work.
TEST_F(InventoryBarTest, ADragStartsInAHeldViewNoneInATransitionAndALongPressSaysHowSlotsWork)
{
    Call("InventoryCases", "PickUp", {"Key", true});
    Call("BarCases", "HoldView", {true});
    Call("BarCases", "Press", {0});
    EXPECT_EQ("Key", Text(Call("BarCases", "Dragged")));
    Call("BarCases", "MoveIconOver", {"Receiver"});
    Frames(1);
    Call("BarCases", "Release");
    EXPECT_EQ("Receiver got Key", ScriptLog());

    // Dropping on a plain receiver left the key held, so slot 0, pressed below, still has an item.
    Call("InventoryCases", "PickUp", {"Pebble 1", true});
    const struct
    {
        int frames;
        const char* caption;
    } presses[] = {{10, ""}, {50, "Drag the item onto something in the room"}};
    for (const auto& press : presses)
    {
        Call("BarCases", "FollowTransition", {true});
        Call("BarCases", "Press", {0});
        EXPECT_EQ("none", Text(Call("BarCases", "Dragged"))) << press.frames;
        // The transition is over before the frames are counted, yet the press stays one without a
        // drag: after 10 frames its release says nothing, after 50 it gives the caption.
        Call("BarCases", "FollowTransition", {false});
        Frames(press.frames);
        Call("BarCases", "Release");
        EXPECT_EQ(press.caption, Text(Call("BarCases", "Caption"))) << press.frames;
    }
}

TEST_F(InventoryBarTest, TheFacadeOnlyEverShowsTheBar)
{
    // Asking to hide is accepted and has no effect.
    Call("HudCases", "ShowInventoryBar", {false});
    EXPECT_TRUE(Bool(Call("BarCases", "BarShown")));
    Call("HudCases", "ShowInventoryBar", {true});
    EXPECT_TRUE(Bool(Call("BarCases", "BarShown")));
}
} // namespace
