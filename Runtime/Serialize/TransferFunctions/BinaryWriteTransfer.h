#pragma once

// Writes fields in transfer order into a CachedBlockWriter, in native (little
// endian) byte order: basic values as their bytes (bool as one byte 0 or 1),
// arrays prefixed by their SInt32 length, strings by their SInt32 byte length
// and padded with zeros to 4. Align pads with zero bytes to the next multiple
// of 4 of the stream position.

#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

class BinaryWriteTransfer : public TransferBase
{
public:
    BinaryWriteTransfer() {}

    void SetupWrite(CacheWriterBase& cacher, int flags = 0)
    {
        m_Flags = flags;
        m_Cache.InitWrite(cacher);
    }
    // Hands the written size to the sink; false when the sink failed.
    bool CompleteWriting() { return m_Cache.CompleteWriting(); }
    CachedBlockWriter& GetCachedWriter() { return m_Cache; }
    size_t GetPosition() const { return m_Cache.GetPosition(); }

    bool IsWriting() const { return true; }
    bool IsWritingPPtr() const { return true; }

    template<class T>
    void Transfer(T& data, const char* /*name*/, int /*metaFlags*/ = 0)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template<class T>
    void TransferWithTypeString(T& data, const char* /*name*/, const char* /*typeName*/, int /*metaFlags*/ = 0)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template<class T>
    void TransferBasicData(T& data) { m_Cache.Write(data); }
    void TransferBasicData(bool& data)
    {
        UInt8 value = data ? 1 : 0;
        m_Cache.Write(value);
    }

    template<class T>
    void TransferSTLStyleArray(T& data, int /*metaFlags*/ = 0)
    {
        typedef typename T::value_type value_type;
        SInt32 size = (SInt32)data.size();
        m_Cache.Write(size);
        if (size == 0)
            return;
        if (SerializeTraits<value_type>::AllowTransferOptimization() && SerializeTraits<T>::IsContinousMemoryArray())
            m_Cache.Write(&*data.begin(), sizeof(value_type) * (size_t)size);
        else
        {
            for (typename T::iterator i = data.begin(); i != data.end(); ++i)
                Transfer(*i, "data");
        }
    }

    template<class T>
    void TransferSTLStyleMap(T& data, int /*metaFlags*/ = 0)
    {
        typedef typename NonConstContainerValueType<T>::value_type value_type;
        SInt32 size = (SInt32)data.size();
        m_Cache.Write(size);
        for (typename T::iterator i = data.begin(); i != data.end(); ++i)
        {
            // Elements of sets and keys of maps are const in place; write a copy.
            value_type element(*i);
            Transfer(element, "data");
        }
    }

    void WriteArraySize(SInt32 size) { m_Cache.Write(size); }

    void TransferTypeless(unsigned* byteSize, const char* /*name*/, int /*metaFlags*/ = 0)
    {
        SInt32 size = (SInt32)*byteSize;
        m_Cache.Write(size);
    }
    void TransferTypelessData(unsigned byteSize, void* data, int /*metaFlags*/ = 0)
    {
        m_Cache.Write(data, byteSize);
        Align();
    }

    void WriteDirect(const void* data, size_t byteSize) { m_Cache.Write(data, byteSize); }

    void Align() { m_Cache.Align4(); }

    // See TransferPPtr.h.
    void TransferPPtrInstanceID(SInt32& instanceID, const char* typeName);

private:
    CachedBlockWriter m_Cache;
};
