// The widget kit in the player: widgets made by the test game's scripts in a
// builder-made level are batched, clipped and drawn, and touches delivered
// through the shell reach them through the input camera.

#include "Managed/Game/Tests/WidgetTestWorld.h"

#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/ImageConversion.h"

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

namespace
{
// The player keeps its preferences in a user folder of this process's own.
class WidgetEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_FALSE(m_UserFolder.Path().empty());
        setenv("ORDEL_USER_FOLDER", m_UserFolder.Path().c_str(), 1);
        ASSERT_TRUE(WidgetWorld::Start(WIDGET_TEST_DATA));
    }

private:
    TempFolder m_UserFolder;
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

std::string Text(MonoObject* result)
{
    return result != nullptr ? ScriptingStringToString(reinterpret_cast<MonoString*>(result)) : std::string();
}

bool Bool(MonoObject* result)
{
    return result != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
}

MonoObject* Case(const char* name)
{
    return RunTestCase(TestGameClass("WidgetCases"), name, nullptr);
}

MonoObject* Case(const char* name, bool flag)
{
    MonoBoolean value = flag;
    void* arguments[] = {&value};
    return RunTestCase(TestGameClass("WidgetCases"), name, arguments);
}

MonoObject* Case(const char* name, int number)
{
    void* arguments[] = {&number};
    return RunTestCase(TestGameClass("WidgetCases"), name, arguments);
}

MonoObject* Case(const char* name, const char* text)
{
    void* arguments[] = {mono_string_new(mono_domain_get(), text)};
    return RunTestCase(TestGameClass("WidgetCases"), name, arguments);
}

MonoObject* Case(const char* name, const char* text, bool flag)
{
    MonoBoolean value = flag;
    void* arguments[] = {mono_string_new(mono_domain_get(), text), &value};
    return RunTestCase(TestGameClass("WidgetCases"), name, arguments);
}

bool Near(const WidgetWorld::Pixel& p, int r, int g, int b, int tolerance = 8)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

std::string Describe(const WidgetWorld::Pixel& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class WidgetKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Case("Reset");
        // No click of an earlier test is recent enough to pair with a new one.
        WidgetWorld::Wait(1.0);
        WidgetWorld::Frames(1);
        DrainTestGameLog();
    }
    void TearDown() override
    {
        Case("Reset");
        WidgetWorld::Frames(1);
        DrainTestGameLog();
    }
};

TEST_F(WidgetKit, SpriteAndLabelOfOneMaterialDrawInOneCallSpriteFirst)
{
    Case("SpriteAndLabel", true);
    WidgetWorld::Frames(2);
    // The sprite's quad and the label's two glyphs, the depth-2 sprite first.
    EXPECT_EQ("1|12", Text(Case("DescribeDrawCalls")));
    EXPECT_TRUE(Bool(Case("FirstQuadIs", "Button")));
    // The sprite shows the middle of the button image where it was placed.
    const WidgetWorld::Pixel middle = WidgetWorld::PixelAt(92, 206);
    EXPECT_TRUE(Near(middle, 190, 196, 226)) << Describe(middle);

    // The label drawn with a material of its own batches apart.
    Case("SpriteAndLabel", false);
    WidgetWorld::Frames(2);
    const std::string calls = Text(Case("DescribeDrawCalls"));
    EXPECT_EQ("2", calls.substr(0, 1)) << calls;
}
} // namespace

