// The shell and host pieces that run without the engine started: the display
// link's interval, the touch road from the input timeline to the input
// manager, orientation and screen size, keyboard and location records.

#include "Classes/AppController.h"
#include "Classes/LaunchScreen.h"
#include "Classes/DisplayWindow.h"
#include "PlatformDependent/iPhonePlayer/LocationService.h"
#include "PlatformDependent/iPhonePlayer/NotificationStore.h"
#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
TEST(DisplayLink, IntervalFromTargetFrameRate)
{
    const int cases[][2] = {{60, 1}, {30, 2}, {25, 2}, {45, 1}, {20, 3}, {120, 1}, {0, 1}, {-1, 1}, {1, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], DisplayLinkIntervalForFrameRate(c[0])) << c[0];
}

TEST(DisplayLink, StartUpTargetFrameRateIsClampedTo30Through60)
{
    const int cases[][2] = {{-1, 30}, {0, 30}, {1000, 60}, {45, 45}};
    for (const auto& c : cases)
    {
        SetTargetFrameRate(c[0]);
        EXPECT_EQ(c[1], HostTargetFrameRate()) << c[0];
    }
    SetTargetFrameRate(-1);
    EXPECT_EQ(2, DisplayLinkIntervalForFrameRate(HostTargetFrameRate()));
}

// A run loop that is not paced is the engine's clock while it lives: its
// timers and display refreshes move MonotonicSeconds, the machine's clock
// does not.
TEST(RunLoop, AVirtualLoopIsTheEnginesClockWhileItLives)
{
    double start = 0.0;
    {
        RunLoop loop(false);
        ASSERT_TRUE(IsMonotonicClockVirtual());
        start = MonotonicSeconds();
        bool ran = false;
        loop.PerformAfterDelay(0.1, [&] { ran = true; });
        loop.WaitUntil(10.0);
        EXPECT_DOUBLE_EQ(0.1, loop.Now()) << "to the timer first";
        EXPECT_DOUBLE_EQ(start + 0.1, MonotonicSeconds());
        EXPECT_TRUE(loop.RunDueTimers());
        EXPECT_TRUE(ran);
        loop.WaitUntil(0.1 + 1.0 / 60.0);
        EXPECT_DOUBLE_EQ(start + 0.1 + 1.0 / 60.0, MonotonicSeconds());
    }
    EXPECT_FALSE(IsMonotonicClockVirtual());
    EXPECT_GE(MonotonicSeconds(), start + 0.1 + 1.0 / 60.0) << "the clock runs on, never back";

    RunLoop paced(true);
    EXPECT_FALSE(IsMonotonicClockVirtual());
}

// A shell without the engine: the timeline's touch events go through the GL
// view to the touch slots, and each frame's touches reach the input manager.
class TouchRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Object::ClassIDToRTTI(ClassID(InputManager)) == nullptr)
        {
            RegisterAllClasses();
            InputManager::ClassRegistrar();
            CallClassRegistrationCallbacks();
            InitializeAllClasses();
        }
        m_Input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
        m_Input->Reset();
        SetGlobalManager(ManagerContext::kInputManager, m_Input);
        HostSetScreenSurfaceSize(320, 480);
        HostSetContentScale(1.0f);
        ResetInputState();
        ShellOptions options;
        m_App.reset(new AppController(options));
    }
    void TearDown() override
    {
        m_App.reset();
        SetGlobalManager(ManagerContext::kInputManager, nullptr);
        DestroySingleObject(m_Input);
    }

    // Delivers the tick's events, then the frame's input step.
    void Frame(int tick)
    {
        m_Input->NextFrame(); // the end of the previous frame
        for (const TimelineEvent& event : m_App->GetTimeline().TakeDue(tick, 0.0))
            m_App->DeliverEvent(event);
        UpdateTouchFrame();
    }
    std::vector<int> Phases() const
    {
        std::vector<int> phases;
        for (const Touch& touch : m_Input->GetTouches())
            phases.push_back(touch.phase);
        return phases;
    }
    void Load(const char* text)
    {
        std::string error;
        ASSERT_TRUE(m_App->GetTimeline().Parse(text, "test", error)) << error;
    }

    InputManager* m_Input = nullptr;
    std::unique_ptr<AppController> m_App;
};

