#pragma once

// The particle-system component (class 198): one particle effect on a game
// object with its settings, run-time state, particles and fifteen modules.
// Every playing system is advanced once per frame by its own job on the job
// scheduler's workers (UpdateAll), in fixed steps of at most 0.03 s that
// emit, age, move and kill particles; sub-emitter events recorded by the
// jobs are executed on the main thread afterwards. Drawing belongs to the
// ParticleSystemRenderer on the same game object.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/ParticleSystem/CollisionModule.h"
#include "Runtime/Graphics/ParticleSystem/EmissionModule.h"
#include "Runtime/Graphics/ParticleSystem/InitialModule.h"
#include "Runtime/Graphics/ParticleSystem/LifetimeModules.h"
#include "Runtime/Graphics/ParticleSystem/ParticleBuffer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Graphics/ParticleSystem/ShapeModule.h"
#include "Runtime/Graphics/ParticleSystem/SubModule.h"
#include "Runtime/Graphics/ParticleSystem/VelocityModules.h"
#include "Runtime/Utilities/LinkedList.h"

enum { CLASS_ParticleSystem = 198 };

// The per-draw arrays the render-time modules fill (one element per particle).
struct ParticleRenderData
{
    ColorRGBA32* colors;
    float* sizes;
    float* sheetFrames; // null unless the texture-sheet module is enabled
};