namespace
{
// A clipped panel leaves out the widget wholly outside its rectangle and cuts
// the one across its edge where the rectangle ends, for each clipping shader.
// A widget hidden, destroyed or shown again leaves the panel and comes back
// in its place by depth, and the panel draws exactly the widgets it has.
TEST_F(WidgetKit, WidgetsLeaveAndRejoinThePanelInDepthOrder)
{
    Case("ThreeSprites");
    WidgetWorld::Frames(2);
    EXPECT_EQ("Button,Knob,Back", Text(Case("DescribeWidgets")));
    EXPECT_EQ("1|12", Text(Case("DescribeDrawCalls")));

    const struct
    {
        const char* step;
        const char* widget;
        bool shown;
        const char* widgets;
        const char* drawCalls;
    } steps[] = {
        {"SetWidgetShown", "Knob", false, "Button,Back", "1|8"},
        {"SetWidgetShown", "Button", false, "Back", "1|4"},
        {"SetWidgetShown", "Knob", true, "Knob,Back", "1|8"},
        {"DestroyWidget", "Back", false, "Knob", "1|4"},
        {"SetWidgetShown", "Button", true, "Button,Knob", "1|8"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::string(step.step) + " " + step.widget);
        if (std::string(step.step) == "SetWidgetShown")
            Case(step.step, step.widget, step.shown);
        else
            Case(step.step, step.widget);
        WidgetWorld::Frames(2);
        EXPECT_EQ(step.widgets, Text(Case("DescribeWidgets")));
        EXPECT_EQ(step.drawCalls, Text(Case("DescribeDrawCalls")));
    }
    EXPECT_TRUE(Bool(Case("FirstQuadIs", "Button")));
}

TEST_F(WidgetKit, ClippedPanelCutsItsWidgetsToItsRectangle)
{
    for (int mode : {1, 2, 3})
    {
        Case("ClippedPanel", mode);
        WidgetWorld::Frames(2);
        EXPECT_EQ("1|4", Text(Case("ClippedVertexCount"))) << "mode " << mode;
        // The straddling sprite spans x 0..100 of a rectangle reaching to 50
        // (screen x 160..260, the rectangle to 210), y 20..-20 (screen 220..260).
        const WidgetWorld::Pixel inside = WidgetWorld::PixelAt(180, 240);
        const WidgetWorld::Pixel cut = WidgetWorld::PixelAt(240, 240);
        EXPECT_TRUE(Near(inside, 255, 255, 255)) << "mode " << mode << " " << Describe(inside);
        EXPECT_TRUE(Near(cut, 0, 0, 0)) << "mode " << mode << " " << Describe(cut);
    }
}

// Touches through the shell's view reach the widget under them: press,
// release, select and click; the other button hears nothing.
TEST_F(WidgetKit, TouchPressesReleasesAndClicksTheWidgetUnderIt)
{
    Case("Buttons", false);
    WidgetWorld::Frames(2);
    DrainTestGameLog();
    WidgetWorld::Input("down 0 100 240");
    WidgetWorld::Frames(1);
    EXPECT_EQ("Left:press True", DrainTestGameLog());
    WidgetWorld::Input("up 0 100 240");
    WidgetWorld::Frames(1);
    EXPECT_EQ("Left:press False|Left:select True|Left:click", DrainTestGameLog());
    EXPECT_EQ("Left", Text(Case("Selection")));

    // Pressing the other button takes the selection away first.
    WidgetWorld::Input("down 0 260 240");
    WidgetWorld::Frames(1);
    EXPECT_EQ("Right:press True|Left:select False", DrainTestGameLog());
    // Released over the first: a drop there, no click.
    WidgetWorld::Input("move 0 100 240\nup 0 100 240");
    WidgetWorld::Frames(1);
    EXPECT_EQ("Right:drag -160,0|Right:press False|Left:drop Right", DrainTestGameLog());
}

// A tap reaches a clipped panel's button only where the panel shows it: a
// button its clip rectangle cuts away is passed through to what lies behind.
TEST_F(WidgetKit, TapsPassThroughWhatAClippedPanelCutsAway)
{
    Case("ClippedButtons");
    WidgetWorld::Frames(2);
    DrainTestGameLog();
    const struct
    {
        int y;
        const char* clicked;
    } cases[] = {
        {210, "Straddling"}, // level y 30: the shown part
        {185, ""},           // level y 55: the cut-away part, nothing behind
        {320, "Behind"},     // level y -80: "Hidden" is cut away over "Behind"
    };
    for (const auto& c : cases)
    {
        WidgetWorld::Input("down 0 160 " + std::to_string(c.y));
        WidgetWorld::Frames(1);
        WidgetWorld::Input("up 0 160 " + std::to_string(c.y));
        WidgetWorld::Frames(1);
        const std::string log = DrainTestGameLog();
        if (*c.clicked == 0)
        {
            // (The earlier tap's selection may be dropped; nothing is pressed.)
            EXPECT_EQ(std::string::npos, log.find(":press")) << "y " << c.y << ": " << log;
            continue;
        }
        EXPECT_EQ(std::string(c.clicked) + ":press True", log.substr(0, log.find('|'))) << "y " << c.y << ": " << log;
        EXPECT_NE(std::string::npos, log.find(std::string(c.clicked) + ":click")) << "y " << c.y << ": " << log;
    }
}

// Check toggles of one group are radio buttons: a click checks one, which
// unchecks the other, each telling its receiver; clicking the checked one
// again changes nothing (a group keeps one checked); the check marks fade.
TEST_F(WidgetKit, ToggleOfAGroupChecksOneAndUnchecksTheOther)
{
    Case("Toggles");
    WidgetWorld::Frames(2);
    EXPECT_EQ("100|0", Text(Case("CheckMarks")));
    DrainTestGameLog();
    auto tapSecond = [] {
        WidgetWorld::Input("down 0 260 240");
        WidgetWorld::Frames(1);
        WidgetWorld::Input("up 0 260 240");
        WidgetWorld::Frames(1);
    };
    tapSecond();
    const std::string log = DrainTestGameLog();
    EXPECT_NE(std::string::npos, log.find("Second:click|First:checked False|Second:checked True")) << log;
    WidgetWorld::Frames(20);
    EXPECT_EQ("0|100", Text(Case("CheckMarks")));

    WidgetWorld::Wait(1.0);
    tapSecond();
    EXPECT_EQ(std::string::npos, DrainTestGameLog().find("checked")) << "the group keeps its one checked toggle";
    EXPECT_EQ("0|100", Text(Case("CheckMarks")));
}

// A second tap less than 0.25 s after a click is a double-click; one after
// that window is a click alone.
TEST_F(WidgetKit, SecondTapWithinTheWindowIsADoubleClick)
{
    Case("Buttons", false);
    WidgetWorld::Frames(2);
    auto tap = [] {
        WidgetWorld::Input("down 0 100 240");
        WidgetWorld::Frames(1, 0.02);
        WidgetWorld::Input("up 0 100 240");
        WidgetWorld::Frames(1, 0.02);
    };
    tap();
    DrainTestGameLog();
    WidgetWorld::Wait(0.15);
    tap();
    EXPECT_EQ("Left:press True|Left:press False|Left:click|Left:double-click", DrainTestGameLog());
    WidgetWorld::Wait(0.3);
    tap();
    EXPECT_EQ("Left:press True|Left:press False|Left:click", DrainTestGameLog());
}

// With a press that lets clicks stand only until the pointer moves, a touch
// moved within the slop (the larger of 40 pixels and a tenth of the screen's
// height: 48) still clicks; moved beyond it, it drags and does not click.
TEST_F(WidgetKit, TouchMovedWithinTheSlopStillClicks)
{
    Case("Buttons", true);
    WidgetWorld::Frames(2);
    const struct
    {
        int moveTo;
        const char* log;
    } cases[] = {
        {100, "Left:press True|Left:drag 30,0|Left:press False|Left:select True|Left:click"},
        {130, "Left:press True|Left:drag 60,0|Left:press False"},
    };
    for (const auto& c : cases)
    {
        WidgetWorld::Input("down 0 70 240");
        WidgetWorld::Frames(1);
        WidgetWorld::Input("move 0 " + std::to_string(c.moveTo) + " 240");
        WidgetWorld::Frames(1);
        WidgetWorld::Input("up 0 " + std::to_string(c.moveTo) + " 240");
        WidgetWorld::Frames(1);
        EXPECT_EQ(c.log, DrainTestGameLog()) << c.moveTo;
        WidgetWorld::Wait(1.0);
    }
}
} // namespace

