#include "Runtime/Mono/NativeCallWrappers.h"

#include "Runtime/Mono/MonoScriptAssemblies.h"

#include <mono/metadata/opcodes.h>
#include <mono/metadata/tokentype.h>

// The runtime's class set-up, which its public headers leave out. The runtime
// is linked in from its static archive, so the entry point is there.
extern "C" void mono_class_setup_vtable(MonoClass* klass);

#include <atomic>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Compiling a method readies its class, which runs the class's static
// constructor: that must stay on the thread and at the moment where the
// scripts first touch the class, so such classes wait.
bool HasStaticConstructor(MonoClass* klass)
{
    return mono_class_get_method_from_name(klass, ".cctor", 0) != NULL;
}

// The rows of the image's methods (MONO_TYPEORMETHOD_METHOD) or type
// definitions (MONO_TYPEORMETHOD_TYPE) that have type parameters of their own.
std::unordered_set<uint32_t> GenericParameterOwners(MonoImage* image, uint32_t kind)
{
    std::unordered_set<uint32_t> owners;
    const MonoTableInfo* table = mono_image_get_table_info(image, MONO_TABLE_GENERICPARAM);
    const int count = table != NULL ? mono_table_info_get_rows(table) : 0;
    for (int row = 0; row < count; ++row)
    {
        const uint32_t owner = mono_metadata_decode_row_col(table, row, MONO_GENERICPARAM_OWNER);
        if ((owner & MONO_TYPEORMETHOD_MASK) == kind)
            owners.insert(owner >> MONO_TYPEORMETHOD_BITS);
    }
    return owners;
}

// The rows of the image's generic methods: a method with type parameters of
// its own has no code until its call names them.
const std::unordered_set<uint32_t>& GenericMethodRows(MonoImage* image)
{
    static std::unordered_map<MonoImage*, std::unordered_set<uint32_t>> rows;
    auto found = rows.find(image);
    if (found != rows.end())
        return found->second;
    return rows[image] = GenericParameterOwners(image, MONO_TYPEORMETHOD_METHOD);
}
} // namespace

namespace
{
// Whether the method's wrapper was compiled (an internal or platform call of
// a class without a static constructor).
bool CompileNativeCallWrapper(MonoMethod* method)
{
    uint32_t implFlags = 0;
    const uint32_t flags = mono_method_get_flags(method, &implFlags);
    const bool native =
        (implFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) != 0 || (flags & MONO_METHOD_ATTR_PINVOKE_IMPL) != 0;
    if (!native || HasStaticConstructor(mono_method_get_class(method)))
        return false;
    return mono_compile_method(method) != NULL;
}
} // namespace

size_t CompileNativeCallWrappers(MonoImage* image)
{
    if (image == NULL)
        return 0;
    size_t compiled = 0;
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_METHOD);
    for (int row = 1; row <= rows; ++row)
        if (MonoMethod* method = mono_get_method(image, MONO_TOKEN_METHOD_DEF | row, NULL))
            compiled += CompileNativeCallWrapper(method) ? 1 : 0;
    return compiled;
}

size_t CompileScriptNativeCallWrappersOnce()
{
    static std::atomic<bool> done(false);
    if (done.exchange(true))
        return 0;
    MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    size_t compiled = 0;
    for (int i = 0; i < assemblies.GetImageCount(); ++i)
        compiled += CompileNativeCallWrappers(assemblies.GetImage(i));
    return compiled;
}

