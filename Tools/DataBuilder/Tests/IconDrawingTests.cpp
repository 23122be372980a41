// Icons drawn from shapes at build time: where each shape paints, what a
// cut leaves clear, a part placed and painted by its user, a shade and an
// edge line; the descriptions refused, each with its reason; the drawn
// icons packed with an atlas's other sprites.

#include "Tools/DataBuilder/IconDrawing.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using namespace DataBuilder;

struct Pixel
{
    const char* icon;
    int x, y; // from the top-left
    uint8_t r, g, b, a;
};

// The icon's pixel at x, y from the top (its rows are kept bottom first).
const uint8_t* At(const std::vector<PackedImage>& icons, const std::string& name, int x, int y)
{
    for (const PackedImage& icon : icons)
        if (icon.name == name)
            return icon.image.GetRowPtr(icon.image.GetHeight() - 1 - y) + 4 * x;
    return nullptr;
}

bool Draw(const std::string& text, std::vector<PackedImage>& icons, BuildError& error)
{
    Value description;
    return ParseDescription(text, "Test.icons", description, error) && DrawIcons(description, icons, error);
}

TEST(IconDrawing, ShapesPaintInOrderAndCutsPartsShadesAndLinesLandWhereWritten)
{
    const std::string text = R"({"size": 16,
      "parts": {"Bar": [{"box": [0, 6, 4, 4], "fill": "#000000"}]},
      "icons": {
        "Ring": [{"circle": [8, 8, 7], "fill": "#ff0000", "minus": [{"circle": [8, 8, 3]}]}],
        "Over": [{"box": [0, 0, 16, 16], "fill": "#0000ff"}, {"box": [8, 0, 8, 16], "fill": "#00ff0080"}],
        "Placed": [{"part": "Bar", "fill": "#00ff00", "at": [10, 0]}, {"part": "Bar", "fill": "#ffffff", "scale": 0.5}],
        "Shaded": [{"box": [0, 0, 16, 16], "fill": "#808080", "shade": 0.5}],
        "Lined": [{"box": [0, 0, 16, 16], "fill": "#ffffff", "line": "#0000ff", "width": 2}],
        "Cog": [{"gear": [8, 8, 8, 5, 4], "fill": "#ffffff"}],
        "Star": [{"star": [8, 8, 8, 2, 4], "fill": "#ffffff"}]}})";
    std::vector<PackedImage> icons;
    BuildError error;
    ASSERT_TRUE(Draw(text, icons, error)) << error.Text();
    ASSERT_EQ(7u, icons.size());
    EXPECT_EQ("Ring", icons[0].name);
    const Pixel pixels[] = {
        {"Ring", 8, 3, 255, 0, 0, 255},     // on the ring
        {"Ring", 8, 8, 0, 0, 0, 0},         // the cut centre is clear
        {"Ring", 0, 0, 0, 0, 0, 0},         // outside
        {"Over", 2, 8, 0, 0, 255, 255},     // the first shape alone
        {"Over", 12, 8, 0, 128, 127, 255},  // the second half over it
        {"Placed", 13, 8, 0, 255, 0, 255},  // the bar moved right by 10, in its user's green
        {"Placed", 1, 8, 0, 0, 0, 0},       // not where it was written
        {"Placed", 5, 8, 255, 255, 255, 255}, // halved about the centre: x 4..6, y 7..9
        {"Placed", 3, 8, 0, 0, 0, 0},
        {"Shaded", 8, 0, 188, 188, 188, 255}, // lighter at the top
        {"Shaded", 8, 15, 68, 68, 68, 255},   // darker at the bottom
        {"Lined", 0, 8, 0, 0, 255, 255},      // the line inside the edge
        {"Lined", 8, 8, 255, 255, 255, 255},
        {"Cog", 8, 1, 255, 255, 255, 255},    // a tooth straight up
        {"Cog", 8, 8, 255, 255, 255, 255},
        {"Cog", 2, 2, 0, 0, 0, 0},            // between teeth
        {"Star", 8, 4, 255, 255, 255, 255},   // a point straight up
        {"Star", 3, 3, 0, 0, 0, 0},           // between points
    };
    for (const Pixel& p : pixels)
    {
        const uint8_t* got = At(icons, p.icon, p.x, p.y);
        ASSERT_NE(nullptr, got) << p.icon;
        const int expected[4] = {p.r, p.g, p.b, p.a};
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected[c], got[c], 2) << p.icon << " at " << p.x << ", " << p.y << " channel " << c;
    }
    // An edge is partly covered.
    const uint8_t* edge = At(icons, "Ring", 2, 3);
    EXPECT_GT(edge[3], 0);
    EXPECT_LT(edge[3], 255);
}

TEST(IconDrawing, BadDescriptionsAreRefusedNamingTheirPlace)
{
    const struct
    {
        const char* text;
        const char* error;
    } refused[] = {
        {R"({"icons": {}})", "\"icons\" must be an object of one icon or more"},
        {R"({"size": 2, "icons": {"A": [{"circle": [1, 1, 1], "fill": "#ffffff"}]}})", "\"size\" must be an integer from 4"},
        {R"({"scale": 2, "icons": {}})", "\"scale\" is no icons setting"},
        {R"({"icons": {"A": []}})", "an array of one shape or more"},
        {R"({"icons": {"A": [{"fill": "#ffffff"}]}})", "a shape needs its kind"},
        {R"({"icons": {"A": [{"circle": [1, 1], "fill": "#ffffff"}]}})", "\"circle\" takes 3 numbers"},
        {R"({"icons": {"A": [{"polygon": [1, 1, 2, 2], "fill": "#ffffff"}]}})", "three corners or more"},
        {R"({"icons": {"A": [{"circle": [1, 1, 1], "box": [0, 0, 1, 1]}]}})", "not both \"circle\" and \"box\""},
        {R"({"icons": {"A": [{"circle": [1, 1, 1], "fill": "red"}]}})", "a colour is \"#rrggbb\""},
        {R"({"icons": {"A": [{"circle": [1, 1, 1], "glow": 1}]}})", "\"glow\" is no shape setting"},
        {R"({"icons": {"A": [{"part": "Nothing"}]}})", "names none of the parts written before it"},
        {R"({"parts": {"P": [{"circle": [1, 1, 1]}]}, "icons": {"A": [{"part": "P", "line": "#ffffff"}]}})", "a part takes"},
        {R"({"icons": {"A": [{"circle": [1, 1, 1], "at": [1, 1]}]}})", "place a part, not a shape"},
        {R"({"parts": {"P": [{"circle": [1, 1, 1]}]}, "icons": {"A": [{"part": "P", "scale": 0}]}})", "\"scale\" must be above 0"},
    };
    for (const auto& c : refused)
    {
        std::vector<PackedImage> icons;
        BuildError error;
        EXPECT_FALSE(Draw(c.text, icons, error)) << c.text;
        EXPECT_NE(std::string::npos, error.Text().find("Test.icons:1")) << error.Text();
        EXPECT_NE(std::string::npos, error.Text().find(c.error)) << c.text << "\n" << error.Text();
    }
}
} // namespace