namespace
{
// Exceptions thrown by scripts reach the log's callback, not its message hook.
std::vector<std::string> gExceptions;
void CollectException(const std::string& condition, const std::string&, int type)
{
    if (type == 4)
        gExceptions.push_back(condition);
}

struct ExceptionWatch
{
    ExceptionWatch()
    {
        gExceptions.clear();
        SetLogCallback(&CollectException, false);
    }
    ~ExceptionWatch() { SetLogCallback(nullptr, false); }
};

bool Logged(const LogCapture& log, const std::string& part)
{
    for (const LogEntry& entry : log.Entries())
        if (entry.message.find(part) != std::string::npos)
            return true;
    return false;
}

// Bad input draws nothing for the element, says so, and throws nothing into
// the frame: a sprite naming no atlas entry, a font without glyphs.
TEST_F(WidgetKit, MissingSpriteAndEmptyFontDrawNothingForTheirWidget)
{
    ExceptionWatch exceptions;
    {
        LogCapture log;
        Case("MissingSprite");
        WidgetWorld::Frames(3);
        EXPECT_EQ("1|4", Text(Case("DescribeDrawCalls")));
        EXPECT_TRUE(Logged(log, "names \"NoSuchSprite\", which its atlas \"Atlas\" does not hold; it is not drawn"));
    }
    {
        LogCapture log;
        Case("EmptyFont");
        WidgetWorld::Frames(3);
        EXPECT_EQ("1|4", Text(Case("DescribeDrawCalls")));
        EXPECT_TRUE(Logged(log, "has no glyphs; its text is not drawn"));
    }
    EXPECT_TRUE(gExceptions.empty()) << gExceptions.front();
}

// A panel scaled to nothing has no panel space: its draw calls go, with a
// warning, and come back when it has a size again.
TEST_F(WidgetKit, ZeroSizedPanelDrawsNothingUntilItHasASize)
{
    ExceptionWatch exceptions;
    Case("SizedPanel");
    WidgetWorld::Frames(2);
    ASSERT_EQ(1, *static_cast<int*>(mono_object_unbox(Case("SizedDrawCalls"))));
    LogCapture log;
    Case("ScalePanel", 0);
    WidgetWorld::Frames(2);
    EXPECT_EQ(0, *static_cast<int*>(mono_object_unbox(Case("SizedDrawCalls"))));
    EXPECT_TRUE(Logged(log, "\"UI/Sized\" has no size (a zero scale); its widgets are not drawn"));
    Case("ScalePanel", 1);
    WidgetWorld::Frames(2);
    EXPECT_EQ(1, *static_cast<int*>(mono_object_unbox(Case("SizedDrawCalls"))));
    EXPECT_TRUE(gExceptions.empty()) << gExceptions.front();
}

// Language files: "key = text" lines, the space around key and text removed;
// the text keeps further '='; a line with nothing after its '=' adds
// nothing (and is reported), one with only spaces an empty text; control
// bytes, empty lines and comments are skipped; other lines without an entry
// are reported and skipped; a key given twice keeps its later text.
TEST_F(WidgetKit, LanguageLinesParseIntoKeysAndTexts)
{
    const struct
    {
        const char* text;
        const char* table;
        bool reported;
    } cases[] = {
        {"Key   =   Text  ", "Key=Text", false},
        {"Sum = a = b", "Sum=a = b", false},
        {"Empty=\nSpaces=   \n", "Spaces=", true},
        {"\r\n\r\n\tx=1\r\n// a comment\r\n# another\r\ny = 2\r\n", "x=1;y=2", false},
        {"=Lead=on", "Lead=on", false},
        {"a=1\nno entry here\nb=2", "a=1;b=2", true},
        {"Twice=first\nTwice=second", "Twice=second", true},
        {"Caf\xc3\xa9 = cr\xc3\xa8me", "Caf\xc3\xa9=cr\xc3\xa8me", false},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(c.table, Text(Case("ParseStrings", c.text))) << c.text;
        EXPECT_EQ(c.reported, Logged(log, "The strings of the test text")) << c.text;
    }
}

// Switching the language reloads the table, tells every interface root, and
// the label shows the new text; a language without a file clears the table
// (keys come back as themselves) and keeps the old language's name.
TEST_F(WidgetKit, LanguageChangeRelabelsLocalizedLabels)
{
    Case("LocalizedLabel");
    WidgetWorld::Frames(1);
    EXPECT_EQ("English|Quit|a = b|Missing|Play", Text(Case("SetLanguage", "English")));
    EXPECT_EQ("French|Quitter|x = y|Missing|Jouer", Text(Case("SetLanguage", "French")));
    EXPECT_EQ("French|Quit|Formula|Missing|Jouer", Text(Case("SetLanguage", "Klingon")));
    EXPECT_EQ("English|Quit|a = b|Missing|Play", Text(Case("SetLanguage", "English")));
}
} // namespace

