// The shapes made of blocks: keypad, button, slider, slider track, rack,
// key, box and label. All but the box stand on the plane z = 0 and rise
// towards -z, centred on the origin; the box stands on y = 0 with its front
// towards -z.

#include "Tools/DataBuilder/MeshShapes.h"
#include "Tools/DataBuilder/PixelFont.h"

#include <algorithm>
#include <cmath>

namespace DataBuilder
{
namespace
{
const float kPi = 3.14159265358979f;
// A key cap's front is this much of its back.
const float kCapTaper = 0.85f;
// Labels on caps: at most this much of the front's width and height.
const float kLabelWidth = 0.7f, kLabelHeight = 0.55f;

// Keys of a keypad or a slider's ticks: centres evenly spread over a length.
float Spread(int index, int count, float pitch) { return (float(index) - 0.5f * float(count - 1)) * pitch; }

// A row along x of boxes `pitch` apart about x = 0 (a slider's ridges, a
// track's ticks), each `half` either side of its middle, over the ys and zs
// given as (low, high).
void AddBoxRow(ShapeMesh& mesh, int count, float pitch, float half, const Vector2f& ys, const Vector2f& zs)
{
    for (int i = 0; i < count; ++i)
    {
        const float x = Spread(i, count, pitch);
        mesh.AddBox(ShapeFrame(), Vector3f(x - half, ys.x, zs.x), Vector3f(x + half, ys.y, zs.y));
    }
}

std::vector<Vector2f> Circle(float radius, int points)
{
    std::vector<Vector2f> outline;
    for (int i = 0; i < points; ++i)
    {
        float angle = 2 * kPi * float(i) / float(points);
        outline.push_back(Vector2f(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return outline;
}
} // namespace

// A plate with a grid of raised keys, labelled row by row from the top left.
// Key (row r, column c) is centred at x = (c - (columns - 1) / 2) * (key
// width + gap), y = ((rows - 1) / 2 - r) * (key height + gap). With "keys":
// false the plate alone, for keys that are buttons of their own. Its parts: the
// plate, the keys, the labels (each when there are some).
bool MakeKeypad(ShapeFields& fields, ShapeMesh& mesh)
{
    const int columns = fields.Count("columns", 3, 1, 10);
    const int rows = fields.Count("rows", 4, 1, 10);
    const Vector2f key = fields.Pair("key", Vector2f(0.25f, 0.25f), 0.005f, 100);
    const float gap = fields.Number("gap", 0.05f, 0, 100);
    const float border = fields.Number("border", 0.08f, 0, 100);
    const float thickness = fields.Number("thickness", 0.06f, 0.001f, 100);
    const float keyHeight = fields.Number("keyHeight", 0.05f, 0.001f, 100);
    const bool keys = fields.Flag("keys", true);
    const std::vector<std::string> labels = fields.Texts("labels", size_t(rows * columns), 8);
    if (!fields.Ok())
        return false;
    if (!keys && !labels.empty())
        return fields.Fail("labels", "are drawn on the keys; a keypad of \"keys\": false has none");
    const float pitchX = key.x + gap, pitchY = key.y + gap;
    const float halfWidth = 0.5f * (float(columns) * key.x + float(columns - 1) * gap) + border;
    const float halfHeight = 0.5f * (float(rows) * key.y + float(rows - 1) * gap) + border;
    mesh.BeginPart();
    mesh.AddBox(ShapeFrame(), Vector3f(-halfWidth, -halfHeight, -thickness), Vector3f(halfWidth, halfHeight, 0));
    if (!keys)
        return true;
    const Vector2f back(0.5f * key.x, 0.5f * key.y), front = back * kCapTaper;
    mesh.BeginPart();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            mesh.AddTaperedBox(ShapeFrame().Moved(Spread(c, columns, pitchX), -Spread(r, rows, pitchY), 0), back, front, -thickness,
                               -thickness - keyHeight);
    bool labelled = false;
    for (const std::string& label : labels)
        labelled |= !label.empty();
    if (!labelled)
        return true;
    mesh.BeginPart();
    for (size_t i = 0; i < labels.size(); ++i)
    {
        int r = int(i) / columns, c = int(i) % columns;
        AddFittedText(mesh, ShapeFrame().Moved(Spread(c, columns, pitchX), -Spread(r, rows, pitchY), 0), labels[i],
                      kLabelWidth * 2 * front.x, kLabelHeight * 2 * front.y, 1e9f, -thickness - keyHeight, 0.4f * keyHeight);
    }
    return true;
}

// One key cap, square ("size") or round ("radius"), with its label. Its parts:
// the cap, the label (when there is one).
bool MakeButton(ShapeFields& fields, ShapeMesh& mesh)
{
    if (fields.Has("size") && fields.Has("radius"))
        return fields.Fail("radius", "is for a round button, \"size\" for a square one: give one of them");
    const bool round = fields.Has("radius");
    const Vector2f size = fields.Pair("size", Vector2f(0.3f, 0.3f), 0.005f, 100);
    const float radius = fields.Number("radius", 0.15f, 0.005f, 100);
    const float height = fields.Number("height", 0.08f, 0.001f, 100);
    const std::string label = fields.Text("label", "", 8);
    if (!fields.Ok())
        return false;
    mesh.BeginPart();
    Vector2f face;
    if (round)
    {
        mesh.AddLathe(ShapeFrame(), {Vector2f(0, 0), Vector2f(radius, 0), Vector2f(radius, -0.7f * height),
                                     Vector2f(kCapTaper * radius, -height), Vector2f(0, -height)},
                      RoundSegments(radius));
        face = Vector2f(kCapTaper * radius * 1.2f, kCapTaper * radius * 1.2f);
    }
    else
    {
        const Vector2f back = size * 0.5f;
        mesh.AddTaperedBox(ShapeFrame(), back, back * kCapTaper, 0, -height);
        face = size * kCapTaper;
    }
    if (label.empty())
        return true;
    mesh.BeginPart();
    AddFittedText(mesh, ShapeFrame(), label, kLabelWidth * face.x, kLabelHeight * face.y, 1e9f, -height, 0.4f * height);
    return true;
}

// A slider's knob: a block tapering to its front, with grip ridges across
// its travel (x). Its parts: the knob, the ridges (when there are some).
bool MakeSlider(ShapeFields& fields, ShapeMesh& mesh)
{
    const Vector3f size = fields.Triple("size", Vector3f(0.2f, 0.25f, 0.15f), 0.005f, 100);
    const int ridges = fields.Count("ridges", 3, 0, 16);
    if (!fields.Ok())
        return false;
    const Vector2f back(0.5f * size.x, 0.5f * size.y), front(0.8f * back.x, 0.9f * back.y);
    mesh.BeginPart();
    mesh.AddTaperedBox(ShapeFrame(), back, front, 0, -size.z);
    if (ridges == 0)
        return true;
    mesh.BeginPart();
    const float pitch = 1.4f * front.x / float(ridges);
    AddBoxRow(mesh, ridges, pitch, std::min(0.25f * pitch, 0.1f * size.x), Vector2f(-0.75f * front.y, 0.75f * front.y),
              Vector2f(-1.12f * size.z, -size.z));
    return true;
}

// A slot along x for a slider whose centre travels from -length / 2 to
// length / 2: a floor, two rails and two ends, with a tick above the slot at
// each of the notches (both ends included). Its parts: the track, the ticks (when
// there are notches).
bool MakeSliderTrack(ShapeFields& fields, ShapeMesh& mesh)
{
    const float length = fields.Number("length", 1.6f, 0.01f, 100);
    const float width = fields.Number("width", 0.12f, 0.005f, 100);
    const float depth = fields.Number("depth", 0.05f, 0.001f, 100);
    const int notches = fields.Count("notches", 0, 0, 64);
    if (!fields.Ok())
        return false;
    if (notches == 1)
        return fields.Fail("notches", "must be 0 or 2 and more: the ends are notches");
    // Rails the whole length, ends between them, the floor between those:
    // solids side by side, none inside another.
    const float endX = 0.5f * (length + width), halfY = 0.5f * width, rail = 0.22f * width;
    mesh.BeginPart();
    for (float side : {-1.0f, 1.0f})
    {
        mesh.AddBox(ShapeFrame(), Vector3f(-endX, side > 0 ? halfY - rail : -halfY, -depth), Vector3f(endX, side > 0 ? halfY : -halfY + rail, 0));
        mesh.AddBox(ShapeFrame(), Vector3f(side > 0 ? endX - rail : -endX, -halfY + rail, -depth),
                    Vector3f(side > 0 ? endX : -endX + rail, halfY - rail, 0));
    }
    mesh.AddBox(ShapeFrame(), Vector3f(-endX + rail, -halfY + rail, -0.3f * depth), Vector3f(endX - rail, halfY - rail, 0));
    if (notches == 0)
        return true;
    mesh.BeginPart();
    AddBoxRow(mesh, notches, length / float(notches - 1), std::min(0.12f * width, 0.25f * length / float(notches)),
              Vector2f(halfY + 0.15f * width, halfY + 0.65f * width), Vector2f(-0.6f * depth, 0));
    return true;
}

// A toothed bar along x for a gear to drive: its teeth along its top edge,
// tooth 0 at the -x end. Its parts: the rack.
bool MakeRack(ShapeFields& fields, ShapeMesh& mesh)
{
    const float length = fields.Number("length", 1.0f, 0.01f, 100);
    const float height = fields.Number("height", 0.15f, 0.002f, 100);
    const float thickness = fields.Number("thickness", 0.1f, 0.001f, 100);
    const int teeth = fields.Count("teeth", 8, 1, 100);
    const float toothDepth = fields.Number("toothDepth", 0.4f * height, 0.001f, 0.9f * height);
    if (!fields.Ok())
        return false;
    const float top = 0.5f * height - toothDepth, pitch = length / float(teeth);
    mesh.BeginPart();
    mesh.AddBox(ShapeFrame(), Vector3f(-0.5f * length, -0.5f * height, -thickness), Vector3f(0.5f * length, top, 0));
    for (int i = 0; i < teeth; ++i)
    {
        // A tapering tooth, its outline about its own middle.
        const float middle = 0.5f * toothDepth;
        mesh.AddPrism(ShapeFrame().Moved(Spread(i, teeth, pitch), top + middle, 0),
                      {Vector2f(-0.3f * pitch, -middle), Vector2f(0.3f * pitch, -middle), Vector2f(0.15f * pitch, middle),
                       Vector2f(-0.15f * pitch, middle)},
                      0, -thickness);
    }
    return true;
}

// A door key lying in the x-y plane: a ring (its bow) at -x, the shaft along
// x, and the bit's teeth hanging below the shaft's far end. Its parts: the key.
bool MakeKey(ShapeFields& fields, ShapeMesh& mesh)
{
    const float length = fields.Number("length", 0.4f, 0.01f, 100);
    const float thickness = fields.Number("thickness", 0.03f, 0.001f, 0.5f * length);
    const int teeth = fields.Count("teeth", 3, 1, 8);
    if (!fields.Ok())
        return false;
    const float bow = 0.18f * length, shaft = 0.15f * length, left = -0.5f * length;
    mesh.BeginPart();
    // The shaft reaches into the bow, a hair thinner so that their faces do
    // not lie in one plane; the teeth hang from its underside, of differing
    // lengths, a gap between each two, the last short of its end.
    mesh.AddPrism(ShapeFrame().Moved(left + bow, 0, 0), Circle(bow, 40), 0, -thickness, 0.45f * bow);
    const float shaftBack = -0.05f * thickness, shaftFront = -0.95f * thickness;
    mesh.AddBox(ShapeFrame(), Vector3f(left + 1.9f * bow, -0.5f * shaft, shaftFront), Vector3f(-left, 0.5f * shaft, shaftBack));
    const float depths[8] = {1.0f, 0.55f, 0.8f, 0.6f, 1.0f, 0.7f, 0.5f, 0.9f};
    const float bit = 0.32f * length, toothWidth = bit / float(2 * teeth - 1);
    for (int i = 0; i < teeth; ++i)
    {
        const float x = -left - 0.02f * length - bit + 2.0f * float(i) * toothWidth;
        mesh.AddBox(ShapeFrame(), Vector3f(x, -0.5f * shaft - depths[i] * 1.2f * shaft, shaftFront),
                    Vector3f(x + toothWidth, -0.5f * shaft, shaftBack));
    }
    return true;
}

// A box standing on y = 0, its lid on top overhanging a little, and a lock
// plate with a keyhole on its front (-z) when asked. Its parts: the box, the lid
// (when "lid"), the lock plate and the keyhole (when "keyhole").
bool MakeBox(ShapeFields& fields, ShapeMesh& mesh)
{
    const Vector3f size = fields.Triple("size", Vector3f(0.6f, 0.4f, 0.45f), 0.01f, 100);
    const bool lid = fields.Flag("lid", true);
    const float lidHeight = fields.Number("lidHeight", 0.2f * size.y, 0.001f, 0.9f * size.y);
    const bool keyhole = fields.Flag("keyhole", false);
    if (!fields.Ok())
        return false;
    const float halfX = 0.5f * size.x, halfZ = 0.5f * size.z, bodyTop = lid ? size.y - lidHeight : size.y;
    mesh.BeginPart();
    mesh.AddBox(ShapeFrame(), Vector3f(-halfX, 0, -halfZ), Vector3f(halfX, bodyTop, halfZ));
    if (lid)
    {
        const float over = 0.04f * std::min(size.x, size.z);
        mesh.BeginPart();
        mesh.AddBox(ShapeFrame(), Vector3f(-halfX - over, bodyTop, -halfZ - over), Vector3f(halfX + over, size.y, halfZ + over));
    }
    if (!keyhole)
        return true;
    const float plate = 0.22f * std::min(size.x, bodyTop), plateTop = bodyTop - 0.1f * bodyTop, proud = 0.03f * plate + 0.002f;
    const float plateMiddle = plateTop - 0.65f * plate;
    mesh.BeginPart();
    mesh.AddBox(ShapeFrame(), Vector3f(-0.5f * plate, plateTop - 1.3f * plate, -halfZ - proud), Vector3f(0.5f * plate, plateTop, -halfZ));
    mesh.BeginPart();
    const ShapeFrame hole = ShapeFrame().Moved(0, plateMiddle + 0.12f * plate, 0);
    mesh.AddPrism(hole, Circle(0.15f * plate, 24), -halfZ - proud, -halfZ - 2 * proud);
    mesh.AddBox(ShapeFrame(), Vector3f(-0.06f * plate, plateMiddle - 0.3f * plate, -halfZ - 2 * proud),
                Vector3f(0.06f * plate, plateMiddle + 0.12f * plate, -halfZ - proud));
    return true;
}

// Raised text on a plate: "height" is a capital letter's, lines broken by
// "\n" and centred. Its parts: the plate (when "plate"), the letters.
bool MakeLabel(ShapeFields& fields, ShapeMesh& mesh)
{
    if (!fields.Has("text"))
        return fields.Fail("text", "is the label's text; a label needs it");
    const std::string text = fields.Text("text", "", 200);
    const float height = fields.Number("height", 0.2f, 0.005f, 100);
    const float depth = fields.Number("depth", 0.15f * height, 0.001f, 100);
    const bool plate = fields.Flag("plate", true);
    if (!fields.Ok())
        return false;
    int cellsWide, cellsHigh;
    PixelTextSize(text, cellsWide, cellsHigh);
    if (cellsWide == 0)
        return fields.Fail("text", "must hold a character to draw");
    const float cell = height / float(kPixelCapRows), margin = 0.4f * height, plateDepth = plate ? 0.25f * height : 0.0f;
    if (plate)
    {
        mesh.BeginPart();
        const float halfX = 0.5f * float(cellsWide) * cell + margin, halfY = 0.5f * float(cellsHigh) * cell + margin;
        mesh.AddBox(ShapeFrame(), Vector3f(-halfX, -halfY, -plateDepth), Vector3f(halfX, halfY, 0));
    }
    mesh.BeginPart();
    mesh.AddText(ShapeFrame(), text, cell, -plateDepth, -plateDepth - depth);
    return true;
}
} // namespace DataBuilder
