#include "Runtime/Mono/ScriptingThreads.h"

#include "Runtime/Threads/Mutex.h"

#include <pthread.h>

namespace
{
struct AttachedThread
{
    pthread_t threadID;
    MonoThread* thread;
    int useCount;
    // The thread was attached to the runtime before it took the slot (the
    // runtime's main thread or one of its own threads); it stays attached.
    bool wasAttached;
};

Mutex gThreadTableMutex;
AttachedThread gThreadTable[kMaxAttachedScriptingThreads];

AttachedThread* FindSlot(pthread_t self)
{
    for (AttachedThread& slot : gThreadTable)
    {
        if (slot.useCount > 0 && pthread_equal(slot.threadID, self))
            return &slot;
    }
    return NULL;
}
}

MonoThread* AttachScriptingThread(MonoDomain* domain)
{
    Mutex::AutoLock lock(gThreadTableMutex);
    const pthread_t self = pthread_self();
    if (AttachedThread* slot = FindSlot(self))
    {
        ++slot->useCount;
        return slot->thread;
    }
    for (AttachedThread& slot : gThreadTable)
    {
        if (slot.useCount != 0)
            continue;
        slot.threadID = self;
        // A thread the runtime already knows has its current domain set.
        slot.wasAttached = mono_domain_get() != NULL;
        slot.thread = mono_thread_attach(domain);
        slot.useCount = 1;
        return slot.thread;
    }
    return NULL;
}

bool DetachScriptingThread()
{
    Mutex::AutoLock lock(gThreadTableMutex);
    AttachedThread* slot = FindSlot(pthread_self());
    if (slot == NULL)
        return false;
    if (--slot->useCount == 0)
    {
        if (!slot->wasAttached)
            mono_thread_detach(slot->thread);
        slot->thread = NULL;
    }
    return true;
}
