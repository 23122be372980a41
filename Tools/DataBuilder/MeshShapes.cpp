/*
 * Turns a description with a "shape" key into the fields of a Mesh asset. MakeShapeAsset looks the
 * name up in the table, then runs that shape's function with a ShapeFields to read from and a
 * ShapeMesh to fill. The getters note each key they are asked for, and a bad value clears a flag
 * while the getter still returns its fallback, so a function can read its fields first and test
 * Ok() once. The noted keys are then compared with the description's own, which works only after
 * the function has run.
 */
#include "Tools/DataBuilder/MeshShapes.h"

#include "Tools/DataBuilder/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace DataBuilder
{
namespace
{
// The shape table: one line per shape.
const MeshShape kMeshShapes[] = {
    {"gear", &MakeGear},
    {"dial", &MakeDial},
    {"knob", &MakeKnob},
    {"ring", &MakeRing},
    {"lever", &MakeLever},
    {"crank", &MakeCrank},
    {"keypad", &MakeKeypad},
    {"button", &MakeButton},
    {"slider", &MakeSlider},
    {"sliderTrack", &MakeSliderTrack},
    {"rack", &MakeRack},
    {"key", &MakeKey},
    {"box", &MakeBox},
    {"label", &MakeLabel},
};

// The message in MakeShapeAsset spells this number out too; change both together.
const size_t kMaxVertices = 65535;

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

std::string Shown(const Value& value)
{
    return value.IsNumber() ? ShapeNumberText(value.AsDouble()) : value.Describe();
}
} // namespace

std::string ShapeNumberText(double value)
{
    // "%g" keeps six significant digits and drops trailing zeros: 0.25 gives "0.25", 1234567 gives
    // "1.23457e+06".
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

const MeshShape* FindMeshShape(const std::string& name)
{
    for (const MeshShape& shape : kMeshShapes)
        if (name == shape.name)
            return &shape;
    return nullptr;
}

// Points the error at the field's value, or at the whole description when the field is absent. It
// looks the key up directly, not through Given, so reporting on a key does not make it a known
// field. The result is false so that callers can return it at once.
bool ShapeFields::Fail(const char* key, const std::string& message)
{
    const Value* given = m_Description.Find(key);
    m_Error.Fail(given != nullptr ? given->place : m_Description.place, Quoted(key) + " " + message);
    m_Ok = false;
    return false;
}

const Value* ShapeFields::Given(const char* key)
{
    // Noted even when the description lacks it, since the list stands for what the shape accepts.
    // A key asked for twice, as by Has and then Pair, is kept once.
    if (std::find(m_Asked.begin(), m_Asked.end(), key) == m_Asked.end())
        m_Asked.push_back(key);
    return m_Description.Find(key);
}

float ShapeFields::Number(const char* key, float fallback, float low, float high)
{
    const Value* given = Given(key);
    if (given == nullptr)
        return fallback;
    // Written as a negated "within range" so that a NaN, which fails every comparison, is refused
    // as well.
    if (!given->IsNumber() || !(given->AsDouble() >= low && given->AsDouble() <= high))
    {
        Fail(key, "must be a number from " + ShapeNumberText(low) + " to " + ShapeNumberText(high) + ", not " + Shown(*given));
        return fallback;
    }
    return float(given->AsDouble());
}

int ShapeFields::Count(const char* key, int fallback, int low, int high)
{
    const Value* given = Given(key);
    if (given == nullptr)
        return fallback;
    // The range is tested before the cast to int below, so the narrowing cannot change the value.
    if (!given->IsInteger() || given->AsInteger() < low || given->AsInteger() > high)
    {
        Fail(key, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not " + Shown(*given));
        return fallback;
    }
    return int(given->AsInteger());
}

bool ShapeFields::Flag(const char* key, bool fallback)
{
    const Value* given = Given(key);
    if (given == nullptr)
        return fallback;
    if (!given->IsBool())
    {
        Fail(key, "must be true or false, not " + Shown(*given));
        return fallback;
    }
    return given->AsBool();
}

// An absent field counts as success and leaves out untouched, so callers fill it with their
// fallback beforehand. On failure out may be half written: [0.3, "a"] stores 0.3 and then stops.
// Callers must therefore drop it when this returns false.
bool ShapeFields::ReadNumbers(const char* key, size_t count, float low, float high, float* out, const char* form)
{
    const Value* given = Given(key);
    if (given == nullptr)
        return true;
    bool good = given->IsArray() && given->Size() == count;
    for (size_t i = 0; good && i < count; ++i)
    {
        const Value& item = given->Items()[i];
        good = item.IsNumber() && item.AsDouble() >= low && item.AsDouble() <= high;
        out[i] = good ? float(item.AsDouble()) : out[i];
    }
    if (!good)
        Fail(key, std::string("must be ") + form + ", each a number from " + ShapeNumberText(low) + " to " + ShapeNumberText(high));
    return good;
}

Vector2f ShapeFields::Pair(const char* key, const Vector2f& fallback, float low, float high)
{
    Vector2f out = fallback;
    // Passing &out.x relies on x and y lying side by side as floats; Triple relies on the same for
    // x, y and z.
    return ReadNumbers(key, 2, low, high, &out.x, "[x, y]") ? out : fallback;
}

Vector3f ShapeFields::Triple(const char* key, const Vector3f& fallback, float low, float high)
{
    Vector3f out = fallback;
    return ReadNumbers(key, 3, low, high, &out.x, "[x, y, z]") ? out : fallback;
}

// Writes out only after the last check, so a refused text leaves it as it was. The length is
// counted in bytes.
bool ShapeFields::CheckText(const Value& given, const char* key, size_t maxLength, std::string& out)
{
    if (!given.IsString())
        return Fail(key, "must be text, not " + Shown(given));
    if (given.AsString().size() > maxLength)
        return Fail(key, "must be at most " + std::to_string(maxLength) + " characters long, not " +
                             std::to_string(given.AsString().size()));
    // A zero character means that the font has them all.
    if (char lacking = PixelFontLacks(given.AsString()))
    {
        // Printable characters are shown in quotes, others by number. The UInt8 cast keeps a byte
        // such as 0xE9 at 233 where char is signed.
        std::string shown = lacking >= ' ' && lacking < 127 ? std::string("'") + lacking + "'" : "of code " + std::to_string(int(UInt8(lacking)));
        return Fail(key, "holds the character " + shown +
                             ", which the labels' font has not (it draws letters, digits and the common signs of ASCII)");
    }
    out = given.AsString();
    return true;
}

std::string ShapeFields::Text(const char* key, const std::string& fallback, size_t maxLength)
{
    const Value* given = Given(key);
    std::string out = fallback;
    if (given != nullptr && !CheckText(*given, key, maxLength, out))
        return fallback;
    return out;
}

// One bad text discards the whole list. Order matters to the caller: MakeKeypad puts text i on key
// i.
std::vector<std::string> ShapeFields::Texts(const char* key, size_t maxCount, size_t maxLength)
{
    std::vector<std::string> out;
    const Value* given = Given(key);
    if (given == nullptr)
        return out;
    if (!given->IsArray() || given->Size() > maxCount)
    {
        Fail(key, "must be an array of at most " + std::to_string(maxCount) + " texts, not " + given->Describe());
        return out;
    }
    for (const Value& item : given->Items())
    {
        std::string text;
        if (!CheckText(item, key, maxLength, text))
            return std::vector<std::string>();
        out.push_back(text);
    }
    return out;
}

void AddFittedText(ShapeMesh& mesh, const ShapeFrame& frame, const std::string& text, float width, float height, float cell,
                   float back, float relief)
{
    int cellsWide, cellsHigh;
    PixelTextSize(text, cellsWide, cellsHigh);
    // Nothing to draw; returning here also avoids dividing by a zero width.
    if (cellsWide == 0)
        return;
    // The tightest limit wins: 10 by 5 cells in a 0.3 by 0.1 area allow 0.03 and 0.02, so a cell
    // is at most 0.02. Callers that pass 1e9 leave the size to the area alone.
    cell = std::min({cell, width / float(cellsWide), height / float(cellsHigh)});
    // Relief is capped at one and a half cells, so small letters do not become tall spikes; 0.02
    // cells rise 0.03 at most.
    mesh.AddText(frame, text, cell, back, back - std::min(relief, 1.5f * cell));
}

bool MakeShapeAsset(const std::string& assetName, const Value& description, ImportedAsset& out, BuildError& error)
{
    // Read without ShapeFields, so "shape" is never among the asked keys and the loop over the
    // members has to skip it by name.
    const Value* name = description.Find("shape");
    const MeshShape* shape = name != nullptr && name->IsString() ? FindMeshShape(name->AsString()) : nullptr;
    if (shape == nullptr)
    {
        std::string known;
        for (const MeshShape& each : kMeshShapes)
            known += std::string(known.empty() ? "" : ", ") + "\"" + each.name + "\"";
        return error.Fail(name != nullptr ? name->place : description.place, "\"shape\" must be one of " + known);
    }
    ShapeFields fields(description, error);
    ShapeMesh mesh;
    // Both tests count: a function may return true although one of its fields was refused.
    if (!shape->make(fields, mesh) || !fields.Ok())
        return false;
    // A shape function must ask for its optional fields before any successful early return. One it
    // skipped would be reported here as unknown, even though the shape has it.
    const std::vector<std::string>& asked = fields.Asked();
    for (const Value::Member& member : description.Members())
        if (member.first != "shape" && std::find(asked.begin(), asked.end(), member.first) == asked.end())
        {
            std::string known;
            for (const std::string& field : asked)
                known += (known.empty() ? "" : ", ") + field;
            return error.Fail(member.second.place, "the shape \"" + std::string(shape->name) + "\" has no field \"" + member.first +
                                                       "\" (its fields: " + known + ")");
        }
    // The count is known only once the solids are added. Up to here out has not been touched, so a
    // failure leaves it as the caller gave it.
    if (mesh.VertexCount() > kMaxVertices)
        return error.Fail(name->place, "the shape makes " + std::to_string(mesh.VertexCount()) +
                                           " vertices; a mesh holds at most 65535 (fewer teeth, keys or letters)");
    out.className = "Mesh";
    out.fields.Set("m_Name", Value::String(assetName));
    mesh.WriteFields(out.fields);
    return true;
}
} // namespace DataBuilder
