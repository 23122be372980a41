#pragma once

// The particles of one system as a structure of arrays: every present array
// holds exactly Count() elements. Two arrays are optional (the rotation axes
// of mesh particles and the birth sub-emitter's carry) and appear on first
// need; once present they stay. A buffer either owns its arrays (grown
// geometrically, never shrunk, so a system in its steady state allocates
// nothing) or views one caller-owned block (the renderer's combined sort
// buffer).

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

#include <cstddef>
#include <cstdint>

// The script-side particle record (ParticleSystem.Particle): 80 bytes, the
// twelve fields in array order.
struct ScriptParticle
{
    Vector3f position;
    Vector3f velocity;
    Vector3f lifetimeVelocity;
    Vector3f rotationAxis;
    float rotation;
    float angularVelocity;
    float size;
    ColorRGBA32 color;
    float randomValue;
    float remainingLifetime;
    float startLifetime;
    float birthEmitCarry;
};
static_assert(sizeof(ScriptParticle) == 80, "the script particle record is 80 bytes");

class ParticleBuffer
{
public:
    // Bytes one particle takes in a combined block, optional arrays included.
    enum { kBytesPerCombinedParticle = 80 };

    ParticleBuffer();
    ~ParticleBuffer();
    ParticleBuffer(const ParticleBuffer&) = delete;
    ParticleBuffer& operator=(const ParticleBuffer&) = delete;

    size_t Count() const { return m_Count; }
    // Arrays 0 to 10 and the present optional ones to n elements; new
    // elements are not initialised. A view never grows beyond its block.
    void Resize(size_t n);

    bool HasRotationAxis() const { return m_HasRotationAxis; }
    bool HasBirthEmitCarry() const { return m_HasBirthEmitCarry; }
    // Adds the axes, each (0, 1, 0), unless present.
    void EnableRotationAxis();
    // Adds the carries, each 0, unless present.
    void EnableBirthEmitCarry();

    // Particle b over particle a (the removal of a: b is the last one).
    void CopyParticle(size_t a, size_t b);
    void SwapParticles(size_t a, size_t b);

    // Fills particles 0..n-1 from the records; the caller made both optional
    // arrays present and resized the buffer to n.
    void CopyFromScript(const ScriptParticle* records, size_t n);
    void CopyToScript(ScriptParticle* records, size_t n) const;

    // Renderer operations. The arrays of a fresh buffer become views of n
    // particles into the block (kBytesPerCombinedParticle bytes each; the
    // optional arrays whose flag the caller set come last).
    void LayoutInBlock(void* block, size_t n);
    // For a view: sets a flag before LayoutInBlock.
    void SetHasRotationAxis(bool has) { m_HasRotationAxis = has; }
    // Every particle of source into target at start, start + 1, ...; the
    // optional arrays when the target has them (the source's, or defaults).
    static void CopyIntoAt(ParticleBuffer& target, const ParticleBuffer& source, size_t start);

    Vector3f* position;
    Vector3f* velocity;
    Vector3f* lifetimeVelocity;
    Vector3f* rotationAxis;
    float* rotation;
    float* angularVelocity;
    float* size;
    ColorRGBA32* color;
    float* randomValue;
    float* remainingLifetime;
    float* startLifetime;
    float* birthEmitCarry;

private:
    template<class F>
    void ForEachArray(F&& f);
    void Grow(size_t capacity);
    void FreeArrays();

    size_t m_Count;
    size_t m_Capacity;
    bool m_HasRotationAxis;
    bool m_HasBirthEmitCarry;
    bool m_IsView;
};
