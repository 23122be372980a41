// UTF-16 text, control-ID lists and the GUI text mesh generator: layout with
// wrapping, tabs and alignment, cursor queries, the cache and its sweep.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GUI/Tests/GUITestSupport.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
UTF16String Text(const char* utf8)
{
    return UTF16String::FromUTF8(utf8);
}

TEST(UTF16StringTest, CopiesOwnTheirCharactersAndEmptyCopiesAllocateNothing)
{
    uint16_t borrowed[3] = {'a', 'b', 'c'};
    UTF16String view(borrowed, 3);
    EXPECT_FALSE(view.owns);
    UTF16String copy(view);
    borrowed[0] = 'z';
    EXPECT_TRUE(copy.owns);
    EXPECT_EQ('a', copy.text[0]);
    UTF16String empty(borrowed, 0);
    UTF16String emptyCopy(empty);
    EXPECT_FALSE(emptyCopy.owns);
    EXPECT_EQ(nullptr, emptyCopy.text);
}

// Converted text owns its characters: the conversion's buffer is gone.
TEST(UTF16StringTest, TextConvertedFromUTF8OwnsItsCharacters)
{
    const UTF16String text = UTF16String::FromUTF8("h\xC3\xA9");
    ASSERT_EQ(2, text.length);
    EXPECT_TRUE(text.owns);
    EXPECT_EQ(0xE9, text.text[1]);
}

TEST(IDListTest, SameHintsInSameOrderKeepTheirIDsAcrossPasses)
{
    IDList list;
    const int first = GUIStateInstance().nextControlID;
    const int a = list.CalculateNextFromHintList(10), b = list.CalculateNextFromHintList(20),
              c = list.CalculateNextFromHintList(30);
    list.ResetIdx();
    EXPECT_EQ(a, list.CalculateNextFromHintList(10));
    EXPECT_EQ(b, list.CalculateNextFromHintList(20));
    EXPECT_EQ(c, list.CalculateNextFromHintList(30));
    EXPECT_EQ(first + 3, GUIStateInstance().nextControlID);

    // Out of order: C is found from the start, A then lies behind the read
    // position and gets a new ID.
    list.ResetIdx();
    EXPECT_EQ(c, list.CalculateNextFromHintList(30));
    const int newA = list.CalculateNextFromHintList(10);
    EXPECT_NE(a, newA);

    // Skipping back behind the read position changes nothing; another list
    // never hands out an ID this one has.
    list.ResetIdx();
    list.CalculateNextFromHintList(10);
    list.SkipToControlID(a);
    EXPECT_EQ(1u, list.idx);
    IDList other;
    EXPECT_GT(other.CalculateNextFromHintList(10), newA);
}

class TextMeshGeneratorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterGUITestClasses(); }
    void SetUp() override
    {
        m_Time = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
        m_Time->Reset();
        SetGlobalManager(ManagerContext::kTimeManager, m_Time);
        // 'a'..: 7 wide, advance 8; space 4; line spacing 10.
        m_Font = MakeBlockFont(8.0f, 7.0f, 9.0f, 10.0f);
        m_Font->m_CharacterRects[0].width = 4.0f;
        m_Font->PostLoad(kPostLoadCreated);
    }
    void TearDown() override
    {
        TextMeshGenerator2::ClearAll();
        DestroySingleObject(m_Font);
        SetGlobalManager(ManagerContext::kTimeManager, nullptr);
        DestroySingleObject(m_Time);
    }

    TextMeshGenerator2& Get(const char* text, int anchor = 0, float wrap = 0.0f, float tab = 16.0f)
    {
        return TextMeshGenerator2::Get(Text(text), m_Font, anchor, wrap, tab, 0, 0);
    }
    std::vector<Vector3f> Positions(TextMeshGenerator2& g)
    {
        std::vector<Vector3f> positions;
        g.GetMesh()->GetVertices(positions);
        return positions;
    }

    TimeManager* m_Time = nullptr;
    Font* m_Font = nullptr;
};

