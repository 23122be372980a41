#include "PlatformDependent/iPhonePlayer/NotificationStore.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class NotificationStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearNotificationStore(); }
    void TearDown() override { ClearNotificationStore(); }
};
} // namespace

TEST_F(NotificationStoreTest, RemotePayloadsGiveAlertBadgeSoundAndUserInfo)
{
    const struct
    {
        const char* payload;
        const char* body;
        bool hasAction;
        int badge;
        const char* sound;
        const char* userInfo;
    } cases[] = {
        {R"({"aps":{"alert":"Your turn","badge":3,"sound":"ding.caf"}})", "Your turn", true, 3, "ding.caf", "null"},
        {R"({"aps":{"alert":{"body":"Quiet","show-view":false}}})", "Quiet", false, 0, "", "null"},
        {R"({"level":7,"from":"Ada"})", "", true, 0, "", R"({"from":"Ada","level":7})"},
        {R"({"aps":{"badge":1e12},"x":[1,2]})", "", true, 2147483647, "", R"({"x":[1,2]})"},
    };
    for (const auto& entry : cases)
        HostReceivedRemoteNotification(entry.payload);
    const std::vector<RemoteNotificationRecord>& stored = GetRemoteNotifications();
    ASSERT_EQ(4u, stored.size());
    for (size_t i = 0; i < stored.size(); ++i)
    {
        EXPECT_EQ(cases[i].body, stored[i].alertBody) << cases[i].payload;
        EXPECT_EQ(cases[i].hasAction, stored[i].hasAction) << cases[i].payload;
        EXPECT_EQ(cases[i].badge, stored[i].badgeNumber) << cases[i].payload;
        EXPECT_EQ(cases[i].sound, stored[i].soundName) << cases[i].payload;
        EXPECT_EQ(cases[i].userInfo, stored[i].userInfo.dump()) << cases[i].payload;
    }
}

TEST_F(NotificationStoreTest, PayloadThatIsNoObjectIsReportedAndNotStored)
{
    LogCapture log;
    HostReceivedRemoteNotification("{\"aps\":");
    HostReceivedRemoteNotification("[1,2]");
    HostReceivedLocalNotification("not json");
    EXPECT_TRUE(GetRemoteNotifications().empty());
    EXPECT_TRUE(GetLocalNotifications().empty());
    EXPECT_TRUE(log.Contains("The remote notification is not a JSON object and was not stored"));
    EXPECT_TRUE(log.Contains("The local notification is not a JSON object and was not stored"));
}

TEST_F(NotificationStoreTest, LocalNotificationsTokenAndRegistrationError)
{
    HostReceivedLocalNotification(R"({"alertBody":"Come back","fireDate":100})");
    ASSERT_EQ(1u, GetLocalNotifications().size());
    EXPECT_EQ("Come back", GetLocalNotifications()[0]["alertBody"]);
    HostRegisteredForRemoteNotifications({1, 2, 3});
    HostRegisteredForRemoteNotifications({9});
    EXPECT_EQ(std::vector<uint8_t>{9}, GetRemoteNotificationDeviceToken()); // the second replaces the first
    HostRemoteNotificationRegistrationFailed(nullptr);
    EXPECT_EQ("unknown error", GetRemoteNotificationRegistrationError());
    HostRemoteNotificationRegistrationFailed("no network");
    EXPECT_EQ("no network", GetRemoteNotificationRegistrationError());
}

TEST(NotificationCalendars, NumbersAndIdentifiersMapBothWays)
{
    for (int number = 0; number <= 10; ++number)
        EXPECT_EQ(number, CalendarIdentifierToNumber(CalendarNumberToIdentifier(number)));
    EXPECT_STREQ("NSGregorianCalendar", CalendarNumberToIdentifier(0));
    EXPECT_STREQ("NSISO8601Calendar", CalendarNumberToIdentifier(10));
    EXPECT_STREQ("", CalendarNumberToIdentifier(11));
    EXPECT_EQ(-1, CalendarIdentifierToNumber("NSMartianCalendar"));
}