namespace
{
// Frames until `done` says so, at most 10 s of real time (web requests run on
// the real clock).
template <typename Done>
bool FramesUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        WidgetWorld::Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A texture widget shows an image from a web server: once downloaded the
// image is the widget's texture, the widget takes its pixel size and draws
// it; an address the server does not know leaves the widget without one.
TEST_F(WidgetKit, TextureDownloadShowsTheImageAtItsPixelSize)
{
    std::vector<std::uint8_t> pixels(24 * 12 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = 200;
        pixels[i + 1] = 40;
        pixels[i + 2] = 40;
        pixels[i + 3] = 255;
    }
    std::string png;
    ASSERT_TRUE(EncodeImagePNGToString(ImageView(24, 12, 24 * 4, kTexFormatRGBA32, pixels.data()), png));
    LoopbackHTTPServer server([&png](const LoopbackRequest& request) {
        LoopbackResponse response;
        if (request.target == "/image.png")
            response.body = png;
        else
        {
            response.status = 404;
            response.reason = "Not Found";
        }
        return response;
    });

    Case("Download", server.URL("/image.png").c_str());
    EXPECT_TRUE(FramesUntil([] { return Text(Case("DownloadedWidget")) != "none"; }));
    EXPECT_EQ("24x12|24x12|True", Text(Case("DownloadedWidget")));
    WidgetWorld::Frames(2);
    // The widget's top left is at level (-100, 100): screen (60, 140).
    const WidgetWorld::Pixel shown = WidgetWorld::PixelAt(72, 146);
    EXPECT_TRUE(Near(shown, 200, 40, 40)) << Describe(shown);

    Case("Download", server.URL("/missing.png").c_str());
    EXPECT_TRUE(FramesUntil([&server] { return server.GetRequests().size() == 2; }));
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < settle)
    {
        WidgetWorld::Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ("none", Text(Case("DownloadedWidget")));
}
} // namespace