TEST_F(TouchRoad, NotificationEventsReachTheStore)
{
    ClearNotificationStore();
    Load("0 remote-notification {\"aps\": {\"alert\": \"Your turn\", \"badge\": 2}, \"game\": 7}\n"
         "0 local-notification {\"alertBody\": \"Come back\"}\n"
         "0 device-token 0aFF\n"
         "0 registration-failed no network\n");
    Frame(0);
    ASSERT_EQ(1u, GetRemoteNotifications().size());
    EXPECT_EQ("Your turn", GetRemoteNotifications()[0].alertBody);
    EXPECT_EQ(2, GetRemoteNotifications()[0].badgeNumber);
    EXPECT_EQ("{\"game\":7}", GetRemoteNotifications()[0].userInfo.dump());
    ASSERT_EQ(1u, GetLocalNotifications().size());
    EXPECT_EQ((std::vector<uint8_t>{0x0a, 0xff}), GetRemoteNotificationDeviceToken());
    EXPECT_EQ("no network", GetRemoteNotificationRegistrationError());
    ClearNotificationStore();
}

TEST_F(TouchRoad, TapBeginsInOneFrameAndEndsInTheNext)
{
    Load("0 tap 0 100 30\n");
    Frame(0);
    ASSERT_EQ((std::vector<int>{Touch::kBegan}), Phases());
    const Touch& began = m_Input->GetTouches()[0];
    EXPECT_EQ(0, began.fingerId);
    EXPECT_EQ(Vector2f(100, 450), began.position); // origin at the bottom left
    EXPECT_TRUE(m_Input->GetMouseButton(0));

    Frame(1);
    EXPECT_EQ((std::vector<int>{Touch::kEnded}), Phases());
    EXPECT_FALSE(m_Input->GetMouseButton(0));
    EXPECT_TRUE(m_Input->GetMouseButtonUp(0));
    Frame(2);
    EXPECT_TRUE(Phases().empty());
}

TEST_F(TouchRoad, HeldTouchMovesThenStaysThenEnds)
{
    Load("0 down 3 10 10\n"
         "1 move 3 15 10\n"
         "1 move 3 20 12\n"
         "3 up 3 20 12\n");
    Frame(0);
    EXPECT_EQ((std::vector<int>{Touch::kBegan}), Phases());
    Frame(1);
    ASSERT_EQ((std::vector<int>{Touch::kMoved}), Phases());
    // Two moves in one frame report the sum.
    EXPECT_EQ(Vector2f(10, -2), m_Input->GetTouches()[0].deltaPosition);
    Frame(2);
    EXPECT_EQ((std::vector<int>{Touch::kStationary}), Phases());
    EXPECT_EQ(Vector2f(0, 0), m_Input->GetTouches()[0].deltaPosition);
    Frame(3);
    EXPECT_EQ((std::vector<int>{Touch::kEnded}), Phases());
    Frame(4);
    EXPECT_TRUE(Phases().empty());
}

// A press that moves within the frame it came down in (a fast drag of the
// window's mouse) begins where it came down and moves in the next frame;
// one that also lets go ends there in the frame after.
TEST_F(TouchRoad, PressMovedInItsFirstFrameBeginsWhereItCameDown)
{
    Load("0 down 0 100 100\n"
         "0 move 0 120 80\n"
         "0 move 0 140 60\n"
         "2 down 1 10 10\n"
         "2 move 1 30 10\n"
         "2 up 1 30 10\n");
    Frame(0);
    ASSERT_EQ((std::vector<int>{Touch::kBegan}), Phases());
    EXPECT_EQ(Vector2f(100, 380), m_Input->GetTouches()[0].position);
    Frame(1);
    ASSERT_EQ((std::vector<int>{Touch::kMoved}), Phases());
    EXPECT_EQ(Vector2f(140, 420), m_Input->GetTouches()[0].position);
    EXPECT_EQ(Vector2f(40, 40), m_Input->GetTouches()[0].deltaPosition);
    Frame(2);
    ASSERT_EQ((std::vector<int>{Touch::kStationary, Touch::kBegan}), Phases());
    EXPECT_EQ(Vector2f(10, 470), m_Input->GetTouches()[1].position);
    Frame(3);
    ASSERT_EQ((std::vector<int>{Touch::kStationary, Touch::kEnded}), Phases());
    EXPECT_EQ(Vector2f(30, 470), m_Input->GetTouches()[1].position);
}

