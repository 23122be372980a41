/*
 * Checks parsed binding descriptions against the known types and works out, for each call, the
 * signature of the extern that the managed and native sides share. A TypeTable is built first from
 * the built-in types and the declared ones, then ResolveDescriptions runs a Resolver over each
 * class, which writes into call.signature and leaves the parsed fields as they were. A mistake
 * throws a DescriptionError through Fail, so the first one found ends the run. InternalCallName
 * and NativeFunctionName read the resolved method name, so they must come after
 * ResolveDescriptions.
 */
#include "Tools/BindingsGenerator/BindingsDescription.h"

#include <algorithm>
#include <set>

namespace bindings
{
namespace
{
TypeInfo Builtin(TypeKind kind, const char* managed, const char* native)
{
    TypeInfo info;
    info.kind = kind;
    info.managed = managed;
    info.native = native;
    return info;
}

// Never returning lets callers use a looked-up pointer straight after the null check, as Type
// does.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& message)
{
    throw DescriptionError(file + ":" + std::to_string(line) + ": " + message);
}

bool Has(const std::vector<std::string>& words, const char* word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Decides two rules in Call: a kind listed here may carry [NotNull] and may not go by ref or out.
// A kind left out is treated the opposite way in both, so a new TypeKind needs a decision here.
bool IsReferenceKind(TypeKind kind)
{
    return kind == TypeKind::String || kind == TypeKind::SystemType || kind == TypeKind::Object || kind == TypeKind::Handle
        || kind == TypeKind::Managed || kind == TypeKind::Array;
}

class Resolver
{
public:
    Resolver(const TypeTable& types) : m_Types(types) {}

    // Resolves the calls first, because uniqueness is tested on the resolved name and not on the
    // written one. A() and A(int) collide, and so does a method written get_x with the getter of
    // an int property x.
    void Class(ClassDescription& klass)
    {
        const TypeInfo* self = m_Types.Find(klass.name);
        // A class without a type line is fine as long as it has no instance methods or accessors;
        // Call refuses those when this is false.
        m_HasReceiverType = self != nullptr && (self->kind == TypeKind::Object || self->kind == TypeKind::Handle);
        std::set<std::string> names;
        for (CallDescription& call : klass.calls)
        {
            Call(klass, call);
            if (!names.insert(call.signature.method).second)
                Fail(call.file, call.line,
                     "the call " + klass.FullName() + "::" + call.signature.method
                         + " is described twice (internal calls are found by name, so extern overloads cannot be told apart)");
        }
        CheckProperties(klass);
    }

private:
    const TypeInfo& Type(const CallDescription& call, const std::string& name)
    {
        const TypeInfo* info = m_Types.Find(name);
        if (info == nullptr)
            Fail(call.file, call.line, "unknown type " + name + " (declare it with a type line, see docs/Bindings.md)");
        return *info;
    }

    // Every parameter type is looked up before the switch, since the helpers called from there
    // dereference the result of Find without a null check.
    void Call(const ClassDescription& klass, CallDescription& call)
    {
        for (const Parameter& parameter : call.parameters)
        {
            const TypeInfo& type = Type(call, parameter.type);
            if (parameter.notNull && !IsReferenceKind(type.kind))
                Fail(call.file, call.line, "[NotNull] is for reference parameters; " + parameter.name + " is a " + parameter.type);
            if (!parameter.passing.empty() && IsReferenceKind(type.kind))
                Fail(call.file, call.line, "only value types and numbers go by ref or out; " + parameter.name + " is a " + parameter.type);
            // void is a built-in type, so the lookup above accepts it and it has to be refused by
            // name.
            if (parameter.type == "void")
                Fail(call.file, call.line, "a parameter cannot be void");
        }
        const TypeInfo& result = Type(call, call.type);
        const bool isStatic = Has(call.modifiers, "static");
        ExternSignature& s = call.signature;
        s.isStatic = isStatic;
        s.returnType = call.type;
        // Property and Method may extend or rebuild this copy, while call.parameters keeps what
        // the description said.
        s.parameters = call.parameters;

        switch (call.kind)
        {
        case MemberKind::Constructor:
            if (isStatic)
                Fail(call.file, call.line, "a static constructor cannot be an internal call");
            s.method = ".ctor";
            CheckNoValueTypeByValue(call, "a constructor");
            break;
        case MemberKind::Getter:
        case MemberKind::Setter:
            Property(call, result);
            break;
        case MemberKind::Method:
            if (call.isExtern)
            {
                s.method = call.name;
                CheckNoValueTypeByValue(call, "an extern");
                if (result.kind == TypeKind::Struct)
                    Fail(call.file, call.line, "an extern gives a value type back through an out parameter, not as its result");
                // A static extern can still have a receiver if its first parameter is named self,
                // has the class's own type and is passed plainly. In class Transform, F(Transform
                // self, int n) qualifies, but F(Transform other) does not.
                if (isStatic && !s.parameters.empty() && s.parameters[0].name == "self" && s.parameters[0].type == klass.name
                    && s.parameters[0].passing.empty())
                    s.receiverIsFirstParameter = true;
            }
            else
                Method(klass, call, result);
            break;
        }
        // Computed after the switch because Method can turn an instance call into a static one
        // with the receiver in front. Testing isStatic alone would miss the receiver of such a
        // call.
        const bool hasReceiver = !s.isStatic || s.receiverIsFirstParameter;
        if (hasReceiver && call.kind != MemberKind::Constructor && !m_HasReceiverType)
            Fail(call.file, call.line,
                 klass.name + " has instance calls but no object or handle type (declare: type object " + klass.name
                     + " NativeClass header)");
        if (call.unchecked && !hasReceiver)
            Fail(call.file, call.line, "[Unchecked] is for calls with a receiver");
        if (klass.isStruct && hasReceiver && call.kind != MemberKind::Constructor)
            Fail(call.file, call.line, "calls of a value type are static");
    }

    // Only Struct counts here, so numbers and enums may still go by value. The types must have
    // been looked up already, as Call does.
    void CheckNoValueTypeByValue(const CallDescription& call, const char* what)
    {
        for (const Parameter& parameter : call.parameters)
        {
            if (parameter.passing.empty() && m_Types.Find(parameter.type)->kind == TypeKind::Struct)
                Fail(call.file, call.line, std::string(what) + " takes value types by ref or out: " + parameter.name);
        }
    }

    // A value type travels by reference and other types directly. For a Vector3 position the
    // getter becomes void INTERNAL_get_position(out Vector3 value) and the setter void
    // INTERNAL_set_position(ref Vector3 value). For an int p they become int get_p() and void
    // set_p(int value).
    void Property(CallDescription& call, const TypeInfo& type)
    {
        ExternSignature& s = call.signature;
        const bool getter = call.kind == MemberKind::Getter;
        if (type.kind == TypeKind::Void)
            Fail(call.file, call.line, "a property has a type");
        if (type.kind == TypeKind::Struct)
        {
            if (call.isExtern)
                Fail(call.file, call.line, "a value-type property is not extern: it is reached through INTERNAL_get_/INTERNAL_set_");
            s.method = (getter ? "INTERNAL_get_" : "INTERNAL_set_") + call.name;
            s.returnType = "void";
            Parameter value;
            value.type = call.type;
            value.name = "value";
            value.passing = getter ? "out" : "ref";
            s.parameters.push_back(value);
            // Only the getter hands something back through value; for the setter it is an input,
            // so no result name is set.
            if (getter)
                s.resultName = "value";
            return;
        }
        s.method = (getter ? "get_" : "set_") + call.name;
        if (!getter)
        {
            Parameter value;
            value.type = call.type;
            value.name = "value";
            s.parameters.push_back(value);
            s.returnType = "void";
        }
    }

    // A method with value types by value becomes INTERNAL_CALL_: static, the
    // receiver first, value types by reference, a value-type result through a
    // trailing out parameter.
    void Method(const ClassDescription& klass, CallDescription& call, const TypeInfo& result)
    {
        ExternSignature& s = call.signature;
        // A struct result or one struct parameter passed by value is enough for the rewrite.
        // Struct parameters already marked ref or out do not count, so a method with only those
        // keeps its name and signature.
        bool valueTypes = result.kind == TypeKind::Struct;
        for (const Parameter& parameter : call.parameters)
            valueTypes = valueTypes || (parameter.passing.empty() && m_Types.Find(parameter.type)->kind == TypeKind::Struct);
        s.method = call.name;
        if (!valueTypes)
            return;
        s.method = "INTERNAL_CALL_" + call.name;
        s.parameters.clear();
        // This reads isStatic before the block changes it; from then on receiverIsFirstParameter
        // is what tells that the call has a receiver.
        if (!s.isStatic)
        {
            Parameter self;
            self.type = klass.name;
            self.name = "self";
            s.parameters.push_back(self);
            s.receiverIsFirstParameter = true;
            s.isStatic = true;
        }
        bool valueNameTaken = false;
        for (Parameter parameter : call.parameters)
        {
            // Applies to static methods as well, but only to rewritten ones, because the early
            // return above skips this loop.
            if (parameter.name == "self")
                Fail(call.file, call.line, "self names the receiver; rename the parameter");
            valueNameTaken = valueNameTaken || parameter.name == "value";
            // The loop variable is a copy, so the switch to ref shows in the extern signature and
            // not in the described parameters.
            if (parameter.passing.empty() && m_Types.Find(parameter.type)->kind == TypeKind::Struct)
                parameter.passing = "ref";
            s.parameters.push_back(parameter);
        }
        if (result.kind == TypeKind::Struct)
        {
            Parameter out;
            out.type = call.type;
            // Keeps the out parameter apart from a user parameter called value: Scale(Vector3
            // value, float by) ends with out Vector3 result, while TransformPoint(Vector3
            // position) ends with out Vector3 value.
            out.name = valueNameTaken ? "result" : "value";
            out.passing = "out";
            s.parameters.push_back(out);
            s.resultName = out.name;
            s.returnType = "void";
        }
    }

    // The get and set lines of one property agree on its type and modifiers.
    void CheckProperties(const ClassDescription& klass)
    {
        std::map<std::string, const CallDescription*> seen;
        for (const CallDescription& call : klass.calls)
        {
            if (call.kind != MemberKind::Getter && call.kind != MemberKind::Setter)
                continue;
            auto found = seen.find(call.name);
            if (found == seen.end())
            {
                seen[call.name] = &call;
                continue;
            }
            const CallDescription& other = *found->second;
            // Two getters of the same type already collide by name in Class. This catches the pair
            // whose names differ, such as an int p (get_p) and a Vector3 p (INTERNAL_get_p).
            if (other.kind == call.kind)
                Fail(call.file, call.line, "property " + call.name + " has this accessor already");
            // The modifiers are compared as lists, so their order counts too: public static does
            // not match static public.
            if (other.type != call.type || other.modifiers != call.modifiers || other.isExtern != call.isExtern)
                Fail(call.file, call.line, "the get and set lines of " + call.name + " differ in type or modifiers");
        }
    }

    const TypeTable& m_Types;
    bool m_HasReceiverType = false;
};
} // namespace

// The built-in types go in first, so a type line that repeats one, such as int, is refused just
// like a second declaration of the same name.
TypeTable::TypeTable(const Descriptions& descriptions)
{
    const TypeInfo builtins[] = {
        Builtin(TypeKind::Void, "void", "void"),          Builtin(TypeKind::Bool, "bool", "MonoBoolean"),
        Builtin(TypeKind::Primitive, "int", "int"),       Builtin(TypeKind::Primitive, "uint", "uint32_t"),
        Builtin(TypeKind::Primitive, "short", "int16_t"), Builtin(TypeKind::Primitive, "ushort", "uint16_t"),
        Builtin(TypeKind::Primitive, "byte", "uint8_t"),  Builtin(TypeKind::Primitive, "sbyte", "int8_t"),
        Builtin(TypeKind::Primitive, "long", "int64_t"),  Builtin(TypeKind::Primitive, "ulong", "uint64_t"),
        Builtin(TypeKind::Primitive, "float", "float"),   Builtin(TypeKind::Primitive, "double", "double"),
        Builtin(TypeKind::Primitive, "char", "mono_unichar2"), Builtin(TypeKind::Primitive, "IntPtr", "void*"),
        Builtin(TypeKind::String, "string", "MonoString*"), Builtin(TypeKind::SystemType, "Type", "MonoClass*"),
        Builtin(TypeKind::Managed, "object", "MonoObject*"),
    };
    for (const TypeInfo& info : builtins)
        m_Types[info.managed] = info;
    for (const TypeDeclaration& declaration : descriptions.typeDeclarations)
    {
        if (m_Types.count(declaration.info.managed) != 0)
            Fail(declaration.file, declaration.line, "type " + declaration.info.managed + " is declared twice");
        m_Types[declaration.info.managed] = declaration.info;
    }
}

// Gives null for an unknown type. Array types are not declared but made on first request and kept
// in m_Arrays, so this const method can still change the table. The returned pointer refers into
// the table and must not outlive it.
const TypeInfo* TypeTable::Find(const std::string& managed) const
{
    if (managed.size() > 2 && managed.compare(managed.size() - 2, 2, "[]") == 0)
    {
        auto made = m_Arrays.find(managed);
        if (made != m_Arrays.end())
            return &made->second;
        const TypeInfo* element = Find(managed.substr(0, managed.size() - 2));
        // Allows one dimension only: int[][] strips to int[], whose kind is Array, and is
        // therefore unknown, as is void[].
        if (element == nullptr || element->kind == TypeKind::Void || element->kind == TypeKind::Array)
            return nullptr;
        TypeInfo info;
        info.kind = TypeKind::Array;
        info.managed = managed;
        info.native = "MonoArray*";
        info.element = element;
        return &(m_Arrays[managed] = info);
    }
    auto found = m_Types.find(managed);
    return found != m_Types.end() ? &found->second : nullptr;
}

// The map spans all files, so a class cannot be split over two descriptions; the error names the
// file that described it first.
void ResolveDescriptions(Descriptions& descriptions, const TypeTable& types)
{
    std::map<std::string, const ClassDescription*> classes;
    for (DescriptionFile& file : descriptions.files)
    {
        for (ClassDescription& klass : file.classes)
        {
            auto inserted = classes.insert(std::make_pair(klass.FullName(), &klass));
            if (!inserted.second)
                Fail(klass.file, klass.line,
                     klass.FullName() + " is described already in " + inserted.first->second->file
                         + "; a class has one description");
            Resolver(types).Class(klass);
        }
    }
}

std::string InternalCallName(const ClassDescription& klass, const CallDescription& call)
{
    return klass.FullName() + "::" + call.signature.method;
}

// Dots cannot stand in a C++ identifier. The constructor of OrdelEngine.Transform is first
// OrdelEngine.Transform_.ctor and ends as OrdelEngine_Transform__ctor, with two underscores.
std::string NativeFunctionName(const ClassDescription& klass, const CallDescription& call)
{
    std::string name = klass.FullName() + "_" + call.signature.method;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}
} // namespace bindings
