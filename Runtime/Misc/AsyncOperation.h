#pragma once

// The base of every operation a script can wait on (level loads, asset-bundle
// loads, web requests). Reference counted: the creator holds one reference,
// every other holder (the preload queue, a script wrapper) retains its own,
// and the last Release deletes the operation.
//
// One coroutine completion slot: a waiting coroutine sets a callback that the
// operation calls once, on the main thread, when it completes; the clean-up
// then releases the user data. The slot is empty until set and cleared by
// setting nulls.

#include <atomic>

class Object;

class AsyncOperation
{
public:
    typedef void DelayedCall(Object* owner, void* userData);
    typedef void CleanupCall(void* userData);

    AsyncOperation();

    // Slots 0 and 1 are the destructor; IsDone is slot 2.
    virtual ~AsyncOperation();
    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;

    void Retain();
    void Release();
    int GetRetainCount() const { return m_RefCount.load(); }

    // Replaces the slot (an earlier user data is cleaned up first); all nulls clear it.
    void SetCoroutineCallback(DelayedCall* callback, Object* owner, void* userData, CleanupCall* cleanup);
    bool HasCoroutineCallback() const { return m_CoroutineCallback != nullptr; }
    // Calls the callback and then the clean-up once, and empties the slot (main thread).
    void InvokeCoroutine();

    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

private:
    void ClearCoroutineCallback();

    std::atomic<int> m_RefCount;
    DelayedCall* m_CoroutineCallback;
    Object* m_CoroutineOwner;
    void* m_CoroutineUserData;
    CleanupCall* m_CoroutineCleanup;
};
