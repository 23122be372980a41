#pragma once

// Engine operations handed to scripts as OrdelEngine.AsyncOperation.

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Mono/MonoIncludes.h"

// Hands the caller's reference of the operation to a new managed
// AsyncOperation, made without running a constructor; its finaliser gives the
// reference back. Null (and the reference released) when the class is missing.
MonoObject* CreateScriptingAsyncOperation(AsyncOperation* operation);
