#pragma once

// The tag manager (class 78, global manager slot 2): tag numbers and names,
// layer names. Tags 0-7 are built in ("Untagged", "Respawn", "Finish",
// "EditorOnly", 5 "MainCamera", "Player", "GameController"); the project's
// own tags are numbered from 20000 on in the order of "tags".

#include "Runtime/BaseClasses/GameManager.h"

#include <string>
#include <vector>

enum { CLASS_TagManager = 78 };

enum
{
    kUntagged = 0,
    kFirstUserTag = 20000,
    kLayerCount = 32
};

class TagManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TagManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(TagManager)

    TagManager(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;

    // The tag's name; empty for a number without a name.
    std::string TagToString(int tag) const;
    // The tag's number; -1 when the name is not defined.
    int StringToTag(const std::string& name) const;

    // The layer's name (0..31); empty otherwise.
    std::string LayerToString(int layer) const;
    // The layer of a name; -1 when none.
    int StringToLayer(const std::string& name) const;

    std::vector<std::string>& GetUserTags() { return m_Tags; }
    void SetLayerName(int layer, const std::string& name);

private:
    std::vector<std::string> m_Tags;   // tag 20000 + index
    std::string m_Layers[kLayerCount];
};

TagManager* GetTagManagerPtr();
TagManager& GetTagManager();
