// The notification manager against the order its callers rely on: registration
// order within a report, removals made by a callback taking effect at once,
// additions waiting for the next report, and a random run against a plain list.

#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/Tests/TestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
class NotificationTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        for (int i = 0; i < kTargets; ++i)
            m_Targets.push_back(CreateObjectFromCode<TestPlain>());
        gHeard.clear();
    }
    void TearDown() override
    {
        for (TestPlain* target : m_Targets)
            if (target != nullptr)
                DestroySingleObject(target);
        EXPECT_EQ(0, Notifications().GetNotificationCount());
        gHeard.clear();
    }
    static NotificationManager& Notifications() { return NotificationManagerInstance(); }
    void Post(int target) { Notifications().PostNotification(*m_Targets[size_t(target)], kDestroyedComponent); }
    void Destroy(int target)
    {
        DestroySingleObject(m_Targets[size_t(target)]);
        m_Targets[size_t(target)] = nullptr;
    }

    static const int kTargets = 8;
    std::vector<TestPlain*> m_Targets;

    // A listener: its name goes to the log when called, then its action runs.
    struct Listener
    {
        const char* name;
        void (*action)(Listener&);
        NotificationTest* test;
    };
    static std::vector<std::string> gHeard;
    static void Heard(void* userData)
    {
        Listener& listener = *static_cast<Listener*>(userData);
        gHeard.push_back(listener.name);
        if (listener.action != nullptr)
            listener.action(listener);
    }
    void Watch(Listener& listener, int target, const MessageIdentifier& message = kDestroyedComponent)
    {
        Notifications().AddNotification(message, &Heard, &listener, m_Targets[size_t(target)]);
    }
};

std::vector<std::string> NotificationTest::gHeard;
using Listener = NotificationTest::Listener;
using Lines = std::vector<std::string>;

TEST_F(NotificationTest, ReportsRunInRegistrationOrderForTheirTargetAndMessageOnly)
{
    Listener a{"a", nullptr, this}, b{"b", nullptr, this}, c{"c", nullptr, this}, d{"d", nullptr, this};
    Watch(b, 0);
    Watch(a, 1);
    Watch(a, 0);
    Watch(d, 0, kDidAddComponent);
    Watch(c, 0);
    Post(0);
    EXPECT_EQ((Lines{"b", "a", "c"}), gHeard);

    // Removing by user data takes that listener's registrations for that
    // message alone, on every target.
    Notifications().RemoveNotification(kDestroyedComponent, &a);
    gHeard.clear();
    Post(0);
    Post(1);
    EXPECT_EQ((Lines{"b", "c"}), gHeard);
    EXPECT_EQ(3, Notifications().GetNotificationCount());

    // Destroying the target reports once more, then forgets its registrations.
    gHeard.clear();
    Destroy(0);
    EXPECT_EQ((Lines{"b", "c"}), gHeard);
    EXPECT_EQ(0, Notifications().GetNotificationCount());
}

TEST_F(NotificationTest, ACallbacksRemovalsApplyAtOnceAndItsAdditionsWait)
{
    static Listener later{"later", nullptr, nullptr};
    static Listener added{"added", nullptr, nullptr};
    // The first listener drops the one after it, adds one to the same target
    // and destroys another watched target, whose own report runs inside this one.
    Listener first{"first",
                   [](Listener& self) {
                       Notifications().RemoveNotification(kDestroyedComponent, &later);
                       self.test->Watch(added, 0);
                       self.test->Destroy(1);
                   },
                   this};
    Listener second{"second", nullptr, this};
    Listener inner{
        "inner", [](Listener& self) { Notifications().RemoveTarget(self.test->m_Targets[0]->GetInstanceID()); }, this};
    Watch(first, 0);
    Watch(later, 0);
    Watch(second, 0);
    Watch(inner, 1);
    Watch(later, 1);

    Post(0);
    // "later" is gone from both targets before target 1 reports; "inner"
    // dropped target 0's registrations, so "second" is not called.
    EXPECT_EQ((Lines{"first", "inner"}), gHeard);
    EXPECT_EQ(0, Notifications().GetNotificationCount());

    // Slots freed by the report are reused without waking old registrations.
    gHeard.clear();
    Watch(second, 2);
    Watch(added, 2);
    Post(2);
    Post(0);
    EXPECT_EQ((Lines{"second", "added"}), gHeard);
    Notifications().RemoveTarget(m_Targets[2]->GetInstanceID());
}

// A plain list, in the order registrations were made, as the reference.
struct ModelEntry
{
    int listener;
    int target;
    int message;
};

TEST_F(NotificationTest, ARandomRunMatchesAPlainList)
{
    static std::vector<int> calls;
    struct Numbered
    {
        static void Call(void* userData) { calls.push_back(int(reinterpret_cast<intptr_t>(userData))); }
    };
    const MessageIdentifier* messages[] = {&kDestroyedComponent, &kDidAddComponent};
    std::vector<ModelEntry> model;
    std::vector<int> expected;
    std::mt19937 random(23);
    for (int step = 0; step < 4000; ++step)
    {
        const int listener = int(random() % 6) + 1;
        const int target = int(random() % kTargets);
        const int message = int(random() % 2);
        void* userData = reinterpret_cast<void*>(intptr_t(listener));
        switch (random() % 4)
        {
        case 0:
        case 1:
            Notifications().AddNotification(*messages[message], &Numbered::Call, userData, m_Targets[size_t(target)]);
            model.push_back({listener, target, message});
            break;
        case 2:
            Notifications().RemoveNotification(*messages[message], userData);
            model.erase(
                std::remove_if(model.begin(), model.end(),
                               [&](const ModelEntry& e) { return e.listener == listener && e.message == message; }),
                model.end());
            break;
        default:
            if (random() % 8 == 0)
            {
                Notifications().RemoveTarget(m_Targets[size_t(target)]->GetInstanceID());
                model.erase(
                    std::remove_if(model.begin(), model.end(), [&](const ModelEntry& e) { return e.target == target; }),
                    model.end());
                break;
            }
            Notifications().PostNotification(*m_Targets[size_t(target)], *messages[message]);
            for (const ModelEntry& e : model)
                if (e.target == target && e.message == message)
                    expected.push_back(e.listener);
            break;
        }
        ASSERT_EQ(int(model.size()), Notifications().GetNotificationCount()) << "step " << step;
    }
    EXPECT_EQ(expected, calls);
    EXPECT_GT(expected.size(), 1000u);
    for (const TestPlain* target : m_Targets)
        Notifications().RemoveTarget(target->GetInstanceID());
}
} // namespace
