#pragma once

// Visits every object reference of an object. Plain values are skipped, and
// fields whose type cannot hold a reference are not entered at all. For each
// reference the functor receives the instance ID and the meta flags in effect
// (the flags of every enclosing field ORed together); when the pass writes
// back (SetReadPPtrs(true)) the functor's result replaces the reference.

#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

#include <vector>

class GenerateIDFunctor
{
public:
    virtual ~GenerateIDFunctor() {}
    // Returns the instance ID the reference should hold.
    virtual SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags metaFlags = kNoTransferFlags) = 0;
};

class ReferenceRemapTransfer : public TransferBase
{
public:
    ReferenceRemapTransfer();

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_GenerateIDFunctor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_GenerateIDFunctor; }
    // Write-back: the functor's results are stored into the references.
    void SetReadPPtrs(bool writeBack) { m_ReadPPtrs = writeBack; }

    bool IsRemapPPtrTransfer() const { return true; }
    bool IsReadingPPtr() const { return m_ReadPPtrs; }
    bool IsWritingPPtr() const { return true; }

    // Pushes flags ORed with the current ones; they become current.
    void PushMetaFlag(int flags)
    {
        m_MetaMaskStack.push_back(m_CachedMetaMask);
        m_CachedMetaMask |= flags;
    }
    // Restores the flags of before the matching push.
    void PopMetaFlag()
    {
        m_CachedMetaMask = m_MetaMaskStack.back();
        m_MetaMaskStack.pop_back();
    }
    int GetMetaFlags() const { return m_CachedMetaMask; }

    template<class T>
    void Transfer(T& data, const char* /*name*/, int metaFlags = 0)
    {
        if (SerializeTraits<T>::MightContainPPtr())
        {
            PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            PopMetaFlag();
        }
    }
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char* /*typeName*/, int metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }

    template<class T>
    void TransferBasicData(T&) {}

    template<class T>
    void TransferSTLStyleArray(T& data, int metaFlags = 0)
    {
        if (!SerializeTraits<typename T::value_type>::MightContainPPtr())
            return;
        for (typename T::iterator i = data.begin(); i != data.end(); ++i)
            Transfer(*i, "data", metaFlags);
    }

    // Set elements and map keys are const in place: they are remapped on
    // copies and, when writing back, the container is rebuilt.
    template<class T>
    void TransferSTLStyleMap(T& data, int metaFlags = 0)
    {
        typedef typename NonConstContainerValueType<T>::value_type value_type;
        if (!SerializeTraits<value_type>::MightContainPPtr())
            return;
        std::vector<value_type> elements(data.begin(), data.end());
        for (typename std::vector<value_type>::iterator i = elements.begin(); i != elements.end(); ++i)
            Transfer(*i, "data", metaFlags);
        if (m_ReadPPtrs)
        {
            data.clear();
            data.insert(elements.begin(), elements.end());
        }
    }

    void TransferTypeless(unsigned*, const char*, int = 0) {}
    void TransferTypelessData(unsigned, void*, int = 0) {}

    // See TransferPPtr.h.
    void TransferPPtrInstanceID(SInt32& instanceID, const char* /*typeName*/)
    {
        if (m_GenerateIDFunctor == nullptr)
            return;
        SInt32 newID = m_GenerateIDFunctor->GenerateInstanceID(instanceID, (TransferMetaFlags)m_CachedMetaMask);
        if (m_ReadPPtrs)
            instanceID = newID;
    }

private:
    GenerateIDFunctor* m_GenerateIDFunctor;
    bool m_ReadPPtrs;
    int m_CachedMetaMask;
    std::vector<int> m_MetaMaskStack;
};