// The GUI gets the emulated mouse as pointer events, its y from the top: the
// first frame's move (a drag, the button being down) and the press; the
// release, then a release far away so that nothing stays under the pointer.
TEST_F(TouchRoad, TapReachesTheGUIAsPressAndReleases)
{
    DestroyGUIEventRouter();
    Load("0 tap 0 100 30\n");
    Frame(0);
    Frame(1);
    struct Expected
    {
        int type;
        float x, y;
    };
    const float far = std::numeric_limits<float>::max();
    const Expected expected[] = {{kGUIMouseDrag, 100, 30}, {kGUIMouseDown, 100, 30}, {kGUIMouseUp, 100, 30}, {kGUIMouseUp, far, far}};
    const std::deque<InputEventRecord>& events = GUIEventRouterInstance().GetQueuedEvents();
    ASSERT_EQ(4u, events.size());
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(expected[i].type, events[i].type) << i;
        EXPECT_EQ(Vector2f(expected[i].x, expected[i].y), events[i].mousePosition) << i;
        EXPECT_EQ(0, events[i].button) << i;
        EXPECT_EQ(1.0f, events[i].pressure) << i;
        EXPECT_EQ(1, events[i].clickCount) << i;
    }
    DestroyGUIEventRouter();
}

// A second finger down drags with button bit 0 set; the second button's
// press and release follow the first's.
TEST_F(TouchRoad, SecondFingerDragsWithTheSecondButton)
{
    DestroyGUIEventRouter();
    Load("0 down 0 100 100\n0 down 1 200 300\n1 move 1 220 300\n2 up 0 100 100\n2 up 1 220 300\n");
    Frame(0);
    Frame(1);
    Frame(2);
    std::vector<std::pair<int, int>> seen;
    for (const InputEventRecord& event : GUIEventRouterInstance().GetQueuedEvents())
        seen.push_back({event.type, event.button});
    const std::vector<std::pair<int, int>> expected = {
        {kGUIMouseDrag, 1}, {kGUIMouseDown, 0}, {kGUIMouseDown, 1}, // both fingers land
        {kGUIMouseDrag, 1},                                         // the second moves
        {kGUIMouseUp, 0}, {kGUIMouseUp, 0}, {kGUIMouseUp, 1}, {kGUIMouseUp, 0}};
    EXPECT_EQ(expected, seen);
    DestroyGUIEventRouter();
}

TEST_F(TouchRoad, TwoFingersPressTwoButtonsAtTheirMidpoint)
{
    Load("0 down 0 100 100\n0 down 1 200 300\n1 up 0 100 100\n1 up 1 200 300\n");
    Frame(0);
    EXPECT_EQ(2u, Phases().size());
    EXPECT_TRUE(m_Input->GetMouseButton(0));
    EXPECT_TRUE(m_Input->GetMouseButton(1));
    EXPECT_EQ(Vector2f(150, 280), m_Input->GetMousePosition());
    Frame(1);
    EXPECT_EQ((std::vector<int>{Touch::kEnded, Touch::kEnded}), Phases());
    EXPECT_FALSE(m_Input->GetMouseButton(0));
    EXPECT_FALSE(m_Input->GetMouseButton(1));
}

TEST_F(TouchRoad, SeventeenthFingerIsIgnored)
{
    std::string text;
    for (int finger = 0; finger < 17; ++finger)
        text += "0 down " + std::to_string(finger) + " 1 1\n";
    Load(text.c_str());
    Frame(0);
    EXPECT_EQ(16u, Phases().size());
}

TEST_F(TouchRoad, TouchMissingFromTheEventIsCancelledAsStale)
{
    LogCapture log;
    PlatformTouch forgotten;
    forgotten.phase = 0;
    HostTouchesBegan(PlatformTouchSet(1, &forgotten), PlatformTouchSet(1, &forgotten));
    UpdateTouchFrame();
    PlatformTouch other;
    other.phase = 0;
    HostTouchesBegan(PlatformTouchSet(1, &other), PlatformTouchSet(1, &other));
    EXPECT_EQ(1u, log.Count(kError));
    EXPECT_EQ(1, GetActiveTouchCount());
}

