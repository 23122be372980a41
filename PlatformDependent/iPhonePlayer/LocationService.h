#pragma once

// The latest position and compass heading the location source reported, in
// the records the location and compass script API reads.
//
// The location source (the input timeline's readings, or the fixed position
// given on the command line) reports only while the scripts have started it:
// Start makes the status "initializing" (1) until the first reading, which
// makes it running (2); a fixed position is read at once. Stop makes it
// stopped (0); readings that come while stopped are not taken, and the last
// reading stays. A failure marks both the location and the heading failed
// (3) without clearing the readings; a new Start begins again. The compass
// reports headings only while it is enabled (its status is 1 until the first
// heading), and disabling it stops them.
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
    kLocationInitializing = 1,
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
// The scripts' switches. Start keeps the accuracy and distance filter asked for.
void StartLocationUpdates(float desiredAccuracy, float distanceFilter);
void StopLocationUpdates();
void SetCompassEnabled(bool enabled);
bool IsCompassEnabled();
// A fixed position of the device: "LAT,LON[,ALT]" (degrees within -90..90 and
// -180..180, metres); false (and nothing kept) for anything else. The
// horizontal and vertical accuracy of its readings is 1 metre.
bool SetFixedLocationFromText(const char* text);
void ClearFixedLocation();
// Seconds since 1970: the timestamp of a reading taken now (the date of the
// first reading moved on by the engine's clock).
double LocationTimestampNow();
// Back to stopped with empty readings (a new run in the same process).
void ResetLocationService();

// Desired accuracy and distance filter of a location source started for the scripts.
float GetLocationDesiredAccuracy();
float GetLocationDistanceFilter();
