#pragma once

// Registration of the engine's internal calls: the native functions behind
// the managed engine classes' `extern` methods.
//
// Every call is named "OrdelEngine.Class::Method" and its native function
// OrdelEngine_Class_Method (dots and "::" become "_"). The calls are
// described once per class in Runtime/Export/*.bindings (docs/Bindings.md);
// the build generates their native glue, one table per class, and the
// managed extern declarations. RegisterExportInternalCalls registers all of
// them with the runtime, ordered by class name (without regard to case) and
// within a class in declaration order.
//
// Conventions of the bindings: value types cross by reference with the same
// layout on both sides; a value-type result is written through a trailing
// `out` argument of the extern method (never returned by value, so no struct
// return convention has to agree between the runtime and the compiler);
// booleans are MonoBoolean; a binding raises before it converts a string or
// holds any other native resource, since a raise runs no native destructors.
//
// At start-up, once the engine assembly is loaded, CheckInternalCallsBound
// walks every method of the assembly marked as an internal call and reports
// each one that has no native function: a missing binding is a start-up
// error naming the method, never a null function found at the first call.

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoRuntime.h"

#include <cstddef>
#include <string>
#include <vector>

// The calls of one managed class, in the order the class declares them.
struct ExportCallTable
{
    const ScriptingInternalCall* calls;
    size_t count;
};

// Registers every binding of the engine API once per process. Called before
// the runtime starts, the calls are registered by its start-up (before any
// managed code runs); called later, at once. A second call does nothing.
void RegisterExportInternalCalls();

// The tables in registration order.
const std::vector<ExportCallTable>& GetExportCallTables();

// The generated tables (Runtime/ExportGenerated), already in registration order.
const ExportCallTable* GetGeneratedExportCallTables(size_t* count);

// True when this module registers a native function under the name.
bool IsExportInternalCallName(const std::string& name);

// "Namespace.Class::Method" of a method, the name its internal call is looked
// up by.
std::string GetInternalCallName(MonoMethod* method);

// Every method of the image marked as an internal call that has no native
// function, by internal-call name, in metadata order. A name counts as bound
// when this module registers it or when the runtime resolves it (calls that
// other modules register).
std::vector<std::string> FindUnboundInternalCalls(MonoImage* image);

// Reports "Internal calls without a native function in <image>:" followed by
// the missing names, one a line, as an error; false when any is missing.
bool CheckInternalCallsBound(MonoImage* image);