// The window's mouse is finger 0; typed text goes to the open keyboard.
TEST_F(TouchRoad, WindowMouseAndTextReachTouchesAndKeyboard)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    DisplayWindow window;
    ASSERT_TRUE(window.Open(320, 480));
    SDL_Event event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 40;
    event.button.y = 80;
    SDL_PushEvent(&event);
    m_Input->NextFrame();
    ASSERT_TRUE(window.PumpEvents(*m_App));
    UpdateTouchFrame();
    ASSERT_EQ((std::vector<int>{Touch::kBegan}), Phases());
    EXPECT_EQ(Vector2f(40, 400), m_Input->GetTouches()[0].position);

    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    m_Input->NextFrame();
    ASSERT_TRUE(window.PumpEvents(*m_App));
    UpdateTouchFrame();
    EXPECT_EQ((std::vector<int>{Touch::kEnded}), Phases());

    OnScreenKeyboard keyboard("", 0, true, false, false, false, "");
    window.PumpEvents(*m_App); // starts text input for the open keyboard
    SDL_Event text = {};
    text.type = SDL_TEXTINPUT;
    strcpy(text.text.text, "Ada");
    SDL_PushEvent(&text);
    SDL_Event enter = {};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&enter);
    window.PumpEvents(*m_App);
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_EQ("Ada", keyboard.GetText());

    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.PumpEvents(*m_App));
}

TEST(HostOrientation, LandscapeSwapsWidthAndHeight)
{
    HostSetScreenSurfaceSize(320, 480);
    HostSetOrientation(1);
    HostSetOrientation(3);
    EXPECT_EQ(480, HostScreenWidthPixels());
    EXPECT_EQ(320, HostScreenHeightPixels());
    HostSetOrientation(4); // still landscape
    EXPECT_EQ(480, HostScreenWidthPixels());
    HostSetOrientation(5); // auto-rotation keeps the size
    EXPECT_EQ(480, HostScreenWidthPixels());
    HostSetOrientation(6); // not an orientation
    EXPECT_EQ(5, HostCurrentOrientation());
    HostSetOrientation(2);
    EXPECT_EQ(320, HostScreenWidthPixels());
    EXPECT_EQ(480, HostScreenHeightPixels());
}

TEST(HostOrientation, InterfaceOrientationsAndEnableBits)
{
    const int cases[][3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {0, 1, 1}, {7, 1, 1}};
    for (const auto& c : cases)
    {
        int bit = 0;
        EXPECT_EQ(c[1], HostOrientationFromInterface(c[0], &bit)) << c[0];
        EXPECT_EQ(c[2], bit) << c[0];
    }
    const int settings[][2] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 5}, {5, 0}, {-1, 0}};
    for (const auto& s : settings)
        EXPECT_EQ(s[1], OrientationFromDefaultScreenOrientation(s[0])) << s[0];

    HostSetOrientationEnabled(1, true);
    HostSetOrientationEnabled(8, true);
    HostSetOrientationEnabled(2, false);
    HostSetOrientationEnabled(4, false);
    EXPECT_EQ(2 | 16, SupportedInterfaceOrientations());
    HostSetRequestedOrientation(5);
    EXPECT_TRUE(ShouldAutorotateToInterfaceOrientation(4));
    EXPECT_FALSE(ShouldAutorotateToInterfaceOrientation(3));
    HostSetRequestedOrientation(3);
    EXPECT_TRUE(ShouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(ShouldAutorotateToInterfaceOrientation(4));
}

// The root controller tells observers before and after the platform turns
// the interface; the views do not animate in between while the launch
// picture shows or the player does not leave rotation to the platform.
TEST(HostOrientation, RotationNotificationsAroundAPlatformTurn)
{
    std::vector<std::string> seen;
    AddViewNotificationObserver([&seen](const std::string& name, int orientation) {
        seen.push_back(name + " " + std::to_string(orientation) + (AreViewAnimationsEnabled() ? " animated" : ""));
    });
    HostSetScreenSurfaceSize(320, 480);
    HostSetOrientation(1);
    CreateLaunchView(320, 480, -1);
    WillRotateToInterfaceOrientation(3);
    DidRotateFromInterfaceOrientation(1);
    RemoveLaunchView();
    RemoveViewNotificationObservers();
    const std::vector<std::string> expected = {"kOrdelViewWillRotate 3 animated", "kOrdelViewDidRotate 3 animated"};
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(3, HostCurrentOrientation());
    EXPECT_EQ(480, HostScreenWidthPixels());
    WillRotateToInterfaceOrientation(1);
    EXPECT_FALSE(AreViewAnimationsEnabled());
    DidRotateFromInterfaceOrientation(3);
    EXPECT_TRUE(AreViewAnimationsEnabled());
    EXPECT_EQ(320, HostScreenWidthPixels());
}

