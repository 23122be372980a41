#pragma once

// A float curve: keys of (time, value, in-slope, out-slope) in time order,
// cubic Hermite segments between them, and what the curve does before its
// first key and after its last one (ping-pong, repeat or clamp). Evaluation
// keeps one cached segment so that repeated evaluations inside a segment cost
// one cubic polynomial; it is therefore not safe to evaluate one curve from
// two threads at once.

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inSlope = 0.0f;
    float outSlope = 0.0f;

    Keyframe() = default;
    // A key with slopes 0.
    Keyframe(float t, float v) : time(t), value(v) {}

    static const char* GetTypeString() { return "Keyframe"; }
    static bool MightContainPPtr() { return false; }
    static bool AllowTransferOptimization() { return true; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

class AnimationCurve
{
public:
    // Codes of the infinity modes as stored.
    enum { kPingPong = 0, kRepeat = 1, kClamp = 2 };

    AnimationCurve() { InvalidateCache(); }

    int GetKeyCount() const { return int(m_Curve.size()); }
    const Keyframe& GetKey(int index) const { return m_Curve[size_t(index)]; }
    const std::vector<Keyframe>& GetKeys() const { return m_Curve; }
    // Replaces every key (unsorted, unchecked).
    void Assign(const Keyframe* begin, const Keyframe* end);
    // Inserts in time order; -1 (and nothing inserted) when a key has that time.
    int AddKey(const Keyframe& key);
    void RemoveKeys(int first, int last);
    // Sets the value of one key.
    void SetKeyValue(int index, float value);

    // First and last key time; (+infinity, -infinity) without keys.
    std::pair<float, float> GetRange() const;
    int GetPreInfinity() const { return m_PreInfinity; }
    int GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int mode) { m_PreInfinity = mode; InvalidateCache(); }
    void SetPostInfinity(int mode) { m_PostInfinity = mode; InvalidateCache(); }

    // The value at time t; outside the key range the infinity modes apply.
    // 0 without keys, the key's value with one.
    float Evaluate(float t);
    void InvalidateCache();

    static const char* GetTypeString() { return "AnimationCurve"; }
    static bool MightContainPPtr() { return false; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Curve, "m_Curve", 1);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", 1);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", 1);
        if (transfer.IsReading())
            InvalidateCache();
    }

private:
    struct Cache
    {
        int index;
        float time;
        float timeEnd;
        float coefficients[4];
    };
    void FindSegment(float t, int hint, int& lhs, int& rhs) const;
    void FillCache(int lhs, int rhs, float offset);
    float EvaluateUncached(float t) const;
    float WrapTime(float t) const;

    Cache m_Cache;
    std::vector<Keyframe> m_Curve;
    int m_PreInfinity = kClamp;
    int m_PostInfinity = kClamp;
};
