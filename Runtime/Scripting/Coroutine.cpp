/*
 * Steps script enumerators one MoveNext at a time and decides from what they yield when the next
 * step comes. MonoBehaviour::StartCoroutine makes the record and runs the first step at once;
 * ProcessYield then sets up a delayed call, a link to another coroutine or an operation's
 * callback, and that wait leads back to ProcessYield. A wait owns a reference on the record, and
 * Release takes the record apart when the last one goes. A record wrapped by a managed Coroutine
 * object is freed only after that object is gone too. StopAllCoroutines breaks the waits and
 * clears the owner.
 */
#include "Runtime/Scripting/Coroutine.h"

#include "Runtime/Web/WWW.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <atomic>

namespace
{
// Atomic because FreeRecord can run on the finaliser thread, through ReleaseManagedCoroutine,
// while StartCoroutine counts up on another.
std::atomic<int> gLiveCoroutines(0);
// The managed Coroutine's finaliser runs on the runtime's finaliser thread;
// the wrapped flag and the freeing decision are taken under this lock.
Mutex gWrappedLock;

const int kNextFrame = DelayedCallManager::kRunDynamicFrameRate | DelayedCallManager::kWaitForNextFrame; // 10

void FreeRecord(Coroutine* coroutine)
{
    delete coroutine;
    --gLiveCoroutines;
}

const CommonScriptingClasses* Common()
{
    MonoManager* manager = MonoManagerInstance();
    return manager != NULL ? &manager->GetCommonClasses() : NULL;
}

// The first instance field of a managed object, read as T.
template<class T>
T ReadFirstField(MonoObject* object)
{
    // The field is found by position, so T has to match the type of the managed class's first
    // instance field. A class without one gives T(): a wait of 0 seconds or a null pointer.
    const int offset = GetFirstInstanceFieldOffset(mono_object_get_class(object));
    if (offset < 0)
        return T();
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}

// The reference taken here belongs to the delayed call and is given back by CleanupCoroutine. The
// call is filed under the owner's instance ID, so the owner must not be null; ProcessYield has
// checked that.
void ContinueLater(Coroutine* coroutine, float time, int mode)
{
    ++coroutine->refCount;
    CallDelayed(&Coroutine::ContinueCoroutine, coroutine->owner->GetInstanceID(), time, coroutine, 0.0f,
                &Coroutine::CleanupCoroutine, mode);
}
// A coroutine waiting for a web request: the wait holds a reference on both.
struct WWWWait
{
    WWW* request;
    Coroutine* coroutine;
};

bool IsThisWait(void* userData, void* wait)
{
    return userData == wait;
}

void StartWWWWait(Coroutine* coroutine, WWW* request)
{
    ++coroutine->refCount;
    request->Retain();
    CallDelayed(&Coroutine::ContinueAfterWWW, coroutine->owner->GetInstanceID(), 0.0f, new WWWWait{request, coroutine},
                -1.0f, &Coroutine::CleanupWWWWait, kNextFrame);
}
} // namespace

int GetLiveCoroutineCount()
{
    return gLiveCoroutines;
}

void Coroutine::CleanupCoroutine(void* userData)
{
    Release(static_cast<Coroutine*>(userData));
}

void Coroutine::ContinueCoroutine(Object* owner, void* userData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (owner != NULL && static_cast<Object*>(coroutine->owner) == owner)
        ProcessYield(coroutine);
    else
        ErrorString("Coroutine continue failure");
}

void Coroutine::ContinueAfterWWW(Object* owner, void* userData)
{
    WWWWait* wait = static_cast<WWWWait*>(userData);
    if (!wait->request->IsDone())
        return;
    // The step may stop the coroutines, which ends this wait first.
    const int instanceID = owner->GetInstanceID();
    ContinueCoroutine(owner, wait->coroutine);
    // Ends the repeating call. The owner may be gone after the step, hence the saved ID, and wait
    // is passed on only as an address for IsThisWait to compare. The comparison keeps other web
    // waits of the same behaviour running.
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelCallDelayed(instanceID, &Coroutine::ContinueAfterWWW, &IsThisWait, wait);
}

void Coroutine::CleanupWWWWait(void* userData)
{
    WWWWait* wait = static_cast<WWWWait*>(userData);
    wait->request->Release();
    Release(wait->coroutine);
    delete wait;
}

