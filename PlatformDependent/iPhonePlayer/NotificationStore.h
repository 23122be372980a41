#pragma once

// The engine's store of received notifications: the local and remote
// notifications the shell hands over (at launch and while running), the
// remote-notification device token and the last registration error. Nothing
// is removed while the process runs. Payloads are JSON objects; a payload
// that is not one is reported and not stored. Main thread only.
//
// Also the calendar tables between the script-visible calendar numbers
// (0-10) and the platform's calendar identifiers.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct RemoteNotificationRecord
{
    std::string alertBody;
    bool hasAction = true;
    int32_t badgeNumber = 0;
    std::string soundName;
    nlohmann::json userInfo; // the payload's entries other than "aps"; null when none
};

// "aps" gives the alert ("alert" text, or its "body" and "show-view"), badge
// and sound; every other top-level entry goes to the user info.
RemoteNotificationRecord ParseRemoteNotification(const nlohmann::json& payload);

// The shell's entries. The text forms parse the JSON first.
void HostReceivedRemoteNotification(const std::string& payloadJSON);
void HostReceivedLocalNotification(const std::string& notificationJSON);
void HostRegisteredForRemoteNotifications(const std::vector<uint8_t>& token);
// Null or empty: "unknown error".
void HostRemoteNotificationRegistrationFailed(const char* description);

// An input-timeline event of the shell: "remote-notification" and
// "local-notification" (the words joined by spaces are the JSON),
// "device-token" (one hexadecimal word), "registration-failed" (the words
// are the description).
void DeliverNotificationEvent(const std::string& kind, const std::vector<std::string>& words);

const std::vector<RemoteNotificationRecord>& GetRemoteNotifications();
const std::vector<nlohmann::json>& GetLocalNotifications();
const std::vector<uint8_t>& GetRemoteNotificationDeviceToken();
const std::string& GetRemoteNotificationRegistrationError();
// Tests: empties the store.
void ClearNotificationStore();

// "NSGregorianCalendar" for 0 ... "NSISO8601Calendar" for 10; "" outside.
const char* CalendarNumberToIdentifier(int number);
// -1 for an unknown identifier.
int CalendarIdentifierToNumber(const std::string& identifier);
