/*
 * Keeps the latest location and heading, with a status for each, in plain globals without locks,
 * so calls must not overlap between threads. Readings pushed in through the LocationDid functions
 * are taken or dropped according to that state, and the getters hand out what was last kept.
 * Location and compass are switched separately, but a failure marks both.
 */
#include "PlatformDependent/iPhonePlayer/LocationService.h"

#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Word.h"

#include <chrono>
#include <cmath>
#include <string>

namespace
{
int gLocationStatus = kLocationStopped;
int gHeadingStatus = kLocationStopped;
bool gCompassEnabled = false;
LocationRecord gLocation = {0, 0, 0, 0, 0, 0};
HeadingRecord gHeading = {0, 0, 0, 0, 0, 0};
float gDesiredAccuracy = 1000.0f;
float gDistanceFilter = 500.0f;
bool gHasFixedLocation = false;
LocationRecord gFixedLocation = {0, 0, 0, 1, 1, 0};

// The added 360 keeps the sum positive, since fmod keeps the sign of its first argument: 10 with
// -90 gives 280, and 200 with -180 gives 20.
float CorrectHeading(float heading, float correction)
{
    return std::fmod(heading + 360.0f + correction, 360.0f);
}

bool IsLocationStarted()
{
    return gLocationStatus == kLocationInitializing || gLocationStatus == kLocationRunning;
}

} // namespace

double LocationTimestampNow()
{
    // The date at the first reading, moved on by the engine's clock: the age
    // of a reading follows game time (frames, on a headless run's virtual clock).
    using namespace std::chrono;
    // The date at which the engine's clock read zero, worked out once: at date 1000 with the clock
    // at 5 it is 995, so at clock 8 the function returns 1003. Later changes to the system date
    // have no effect.
    static const double dateAtFirstReading = duration<double>(system_clock::now().time_since_epoch()).count() -
                                             MonotonicSeconds();
    return dateAtFirstReading + MonotonicSeconds();
}

void LocationDidUpdate(const LocationRecord& location)
{
    if (!IsLocationStarted())
        return;
    gLocationStatus = kLocationRunning;
    gLocation = location;
}

void LocationDidUpdateHeading(float magneticHeading, float trueHeading, float x, float y, float z, double timestamp,
                              int screenOrientation)
{
    // A failed heading takes no readings until its status is set again, as SetCompassEnabled does.
    if (!gCompassEnabled || gHeadingStatus == kLocationFailed)
        return;
    gHeadingStatus = kLocationRunning;
    float correction = 0.0f;
    if (screenOrientation == 2)
        correction = -180.0f;
    else if (screenOrientation == 3)
        correction = -270.0f;
    else if (screenOrientation == 4)
        correction = -90.0f;
    gHeading.magneticHeading = CorrectHeading(magneticHeading, correction);
    gHeading.trueHeading = CorrectHeading(trueHeading, correction);
    gHeading.rawX = x;
    gHeading.rawY = y;
    gHeading.rawZ = z;
    gHeading.timestamp = timestamp;
}

void LocationDidFail()
{
    if (!IsLocationStarted() && !gCompassEnabled)
        return;
    gLocationStatus = kLocationFailed;
    gHeadingStatus = kLocationFailed;
}

void StartLocationUpdates(float desiredAccuracy, float distanceFilter)
{
    gDesiredAccuracy = desiredAccuracy;
    gDistanceFilter = distanceFilter;
    if (IsLocationStarted())
        return;
    // Has to be set before the fixed position is passed on, because LocationDidUpdate drops
    // readings while the location is not started.
    gLocationStatus = kLocationInitializing;
    if (gHasFixedLocation)
    {
        LocationRecord fixed = gFixedLocation;
        fixed.timestamp = LocationTimestampNow();
        LocationDidUpdate(fixed);
    }
}

void StopLocationUpdates()
{
    gLocationStatus = kLocationStopped;
}

void SetCompassEnabled(bool enabled)
{
    gCompassEnabled = enabled;
    // Enabling it again while it runs also goes back to initializing until the next heading; the
    // last heading stays readable.
    gHeadingStatus = enabled ? kLocationInitializing : kLocationStopped;
}

bool IsCompassEnabled()
{
    return gCompassEnabled;
}

bool SetFixedLocationFromText(const char* text)
{
    std::vector<std::string> parts;
    const std::string all = text != nullptr ? text : "";
    size_t start = 0;
    for (size_t comma; (comma = all.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(all.substr(start, comma - start));
    // The text after the last comma, or all of it without one: "10,20" gives two parts, while null
    // gives one empty part and is refused below.
    parts.push_back(all.substr(start));
    float values[3] = {0, 0, 0};
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    for (size_t i = 0; i < parts.size(); ++i)
        if (!ParseFiniteFloat(parts[i], &values[i]))
            return false;
    if (std::fabs(values[0]) > 90.0f || std::fabs(values[1]) > 180.0f)
        return false;
    // Reached only after the checks, so refused text leaves an earlier position in place. A
    // service already started does not see the new position until it is stopped and started again.
    gFixedLocation = LocationRecord{0, values[0], values[1], values[2], 1.0f, 1.0f};
    gHasFixedLocation = true;
    return true;
}

void ClearFixedLocation()
{
    gHasFixedLocation = false;
}

// The fixed position is not cleared, so the next start reads it again.
void ResetLocationService()
{
    gLocationStatus = gHeadingStatus = kLocationStopped;
    gCompassEnabled = false;
    gLocation = LocationRecord{0, 0, 0, 0, 0, 0};
    gHeading = HeadingRecord{0, 0, 0, 0, 0, 0};
    gDesiredAccuracy = 1000.0f;
    gDistanceFilter = 500.0f;
}

int GetLocationStatus()
{
    return gLocationStatus;
}

int GetHeadingStatus()
{
    return gHeadingStatus;
}

// Refers to the live record, which a later reading or a reset overwrites; copy it to keep a
// reading.
const LocationRecord& GetLastLocation()
{
    return gLocation;
}

const HeadingRecord& GetLastHeading()
{
    return gHeading;
}

float GetLocationDesiredAccuracy()
{
    return gDesiredAccuracy;
}

float GetLocationDistanceFilter()
{
    return gDistanceFilter;
}
