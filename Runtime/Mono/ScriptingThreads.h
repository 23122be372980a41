#pragma once

// Native threads that run managed code attach to the runtime first. Four
// threads can be attached this way at once; attaching is nested per thread by
// a use count.

#include "Runtime/Mono/MonoIncludes.h"

enum { kMaxAttachedScriptingThreads = 4 };

// Attaches the calling thread to the domain, or raises its use count when it
// holds a slot already. Null when all four slots belong to other threads; the
// caller must then not run managed code on this thread.
MonoThread* AttachScriptingThread(MonoDomain* domain);

// Lowers the calling thread's use count; at 0 the thread is detached and its
// slot freed. False when the thread holds no slot.
bool DetachScriptingThread();