TEST_F(TextMeshGeneratorTest, EmptyTextIsOneLineWithOneCursor)
{
    TextMeshGenerator2& g = Get("");
    EXPECT_EQ(Rectf(0, 0, 0, 10), g.GetExtents());
    ASSERT_EQ(1u, g.GetCursorPositions().size());
    EXPECT_EQ(Vector2f(0, 0), g.GetCursorPositions()[0]);
    EXPECT_EQ(4, g.GetMesh()->GetVertexCount());
    EXPECT_EQ(0, g.GetMesh()->GetSubMesh(0).indexCount);
}

TEST_F(TextMeshGeneratorTest, LineFeedStartsASecondLine)
{
    TextMeshGenerator2& g = Get("ab\n");
    EXPECT_FLOAT_EQ(20.0f, g.GetExtents().height);
    ASSERT_EQ(4u, g.GetCursorPositions().size());
    EXPECT_EQ(Vector2f(0, 10), g.GetCursorPositions()[3]);
    // Glyph b: its quad hangs from the pen at (8, 0); y grows downwards.
    const std::vector<Vector3f> p = Positions(g);
    EXPECT_EQ(Vector3f(8, 0, 0), p[4]);
    EXPECT_EQ(Vector3f(15, 9, 0), p[6]);
}

TEST_F(TextMeshGeneratorTest, WrappingMovesWholeWordsAndBreaksLongOnes)
{
    struct Case
    {
        const char* text;
        float wrap;
        float height;
        float width; // extents width (widest line, as the layout counts it)
        int index;   // a cursor checked
        Vector2f cursor;
    };
    const Case cases[] = {
        // "ab cd" in 26: "cd" overflows after the space and moves down; the
        // first line is aligned with its width before the space (16).
        {"ab cd", 26.0f, 20.0f, 16.0f, 3, Vector2f(0, 10)},
        // The last glyph of the word overflows: the widest line also counts the
        // space and the glyph placed before it, although they moved down.
        {"ab cd", 30.0f, 20.0f, 28.0f, 4, Vector2f(8, 10)},
        // A word wider than the wrap width breaks before the overflowing glyph.
        {"abcde", 20.0f, 30.0f, 16.0f, 2, Vector2f(0, 10)},
        // A glyph too wide for the wrap width, starting a line, still wraps,
        // leaving a blank line before it.
        {"a", 5.0f, 20.0f, 8.0f, 0, Vector2f(0, 10)},
    };
    for (const Case& c : cases)
    {
        TextMeshGenerator2& g = Get(c.text, 0, c.wrap);
        EXPECT_FLOAT_EQ(c.height, g.GetExtents().height) << c.text << " in " << c.wrap;
        EXPECT_FLOAT_EQ(c.width, g.GetExtents().width) << c.text << " in " << c.wrap;
        EXPECT_EQ(c.cursor, g.GetCursorPositions()[size_t(c.index)]) << c.text << " in " << c.wrap;
    }
    const std::vector<Vector3f> p = Positions(Get("a", 0, 5.0f));
    EXPECT_EQ(Vector3f(0, 10, 0), p[0]);
}

TEST_F(TextMeshGeneratorTest, TabsStopEveryTabSizeAndStartALineBeyondTheWrap)
{
    TextMeshGenerator2& g = Get("a\tb");
    EXPECT_EQ(Vector2f(16, 0), g.GetCursorPositions()[2]);
    EXPECT_FLOAT_EQ(24.0f, g.GetExtents().width); // a tab counts in the line width
    TextMeshGenerator2& wrapped = Get("ab\tc", 0, 30.0f);
    EXPECT_EQ(Vector2f(16, 10), wrapped.GetCursorPositions()[3]);
    const std::vector<Vector3f> p = Positions(wrapped);
    EXPECT_EQ(Vector3f(16, 10, 0), p[12]); // c stands on the first stop of the new line
    // A tab size of 0 has no stops: the tab moves nothing.
    TextMeshGenerator2& flat = Get("a\tb", 0, 0.0f, 0.0f);
    EXPECT_EQ(Vector2f(8, 0), flat.GetCursorPositions()[2]);
}

