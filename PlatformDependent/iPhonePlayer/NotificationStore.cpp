/*
 * Turns notification payloads into stored entries and keeps them, with the device token and the
 * last registration error, in globals without a lock. A text event enters through
 * DeliverNotificationEvent, which joins its words and picks a Host function; the two for
 * notifications check the JSON and append, the other two replace the value held. The getters
 * return references to the globals, so callers see later arrivals but must not keep pointers to
 * elements across one. Separately, a single table maps calendar numbers to identifiers and back.
 */
#include "PlatformDependent/iPhonePlayer/NotificationStore.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>

namespace
{
std::vector<RemoteNotificationRecord> gRemote;
std::vector<nlohmann::json> gLocal;
std::vector<uint8_t> gDeviceToken;
std::string gRegistrationError;

// The position is the calendar number in both lookups, so entries must keep their order and a new
// one can go only at the end.
const char* const kCalendars[] = {
    "NSGregorianCalendar", "NSBuddhistCalendar",        "NSChineseCalendar", "NSHebrewCalendar",
    "NSIslamicCalendar",   "NSIslamicCivilCalendar",    "NSJapaneseCalendar", "NSRepublicOfChinaCalendar",
    "NSPersianCalendar",   "NSIndianCalendar",          "NSISO8601Calendar",
};
const int kCalendarCount = int(sizeof(kCalendars) / sizeof(kCalendars[0]));

// The payload as a JSON object, or discarded with an error naming what arrived.
bool ParseObject(const std::string& text, const char* what, nlohmann::json& out)
{
    // With exceptions off, malformed text yields a discarded value, which fails the object test
    // just as an array or a bare number does.
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_object())
        return true;
    ErrorString(Format("The %s notification is not a JSON object and was not stored", what));
    return false;
}

// Keeps a value of another type readable instead of failing: 5 becomes "5", and an object becomes
// its JSON text.
std::string TextOf(const nlohmann::json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

void ReadAps(const nlohmann::json& aps, RemoteNotificationRecord& record)
{
    if (!aps.is_object())
        return;
    auto alert = aps.find("alert");
    if (alert != aps.end())
    {
        if (alert->is_object())
        {
            auto body = alert->find("body");
            if (body != alert->end())
                record.alertBody = TextOf(*body);
            // An absent show-view leaves the record's default of true. A present one counts only
            // as a true boolean or a non-zero number, so the string "1" gives false.
            auto showView = alert->find("show-view");
            if (showView != alert->end())
                record.hasAction = showView->is_boolean() ? showView->get<bool>()
                                                          : (showView->is_number() && showView->get<double>() != 0.0);
        }
        else
            record.alertBody = TextOf(*alert);
    }
    auto badge = aps.find("badge");
    if (badge != aps.end() && badge->is_number())
    {
        // Clamped to the 32-bit range before the conversion.
        const double value = std::min(std::max(badge->get<double>(), -2147483648.0), 2147483647.0);
        // The conversion drops the fraction, so 3.7 gives 3. A badge of 1e10 arrives here as
        // 2147483647, because converting an out-of-range double is undefined.
        record.badgeNumber = int32_t(value);
    }
    auto sound = aps.find("sound");
    if (sound != aps.end())
        record.soundName = TextOf(*sound);
}
} // namespace

RemoteNotificationRecord ParseRemoteNotification(const nlohmann::json& payload)
{
    RemoteNotificationRecord record;
    if (!payload.is_object())
        return record;
    // An "aps" entry that is not an object sets nothing and does not reach the user info either.
    // The first other entry turns userInfo from null into an object.
    for (auto entry = payload.begin(); entry != payload.end(); ++entry)
    {
        if (entry.key() == "aps")
            ReadAps(entry.value(), record);
        else
            record.userInfo[entry.key()] = entry.value();
    }
    return record;
}

void HostReceivedRemoteNotification(const std::string& payloadJSON)
{
    nlohmann::json payload;
    if (ParseObject(payloadJSON, "remote", payload))
        gRemote.push_back(ParseRemoteNotification(payload));
}

void HostReceivedLocalNotification(const std::string& notificationJSON)
{
    nlohmann::json notification;
    if (ParseObject(notificationJSON, "local", notification))
        gLocal.push_back(std::move(notification));
}

void HostRegisteredForRemoteNotifications(const std::vector<uint8_t>& token)
{
    gDeviceToken = token;
}

void HostRemoteNotificationRegistrationFailed(const char* description)
{
    gRegistrationError = description != nullptr && description[0] != '\0' ? description : "unknown error";
}

void DeliverNotificationEvent(const std::string& kind, const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    if (kind == "remote-notification")
        HostReceivedRemoteNotification(text);
    else if (kind == "local-notification")
        HostReceivedLocalNotification(text);
    else if (kind == "registration-failed")
        HostRemoteNotificationRegistrationFailed(text.c_str());
    else if (kind == "device-token")
    {
        std::vector<uint8_t> token;
        // Two digits make one byte: "0aff" gives 10 and 255, and a leftover last digit is ignored.
        for (size_t i = 0; i + 1 < text.size(); i += 2)
            token.push_back(uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
        HostRegisteredForRemoteNotifications(token);
    }
}

const std::vector<RemoteNotificationRecord>& GetRemoteNotifications()
{
    return gRemote;
}

const std::vector<nlohmann::json>& GetLocalNotifications()
{
    return gLocal;
}

const std::vector<uint8_t>& GetRemoteNotificationDeviceToken()
{
    return gDeviceToken;
}

const std::string& GetRemoteNotificationRegistrationError()
{
    return gRegistrationError;
}

void ClearNotificationStore()
{
    gRemote.clear();
    gLocal.clear();
    gDeviceToken.clear();
    gRegistrationError.clear();
}

const char* CalendarNumberToIdentifier(int number)
{
    return number >= 0 && number < kCalendarCount ? kCalendars[number] : "";
}

int CalendarIdentifierToNumber(const std::string& identifier)
{
    for (int i = 0; i < kCalendarCount; ++i)
        if (identifier == kCalendars[i])
            return i;
    return -1;
}
