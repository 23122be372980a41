// The per-frame update of the particle systems: one job per listed system on
// the job scheduler, fixed steps that emit, age, move and kill, then the
// sub-emitter events and the bounds on the main thread; and the prewarm
// simulation that runs the same steps with the fixed time step.

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemEvents.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Threads/JobRuns.h"
#include "Runtime/Threads/JobScheduler.h"

#include <algorithm>
#include <cmath>

namespace
{
// Every system in update order.
List<ParticleSystem> gParticleSystems;
// The fixed time step of the frame, read on the main thread before the jobs.
float gFixedDeltaTime = 0.02f;

const int kMaxEventsPerSystem = 1024;
// The furthest back a prewarm simulates, in seconds.
const float kMaxPrewarmSeconds = 1000.0f;

// The result is above zero in every case, which the callers need: they divide by it and advance
// loops with it.
float CurrentFixedDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    const float fixed = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
    return fixed > 0.0f ? fixed : 0.02f;
}
} // namespace

// The systems of one UpdateAll that got a job, and their event block; both
// from the main thread's temporary memory.
struct ParticleSystem::UpdateGroup
{
    ParticleSystem** systems = nullptr;
    int count = 0;
    SubEmitterEvent* events = nullptr;

    // Runs when UpdateAll returns, so no system may still point into the event block by then;
    // ClearEvents sees to that.
    ~UpdateGroup()
    {
        ORDEL_FREE(kMemParticlesTemp, events);
        ORDEL_FREE(kMemParticlesTemp, systems);
    }
};

size_t ParticleSystem::GetUpdateListSize()
{
    return gParticleSystems.Size();
}

// The list node is a member of the system, so a system can be in one list at a time.
void ParticleSystem::PushToUpdateList()
{
    gParticleSystems.PushBack(m_ListNode);
}

// Splits a long frame into equal steps of at most 0.03 seconds, so that a whole number of them
// fills it: 0.05 gives two steps of 0.025, and 0.1 gives four of 0.025. Shorter frames are one
// step. Fixed stepping ignores dt, and the caller keeps the remainder.
float ParticleSystem::StepSize(float dt, bool fixedStep)
{
    if (fixedStep)
        return gFixedDeltaTime;
    if (dt > 0.03f)
        return dt / std::ceil(dt / 0.03f);
    return dt;
}

// Uses up the delay first and leaves in amount what goes beyond it. A delay of 0.5 with an amount
// of 0.2 becomes 0.3 and 0; a delay of 0.1 with 0.25 becomes 0 and 0.15.
void ParticleSystem::ConsumeDelay(float& delay, float& amount)
{
    if (!(delay > 0.0f))
        return;
    delay -= amount;
    amount = std::max(-delay, 0.0f);
    delay = std::max(delay, 0.0f);
}

void ParticleSystem::BeginUpdateAll()
{
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    UpdateAll(time->GetDeltaTime());
}

void ParticleSystem::UpdateAll(float dt)
{
    if (dt < 0.0001f)
        return;
    UpdateAll(gParticleSystems, dt, false);
}

