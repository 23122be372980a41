#include "PlatformDependent/iPhonePlayer/LocationService.h"

#include <cmath>

namespace
{
int gLocationStatus = kLocationStopped;
int gHeadingStatus = kLocationStopped;
LocationRecord gLocation = {0, 0, 0, 0, 0, 0};
HeadingRecord gHeading = {0, 0, 0, 0, 0, 0};

float CorrectHeading(float heading, float correction)
{
    return std::fmod(heading + 360.0f + correction, 360.0f);
}
} // namespace

void LocationDidUpdate(const LocationRecord& location)
{
    gLocationStatus = kLocationRunning;
    gLocation = location;
}

void LocationDidUpdateHeading(float magneticHeading, float trueHeading, float x, float y, float z, double timestamp,
                              int screenOrientation)
{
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
    gLocationStatus = kLocationFailed;
    gHeadingStatus = kLocationFailed;
}

int GetLocationStatus()
{
    return gLocationStatus;
}

int GetHeadingStatus()
{
    return gHeadingStatus;
}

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
    return 1000.0f;
}

float GetLocationDistanceFilter()
{
    return 500.0f;
}
