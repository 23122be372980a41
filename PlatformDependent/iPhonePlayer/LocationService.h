#pragma once

// The latest position and compass heading the location source reported, in
// the records the location and compass script API reads.

struct LocationRecord
{
    double timestamp; // seconds since 1970
    float latitude, longitude, altitude;
    float horizontalAccuracy, verticalAccuracy;
};

struct HeadingRecord
{
    float magneticHeading, trueHeading; // degrees 0-360, corrected for the screen orientation
    float rawX, rawY, rawZ;
    double timestamp;
};

enum LocationStatus
{
    kLocationStopped = 0,
    kLocationRunning = 2,
    kLocationFailed = 3
};

// The location source's callbacks.
void LocationDidUpdate(const LocationRecord& location);
// Headings as the device reports them; the screen orientation (1-4) turns them.
void LocationDidUpdateHeading(float magneticHeading, float trueHeading, float x, float y, float z,
                              double timestamp, int screenOrientation);
void LocationDidFail();

int GetLocationStatus();
int GetHeadingStatus();
const LocationRecord& GetLastLocation();
const HeadingRecord& GetLastHeading();
// Desired accuracy and distance filter of a location source started for the scripts.
float GetLocationDesiredAccuracy();
float GetLocationDistanceFilter();
