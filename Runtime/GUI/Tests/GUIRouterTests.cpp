// The GUI event router: which behaviours and windows see an event in which
// order, layout passes, used events, keyboard focus, tab searches and the
// state the managed GUI reads.

#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/GUI/Tests/GUITestSupport.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <gtest/gtest.h>

namespace
{
typedef GUITestBehaviour::Call Call;

// Records what the router asks of the managed side. The two vectors are static because the lambdas
// in SetUp capture nothing and so cannot reach a fixture object.
class GUIRouterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterGUITestClasses();
        SetIsPlaying(true);
    }

    void SetUp() override
    {
        GUITestBehaviour::InstallRouterCalls();
        GUITestBehaviour::Log().clear();
        m_KeyboardControl.clear();
        m_TabSearches.clear();
        // Starts from the calls already installed and replaces three, so the rest keep working.
        GUIScriptCalls calls = GUIEventRouter::GetScriptCalls();
        calls.setKeyboardControl = [](int id) { m_KeyboardControl.push_back(id); };
        // A search's start is logged as 0 and its end as the direction, so {0, -1} reads as begun,
        // then ended backwards.
        calls.beginTabControlSearch = []() { m_TabSearches.push_back(0); };
        calls.endTabControlSearch = [](int direction) { m_TabSearches.push_back(direction); };
        GUIEventRouter::SetScriptCalls(calls);
    }

    void TearDown() override
    {
        for (Ordel::GameObject* go : m_Objects)
            DestroyObjectHighLevel(go, true);
        // WindowsSlotIntoTheDepthOrder calls TearDown itself and gtest calls it again afterwards;
        // pointers left here would be destroyed twice.
        m_Objects.clear();
        DestroyGUIEventRouter();
        GUIEventRouter::SetScriptCalls(GUIScriptCalls());
    }

    GUITestBehaviour& Make(const char* name, int depth = 1)
    {
        Ordel::GameObject& go = CreateGameObject(name);
        m_Objects.push_back(&go);
        GUITestBehaviour* behaviour = static_cast<GUITestBehaviour*>(AddComponent(go, CLASS_GUITestBehaviour));
        behaviour->name = name;
        behaviour->layoutDepth = depth;
        return *behaviour;
    }

    // "name:type:l/w" of every call since the last Take.
    std::vector<std::string> Take()
    {
        // The flags are appended only when set: a layout event (type 8) with both gives "b:8LW", a
        // mouse-down with neither "plain:0".
        std::vector<std::string> out;
        for (const auto& entry : GUITestBehaviour::Log())
            out.push_back(entry.first + ":" + std::to_string(entry.second.type) + (entry.second.layout ? "L" : "") +
                          (entry.second.windows ? "W" : ""));
        GUITestBehaviour::Log().clear();
        return out;
    }

    void Queue(int type, float x = 5, float y = 5)
    {
        GUIEventRouterInstance().QueueEvent(MakeGUIEvent(type, x, y));
    }

    std::vector<Ordel::GameObject*> m_Objects;
    static std::vector<int> m_KeyboardControl;
    static std::vector<int> m_TabSearches;
};
std::vector<int> GUIRouterTest::m_KeyboardControl;
std::vector<int> GUIRouterTest::m_TabSearches;

typedef std::vector<std::string> Calls;