namespace
{
std::string PlayClip(const char* clipName, int direction, int whenInactive = 0, int afterFinish = 0)
{
    void* arguments[] = {mono_string_new(mono_domain_get(), clipName), &direction, &whenInactive, &afterFinish};
    return Text(RunTestCase(TestGameClass("WidgetCases"), "PlayClip", arguments));
}

// "x|scale y|active|player enabled" of the animated copy.
std::string ClipState()
{
    return Text(Case("ClipState"));
}

int ClipX()
{
    return std::atoi(ClipState().c_str());
}

// The clip player drives "Slide" (x 0 to 100 in one second) by the real
// clock: with no clip name every clip plays ("Lift" too, not only the
// default one); a toggle plays forward, the next backward; each end is
// reported once and switches the player off; playing forward a clip that
// stands at its end starts it from the beginning again.
TEST_F(WidgetKit, ClipPlayerTogglesForwardThenBackward)
{
    Case("Animated", false);
    WidgetWorld::Frames(1);
    DrainTestGameLog();
    const struct
    {
        const char* clip;
        int direction;
        const char* end;
    } plays[] = {{"", 1, "100|2|True|False"},     {"", -1, "0|1|True|False"},     {"Slide", 0, "100|1|True|False"},
                 {"Slide", 0, "0|1|True|False"}, {"Slide", 1, "100|1|True|False"}, {"Slide", 1, "100|1|True|False"}};
    for (const auto& play : plays)
    {
        SCOPED_TRACE(std::string("clip '") + play.clip + "' direction " + std::to_string(play.direction));
        ASSERT_EQ("playing", PlayClip(play.clip, play.direction));
        WidgetWorld::Frames(30);
        const int x = ClipX();
        EXPECT_TRUE(x > 30 && x < 70) << "half way: " << ClipState();
        EXPECT_EQ("", DrainTestGameLog());
        WidgetWorld::Frames(40);
        EXPECT_EQ(play.end, ClipState());
        EXPECT_EQ("Clip:clip done", DrainTestGameLog());
    }
}

// An inactive object is played only when the rule says to activate it; the
// finish rule -1 deactivates the object at the end of a backward play only.
TEST_F(WidgetKit, ClipPlayerKeepsItsInactiveAndFinishRules)
{
    Case("Animated", false);
    WidgetWorld::Frames(1);
    Case("SetClipActive", false);
    EXPECT_EQ("none", PlayClip("Slide", 1, 0, -1));
    WidgetWorld::Frames(70);
    EXPECT_EQ("0|1|False|False", ClipState());

    EXPECT_EQ("playing", PlayClip("Slide", 1, 1, -1));
    WidgetWorld::Frames(70);
    EXPECT_EQ("100|1|True|False", ClipState()) << "a forward play ends active";
    EXPECT_EQ("playing", PlayClip("Slide", -1, 0, -1));
    WidgetWorld::Frames(70);
    EXPECT_EQ("0|1|False|False", ClipState()) << "a backward play ends inactive";
    DrainTestGameLog();
}

// Two clips played ("Lift" ends at half a second, "Slide" at one) report
// the end once, when the last clip ends; the time scale does not slow them.
TEST_F(WidgetKit, ClipPlayerReportsTheEndOnceWhenItsLastClipEnds)
{
    Case("Animated", false);
    WidgetWorld::Frames(1);
    DrainTestGameLog();
    Case("SetTimeScale", 0);
    EXPECT_EQ("playing", PlayClip("Lift", 1));
    EXPECT_EQ("playing", PlayClip("Slide", 1));
    WidgetWorld::Frames(40);
    EXPECT_EQ("2", ClipState().substr(ClipState().find('|') + 1, 1)) << ClipState();
    EXPECT_EQ("", DrainTestGameLog());
    WidgetWorld::Frames(30);
    EXPECT_EQ("100|2|True|False", ClipState());
    EXPECT_EQ("Clip:clip done", DrainTestGameLog());
    Case("SetTimeScale", 1);
}

// An animation trigger on press plays its clip forward while pressed and
// backward on release, and hands its callback to the clip player.
TEST_F(WidgetKit, TriggerAnimationPlaysForwardOnPressAndBackOnRelease)
{
    Case("Animated", true);
    WidgetWorld::Frames(2);
    DrainTestGameLog();
    WidgetWorld::Input("down 0 100 240");
    WidgetWorld::Frames(70);
    EXPECT_EQ("100|1|True|False", ClipState());
    EXPECT_EQ("Clip:clip done", DrainTestGameLog());
    WidgetWorld::Input("up 0 100 240");
    WidgetWorld::Frames(70);
    EXPECT_EQ("0|1|True|False", ClipState());
    EXPECT_EQ("Clip:clip done", DrainTestGameLog());
}
} // namespace