void ParticleSystem::UpdateAll(List<ParticleSystem>& list, float dt, bool fixedStep)
{
    gFixedDeltaTime = CurrentFixedDeltaTime();
    // Simulate can arrive here with an empty span. The pose and the renderer's bounds are still
    // refreshed, but no job runs and no event buffer is needed.
    if (dt < 0.0001f)
    {
        // EndUpdate may take the current system off the list, which a plain iterator would not
        // survive.
        SafeIterator<List<ParticleSystem>> it(list);
        while (it.Next())
            if ((*it)->BeginUpdate(dt))
                (*it)->EndUpdate();
        return;
    }

    // Capacities first: they size the one event block of the frame.
    int listed = 0, total = 0;
    for (ListNode<ParticleSystem>& node : list)
    {
        ParticleSystemState& state = *node->m_State;
        // The estimate also links and stops the targets, so it is made for the whole list before
        // any system begins its update.
        state.eventCapacity = std::min(node->EstimateSubEmitterEvents(dt, fixedStep), kMaxEventsPerSystem);
        total += state.eventCapacity;
        ++listed;
    }
    UpdateGroup group;
    if (total > 0)
        group.events = static_cast<SubEmitterEvent*>(ORDEL_MALLOC(kMemParticlesTemp, sizeof(SubEmitterEvent) * size_t(total)));
    // At least one entry, so that an empty list does not ask for zero bytes.
    group.systems = static_cast<ParticleSystem**>(ORDEL_MALLOC(kMemParticlesTemp, sizeof(ParticleSystem*) * size_t(std::max(listed, 1))));

    // Every BeginUpdate runs before the first job: one may add arrays to
    // its sub-emitter targets, which must not be running then.
    SubEmitterEvent* nextEvents = group.events;
    for (ListNode<ParticleSystem>& node : list)
    {
        ParticleSystem& system = *node;
        // ClearEvents sets the capacity to 0, so an inactive system records nothing. Its share of
        // the block is not skipped over; the next system takes that place and the block ends with
        // unused room.
        if (!system.BeginUpdate(dt))
        {
            system.ClearEvents();
            continue;
        }
        ParticleSystemState& state = *system.m_State;
        state.events = state.eventCapacity > 0 ? nextEvents : nullptr;
        state.eventCount = 0;
        // The slices do not overlap, which lets the jobs write events without a lock. Capacities
        // of 35, 0 and 100 start at 0, nowhere (null) and 35.
        nextEvents += state.eventCapacity;
        // The job callback receives nothing but the system, so its arguments travel in members.
        // EstimateUpdateSteps reads them too, and they must be set before RunUpdateJobs.
        system.m_JobDeltaTime = dt;
        system.m_JobFixedStep = fixedStep;
        group.systems[group.count++] = &system;
    }

    RunUpdateJobs(group.systems, group.count);

    // Events are executed in list order. Catching a target up can kill particles and record events
    // in the target's own buffer: a target later in the group executes them this frame, while one
    // already passed has a capacity of 0 and drops them.
    for (int i = 0; i < group.count; ++i)
    {
        ParticleSystem& system = *group.systems[i];
        if (system.m_State->eventCount > 0)
            system.ProcessSubEmitterEvents(fixedStep);
        system.ClearEvents();
    }

    // Walks the list and not the group, so it includes systems that StartIfIdle has just added and
    // inactive ones that got no job.
    SafeIterator<List<ParticleSystem>> it(list);
    while (it.Next())
        (*it)->EndUpdate();
}

// Gathers on the main thread what the job needs from other components and managers, such as pose,
// sort mode and gravity, and stores it in the state. False means that the system gets no job this
// frame.
bool ParticleSystem::BeginUpdate(float dt)
{
    if (!IsGameObjectActive())
        return false;
    ParticleSystemState& state = *m_State;
    state.emitByDistance = m_Emission.GetType() == kEmissionTypeDistance;
    Transform* transform = QueryComponent<Transform>();
    Vector3f position;
    Quaternionf rotation = Quaternionf::identity;
    if (transform != nullptr)
        transform->GetPositionAndRotation(position, rotation);
    state.localToWorld.SetTR(position, rotation);
    state.emitterScale = Vector3f::one;
    // The velocity is a division by dt, so it is left alone when no time passes, and so is the
    // previous position: movement in such a frame counts in the next one. Moving 0.5 units in 0.02
    // seconds gives 25 units per second. In local space the emitter does not move.
    if (state.playing && dt > 0.0001f)
    {
        state.emitterVelocity = m_Settings->moveWithTransform ? Vector3f::zero : (position - state.previousPosition) / dt;
        state.previousPosition = position;
    }
    if (m_Collision->enabled)
        m_Collision->UpdatePlanes(*m_Settings, state);
    if (ParticleSystemRenderer* renderer = QueryComponent<ParticleSystemRenderer>())
    {
        state.sortMode = renderer->GetSortMode();
        if (renderer->GetRenderMode() == ParticleSystemRenderer::kMeshInstance)
            ParticleSystemRenderer::EnsureRotationAxes(*this, true);
    }
    if (m_Sub->enabled && m_Sub->HasSubEmitter(kSubEmitterBirth))
        EnableBirthEmitCarry();
    PhysicsManager* physics = GetPhysicsManagerPtr();
    state.gravity = physics != nullptr ? physics->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
    return true;
}

void* ParticleSystem::UpdateJobCallback(void* system)
{
    ParticleSystem& self = *static_cast<ParticleSystem*>(system);
    self.UpdateJob(self.m_JobDeltaTime, self.m_JobFixedStep);
    return nullptr;
}