TEST_F(GUIRouterTest, WindowsSlotIntoTheDepthOrder)
{
    struct Case
    {
        int depthA, depthB;
        Calls input;   // after the layout pass
        Calls repaint; // after the layout pass
    };
    // Input visits small depths first, a repaint visits them last. The behaviour marked W is the
    // first in input order with a depth above 0, or the last one if there is none, as in 0/0.
    // Windows get input just before it, but come first of all in a repaint. For 0/2, input goes a,
    // windows, b and the repaint goes windows, b, a.
    const Case cases[] = {
        {0, 2, {"a:0L", "windows:0", "b:0LW"}, {"windows:7", "b:7LW", "a:7L"}},
        {2, 3, {"windows:0", "a:0LW", "b:0L"}, {"windows:7", "b:7L", "a:7LW"}},
        {0, 0, {"a:0L", "windows:0", "b:0LW"}, {"windows:7", "b:7LW", "a:7L"}},
    };
    for (const Case& c : cases)
    {
        Make("a", c.depthA);
        Make("b", c.depthB);
        Take();
        Queue(kGUIMouseDown);
        GUIEventRouterInstance().DispatchQueuedEvents();
        Calls calls = Take();
        // The layout pass does not follow the window slot: windows come first and the last
        // behaviour carries W, even for depths 2/3, where a has it during input.
        const Calls layout = {"windows:8", "a:8L", "b:8LW"};
        // Fatal, because with fewer than three calls the iterators below would run past the end.
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(layout, Calls(calls.begin(), calls.begin() + 3)) << c.depthA << "/" << c.depthB;
        EXPECT_EQ(c.input, Calls(calls.begin() + 3, calls.end())) << c.depthA << "/" << c.depthB;
        // The repaint is preceded by a layout pass of its own, so its first three calls are
        // skipped as well.
        GUIEventRouterInstance().DispatchFrameDrawEvent();
        calls = Take();
        EXPECT_EQ(c.repaint, Calls(calls.begin() + 3, calls.end())) << c.depthA << "/" << c.depthB;
        // Starts the next case with no behaviours and a new router; otherwise this case's a and b
        // would be called again.
        TearDown();
        SetUp();
    }
}

TEST_F(GUIRouterTest, BehavioursWithoutLayoutGoFirstAndCannotStopTheEvent)
{
    GUITestBehaviour& plain = Make("plain", 5);
    // Depth 5 would put it behind a, yet it is called first and gets no layout event. Its use of
    // the mouse-down does not keep the event from a.
    plain.usesLayout = false;
    plain.useEvents = true;
    Make("a");
    Take();
    Queue(kGUIMouseDown);
    GUIEventRouterInstance().DispatchQueuedEvents();
    EXPECT_EQ(Calls({"plain:0", "windows:8", "a:8LW", "windows:0", "a:0LW"}), Take());
}

TEST_F(GUIRouterTest, UsedEventStopsTheWalkAndUnusedMouseDownClearsKeyboardControl)
{
    GUITestBehaviour& a = Make("a", 0);
    a.useEvents = true;
    Make("b", 1);
    Take();
    Queue(kGUIMouseDown);
    GUIEventRouterInstance().DispatchQueuedEvents();
    Calls calls = Take();
    // The walk ends at a, in front at depth 0, before windows and b get the mouse-down.
    EXPECT_EQ("a:0L", calls.back());
    EXPECT_TRUE(m_KeyboardControl.empty());
    EXPECT_TRUE(GUIEventRouterInstance().GetMouseUsed());

    a.useEvents = false;
    Queue(kGUIMouseDown);
    GUIEventRouterInstance().DispatchQueuedEvents();
    // Nobody used this press, so keyboard control is set to 0; the used one above left it alone.
    EXPECT_EQ(std::vector<int>({0}), m_KeyboardControl);
    // The repaint starts the mouse-used flag afresh.
    GUIEventRouterInstance().DispatchFrameDrawEvent();
    EXPECT_FALSE(GUIEventRouterInstance().GetMouseUsed());
}

TEST_F(GUIRouterTest, TabKeysSearchAndEndTheSearchWhenUnused)
{
    GUITestBehaviour& a = Make("a");
    InputEventRecord tab = MakeGUIEvent(kGUIKeyDown);
    // Character 9 is the tab; with shift held the search runs backwards, which gives the direction
    // -1.
    tab.character = 9;
    tab.modifiers = kGUIModifierShift;
    GUIEventRouterInstance().QueueEvent(tab);
    GUIEventRouterInstance().DispatchQueuedEvents();
    EXPECT_EQ(std::vector<int>({0, -1}), m_TabSearches);
    a.useEvents = true;
    tab.modifiers = 0;
    GUIEventRouterInstance().QueueEvent(tab);
    GUIEventRouterInstance().DispatchQueuedEvents();
    // The used tab adds only the 0 of its start. Ending the search is left out once a behaviour
    // has taken the key.
    EXPECT_EQ(std::vector<int>({0, -1, 0}), m_TabSearches);
}

