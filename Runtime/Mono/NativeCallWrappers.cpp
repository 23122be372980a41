#include "Runtime/Mono/NativeCallWrappers.h"

#include "Runtime/Mono/MonoScriptAssemblies.h"

#include <mono/metadata/tokentype.h>

#include <atomic>

size_t CompileNativeCallWrappers(MonoImage* image)
{
    if (image == NULL)
        return 0;
    size_t compiled = 0;
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_METHOD);
    for (int row = 1; row <= rows; ++row)
    {
        MonoMethod* method = mono_get_method(image, MONO_TOKEN_METHOD_DEF | row, NULL);
        if (method == NULL)
            continue;
        uint32_t implFlags = 0;
        const uint32_t flags = mono_method_get_flags(method, &implFlags);
        const bool native = (implFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) != 0 ||
                            (flags & MONO_METHOD_ATTR_PINVOKE_IMPL) != 0;
        // Compiling a method readies its class, which runs the class's static
        // constructor: that must stay on the thread and at the moment where
        // the scripts first touch the class, so such classes wait.
        if (!native || mono_class_get_method_from_name(mono_method_get_class(method), ".cctor", 0) != NULL)
            continue;
        if (mono_compile_method(method) != NULL)
            ++compiled;
    }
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
