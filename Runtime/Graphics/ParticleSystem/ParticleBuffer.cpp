/*
 * Stores particles as parallel arrays that are allocated, grown, copied and freed together.
 * ForEachArray visits the arrays a buffer has, so growth, block layout, removal and swaps cover
 * the same set, while FreeArrays, the script copies and CopyIntoAt name the fields by hand; a new
 * field has to be added in both ways. An owning buffer holds one allocation per array, and after
 * LayoutInBlock it is a view that neither frees nor grows. The two optional flags decide whether
 * their arrays are touched, so flag and pointer must change together.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleBuffer.h"

#include "Runtime/Allocator/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// Moves the first count elements as raw bytes into a larger allocation and leaves the rest
// uninitialised. T must be plain data, and capacity must be at least count.
template<class T>
void GrowArray(T*& data, size_t count, size_t capacity)
{
    T* grown = static_cast<T*>(ORDEL_MALLOC(kMemParticles, capacity * sizeof(T)));
    if (data != nullptr && count != 0)
        std::memcpy(static_cast<void*>(grown), data, count * sizeof(T));
    ORDEL_FREE(kMemParticles, data);
    data = grown;
}

template<class T>
void FreeArray(T*& data)
{
    ORDEL_FREE(kMemParticles, data);
    // Cleared so that a second pass frees null instead of the same memory again.
    data = nullptr;
}

// Packs arrays back to back without padding, which works because each element size is a multiple
// of four bytes.
template<class T>
void Place(T*& data, unsigned char*& at, size_t n)
{
    data = reinterpret_cast<T*>(at);
    at += n * sizeof(T);
}

} // namespace

// Calls f with each array of the buffer, by reference, in layout order: the
// ten every buffer has, then the optional ones it has.
template<class F>
void ParticleBuffer::ForEachArray(F&& f)
{
    f(position);
    f(velocity);
    f(lifetimeVelocity);
    f(rotation);
    f(angularVelocity);
    f(size);
    f(color);
    f(randomValue);
    f(remainingLifetime);
    f(startLifetime);
    if (m_HasRotationAxis)
        f(rotationAxis);
    if (m_HasBirthEmitCarry)
        f(birthEmitCarry);
}

ParticleBuffer::ParticleBuffer()
    : position(nullptr), velocity(nullptr), lifetimeVelocity(nullptr), rotationAxis(nullptr), rotation(nullptr),
      angularVelocity(nullptr), size(nullptr), color(nullptr), randomValue(nullptr), remainingLifetime(nullptr),
      startLifetime(nullptr), birthEmitCarry(nullptr), m_Count(0), m_Capacity(0), m_HasRotationAxis(false),
      m_HasBirthEmitCarry(false), m_IsView(false)
{
}

ParticleBuffer::~ParticleBuffer()
{
    FreeArrays();
}

void ParticleBuffer::FreeArrays()
{
    // A view's pointers lie inside the caller's block and were never allocated one by one.
    if (m_IsView)
        return;
    FreeArray(position);
    FreeArray(velocity);
    FreeArray(lifetimeVelocity);
    FreeArray(rotationAxis);
    FreeArray(rotation);
    FreeArray(angularVelocity);
    FreeArray(size);
    FreeArray(color);
    FreeArray(randomValue);
    FreeArray(remainingLifetime);
    FreeArray(startLifetime);
    FreeArray(birthEmitCarry);
}

// Runs while m_Count is still the old count, since that is how many elements GrowArray carries
// over.
void ParticleBuffer::Grow(size_t capacity)
{
    ForEachArray([&](auto*& array) { GrowArray(array, m_Count, capacity); });
    m_Capacity = capacity;
}

void ParticleBuffer::Resize(size_t n)
{
    // Growth is by half with a floor of 16: 5 particles in an empty buffer allocate 16, and 17
    // then allocate 24. A smaller n only lowers the count.
    if (n > m_Capacity)
    {
        if (m_IsView)
            n = m_Capacity;
        else
            Grow(std::max(n, std::max<size_t>(16, m_Capacity + m_Capacity / 2)));
    }
    m_Count = n;
}

void ParticleBuffer::EnableRotationAxis()
{
    if (m_HasRotationAxis || m_IsView)
        return;
    m_HasRotationAxis = true;
    // Sized by capacity, not count, because a later Resize within the capacity allocates nothing.
    // The minimum of one element avoids a zero-byte request on an empty buffer.
    rotationAxis = static_cast<Vector3f*>(ORDEL_MALLOC(kMemParticles, std::max<size_t>(m_Capacity, 1) * sizeof(Vector3f)));
    for (size_t i = 0; i < m_Count; ++i)
        rotationAxis[i] = Vector3f(0.0f, 1.0f, 0.0f);
}

void ParticleBuffer::EnableBirthEmitCarry()
{
    if (m_HasBirthEmitCarry || m_IsView)
        return;
    m_HasBirthEmitCarry = true;
    birthEmitCarry = static_cast<float*>(ORDEL_MALLOC(kMemParticles, std::max<size_t>(m_Capacity, 1) * sizeof(float)));
    std::fill(birthEmitCarry, birthEmitCarry + m_Count, 0.0f);
}

// Leaves b and the count as they are, so removal also needs a Resize. Indices are not checked.
void ParticleBuffer::CopyParticle(size_t a, size_t b)
{
    ForEachArray([&](auto* array) { array[a] = array[b]; });
}

void ParticleBuffer::SwapParticles(size_t a, size_t b)
{
    ForEachArray([&](auto* array) { std::swap(array[a], array[b]); });
}

void ParticleBuffer::CopyFromScript(const ScriptParticle* records, size_t n)
{
    for (size_t i = 0; i < n && i < m_Count; ++i)
    {
        const ScriptParticle& r = records[i];
        position[i] = r.position;
        velocity[i] = r.velocity;
        lifetimeVelocity[i] = r.lifetimeVelocity;
        rotation[i] = r.rotation;
        angularVelocity[i] = r.angularVelocity;
        size[i] = r.size;
        color[i] = r.color;
        randomValue[i] = r.randomValue;
        remainingLifetime[i] = r.remainingLifetime;
        startLifetime[i] = r.startLifetime;
        if (m_HasRotationAxis)
            rotationAxis[i] = r.rotationAxis;
        if (m_HasBirthEmitCarry)
            birthEmitCarry[i] = r.birthEmitCarry;
    }
}

void ParticleBuffer::CopyToScript(ScriptParticle* records, size_t n) const
{
    for (size_t i = 0; i < n && i < m_Count; ++i)
    {
        ScriptParticle& r = records[i];
        r.position = position[i];
        r.velocity = velocity[i];
        r.lifetimeVelocity = lifetimeVelocity[i];
        // An absent optional array reads as the same default that enabling it would fill in.
        r.rotationAxis = m_HasRotationAxis ? rotationAxis[i] : Vector3f(0.0f, 1.0f, 0.0f);
        r.rotation = rotation[i];
        r.angularVelocity = angularVelocity[i];
        r.size = size[i];
        r.color = color[i];
        r.randomValue = randomValue[i];
        r.remainingLifetime = remainingLifetime[i];
        r.startLifetime = startLifetime[i];
        r.birthEmitCarry = m_HasBirthEmitCarry ? birthEmitCarry[i] : 0.0f;
    }
}

// For n = 100, position starts at byte 0, velocity at 1200, lifetimeVelocity at 2400 and rotation
// at 3600. The block needs 6400 bytes without the optional arrays and 8000 with both.
void ParticleBuffer::LayoutInBlock(void* block, size_t n)
{
    // Must come before m_IsView is set, or arrays the buffer owned would leak.
    FreeArrays();
    m_IsView = true;
    unsigned char* at = static_cast<unsigned char*>(block);
    rotationAxis = nullptr;
    birthEmitCarry = nullptr;
    ForEachArray([&](auto*& array) { Place(array, at, n); });
    m_Count = n;
    m_Capacity = n;
}

void ParticleBuffer::CopyIntoAt(ParticleBuffer& target, const ParticleBuffer& source, size_t start)
{
    const size_t n = source.Count();
    // Also keeps the subtraction below from wrapping. With 10 particles in the target and start 8,
    // a source of 5 has its first 2 copied.
    if (start >= target.m_Count)
        return;
    const size_t count = std::min(n, target.m_Count - start);
    auto copy = [&](auto* to, const auto* from) { std::memcpy(static_cast<void*>(to + start), from, count * sizeof(*from)); };
    copy(target.position, source.position);
    copy(target.velocity, source.velocity);
    copy(target.lifetimeVelocity, source.lifetimeVelocity);
    copy(target.rotation, source.rotation);
    copy(target.angularVelocity, source.angularVelocity);
    copy(target.size, source.size);
    copy(target.color, source.color);
    copy(target.randomValue, source.randomValue);
    copy(target.remainingLifetime, source.remainingLifetime);
    copy(target.startLifetime, source.startLifetime);
    if (target.m_HasRotationAxis)
    {
        if (source.m_HasRotationAxis)
            copy(target.rotationAxis, source.rotationAxis);
        else
            std::fill(target.rotationAxis + start, target.rotationAxis + start + count, Vector3f(0.0f, 1.0f, 0.0f));
    }
    if (target.m_HasBirthEmitCarry)
    {
        if (source.m_HasBirthEmitCarry)
            copy(target.birthEmitCarry, source.birthEmitCarry);
        else
            std::fill(target.birthEmitCarry + start, target.birthEmitCarry + start + count, 0.0f);
    }
}