class ParticleSystem : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(ParticleSystem, Component)
    DECLARE_OBJECT_SERIALIZE(ParticleSystem)

    ParticleSystem(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystem() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // Reseeds, binds the shape's mesh and, in play mode, plays when asked to
    // on awake; joins the update list (after loading, creation and each
    // activation).
    void PostLoad(int mode) override;
    // Adds a ParticleSystemRenderer with the built-in "Default-Particle.mat".
    void ResetForContext() override;
    // Leaves the update list; particles and flags stay.
    void Deactivate(int mode) override;

    // --- Script operations (main thread, outside the update)
    // Restarts the cycle (unless resuming after a prewarm); ignored while
    // another system uses this one as a sub-emitter.
    void Play(bool autoPrewarm = true);
    // Ends time-based emission; the system finishes once its particles die.
    void Stop();
    // Removes every particle and leaves the update list.
    void Clear();
    int GetParticleCount() const { return int(m_Particles.Count()); }
    // Particles 0..n-1 as script records (n within both counts).
    void GetParticles(ScriptParticle* records, int n);
    // The particles become exactly these n records; those whose remaining
    // lifetime is below 0 are removed at once.
    void SetParticles(const ScriptParticle* records, int n);
    // The start colour of new particles in the Color and TwoColors states.
    void SetStartColor(const ColorRGBAf& color);
    // Runs the system t seconds ahead in fixed steps (prewarm uses it).
    void Simulate(float t);

    // --- State and modules
    ParticleSystemSettings& GetSettings() { return *m_Settings; }
    const ParticleSystemSettings& GetSettings() const { return *m_Settings; }
    ParticleSystemState& GetState() { return *m_State; }
    const ParticleSystemState& GetState() const { return *m_State; }
    ParticleBuffer& GetParticleBuffer() { return m_Particles; }
    const ParticleBuffer& GetParticleBuffer() const { return m_Particles; }
    bool IsPlaying() const { return m_State->playing; }
    bool IsStopped() const { return m_State->stopped; }
    bool IsSubEmitter() const { return m_State->isSubEmitter; }
    bool SimulatesInWorldSpace() const { return !m_Settings->moveWithTransform; }
    bool IsInUpdateList() const { return m_ListNode.IsInList(); }

    InitialModule& GetInitialModule() { return m_Initial; }
    ShapeModule& GetShapeModule() { return m_Shape; }
    EmissionModule& GetEmissionModule() { return m_Emission; }
    SizeModule& GetSizeModule() { return *m_Size; }
    RotationModule& GetRotationModule() { return *m_Rotation; }
    ColorModule& GetColorModule() { return *m_Color; }
    UVModule& GetUVModule() { return *m_UV; }
    const UVModule& GetUVModule() const { return *m_UV; }
    VelocityModule& GetVelocityModule() { return *m_Velocity; }
    ForceModule& GetForceModule() { return *m_Force; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocity; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeed; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeed; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeed; }
    CollisionModule& GetCollisionModule() { return *m_Collision; }
    SubModule& GetSubModule() { return *m_Sub; }

    // Birth, death and collision targets, each possibly null.
    void GetSubEmitterTargets(ParticleSystem* targets[3]) const { m_Sub->GetSubEmitters(targets); }
    void EnableRotationAxis() { m_Particles.EnableRotationAxis(); }
    void EnableBirthEmitCarry() { m_Particles.EnableBirthEmitCarry(); }
    void EnableScriptArrays();

    // Renderer: colours and sizes copied from the particles, then the colour,
    // size and texture-sheet modules over them.
    void UpdateModulesForRender(const ParticleBuffer& particles, const ParticleRenderData& data) const;

    // --- The update (ParticleSystemUpdate.cpp)
    // The player loop's step: every listed system advanced by the frame time
    // (nothing below 1e-4 s).
    static void BeginUpdateAll();
    // The same with a given frame time.
    static void UpdateAll(float dt);
    static void UpdateAll(List<ParticleSystem>& list, float dt, bool fixedStep);
    static size_t GetUpdateListSize();
    // Equal steps of at most 0.03 s (the fixed time step when fixedStep).
    static float StepSize(float dt, bool fixedStep);
    static void ConsumeDelay(float& delay, float& amount);

    // Used by the update and by sub-emitter targets.
    size_t AddNewParticles(size_t n);
    void StartParticles(EmissionState& emission, const Vector3f& emitterVelocity, const Matrix4x4f& spawn, size_t first,
                        float dt, float t1, int rateCount);
    void UpdateParticles(size_t first, float step);

    // The body of one system's update job (dt and fixedStep as BeginUpdate
    // stored them).
    static void* UpdateJobCallback(void* system);

private:
    struct UpdateGroup;
    friend struct UpdateGroup;

    bool BeginUpdate(float dt);
    void UpdateJob(float dt, bool fixedStep);
    void EndUpdate();
    // The frame's update jobs of the systems that passed BeginUpdate: run
    // here when they are little work, else shared out with the workers.
    static void RunUpdateJobs(ParticleSystem** systems, int count);
    // A job's expected work, in particle steps.
    float EstimateUpdateSteps() const;
    void FixedStepUpdate(size_t first, float step);
    void AdvanceTime(float step);
    void Integrate(size_t first, float step);
    void Emit(float t0, float t1, float dt, bool emitNow);
    void UpdateModulesIncremental(size_t from, size_t to, float dt);
    void UpdateModulesPostSimulation(size_t from, size_t& end, float dt);
    void UpdateRenderHints();
    void UpdateBounds();
    bool PrepareSimulate(float t, float& span);
    void AutoPrewarm();
    void PushToUpdateList();

    // Sub-emitters (ParticleSystemSubEmitters.cpp).
    int EstimateSubEmitterEvents(float dt, bool fixedStep);
    void ProcessSubEmitterEvents(bool fixedStep);
    void ClearEvents();
    void StartIfIdle();
    float GetLongestSubEmitterLifetime(float base) const;
    // Counts this system as a parent of exactly these targets (null: none).
    void LinkSubEmitterTargets(ParticleSystem* const targets[3]);

    void OnMeshDelete();
    void OnMeshModified();

    ParticleBuffer m_Particles;
    ParticleSystemSettings* m_Settings;
    ParticleSystemState* m_State;
    InitialModule m_Initial;
    ShapeModule m_Shape;
    EmissionModule m_Emission;
    SizeModule* m_Size;
    RotationModule* m_Rotation;
    ColorModule* m_Color;
    UVModule* m_UV;
    VelocityModule* m_Velocity;
    ForceModule* m_Force;
    ClampVelocityModule* m_ClampVelocity;
    SizeBySpeedModule* m_SizeBySpeed;
    RotationBySpeedModule* m_RotationBySpeed;
    ColorBySpeedModule* m_ColorBySpeed;
    CollisionModule* m_Collision;
    SubModule* m_Sub;
    float m_JobDeltaTime;
    bool m_JobFixedStep;
    ListNode<ParticleSystem> m_ListNode;
    // The targets this system currently feeds (instance IDs, no repeats),
    // and how many systems feed this one.
    int m_LinkedTargets[3];
    int m_SubEmitterParents;
};
