#pragma once

// Marks memory the program must not touch (a block not yet handed out, an
// object already destroyed) for the address sanitizer, so that a touch is
// reported. Nothing in other builds.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ORDEL_POISON(addr, size) ASAN_POISON_MEMORY_REGION((addr), (size))
#define ORDEL_UNPOISON(addr, size) ASAN_UNPOISON_MEMORY_REGION((addr), (size))
#else
#define ORDEL_POISON(addr, size) ((void)(addr), (void)(size))
#define ORDEL_UNPOISON(addr, size) ((void)(addr), (void)(size))
#endif