TEST(LaunchImage, NameFromScreenDeviceAndSupportedOrientations)
{
    const struct
    {
        bool iPad;
        float height, scale;
        bool portrait, landscape;
        int code;
        const char* name;
    } cases[] = {
        {false, 568, 2, true, true, 1, "Default-568h@2x"},
        {false, 480, 2, true, true, 1, "Default@2x"},
        {false, 480, 1, true, true, 3, "Default"},
        {true, 1024, 1, true, true, 1, "Default-Portrait"},
        {true, 1024, 1, true, true, 4, "Default-Landscape"},
        {true, 1024, 2, true, false, 3, "Default-Portrait@2x"}, // no landscape: the portrait picture
        {true, 1024, 2, false, true, 1, "Default-Landscape@2x"}, // landscape only: even for a portrait code
    };
    for (const auto& c : cases)
    {
        LaunchImageDevice device;
        device.iPad = c.iPad;
        device.screenHeightPoints = c.height;
        device.screenScale = c.scale;
        device.portraitSupported = c.portrait;
        device.landscapeSupported = c.landscape;
        EXPECT_EQ(c.name, LaunchImageName(c.code, device)) << c.name;
    }
}

// The launch view stays upright on the device while the interface turns:
// landscape codes turn it by the other landscape code's rotation about the
// landscape view's centre.
TEST(LaunchImage, ViewTurnsUprightAndGoesAtRunLoopPreparation)
{
    CreateLaunchView(320, 480, 1);
    EXPECT_TRUE(GetActivityIndicator().exists);
    EXPECT_EQ(1, GetActivityIndicator().style);
    const struct
    {
        int code, transform;
        float cx, cy;
    } cases[] = {{1, 1, 160, 240}, {2, 2, 160, 240}, {3, 4, 240, 160}, {4, 3, 240, 160}};
    for (const auto& c : cases)
    {
        TurnLaunchViewUpright(c.code, 320, 480);
        EXPECT_EQ(c.transform, GetLaunchView().transform) << c.code;
        EXPECT_FLOAT_EQ(c.cx, GetLaunchView().centerX) << c.code;
        EXPECT_FLOAT_EQ(c.cy, GetLaunchView().centerY) << c.code;
        EXPECT_FLOAT_EQ(320, GetLaunchView().boundsWidth);
    }
    CentreActivityIndicator(480, 320);
    EXPECT_FLOAT_EQ(240, GetActivityIndicator().centerX);
    RemoveLaunchView();
    EXPECT_FALSE(GetLaunchView().exists);
    EXPECT_FALSE(GetActivityIndicator().exists);
    CreateLaunchView(320, 480, -1);
    EXPECT_FALSE(GetActivityIndicator().exists); // a negative style: no indicator
    RemoveLaunchView();
}

TEST(Location, HeadingFollowsTheScreenOrientationWhileTheCompassIsOn)
{
    ResetLocationService();
    LocationDidUpdateHeading(10.0f, 20.0f, 1, 2, 3, 5.0, 4);
    EXPECT_EQ(kLocationStopped, GetHeadingStatus()); // the compass is off: nothing taken
    EXPECT_FLOAT_EQ(0.0f, GetLastHeading().magneticHeading);
    SetCompassEnabled(true);
    EXPECT_EQ(kLocationInitializing, GetHeadingStatus());
    const struct
    {
        int orientation;
        float magnetic;
    } cases[] = {{1, 10.0f}, {2, 190.0f}, {3, 100.0f}, {4, 280.0f}};
    for (const auto& c : cases)
    {
        LocationDidUpdateHeading(10.0f, 20.0f, 1, 2, 3, 5.0, c.orientation);
        EXPECT_FLOAT_EQ(c.magnetic, GetLastHeading().magneticHeading) << c.orientation;
        EXPECT_FLOAT_EQ(std::fmod(c.magnetic + 10.0f, 360.0f), GetLastHeading().trueHeading) << c.orientation;
    }
    EXPECT_EQ(kLocationRunning, GetHeadingStatus());
    SetCompassEnabled(false);
    EXPECT_EQ(kLocationStopped, GetHeadingStatus());
    ResetLocationService();
}

