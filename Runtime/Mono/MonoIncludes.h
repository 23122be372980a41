#pragma once

// The embedding interface of the managed runtime (Mono, Boehm collector build).

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/threads.h>
#include <mono/utils/mono-error.h>

// Exported by the runtime library but missing from its public headers.
extern "C" {
void mono_set_defaults(int verbose_level, uint32_t opts);
uint32_t mono_parse_default_optimizations(const char* p);
void mono_enable_jit_map(void);
}