namespace
{
// Particle steps a job must hold before waking a worker pays: a particle
// step costs about 30 nanoseconds, so a job of this many is some sixty
// microseconds of work. Measured on a level's hundred small systems (about
// 8,000 steps a frame): in four jobs they ran 3x faster on the critical path
// for a quarter more CPU time in all; in two (4,096 steps a job) only
// 1.3-1.6x faster; in eight (1,024) the wake-ups cost nearly as much as the work.
const float kParticleStepsPerJob = 2048.0f;
// What a system's job costs beyond its particles, in particle steps.
const float kSystemOverheadSteps = 32.0f;

// A frame's update jobs dealt into runs by their work, one run per thread
// that helps (so the same systems go to the same cores frame after frame).
struct UpdatePass
{
    ParticleSystem** systems = nullptr;
    JobScheduler* scheduler = nullptr;
    JobRuns runs;
};

void* HelpUpdatePass(void* userData)
{
    UpdatePass& pass = *static_cast<UpdatePass*>(userData);
    pass.runs.Take(pass.scheduler->CurrentThreadSlot(),
                   [&pass](int i) { ParticleSystem::UpdateJobCallback(pass.systems[i]); });
    return nullptr;
}
} // namespace

// Weighs a job by living particles times steps. With 100 particles, a speed of 1 and a frame of
// 0.05 this is (100 + 32) * 2 = 264. Particles emitted during the frame are not foreseen. The
// cut-off for tiny steps matches the early return in UpdateJob.
float ParticleSystem::EstimateUpdateSteps() const
{
    const float scaled = m_JobDeltaTime * std::max(m_Settings->speed, 0.0f);
    const float step = StepSize(scaled, m_JobFixedStep);
    if (step < 0.00001f)
        return kSystemOverheadSteps;
    const float steps = std::max(1.0f, std::ceil(scaled / step));
    return (float(m_Particles.Count()) + kSystemOverheadSteps) * steps;
}

void ParticleSystem::RunUpdateJobs(ParticleSystem** systems, int count)
{
    // Below a job's worth of work in all, the jobs run here: waking workers
    // for a few small systems costs more than the systems do.
    float total = 0.0f;
    for (int i = 0; i < count; ++i)
        total += systems[i]->EstimateUpdateSteps();
    JobScheduler& scheduler = GetJobScheduler();
    // Rounds down, so helpers are called from 4096 particle steps on: 5000 steps want two runs,
    // and 4000 want one and stay on this thread.
    const int wanted = int(std::min(total / kParticleStepsPerJob, float(scheduler.GetThreadSlotCount())));
    if (wanted <= 1 || count <= 1)
    {
        for (int i = 0; i < count; ++i)
            UpdateJobCallback(systems[i]);
        return;
    }
    // Helpers must reach the pass through the user data pointer, because this name would give each
    // thread its own object. The pass has to stay unchanged until WaitForGroup returns.
    static thread_local UpdatePass pass;
    pass.systems = systems;
    pass.scheduler = &scheduler;
    pass.runs.Deal(count, wanted, [systems](int i) { return systems[i]->EstimateUpdateSteps(); });
    const int helpers = pass.runs.GetRunCount();
    const JobGroupID jobs = scheduler.BeginGroup(helpers);
    scheduler.SubmitJobs(jobs, &HelpUpdatePass, &pass, 0, helpers);
    scheduler.WaitForGroup(jobs);
}

// Runs on a worker or on the calling thread, and works on this system's own particles, state and
// event slice. The order counts: UpdateBounds pads with the size that UpdateRenderHints sets, and
// sorting comes after the last move or kill.
void ParticleSystem::UpdateJob(float dt, bool fixedStep)
{
    ParticleSystemSettings& settings = *m_Settings;
    ParticleSystemState& state = *m_State;
    const float scaled = dt * std::max(settings.speed, 0.0f);
    const float step = StepSize(scaled, fixedStep);
    if (step < 0.00001f)
        return;
    if (state.playing)
    {
        state.accumulatedTime += scaled;
        // Emission by distance is done once for the whole frame, before the steps; FixedStepUpdate
        // then passes false to Emit for the rate.
        if (state.emitByDistance)
        {
            float t1 = state.time + state.accumulatedTime;
            t1 = settings.looping ? std::fmod(t1, settings.lengthInSec) : std::min(t1, settings.lengthInSec);
            Emit(state.time, t1, scaled, true);
        }
        FixedStepUpdate(0, step);
        UpdateRenderHints();
    }
    UpdateBounds();
    if (state.sortMode > ParticleSystemRenderer::kBackToFront)
        ParticleSystemRenderer::SortParticles(Matrix4x4f::identity, m_Particles, state.sortMode);
}

