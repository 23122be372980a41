#pragma once

// Meshes by description: an asset {"shape": "gear", "teeth": 12, ...} is a
// mesh the builder makes, a shape of the table in MeshShapes.cpp with its
// fields (each range-checked, each with a default). Every shape is made of
// closed solids with outward normals and uvs, in parts (sub-meshes) that a
// renderer's materials colour in order. Flat and turning shapes stand on
// the plane z = 0 and rise towards -z, to face a camera looking along +z;
// turning shapes turn about z and point along +x. docs/DataBuilder.md lists
// the shapes, their fields and their parts.
//
// Adding a shape: a function that reads its fields and adds its solids, and
// a line of the table. A shape's fields are those its function asks for: a
// description's other keys are refused.

#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/ShapeMesh.h"

#include <string>
#include <vector>

namespace DataBuilder
{
// A shape's fields as its function reads them: each getter gives the field's
// value, or the default when it is not given; a value of the wrong kind or
// out of range sets the build's error (once) and gives the default. The
// keys asked for are kept: they are the shape's fields.
class ShapeFields
{
public:
    ShapeFields(const Value& description, BuildError& error) : m_Description(description), m_Error(error) {}

    // A number from low to high.
    float Number(const char* key, float fallback, float low, float high);
    // A whole number from low to high.
    int Count(const char* key, int fallback, int low, int high);
    bool Flag(const char* key, bool fallback);
    // [x, y] and [x, y, z], each from low to high.
    Vector2f Pair(const char* key, const Vector2f& fallback, float low, float high);
    Vector3f Triple(const char* key, const Vector3f& fallback, float low, float high);
    // Text the labels' font draws, of at most maxLength characters.
    std::string Text(const char* key, const std::string& fallback, size_t maxLength);
    // An array of such texts, of at most maxCount.
    std::vector<std::string> Texts(const char* key, size_t maxCount, size_t maxLength);
    bool Has(const char* key) { return Given(key) != nullptr; }
    // Refuses the field (or, when it is not given, the shape) with the message.
    bool Fail(const char* key, const std::string& message);
    bool Ok() const { return m_Ok; }
    // The keys asked for, in the order first asked.
    const std::vector<std::string>& Asked() const { return m_Asked; }

private:
    // The key's value, or null; the key is kept as asked.
    const Value* Given(const char* key);
    bool ReadNumbers(const char* key, size_t count, float low, float high, float* out, const char* form);
    bool CheckText(const Value& given, const char* key, size_t maxLength, std::string& out);

    const Value& m_Description;
    BuildError& m_Error;
    std::vector<std::string> m_Asked;
    bool m_Ok = true;
};

typedef bool (*ShapeFunction)(ShapeFields& fields, ShapeMesh& mesh);

struct MeshShape
{
    const char* name;
    ShapeFunction make;
};

// How many segments go round a circle of the radius: 12 to 24, a multiple of
// 4 (a quarter turn falls on a point).
int RoundSegments(float radius);

// The shape of that name; null when none.
const MeshShape* FindMeshShape(const std::string& name);
// The asset of a description with "shape": a Mesh with its fields; false
// with the error set (its place is the description's).
bool MakeShapeAsset(const std::string& assetName, const Value& description, ImportedAsset& out, BuildError& error);

// The shapes (MeshShapesTurning.cpp: the parts that turn about z; MeshShapesBlocks.cpp: the rest).
bool MakeGear(ShapeFields& fields, ShapeMesh& mesh);
bool MakeDial(ShapeFields& fields, ShapeMesh& mesh);
bool MakeKnob(ShapeFields& fields, ShapeMesh& mesh);
bool MakeRing(ShapeFields& fields, ShapeMesh& mesh);
bool MakeLever(ShapeFields& fields, ShapeMesh& mesh);
bool MakeCrank(ShapeFields& fields, ShapeMesh& mesh);
bool MakeKeypad(ShapeFields& fields, ShapeMesh& mesh);
bool MakeButton(ShapeFields& fields, ShapeMesh& mesh);
bool MakeSlider(ShapeFields& fields, ShapeMesh& mesh);
bool MakeSliderTrack(ShapeFields& fields, ShapeMesh& mesh);
bool MakeRack(ShapeFields& fields, ShapeMesh& mesh);
bool MakeKey(ShapeFields& fields, ShapeMesh& mesh);
bool MakeBox(ShapeFields& fields, ShapeMesh& mesh);
bool MakeLabel(ShapeFields& fields, ShapeMesh& mesh);

// A number as messages give it ("0.25").
std::string ShapeNumberText(double value);
// Raised text fitted into a width and a height (at most `cell` a pixel) on
// the plane z = back, rising to z = back - relief at most (a label on a key
// or a plate); the text's characters must be the font's.
void AddFittedText(ShapeMesh& mesh, const ShapeFrame& frame, const std::string& text, float width, float height, float cell,
                   float back, float relief);
} // namespace DataBuilder