TEST_F(GUIRouterTest, KeyboardFocusMovesToTheTopmostWhenItsHolderGoes)
{
    GUITestBehaviour& low = Make("low", 3);
    GUITestBehaviour& top = Make("top", 0);
    GUIEventRouterInstance().DispatchFrameDrawEvent();
    // Nobody has asked for focus yet, so drawing a frame gives it to the behaviour with the
    // smallest depth.
    EXPECT_EQ(top.GetInstanceID(), GUIEventRouterInstance().GetKeyboardScriptInstanceID());
    GUIEventRouterInstance().SetKeyboardScriptInstanceID(low.GetInstanceID());
    GUIEventRouterInstance().DispatchFrameDrawEvent();
    // A holder that is still enabled keeps the focus although another behaviour lies in front of
    // it.
    EXPECT_EQ(low.GetInstanceID(), GUIEventRouterInstance().GetKeyboardScriptInstanceID());
    low.SetEnabled(false);
    GUIEventRouterInstance().DispatchFrameDrawEvent();
    EXPECT_EQ(top.GetInstanceID(), GUIEventRouterInstance().GetKeyboardScriptInstanceID());
}

TEST_F(GUIRouterTest, ABehaviourDestroyedDuringTheWalkIsSkipped)
{
    GUITestBehaviour& a = Make("a", 0);
    Make("b", 1);
    // Objects are stored in the order they were made, so index 1 is b.
    Ordel::GameObject* victim = m_Objects[1];
    a.onGUI = [&](const InputEventRecord& event) {
        // The layout pass calls this too, so the type check delays the destruction until the input
        // walk is under way. Clearing victim keeps it from happening twice.
        if (event.type == kGUIMouseDown && victim != nullptr)
        {
            DestroyObjectHighLevel(victim, true);
            // b is the last entry; taking it out keeps TearDown from destroying it again.
            m_Objects.pop_back();
            victim = nullptr;
        }
    };
    Take();
    Queue(kGUIMouseDown);
    GUIEventRouterInstance().DispatchQueuedEvents();
    const Calls calls = Take();
    EXPECT_EQ("windows:0", calls.back()); // b is gone before its turn
}

TEST_F(GUIRouterTest, QueueKeepsPointerStateAndIgnoresMovesAndBadButtons)
{
    GUIEventRouter& router = GUIEventRouterInstance();
    Make("a");
    Take();
    Queue(kGUIMouseMove, 7, 8);
    // A move only updates the current pointer position and leaves nothing to dispatch.
    EXPECT_EQ(0u, router.GetQueuedEventCount());
    EXPECT_EQ(Vector2f(7, 8), router.GetCurrentEvent().mousePosition);

    InputEventRecord down = MakeGUIEvent(kGUIMouseDown);
    down.button = 40;
    router.QueueEvent(down);
    // Neither 40 nor -1 may mark a button as held, although both events still enter the queue.
    EXPECT_FALSE(router.AnyTouchesOnScreen());
    down.button = -1;
    router.QueueEvent(down);
    EXPECT_FALSE(router.AnyTouchesOnScreen());
    down.button = 0;
    router.QueueEvent(down);
    EXPECT_TRUE(router.AnyTouchesOnScreen());
    InputEventRecord up = MakeGUIEvent(kGUIMouseUp);
    router.QueueEvent(up);
    EXPECT_FALSE(router.AnyTouchesOnScreen());
    router.QueueEvent(MakeGUIEvent(kGUIIgnore));
    // Two presses with bad buttons, one good press and its release; the move and the ignored event
    // are not counted.
    EXPECT_EQ(4u, router.GetQueuedEventCount());

    router.SetMouseUsed(true);
    EXPECT_FALSE(router.GetMouseUsed()); // only inside a repaint
}

TEST_F(GUIRouterTest, NoReceiverConsumesTheEventSilently)
{
    GUIEventRouterInstance().QueueEvent(MakeGUIEvent(kGUIMouseDown));
    GUIEventRouterInstance().DispatchQueuedEvents();
    EXPECT_TRUE(GUITestBehaviour::Log().empty());
    // With no behaviour to receive it, the press does not even reset keyboard control, unlike an
    // unused press that had a receiver.
    EXPECT_TRUE(m_KeyboardControl.empty());
}
}
