/*
 * Translates between tag or layer numbers and their names. Tags come from a fixed built-in table
 * followed by the project's own list, numbered from kFirstUserTag, while layers live in a single
 * array of kLayerCount names. Lookups by name scan linearly and return the first match, so the
 * lowest number wins among duplicates.
 */
#include "Runtime/GameCode/TagManager.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// The position in the table is the tag number, so the empty entry keeps number 4 reserved and
// "MainCamera" at 5.
const char* const kBuiltinTags[] = {"Untagged", "Respawn", "Finish", "EditorOnly", "", "MainCamera", "Player",
                                    "GameController"};
const int kBuiltinTagCount = int(sizeof(kBuiltinTags) / sizeof(kBuiltinTags[0]));
const char* const kBuiltinLayers[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water"};

// Field names outlive the transfer: archives may keep the pointers.
const char* UserLayerFieldName(int layer)
{
    // Built once on first use and never changed afterwards, which keeps each c_str() pointer
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kLayerCount; ++i)
            made.push_back(Format("User Layer %d", i));
        return made;
    }();
    return names[layer].c_str();
}
} // namespace

TagManager::TagManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    Reset();
}

template<class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Tags, "tags");
    // The built-in layers 0-7 are fixed; the file holds the names of 8-31.
    for (int layer = 8; layer < kLayerCount; ++layer)
        transfer.Transfer(m_Layers[layer], UserLayerFieldName(layer));
}

void TagManager::Reset()
{
    Super::Reset();
    m_Tags.clear();
    // Layers 0 to 4 take the built-in table; the rest start empty.
    for (int layer = 0; layer < kLayerCount; ++layer)
        m_Layers[layer] = layer < 5 ? kBuiltinLayers[layer] : "";
}

// Numbers between the two ranges, such as 8 or 19999, give an empty string; 20001 gives the second
// user tag.
std::string TagManager::TagToString(int tag) const
{
    if (tag >= 0 && tag < kBuiltinTagCount)
        return kBuiltinTags[tag];
    if (tag >= kFirstUserTag && tag - kFirstUserTag < int(m_Tags.size()))
        return m_Tags[tag - kFirstUserTag];
    return std::string();
}

int TagManager::StringToTag(const std::string& name) const
{
    // Without this check an empty name would match the unnamed built-in entry and return 4.
    if (name.empty())
        return -1;
    for (int tag = 0; tag < kBuiltinTagCount; ++tag)
        if (name == kBuiltinTags[tag])
            return tag;
    for (size_t i = 0; i < m_Tags.size(); ++i)
        if (name == m_Tags[i])
            return kFirstUserTag + int(i);
    return -1;
}

std::string TagManager::LayerToString(int layer) const
{
    return layer >= 0 && layer < kLayerCount ? m_Layers[layer] : std::string();
}

int TagManager::StringToLayer(const std::string& name) const
{
    // Unnamed layers hold empty strings, so an empty name would otherwise find the first of them,
    // layer 3 after a reset.
    if (name.empty())
        return -1;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (m_Layers[layer] == name)
            return layer;
    return -1;
}

void TagManager::SetLayerName(int layer, const std::string& name)
{
    // Built-in layers and numbers out of range are ignored silently.
    if (layer >= 8 && layer < kLayerCount)
        m_Layers[layer] = name;
}

TagManager* GetTagManagerPtr()
{
    return static_cast<TagManager*>(GetGlobalManagerPtr(ManagerContext::kTagManager));
}

TagManager& GetTagManager()
{
    TagManager* manager = GetTagManagerPtr();
    Assert(manager != nullptr);
    return *manager;
}

IMPLEMENT_CLASS(TagManager)
IMPLEMENT_OBJECT_SERIALIZE(TagManager)
