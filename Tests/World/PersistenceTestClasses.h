#pragma once

// Engine classes used by the persistence, data-builder and engine start-up
// tests, and a one-call start-up of the class registry with them.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Transform.h"

#include <mutex>
#include <string>
#include <vector>

enum
{
    CLASS_PersistTestAsset = 210,
    CLASS_PersistTestImage = 211,
    CLASS_PersistTestSettings = 212,
    CLASS_PersistTestScript = 114 // stands in for the script behaviour class
};

// What the loaders did to test objects, in order, from any thread.
struct PersistTestEvents
{
    struct Event
    {
        std::string what;       // "threaded" or "postload<mode>"
        int instanceID;
        bool onMainThread;
    };
    static void Add(const std::string& what, int instanceID);
    static std::vector<Event> Take();
};

// An asset with a number, a text, one reference and a list of references.
class PersistTestAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(PersistTestAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(PersistTestAsset)

    PersistTestAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    void PostLoadThreaded() override
    {
        PersistTestEvents::Add("threaded", GetInstanceID());
        if (s_ResolveInThreadedPostLoad)
            m_Reference.Resolve();
    }
    void PostLoad(int mode) override { PersistTestEvents::Add("postload" + std::to_string(mode), GetInstanceID()); }

    // While set, the threaded post-load resolves m_Reference (on the loading thread).
    static bool s_ResolveInThreadedPostLoad;

    int m_Value = 0;
    float m_Scale = 1.0f;
    bool m_Enabled = false;
    Vector3f m_Position;
    PPtr<Object> m_Reference;
    std::vector<PPtr<Object>> m_References;
    std::vector<int> m_Numbers;
};

// An asset whose bytes live in the file's ".res" resource image.
class PersistTestImage : public NamedObject
{
    REGISTER_DERIVED_CLASS(PersistTestImage, NamedObject)
    DECLARE_OBJECT_SERIALIZE(PersistTestImage)

    PersistTestImage(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    std::vector<UInt8> m_ImageData;
};

// A global settings manager.
class PersistTestSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PersistTestSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(PersistTestSettings)

    PersistTestSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    void PostLoad(int mode) override { PersistTestEvents::Add("postload" + std::to_string(mode), GetInstanceID()); }

    int m_Setting = 0;
    std::string m_Label;
};

// A behaviour registered under the script class ID, for the script layout message.
class PersistTestScript : public Behaviour
{
    REGISTER_DERIVED_CLASS(PersistTestScript, Behaviour)
    DECLARE_OBJECT_SERIALIZE(PersistTestScript)

    PersistTestScript(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    int m_Field = 0;
};

// Registers the player's classes that exist plus these and initialises them
// (again after the registry was cleaned up).
void RegisterPersistenceTestClasses();
