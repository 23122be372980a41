#pragma once

// A running coroutine: a script enumerator the engine steps one MoveNext at a
// time, resuming it when what it yielded says (next frame, after seconds,
// after a fixed step, at the end of the frame, when another coroutine or an
// async operation finishes). The record is reference counted: the start, each
// pending continuation, each wait and each step in progress hold one.

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>

class MonoBehaviour;
class Object;

// An engine operation that completes later and can resume one coroutine.
class AsyncOperation
{
public:
    typedef void CoroutineCallback(Object* owner, void* userData);
    typedef void CleanupCallback(void* userData);

    AsyncOperation() : m_RefCount(1), m_Callback(NULL), m_Owner(NULL), m_UserData(NULL), m_Cleanup(NULL) {}
    virtual ~AsyncOperation() {}

    void Retain() { ++m_RefCount; }
    void Release()
    {
        if (--m_RefCount == 0)
            delete this;
    }
    virtual bool IsDone() = 0;

    bool HasCoroutineCallback() const { return m_Callback != NULL; }
    void SetCoroutineCallback(CoroutineCallback* callback, Object* owner, void* userData, CleanupCallback* cleanup)
    {
        m_Callback = callback;
        m_Owner = owner;
        m_UserData = userData;
        m_Cleanup = cleanup;
    }
    // Completion on the main thread: resumes the waiting coroutine once.
    void InvokeCoroutine();

private:
    int m_RefCount;
    CoroutineCallback* m_Callback;
    Object* m_Owner;
    void* m_UserData;
    CleanupCallback* m_Cleanup;
};

struct Coroutine
{
    MonoObject* enumerator = NULL;
    uint32_t enumeratorHandle = 0;
    MonoMethod* method = NULL;
    MonoMethod* moveNext = NULL;
    MonoMethod* current = NULL;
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
