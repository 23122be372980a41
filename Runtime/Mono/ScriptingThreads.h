#pragma once

// Native threads that run managed code attach to the runtime first. Four
// threads can be attached this way at once; attaching is nested per thread by
// a use count. Threads the engine starts to run managed code
// (Thread::SetRunsManagedCode) are started through the runtime's collector.

#include "Runtime/Mono/MonoIncludes.h"

enum { kMaxAttachedScriptingThreads = 4 };

// Makes Thread start its managed-code threads through the runtime's
// collector; the runtime's start-up calls it.
void InstallScriptingThreadFunctions();

// Attaches the calling thread to the domain, or raises its use count when it
// holds a slot already. Null when all four slots belong to other threads, or
// (with an error) when the collector mistakes this thread for a script thread
// that ended (see ScriptingThreads.cpp); the caller must then not run managed
// code on this thread.
MonoThread* AttachScriptingThread(MonoDomain* domain);

// Lowers the calling thread's use count; at 0 the thread is detached and its
// slot freed. False when the thread holds no slot.
bool DetachScriptingThread();