void ParticleSystem::AdvanceTime(float step)
{
    ParticleSystemState& state = *m_State;
    state.time += step;
    // Ages the events recorded in earlier steps. This step's events are added later, by
    // UpdateParticles and Emit.
    for (int i = 0; i < state.eventCount; ++i)
        state.events[i].age += step;
    if (m_Settings->looping)
    {
        if (state.time > m_Settings->lengthInSec)
            state.time -= m_Settings->lengthInSec;
    }
    else
        state.time = std::min(state.time, m_Settings->lengthInSec);
}

// Uses up the accumulated time in whole steps and keeps the rest for the next frame: 0.05 with a
// step of 0.02 makes two steps and leaves 0.01. Old particles are updated before new ones are
// emitted, because StartParticles already moves a new particle by its own part of the step.
void ParticleSystem::FixedStepUpdate(size_t first, float step)
{
    ParticleSystemState& state = *m_State;
    ConsumeDelay(state.delayRemaining, state.accumulatedTime);
    int remaining = int(state.accumulatedTime / step);
    while (step <= state.accumulatedTime)
    {
        const float t0 = state.time;
        AdvanceTime(step);
        // The steps of this frame that follow this one: a particle born now
        // is put back along the emitter's path by them.
        state.stepsRemaining = std::max(--remaining, 0);
        // Set before Emit, so the rate is silent from the step that reaches the end. A pending
        // count is still emitted.
        if (!m_Settings->looping && state.time >= m_Settings->lengthInSec)
        {
            state.restartOnPlay = true;
            state.stopped = true;
        }
        UpdateParticles(first, step);
        Emit(t0, state.time, step, !state.emitByDistance && !state.stopped);
        state.accumulatedTime -= step;
    }
    // Events executed after the jobs start particles in this system too, and those must not be put
    // back along its path.
    state.stepsRemaining = 0;
}

void ParticleSystem::UpdateParticles(size_t first, float step)
{
    UpdateModulesIncremental(first, m_Particles.Count(), step);
    Integrate(first, step);
    // Read again because Integrate may have killed particles. The call below takes it by reference
    // and can lower it further.
    size_t end = m_Particles.Count();
    UpdateModulesPostSimulation(first, end, step);
}

void ParticleSystem::Integrate(size_t first, float step)
{
    ParticleBuffer& p = m_Particles;
    size_t count = p.Count();
    // No increment after a kill: the slot now holds the former last particle, which has not been
    // aged yet. A lifetime of exactly 0 survives the step.
    for (size_t i = first; i < count;)
    {
        p.remainingLifetime[i] -= step;
        if (p.remainingLifetime[i] < 0.0f)
        {
            KillParticle(*m_Settings, *m_State, p, i, count);
            continue;
        }
        p.position[i] += (p.velocity[i] + p.lifetimeVelocity[i]) * step;
        p.rotation[i] += p.angularVelocity[i] * step;
        ++i;
    }
}

// The order is part of the result: the clamp comes after the velocity and force modules, and
// rotation by speed comes after the clamp. It also serves single new particles, with a range of
// one and their own age as dt.
void ParticleSystem::UpdateModulesIncremental(size_t from, size_t to, float dt)
{
    m_Initial.Update(*m_Settings, *m_State, m_Particles, from, to, dt);
    if (m_Rotation->enabled)
        m_Rotation->Update(m_Particles, from, to);
    if (m_Velocity->enabled)
        m_Velocity->Update(*m_Settings, *m_State, m_Particles, from, to);
    if (m_Force->enabled)
        m_Force->Update(*m_Settings, *m_State, m_Particles, from, to, dt);
    if (m_ClampVelocity->enabled)
        m_ClampVelocity->Update(m_Particles, from, to);
    if (m_RotationBySpeed->enabled)
        m_RotationBySpeed->Update(m_Particles, from, to);
}

// Sub-emitters come first, so they still see a particle that the collision then removes. end is
// lowered when particles in the range are killed, which tells StartParticles whether its particle
// survived.
void ParticleSystem::UpdateModulesPostSimulation(size_t from, size_t& end, float dt)
{
    if (m_Sub->enabled)
        m_Sub->Update(*m_Settings, *m_State, m_Particles, from, end, dt);
    if (m_Collision->enabled)
        m_Collision->Update(*m_Settings, *m_State, m_Particles, from, end, dt);
}