TEST_F(TextMeshGeneratorTest, AlignmentShiftsLinesAroundZero)
{
    // "abc" is 24 wide (advances); the last glyph's quad ends at 23.
    struct Case
    {
        int anchor;
        float firstX;
        float extentsX;
    };
    const Case cases[] = {{0, 0, 0}, {4, -12, -12}, {8, -24, -24}};
    for (const Case& c : cases)
    {
        TextMeshGenerator2& g = Get("abc", c.anchor);
        EXPECT_FLOAT_EQ(c.firstX, Positions(g)[0].x) << "anchor " << c.anchor;
        EXPECT_FLOAT_EQ(c.extentsX, g.GetExtents().x);
        EXPECT_FLOAT_EQ(24.0f, g.GetExtents().width);
    }
    // A line of width 7 centred moves by floor(-3.5 + 0.5) = -3.
    m_Font->m_CharacterRects['a' - 32].width = 7.0f;
    m_Font->PostLoad(kPostLoadCreated);
    EXPECT_FLOAT_EQ(-3.0f, Positions(Get("a", 1))[0].x);
}

TEST_F(TextMeshGeneratorTest, CursorQueriesAndTextOffset)
{
    TextMeshGenerator2& g = Get("ab\ncd");
    const Rectf rect(100, 50, 200, 40);
    EXPECT_EQ(Vector2f(100, 50), g.GetTextOffset(rect));
    EXPECT_EQ(Vector2f(108, 50), g.GetCursorPosition(rect, 1));
    EXPECT_EQ(Vector2f(100, 50), g.GetCursorPosition(rect, -4));
    EXPECT_EQ(Vector2f(116, 60), g.GetCursorPosition(rect, 99));
    EXPECT_EQ(0, g.GetCursorIndexAtPosition(rect, Vector2f(50, 51)));
    EXPECT_EQ(2, g.GetCursorIndexAtPosition(rect, Vector2f(190, 52)));
    EXPECT_EQ(4, g.GetCursorIndexAtPosition(rect, Vector2f(109, 62)));
    // Middle-right anchor places the block by its height in the rectangle.
    TextMeshGenerator2& centred = Get("ab", 5);
    EXPECT_EQ(Vector2f(300, 65), centred.GetTextOffset(rect));
}

TEST_F(TextMeshGeneratorTest, CacheReturnsTheSameGeneratorAndSweepsAfterSixFrames)
{
    TextMeshGenerator2& first = Get("hello", 4);
    EXPECT_EQ(&first, &Get("hello", 4));
    EXPECT_EQ(&first, &TextMeshGenerator2::Get(Text("hello"), m_Font, TextMeshGenerator2::kAnyAnchor, 0.0f, 16.0f, 0, 0));
    EXPECT_NE(&first, &Get("hello", 3));
    const size_t cached = TextMeshGenerator2::GetCacheSize();
    for (int frame = 0; frame < 5; ++frame)
    {
        m_Time->UpdateFrameTime();
        TextMeshGenerator2::SweepUnused();
    }
    EXPECT_EQ(cached, TextMeshGenerator2::GetCacheSize());
    Get("hello", 4); // a hit refreshes
    m_Time->UpdateFrameTime();
    TextMeshGenerator2::SweepUnused();
    EXPECT_EQ(1u, TextMeshGenerator2::GetCacheSize());
    for (int frame = 0; frame < 6; ++frame)
        m_Time->UpdateFrameTime();
    TextMeshGenerator2::SweepUnused();
    EXPECT_EQ(0u, TextMeshGenerator2::GetCacheSize());
}

TEST_F(TextMeshGeneratorTest, OverridesOnBitmapFontsWarnOnceAndLongTextsAreCut)
{
    LogCapture log;
    TextMeshGenerator2& sized = TextMeshGenerator2::Get(Text("x"), m_Font, 0, 0.0f, 16.0f, 12, 0);
    TextMeshGenerator2::Get(Text("x"), m_Font, 0, 0.0f, 16.0f, 12, 0);
    EXPECT_EQ(1u, log.Count(kScriptingWarning));
    EXPECT_EQ(&sized, &Get("x"));

    std::string longText(TextMeshGenerator2::kMaxCharacters + 10, 'a');
    TextMeshGenerator2& cut = Get(longText.c_str());
    EXPECT_EQ(size_t(TextMeshGenerator2::kMaxCharacters + 1), cut.GetCursorPositions().size());
    EXPECT_EQ(4 * (TextMeshGenerator2::kMaxCharacters + 1), cut.GetMesh()->GetVertexCount());
}
}
