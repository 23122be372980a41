// The picture sequence: a fade to the colour reveals the picture behind the
// fader, a tap fades to the colour again and back to the game, Finished as
// that last fade starts; shows refused while one runs or past the pictures,
// and taps ignored while it fades.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
class SequenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "Stage")
            LoadLevel("Stage");
        Call("SequenceCases", "Reset");
        Frames(2, 0.25);
        ScriptLog();
    }

    static std::string State() { return Text(Call("SequenceCases", "State")); }

    static void Tap()
    {
        Down(0, 160, 240);
        Frames(1, 0.25);
        Up(0, 160, 240);
    }
};

// Half-second fades in quarter-second frames: each ends on its third frame.
TEST_F(SequenceTest, APictureShowsBetweenFadesUntilATapAndFinishedComesAsTheLastFadeStarts)
{
    Call("SequenceCases", "Show", {1, 0.5f});
    EXPECT_EQ("state 1 index 1 enabled True | fader 0 0 | capturing True", State());
    Frames(3, 0.25);
    EXPECT_EQ("state 2 index 1 enabled True | fader 2 1 | capturing True", State());
    Frames(3, 0.25);
    EXPECT_EQ("state 2 index 1 enabled True | fader 3 0 | capturing True", State());
    const WidgetWorld::Pixel shown = WidgetWorld::PixelAt(160, 240);
    EXPECT_TRUE(shown.b > 245 && shown.r < 10 && shown.g < 10) << "the blue picture covers the screen";
    Tap();
    Frames(2, 0.25);
    EXPECT_EQ("state 2 index 1 enabled True | fader 0 1 | capturing True", State()) << "shown until the fade is done";
    EXPECT_EQ("", ScriptLog());
    Frames(1, 0.25);
    EXPECT_EQ("finished at fader 2 1", ScriptLog());
    EXPECT_EQ("state 3 index 1 enabled True | fader 2 1 | capturing True", State());
    Frames(3, 0.25);
    EXPECT_EQ("state 0 index 1 enabled False | fader 3 0 | capturing False", State());
    EXPECT_EQ("", ScriptLog());
}

TEST_F(SequenceTest, TapsWhileFadingAreIgnored)
{
    Call("SequenceCases", "Show", {0, 0.5f});
    Tap();
    Frames(2, 0.25);
    EXPECT_EQ("state 2 index 0 enabled True | fader 2 1 | capturing True", State()) << "the tap while fading in";
    Frames(3, 0.25);
    Tap();
    Frames(3, 0.25);
    EXPECT_EQ("state 3 index 0 enabled True | fader 2 1 | capturing True", State());
    Tap();
    Frames(2, 0.25);
    EXPECT_EQ("state 0 index 0 enabled False | fader 3 0 | capturing False", State()) << "the tap while fading back";
    EXPECT_EQ("finished at fader 2 1", ScriptLog());
}

TEST_F(SequenceTest, AShowWhileOneRunsOrPastThePicturesChangesNothing)
{
    const int refused[] = {2, -1};
    for (int index : refused)
    {
        SCOPED_TRACE(index);
        LogCapture log;
        Call("SequenceCases", "Show", {index, 0.5f});
        EXPECT_EQ("state 0", State().substr(0, 7));
        EXPECT_EQ("enabled False | fader 3 0 | capturing False", State().substr(16));
        EXPECT_EQ(0, ErrorLines(log));
    }
    Call("SequenceCases", "Show", {0, 0.5f});
    Frames(1, 0.25);
    Call("SequenceCases", "Show", {1, 1.0f});
    Frames(2, 0.25);
    EXPECT_EQ("state 2 index 0 enabled True | fader 2 1 | capturing True", State()) << "the first show goes on";
}
} // namespace
