#include "Runtime/Math/AnimationCurve.h"

#include <algorithm>

namespace
{
float Repeat(float x, float length) { return x - length * std::floor(x / length); }
float PingPong(float x, float length) { return length - std::fabs(Repeat(x, 2.0f * length) - length); }
bool IsStep(float slope) { return slope == std::numeric_limits<float>::infinity(); }
}

void AnimationCurve::Assign(const Keyframe* begin, const Keyframe* end)
{
    m_Curve.assign(begin, end);
    InvalidateCache();
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    InvalidateCache();
    std::vector<Keyframe>::iterator at = std::lower_bound(
        m_Curve.begin(), m_Curve.end(), key, [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (at != m_Curve.end() && at->time == key.time)
        return -1;
    const int index = int(at - m_Curve.begin());
    m_Curve.insert(at, key);
    return index;
}

void AnimationCurve::RemoveKeys(int first, int last)
{
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
}

void AnimationCurve::SetKeyValue(int index, float value)
{
    m_Curve[size_t(index)].value = value;
    InvalidateCache();
}

std::pair<float, float> AnimationCurve::GetRange() const
{
    if (m_Curve.empty())
        return std::make_pair(std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
    return std::make_pair(m_Curve.front().time, m_Curve.back().time);
}

void AnimationCurve::InvalidateCache()
{
    m_Cache.index = 0;
    m_Cache.time = std::numeric_limits<float>::infinity();
    m_Cache.timeEnd = -std::numeric_limits<float>::infinity();
    std::fill(m_Cache.coefficients, m_Cache.coefficients + 4, 0.0f);
}

void AnimationCurve::FindSegment(float t, int hint, int& lhs, int& rhs) const
{
    const int n = int(m_Curve.size());
    if (hint >= 0 && hint < n)
    {
        if (t > m_Curve[size_t(hint)].time)
        {
            for (int j = 0; j < 3; ++j)
                if (hint + j + 1 < n && t < m_Curve[size_t(hint + j + 1)].time)
                {
                    lhs = hint + j;
                    rhs = hint + j + 1;
                    return;
                }
        }
        else
        {
            for (int j = 0; j < 3; ++j)
            {
                const int i = hint - j;
                if (i >= 0 && t >= m_Curve[size_t(i)].time)
                {
                    lhs = i;
                    rhs = std::min(i + 1, n - 1);
                    return;
                }
            }
        }
    }
    const int p = int(std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                                       [](float value, const Keyframe& key) { return value < key.time; }) -
                      m_Curve.begin());
    lhs = std::max(p - 1, 0);
    rhs = std::min(p, n - 1);
}

void AnimationCurve::FillCache(int lhs, int rhs, float offset)
{
    const Keyframe& l = m_Curve[size_t(lhs)];
    const Keyframe& r = m_Curve[size_t(rhs)];
    m_Cache.index = lhs;
    m_Cache.time = offset + l.time;
    m_Cache.timeEnd = offset + r.time;
    float* c = m_Cache.coefficients;
    if (IsStep(l.outSlope) || IsStep(r.inSlope))
    {
        c[0] = c[1] = c[2] = 0.0f;
        c[3] = l.value;
        return;
    }
    const float dx = std::max(r.time - l.time, 0.0001f);
    const float dy = r.value - l.value;
    const float d1 = dx * l.outSlope, d2 = dx * r.inSlope;
    c[0] = ((d1 + d2 - dy - dy) / (dx * dx)) / dx;
    c[1] = (dy + dy + dy - d1 - d1 - d2) / (dx * dx);
    c[2] = l.outSlope;
    c[3] = l.value;
}

float AnimationCurve::WrapTime(float t) const
{
    const float first = m_Curve.front().time, last = m_Curve.back().time;
    int mode;
    if (t < first)
        mode = m_PreInfinity;
    else if (t > last)
        mode = m_PostInfinity;
    else
        return t;
    if (mode == kClamp)
        return t < first ? first : last;
    if (mode == kPingPong)
        return first + PingPong(t - first, last - first);
    return first + Repeat(t - first, last - first);
}

float AnimationCurve::EvaluateUncached(float t) const
{
    const float w = WrapTime(t);
    int l = 0, r = 0;
    FindSegment(w, m_Cache.index, l, r);
    const Keyframe& a = m_Curve[size_t(l)];
    const Keyframe& b = m_Curve[size_t(r)];
    if (IsStep(a.outSlope) || IsStep(b.inSlope))
        return a.value;
    const float dx = b.time - a.time;
    float u = 0.0f, t0 = 0.0f, t1 = 0.0f;
    if (dx != 0.0f)
    {
        u = (w - a.time) / dx;
        t0 = dx * a.outSlope;
        t1 = dx * b.inSlope;
    }
    const float u2 = u * u, u3 = u2 * u;
    return a.value * (2 * u3 - 3 * u2 + 1) + t0 * (u3 - 2 * u2 + u) + t1 * (u3 - u2) + b.value * (-2 * u3 + 3 * u2);
}

float AnimationCurve::Evaluate(float t)
{
    const float* c = m_Cache.coefficients;
    if (t >= m_Cache.time && t < m_Cache.timeEnd)
    {
        const float u = t - m_Cache.time;
        return ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
    }
    if (m_Curve.empty())
        return 0.0f;
    if (m_Curve.size() == 1)
        return m_Curve[0].value;
    const float first = m_Curve.front().time, last = m_Curve.back().time;
    int mode;
    if (t >= last)
    {
        mode = m_PostInfinity;
        if (mode == kClamp)
        {
            m_Cache = Cache{int(m_Curve.size()) - 1, last, std::numeric_limits<float>::infinity(), {0, 0, 0, m_Curve.back().value}};
            return m_Curve.back().value;
        }
    }
    else if (t < first)
    {
        mode = m_PreInfinity;
        if (mode == kClamp)
        {
            m_Cache = Cache{0, t - 1000.0f, first, {0, 0, 0, m_Curve.front().value}};
            return m_Curve.front().value;
        }
    }
    else
    {
        int l = 0, r = 0;
        FindSegment(t, m_Cache.index, l, r);
        FillCache(l, r, 0.0f);
        const float u = t - m_Cache.time;
        return ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
    }
    if (mode == kRepeat)
    {
        const float w = first + Repeat(t - first, last - first);
        int l = 0, r = 0;
        FindSegment(w, m_Cache.index, l, r);
        FillCache(l, r, t - w);
        const float u = t - m_Cache.time;
        return ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
    }
    return EvaluateUncached(t);
}
