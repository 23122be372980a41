#include "Runtime/Mono/NativeCallWrappers.h"

#include "Runtime/Mono/MonoScriptAssemblies.h"

#include <mono/metadata/tokentype.h>

#include <atomic>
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

// Every method of the one class that has code of its own; the number compiled.
size_t CompileOwnMethods(MonoClass* klass)
{
    // Its vtable is made either way (that runs no managed code).
    if (mono_class_vtable(mono_domain_get(), klass) == NULL || HasStaticConstructor(klass))
        return 0;
    size_t compiled = 0;
    const std::unordered_set<uint32_t>& generic = GenericMethodRows(mono_class_get_image(klass));
    void* iterator = NULL;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if ((mono_method_get_flags(method, NULL) & MONO_METHOD_ATTR_ABSTRACT) != 0 ||
            generic.count(mono_metadata_token_index(mono_method_get_token(method))) != 0)
            continue;
        if (mono_compile_method(method) != NULL)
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

size_t CompileClassMethods(MonoClass* klass)
{
    size_t compiled = 0;
    for (; klass != NULL && CompiledClasses().insert(klass).second; klass = mono_class_get_parent(klass))
    {
        compiled += CompileFieldCollections(klass);
        compiled += CompileOwnMethods(klass);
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