// Only the last reference gets past the first test. The record is then unlinked from what points
// to it, but its memory goes only if no managed object wraps it. A wrapped record stays with
// refCount 0 and finished set, so a coroutine that yields on it later steps on at once.
void Coroutine::Release(Coroutine* coroutine)
{
    if (--coroutine->refCount > 0)
        return;
    coroutine->finished = true;
    if (Coroutine* waiter = coroutine->waiter)
    {
        // A waiter still linked here is not stepped again; it only loses the reference its wait
        // held. When the enumerator ran to its end, ProcessYield has already unlinked and stepped
        // the waiter.
        coroutine->waiter = NULL;
        waiter->waitingFor = NULL;
        Release(waiter);
    }
    if (coroutine->waitingFor != NULL)
    {
        coroutine->waitingFor->waiter = NULL;
        coroutine->waitingFor = NULL;
    }
    coroutine->node.RemoveFromList();
    // The operation's slot is empty by now: the wait's reference belonged to
    // the slot and went when the operation completed or the slot was cleared
    // (clearing runs the slot's clean-up, which must not reach this record
    // again).
    if (AsyncOperation* operation = coroutine->asyncOperation)
    {
        coroutine->asyncOperation = NULL;
        operation->Release();
    }
    if (coroutine->enumeratorHandle != 0)
    {
        FreeScriptingHandle(coroutine->enumeratorHandle);
        coroutine->enumeratorHandle = 0;
    }
    coroutine->enumerator = NULL;
    Mutex::AutoLock lock(gWrappedLock);
    if (!coroutine->isWrapped)
        FreeRecord(coroutine);
}

// Whichever side lets go last frees the record. With refCount 0 Release has already run, so the
// record is freed here; with refCount 1, say, a wait is still pending, so the flag is cleared and
// the later Release frees it.
void Coroutine::ReleaseManagedCoroutine(Coroutine* coroutine)
{
    Mutex::AutoLock lock(gWrappedLock);
    if (!coroutine->isWrapped)
        return;
    if (coroutine->refCount == 0)
    {
        if (coroutine->node.IsInList())
            ErrorString("coroutine->m_Node.is_attached()");
        else
            FreeRecord(coroutine);
        return;
    }
    coroutine->isWrapped = false;
}

void Coroutine::ProcessYield(Coroutine* coroutine)
{
    // The step holds its own reference, since the script may stop its coroutines inside MoveNext.
    // A record held only by its start goes from 1 to 2 and back to 1. If countBefore is 1, the
    // others went during the call, Release has dropped the last one and the record must not be
    // touched.
    ++coroutine->refCount;
    MonoObject* exception = NULL;
    const bool keepGoing = coroutine->moveNext.CallBool(coroutine->enumerator, &exception);

    const int countBefore = coroutine->refCount;
    Release(coroutine);
    if (countBefore == 1)
        return;

    MonoBehaviour* owner = coroutine->owner;
    const int context = owner != NULL ? owner->GetInstanceID() : 0;
    if (exception != NULL)
    {
        LogScriptException(exception, context, "");
        return;
    }
    if (!keepGoing)
    {
        // The waiter is unlinked before it is stepped, so that a later Release of this record does
        // not drop the same reference again. It runs on within this call, with no frame between,
        // and then loses the reference its wait held.
        if (Coroutine* waiter = coroutine->waiter)
        {
            waiter->waitingFor = NULL;
            coroutine->waiter = NULL;
            if (waiter->owner != NULL)
                ProcessYield(waiter);
            Release(waiter);
        }
        return;
    }
    // Alive but stopped: StopAllCoroutines ran inside MoveNext, for instance during the first
    // step, where the start's reference outlasts the stop. Without an owner there is no ID to file
    // a wait under.
    if (owner == NULL)
        return;

    MonoObject* current = coroutine->current.Call(coroutine->enumerator, &exception);
    if (exception != NULL)
    {
        LogScriptException(exception, context, "");
        return;
    }
    const CommonScriptingClasses* common = Common();
    MonoClass* klass = current != NULL ? mono_object_get_class(current) : NULL;
    auto is = [klass](MonoClass* base) { return base != NULL && ScriptingClassIsSubclassOf(klass, base, false); };

    if (current == NULL || common == NULL)
        ContinueLater(coroutine, 0.0f, kNextFrame);
    else if (is(common->waitForSeconds))
        ContinueLater(coroutine, ReadFirstField<float>(current), kNextFrame);
    else if (is(common->waitForFixedUpdate))
        ContinueLater(coroutine, 0.0f, DelayedCallManager::kRunFixedFrameRate);
    else if (is(common->waitForEndOfFrame))
        ContinueLater(coroutine, 0.0f, DelayedCallManager::kEndOfFrame);
    else if (is(common->coroutine))
    {
        // This is the record CreateManagedCoroutine stored; its wrapped flag keeps it allocated
        // after it has finished. A null or finished one lets this coroutine step on at once. If it
        // already has a waiter, no wait and no reference are added, so this coroutine is not
        // continued.
        Coroutine* waitee = ReadFirstField<Coroutine*>(current);
        if (waitee == NULL || waitee->finished)
            ContinueCoroutine(owner, coroutine);
        else if (waitee->waiter != NULL)
            ReportMessageString("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for another coroutine!",
                                0, __FILE__, __LINE__, kLog, context);
        else
        {
            waitee->waiter = coroutine;
            coroutine->waitingFor = waitee;
            ++coroutine->refCount;
        }
    }
    else if (is(common->www))
    {
        // A disposed request is ignored: the coroutine is not continued.
        if (WWW* request = ReadFirstField<WWW*>(current))
            StartWWWWait(coroutine, request);
    }
    else if (is(common->asyncOperation) && ReadFirstField<AsyncOperation*>(current) != NULL)
    {
        AsyncOperation* operation = ReadFirstField<AsyncOperation*>(current);
        if (operation->IsDone())
            ContinueLater(coroutine, 0.0f, kNextFrame);
        else if (!operation->HasCoroutineCallback())
        {
            ++coroutine->refCount;
            operation->SetCoroutineCallback(&Coroutine::ContinueCoroutine, owner, coroutine, &Coroutine::CleanupCoroutine);
            coroutine->asyncOperation = operation;
            operation->Retain();
        }
        else
        {
            ErrorString("This asynchronous operation is already being yielded from another coroutine. An asynchronous operation can only be yielded once.");
            ContinueLater(coroutine, 0.0f, kNextFrame);
        }
    }
    else
        ContinueLater(coroutine, 0.0f, kNextFrame);
}

