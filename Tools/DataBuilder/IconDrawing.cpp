/*
 * Turns icon descriptions into RGBA images by testing sample points against signed distances.
 * DrawIcons checks the description, reads the parts in written order and then reads and renders
 * the icons one at a time. ReadShapes and ReadShape build trees of Shape, Render walks the pixels,
 * and Paint asks Distance whether a sample lies in a shape and blends its colours with Over. Parts
 * have to be read before the shapes that name them, because a name is resolved to its shape list
 * while reading. The first problem ends the work, with the error placed at the value that caused
 * it.
 */
#include "Tools/DataBuilder/IconDrawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace DataBuilder
{
namespace
{
const int kSamples = 4; // a side: 16 samples a pixel
const double kPi = 3.14159265358979323846;

struct Point
{
    double x = 0, y = 0;
};

struct Colour
{
    double r = 0, g = 0, b = 0, a = 0;
};

// The meaning of numbers depends on kind, and Distance indexes them without checking. A Shape may
// therefore be drawn only after ReadShape has returned true for it, which ensures the right count,
// or a non-null shapes list for a part.
struct Shape
{
    enum Kind { kCircle, kEllipse, kBox, kPolygon, kSegment, kPart };
    Kind kind = kCircle;
    std::vector<double> numbers;  // as written; a gear or a star becomes its polygon
    // The width serves twice: it is the full thickness of a segment's stroke and the depth of a
    // line inside the edge.
    double round = 0, width = 1, shade = 0;
    bool filled = false, lined = false;
    Colour fill, line;
    // Cuts use the same coordinates as the shape they belong to. Only their geometry counts;
    // Distance never looks at their colours.
    std::vector<Shape> minus;
    // A part: its shapes, where it goes, and the fill it is painted with.
    std::shared_ptr<const std::vector<Shape>> shapes;
    Point at;
    // The scale stays above 0 because InPart divides by it; ReadShape refuses anything else.
    double scale = 1, turn = 0;
};

// The lists are shared, so many shapes can point to one part without copying it, and they outlive
// the map if need be.
typedef std::map<std::string, std::shared_ptr<const std::vector<Shape>>> Parts;

double Length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

// The size of the result is the distance to the nearest edge; its sign comes from counting edge
// crossings, so the corners may run either way round. It reads the first corner unasked, so the
// list must not be empty.
double PolygonDistance(const std::vector<double>& v, Point p)
{
    const size_t n = v.size() / 2;
    double best = (p.x - v[0]) * (p.x - v[0]) + (p.y - v[1]) * (p.y - v[1]);
    double sign = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i)
    {
        const double ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
        const double wx = p.x - v[2 * i], wy = p.y - v[2 * i + 1];
        // The nearest point is kept between the edge's two ends. Two equal corners in a row give 0
        // / 0 here; the comparison with NaN is false, so std::max keeps its first argument and t
        // becomes 0. Swapping the arguments would let the NaN through.
        const double t = std::min(1.0, std::max(0.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)));
        const double bx = wx - ex * t, by = wy - ey * t;
        best = std::min(best, bx * bx + by * by);
        // An edge flips the sign when it spans the point's height and lies on the counted side.
        // One comparison includes equality and the other does not, so a corner exactly at that
        // height is not counted twice. For the square (0,0) (10,0) (10,10) (0,10) and the point
        // (5,5), only the edge between (10,0) and (10,10) flips it, and the result is -5.
        const bool a = p.y >= v[2 * i + 1], b = p.y < v[2 * j + 1], c = ex * wy > ey * wx;
        if ((a && b && c) || (!a && !b && !c))
            sign = -sign;
    }
    return sign * std::sqrt(best);
}

// A point of the icon in a part's own space.
Point InPart(const Shape& part, Point p, int size)
{
    // Undoes the part's placement: takes off the centre and the offset, divides by the scale and
    // turns backwards. As y runs down, a positive turn shows clockwise: at size 48 with turn 90,
    // the sample (24, 34) looks up the part's point (34, 24).
    const double c = size / 2.0, turn = -part.turn * kPi / 180;
    const double dx = (p.x - c - part.at.x) / part.scale, dy = (p.y - c - part.at.y) / part.scale;
    return Point{c + dx * std::cos(turn) - dy * std::sin(turn), c + dx * std::sin(turn) + dy * std::cos(turn)};
}

