#include "Tools/DataBuilder/ObjectBuilder.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferPPtr.h"

namespace DataBuilder
{
namespace
{
// While the builder has a class read or write its own data, references are
// (file ID, path ID) pairs in the stream and odd negative instance IDs in
// memory, which no real object has (run-time IDs are even) and which are
// never looked up in the persistent manager.
struct ReferenceTable
{
    std::map<std::pair<SInt32, SInt32>, SInt32> toInstance;
    std::map<SInt32, std::pair<SInt32, SInt32>> toLocal;
};
thread_local ReferenceTable* tReferences = nullptr;

void BuilderLocalToInstanceID(const LocalSerializedObjectIdentifier& local, SInt32& instanceID)
{
    instanceID = 0;
    if (tReferences == nullptr || local.localIdentifierInFile == 0)
        return;
    std::pair<SInt32, SInt32> key(local.localSerializedFileIndex, local.localIdentifierInFile);
    std::map<std::pair<SInt32, SInt32>, SInt32>::iterator i = tReferences->toInstance.find(key);
    if (i != tReferences->toInstance.end())
    {
        instanceID = i->second;
        return;
    }
    instanceID = -1 - 2 * SInt32(tReferences->toInstance.size());
    tReferences->toInstance[key] = instanceID;
    tReferences->toLocal[instanceID] = key;
}

void BuilderInstanceIDToLocal(SInt32 instanceID, LocalSerializedObjectIdentifier& local)
{
    local.localSerializedFileIndex = 0;
    local.localIdentifierInFile = 0;
    if (tReferences == nullptr)
        return;
    std::map<SInt32, std::pair<SInt32, SInt32>>::iterator i = tReferences->toLocal.find(instanceID);
    if (i != tReferences->toLocal.end())
    {
        local.localSerializedFileIndex = i->second.first;
        local.localIdentifierInFile = i->second.second;
    }
}

// Installs the placeholder conversion on this thread while it lives. A
// scope inside another shares its table: what one read made, the write in
// the outer scope turns back.
class PlaceholderReferences
{
public:
    PlaceholderReferences() : m_Owner(tReferences == nullptr), m_Conversion(&BuilderLocalToInstanceID, &BuilderInstanceIDToLocal)
    {
        if (m_Owner)
            tReferences = &m_Table;
    }
    ~PlaceholderReferences()
    {
        if (m_Owner)
            tReferences = nullptr;
    }

private:
    ReferenceTable m_Table;
    bool m_Owner;
    ScopedLocalIdentifierConversion m_Conversion;
};

// The builder's temporary objects leave the managers table as it was: a
// manager takes its slot when it is made and leaves it when it goes, which
// would take the process's own manager (the script manager that loaded the
// assemblies) out of it.
class KeepManagerSlots
{
public:
    KeepManagerSlots()
    {
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            m_Managers[slot] = GetGlobalManagerPtr(slot);
    }
    ~KeepManagerSlots()
    {
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            if (GetGlobalManagerPtr(slot) != m_Managers[slot])
                SetGlobalManager(slot, m_Managers[slot]);
    }

private:
    GameManager* m_Managers[ManagerContext::kManagerCount];
};

} // namespace

int FindClassID(const Value& value)
{
    if (value.IsString())
        return Object::StringToClassID(value.AsString());
    if (value.GetKind() == Value::kInteger && value.AsInteger() >= 0 && value.AsInteger() <= 0x7fffffff)
        return int(value.AsInteger());
    return -1;
}

void DescribeObject(Object& object, TypeTree& tree, std::vector<UInt8>& bytes)
{
    PlaceholderReferences references;
    GenerateTypeTree(object, tree);
    bytes = WriteObjectToBytes(object, kReadWriteFromSerializedFile);
}

void WithPlaceholderReferences(const std::function<void()>& write)
{
    PlaceholderReferences references;
    write();
}

const ObjectLayout* LayoutCache::Get(int classID, std::string& error)
{
    std::map<int, std::unique_ptr<ObjectLayout>>::iterator known = m_Classes.find(classID);
    if (known != m_Classes.end())
        return known->second.get();
    KeepManagerSlots slots;
    Object* object = Object::Produce(classID);
    if (object == nullptr)
    {
        error = Object::ClassIDToRTTI(classID) == nullptr
                    ? "class " + std::to_string(classID) + " is not registered"
                    : std::string("the class \"") + Object::ClassIDToString(classID) + "\" cannot be made (it is abstract)";
        return nullptr;
    }
    object->Reset();
    std::unique_ptr<ObjectLayout> layout(new ObjectLayout());
    layout->classID = classID;
    layout->className = object->GetClassName();
    DescribeObject(*object, layout->tree, layout->defaults);
    DestroySingleObject(object);
    return (m_Classes[classID] = std::move(layout)).get();
}

const ObjectLayout* LayoutCache::Add(const std::string& key, std::unique_ptr<ObjectLayout> layout)
{
    return (m_Others[key] = std::move(layout)).get();
}

const ObjectLayout* LayoutCache::Find(const std::string& key) const
{
    std::map<std::string, std::unique_ptr<ObjectLayout>>::const_iterator i = m_Others.find(key);
    return i != m_Others.end() ? i->second.get() : nullptr;
}

// A new object of the class that has read the data.
static Object* ReadNewObject(const ObjectLayout& layout, const std::vector<UInt8>& data, const SourcePlace& place, BuildError& error)
{
    KeepManagerSlots slots;
    Object* object = Object::Produce(layout.classID);
    if (object == nullptr)
    {
        error.Fail(place, "the class \"" + layout.className + "\" cannot be made");
        return nullptr;
    }
    object->Reset();
    bool ok;
    {
        PlaceholderReferences references;
        MemoryCacheReader cacher(data.data(), data.size(), 0, layout.className);
        BinaryReadTransfer transfer;
        transfer.SetupRead(cacher, 0, data.size(), kReadWriteFromSerializedFile);
        object->TransferRead(transfer);
        size_t read = transfer.GetBytesRead();
        ok = !transfer.HasError() && read == data.size();
        transfer.EndRead();
    }
    if (!ok)
    {
        DestroySingleObject(object);
        error.Fail(place, "the class \"" + layout.className + "\" did not read the data it describes");
        return nullptr;
    }
    return object;
}

Object* MakeObject(const ObjectLayout& layout, const Value* fields, const FieldWriteTarget& target, BuildError& error)
{
    std::vector<UInt8> merged;
    bool usedResourceImage = false;
    if (!WriteFields(layout.tree, layout.defaults, fields, target, merged, usedResourceImage, error))
        return nullptr;
    return ReadNewObject(layout, merged, fields != nullptr ? fields->place : SourcePlace(), error);
}

bool BuildObjectData(const ObjectLayout& layout, const Value* fields, const FieldWriteTarget& target, std::vector<UInt8>& out,
                     BuildError& error)
{
    std::vector<UInt8> merged;
    bool usedResourceImage = false;
    if (!WriteFields(layout.tree, layout.defaults, fields, target, merged, usedResourceImage, error))
        return false;
    // Data in a resource image is laid out by the builder; the class only
    // ever reads it with its image.
    if (layout.storeAsWritten || usedResourceImage)
    {
        out = std::move(merged);
        return true;
    }
    // One placeholder table for the read and the write: references are
    // written back as they were read.
    PlaceholderReferences references;
    Object* object = ReadNewObject(layout, merged, fields != nullptr ? fields->place : SourcePlace(), error);
    if (object == nullptr)
        return false;
    out = WriteObjectToBytes(*object, kReadWriteFromSerializedFile);
    KeepManagerSlots slots;
    DestroySingleObject(object);
    return true;
}
} // namespace DataBuilder
