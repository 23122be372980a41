/*
 * Defines the stream layout of the test classes and keeps a process-wide log of what the loaders
 * called on them. Each Transfer lets its base class go first and then names its own fields, and
 * that order is the order in the stream. Post-load methods append to the log on the thread that
 * runs them, and a test empties it with Take.
 */
#include "Tests/World/PersistenceTestClasses.h"
#include "Tests/World/CoreWorld.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Threads/Thread.h"

namespace
{
std::mutex gEventLock;
std::vector<PersistTestEvents::Event> gEvents;
}

void PersistTestEvents::Add(const std::string& what, int instanceID)
{
    std::lock_guard<std::mutex> lock(gEventLock);
    // The thread is examined here, so Add has to be called directly on the thread whose callback
    // is being recorded.
    gEvents.push_back(Event{what, instanceID, Thread::CurrentThreadIsMainThread()});
}

std::vector<PersistTestEvents::Event> PersistTestEvents::Take()
{
    std::lock_guard<std::mutex> lock(gEventLock);
    std::vector<Event> events;
    // Swapping under the lock hands over the events and empties the log in one step, so an event
    // is returned once and none added meanwhile is lost.
    events.swap(gEvents);
    return events;
}

bool PersistTestAsset::s_ResolveInThreadedPostLoad = false;

template<class TransferFunction>
void PersistTestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Scale);
    TRANSFER(m_Enabled);
    // The bool is narrower than the floats that follow, so the stream is padded here. Moving this
    // call, or adding a field around it, changes the layout of everything after it.
    transfer.Align();
    TRANSFER(m_Position);
    TRANSFER(m_Reference);
    TRANSFER(m_References);
    TRANSFER(m_Numbers);
}

IMPLEMENT_CLASS(PersistTestAsset)
IMPLEMENT_OBJECT_SERIALIZE(PersistTestAsset)

template<class TransferFunction>
void PersistTestImage::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Only the binary reader compiles this branch, so the other transfer types need no resource
    // image functions; they transfer the bytes as an ordinary array.
    if constexpr (std::is_same<TransferFunction, BinaryReadTransfer>::value)
    {
        // The bytes are in the ".res" image: the stream holds their size and offset.
        transfer.SetActiveResourceImage(kResourceImage);
        UInt32 size, offset;
        const UInt8* data = transfer.ReadResourceImageRange(size, offset);
        // A null range leaves m_ImageData as it was.
        if (data != nullptr)
            m_ImageData.assign(data, data + size);
    }
    else
        TRANSFER(m_ImageData);
}

IMPLEMENT_CLASS(PersistTestImage)
IMPLEMENT_OBJECT_SERIALIZE(PersistTestImage)

template<class TransferFunction>
void PersistTestSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Setting);
    TRANSFER(m_Label);
}

IMPLEMENT_CLASS(PersistTestSettings)
IMPLEMENT_OBJECT_SERIALIZE(PersistTestSettings)

template<class TransferFunction>
void PersistTestScript::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Field);
}

IMPLEMENT_CLASS_FULL(PersistTestScript, nullptr, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(PersistTestScript)

void RegisterPersistenceTestClasses()
{
    // Again after CleanupAllClasses emptied the registry.
    StartClassRegistry(ClassesOf<PersistTestAsset, PersistTestImage, PersistTestSettings, PersistTestScript>());
}
