#pragma once

// Touches, accelerometer samples, device motion and device orientation as the
// scripts read them, and the mouse the input manager and the GUI see, made
// from touches.
//
// Touch events reach this layer at any time between frames (from the GL view);
// once before each frame UpdateTouchFrame turns the slots into this frame's
// touches. Sixteen slots exist; a touch keeps its slot from its began event
// until a frame after it ended. A tap shorter than a frame shows up as began
// first and its end is held back to the following frame.

#include <cstdint>
#include <vector>

// The platform's touch: the GL view owns one per finger and updates it before
// handing it to the touch functions. Locations are in view points with the
// origin at the top left.
struct PlatformTouch
{
    float x = 0.0f;
    float y = 0.0f;
    float previousX = 0.0f;
    float previousY = 0.0f;
    int phase = 0; // 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled
    int tapCount = 1;
    double timestamp = 0.0;
};
typedef std::vector<const PlatformTouch*> PlatformTouchSet;

// The record scripts see of a touch: the first eight fields of a slot.
struct TouchRecord
{
    int32_t fingerId;
    float positionX, positionY;
    float deltaX, deltaY;
    float deltaTime;
    int32_t tapCount;
    int32_t phase;
};

struct AccelerationEvent
{
    float x, y, z;
    float deltaTime;
};

// Gyroscope and device motion, read by the gyroscope script API.
struct MotionRecord
{
    float rotationRate[3];
    float gravity[3];
    float unbiasedRotationRate[3];
    float userAcceleration[3];
    float attitude[4]; // x, y, z, w
};

enum { kMaxTouchSlots = 16 };

// Touch events from the GL view: the changed touches and every touch of the
// event. All four run the same bookkeeping.
void HostTouchesBegan(const PlatformTouchSet& changed, const PlatformTouchSet& all);
void HostTouchesMoved(const PlatformTouchSet& changed, const PlatformTouchSet& all);
void HostTouchesEnded(const PlatformTouchSet& changed, const PlatformTouchSet& all);
void HostTouchesCancelled(const PlatformTouchSet& changed, const PlatformTouchSet& all);

// Once per frame before the engine frame: stationary touches, deferred ends,
// the next touch frame and the emulated mouse. The frame's touches are also
// handed to the input manager.
void UpdateTouchFrame();
int GetTouchCount();
bool GetTouch(int index, TouchRecord& out);
// Slots in use whose touch has not ended or been cancelled.
int GetActiveTouchCount();
uint32_t GetTouchFrameCounter();

// Accelerometer samples, from any thread.
void HostAccelerometerSample(float x, float y, float z, double timestamp);
void GetLastAcceleration(float& x, float& y, float& z);
int GetAccelerationEventCount();
// False for an index outside the list.
bool GetAccelerationEvent(int index, AccelerationEvent& out);

// Device motion. The motion source stands in for the platform's motion
// manager; without one (no gyroscope) the record keeps the identity attitude.
struct MotionSource
{
    bool hasGyroscope = false;
    bool hasDeviceMotion = false;
    double rotationRate[3] = {0, 0, 0};
    double gravity[3] = {0, 0, 0};
    double userAcceleration[3] = {0, 0, 0};
    double attitude[4] = {0, 0, 0, 1};
};
// The device's motion hardware (null: none). Set before HostStartMotion.
void SetMotionHardware(MotionSource* source);
void HostSampleMotion();
const MotionRecord& GetMotionRecord();
void HostStartMotion();
void HostStartGyroUpdates();
void HostStopMotion();
void HostSetGyroEnabled(bool enabled);
bool IsMotionManagerRunning();
float GetGyroUpdateInterval();
void SetGyroUpdateInterval(float seconds);
// Set by the module registration at start-up; the application start starts
// the motion manager when it is on.
void SetGyroscopeEnableFlag(bool enabled);
bool GetGyroscopeEnableFlag();

// The platform device orientation (0-6), as the device reports it.
int GetDeviceOrientation();
void SetDeviceOrientation(int orientation);

// Counter 1, every slot free, no samples.
void ResetInputState();
void ShutdownInputState();
