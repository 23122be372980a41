#pragma once

// Object references.
//
// PPtr<T> is a persistent reference: it holds an instance ID and resolves it
// on every use. In files it is stored as (m_FileID, m_PathID) through
// TransferPPtr. Resolving never raises: 0 gives null; a loaded object is
// returned when it is of class T (or derives from it); otherwise a positive ID
// is read through the persistent manager and an ID <= 0 gives null.
//
// LazyObjectPtr holds either the object's address or its instance ID, tagged
// in bit 0, and resolves the ID on first use, storing the address back. It is
// used where the owner keeps the link valid both ways (a component's game
// object, a game object's components, a transform's parent and children):
// an object that goes away clears the lazy references to it.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/TransferPPtr.h"

#include <cstdint>

// Instance ID -> object: the loaded object, else (ID > 0) the object read
// through the persistent manager, else null.
Object* PPtrResolve(int instanceID);

template<class T>
class PPtr
{
public:
    PPtr() : m_InstanceID(0) {}
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}
    explicit PPtr(int instanceID, int) : m_InstanceID(instanceID) {}

    static PPtr FromInstanceID(int instanceID) { return PPtr(instanceID, 0); }

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    int& GetInstanceIDRef() { return m_InstanceID; }

    bool IsNull() const { return m_InstanceID == 0; }

    // The object, or null.
    T* Resolve() const { return dynamic_pptr_cast<T>(PPtrResolve(m_InstanceID)); }
    operator T*() const { return Resolve(); }
    T* operator->() const { return Resolve(); }
    T& operator*() const { return *Resolve(); }

    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator!=(const PPtr& other) const { return m_InstanceID != other.m_InstanceID; }
    bool operator<(const PPtr& other) const { return m_InstanceID < other.m_InstanceID; }

    // The type-tree name of a reference to T: "PPtr<T>".
    static const char* GetTypeString() { return T::GetPPtrTypeString(); }

    // Stored as ("m_FileID", "m_PathID"); see TransferPPtr.h.
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) { TransferPPtr(m_InstanceID, GetTypeString(), transfer); }

private:
    int m_InstanceID;
};

class LazyObjectPtr
{
public:
    LazyObjectPtr() : m_Data(0) {}
    explicit LazyObjectPtr(Object* object) : m_Data(reinterpret_cast<uintptr_t>(object)) {}

    void SetObject(Object* object) { m_Data = reinterpret_cast<uintptr_t>(object); }
    // Stores the ID, tagged, to be resolved on first use; 0 stores null.
    void SetInstanceID(int instanceID)
    {
        m_Data = instanceID == 0 ? 0 : (uintptr_t(uint32_t(instanceID)) << 1) | 1u;
    }

    bool IsNull() const { return m_Data == 0; }
    bool IsResolved() const { return (m_Data & 1u) == 0; }

    int GetInstanceID() const
    {
        if (m_Data == 0)
            return 0;
        if (m_Data & 1u)
            return int(uint32_t(m_Data >> 1));
        return reinterpret_cast<Object*>(m_Data)->GetInstanceID();
    }

    // The object, resolving and storing back an instance ID; null when empty
    // or when no object has the ID (the ID is then kept).
    Object* Resolve() const
    {
        if ((m_Data & 1u) == 0)
            return reinterpret_cast<Object*>(m_Data);
        Object* object = PPtrResolve(int(uint32_t(m_Data >> 1)));
        if (object != nullptr)
            m_Data = reinterpret_cast<uintptr_t>(object);
        return object;
    }

    // The object when it is already loaded; never loads.
    Object* FindLoaded() const
    {
        if ((m_Data & 1u) == 0)
            return reinterpret_cast<Object*>(m_Data);
        return Object::FindLoadedObject(int(uint32_t(m_Data >> 1)));
    }

    bool operator==(const LazyObjectPtr& other) const { return GetInstanceID() == other.GetInstanceID(); }

private:
    mutable uintptr_t m_Data;
};

// A lazy reference to an object of class T: an object of another class
// resolves to null and is not stored back.
template<class T>
class LazyPtr
{
public:
    LazyPtr() {}
    LazyPtr(T* object) : m_Ptr(object) {}

    void SetObject(T* object) { m_Ptr.SetObject(object); }
    void SetInstanceID(int instanceID) { m_Ptr.SetInstanceID(instanceID); }
    int GetInstanceID() const { return m_Ptr.GetInstanceID(); }
    bool IsNull() const { return m_Ptr.IsNull(); }

    T* Resolve() const
    {
        if (m_Ptr.IsResolved())
            return static_cast<T*>(m_Ptr.Resolve());
        Object* object = PPtrResolve(m_Ptr.GetInstanceID());
        T* typed = dynamic_pptr_cast<T>(object);
        if (typed != nullptr)
            m_Ptr.SetObject(typed);
        return typed;
    }
    operator T*() const { return Resolve(); }
    T* operator->() const { return Resolve(); }

    // The object when it is already loaded (and of class T); never loads.
    T* FindLoaded() const
    {
        if (m_Ptr.IsResolved())
            return static_cast<T*>(m_Ptr.Resolve());
        return dynamic_pptr_cast<T>(m_Ptr.FindLoaded());
    }

    // Points at exactly this object (no load, no resolve).
    bool Is(const T* object) const
    {
        if (m_Ptr.IsResolved())
            return m_Ptr.Resolve() == object;
        return object != nullptr && object->GetInstanceID() == m_Ptr.GetInstanceID();
    }

private:
    mutable LazyObjectPtr m_Ptr;
};
