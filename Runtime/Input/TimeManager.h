#pragma once

// The time manager (class 5, global manager slot 7): frame time, fixed-step
// time, time scale and real time since start-up.
//
// Two time records advance side by side: the frame record once a frame
// (UpdateFrameTime) and the fixed-step record in steps of the fixed delta
// (StepFixedTime). The active record is the fixed one while the player loop
// runs the fixed steps and the frame record otherwise; GetCurTime and
// GetDeltaTime answer from the active record.

#include "Runtime/BaseClasses/GameManager.h"

enum { CLASS_TimeManager = 5 };

class TimeManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TimeManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(TimeManager)

    struct TimeHolder
    {
        double m_CurFrameTime;
        double m_LastFrameTime;
        float m_DeltaTime;
        float m_SmoothDeltaTime;
        float m_InvDeltaTime;
    };

    TimeManager(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void PostLoad(int mode) override;

    // Once a frame, by the player loop: advances the frame record by the elapsed real time (see the rule in
    // TimeManager.cpp) and counts the frame.
    void UpdateFrameTime();

    // The fixed-step loop: Begin makes the fixed record active; each
    // StepFixedTime that returns true advanced the fixed record by one fixed
    // delta; End makes the frame record active again.
    void BeginFixedStepLoop();
    bool StepFixedTime();
    void EndFixedStepLoop();
    bool IsUsingFixedTimeStep() const { return m_ActiveTime == &m_FixedTime; }
    // True while the time scale is so small that no game time passes.
    bool IsTimeStopped() const { return m_TimeScale < kMinimumTimeScale; }

    // All time back to zero; the next frame has a zero delta.
    void ResetTime();
    // While paused no time passes; the first frame after resuming has a zero delta.
    void SetPause(bool pause);
    // Remembers the time at which a level finished loading.
    void DidFinishLoadingLevel();

    // The active record.
    double GetCurTime() const { return m_ActiveTime->m_CurFrameTime; }
    float GetDeltaTime() const { return m_ActiveTime->m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime->m_SmoothDeltaTime; }
    // 1 / delta, or 1 when the delta is not above 0.00001.
    float GetInvDeltaTime() const { return m_ActiveTime->m_InvDeltaTime; }
    const TimeHolder& GetActiveTime() const { return *m_ActiveTime; }
    const TimeHolder& GetFrameTime() const { return m_DynamicTime; }
    const TimeHolder& GetFixedTime() const { return m_FixedTime; }

    // Minus the frame time at which the last level finished loading.
    double GetLevelLoadOffset() const { return m_LevelLoadOffset; }
    double GetTimeSinceLevelLoad() const { return m_DynamicTime.m_CurFrameTime + m_LevelLoadOffset; }
    int GetFrameCount() const { return m_FrameCount; }

    // MonotonicSeconds minus the reading taken at start-up (ResetTime).
    double GetRealtimeSinceStartup() const;
    double GetRealtimeStartup() const { return m_RealtimeStartOfGame; }

    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    float GetInvFixedDeltaTime() const { return m_FixedTime.m_InvDeltaTime; }
    // Clamped to 0.0001..10; raises the maximum delta to it when that is smaller.
    void SetFixedDeltaTime(float value);
    float GetMaximumDeltaTime() const { return m_MaximumDeltaTime; }
    // Never below the fixed delta.
    void SetMaximumDeltaTime(float value);
    float GetTimeScale() const { return m_TimeScale; }
    // Values of 100 and more are refused with an error.
    void SetTimeScale(float scale);

    static constexpr float kMinimumTimeScale = 0.00001f;

private:
    void SetFixedDeltaTimeInternal(float value);
    static void SetDelta(TimeHolder& time, float delta);

    TimeHolder m_DynamicTime;
    TimeHolder m_FixedTime;
    TimeHolder* m_ActiveTime;

    float m_MaximumDeltaTime;
    float m_TimeScale;
    double m_LevelLoadOffset;
    double m_RealtimeStartOfGame;
    double m_LastRealTime;
    int m_FrameCount;
    bool m_FirstFrameAfterReset;
    bool m_FirstFrameAfterPause;
    bool m_Paused;
};

// The time manager of slot 7; null before the managers exist.
TimeManager* GetTimeManagerPtr();
TimeManager& TimeManagerInstance();
inline TimeManager& GetTimeManager() { return TimeManagerInstance(); }
