#include "Runtime/Mono/ScriptingThreads.h"

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <pthread.h>

// The runtime's collector (the Boehm collector built into the runtime's
// library) starts, joins and lets go of the threads it knows through these,
// and tells whether it lists the calling thread.
extern "C" {
int GC_pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*), void* argument);
int GC_pthread_join(pthread_t thread, void** result);
int GC_pthread_detach(pthread_t thread);
int GC_thread_is_registered(void);
}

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

// The collector lists this thread as itself: it started the thread, or the
// thread attached once already (the collector keeps a detached thread
// listed until it ends).
thread_local bool tKnownToCollector = false;
// The collector took this thread for an ended one (which stays so), and that was reported.
thread_local bool tMistakenForEndedThread = false;

AttachedThread* FindSlot(pthread_t self)
{
    for (AttachedThread& slot : gThreadTable)
    {
        if (slot.useCount > 0 && pthread_equal(slot.threadID, self))
            return &slot;
    }
    return NULL;
}

struct CollectorThreadStart
{
    void* (*entry)(void*);
    void* argument;
};

void* StartKnownToCollector(void* start)
{
    const CollectorThreadStart what = *static_cast<CollectorThreadStart*>(start);
    delete static_cast<CollectorThreadStart*>(start);
    tKnownToCollector = true;
    return what.entry(what.argument);
}

int CreateThroughCollector(pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*), void* argument)
{
    CollectorThreadStart* start = new CollectorThreadStart{entry, argument};
    const int error = GC_pthread_create(thread, attributes, &StartKnownToCollector, start);
    if (error != 0)
        delete start;
    return error;
}

const ManagedThreadFunctions kCollectorThreads = {&CreateThroughCollector, &GC_pthread_join, &GC_pthread_detach};

// A thread the runtime does not know yet, which the collector lists although
// it never started or attached it, has the ID of a script thread that ended
// and was never taken off the collector's list (the runtime joins its own
// threads without telling the collector). The collector would take it for
// that thread and leave it without its allocation record: its first managed
// allocation would crash.
bool CollectorListsAnEndedThreadAsThisOne()
{
    return !tKnownToCollector && GC_thread_is_registered() != 0;
}
}

void InstallScriptingThreadFunctions()
{
    SetManagedThreadFunctions(&kCollectorThreads);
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
        // A thread the runtime already knows has its current domain set.
        const bool wasAttached = mono_domain_get() != NULL;
        if (!wasAttached && CollectorListsAnEndedThreadAsThisOne())
        {
            if (!tMistakenForEndedThread)
                ErrorString("A thread that was not started to run scripts has the ID of a script thread that ended; "
                            "it runs no managed code");
            tMistakenForEndedThread = true;
            return NULL;
        }
        slot.threadID = self;
        slot.wasAttached = wasAttached;
        slot.thread = mono_thread_attach(domain);
        slot.useCount = 1;
        tKnownToCollector = true;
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