// Negative inside, in pixels (near enough for an ellipse); a part is the
// union of its shapes.
double Distance(const Shape& shape, Point p, int size)
{
    const std::vector<double>& n = shape.numbers;
    double d = 0;
    switch (shape.kind)
    {
    case Shape::kCircle:
        d = Length(p.x - n[0], p.y - n[1]) - n[2];
        break;
    case Shape::kEllipse:
        // Zero falls exactly on the outline, so fills are exact, but the depth inside is only
        // estimated. With radii 10 and 5, a point one pixel inside the long end gives (0.9 - 1) *
        // 5 = -0.5, so a line is drawn thicker there.
        d = (Length((p.x - n[0]) / n[2], (p.y - n[1]) / n[3]) - 1) * std::min(n[2], n[3]);
        break;
    case Shape::kBox:
    {
        // Measures from the box's middle, which folds the four corners into one, against a box
        // shrunk by the rounding.
        const double qx = std::fabs(p.x - n[0] - n[2] / 2) - n[2] / 2 + shape.round;
        const double qy = std::fabs(p.y - n[1] - n[3] / 2) - n[3] / 2 + shape.round;
        // Taking the rounding off again grows the shrunk box back with round corners. For a 10 x
        // 10 box with round 2, the corner point has qx = qy = 2 and gives 2.83 - 2 = 0.83, so it
        // lies outside.
        d = Length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - shape.round;
        break;
    }
    case Shape::kPolygon:
        d = PolygonDistance(n, p);
        break;
    case Shape::kSegment:
    {
        const double ex = n[2] - n[0], ey = n[3] - n[1], wx = p.x - n[0], wy = p.y - n[1];
        const double length = ex * ex + ey * ey;
        // A segment whose ends coincide has no direction to divide by; t = 0 makes it a disc of
        // the stroke's width.
        const double t = length > 0 ? std::min(1.0, std::max(0.0, (wx * ex + wy * ey) / length)) : 0;
        d = Length(wx - ex * t, wy - ey * t) - shape.width / 2;
        break;
    }
    case Shape::kPart:
    {
        // Paint opens parts itself, so this case serves parts used inside a cut. The inner
        // distances are in the part's own units, and the scale brings them back to those of the
        // caller.
        const Point q = InPart(shape, p, size);
        d = 1e9;
        for (const Shape& inner : *shape.shapes)
            d = std::min(d, Distance(inner, q, size) * shape.scale);
        break;
    }
    }
    // Being inside a cut makes its negated distance positive, which puts the point outside the
    // shape. Near a cut the result is the distance to the cut's edge, so a line follows that edge
    // as well.
    for (const Shape& cut : shape.minus)
        d = std::max(d, -Distance(cut, p, size));
    return d;
}

void Over(Colour& under, const Colour& colour, double shade, double y, int size)
{
    const double light = 1 + shade * (1 - 2 * y / size);
    const double a = colour.a;
    under.r = std::min(1.0, colour.r * light) * a + under.r * (1 - a);
    under.g = std::min(1.0, colour.g * light) * a + under.g * (1 - a);
    under.b = std::min(1.0, colour.b * light) * a + under.b * (1 - a);
    under.a = a + under.a * (1 - a);
}

// One sample: `p` in the shapes' own space, `y` the icon's row (for the shade).
void Paint(const std::vector<Shape>& shapes, Point p, double y, int size, const Colour* fill, Colour& out)
{
    for (const Shape& shape : shapes)
    {
        if (shape.kind == Shape::kPart)
        {
            // The row y is passed on unchanged, so the shade follows the icon and not the part's
            // placement. A nested part with a fill of its own replaces the one handed down,
            // whereas a plain shape gives way to it.
            Paint(*shape.shapes, InPart(shape, p, size), y, size, shape.filled ? &shape.fill : fill, out);
            continue;
        }
        const double d = Distance(shape, p, size);
        if (d > 0)
            continue;
        // A fill handed down by a part also paints shapes that have none themselves, such as those
        // with only a line.
        if (shape.filled || fill != nullptr)
            Over(out, fill != nullptr ? *fill : shape.fill, shape.shade, y, size);
        // The line goes over the fill, from the edge inwards. A segment of width 4 is never deeper
        // than -2, so its line covers the whole stroke. Inside a part the depth is in the part's
        // units, so lines grow with its scale.
        if (shape.lined && d > -shape.width)
            Over(out, shape.line, shape.shade, y, size);
    }
}

