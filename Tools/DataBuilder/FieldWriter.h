#pragma once

// Writes an object's serialized bytes from description values by walking the
// type tree of its class (or of its script): each node takes the value given
// for its field, or keeps the bytes a new object has. Any class the registry
// knows can so be described by its field names, with no code of its own.

#include "Runtime/Serialize/TypeTree.h"
#include "Tools/DataBuilder/Description.h"

#include <map>
#include <string>
#include <vector>

namespace DataBuilder
{
// Turns a reference value of a description into the (file ID, path ID) pair
// written for it. `type` is the field's node type: "PPtr<Material>" for an
// engine field, "PPtr<$Spinner>" for a script field.
class ReferenceResolver
{
public:
    virtual ~ReferenceResolver() {}
    virtual bool Resolve(const Value& value, const std::string& type, SInt32& fileID, SInt32& pathID, BuildError& error) = 0;
};

// The named values of script enumerations: by the class that holds the
// field (a script or record class, or a class deriving from the declaring
// one) and the field's name.
struct EnumTable
{
    std::map<std::pair<std::string, std::string>, std::map<std::string, SInt64>> values;

    const std::map<std::string, SInt64>* Find(const std::string& holder, const std::string& field) const;
};

// What a new element of a script record class serializes to (its field
// initialisers and parameterless constructor), by the class's name as its
// sequence's node names it: an element a description gives starts from
// these bytes. A class that cannot give them says why in `problem`.
struct RecordDefaults
{
    TypeTree tree; // the element's node: "data" of type "Generic Mono"
    std::vector<UInt8> bytes;
    std::string problem;
    bool fatal = false; // the problem stops the build; else a warning, and zeros
};

struct RecordDefaultsTable
{
    std::map<std::string, RecordDefaults> classes;

    const RecordDefaults* Find(const std::string& className) const;
};

struct FieldWriteTarget
{
    ReferenceResolver* references = nullptr;
    // Arrays written to a resource image go here, by extension ("res", "resG").
    std::map<std::string, std::vector<UInt8>>* resourceImages = nullptr;
    // Script enumerations and the script class of the root (or empty).
    const EnumTable* enums = nullptr;
    std::string rootHolder;
    // The defaults of script record elements, and where a class's warning
    // goes (the first one of each class is kept).
    const RecordDefaultsTable* records = nullptr;
    std::map<std::string, std::string>* recordWarnings = nullptr;
    // Relative "textFile" paths are read from here.
    std::string sourceFolder;
};

// The direct child of a compound node that a description key names: the
// field of that name, else the field "m_" + the key with its first letter in
// upper case ("localPosition" finds "m_LocalPosition"); null when none.
const TypeTree* FindFieldByKey(const TypeTree& node, const std::string& key);

// Writes the layout of `root` over `defaults` (the bytes a new object of
// the class writes) with the values of `fields` (an object by field name, or
// null). False with an error naming the field and the value's place.
bool WriteFields(const TypeTree& root, const std::vector<UInt8>& defaults, const Value* fields, const FieldWriteTarget& target,
                 std::vector<UInt8>& out, bool& usedResourceImage, BuildError& error);
} // namespace DataBuilder