namespace
{
// The loading thread's own record: classes already done.
std::unordered_set<MonoClass*>& CompiledClasses()
{
    static std::unordered_set<MonoClass*> done;
    return done;
}

// The bytes an instruction's operand takes after its opcode; a switch's
// table follows its count.
int OperandSize(int argument)
{
    switch (argument)
    {
        case MonoInlineNone:
            return 0;
        case MonoShortInlineVar:
        case MonoShortInlineBrTarget:
        case MonoShortInlineI:
            return 1;
        case MonoInlineVar:
            return 2;
        case MonoInlineR:
        case MonoInlineI8:
            return 8;
        default:
            return 4;
    }
}

uint32_t ReadWord(const unsigned char* ip)
{
    return ip[0] | ip[1] << 8 | ip[2] << 16 | uint32_t(ip[3]) << 24;
}

// An instruction of a method's body that names a method (a call, a
// construction, a method's address) or a field.
struct Reference
{
    int opcode;
    uint32_t token;
};

// The methods and fields the method's body names, read from its instructions.
std::vector<Reference> References(MonoMethod* method)
{
    std::vector<Reference> tokens;
    MonoMethodHeader* header = mono_method_get_header(method);
    if (header == NULL)
        return tokens;
    uint32_t size = 0;
    uint32_t maxStack = 0;
    const unsigned char* ip = mono_method_header_get_code(header, &size, &maxStack);
    const unsigned char* end = ip != NULL ? ip + size : ip;
    while (ip != NULL && ip < end)
    {
        const int opcode = mono_opcode_value(&ip, end);
        if (opcode < 0 || opcode >= MONO_CEE_LAST)
            break;
        ++ip;
        const int argument = mono_opcodes[opcode].argument;
        const size_t left = size_t(end - ip);
        size_t operand = size_t(OperandSize(argument));
        if (argument == MonoInlineSwitch)
            operand = left >= 4 ? 4 + 4 * size_t(ReadWord(ip)) : 4;
        if (operand > left)
            break;
        if (argument == MonoInlineMethod || argument == MonoInlineField)
            tokens.push_back({opcode, ReadWord(ip)});
        ip += operand;
    }
    mono_metadata_free_mh(header);
    return tokens;
}

bool IsScriptImage(MonoImage* image)
{
    MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    for (int i = 0; i < assemblies.GetImageCount(); ++i)
        if (assemblies.GetImage(i) == image)
            return true;
    return false;
}

// Whether the method's body can be read without a generic context: a method
// of a script class that is neither generic nor of a generic class.
bool HasPlainBody(MonoMethod* method)
{
    MonoClass* klass = mono_method_get_class(method);
    MonoImage* image = mono_class_get_image(klass);
    if (!IsScriptImage(image))
        return false;
    static std::unordered_map<MonoImage*, std::unordered_set<uint32_t>> genericTypes;
    auto found = genericTypes.find(image);
    if (found == genericTypes.end())
        found = genericTypes.emplace(image, GenericParameterOwners(image, MONO_TYPEORMETHOD_TYPE)).first;
    return found->second.count(mono_metadata_token_index(mono_class_get_type_token(klass))) == 0 &&
           GenericMethodRows(image).count(mono_metadata_token_index(mono_method_get_token(method))) == 0;
}

bool MayInitializeAhead(MonoClass* klass);

bool IsNativeMethod(MonoMethod* method)
{
    uint32_t implFlags = 0;
    const uint32_t flags = mono_method_get_flags(method, &implFlags);
    return (implFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) != 0 || (flags & MONO_METHOD_ATTR_PINVOKE_IMPL) != 0;
}

// Whether a static field the body names keeps its class's static
// constructor where it is: loading a method's machine code resolves the
// addresses of the static fields it names, which runs the constructor of a
// class that lets it run early.
bool FieldMayBeReachedAhead(MonoImage* image, uint32_t token)
{
    MonoClass* owner = NULL;
    MonoClassField* field = mono_field_from_token(image, token, &owner, NULL);
    if (field == NULL)
        return false;
    MonoClass* parent = mono_field_get_parent(field);
    return (mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0 || MayInitializeAhead(parent);
}

// Whether running the method, in a static constructor of `owner`, stays in
// managed code and reads no state the game changes: it reaches no native
// call of the script assemblies (the engine's calls belong to the main
// thread), writes no other class's static fields and reads only those set
// once by their own constructors. The class libraries' code is taken as
// it is (it is thread-safe and knows nothing of the game), but for the one
// class whose answers depend on the calling thread.
bool StaysOwnAndManaged(MonoMethod* method, MonoClass* owner, std::unordered_set<MonoMethod*>& seen)
{
    if (!seen.insert(method).second)
        return true;
    MonoClass* klass = mono_method_get_class(method);
    if (!IsScriptImage(mono_class_get_image(klass)))
        return std::strcmp(mono_class_get_name(klass), "Thread") != 0 ||
               std::strcmp(mono_class_get_namespace(klass), "System.Threading") != 0;
    const uint32_t flags = mono_method_get_flags(method, NULL);
    // A virtual call may land in any override.
    if (IsNativeMethod(method) || !HasPlainBody(method) ||
        ((flags & MONO_METHOD_ATTR_VIRTUAL) != 0 && (flags & MONO_METHOD_ATTR_FINAL) == 0))
        return false;
    MonoImage* image = mono_class_get_image(klass);
    for (const Reference& reference : References(method))
    {
        if (mono_opcodes[reference.opcode].argument == MonoInlineField)
        {
            MonoClass* unused = NULL;
            MonoClassField* field = mono_field_from_token(image, reference.token, &unused, NULL);
            if (field == NULL)
                return false;
            MonoClass* parent = mono_field_get_parent(field);
            const uint32_t fieldFlags = mono_field_get_flags(field);
            if ((fieldFlags & MONO_FIELD_ATTR_STATIC) == 0 || parent == owner ||
                !IsScriptImage(mono_class_get_image(parent)))
                continue;
            if (reference.opcode != MONO_CEE_LDSFLD ||
                (fieldFlags & (MONO_FIELD_ATTR_INIT_ONLY | MONO_FIELD_ATTR_LITERAL)) == 0 ||
                !MayInitializeAhead(parent))
                return false;
            continue;
        }
        MonoMethod* callee = mono_get_method_full(image, reference.token, NULL, NULL);
        if (callee == NULL)
            return false;
        MonoClass* calleeClass = mono_method_get_class(callee);
        if ((calleeClass != owner && !MayInitializeAhead(calleeClass)) || !StaysOwnAndManaged(callee, owner, seen))
            return false;
    }
    return true;
}

// Whether the class's static constructor may run on the loading thread,
// before the scripts first touch the class: it has none, it is the class
// libraries', or its constructor stays in managed code and reads no state
// the game changes (StaysOwnAndManaged), so it makes the same statics
// whenever and wherever it runs. A loading-thread record.
bool MayInitializeAhead(MonoClass* klass)
{
    if (!HasStaticConstructor(klass) || !IsScriptImage(mono_class_get_image(klass)))
        return true;
    static std::unordered_map<MonoClass*, bool> known;
    auto found = known.find(klass);
    if (found != known.end())
        return found->second;
    // A constructor that reaches back into its class meanwhile finds it
    // allowed: the answer is the constructor's as a whole.
    known[klass] = true;
    std::unordered_set<MonoMethod*> seen;
    const bool ahead = StaysOwnAndManaged(mono_class_get_method_from_name(klass, ".cctor", 0), klass, seen);
    known[klass] = ahead;
    return ahead;
}

// Whether loading the method's code may run no static constructor out of
// its place: its class's and those of the static fields it names may run
// ahead (MayInitializeAhead).
bool MayCompileAhead(MonoMethod* method)
{
    MonoClass* klass = mono_method_get_class(method);
    if (!MayInitializeAhead(klass))
        return false;
    MonoImage* image = mono_class_get_image(klass);
    if (!IsScriptImage(image))
        return true;
    if (!HasPlainBody(method))
        return !HasStaticConstructor(klass);
    for (const Reference& reference : References(method))
        if (mono_opcodes[reference.opcode].argument == MonoInlineField &&
            !FieldMayBeReachedAhead(image, reference.token))
            return false;
    return true;
}

// Compiles the method unless this thread did before; whether it did now.
bool CompileOnce(MonoMethod* method)
{
    static std::unordered_set<MonoMethod*> compiled;
    return compiled.insert(method).second && mono_compile_method(method) != NULL;
}

// Every method of the one class that has code of its own; the number compiled.
size_t CompileOwnMethods(MonoClass* klass)
{
    // Its vtable is made either way (that runs no managed code).
    if (mono_class_vtable(mono_domain_get(), klass) == NULL || !MayInitializeAhead(klass))
        return 0;
    size_t compiled = 0;
    const std::unordered_set<uint32_t>& generic = GenericMethodRows(mono_class_get_image(klass));
    void* iterator = NULL;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if ((mono_method_get_flags(method, NULL) & MONO_METHOD_ATTR_ABSTRACT) != 0 ||
            generic.count(mono_metadata_token_index(mono_method_get_token(method))) != 0 ||
            !MayCompileAhead(method))
            continue;
        if (CompileOnce(method))
            ++compiled;
    }
    return compiled;
}

// The collections a class keeps in its fields (a list or table of the game's
// records): their instances over the game's types have no machine code in
// any image, so each would be compiled at its first call.
size_t CompileFieldCollections(MonoClass* klass)
{
    size_t compiled = 0;
    void* iterator = NULL;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        MonoType* type = mono_field_get_type(field);
        if (type == NULL || mono_type_get_type(type) != MONO_TYPE_GENERICINST)
            continue;
        MonoClass* collection = mono_class_from_mono_type(type);
        if (collection != NULL && CompiledClasses().insert(collection).second)
            compiled += CompileOwnMethods(collection);
    }
    return compiled;
}
} // namespace

