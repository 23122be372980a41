// The start-up and shutdown passes of the class registry, in a process of
// their own: they empty the registry.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Order log shared by both test classes; the hooks below append to it and the test compares it as
// a whole.
std::vector<std::string> gCalls;

enum
{
    CLASS_LifecycleA = 200,
    CLASS_LifecycleB = 201
};

class LifecycleA : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(LifecycleA, Component)
    LifecycleA(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        // Every class is registered before any initialisation runs.
        gCalls.push_back(std::string("initA sees B: ") + (Object::ClassIDToRTTI(CLASS_LifecycleB) ? "yes" : "no"));
        // Registered for LifecycleA alone; the test later asks for it on LifecycleB, which has to
        // inherit it.
        REGISTER_MESSAGE_VOID(LifecycleA, kLayersChanged, Touch);
    }
    static void CleanupClass() { gCalls.push_back("cleanupA"); }
    void Touch() {}
};

class LifecycleB : public LifecycleA
{
    REGISTER_DERIVED_CLASS(LifecycleB, LifecycleA)
    LifecycleB(MemLabelId label, ObjectCreationMode mode) : LifecycleA(label, mode) {}
    static void InitializeClass() { gCalls.push_back("initB"); }
    static void CleanupClass() { gCalls.push_back("cleanupB"); }
};
}

IMPLEMENT_CLASS_HAS_INIT(LifecycleA)
IMPLEMENT_CLASS_HAS_INIT(LifecycleB)

namespace
{
// RegisterAllClasses runs the callbacks for the core classes, so the two classes added afterwards
// need a second CallClassRegistrationCallbacks. Both registrars run before that call, and
// InitializeAllClasses comes last, which is why initA can already find LifecycleB.
void StartUp()
{
    RegisterAllClasses();
    LifecycleA::ClassRegistrar();
    LifecycleB::ClassRegistrar();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
}

TEST(ClassLifecycle, InitialiseAfterRegistrationCleanUpInReverseAndStartAgain)
{
    StartUp();
    // The base class is initialised before the class derived from it.
    EXPECT_EQ((std::vector<std::string>{"initA sees B: yes", "initB"}), gCalls);
    EXPECT_TRUE(Object::IsDerivedFromClassID(CLASS_LifecycleB, ClassID(Component)));
    EXPECT_TRUE(GetMessageHandler().HasMessageCallback(CLASS_LifecycleB, kLayersChanged.messageID));

    gCalls.clear();
    CleanupAllClasses();
    // Cleanup runs the other way round, so LifecycleB is torn down while its base is still set up.
    EXPECT_EQ((std::vector<std::string>{"cleanupB", "cleanupA"}), gCalls);
    // After cleanup, lookups by ID, by ancestry, by name and by message must all answer as for a
    // class that was never registered.
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(ClassID(Transform)));
    EXPECT_FALSE(Object::IsDerivedFromClassID(ClassID(Transform), ClassID(Component)));
    EXPECT_EQ(-1, Object::StringToClassID("Transform"));
    EXPECT_FALSE(GetMessageHandler().HasMessageCallback(CLASS_LifecycleB, kLayersChanged.messageID));

    // The registry starts again from nothing, without duplicate reports.
    gCalls.clear();
    StartUp();
    // One entry from each InitializeClass: a hook that ran twice, or not at all, would change the
    // count.
    EXPECT_EQ(2u, gCalls.size());
    EXPECT_STREQ("Transform", Object::ClassIDToString(ClassID(Transform)));
    Object* transform = Object::Produce(ClassID(Transform));
    ASSERT_NE(nullptr, transform);
    DestroySingleObject(transform);
}
}
