// The inventory: pick-ups (again, silent, by the puzzle item that is picked
// up), examining on the item's rig (refused while locked, under an overlay
// or without a rig; toggled from the bar's slots), where an item may be
// dropped, the receivers and the receptacle that take it, and the saved
// list of held items.

#include "Managed/Game/Tests/HudRoomTest.h"

using namespace GameWorld;

namespace
{
class InventoryTest : public HudRoomTest
{
protected:
    // Names in the order held, joined by spaces. Names may have spaces themselves, as "Pebble 1"
    // has, so the text is compared whole and not split.
    static std::string Held() { return Text(Call("InventoryCases", "Held")); }
    // Slots show each item's own slot text, such as "coin slot", not its name; both pebbles read
    // "pebble".
    static std::string Slots() { return Text(Call("BarCases", "Slots")); }
};

TEST_F(InventoryTest, APickUpHidesTheItemAddsItsSlotAndShowsItsNoticeWhoseDismissalRunsTheCallback)
{
    // The second argument asks for a silent pick-up; false brings up the notice, and the callback
    // waits for its dismissal.
    Call("InventoryCases", "PickUp", {"Coin", false});
    EXPECT_FALSE(Bool(Call("InventoryCases", "Active", {"Coin"})));
    EXPECT_EQ("Coin", Held());
    EXPECT_EQ("coin slot | - | -", Slots());
    EXPECT_TRUE(Bool(Call("InventoryCases", "NoticeUp")));
    EXPECT_EQ("found coin", Text(Call("InventoryCases", "NoticeCaption")));
    Frames(70);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("callback Coin", ScriptLog());
    EXPECT_FALSE(Bool(Call("InventoryCases", "NoticeUp")));
}

TEST_F(InventoryTest, AnItemHeldAlreadyIsOnlyHiddenAgain)
{
    Call("InventoryCases", "PickUp", {"Coin", true});
    // The coin is made active again so that the second pick-up has something to hide; without this
    // the check on Active would pass even if nothing happened.
    Call("InventoryCases", "SetActive", {"Coin", true});
    Call("InventoryCases", "PickUp", {"Coin", false});
    EXPECT_FALSE(Bool(Call("InventoryCases", "Active", {"Coin"})));
    EXPECT_EQ("Coin", Held());
    EXPECT_EQ("coin slot | - | -", Slots());
    EXPECT_FALSE(Bool(Call("InventoryCases", "NoticeUp"))) << "no second notice";
}

TEST_F(InventoryTest, ASilentPickUpAddsTheSlotButNeverShowsANoticeOrRunsTheCallback)
{
    Call("InventoryCases", "PickUp", {"Coin", true});
    EXPECT_EQ("Coin", Held());
    EXPECT_EQ("coin slot | - | -", Slots());
    EXPECT_FALSE(Bool(Call("InventoryCases", "NoticeUp")));
    // The same wait and tap that would dismiss a notice, so a callback kept back by mistake would
    // show in the log.
    Frames(70);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("", ScriptLog());
}

TEST_F(InventoryTest, ThePickedUpPuzzleItemHidesDisablesAndTriggersThenRaisesItsEventWhenTheNoticeGoes)
{
    // The trigger is logged at once, while the item's event is held until the notice is closed.
    Call("InventoryCases", "PickUpKeyByMessage");
    EXPECT_EQ("key triggered", ScriptLog());
    EXPECT_EQ("Key", Held());
    EXPECT_EQ(0, Int(Call("InventoryCases", "ItemState", {"Key"})));
    Frames(30);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("", ScriptLog()) << "a touch in the notice's first second is swallowed";
    // Thirty frames and these forty make 70, past the 60 of the first second.
    Frames(40);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("key event", ScriptLog());
}

TEST_F(InventoryTest, ExaminingIsRefusedUnderTheLockUnderAnOverlayAndWithoutARig)
{
    Call("InventoryCases", "PickUp", {"Coin", true});
    Call("InventoryCases", "PickUp", {"Pebble 1", true});
    struct Case
    {
        const char* setUp;
        const char* item;
    };
    // The first two cases try an item that has a rig, under a lock and under an overlay; the last
    // needs no set-up because the pebble has no rig.
    const Case cases[] = {{"Lock", "Coin"}, {"Capture", "Coin"}, {nullptr, "Pebble 1"}};
    for (const Case& c : cases)
    {
        if (c.setUp != nullptr)
            Call("InventoryCases", c.setUp);
        Call("InventoryCases", "Examine", {c.item});
        EXPECT_EQ("none", Text(Call("InventoryCases", "Examined"))) << (c.setUp ? c.setUp : c.item);
        EXPECT_EQ("", ScriptLog());
        EXPECT_EQ("Home Camera", Text(Call("InventoryCases", "Controller")));
        // The lock or the overlay must not reach the next case, so the inventory is reset and both
        // items are picked up anew.
        Call("InventoryCases", "Reset");
        Call("InventoryCases", "PickUp", {"Coin", true});
        Call("InventoryCases", "PickUp", {"Pebble 1", true});
    }
}

TEST_F(InventoryTest, ExaminingHandsTheCameraToTheRigHidesTheGogglesAndShowsTheControlsUntilPutAway)
{
    Call("GogglesCases", "Reset");
    Call("GogglesCases", "Acquire");
    Frames(70);
    Call("BarCases", "TapOverlay");
    Call("GogglesCases", "SwitchOn");
    Call("InventoryCases", "PickUp", {"Coin", true});
    ScriptLog();
    Call("InventoryCases", "ToggleExamine", {"Coin"});
    EXPECT_EQ("examined Coin|goggles off", ScriptLog());
    EXPECT_EQ("Coin Rig", Text(Call("InventoryCases", "Controller")));
    EXPECT_EQ("examine controls, examined icon coin 24x12, no goggles button", Text(Call("BarCases", "Hud")));
    // The same call on the examined item ends the examination. The goggles button comes back, but
    // the goggles stay off: the log has no entry that switches them on.
    Call("InventoryCases", "ToggleExamine", {"Coin"});
    EXPECT_EQ("put away Coin", ScriptLog());
    EXPECT_EQ("Home Camera", Text(Call("InventoryCases", "Controller")));
    EXPECT_EQ("goggles button", Text(Call("BarCases", "Hud")));
    Call("InventoryCases", "EndExamination");
    EXPECT_EQ("", ScriptLog()) << "nothing is examined: nothing is put away";
}

TEST_F(InventoryTest, TappingAnotherSlotWhileExaminingSwitchesItemsWithoutEndingTheFirst)
{
    Call("InventoryCases", "PickUp", {"Coin", true});
    Call("InventoryCases", "PickUp", {"Coin Trigger", true});
    Call("InventoryCases", "ToggleExamine", {"Coin"});
    // The second item takes the first one's place directly, so no "put away Coin" stands between
    // the two entries.
    Call("InventoryCases", "ToggleExamine", {"Coin Trigger"});
    EXPECT_EQ("examined Coin|examined Coin Trigger", ScriptLog());
    EXPECT_EQ("Coin Trigger", Text(Call("InventoryCases", "Examined")));
    Call("InventoryCases", "SetExamineAllowed", {false});
    // The tap is on the item under examination, so the refusal covers putting away too.
    Call("InventoryCases", "ToggleExamine", {"Coin Trigger"});
    EXPECT_EQ("", ScriptLog()) << "with examining not allowed slot taps do nothing";
    Call("InventoryCases", "SetExamineAllowed", {true});
}

TEST_F(InventoryTest, TheExamineTriggerLeavesOnlyItsRendererOfTheModelAndTriggers)
{
    // The subscription comes before the examination because the trigger fires during it; a later
    // one would miss the entry.
    Call("ItemCases", "Subscribe", {"Coin Trigger"});
    Call("InventoryCases", "ExamineThroughTrigger");
    EXPECT_EQ("Face off/collider off Back on", Text(Call("InventoryCases", "RigRenderers")));
    EXPECT_EQ("examined Coin Trigger|Coin Trigger triggered in state 2", ScriptLog());
}

TEST_F(InventoryTest, AnItemDropsOnlyOnAReceiverOfTheViewThatListsItWithTheRightKey)
{
    Call("InventoryCases", "PickUp", {"Key", true});
    Call("InventoryCases", "PickUp", {"Coin", true});
    Call("InventoryCases", "PickUp", {"Pebble 1", true});
    struct Case
    {
        const char* item;
        const char* receiver;
        bool dropped;
    };
    // Three rules show here: the receiver's list refuses the pebble, the key it asks for refuses
    // the coin on the tagged one, and the view's reach refuses the far one even for Key.
    const Case cases[] = {
        {"Key", "Receiver", true},          {"Coin", "Receiver", true},         {"Pebble 1", "Receiver", false},
        {"Key", "Tagged Receiver", true},   {"Coin", "Tagged Receiver", false}, {"Key", "Far Receiver", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.dropped, Bool(Call("InventoryCases", "CanDrop", {c.item, c.receiver}))) << c.item << " on " << c.receiver;
        ScriptLog();
    }
    // With "brass" the coin passes the receiver that refused it above, so the key was the one
    // thing in its way.
    Call("InventoryCases", "SetKey", {"Coin", "brass"});
    EXPECT_TRUE(Bool(Call("InventoryCases", "CanDrop", {"Coin", "Tagged Receiver"}))) << "its key now matches";
    EXPECT_FALSE(Bool(Call("InventoryCases", "CanDrop", {"Shell", "Receiver"}))) << "an item that is not held";
    Call("InventoryCases", "Drop", {"Key", "Receiver"});
    Call("InventoryCases", "Drop", {"Key", "Far Receiver"});
    EXPECT_EQ("Receiver got Key", ScriptLog()) << "the receiver out of the view's reach hears nothing";
    EXPECT_EQ("Key Coin Pebble 1", Held()) << "a plain receiver leaves the item to the graphs";
}

TEST_F(InventoryTest, ARefusedDropNeverReachesTheReceiverAndTheItemStaysHeld)
{
    Call("InventoryCases", "PickUp", {"Key", true});
    Call("InventoryCases", "PickUp", {"Coin", true});
    Call("InventoryCases", "PickUp", {"Pebble 1", true});
    // The receptacle takes Key in its normal state, as another test shows; asking for "iron" makes
    // the key the sole ground of refusal.
    Call("InventoryCases", "SetRequiredTag", {"Receptacle", "iron"});
    struct Case
    {
        const char* item;
        const char* receiver;
        const char* why;
    };
    const Case cases[] = {
        {"Pebble 1", "Receiver", "not on the receiver's list"},
        {"Coin", "Tagged Receiver", "listed, but without the key the receiver asks for"},
        {"Key", "Receptacle", "the receptacle's own item with the wrong key"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(Bool(Call("InventoryCases", "CanDrop", {c.item, c.receiver}))) << c.why;
        // Drop is called even though CanDrop said no, to show that it refuses on its own and does
        // not count on the caller to ask first.
        Call("InventoryCases", "Drop", {c.item, c.receiver});
        EXPECT_EQ("", ScriptLog()) << c.item << " on " << c.receiver << ": " << c.why;
    }
    EXPECT_EQ("Key Coin Pebble 1", Held());
    EXPECT_EQ("key slot | coin slot | pebble", Slots());
    EXPECT_EQ("empty hidden off", Text(Call("InventoryCases", "ReceptacleState")));
}

TEST_F(InventoryTest, AReceiverWithABannerRaisesReceivedAndSchedulesIt)
{
    Call("InventoryCases", "Receive", {"Receiver"});
    EXPECT_EQ("Receiver received", ScriptLog());
    EXPECT_FALSE(Bool(Call("BannerCases", "Pending"))) << "no banner without a sprite";
    Call("InventoryCases", "Receive", {"Tagged Receiver"});
    EXPECT_EQ("Tagged Receiver received", ScriptLog());
    EXPECT_EQ("thanks 0.1 mode 0", Text(Call("BannerCases", "Scheduled")));
    Call("BannerCases", "Close");
}

TEST_F(InventoryTest, TheReceptacleTakesOneAcceptedItemAndGivesItBackQuietly)
{
    Call("InventoryCases", "PickUp", {"Key", true});
    Call("InventoryCases", "PickUp", {"Coin", true});
    Call("InventoryCases", "Drop", {"Coin", "Receptacle"});
    EXPECT_EQ("", ScriptLog()) << "not accepted";
    EXPECT_EQ("empty hidden off", Text(Call("InventoryCases", "ReceptacleState")));
    Call("InventoryCases", "Drop", {"Key", "Receptacle"});
    EXPECT_EQ("placed", ScriptLog());
    EXPECT_EQ("Key shown on", Text(Call("InventoryCases", "ReceptacleState")));
    // Unlike a plain receiver, the receptacle takes the item out of the held list when it accepts
    // it.
    EXPECT_EQ("Coin", Held());
    EXPECT_EQ("coin slot | - | -", Slots());
    // The placed item is made active and picked up again, so Key is both placed and held; the drop
    // is then refused because the place is full, not for want of the item.
    Call("InventoryCases", "SetActive", {"Key", true});
    Call("InventoryCases", "PickUp", {"Key", true});
    Call("InventoryCases", "Drop", {"Key", "Receptacle"});
    EXPECT_EQ("", ScriptLog()) << "one item at a time";
    // The held Key goes first, so the one that comes back is the receptacle's. Receiving on a full
    // receptacle hands its item back, and it joins the list at the end, after Coin.
    Call("InventoryCases", "Remove", {"Key"});
    Call("InventoryCases", "Receive", {"Receptacle"});
    EXPECT_EQ("removed", ScriptLog());
    EXPECT_EQ("empty hidden off", Text(Call("InventoryCases", "ReceptacleState")));
    EXPECT_EQ("Coin Key", Held());
    EXPECT_FALSE(Bool(Call("InventoryCases", "NoticeUp"))) << "given back silently";
    Call("InventoryCases", "Receive", {"Receptacle"});
    EXPECT_EQ("Receptacle received", ScriptLog()) << "empty, it receives as any receiver";
}

TEST_F(InventoryTest, TheNotifierSchedulesItsBannerInItsMode)
{
    Call("InventoryCases", "Notify");
    EXPECT_EQ("well done 0.1 mode 2", Text(Call("BannerCases", "Scheduled")));
}

TEST_F(InventoryTest, TheReceptacleRestoresItsItemByNameAndStaysEmptyForANameThatIsGone)
{
    EXPECT_EQ("Key", Text(Call("InventoryCases", "CaptureRestoreReceptacle", {"Key"})));
    EXPECT_EQ("empty", Text(Call("InventoryCases", "CaptureRestoreReceptacle", {"Nothing Here"})));
}

TEST_F(InventoryTest, HidingTheBarThroughTheGraphsClearsTheMessageListAndTheBarStaysShown)
{
    Call("BarCases", "HoldTouch");
    EXPECT_EQ(1, Int(Call("BarCases", "InventoryTouches")));
    // The touch list is emptied within the call, before any frame runs, whereas the bar is looked
    // at a frame later.
    Call("InventoryCases", "SetShown", {false});
    EXPECT_EQ(0, Int(Call("BarCases", "InventoryTouches")));
    Frames(1);
    EXPECT_TRUE(Bool(Call("BarCases", "BarShown"))) << "the HUD only ever shows the bar";
    Call("InventoryCases", "SetShown", {true});
}

TEST_F(InventoryTest, ARestoredListKeepsTheSavedOrderAndSkipsNamesWithoutAnActiveItem)
{
    Call("InventoryCases", "PickUp", {"Coin", true});
    // The coin is held and active before the restore, so its absence afterwards shows that the
    // saved list replaces the held one and is not added to it.
    Call("InventoryCases", "SetActive", {"Coin", true});
    // Four names are joined by "|"; Missing finds nothing and is passed over, and the other three
    // close up in their saved order.
    Call("InventoryCases", "RestoreNames", {"Pebble 2|Missing|Key|Pebble 1"});
    EXPECT_EQ("Pebble 2 Key Pebble 1", Held());
    EXPECT_EQ("pebble | key slot | pebble", Slots());
    EXPECT_EQ("Pebble 2 Key Pebble 1", Text(Call("InventoryCases", "SavedNames")));
    EXPECT_FALSE(Bool(Call("InventoryCases", "NoticeUp")));
    EXPECT_EQ("", ScriptLog());
}
} // namespace