namespace
{
// The methods the method calls, compiled ahead (and, to `depth` more steps,
// the ones they call): the machine code images keep each method's code
// apart, loaded with its patches at its first call, and an instance of a
// generic method or of a generic class's method over the game's types has
// no code until compiled. A method whose compiling would run a static
// constructor out of its place waits (MayCompileAhead). The loading thread's
// own record: methods done.
size_t CompileCallees(MonoMethod* caller, int depth)
{
    static std::unordered_set<MonoMethod*> done;
    if (!done.insert(caller).second || !HasPlainBody(caller))
        return 0;
    MonoImage* image = mono_class_get_image(mono_method_get_class(caller));
    size_t compiled = 0;
    for (const Reference& reference : References(caller))
    {
        if (mono_opcodes[reference.opcode].argument != MonoInlineMethod)
            continue;
        MonoMethod* callee = mono_get_method_full(image, reference.token, NULL, NULL);
        if (callee == NULL)
            continue;
        // A plain body names closed methods only. An array's methods are the
        // runtime's own, made at their call.
        MonoClass* klass = mono_method_get_class(callee);
        if (mono_class_get_rank(klass) != 0)
            continue;
        if ((mono_method_get_flags(callee, NULL) & MONO_METHOD_ATTR_ABSTRACT) == 0 && MayCompileAhead(callee) &&
            mono_class_vtable(mono_domain_get(), klass) != NULL && CompileOnce(callee))
            ++compiled;
        if (depth > 0)
            compiled += CompileCallees(callee, depth - 1);
    }
    return compiled;
}

// Two steps from a script's own methods reach the engine's and the kits'
// methods they call and those the kits call in turn.
const int kCalleeDepth = 2;
} // namespace

