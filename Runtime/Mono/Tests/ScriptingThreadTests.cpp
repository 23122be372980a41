#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingThreads.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>

// Runs in the MonoTests process, whose environment starts the runtime and
// loads the test game assembly.
//
// The runtime joins its own threads without telling its collector, which
// keeps listing them; the system gives a joined thread's stack, and with it
// its thread ID, to the next thread it starts with a stack of its size (or
// up to four times larger). Each round below ends two script threads and
// then starts a thread of the engine's with a script thread's stack size, so
// it takes the ID of one of them.

extern "C" int GC_thread_is_registered(void);

namespace
{
void EndTwoScriptThreads()
{
    MonoClass* threads = GetMonoScriptAssemblies().FindClass("OrdelTests", "ScriptThreads");
    ASSERT_NE(nullptr, threads);
    int two = 2;
    void* arguments[] = {&two};
    ASSERT_NE(nullptr, CallStaticMethodByName(threads, "RunAndJoin", arguments));
}

// What a thread saw: whether the collector listed it before it attached,
// whether it attached, and whether it then made managed strings.
struct Attach
{
    bool listedBefore = false;
    bool attached = false;
    bool allocated = false;
};

void* AttachAndAllocate(void* result)
{
    Attach& attach = *static_cast<Attach*>(result);
    attach.listedBefore = GC_thread_is_registered() != 0;
    attach.attached = AttachScriptingThread(mono_get_root_domain()) != nullptr;
    if (attach.attached)
    {
        for (int i = 0; i < 200; ++i)
            attach.allocated = CreateScriptingString("from a thread of the engine's") != nullptr;
        DetachScriptingThread();
    }
    return nullptr;
}

const size_t kScriptThreadStack = 2 * 1024 * 1024;
const int kRounds = 100;
} // namespace

TEST(ScriptThreads, AThreadStartedToRunManagedCodeAttachesWhereAnEndedScriptThreadWas)
{
    for (int round = 0; round < kRounds; ++round)
    {
        EndTwoScriptThreads();
        Attach attach;
        Thread thread;
        thread.SetRunsManagedCode(true);
        ASSERT_TRUE(thread.Run(&AttachAndAllocate, &attach, kScriptThreadStack));
        thread.WaitForExit();
        ASSERT_TRUE(attach.listedBefore) << "the collector started it";
        ASSERT_TRUE(attach.attached) << round;
        ASSERT_TRUE(attach.allocated) << round;
    }
}

TEST(ScriptThreads, AnotherThreadThatTheCollectorTakesForAnEndedOneRunsNoManagedCode)
{
    int mistaken = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        EndTwoScriptThreads();
        Attach attach;
        LogCapture log;
        Thread thread;
        // It tries twice, as a mixer thread would for each block.
        ASSERT_TRUE(thread.Run(
            [](void* result) -> void* {
                AttachAndAllocate(result);
                return AttachAndAllocate(result);
            },
            &attach, kScriptThreadStack));
        thread.WaitForExit();
        if (attach.listedBefore)
        {
            ++mistaken;
            EXPECT_FALSE(attach.attached) << round;
            EXPECT_EQ(1u, log.Size()) << "reported once: " << round;
        }
        else
        {
            EXPECT_TRUE(attach.attached) << round;
            EXPECT_TRUE(attach.allocated) << round;
        }
    }
    // The system did hand the ended threads' stacks on.
    EXPECT_EQ(kRounds, mistaken);
}

TEST(ScriptThreads, AThreadAttachesAgainAfterItDetached)
{
    // The collector keeps a detached thread listed until it ends; that is
    // this very thread, not an ended one. The thread's stack is memory of its
    // own, so it cannot have an ended thread's ID.
    const size_t size = 1024 * 1024;
    void* stack = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(MAP_FAILED, stack);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, size);
    Attach twice[2];
    pthread_t thread;
    ASSERT_EQ(0, pthread_create(&thread, &attributes,
                                [](void* results) -> void* {
                                    AttachAndAllocate(&static_cast<Attach*>(results)[0]);
                                    return AttachAndAllocate(&static_cast<Attach*>(results)[1]);
                                },
                                twice));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    munmap(stack, size);
    EXPECT_FALSE(twice[0].listedBefore);
    EXPECT_TRUE(twice[0].allocated);
    EXPECT_TRUE(twice[1].listedBefore);
    EXPECT_TRUE(twice[1].allocated);
}