// Returns the index of the first new particle. With 95 particles, a limit of 100 and n of 10, five
// are added and 95 is returned. If the limit has dropped below the count, the surplus is cut off
// and the returned index equals the new count, so there is nothing to start.
size_t ParticleSystem::AddNewParticles(size_t n)
{
    const size_t first = m_Particles.Count();
    const size_t limit = size_t(std::max(m_Initial.maxNumParticles, 0));
    m_Particles.Resize(std::min(first + n, limit));
    return std::min(first, m_Particles.Count());
}

void ParticleSystem::Emit(float t0, float t1, float dt, bool emitNow)
{
    ParticleSystemState& state = *m_State;
    int rateCount = 0;
    if (emitNow && m_Emission.enabled)
    {
        const EmissionCount counted = EmitCount(m_Emission.GetEmissionData(), state.emitState, state.emitterVelocity, t0,
                                                t1, dt, m_Settings->lengthInSec);
        // The pending count may already hold particles requested outside the rate. rateCount
        // covers the rate's share alone, and StartParticles spreads that share over the step.
        state.pendingEmitCount += counted.count;
        rateCount = counted.rateCount;
    }
    if (state.pendingEmitCount > 0)
    {
        const size_t first = AddNewParticles(size_t(state.pendingEmitCount));
        const Matrix4x4f& spawn = m_Settings->moveWithTransform ? Matrix4x4f::identity : state.localToWorld;
        StartParticles(state.emitState, state.emitterVelocity, spawn, first, dt, t1, rateCount);
    }
    state.pendingEmitCount = 0;
}

// Starts the particles from first to the end as if they had been born at different moments within
// dt. The spawn frame and the velocity must be in this system's simulation space.
void ParticleSystem::StartParticles(EmissionState& emission, const Vector3f& emitterVelocity, const Matrix4x4f& spawn,
                                    size_t first, float dt, float t1, int rateCount)
{
    ParticleBuffer& p = m_Particles;
    ParticleSystemState& state = *m_State;
    m_Initial.Start(*m_Settings, p, spawn, first, t1);
    if (m_Shape.enabled)
        m_Shape.Start(state, p, spawn, first);
    const float cycleTime = t1 / m_Settings->lengthInSec;
    // Read after the shape has run, because a mesh shape without triangles removes the new
    // particles.
    size_t count = p.Count();
    for (size_t i = first; i < count;)
    {
        const size_t k = i - first;
        // The part of dt the particle has already lived. A carry of 0.5 and an invAmount of 0.25
        // give 0.125, then 0.375. Particles beyond rateCount get 0 and are born at the end of the
        // step.
        const float m = int(k) < rateCount ? (float(k) + emission.carry) * emission.invAmount : 0.0f;
        const float age = m * dt;
        p.velocity[i] *= m_Initial.startSpeed.Evaluate(cycleTime, p.randomValue[i]);
        UpdateModulesIncremental(i, i + 1, age);
        p.velocity[i] += emitterVelocity * m_Initial.inheritVelocity;
        // Puts the particle where the emitter was at its birth, counting back from the end of the
        // frame. At 10 units per second, dt 0.02, one step remaining and m of 0.5 it moves back by
        // 0.3.
        p.position[i] -= emitterVelocity * (dt * (float(state.stepsRemaining) + m));
        p.remainingLifetime[i] -= age;
        if (p.remainingLifetime[i] < 0.0f)
        {
            KillParticle(*m_Settings, state, p, i, count);
            continue;
        }
        p.position[i] += (p.velocity[i] + p.lifetimeVelocity[i]) * age;
        p.rotation[i] += p.angularVelocity[i] * age;
        size_t end = i + 1;
        UpdateModulesPostSimulation(i, end, age);
        // A particle the collision killed has the last one in its slot now,
        // which has not been started yet.
        count = p.Count();
        if (end > i)
            ++i;
    }
}

void ParticleSystem::UpdateRenderHints()
{
    ParticleSystemState& state = *m_State;
    state.maxSize = 1.0f;
    state.sheetTilesX = state.sheetTilesY = 1;
    state.maxSize *= m_Initial.startSize.scalar;
    if (m_Size->enabled)
        state.maxSize *= m_Size->curve.scalar;
    if (m_UV->enabled)
    {
        state.sheetTilesX = m_UV->tilesX;
        state.sheetTilesY = m_UV->tilesY;
    }
    if (m_SizeBySpeed->enabled)
        state.maxSize *= m_SizeBySpeed->curve.scalar;
}

