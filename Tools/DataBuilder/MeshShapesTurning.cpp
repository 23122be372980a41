// The shapes that turn about z, centred on it and pointing along +x: gear,
// dial, knob, lever and crank, and the ring a socket is made of. Each stands on the plane z = 0 and rises
// towards -z.

#include "Tools/DataBuilder/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace DataBuilder
{
namespace
{
const float kPi = 3.14159265358979f;
Vector2f Polar(float radius, float angle) { return Vector2f(radius * std::cos(angle), radius * std::sin(angle)); }

// Points of an arc at `radius` from one angle up to (not including) another.
void AddArc(std::vector<Vector2f>& outline, float radius, float from, float to)
{
    int steps = std::max(1, int(std::ceil((to - from) / (2 * kPi / float(RoundSegments(radius))))));
    for (int i = 0; i < steps; ++i)
        outline.push_back(Polar(radius, from + (to - from) * float(i) / float(steps)));
}

// A profile's rounded corner: a quarter circle about (r, z) from angle
// `from` to `from` + 90 degrees (0: +r, 90: -z).
void AddRoundedCorner(std::vector<Vector2f>& profile, float r, float z, float radius, float from)
{
    for (int i = 0; i <= 4; ++i)
    {
        float angle = (from + 90.0f * float(i) / 4.0f) * kPi / 180.0f;
        profile.push_back(Vector2f(r + radius * std::cos(angle), z - radius * std::sin(angle)));
    }
}

// A short cylinder about z from z = back to z = front with its front edge
// rounded (radius `round`).
void AddRoundedCylinder(ShapeMesh& mesh, const ShapeFrame& frame, float radius, float back, float front, float round)
{
    std::vector<Vector2f> profile = {Vector2f(0, back), Vector2f(radius, back)};
    AddRoundedCorner(profile, radius - round, front + round, round, 0.0f);
    profile.push_back(Vector2f(0, front));
    mesh.AddLathe(frame, profile, RoundSegments(radius));
}
} // namespace

int RoundSegments(float radius)
{
    // A segment at most 0.03 long: under half a pixel from the true circle in
    // the closest views, and no more than the parts' few dozen pixels need.
    const int needed = int(std::ceil(2 * kPi * radius / 0.03f));
    return std::min(24, std::max(12, (needed + 3) / 4 * 4));
}

// Teeth round a disc, tooth 0 pointing along +x: each tooth tapers from its
// root to its tip, with a hole for an axle when asked. Its parts: the gear.
bool MakeGear(ShapeFields& fields, ShapeMesh& mesh)
{
    const int teeth = fields.Count("teeth", 12, 6, 120);
    const float radius = fields.Number("radius", 0.5f, 0.01f, 100);
    const float thickness = fields.Number("thickness", 0.1f, 0.001f, 100);
    const float step = 2 * kPi / float(teeth);
    const float toothDepth = fields.Number("toothDepth", std::min(0.2f * radius, 0.6f * step * radius), 0.001f, 0.5f * radius);
    const float hole = fields.Number("hole", 0, 0, 100);
    if (!fields.Ok())
        return false;
    const float root = radius - toothDepth;
    if (hole > 0.9f * root)
        return fields.Fail("hole", "must be within the teeth's roots: at most 0.9 of the root radius (" +
                                       ShapeNumberText(0.9f * root) + ")");
    std::vector<Vector2f> outline;
    for (int k = 0; k < teeth; ++k)
    {
        const float middle = float(k) * step;
        outline.push_back(Polar(root, middle - 0.27f * step));
        outline.push_back(Polar(radius, middle - 0.13f * step));
        outline.push_back(Polar(radius, middle + 0.13f * step));
        outline.push_back(Polar(root, middle + 0.27f * step));
        outline.push_back(Polar(root, middle + 0.5f * step));
    }
    mesh.BeginPart();
    mesh.AddPrism(ShapeFrame(), outline, 0, -thickness, hole);
    return true;
}

// A disc with notches cut into its rim, notch 0 on +x, and a raised pointer
// along +x. Its parts: the dial, the pointer (when "pointer").
bool MakeDial(ShapeFields& fields, ShapeMesh& mesh)
{
    const int notches = fields.Count("notches", 8, 0, 72);
    const float radius = fields.Number("radius", 0.45f, 0.01f, 100);
    const float thickness = fields.Number("thickness", 0.1f, 0.001f, 100);
    const float notchDepth = fields.Number("notchDepth", 0.12f * radius, 0.001f, 0.4f * radius);
    const bool pointer = fields.Flag("pointer", true);
    if (!fields.Ok())
        return false;
    std::vector<Vector2f> outline;
    if (notches == 0)
        AddArc(outline, radius, 0, 2 * kPi);
    const float step = notches > 0 ? 2 * kPi / float(notches) : 0.0f;
    // Half a notch's width at the rim, and at its floor.
    const float rimHalf = std::min(0.3f * step, notchDepth / radius), floorHalf = 0.5f * rimHalf;
    for (int k = 0; k < notches; ++k)
    {
        const float middle = float(k) * step;
        outline.push_back(Polar(radius, middle - rimHalf));
        outline.push_back(Polar(radius - notchDepth, middle - floorHalf));
        outline.push_back(Polar(radius - notchDepth, middle + floorHalf));
        AddArc(outline, radius, middle + rimHalf, middle + step - rimHalf);
    }
    mesh.BeginPart();
    mesh.AddPrism(ShapeFrame(), outline, 0, -thickness);
    if (pointer)
    {
        mesh.BeginPart();
        const float halfWidth = 0.06f * radius;
        mesh.AddBox(ShapeFrame(), Vector3f(0.12f * radius, -halfWidth, -1.5f * thickness),
                    Vector3f(radius - 1.3f * notchDepth, halfWidth, -thickness));
    }
    return true;
}

// A flat ring about z: a socket, a mount or a keyhole's surround, its round
// hole through it. Its parts: the ring.
bool MakeRing(ShapeFields& fields, ShapeMesh& mesh)
{
    const float radius = fields.Number("radius", 0.2f, 0.005f, 100);
    const float hole = fields.Number("hole", 0.5f * radius, 0.001f, 100);
    const float thickness = fields.Number("thickness", 0.06f, 0.001f, 100);
    if (!fields.Ok())
        return false;
    if (hole > 0.9f * radius)
        return fields.Fail("hole", "must leave a rim: at most 0.9 of the radius (" + ShapeNumberText(0.9f * radius) + ")");
    std::vector<Vector2f> outline;
    AddArc(outline, radius, 0, 2 * kPi);
    mesh.BeginPart();
    mesh.AddPrism(ShapeFrame(), outline, 0, -thickness, hole);
    return true;
}

// A knob on a narrow stem: a round cap with its front edge rounded, or with
// "ridges" a fluted cap, and a pointer line along +x when asked. Its parts: the
// knob, the pointer (when "pointer").
bool MakeKnob(ShapeFields& fields, ShapeMesh& mesh)
{
    const float radius = fields.Number("radius", 0.15f, 0.005f, 100);
    const float depth = fields.Number("depth", radius, 0.005f, 100);
    const int ridges = fields.Count("ridges", 0, 0, 64);
    const bool pointer = fields.Flag("pointer", false);
    if (!fields.Ok())
        return false;
    const float stem = 0.55f * radius, capBack = -0.5f * depth;
    mesh.BeginPart();
    if (ridges == 0)
    {
        const float round = 0.3f * std::min(radius, 0.5f * depth);
        std::vector<Vector2f> profile = {Vector2f(0, 0), Vector2f(stem, 0), Vector2f(stem, -0.3f * depth),
                                         Vector2f(0.92f * radius, capBack), Vector2f(radius, capBack - 0.05f * depth)};
        AddRoundedCorner(profile, radius - round, -depth + round, round, 0.0f);
        profile.push_back(Vector2f(0, -depth));
        mesh.AddLathe(ShapeFrame(), profile, RoundSegments(radius));
    }
    else
    {
        mesh.AddLathe(ShapeFrame(), {Vector2f(0, 0), Vector2f(stem, 0), Vector2f(stem, -0.3f * depth),
                                     Vector2f(0.92f * radius, capBack), Vector2f(0, capBack)},
                      RoundSegments(radius));
        // Ridge k's crest on the angle k turns of 1 / ridges.
        std::vector<Vector2f> outline;
        const int points = std::max(8 * ridges, RoundSegments(radius));
        for (int i = 0; i < points; ++i)
        {
            float angle = 2 * kPi * float(i) / float(points);
            outline.push_back(Polar(radius * (0.96f + 0.04f * std::cos(float(ridges) * angle)), angle));
        }
        mesh.AddPrism(ShapeFrame(), outline, capBack, -depth);
    }
    if (pointer)
    {
        mesh.BeginPart();
        mesh.AddBox(ShapeFrame(), Vector3f(0.1f * radius, -0.08f * radius, -1.1f * depth), Vector3f(0.75f * radius, 0.08f * radius, -depth));
    }
    return true;
}

// A lever on its pivot: a round hub about z, an arm of square section along
// +x and a ball at its end. Its parts: the hub and the arm, the ball.
bool MakeLever(ShapeFields& fields, ShapeMesh& mesh)
{
    const float length = fields.Number("length", 0.6f, 0.01f, 100);
    const float width = fields.Number("width", 0.06f, 0.001f, 0.5f * length);
    const float handle = fields.Number("handle", 1.5f * width, 0.001f, 0.5f * length);
    if (!fields.Ok())
        return false;
    mesh.BeginPart();
    AddRoundedCylinder(mesh, ShapeFrame(), 1.4f * width, 0, -1.5f * width, 0.3f * width);
    mesh.AddBox(ShapeFrame(), Vector3f(0, -0.5f * width, -1.25f * width), Vector3f(length, 0.5f * width, -0.25f * width));
    mesh.BeginPart();
    mesh.AddBall(ShapeFrame().Moved(length, 0, -std::max(handle, 0.75f * width)), handle);
    return true;
}

// A crank: a hub about z, an arm along +x with a rounded end, and a grip
// standing out from the arm's end towards -z. Its parts: the hub and the arm,
// the grip.
bool MakeCrank(ShapeFields& fields, ShapeMesh& mesh)
{
    const float length = fields.Number("length", 0.45f, 0.01f, 100);
    const float width = fields.Number("width", 0.07f, 0.001f, 0.5f * length);
    const float hub = fields.Number("hub", 1.7f * width, 0.001f, length);
    const float grip = fields.Number("grip", 3.5f * width, 0.001f, 100);
    if (!fields.Ok())
        return false;
    mesh.BeginPart();
    // The hub stands a little proud of the arm, and the arm's rounded end a
    // little proud of it, so that no two faces lie in one plane.
    AddRoundedCylinder(mesh, ShapeFrame(), hub, 0, -2 * width, 0.25f * width);
    mesh.AddBox(ShapeFrame(), Vector3f(0, -0.5f * width, -1.9f * width), Vector3f(length, 0.5f * width, -width));
    AddRoundedCylinder(mesh, ShapeFrame().Moved(length, 0, 0), 0.5f * width, -0.95f * width, -1.95f * width, 0.1f * width);
    mesh.BeginPart();
    const float gripRadius = 0.42f * width;
    AddRoundedCylinder(mesh, ShapeFrame().Moved(length, 0, 0), gripRadius, -1.9f * width, -2 * width - grip, 0.6f * gripRadius);
    return true;
}
} // namespace DataBuilder
