#pragma once

// The binding descriptions (Runtime/Export/*.bindings) as the generator reads
// them: managed types and what they are natively, and per managed class the
// internal calls with their managed declaration and native body. The format
// is described in docs/Bindings.md.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace bindings
{
// A description error, already carrying "file:line: ".
class DescriptionError : public std::runtime_error
{
public:
    explicit DescriptionError(const std::string& message) : std::runtime_error(message) {}
};

enum class TypeKind
{
    Void,
    Primitive,  // int, float, ... passed as they are
    Bool,       // MonoBoolean across, bool in bodies
    String,     // MonoString*
    SystemType, // System.Type: MonoReflectionType* across, MonoClass* in bodies
    Enum,       // its underlying integer
    Struct,     // an engine value type, same layout on both sides, by reference
    Object,     // an engine object (OrdelEngine.Object or a subclass)
    Handle,     // a holder of a native record in its first field
    Managed,    // any other managed reference, passed as MonoObject*
    Array
};

struct TypeInfo
{
    TypeKind kind = TypeKind::Void;
    std::string managed; // C# name
    std::string native;  // C++ type: the primitive, the value type or the object class
    std::string header;  // included by generated files that use the type
    const TypeInfo* element = nullptr; // arrays
};

struct Parameter
{
    std::string type; // C# type as written ("Vector3", "int[]")
    std::string name;
    std::string passing; // "", "ref" or "out"
    bool notNull = false;
};

enum class MemberKind
{
    Method,
    Getter,
    Setter,
    Constructor
};

enum class BodyKind
{
    Expression, // => expression
    Block,      // { statements }
    Function    // = NativeFunction
};

// The extern method a call becomes, after the naming conventions.
struct ExternSignature
{
    std::string method; // the runtime's method name: INTERNAL_get_x, get_x, INTERNAL_CALL_x, .ctor, ...
    bool isStatic = false;
    std::string returnType; // C# type of the extern's result ("void" when written through an out value)
    std::vector<Parameter> parameters; // without the implicit this
    bool receiverIsFirstParameter = false; // INTERNAL_CALL_ of an instance member, or a raw static's "self"
    std::string resultName; // the out parameter taking a value-type result, "" without one
};

struct CallDescription
{
    std::string file;
    int line = 0;
    std::vector<std::string> modifiers; // as written, without extern
    bool isExtern = false; // written as the extern itself: no convention, no wrapper
    bool unchecked = false; // the receiver reaches the body unconverted
    MemberKind kind = MemberKind::Method;
    std::string type; // result type, or the property's type
    std::string name; // member name
    std::vector<Parameter> parameters; // as written
    BodyKind bodyKind = BodyKind::Expression;
    std::string body;
    int bodyLine = 0;
    ExternSignature signature;
};

struct ClassDescription
{
    std::string file;
    int line = 0;
    std::string nameSpace; // "OrdelEngine" unless the class names its own
    std::string name;
    bool isStruct = false;
    std::vector<CallDescription> calls;

    std::string FullName() const { return nameSpace.empty() ? name : nameSpace + "." + name; }
};

struct NativeBlock
{
    int line = 0;
    std::string text;
};

struct DescriptionFile
{
    std::string path;
    std::string stem; // the file name without folder and extension
    std::vector<std::string> includes;
    std::vector<NativeBlock> nativeBlocks;
    std::vector<ClassDescription> classes;
};

struct TypeDeclaration
{
    std::string file;
    int line = 0;
    TypeInfo info;
};

// Everything read from all descriptions: types are shared by all files.
struct Descriptions
{
    std::vector<DescriptionFile> files;
    std::vector<TypeDeclaration> typeDeclarations;
};

// Reads one description from its text; type lines go to descriptions.typeDeclarations.
void ParseDescription(const std::string& path, const std::string& text, Descriptions& descriptions);

// The type table: built-in C# types and the declared ones.
class TypeTable
{
public:
    explicit TypeTable(const Descriptions& descriptions);
    // Null for an unknown name. Arrays ("T[]") are made on demand.
    const TypeInfo* Find(const std::string& managed) const;

private:
    std::map<std::string, TypeInfo> m_Types;
    mutable std::map<std::string, TypeInfo> m_Arrays;
};

// Checks the descriptions against the type table and works out each call's
// extern signature. Throws DescriptionError for the first problem.
void ResolveDescriptions(Descriptions& descriptions, const TypeTable& types);

// "OrdelEngine.Transform::INTERNAL_get_position"
std::string InternalCallName(const ClassDescription& klass, const CallDescription& call);
// "OrdelEngine_Transform_INTERNAL_get_position"
std::string NativeFunctionName(const ClassDescription& klass, const CallDescription& call);

// The generated texts of one description.
std::string WriteNativeSource(const DescriptionFile& file, const TypeTable& types, const std::string& outputPath);
std::string WriteManagedSource(const DescriptionFile& file, const TypeTable& types);
// The registration driver: every class's table, ordered by the class's full
// name without regard to case.
std::string WriteRegistrationSource(const Descriptions& descriptions);
} // namespace bindings
