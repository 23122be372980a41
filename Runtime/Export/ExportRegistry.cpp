/*
 * Gathers the generated internal-call tables once, hands them to the runtime, and lists the
 * internal-call methods of an assembly image that nothing implements. Registration and name
 * queries share one registry built on first use, so either may come first. The check walks the
 * image's method metadata, builds the lookup name of each internal call, and tries the registry
 * before it asks the runtime.
 */
#include "Runtime/Export/ExportRegistry.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/tokentype.h>

#include <unordered_set>

namespace
{
struct Registry
{
    std::vector<ExportCallTable> tables;
    std::unordered_set<std::string> names;
    // Separate from the tables being filled, because a name query may build the registry before
    // anything is registered.
    bool registered = false;
};

// The generated tables are in registration order already.
Registry& BuildRegistry()
{
    static Registry registry;
    if (!registry.tables.empty())
        return registry;
    size_t count = 0;
    const ExportCallTable* generated = GetGeneratedExportCallTables(&count);
    registry.tables.assign(generated, generated + count);
    for (const ExportCallTable& table : registry.tables)
    {
        for (size_t i = 0; i < table.count; ++i)
        {
            // second is false when the name was already in the set, so a name bound twice trips
            // the assertion.
            bool inserted = registry.names.insert(table.calls[i].name).second;
            AssertIf(!inserted);
        }
    }
    return registry;
}
}

void RegisterExportInternalCalls()
{
    Registry& registry = BuildRegistry();
    if (registry.registered)
        return;
    registry.registered = true;
    for (const ExportCallTable& table : registry.tables)
        RegisterInternalCallTable(table.calls, table.count);
}

const std::vector<ExportCallTable>& GetExportCallTables()
{
    return BuildRegistry().tables;
}

bool IsExportInternalCallName(const std::string& name)
{
    const Registry& registry = BuildRegistry();
    return registry.names.find(name) != registry.names.end();
}

std::string GetInternalCallName(MonoMethod* method)
{
    MonoClass* klass = mono_method_get_class(method);
    std::string name;
    // Nested classes are named after their enclosing classes: "Outer/Inner".
    std::vector<MonoClass*> chain;
    // Walks outwards, so the innermost class comes first and chain.back() is the outermost. For a
    // method M of class B nested in A, in namespace N, the chain is {B, A}; the loop below reads
    // it backwards and the result is "N.A/B::M".
    for (MonoClass* c = klass; c != NULL; c = mono_class_get_nesting_type(c))
        chain.push_back(c);
    const char* nameSpace = mono_class_get_namespace(chain.back());
    if (nameSpace != NULL && *nameSpace != '\0')
    {
        name = nameSpace;
        name += ".";
    }
    for (size_t i = chain.size(); i-- > 0;)
    {
        name += mono_class_get_name(chain[i]);
        if (i != 0)
            name += "/";
    }
    name += "::";
    name += mono_method_get_name(method);
    return name;
}

namespace
{
// Shorter than the runtime's lookup buffer (2048) with the signature it adds.
const size_t kMaxInternalCallLookupName = 1024;
}

std::vector<std::string> FindUnboundInternalCalls(MonoImage* image)
{
    std::vector<std::string> missing;
    if (image == NULL)
        return missing;
    int rows = mono_image_get_table_rows(image, MONO_TABLE_METHOD);
    // Metadata rows count from 1, and a method's token is the method table's tag combined with its
    // row.
    for (int row = 1; row <= rows; ++row)
    {
        MonoMethod* method = mono_get_method(image, MONO_TOKEN_METHOD_DEF | row, NULL);
        if (method == NULL)
            continue;
        uint32_t implFlags = 0;
        mono_method_get_flags(method, &implFlags);
        if ((implFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) == 0)
            continue;
        std::string name = GetInternalCallName(method);
        if (IsExportInternalCallName(name))
            continue;
        // Registered by another module: the runtime knows it. Its lookup
        // joins the names in a fixed buffer, so a name too long for it is
        // never handed over (and no such name is bound).
        if (name.size() < kMaxInternalCallLookupName && mono_lookup_internal_call(method) != NULL)
            continue;
        missing.push_back(name);
    }
    return missing;
}

bool CheckInternalCallsBound(MonoImage* image)
{
    std::vector<std::string> missing = FindUnboundInternalCalls(image);
    // A null image gives an empty list above, so it passes as fully bound.
    if (missing.empty())
        return true;
    std::string message = Format("Internal calls without a native function in %s:", image != NULL ? mono_image_get_name(image) : "");
    for (const std::string& name : missing)
    {
        message += "\n";
        message += name;
    }
    ErrorString(message);
    return false;
}
