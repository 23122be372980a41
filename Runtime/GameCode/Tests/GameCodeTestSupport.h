#pragma once

// Probe classes and a fixture shared by this module's tests: a trace that
// the probes, the player-loop slots and the delayed calls write into, global
// managers in their slots and a fake clock.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

enum
{
    CLASS_ProbeBehaviour = 216,
    CLASS_ProbeManager = 217,
    CLASS_ProbeLevelManager = 219,
    CLASS_ProbeComponent = 220,
    CLASS_ProbeOtherComponent = 209
};

std::vector<std::string>& Trace();

// Records its update calls ("Update:<name>"), deactivation, destruction and
// messages into the trace; enters the three update lists with its order key.
class ProbeBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(ProbeBehaviour, Behaviour)
    DECLARE_OBJECT_SERIALIZE(ProbeBehaviour)

    ProbeBehaviour(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();
    static void CleanupClass() {}

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Deactivate(int mode) override;
    void WillDestroy() override;

    void LevelWasLoaded(int index);
    void ApplicationQuit();
    void ApplicationPause(bool paused);
    void DidAddComponent(Ordel::Component* component);

    int orderKey = 0;
    // OnApplicationQuit clears the quit request while set.
    static bool cancelQuit;
    PPtr<Object> target;   // serialized reference, for cloning
    int value = 0;         // serialized
    // Run inside Update, then cleared.
    void (*onUpdate)(ProbeBehaviour& self) = nullptr;
    void (*onDeactivate)(ProbeBehaviour& self) = nullptr;

    BaseBehaviourManager::Node updateNode;
    BaseBehaviourManager::Node fixedNode;
    BaseBehaviourManager::Node lateNode;

private:
    std::string Label(const char* what) const;
};

// A global manager that records every player-loop hook ("Manager.<hook>").
class ProbeManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ProbeManager, GlobalGameManager)

    ProbeManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    void Update() override { Trace().push_back("Manager.Update"); }
    void BeginFixedSteps() override { Trace().push_back("Manager.BeginFixedSteps"); }
    void FixedStep() override { Trace().push_back("Manager.FixedStep"); }
    void EndFixedSteps() override { Trace().push_back("Manager.EndFixedSteps"); }
    void UpdateWhileTimeStopped() override { Trace().push_back("Manager.UpdateWhileTimeStopped"); }
    void PreRender() override { Trace().push_back("Manager.PreRender"); }
    void SceneObjectsDestroyed() override { Trace().push_back("Manager.SceneObjectsDestroyed"); }
    void NetworkUpdate() override { Trace().push_back("Manager.NetworkUpdate"); }
};

// A per-level manager.
class ProbeLevelManager : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(ProbeLevelManager, LevelGameManager)

    ProbeLevelManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    int level = -1;
};

// Plain components for the component rules.
class ProbeComponent : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(ProbeComponent, Component)
    ProbeComponent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

class ProbeOtherComponent : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(ProbeOtherComponent, Component)
    ProbeOtherComponent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

// Global managers of this module in their slots, a fake clock at 0, an
// empty trace; every game object and manager is destroyed afterwards.
class GameCodeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances the fake clock.
    void AdvanceClock(double seconds);
    // A new active game object with a Transform and a probe behaviour.
    ProbeBehaviour& MakeProbe(const std::string& name, int orderKey = 0);

    double clock = 0.0;
};