// Callers return this result as their own failure, so it has to be false.
bool Fail(const Value& where, const std::string& what, BuildError& error)
{
    return error.Fail(where.place, what);
}

bool ReadColour(const Value& value, Colour& out, BuildError& error)
{
    // A value that is no string becomes empty text and fails the length test, so one message
    // serves both mistakes.
    const std::string text = value.IsString() ? value.AsString() : std::string();
    // Checking every digit first means std::stoi below has no bad input to throw on.
    const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex)
        return Fail(value, "a colour is \"#rrggbb\" or \"#rrggbbaa\", not " + value.Describe(), error);
    // Alpha stays 1 unless a fourth pair is given. Seven characters give three rounds of the loop
    // and nine give four: "#ff800080" becomes 1, 0.502, 0, 0.502.
    double channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; 1 + 2 * i < text.size(); ++i)
        channels[i] = std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    out = Colour{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ReadNumber(const Value& value, double& out, const char* what, BuildError& error)
{
    if (!value.IsNumber())
        return Fail(value, std::string(what) + " must be a number", error);
    out = value.AsDouble();
    return true;
}

// `count` numbers, or (count 0) an even number of at least six: a polygon's corners.
bool ReadNumbers(const Value& value, size_t count, const std::string& kind, std::vector<double>& out, BuildError& error)
{
    const bool sized = value.IsArray() && (count > 0 ? value.Size() == count : value.Size() >= 6 && value.Size() % 2 == 0);
    if (!sized)
        return Fail(value, count > 0 ? "\"" + kind + "\" takes " + std::to_string(count) + " numbers"
                                     : "\"" + kind + "\" takes the x and y of three corners or more",
                    error);
    for (const Value& item : value.Items())
    {
        // Numbers are appended, so the caller passes an empty list; after a failure it holds the
        // ones read so far.
        out.emplace_back();
        if (!ReadNumber(item, out.back(), "a shape's number", error))
            return false;
    }
    return true;
}

// A gear's or a star's outline: corners at two radii about a centre, the
// first point straight up.
std::vector<double> Ring(const std::vector<double>& n, bool gear)
{
    std::vector<double> corners;
    // The count is cut to a whole number and raised to 3 at least, so 4.9 gives 4 and the result
    // always has enough corners for a polygon.
    const int count = std::max(3, int(n[4]));
    const double step = 2 * kPi / count;
    // Angle 0 would point right; the quarter turn taken off points it up, since y runs down.
    const auto add = [&](double radius, double angle) {
        corners.push_back(n[0] + radius * std::cos(angle - kPi / 2));
        corners.push_back(n[1] + radius * std::sin(angle - kPi / 2));
    };
    for (int i = 0; i < count; ++i)
    {
        const double a = i * step;
        if (gear)
        {
            // A tooth is four corners, narrower at the tip than at the root, in order of angle so
            // that the outline does not cross itself. With 8 teeth a step is 45 degrees: the tip
            // spans 7.65 degrees to each side and the root 13.5, and the next tooth starts at
            // 31.5.
            add(n[3], a - 0.3 * step);
            add(n[2], a - 0.17 * step);
            add(n[2], a + 0.17 * step);
            add(n[3], a + 0.3 * step);
        }
        else
        {
            // Tips and inner corners alternate, so 5 points give 10 corners, 36 degrees apart.
            add(n[2], a);
            add(n[3], a + step / 2);
        }
    }
    return corners;
}

// Declared early because the two readers call each other: a shape's "minus" is itself a list of
// shapes.
bool ReadShapes(const Value& list, const Parts& parts, std::vector<Shape>& out, BuildError& error);

bool ReadShape(const Value& value, const Parts& parts, Shape& shape, BuildError& error)
{
    if (!value.IsObject())
        return Fail(value, "a shape must be an object", error);
    struct KindName
    {
        const char* name;
        Shape::Kind kind;
        size_t numbers;
    };
    // The last column is the count passed to ReadNumbers, where 0 means a polygon's free count; a
    // part does not use it. Gears and stars have the polygon's kind because Ring turns their five
    // numbers into corners.
    static const KindName kinds[] = {{"circle", Shape::kCircle, 3}, {"ellipse", Shape::kEllipse, 4}, {"box", Shape::kBox, 4},
                                     {"polygon", Shape::kPolygon, 0}, {"segment", Shape::kSegment, 4},
                                     {"gear", Shape::kPolygon, 5}, {"star", Shape::kPolygon, 5}, {"part", Shape::kPart, 0}};
    const KindName* kind = nullptr;
    for (const Value::Member& member : value.Members())
    {
        const KindName* named = std::find_if(std::begin(kinds), std::end(kinds),
                                             [&](const KindName& k) { return member.first == k.name; });
        const Value& v = member.second;
        bool read = true;
        if (named != std::end(kinds))
        {
            // Also ensures that numbers is still empty when ReadNumbers appends to it.
            if (kind != nullptr)
                return Fail(v, std::string("a shape is one of its kinds, not both \"") + kind->name + "\" and \"" + named->name + "\"",
                            error);
            kind = named;
            shape.kind = named->kind;
            if (named->kind == Shape::kPart)
            {
                // The map holds only parts that were read completely, so a part cannot contain
                // itself and the recursion in Paint and Distance ends.
                auto found = v.IsString() ? parts.find(v.AsString()) : parts.end();
                if (found == parts.end())
                    return Fail(v, "\"part\" names none of the parts written before it", error);
                shape.shapes = found->second;
            }
            else if (!ReadNumbers(v, named->numbers, member.first, shape.numbers, error))
                return false;
            if (member.first == "gear" || member.first == "star")
                shape.numbers = Ring(shape.numbers, member.first == "gear");
        }
        else if (member.first == "fill")
            read = ReadColour(v, shape.fill, error) && (shape.filled = true);
        else if (member.first == "line")
            read = ReadColour(v, shape.line, error) && (shape.lined = true);
        else if (member.first == "width")
            read = ReadNumber(v, shape.width, "\"width\"", error);
        else if (member.first == "round")
            read = ReadNumber(v, shape.round, "\"round\"", error);
        else if (member.first == "shade")
            read = ReadNumber(v, shape.shade, "\"shade\"", error);
        else if (member.first == "scale")
            read = ReadNumber(v, shape.scale, "\"scale\"", error) &&
                   (shape.scale > 0 || Fail(v, "\"scale\" must be above 0", error));
        else if (member.first == "turn")
            read = ReadNumber(v, shape.turn, "\"turn\"", error);
        else if (member.first == "at")
        {
            std::vector<double> at;
            read = ReadNumbers(v, 2, "at", at, error);
            if (read)
                shape.at = Point{at[0], at[1]};
        }
        else if (member.first == "minus")
            read = ReadShapes(v, parts, shape.minus, error);
        else
            return Fail(v, "\"" + member.first + "\" is no shape setting (kinds: \"circle\", \"ellipse\", \"box\", \"polygon\", "
                                                 "\"segment\", \"gear\", \"star\", \"part\"; settings: \"fill\", \"line\", "
                                                 "\"width\", \"round\", \"shade\", \"minus\", \"at\", \"scale\", \"turn\")",
                        error);
        if (!read)
            return false;
    }
    if (kind == nullptr)
        return Fail(value, "a shape needs its kind: \"circle\", \"ellipse\", \"box\", \"polygon\", \"segment\", \"gear\", "
                           "\"star\" or \"part\"",
                    error);
    // These checks wait until all members are read, because a setting may be written before the
    // kind. They ask the description, since a field at its default does not tell whether it was
    // given.
    const bool geometric = shape.kind != Shape::kPart;
    if (!geometric && (value.Has("line") || value.Has("minus") || value.Has("round") || value.Has("shade")))
        return Fail(value, "a part takes \"fill\", \"at\", \"scale\" and \"turn\"; its own shapes say the rest", error);
    if (geometric && (value.Has("at") || value.Has("scale") || value.Has("turn")))
        return Fail(value, "\"at\", \"scale\" and \"turn\" place a part, not a shape", error);
    return true;
}

bool ReadShapes(const Value& list, const Parts& parts, std::vector<Shape>& out, BuildError& error)
{
    if (!list.IsArray() || list.Size() == 0)
        return Fail(list, "shapes are an array of one shape or more", error);
    for (const Value& item : list.Items())
    {
        // The reference to the new element stays valid while it is read, because nested lists go
        // into the shape's own minus and not into this vector.
        out.emplace_back();
        if (!ReadShape(item, parts, out.back(), error))
            return false;
    }
    return true;
}

bool Render(const std::vector<Shape>& shapes, int size, Image& image)
{
    if (!image.Allocate(size, size, kTexFormatRGBA32))
        return false;
    for (int row = 0; row < size; ++row)
    {
        // The engine's images keep the bottom row first.
        UInt8* pixel = image.GetRowPtr(size - 1 - row);
        for (int column = 0; column < size; ++column, pixel += 4)
        {
            Colour sum;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                {
                    // Samples sit at the middle of their cells, at 0.125, 0.375, 0.625 and 0.875
                    // of a pixel.
                    const Point p{column + (sx + 0.5) / kSamples, row + (sy + 0.5) / kSamples};
                    Colour sample;
                    Paint(shapes, p, p.y, size, nullptr, sample);
                    sum.r += sample.r;
                    sum.g += sample.g;
                    sum.b += sample.b;
                    sum.a += sample.a;
                }
            const double alpha = sum.a / (kSamples * kSamples);
            const auto byte = [](double v) { return UInt8(std::lround(std::min(1.0, std::max(0.0, v)) * 255)); };
            // Dividing by the summed alpha, not by the number of samples, gives back the plain
            // colour, so edges do not darken. A pixel half covered by opaque red has sums of 8 and
            // 8: red 255, alpha 128. An empty pixel would divide by zero and is written as 0.
            pixel[0] = alpha > 0 ? byte(sum.r / sum.a) : 0;
            pixel[1] = alpha > 0 ? byte(sum.g / sum.a) : 0;
            pixel[2] = alpha > 0 ? byte(sum.b / sum.a) : 0;
            pixel[3] = byte(alpha);
        }
    }
    return true;
}
} // namespace