// A reading's date moves on with the engine's clock (frames, headless).
TEST(Location, TimestampsFollowTheEnginesClock)
{
    SetMonotonicSecondsOverride(1000.0);
    const double first = LocationTimestampNow();
    SetMonotonicSecondsOverride(1002.5);
    const double later = LocationTimestampNow();
    ClearMonotonicSecondsOverride();
    EXPECT_NEAR(2.5, later - first, 1e-5);
    EXPECT_GT(first, 1.2e9) << "seconds since 1970";
}

// Readings are taken only between Start and Stop; Start waits for the first
// reading (a fixed position answers at once); a failure keeps the readings.
TEST(Location, ReadingsFollowStartStopAndFailure)
{
    ResetLocationService();
    ClearFixedLocation();
    LocationDidUpdate(LocationRecord{1.0, 10.0f, 20.0f, 0, 5, 5});
    EXPECT_EQ(kLocationStopped, GetLocationStatus());
    EXPECT_FLOAT_EQ(0.0f, GetLastLocation().latitude);
    LocationDidFail();
    EXPECT_EQ(kLocationStopped, GetLocationStatus()); // a stopped source does not fail

    StartLocationUpdates(50.0f, 5.0f);
    EXPECT_EQ(kLocationInitializing, GetLocationStatus());
    EXPECT_FLOAT_EQ(50.0f, GetLocationDesiredAccuracy());
    LocationDidUpdate(LocationRecord{100.0, 48.5f, 9.0f, 300.0f, 10.0f, 5.0f});
    EXPECT_EQ(kLocationRunning, GetLocationStatus());
    LocationDidFail();
    EXPECT_EQ(kLocationFailed, GetLocationStatus());
    EXPECT_FLOAT_EQ(48.5f, GetLastLocation().latitude); // a failure keeps the last reading
    StopLocationUpdates();
    LocationDidUpdate(LocationRecord{101.0, 1.0f, 2.0f, 0, 5, 5});
    EXPECT_FLOAT_EQ(48.5f, GetLastLocation().latitude); // stopped: not taken

    const struct
    {
        const char* text;
        bool valid;
    } fixed[] = {{"51.5,-0.12", true}, {"-33.9,151.2,58", true}, {"91,0", false},  {"0,181", false},
                 {"1", false},         {"1,2,3,4", false},        {"1,x", false}, {"nan,0", false}};
    for (const auto& f : fixed)
        EXPECT_EQ(f.valid, SetFixedLocationFromText(f.text)) << f.text;
    ASSERT_TRUE(SetFixedLocationFromText("-33.9,151.2,58"));
    StartLocationUpdates(10.0f, 10.0f);
    EXPECT_EQ(kLocationRunning, GetLocationStatus());
    EXPECT_FLOAT_EQ(-33.9f, GetLastLocation().latitude);
    EXPECT_FLOAT_EQ(58.0f, GetLastLocation().altitude);
    EXPECT_GT(GetLastLocation().timestamp, 1.5e9); // seconds since 1970
    ClearFixedLocation();
    ResetLocationService();
}

TEST(Keyboard, TypedTextDoneAndReopen)
{
    OnScreenKeyboard first("", 0, true, false, false, false, "name");
    EXPECT_FALSE(IsKeyboardDone());
    KeyboardDidShow(0, 264, 320, 216);
    EXPECT_TRUE(IsKeyboardVisible());
    KeyboardControlSetText("Ada");
    EXPECT_EQ("Ada", first.GetText()); // typed, before Done
    KeyboardDidChangeFrame(0, 480, 320, 216, 480);
    EXPECT_FALSE(IsKeyboardVisible()); // moved off screen, still open
    EXPECT_FALSE(IsKeyboardDone());
    KeyboardControlDone();
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_EQ("Ada", first.GetText());

    OnScreenKeyboard second("x", 0, true, true, false, false, "");
    EXPECT_FALSE(IsKeyboardDone());
    OnScreenKeyboard third("y", 0, true, false, false, false, ""); // closes the second first
    EXPECT_FALSE(IsKeyboardDone());
    EXPECT_EQ("y", third.GetText());
    KeyboardControlSetText("typed");
    KeyboardControlCancel();
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_TRUE(WasKeyboardCanceled());
    EXPECT_EQ("y", third.GetText()); // put away without Done: the typed text is not taken
    DestroyKeyboardController();
}