namespace
{
// The idle player puts the idle clip on layer 0 and the clips named like it
// on layer 1, and plays break clips by game time: with one break clip every
// clip length + 5..15 s, with two they alternate, each after its length +
// 2..8 s. Frames of a quarter second, so the gaps hold to that much.
TEST_F(WidgetKit, IdlePlayerPlaysItsBreakClipsNowAndThen)
{
    const struct
    {
        const char* idler;
        const char* layers;
        double minGap, maxGap; // after the short clip (half a second)
    } cases[] = {
        {"IdlerOfOne", "idle:0,idleShort:1", 5.5, 15.5},
        {"Idler", "idle:0,idleLong:1,idleShort:1", 2.5, 9.0},
    };
    for (const auto& c : cases)
    {
        Case("Idler", c.idler);
        WidgetWorld::Frames(1, 0.25);
        std::vector<std::pair<std::string, double>> starts;
        std::string playing;
        for (int frame = 0; frame < 240; ++frame)
        {
            const std::string state = Text(Case("IdleState"));
            EXPECT_EQ(c.layers, state.substr(0, state.find('|'))) << c.idler;
            const std::string now = state.substr(state.find('|') + 1);
            if (!now.empty() && now != playing)
                starts.emplace_back(now, WidgetWorld::Clock());
            playing = now;
            WidgetWorld::Frames(1, 0.25);
        }
        ASSERT_GE(starts.size(), 4u) << c.idler;
        for (size_t i = 1; i < starts.size(); ++i)
        {
            const double gap = starts[i].second - starts[i - 1].second;
            const double length = starts[i - 1].first == "idleLong" ? 0.5 : 0.0; // beyond the short clip's
            EXPECT_GE(gap, c.minGap + length - 0.25) << c.idler << " break " << i;
            EXPECT_LE(gap, c.maxGap + length + 0.25) << c.idler << " break " << i;
            if (std::string(c.idler) == "Idler")
            {
                EXPECT_NE(starts[i].first, starts[i - 1].first) << "break " << i;
            }
        }
    }
}

// A check toggle with an animation plays all its clips forward when checked
// and backward when unchecked (its start plays them back to the beginning).
TEST_F(WidgetKit, CheckToggleWithAnAnimationPlaysItBothWays)
{
    Case("AnimatedToggle");
    WidgetWorld::Frames(70);
    EXPECT_EQ("0|1|True|False", ClipState());
    const char* const ends[] = {"100|2|True|False", "0|1|True|False"};
    for (const char* end : ends)
    {
        WidgetWorld::Wait(1.0);
        WidgetWorld::Input("down 0 100 240");
        WidgetWorld::Frames(1);
        WidgetWorld::Input("up 0 100 240");
        WidgetWorld::Frames(70);
        EXPECT_EQ(end, ClipState());
    }
}

// A group's choice is restored from the preferences when it is enabled (the
// toggle of the saved name checked, the other not), stored when a toggle is
// clicked and when the group is disabled; nothing saved keeps the defaults.
TEST_F(WidgetKit, PersistedChoiceRestoresAndStoresTheCheckedToggle)
{
    Case("PersistedToggles", "");
    WidgetWorld::Frames(20);
    EXPECT_EQ("100|0", Text(Case("CheckMarks")));

    Case("PersistedToggles", "Second");
    WidgetWorld::Frames(20);
    EXPECT_EQ("0|100", Text(Case("CheckMarks")));
    WidgetWorld::Input("down 0 100 240");
    WidgetWorld::Frames(1);
    WidgetWorld::Input("up 0 100 240");
    WidgetWorld::Frames(20);
    EXPECT_EQ("100|0", Text(Case("CheckMarks")));
    EXPECT_EQ("First", Text(Case("SavedChoice")));

    Case("PersistedToggles", "Second");
    WidgetWorld::Frames(2);
    Case("SetGroupActive", false);
    EXPECT_EQ("Second", Text(Case("SavedChoice")));
}
} // namespace
