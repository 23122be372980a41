#pragma once

// Compiling ahead the runtime's wrappers around native calls. The script
// assemblies' machine code images leave out the managed-to-native wrapper of
// each internal call and platform call, so the runtime compiles one on a
// method's first call: a level's first frame, which calls dozens for the
// first time from its Awake, Start and Update, spent most of its time there.
// Compiled ahead on a thread attached to the runtime, each first call finds
// its wrapper ready. Methods of classes with a static constructor are left
// alone: compiling one would run the constructor on the compiling thread.

#include "Runtime/Mono/MonoIncludes.h"

#include <cstddef>
#include <vector>

// Every internal and platform call method of the image; the number compiled.
size_t CompileNativeCallWrappers(MonoImage* image);

// The wrappers of every loaded script assembly, once a process (later calls
// do nothing); the number compiled.
size_t CompileScriptNativeCallWrappersOnce();

// The methods of a script class and of the classes it derives from, and the
// methods they call (two calls deep, generic instances included), on the
// loading thread before a level that uses the class is integrated: a level's
// first frame otherwise loads each of its scripts' machine code from the
// images (or compiles it) and makes their classes' tables as it first calls
// Awake, Start and Update. Each class and method once a process. Compiling
// readies a method's class and the classes of the static fields it names,
// which runs their static constructors: a method is left to its first call
// unless each such constructor only makes statics of its own class from
// managed code (no native call of the script assemblies, no other class's
// state the scripts change, nothing that depends on the calling thread).
// The number of methods compiled.
size_t CompileClassMethods(MonoClass* klass);

// The classes of the image that derive from `base` and can have instances:
// neither abstract nor generic definitions. Reads metadata only.
std::vector<MonoClass*> FindConcreteDerivedClasses(MonoImage* image, MonoClass* base);

// Lays out ahead, without running managed code, the method tables of every
// class of the image (and of those it derives from and the generic
// collections its fields hold), and makes the arrays of each class derived
// from `engineObject` (the engine's objects, which searches return as
// arrays): otherwise each is made at its first use, by the thread that uses
// it. Each class once a process, on one thread at a time; the number of
// classes laid out.
size_t LayOutClassTables(MonoImage* image, MonoClass* engineObject);