void ParticleSystem::UpdateBounds()
{
    ParticleSystemState& state = *m_State;
    const size_t count = m_Particles.Count();
    if (count == 0)
    {
        state.boundsMin = state.boundsMax = Vector3f::zero;
        return;
    }
    Vector3f low = m_Particles.position[0], high = low;
    for (size_t i = 1; i < count; ++i)
    {
        low = Min(low, m_Particles.position[i]);
        high = Max(high, m_Particles.position[i]);
    }
    // A little over half the diagonal of a square of the largest size, so a size of 2 widens the
    // box by 1.42 on each side.
    const float pad = state.maxSize * 1.42f * 0.5f;
    state.boundsMin = low - Vector3f(pad, pad, pad);
    state.boundsMax = high + Vector3f(pad, pad, pad);
}

void ParticleSystem::EndUpdate()
{
    ParticleSystemState& state = *m_State;
    // A stopped system stays listed until its last particle is gone. The list loses its node here,
    // which is why callers iterate with SafeIterator.
    if (m_Particles.Count() == 0 && state.playing && state.stopped)
    {
        state.playing = false;
        m_ListNode.RemoveFromList();
    }
    ParticleSystemRenderer* renderer = QueryComponent<ParticleSystemRenderer>();
    if (renderer == nullptr)
        return;
    AABB box(MinMaxAABB(state.boundsMin, state.boundsMax));
    // The bounds are in simulation space; for a system that moves with its transform they still
    // have to be brought into the world.
    if (m_Settings->moveWithTransform)
        if (Transform* transform = QueryComponent<Transform>())
        {
            Vector3f position;
            Quaternionf rotation;
            transform->GetPositionAndRotation(position, rotation);
            AABB world;
            TransformAABBByPose(box, position, rotation, world);
            box = world;
        }
    renderer->SetWorldAABB(box);
}

// ---------------------------------------------------------------------------
// Prewarm and simulation ahead

void ParticleSystem::AutoPrewarm()
{
    if (m_Settings->prewarm && m_Settings->looping)
        Simulate(0.0f);
}

void ParticleSystem::Simulate(float t)
{
    if (!m_State->playing)
        Play(false);
    ConsumeDelay(m_State->delayRemaining, t);
    float span = 0.0f;
    if (!PrepareSimulate(t, span))
        return;
    List<ParticleSystem> alone;
    alone.PushBack(m_ListNode);
    // The list holds this system alone, so the others do not advance, though its sub-emitter
    // events still emit into their targets.
    UpdateAll(alone, span, true);
    m_State->playing = false;
    // With this false, StartIfIdle leaves the system idle.
    m_State->restartOnPlay = false;
    m_ListNode.RemoveFromList();
}

// Chooses where to start so that just the last stretch before t is simulated, as older particles
// would be dead by then. For a prewarm to 0 with a lifetime of 5 and a length of 2, the start is
// -5, wrapped to 1; after 5 seconds the cycle is back at 0. False means that a one-shot system has
// already outlived its particles.
bool ParticleSystem::PrepareSimulate(float t, float& span)
{
    const ParticleSystemSettings& settings = *m_Settings;
    ParticleSystemState& state = *m_State;
    const float f = CurrentFixedDeltaTime();
    const float length = settings.lengthInSec;
    const float lifetime = m_Initial.startLifetime.scalar;
    if (!settings.looping && lifetime + length < t)
        return false;
    float back = lifetime;
    if (m_Sub->enabled)
        back = std::max(lifetime, GetLongestSubEmitterLifetime(lifetime));
    back = std::min(back, kMaxPrewarmSeconds);
    // The remainder goes into the span, so that t - r is a whole number of fixed steps.
    const float r = std::fmod(t, f);
    float start = t - back - r;
    span = back + r;
    if (!settings.prewarm)
    {
        start = std::max(start, 0.0f);
        span = std::min(span, t);
    }
    const float sign = start >= 0.0f ? 1.0f : -1.0f;
    const float distance = std::fabs(start);
    if (start < 0.0f)
        start += length * std::ceil(-start / length);
    state.time = std::fmod(start, length);
    // The emission carry a system that ran from the start would have now.
    EmissionState emission;
    const float s0 = start;
    // Replays the emission for its carry and discards the counts. The small margin keeps rounding
    // from adding a step.
    for (float s = s0; s + 0.0001f < s0 + distance; s += f)
        EmitCount(m_Emission.GetEmissionData(), emission, Vector3f::zero, std::fmod(s, length), std::fmod(s + f, length),
                  f, length);
    // For a start before zero the carry is mirrored: 0.3 becomes 0.7, plus the small offset.
    state.emitState.carry = (sign > 0.0f ? emission.carry : 1.0f - emission.carry) + 0.0001f;
    return true;
}