bool DrawIcons(const Value& description, std::vector<PackedImage>& out, BuildError& error)
{
    if (!description.IsObject())
        return Fail(description, "an icons description must be an object", error);
    for (const Value::Member& member : description.Members())
        if (member.first != "size" && member.first != "parts" && member.first != "icons")
            return Fail(member.second, "\"" + member.first + "\" is no icons setting (settings: \"size\", \"parts\", \"icons\")", error);
    int size = 48;
    if (const Value* given = description.Find("size"))
    {
        if (!given->IsInteger() || given->AsInteger() < 4 || given->AsInteger() > 512)
            return Fail(*given, "\"size\" must be an integer from 4 to 512", error);
        size = int(given->AsInteger());
    }
    Parts parts;
    if (const Value* given = description.Find("parts"))
    {
        if (!given->IsObject())
            return Fail(*given, "\"parts\" must be an object of shapes by name", error);
        for (const Value::Member& part : given->Members())
        {
            auto shapes = std::make_shared<std::vector<Shape>>();
            // Read before it is entered in the map, so a part sees only those written earlier.
            if (!ReadShapes(part.second, parts, *shapes, error))
                return false;
            parts[part.first] = shapes;
        }
    }
    const Value* icons = description.Find("icons");
    if (icons == nullptr || !icons->IsObject() || icons->Size() == 0)
        return Fail(icons != nullptr ? *icons : description, "\"icons\" must be an object of one icon or more: shapes by name", error);
    for (const Value::Member& icon : icons->Members())
    {
        std::vector<Shape> shapes;
        if (!ReadShapes(icon.second, parts, shapes, error))
            return false;
        // Icons are added behind whatever the caller already holds there. After a failure the
        // icons drawn so far remain in the list.
        out.emplace_back();
        out.back().name = icon.first;
        if (!Render(shapes, size, out.back().image))
            return Fail(icon.second, "the icon \"" + icon.first + "\" cannot be drawn", error);
    }
    return true;
}

bool DrawIconsFile(const std::string& path, std::vector<PackedImage>& out, BuildError& error)
{
    Value description;
    return ReadDescriptionFile(path, description, error) && DrawIcons(description, out, error);
}
} // namespace DataBuilder