MonoObject* CreateManagedCoroutine(Coroutine* coroutine)
{
    const CommonScriptingClasses* common = Common();
    if (common == NULL || common->coroutine == NULL)
        return NULL;
    MonoObject* managed = mono_object_new(mono_domain_get(), common->coroutine);
    if (managed == NULL)
        return NULL;
    const int offset = GetFirstInstanceFieldOffset(common->coroutine);
    if (offset < 0)
        return NULL;
    {
        // Set only after the failing exits above: a record flagged without a managed object to
        // finalise would stay allocated, because Release leaves a flagged record to
        // ReleaseManagedCoroutine.
        Mutex::AutoLock lock(gWrappedLock);
        coroutine->isWrapped = true;
    }
    *reinterpret_cast<Coroutine**>(reinterpret_cast<char*>(managed) + offset) = coroutine;
    return managed;
}

// ---------------------------------------------------------------------------
// The behaviour's side

Coroutine* MonoBehaviour::StartCoroutine(MonoObject* enumerator, MonoMethod* method)
{
    MonoClass* klass = enumerator != NULL ? mono_object_get_class(enumerator) : NULL;
    MonoMethod* moveNext = klass != NULL ? FindMethodInHierarchy(klass, "MoveNext", false) : NULL;
    MonoMethod* current = klass != NULL ? FindInstanceMethodEndingWith(klass, "get_Current") : NULL;
    if (moveNext == NULL || current == NULL)
    {
        std::string message = method != NULL ? Format("Coroutine '%s' couldn't be started!", mono_method_get_name(method))
                                             : std::string("Coroutine couldn't be started!");
        ReportMessageString(message, 0, __FILE__, __LINE__, kLog, GetInstanceID());
        return NULL;
    }
    Coroutine* coroutine = new Coroutine();
    ++gLiveCoroutines;
    coroutine->enumerator = enumerator;
    // The record keeps a raw pointer to the enumerator, which the collector does not see. The
    // pinned handle keeps the object alive and in place until Release frees the handle.
    coroutine->enumeratorHandle = NewPinnedScriptingHandle(enumerator);
    coroutine->method = method;
    coroutine->moveNext = GetScriptingMethod(moveNext);
    coroutine->current = GetScriptingMethod(current);
    coroutine->owner = this;
    m_Coroutines.PushBack(coroutine->node);

    Coroutine::ProcessYield(coroutine);
    // Read before the start's reference is dropped, as Release may free the record. A count of 2
    // means the first step left one wait and the record lives on; a count of 1 means it ended or
    // was stopped, and the caller gets NULL.
    const int count = coroutine->refCount;
    Coroutine::Release(coroutine);
    return count > 1 ? coroutine : NULL;
}

MonoObject* MonoBehaviour::StartCoroutineManaged(MonoObject* enumerator)
{
    if (!IsGameObjectActive())
    {
        ErrorStringWithInstanceID(Format("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName()),
                                  GetInstanceID());
        return NULL;
    }
    Coroutine* coroutine = StartCoroutine(enumerator, NULL);
    return coroutine != NULL ? CreateManagedCoroutine(coroutine) : NULL;
}

void MonoBehaviour::StopAllCoroutines()
{
    if (m_Coroutines.empty())
        return;
    // Pending delayed calls go first, and their clean-up releases the records that waited on them.
    // The loop then handles what is still listed, taking each record out of the list before
    // releasing it, so it moves on to the next.
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelCallDelayedEither(GetInstanceID(), &Coroutine::ContinueCoroutine, &Coroutine::ContinueAfterWWW);
    while (!m_Coroutines.empty())
    {
        Coroutine* coroutine = m_Coroutines.begin()->GetData();
        coroutine->node.RemoveFromList();
        coroutine->owner = NULL;
        if (Coroutine* waitee = coroutine->waitingFor)
        {
            waitee->waiter = NULL;
            coroutine->waitingFor = NULL;
            Coroutine::Release(coroutine);
        }
        else if (AsyncOperation* operation = coroutine->asyncOperation)
        {
            // Clearing the slot runs its clean-up, which drops the wait's
            // reference (and may free the record): the operation never calls
            // back into a stopped coroutine.
            coroutine->asyncOperation = NULL;
            operation->SetCoroutineCallback(NULL, NULL, NULL, NULL);
            operation->Release();
        }
    }
}
