#pragma once

// A running coroutine: a script enumerator the engine steps one MoveNext at a
// time, resuming it when what it yielded says (next frame, after seconds,
// after a fixed step, at the end of the frame, when another coroutine, an
// async operation or a web request finishes). The record is reference counted: the start, each
// pending continuation, each wait and each step in progress hold one.

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>

class MonoBehaviour;
class Object;

struct Coroutine
{
    MonoObject* enumerator = NULL;
    uint32_t enumeratorHandle = 0;
    MonoMethod* method = NULL;
    // The enumerator's MoveNext and Current getter, through their thunks.
    ScriptingMethod moveNext;
    ScriptingMethod current;
    MonoBehaviour* owner = NULL;
    int refCount = 1;
    bool isWrapped = false;
    bool finished = false;
    Coroutine* waiter = NULL;
    Coroutine* waitingFor = NULL;
    AsyncOperation* asyncOperation = NULL;
    ListNode<Coroutine> node;

    Coroutine() : node(this) {}

    // One step.
    static void ProcessYield(Coroutine* coroutine);
    // The callback of every wait.
    static void ContinueCoroutine(Object* owner, void* userData);
    // A wait for a web request, polled every frame after the update
    // behaviours, and its end.
    static void ContinueAfterWWW(Object* owner, void* userData);
    static void CleanupWWWWait(void* userData);
    // Drops one reference (also the clean-up of continuation delayed calls).
    static void CleanupCoroutine(void* userData);
    static void Release(Coroutine* coroutine);
    // The managed Coroutine object is finalised.
    static void ReleaseManagedCoroutine(Coroutine* coroutine);
};

// A managed Coroutine holding the record (its wrapped flag set).
MonoObject* CreateManagedCoroutine(Coroutine* coroutine);

// Live coroutine records (for tests and leak checks).
int GetLiveCoroutineCount();