size_t CompileClassMethods(MonoClass* klass)
{
    size_t compiled = 0;
    for (; klass != NULL && CompiledClasses().insert(klass).second; klass = mono_class_get_parent(klass))
    {
        compiled += CompileFieldCollections(klass);
        compiled += CompileOwnMethods(klass);
        void* iterator = NULL;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
            compiled += CompileCallees(method, kCalleeDepth - 1);
    }
    return compiled;
}

std::vector<MonoClass*> FindConcreteDerivedClasses(MonoImage* image, MonoClass* base)
{
    std::vector<MonoClass*> found;
    if (image == NULL || base == NULL)
        return found;
    // A generic definition (or a class nested in one) has type parameters
    // of its own: no instance is made of it.
    const std::unordered_set<uint32_t> generic = GenericParameterOwners(image, MONO_TYPEORMETHOD_TYPE);
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row <= rows; ++row)
    {
        if (generic.count(row) != 0)
            continue;
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | row);
        if (klass == NULL || klass == base || (mono_class_get_flags(klass) & MONO_TYPE_ATTR_ABSTRACT) != 0)
            continue;
        if (mono_class_is_subclass_of(klass, base, false))
            found.push_back(klass);
    }
    return found;
}

namespace
{
// Lays out the method table of the class, of each class it derives from and
// of the collections its fields hold: with the machine code images the
// runtime makes a class's run-time table without it and lays it out at the
// class's first virtual call, on the calling thread (a third of that call's
// cost in a level's first frame). Laying out runs no managed code. The
// loading thread's own record: classes already laid out.
void LayOutClassTables(MonoClass* klass, std::unordered_set<MonoClass*>& done)
{
    for (; klass != NULL && done.insert(klass).second; klass = mono_class_get_parent(klass))
    {
        // Each generic instance's table takes its methods inflated.
        mono_class_setup_vtable(klass);
        void* iterator = NULL;
        while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
        {
            MonoType* type = mono_field_get_type(field);
            if (type != NULL && mono_type_get_type(type) == MONO_TYPE_GENERICINST)
                LayOutClassTables(mono_class_from_mono_type(type), done);
        }
    }
}
} // namespace

size_t LayOutClassTables(MonoImage* image, MonoClass* engineObject)
{
    static std::unordered_set<MonoClass*> done;
    if (image == NULL)
        return 0;
    const size_t before = done.size();
    // Generic definitions too: an instance's virtual call reads its
    // definition's table.
    const std::unordered_set<uint32_t> generic = GenericParameterOwners(image, MONO_TYPEORMETHOD_TYPE);
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row <= rows; ++row)
    {
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | row);
        if (klass == NULL)
            continue;
        LayOutClassTables(klass, done);
        // Searching for objects of a class makes an array of it.
        if (engineObject != NULL && generic.count(row) == 0 && mono_class_is_subclass_of(klass, engineObject, false))
        {
            MonoClass* array = mono_array_class_get(klass, 1);
            if (array != NULL && mono_class_vtable(mono_domain_get(), array) != NULL)
                LayOutClassTables(array, done);
        }
    }
    return done.size() - before;
}
