#pragma once

// One object's serialized bytes from a description: the class (found in the
// registry by name or ID) gives its type tree and the bytes a new object
// writes, the description's fields are written over those, and the class
// reads the result back and writes itself, so that it keeps its own rules.

#include "Tools/DataBuilder/FieldWriter.h"

class Object;

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DataBuilder
{
// How a new object of a class (or a behaviour of one script) is laid out.
struct ObjectLayout
{
    int classID = -1;
    std::string className;
    TypeTree tree;
    std::vector<UInt8> defaults;
    // A layout of its own (a script's): the key that gives it its own type
    // entry in the file, and the names of its enumerations' values.
    std::string layoutKey;
    EnumTable enums;
    std::string enumHolder; // the class whose fields the root's are
    RecordDefaultsTable records;
    // The bytes are stored as written: the class cannot read them back in
    // the builder (a script behaviour's references to objects of the file
    // exist only in the file).
    bool storeAsWritten = false;
    // The text keys a script says it shows beyond its fields' (a graph
    // host's banners and captions), checked against the build's languages.
    std::vector<std::string> shownTexts;
    // The script answers the touch list's messages (OnTouchBegan): its
    // touches come through a MessageList on its object.
    bool takesTouches = false;
};

// The layouts of one build, made once per class.
class LayoutCache
{
public:
    // The layout of a class; null with a message when the class is unknown
    // or cannot be made (abstract, or not registered in this process).
    const ObjectLayout* Get(int classID, std::string& error);
    // Keeps a layout made elsewhere (a script's) under its key.
    const ObjectLayout* Add(const std::string& key, std::unique_ptr<ObjectLayout> layout);
    const ObjectLayout* Find(const std::string& key) const;

private:
    std::map<int, std::unique_ptr<ObjectLayout>> m_Classes;
    std::map<std::string, std::unique_ptr<ObjectLayout>> m_Others;
};

// The class ID of a class name, or of a number given for one; -1 when unknown.
int FindClassID(const Value& value);

// The layout an existing object writes (its tree and bytes), references
// written as the builder's placeholders.
void DescribeObject(Object& object, TypeTree& tree, std::vector<UInt8>& bytes);

// Runs `write` (an object or record writing itself) with the references it
// writes turned into the builder's placeholders, as DescribeObject does.
void WithPlaceholderReferences(const std::function<void()>& write);

// The object's bytes: the layout's defaults with the fields written over
// them, then read back by a new object of the class and written by it
// (unless the layout is stored as written or a field went to a resource
// image). False with an error naming the field.
bool BuildObjectData(const ObjectLayout& layout, const Value* fields, const FieldWriteTarget& target, std::vector<UInt8>& out,
                     BuildError& error);

// A new object of the layout's class that has read the given fields (the
// builder asks a few of them questions, such as the tag manager for tag
// numbers); the caller destroys it. Null with the error set.
Object* MakeObject(const ObjectLayout& layout, const Value* fields, const FieldWriteTarget& target, BuildError& error);
} // namespace DataBuilder
