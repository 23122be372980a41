/*
 * Builds the world the kit's tests run in and records what comes out of it. A test places actors
 * through the fixture's helpers, advances them with Step, then reads poses from the actors or
 * events from the logs, which are filled through the report interfaces. A test that needs several
 * worlds calls TearDown and SetUp between cases; one that replaces just the scene releases it and
 * calls MakeScene.
 */
#pragma once

// A kit world for tests: the SDK with a recording output stream, one scene
// with gravity, and helpers that place the usual actors.

#include "External/physicskit/PhysicsKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physicskit
{
struct RecordingOutput : OutputStream
{
    // Errors and failed assertions land in one list, in order of arrival, so a test can tell that
    // something was reported but not by which route.
    void reportError(int code, const char* message, const char*, int) override { errors.push_back(message); }
    int reportAssertViolation(const char* message, const char*, int) override
    {
        errors.push_back(message);
        return 0;
    }
    void print(const char*) override {}
    std::vector<std::string> errors;
};

// A growable byte stream; reads past the end leave the destination alone.
struct VectorStream : Stream
{
    uint8_t readByte() const override { return Read<uint8_t>(); }
    uint16_t readWord() const override { return Read<uint16_t>(); }
    uint32_t readDword() const override { return Read<uint32_t>(); }
    float readFloat() const override { return Read<float>(); }
    double readDouble() const override { return Read<double>(); }
    void readBuffer(void* buffer, uint32_t size) const override;
    Stream& storeByte(uint8_t v) override { return storeBuffer(&v, 1); }
    Stream& storeWord(uint16_t v) override { return storeBuffer(&v, 2); }
    Stream& storeDword(uint32_t v) override { return storeBuffer(&v, 4); }
    Stream& storeFloat(float v) override { return storeBuffer(&v, 4); }
    Stream& storeDouble(double v) override { return storeBuffer(&v, 8); }
    Stream& storeBuffer(const void* buffer, uint32_t size) override;

    template<class T>
    T Read() const
    {
        // The value starts at zero, so a read past the end, which leaves it alone, returns 0.
        T value{};
        readBuffer(&value, sizeof(T));
        return value;
    }
    std::vector<uint8_t> bytes;
    mutable size_t readPosition = 0;
};

struct TriggerLog : TriggerReport
{
    // Events hold bare pointers to shapes, good for comparing but dangling once the shapes are
    // gone.
    struct Event
    {
        Shape* trigger;
        Shape* other;
        unsigned status;
    };
    void onTrigger(Shape& trigger, Shape& other, unsigned status) override { events.push_back({&trigger, &other, status}); }
    int Count(unsigned status) const;
    std::vector<Event> events;
};

struct ContactLog : ContactReport
{
    struct Event
    {
        Actor* a;
        Actor* b;
        unsigned events;
        Vec3 velocityA, velocityB;
        unsigned points;
        Shape* shape0;
        Vec3 normal;
    };
    void onContactNotify(const ContactPair& pair, unsigned events) override;
    int Count(unsigned bit) const;
    std::vector<Event> events;
};

class KitTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The scene with gravity, contact reports for groups other than 0 and
    // the two logs (SetUp makes the first).
    void MakeScene();
    // The group is given to the shape, not the actor: a box made with 3 is selected by ray mask 1
    // << 3. Contact reports go by the actor's own group.
    Actor* StaticBox(const Vec3& position, const Vec3& halfExtents, unsigned group = 0, const Quat& rotation = Quat());
    Actor* DynamicSphere(const Vec3& position, float radius, unsigned group = 0, float mass = 1.0f);
    Actor* DynamicBox(const Vec3& position, const Vec3& halfExtents, unsigned group = 0, float mass = 1.0f);
    Actor* StaticTrigger(const Vec3& position, const Vec3& halfExtents);
    // Steps of 1/50 s, fetching results after each.
    void Step(int steps = 1, float dt = 0.02f);

    RecordingOutput output;
    SDK* sdk = nullptr;
    Scene* scene = nullptr;
    TriggerLog triggers;
    ContactLog contacts;
};

// Sizes are halves: Vec3(1, 2, 1) makes a box 4 high whose top is 2 above its centre.
inline ShapeDesc BoxDesc(const Vec3& halfExtents, unsigned group = 0)
{
    ShapeDesc desc;
    desc.type = kShapeBox;
    desc.dimensions = halfExtents;
    desc.group = group;
    return desc;
}

inline ShapeDesc SphereDesc(float radius, unsigned group = 0)
{
    ShapeDesc desc;
    desc.type = kShapeSphere;
    desc.radius = radius;
    desc.group = group;
    return desc;
}
} // namespace physicskit