// The controls sit just above the keyboard: the one-line field's toolbar
// (moved up by what the application frame lacks of the screen) with the
// field 86 points narrower than the keyboard, or the multi-line view above
// its toolbar, 75 points high above 300 DPI and 100 below.
TEST(Keyboard, ControlsArePlacedAboveThePlatformKeyboard)
{
    DestroyKeyboardController();
    CreateKeyboardController();
    EXPECT_FLOAT_EQ(480, GetKeyboardControls().textField.width);
    EXPECT_TRUE(GetKeyboardControls().fieldToolbar.hidden);
    const struct
    {
        bool multiline;
        float dpi, frameHeight;
        int deviceOrientation;
        float toolbarY, viewY, viewHeight, fieldWidth;
    } cases[] = {
        {false, 163, 480, 1, 216, 0, 0, 234},
        {false, 163, 460, 3, 236, 0, 0, 234}, // a 20-point status bar in a landscape device orientation
        {true, 163, 480, 1, 216, 116, 100, 0},
        {true, 326, 480, 1, 216, 141, 75, 0},
    };
    for (const auto& c : cases)
    {
        KeyboardScreen screen;
        screen.dpi = c.dpi;
        screen.screenWidth = screen.applicationFrameWidth = 320;
        screen.screenHeight = 480;
        screen.applicationFrameHeight = c.frameHeight;
        screen.deviceOrientation = c.deviceOrientation;
        SetKeyboardScreen(screen);
        OnScreenKeyboard keyboard("", 4, false, c.multiline, true, true, "pin");
        const KeyboardControls& controls = GetKeyboardControls();
        EXPECT_EQ(4, controls.keyboardType);
        EXPECT_EQ(1, controls.autocorrectionType);
        EXPECT_TRUE(controls.secureTextEntry);
        EXPECT_EQ(1, controls.keyboardAppearance);
        EXPECT_TRUE(controls.inGLView && controls.firstResponder);
        EXPECT_FALSE(IsKeyboardVisible());
        UpdatePlatformKeyboard(320, 480); // the platform keyboard comes up across the bottom
        ASSERT_TRUE(IsKeyboardVisible());
        EXPECT_FLOAT_EQ(264, GetKeyboardArea().y);
        EXPECT_FLOAT_EQ(216, GetKeyboardArea().height);
        const KeyboardControlFrame& toolbar = c.multiline ? controls.viewToolbar : controls.fieldToolbar;
        EXPECT_FALSE(toolbar.hidden);
        EXPECT_FLOAT_EQ(c.toolbarY, toolbar.y) << c.multiline << c.dpi;
        EXPECT_FLOAT_EQ(320, toolbar.width);
        EXPECT_FLOAT_EQ(48, toolbar.height);
        if (c.multiline)
        {
            EXPECT_FALSE(controls.textView.hidden);
            EXPECT_FLOAT_EQ(c.viewY, controls.textView.y);
            EXPECT_FLOAT_EQ(c.viewHeight, controls.textView.height);
        }
        else
        {
            EXPECT_EQ("pin", controls.placeholder);
            EXPECT_FLOAT_EQ(c.fieldWidth, controls.textField.width);
        }
        UpdatePlatformKeyboard(480, 320); // the view turned: the keyboard follows
        EXPECT_FLOAT_EQ(158, GetKeyboardArea().y);
        EXPECT_FLOAT_EQ(480, GetKeyboardArea().width);
        keyboard.SetActive(false);
        EXPECT_TRUE(toolbar.hidden);
        EXPECT_FALSE(controls.inGLView);
        EXPECT_FLOAT_EQ(0, GetKeyboardArea().height);
    }
    DestroyKeyboardController();
}

TEST(NativeEntries, NamedEntriesResolve)
{
    EXPECT_EQ(35, GetNativeEntryPointCount());
    EXPECT_NE(nullptr, LookupNativeEntryPoint("FacebookLogin"));
    EXPECT_NE(nullptr, LookupNativeEntryPoint("SetStreamPaused"));
    EXPECT_NE(nullptr, LookupNativeEntryPoint("_CanTweet"));
    EXPECT_EQ(nullptr, LookupNativeEntryPoint("NotAnEntry"));
    EXPECT_EQ(nullptr, LookupNativeEntryPoint(nullptr));
}
} // namespace
