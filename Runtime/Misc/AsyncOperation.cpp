/*
 * Manages the lifetime of an operation through an atomic count and holds one completion callback
 * with its user data. Setting, invoking or destroying empties the slot and runs the clean-up for
 * what it held.
 */
#include "Runtime/Misc/AsyncOperation.h"

AsyncOperation::AsyncOperation()
    : m_RefCount(1), m_CoroutineCallback(nullptr), m_CoroutineOwner(nullptr), m_CoroutineUserData(nullptr),
      m_CoroutineCleanup(nullptr)
{
}

AsyncOperation::~AsyncOperation()
{
    ClearCoroutineCallback();
}

void AsyncOperation::Retain()
{
    m_RefCount.fetch_add(1);
}

void AsyncOperation::Release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference,
    // and just one caller can see it.
    if (m_RefCount.fetch_sub(1) == 1)
        delete this;
}

void AsyncOperation::ClearCoroutineCallback()
{
    // Copied out so the slot is already empty when the clean-up runs; a nested call then cannot
    // clean the same data twice.
    CleanupCall* cleanup = m_CoroutineCleanup;
    void* userData = m_CoroutineUserData;
    m_CoroutineCallback = nullptr;
    m_CoroutineOwner = nullptr;
    m_CoroutineUserData = nullptr;
    m_CoroutineCleanup = nullptr;
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::SetCoroutineCallback(DelayedCall* callback, Object* owner, void* userData, CleanupCall* cleanup)
{
    ClearCoroutineCallback();
    m_CoroutineCallback = callback;
    m_CoroutineOwner = owner;
    m_CoroutineUserData = userData;
    m_CoroutineCleanup = cleanup;
}

void AsyncOperation::InvokeCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    DelayedCall* callback = m_CoroutineCallback;
    Object* owner = m_CoroutineOwner;
    void* userData = m_CoroutineUserData;
    CleanupCall* cleanup = m_CoroutineCleanup;
    // Emptied first: the callback may set a new one.
    m_CoroutineCallback = nullptr;
    m_CoroutineOwner = nullptr;
    m_CoroutineUserData = nullptr;
    m_CoroutineCleanup = nullptr;
    callback(owner, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}
