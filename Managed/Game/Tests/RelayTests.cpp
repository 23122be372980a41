// The puzzle items' relays to the graphs: every hooked handler in the order
// the graphs subscribed, once per raise of the item (a latched item raises
// Triggered once); a relay without its item stays silent; one a graph adds
// at run time relays from its own start on; a drop on a receiver raises
// ItemDropped while the receiver is active and ItemDroppedAlt otherwise,
// and nothing for an object that is no inventory item.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
struct Registration
{
    Registration() { AddEnvironment(GAME_TEST_DATA); }
} gRegistration;

class RelayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("NodeRoom");
        ScriptLog();
    }
};

TEST_F(RelayTest, TwoGraphsHookedOnOneItemHearItsTriggerInTheirOrderOncePerLatch)
{
    Call("RelayCases", "HookTriggered", {"Lever", "first"});
    Call("RelayCases", "HookTriggered", {"Lever", "second"});
    Call("RelayCases", "Trigger", {"Lever"});
    Call("RelayCases", "Trigger", {"Lever"});
    EXPECT_EQ("first from Lever|second from Lever", ScriptLog()) << "latched: the second trigger raises nothing";
    Call("RelayCases", "Untrigger", {"Lever"});
    Call("RelayCases", "Trigger", {"Lever"});
    EXPECT_EQ("first from Lever|second from Lever", ScriptLog());
}

TEST_F(RelayTest, EveryTapIsRelayed)
{
    Call("RelayCases", "HookTapped", {"Lever", "tapped"});
    Call("RelayCases", "Tap", {"Lever"});
    Call("RelayCases", "Tap", {"Lever"});
    EXPECT_EQ("tapped from Lever|tapped from Lever", ScriptLog());
}

TEST_F(RelayTest, ARelayWithoutItsItemStaysSilentAndReportsNothingOnTheDevice)
{
    LogCapture log;
    LoadLevel("NodeRoom");
    Call("RelayCases", "HookTriggered", {"Plain", "plain"});
    Frames(2);
    EXPECT_EQ("", ScriptLog());
    EXPECT_EQ(0, ErrorLines(log));
    EXPECT_EQ(0u, log.Count(kScriptingWarning));
}

TEST_F(RelayTest, ARelayAGraphAddsRelaysFromItsOwnStartOn)
{
    Call("RelayCases", "HookTriggered", {"Both", "added"});
    Call("RelayCases", "Trigger", {"Both"});
    EXPECT_EQ("", ScriptLog()) << "raised before the new relay started";
    Frames(1);
    Call("RelayCases", "Untrigger", {"Both"});
    Call("RelayCases", "Trigger", {"Both"});
    EXPECT_EQ("added from Both", ScriptLog());
}

TEST_F(RelayTest, ARelayDestroyedOnItsOwnNoLongerRelays)
{
    Call("RelayCases", "HookTriggered", {"Lever", "gone"});
    Call("RelayCases", "RemoveTriggeredRelay", {"Lever"});
    LogCapture log;
    Call("RelayCases", "Trigger", {"Lever"});
    EXPECT_EQ("", ScriptLog());
    EXPECT_EQ(0, ErrorLines(log));
}

// HudRoom's receivers, relays added as a graph adds them.
class ReceiverRelayTest : public ::testing::Test
{
protected:
    // What the relays raised (the room's own listeners may log too).
    static std::string Relayed()
    {
        std::string all = ScriptLog() + "|", relayed;
        for (size_t start = 0, end; (end = all.find('|', start)) != std::string::npos; start = end + 1)
        {
            const std::string entry = all.substr(start, end - start);
            if (entry.find(" from ") != std::string::npos)
                relayed += (relayed.empty() ? "" : "|") + entry;
        }
        return relayed;
    }

    void SetUp() override
    {
        // Afresh: the relays added here keep their handlers for the level's life.
        LoadLevel("HudRoom");
        Call("InventoryCases", "Reset");
        Call("InventoryCases", "ClearMessages");
        Frames(1);
        ScriptLog();
    }
};

TEST_F(ReceiverRelayTest, ADropOnAnActiveReceiverIsItemDroppedAndInAnyOtherStateItemDroppedAlt)
{
    Call("RelayCases", "HookDrops", {"Receiver"});
    Frames(1);
    struct Case
    {
        int state;
        const char* expected;
    };
    const Case cases[] = {
        {2, "dropped Key from Receiver"},
        {1, "alt Key from Receiver"},
        {0, "alt Key from Receiver"},
    };
    for (const Case& c : cases)
    {
        Call("RelayCases", "SetState", {"Receiver", c.state});
        Call("RelayCases", "RaiseDrop", {"Receiver", "Key"});
        EXPECT_EQ(c.expected, Relayed()) << "state " << c.state;
    }
    Call("RelayCases", "SetState", {"Receiver", 2});
}

TEST_F(ReceiverRelayTest, ADroppedObjectThatIsNoInventoryItemRaisesNeither)
{
    Call("RelayCases", "HookDrops", {"Receiver"});
    Frames(1);
    Call("RelayCases", "RaiseDrop", {"Receiver", "Table"});
    EXPECT_EQ("", Relayed());
    Call("RelayCases", "RaiseDrop", {"Receiver", "Coin"});
    EXPECT_EQ("dropped Coin from Receiver", Relayed());
}

TEST_F(ReceiverRelayTest, AnItemDroppedFromTheInventoryReachesTheGraph)
{
    Call("RelayCases", "HookDrops", {"Receiver"});
    Frames(1);
    Call("InventoryCases", "PickUp", {"Key", true});
    Call("InventoryCases", "Drop", {"Key", "Receiver"});
    EXPECT_EQ("dropped Key from Receiver", Relayed());
}

TEST_F(ReceiverRelayTest, ReceivedPlacedAndRemovedAreRelayed)
{
    Call("RelayCases", "HookReceived", {"Receiver"});
    Call("RelayCases", "HookReceptacle", {"Receptacle"});
    Frames(1);
    Call("InventoryCases", "Receive", {"Receiver"});
    EXPECT_EQ("received from Receiver", Relayed());
    Call("InventoryCases", "PickUp", {"Key", true});
    Call("InventoryCases", "Drop", {"Key", "Receptacle"});
    Call("InventoryCases", "Receive", {"Receptacle"});
    EXPECT_EQ("placed from Receptacle|removed from Receptacle", Relayed());
}
} // namespace
