#pragma once

// The delayed-call manager (class 98, global manager slot 9): calls that run
// later, for an object, in one of the player loop's delayed-call passes.
//
// A call is due at the time of its registration plus its delay (the active
// time of the time manager: the fixed-step time inside fixed steps). The
// player loop runs passes by mask; a due call runs in the first pass whose
// mask shares a bit with the call's mode. Due calls run in the order of
// their due time (registration order among equal times), so negative delays
// run before everything else registered at the same time (object wake-up
// uses -1000, start -10). A pass runs only the calls that were due when it
// began: a call registered by a running call waits for a later pass.
//
// A call whose object no longer exists is dropped with its clean-up. A call
// with repeat rate 0 runs once and then has its clean-up called; a positive
// repeat rate reschedules it that much later, a negative one every frame,
// until it is cancelled (cancelling calls the clean-up).

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/BaseClasses/GameManager.h"

#include <cstdint>
#include <memory_resource>
#include <set>
#include <unordered_map>
#include <vector>

enum { CLASS_DelayedCallManager = 98 };

class DelayedCallManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(DelayedCallManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(DelayedCallManager)

    typedef void DelayedCall(Object* object, void* userData);
    typedef void CleanupUserData(void* userData);
    // Whether the call's user data matches matchData (CancelCallDelayed).
    typedef bool ShouldCancelCall(void* userData, void* matchData);

    // Bits of a call's mode and of a pass's mask.
    enum
    {
        kRunFixedFrameRate = 1,     // in every fixed step, after the physics step
        kRunDynamicFrameRate = 2,   // after the update behaviours
        kRunStartupFrame = 4,       // after input, before the fixed steps
        kWaitForNextFrame = 8,      // mode only: never in the frame it was registered
        kAfterLoadingCompleted = 16, // once after a level has been loaded
        kEndOfFrame = 32            // at the end of the frame
    };

    DelayedCallManager(MemLabelId label, ObjectCreationMode mode);
    // Pending calls are dropped with their clean-up.
    ~DelayedCallManager() override;

    void CallDelayed(DelayedCall* callback, int instanceID, float time, void* userData, float repeatRate,
                     CleanupUserData* cleanup, int mode);

    // One pass: runs the due calls whose mode shares a bit with the mask.
    void RunDue(int mask);

    // Removes the calls of the object with that callback (and, with a match
    // test, whose user data it accepts); returns how many were removed.
    int CancelCallDelayed(int instanceID, DelayedCall* callback, ShouldCancelCall* match = nullptr,
                          void* matchData = nullptr);
    // Removes the calls of the object whose callback is A or B.
    int CancelCallDelayedEither(int instanceID, DelayedCall* callbackA, DelayedCall* callbackB);
    // Removes every call of the object.
    int CancelAllCallDelayed(int instanceID);
    // Removes every call.
    void ClearAll();

    int GetPendingCount() const { return int(m_Slots.size() - m_FreeSlots.size()); }
    // Whether the object has a pending call with that callback.
    bool HasDelayedCall(int instanceID, DelayedCall* callback) const;

private:
    struct Callback
    {
        double time;
        float repeatRate;
        int frame;          // earliest frame it may run in
        int instanceID;
        int mode;
        uint64_t serial;    // registration order
        DelayedCall* call;
        void* userData;
        CleanupUserData* cleanup;
    };
    // A place in the due queue: due time, then registration order.
    struct Key
    {
        double time;
        uint64_t serial;
        uint32_t slot;
        bool operator<(const Key& other) const
        {
            return time != other.time ? time < other.time : serial < other.serial;
        }
    };
    typedef std::pmr::set<Key> Queue;
    // A pending call where it lives: the calls are found by slot, and each
    // knows its place in the queue, so running, rescheduling and removing
    // one looks nothing up (a level's start registers and runs thousands).
    struct Slot
    {
        Callback callback;
        Queue::iterator queued;
        bool live;
    };
    // A due or cancelled call named by slot and serial: the slot alone may
    // hold a later call by the time it is looked at.
    struct Handle
    {
        uint32_t slot;
        uint64_t serial;
    };

    // Null once the call has gone (ClearAll may have dropped its slot too).
    Callback* Find(Handle handle)
    {
        if (handle.slot >= m_Slots.size())
            return nullptr;
        Slot& slot = m_Slots[handle.slot];
        return slot.live && slot.callback.serial == handle.serial ? &slot.callback : nullptr;
    }
    // Into the queue and out of it. Calls of one due time arrive in
    // registration order, so a new one goes after the last one queued at
    // that time: remembering those for a few times makes a level's start
    // (wake-ups at -1000, starts at -10) a step per call rather than a walk
    // down the tree.
    Queue::iterator Enqueue(double time, uint64_t serial, uint32_t slot);
    void Dequeue(Queue::iterator queued);
    // Removes the call from the slots, the due queue and the object index.
    void Erase(uint32_t slot);
    // Removes the call from the slots and the due queue only.
    void FreeSlot(uint32_t slot);
    void Requeue(uint32_t slot, double time);

    // Removes the object's calls that the predicate accepts, then runs their
    // clean-ups in registration order. Only that object's calls are looked
    // at: a cancel costs about the same among ten thousand pending calls as
    // among ten.
    template<class Predicate>
    int CancelWhere(int instanceID, Predicate predicate);
    // Runs the clean-ups of m_Removed from `first` on, in registration
    // order, and drops them from it.
    void CleanupRemoved(size_t first);
    static void Cleanup(const Callback& callback)
    {
        if (callback.cleanup != nullptr)
            callback.cleanup(callback.userData);
    }

    // The queue's and the index's nodes, freed ones kept for the next calls:
    // a behaviour that starts or an invoke registered in a steady frame
    // reuses the nodes of the level's earlier calls rather than calling the
    // heap, in a step among ten thousand pending calls as among ten. Under
    // operator new's label, where the nodes were counted before. Declared
    // first: it outlives the containers.
    MemoryPoolResource m_Nodes;
    // The calls, live and free; free slots are reused before new ones are
    // made, so a steady frame's calls reuse the level's slots.
    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_FreeSlots;
    Queue m_Queue;               // in due order
    struct Tail
    {
        double time;
        Queue::iterator last;  // the latest call queued at that time
        bool known;
    };
    enum { kTails = 4 };
    Tail m_Tails[kTails];
    unsigned m_NextTail;
    // The slots of each object's calls, for the cancels.
    std::pmr::unordered_multimap<int, uint32_t> m_ByObject;
    uint64_t m_NextSerial;
    // Cancelled calls whose clean-ups are yet to run (a clean-up may cancel
    // more), kept with their capacity so that cancels do not allocate.
    std::vector<Callback> m_Removed;
    // The due lists of the passes running now, one per nesting depth (a call
    // may load a level, whose end runs a pass of its own), kept with their
    // capacity so that a steady frame's passes do not allocate.
    std::vector<std::vector<Handle>> m_DueByDepth;
    size_t m_PassDepth;
};

// The manager of slot 9; null before the managers exist.
DelayedCallManager* GetDelayedCallManagerPtr();
DelayedCallManager& DelayedCallManagerInstance();
inline DelayedCallManager& GetDelayedCallManager() { return DelayedCallManagerInstance(); }

// Shorthand for DelayedCallManagerInstance().CallDelayed.
void CallDelayed(DelayedCallManager::DelayedCall* callback, int instanceID, float time = 0.0f, void* userData = nullptr,
                 float repeatRate = 0.0f, DelayedCallManager::CleanupUserData* cleanup = nullptr,
                 int mode = DelayedCallManager::kRunDynamicFrameRate | DelayedCallManager::kRunFixedFrameRate);
