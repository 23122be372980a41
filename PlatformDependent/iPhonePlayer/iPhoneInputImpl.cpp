/*
 * Turns platform touches into per-frame records for the scripts and into an emulated mouse for the
 * input manager and the GUI, and holds the acceleration, motion and orientation state. Between
 * frames ProcessTouchEvent folds events into a fixed table of slots, stamping a slot with the
 * number of the frame being gathered. UpdateTouchFrame closes that frame: it releases what was
 * held back, marks unmoved fingers stationary, advances the counter and publishes. GetTouch and
 * GetTouchCount list a slot only when its stamp is one below the counter. ResetInputState must run
 * before the first touch, because it gives the slots their finger ids.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"

#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <limits>

namespace
{
// The values match PlatformTouch::phase, which is copied into the records without conversion, so
// the two must stay in step.
enum { kPhaseBegan = 0, kPhaseMoved = 1, kPhaseStationary = 2, kPhaseEnded = 3, kPhaseCancelled = 4 };

// One finger's state from its first event until its slot is freed. The slot's index in the table
// is the finger id, so a record never moves to another slot.
struct TouchSlot
{
    TouchRecord record;
    // Serves only as the finger's identity and is compared, never dereferenced, so it may outlive
    // the touch it points to. Null marks a free slot.
    const PlatformTouch* touch;
    // The frame in which the record last changed. Equal to gTouchFrame means the slot was already
    // touched in the frame being gathered.
    uint32_t frameStamp;
    float timestamp;
    // The ended or cancelled phase waiting for the next frame, or 0 for none. Zero is also the
    // began phase, which is never deferred.
    int32_t deferredEnd;
    // Where a touch went in the frame it began, shown in the next: it begins
    // where it came down.
    bool deferredMove;
    // Already in pixels with the origin at the bottom left, like the record's position.
    float deferredX, deferredY;
};

TouchSlot gSlots[kMaxTouchSlots];
// The number of the frame being gathered. After UpdateTouchFrame the published frame is this minus
// one.
uint32_t gTouchFrame = 0;

// Accelerometer samples may come from another thread: everything below is
// taken under the lock, by the sampler and by the readers alike.
Mutex gAccelerationLock;
std::vector<AccelerationEvent> gAccelerationEvents;
float gLastAcceleration[3] = {0, 0, 0};
// Negative until a sample has come, which gives the first sample a delta time of 0.
double gLastAccelerationTime = -1.0;
uint32_t gLastAccelerationFrame = 0;

// Everything at rest, with the quaternion x, y, z, w = 0, 0, 0, 1 that means no rotation.
const MotionRecord kIdentityMotion = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1}};
MotionRecord gMotion = kIdentityMotion;
MotionSource* gMotionHardware = nullptr;
// Points at the same object as gMotionHardware once adopted. Neither pointer owns it, so the
// source must stay alive while motion runs.
MotionSource* gMotionManager = nullptr;
bool gMotionManagerTried = false;
bool gGyroUpdatesRunning = false;
float gGyroUpdateInterval = 1.0f / 30.0f;
bool gGyroscopeEnableFlag = false;

int gDeviceOrientation = 0;
bool gOrientationNotificationsOn = false;

int gPreviousActiveTouches = 0;
float gPreviousMean[2] = {0, 0};
// The button states the GUI was last told, so that only changes are queued as presses and
// releases.
bool gSentMouseButton[2] = {false, false};

bool IsEnded(int phase)
{
    return phase == kPhaseEnded || phase == kPhaseCancelled;
}

bool InUse(const TouchSlot& slot)
{
    return slot.touch != nullptr;
}

// Merges one event into the slots. Several events for a finger within a frame end up in one
// record: the deltas add up and the last position stands.
void ProcessTouchEvent(const PlatformTouchSet& changed, const PlatformTouchSet& all)
{
    const float scale = HostContentScale();
    const uint32_t frame = gTouchFrame;
    const float screenHeight = float(HostScreenHeightPixels());

    // An ended touch keeps its slot through the frame that shows its end. It is freed here, before
    // the search below, so that a new finger can take the slot.
    for (TouchSlot& slot : gSlots)
        if (slot.frameStamp < frame && (slot.touch == nullptr || IsEnded(slot.record.phase)))
            slot.touch = nullptr;

    for (const PlatformTouch* touch : changed)
    {
        if (touch == nullptr)
            continue;
        TouchSlot* slot = nullptr;
        // A slot whose touch ended in this frame, or whose end is held back, does not match. A new
        // press that arrives with the same touch object thus gets a slot of its own instead of
        // overwriting the end.
        for (TouchSlot& candidate : gSlots)
            if (candidate.touch == touch && candidate.deferredEnd == 0 &&
                (candidate.frameStamp < frame || !IsEnded(candidate.record.phase)))
            {
                slot = &candidate;
                break;
            }
        if (slot == nullptr)
        {
            for (TouchSlot& candidate : gSlots)
                if (candidate.touch == nullptr)
                {
                    slot = &candidate;
                    slot->touch = touch;
                    break;
                }
        }
        if (slot == nullptr)
            continue; // more fingers than slots

        TouchRecord& record = slot->record;
        const int phase = touch->phase;
        if (phase == kPhaseBegan)
        {
            slot->timestamp = float(touch->timestamp);
            record.deltaX = record.deltaY = record.deltaTime = 0.0f;
            record.tapCount = 0;
            record.phase = kPhaseBegan;
            slot->deferredEnd = 0;
            slot->deferredMove = false;
        }
        else if (slot->frameStamp < frame)
        {
            // The finger's first event in this frame: the sums of the last frame start over and
            // the new phase replaces the old one.
            record.deltaX = record.deltaY = record.deltaTime = 0.0f;
            record.tapCount = 0;
            record.phase = phase;
            slot->deferredEnd = 0;
            // The way it went in its first frame counts toward this one's.
            if (slot->deferredMove)
            {
                record.deltaX = slot->deferredX - record.positionX;
                record.deltaY = slot->deferredY - record.positionY;
                slot->deferredMove = false;
            }
        }
        else if (!IsEnded(phase))
        {
            // For a later event in the same frame a move outranks stationary, while began stays
            // began. An end does replace a move, but after a began it is held back, or the scripts
            // would never see the press.
            if (phase == kPhaseMoved && record.phase == kPhaseStationary)
                record.phase = kPhaseMoved;
        }
        else if (record.phase == kPhaseBegan)
            slot->deferredEnd = phase;
        else
            record.phase = phase;

        const float x = touch->x * scale;
        // View points count down from the top, the record's pixels up from the bottom. With a
        // height of 960 and a scale of 2, a touch at y 100 lands at 960 - 200 = 760.
        const float y = screenHeight - touch->y * scale;
        // A press that moves or lets go within the frame it began in begins
        // where it came down (a fast drag starts on what was pressed); the
        // rest shows in the next frame (UpdateTouchFrame).
        if (phase != kPhaseBegan && record.phase == kPhaseBegan && slot->frameStamp == frame)
        {
            slot->deferredMove = true;
            slot->deferredX = x;
            slot->deferredY = y;
            continue;
        }
        const float previousX = touch->previousX * scale;
        const float previousY = screenHeight - touch->previousY * scale;
        record.positionX = x;
        record.positionY = y;
        // Adds instead of assigning, so that two moves of 5 and 7 pixels in one frame give 12. A
        // finger going down the screen gives a negative y delta.
        record.deltaX += x - previousX;
        record.deltaY += y - previousY;

        record.tapCount = touch->tapCount;
        // The time since the finger's last recorded event. It is 0 for a began event, whose
        // timestamp was stored just above.
        const float elapsed = float(touch->timestamp) - slot->timestamp;
        if (elapsed > 0.0f)
            record.deltaTime += elapsed;
        if (record.deltaTime < 0.0f)
            record.deltaTime = 0.0f;
        slot->frameStamp = frame;
        slot->timestamp = touch->timestamp > 0.0 ? float(touch->timestamp) : 0.0f;
    }

    // A touch the platform dropped without ending it is cancelled.
    for (TouchSlot& slot : gSlots)
    {
        // Slots with a held-back end are left out: their touch may rightly be gone from the event,
        // and their end is still to be shown.
        if (!InUse(slot) || IsEnded(slot.record.phase) || slot.deferredEnd != 0)
            continue;
        bool present = false;
        for (const PlatformTouch* touch : all)
            if (touch == slot.touch)
            {
                present = true;
                break;
            }
        if (!present)
        {
            slot.record.phase = kPhaseCancelled;
            ReportMessage("Stale touch detected!", 0, __FILE__, __LINE__, kError);
        }
    }
}

// A pointer event at the emulated mouse (origin top left), pressed as hard
// as a touch is, clicked as often as the most tapped active touch.
InputEventRecord MouseEventFromInput(const InputManager& input)
{
    InputEventRecord event;
    // The input manager's y counts from the bottom and the GUI's from the top, hence the flip.
    event.mousePosition = Vector2f(input.GetMousePosition().x, float(HostScreenHeightPixels()) - input.GetMousePosition().y);
    event.pressure = 1.0f;
    event.clickCount = 1;
    const int active = GetActiveTouchCount();
    TouchRecord record;
    for (int i = 0; i < active && GetTouch(i, record); ++i)
        event.clickCount = std::max(event.clickCount, int(record.tapCount));
    return event;
}

// A press, or a release followed by a release far away from everything, so
// that no control stays under a pointer that has left the screen.
void SendMouseButtonEvent(const InputManager& input, int button, bool down)
{
    InputEventRecord event = MouseEventFromInput(input);
    event.button = button;
    event.type = down ? kGUIMouseDown : kGUIMouseUp;
    GUIEventRouterInstance().QueueEvent(event);
    if (down)
        return;
    InputEventRecord away = MouseEventFromInput(input);
    away.type = kGUIMouseUp;
    away.button = 0;
    away.mousePosition = Vector2f(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    GUIEventRouterInstance().QueueEvent(away);
}

// The number of fingers down decides the buttons: one finger holds button 0, two hold 0 and 1,
// three or more hold all three. It relies on UpdateTouchFrame having advanced the counter.
void EmulateMouseFromTouches()
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    const int active = GetActiveTouchCount();
    for (int button = 0; button < 3; ++button)
    {
        // A button is released only if a finger held it in the last frame. Buttons beyond both
        // counts are left as they are.
        if (button < active)
            input->SetMouseButton(button, true);
        else if (button < gPreviousActiveTouches)
            input->SetMouseButton(button, false);
    }
    gPreviousActiveTouches = active;

    // Counts ended touches too, so the mouse still reaches the place where the last finger let go.
    // Without touches the position stays where it was.
    const int count = GetTouchCount();
    if (count > 0)
    {
        float sum[2] = {0, 0};
        TouchRecord record;
        for (int i = 0; i < count; ++i)
            if (GetTouch(i, record))
            {
                sum[0] += record.positionX;
                sum[1] += record.positionY;
            }
        // The pointer is the centre of the listed touches: fingers at x 100 and 300 put it at 200.
        // A second finger coming down therefore moves it as well.
        const Vector2f mean(sum[0] / count, sum[1] / count);
        input->SetMousePosition(mean);
        input->SetMouseDelta(Vector3f(mean.x - gPreviousMean[0], mean.y - gPreviousMean[1], 0.0f));
        gPreviousMean[0] = mean.x;
        gPreviousMean[1] = mean.y;
    }

    // The GUI sees the emulated mouse as pointer events: a move (a drag while
    // a button is down), then the presses and releases of buttons 0 and 1.
    if (SqrMagnitude(Vector2f(input->GetMouseDelta().x, input->GetMouseDelta().y)) > 1e-6f)
    {
        // The limit is on the squared length, so movements up to 0.001 pixel send nothing.
        InputEventRecord event = MouseEventFromInput(*input);
        event.button = 0;
        event.type = input->GetMouseButton(0) ? kGUIMouseDrag : kGUIMouseMove;
        if (input->GetMouseButton(1))
        {
            event.type = kGUIMouseDrag;
            event.button |= 1;
        }
        GUIEventRouterInstance().QueueEvent(event);
    }
    for (int button = 0; button < 2; ++button)
    {
        const bool down = input->GetMouseButton(button);
        if (down != gSentMouseButton[button])
        {
            gSentMouseButton[button] = down;
            SendMouseButtonEvent(*input, button, down);
        }
    }
}

// The frame's touches, as the input manager hands them to the scripts.
void PublishTouches()
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    std::vector<Touch>& touches = input->GetTouches();
    // Cleared even when no touch follows, so the scripts do not see the last frame's touches
    // again.
    touches.clear();
    TouchRecord record;
    for (int i = 0; GetTouch(i, record); ++i)
    {
        Touch touch;
        touch.fingerId = record.fingerId;
        touch.position = Vector2f(record.positionX, record.positionY);
        touch.deltaPosition = Vector2f(record.deltaX, record.deltaY);
        touch.deltaTime = record.deltaTime;
        touch.tapCount = record.tapCount;
        touch.phase = record.phase;
        touches.push_back(touch);
    }
}
} // namespace

// The phase is taken from the PlatformTouch itself, so it must be set before the call; which of
// the four functions is called does not change the result.
void HostTouchesBegan(const PlatformTouchSet& changed, const PlatformTouchSet& all)
{
    ProcessTouchEvent(changed, all);
}

void HostTouchesMoved(const PlatformTouchSet& changed, const PlatformTouchSet& all)
{
    ProcessTouchEvent(changed, all);
}

void HostTouchesEnded(const PlatformTouchSet& changed, const PlatformTouchSet& all)
{
    ProcessTouchEvent(changed, all);
}

void HostTouchesCancelled(const PlatformTouchSet& changed, const PlatformTouchSet& all)
{
    ProcessTouchEvent(changed, all);
}

// Works in two passes. The first shows what was held back and stamps those slots, which keeps the
// second from turning them stationary.
void UpdateTouchFrame()
{
    const uint32_t frame = gTouchFrame;
    for (TouchSlot& slot : gSlots)
    {
        if (slot.frameStamp >= frame || !InUse(slot) || IsEnded(slot.record.phase))
            continue;
        if (slot.deferredMove)
        {
            slot.record.deltaX = slot.deferredX - slot.record.positionX;
            slot.record.deltaY = slot.deferredY - slot.record.positionY;
            slot.record.positionX = slot.deferredX;
            slot.record.positionY = slot.deferredY;
            // A tap that goes down and up within frame 5 is listed as began in 5 and, from here,
            // as ended in 6, at the place where it was let go.
            slot.record.phase = slot.deferredEnd != 0 ? slot.deferredEnd : kPhaseMoved;
            slot.deferredEnd = 0;
            slot.deferredMove = false;
            slot.frameStamp = frame;
        }
        else if (slot.deferredEnd == kPhaseEnded || slot.deferredEnd == kPhaseCancelled)
        {
            slot.record.phase = slot.deferredEnd;
            slot.deferredEnd = 0;
            slot.frameStamp = frame;
            slot.record.deltaX = slot.record.deltaY = 0.0f;
        }
    }
    for (TouchSlot& slot : gSlots)
    {
        if (slot.frameStamp >= frame || !InUse(slot) || IsEnded(slot.record.phase))
            continue;
        slot.frameStamp = frame;
        slot.record.phase = kPhaseStationary;
        slot.record.deltaX = slot.record.deltaY = 0.0f;
    }
    // Must come before the two calls below: they list slots whose stamp is one less than the
    // counter, and would otherwise see the previous frame.
    gTouchFrame = frame + 1;
    PublishTouches();
    EmulateMouseFromTouches();
}

int GetTouchCount()
{
    int count = 0;
    for (const TouchSlot& slot : gSlots)
        if (InUse(slot) && slot.frameStamp + 1 == gTouchFrame)
            ++count;
    return count;
}

// The index runs over the listed touches in slot order and is not a finger id: with only slots 0
// and 2 listed, index 1 gives finger 2. On false, out is left unchanged.
bool GetTouch(int index, TouchRecord& out)
{
    if (index < 0)
        return false;
    for (const TouchSlot& slot : gSlots)
    {
        if (!InUse(slot) || slot.frameStamp + 1 != gTouchFrame)
            continue;
        if (index-- == 0)
        {
            out = slot.record;
            return true;
        }
    }
    return false;
}

// Looks at no stamp, so a finger that came down after the last UpdateTouchFrame already counts
// here, though GetTouchCount does not list it yet.
int GetActiveTouchCount()
{
    int count = 0;
    for (const TouchSlot& slot : gSlots)
        if (InUse(slot) && !IsEnded(slot.record.phase))
            ++count;
    return count;
}

uint32_t GetTouchFrameCounter()
{
    return gTouchFrame;
}

void HostAccelerometerSample(float x, float y, float z, double timestamp)
{
    Mutex::AutoLock lock(gAccelerationLock);
    // The first sample after the counter moved starts a new list. Without new samples the old list
    // and the last values stay readable.
    if (gLastAccelerationFrame != gTouchFrame)
    {
        gAccelerationEvents.clear();
        gLastAcceleration[0] = gLastAcceleration[1] = gLastAcceleration[2] = 0.0f;
    }
    AccelerationEvent event = {x, y, z, gLastAccelerationTime > 0.0 ? float(timestamp - gLastAccelerationTime) : 0.0f};
    gAccelerationEvents.push_back(event);
    gLastAcceleration[0] = x;
    gLastAcceleration[1] = y;
    gLastAcceleration[2] = z;
    gLastAccelerationTime = timestamp;
    gLastAccelerationFrame = gTouchFrame;
}

void GetLastAcceleration(float& x, float& y, float& z)
{
    Mutex::AutoLock lock(gAccelerationLock);
    x = gLastAcceleration[0];
    y = gLastAcceleration[1];
    z = gLastAcceleration[2];
}

int GetAccelerationEventCount()
{
    Mutex::AutoLock lock(gAccelerationLock);
    return int(gAccelerationEvents.size());
}

bool GetAccelerationEvent(int index, AccelerationEvent& out)
{
    Mutex::AutoLock lock(gAccelerationLock);
    // The list can change between GetAccelerationEventCount and this call, so the index is checked
    // again under the same lock that covers the copy.
    if (index < 0 || index >= int(gAccelerationEvents.size()))
        return false;
    out = gAccelerationEvents[index];
    return true;
}

void SetMotionHardware(MotionSource* source)
{
    gMotionHardware = source;
}

void HostSampleMotion()
{
    if (gMotionManager == nullptr || !gGyroUpdatesRunning)
    {
        // While updates are off readers get the rest state, not the last sample.
        gMotion = kIdentityMotion;
        return;
    }
    const MotionSource& source = *gMotionManager;
    // Starts from the rest state, so that a source without device motion leaves gravity and
    // acceleration at zero and the attitude without rotation.
    MotionRecord motion = kIdentityMotion;
    for (int i = 0; i < 3; ++i)
        motion.rotationRate[i] = source.hasGyroscope ? float(source.rotationRate[i]) : 0.0f;
    if (source.hasDeviceMotion)
    {
        for (int i = 0; i < 3; ++i)
        {
            motion.gravity[i] = float(source.gravity[i]);
            motion.unbiasedRotationRate[i] = float(source.rotationRate[i]);
            motion.userAcceleration[i] = float(source.userAcceleration[i]);
        }
        for (int i = 0; i < 4; ++i)
            motion.attitude[i] = float(source.attitude[i]);
    }
    gMotion = motion;
}

const MotionRecord& GetMotionRecord()
{
    return gMotion;
}

void HostStartMotion()
{
    if (gMotionManager == nullptr && !gMotionManagerTried)
    {
        // Without a gyroscope the manager is dropped again and none is kept.
        if (gMotionHardware != nullptr && gMotionHardware->hasGyroscope)
            gMotionManager = gMotionHardware;
        // The hardware is looked up only once. Later calls just switch the updates on, if a
        // manager was kept.
        gMotionManagerTried = true;
    }
    HostStartGyroUpdates();
}

void HostStartGyroUpdates()
{
    if (gMotionManager != nullptr)
        gGyroUpdatesRunning = true;
}

void HostStopMotion()
{
    gGyroUpdatesRunning = false;
    gMotionManager = nullptr;
}

// Switching off keeps the manager, so switching on again resumes the updates. HostStopMotion also
// lets go of the manager.
void HostSetGyroEnabled(bool enabled)
{
    if (enabled)
        HostStartMotion();
    else if (gMotionManager != nullptr)
        gGyroUpdatesRunning = false;
}

bool IsMotionManagerRunning()
{
    return gMotionManager != nullptr && gGyroUpdatesRunning;
}

float GetGyroUpdateInterval()
{
    return gGyroUpdateInterval;
}

void SetGyroUpdateInterval(float seconds)
{
    gGyroUpdateInterval = seconds;
}

void SetGyroscopeEnableFlag(bool enabled)
{
    gGyroscopeEnableFlag = enabled;
}

bool GetGyroscopeEnableFlag()
{
    return gGyroscopeEnableFlag;
}

int GetDeviceOrientation()
{
    gOrientationNotificationsOn = true;
    return gDeviceOrientation;
}

void SetDeviceOrientation(int orientation)
{
    gDeviceOrientation = orientation;
}

namespace
{
void ClearSlotsAndSamples()
{
    for (int i = 0; i < kMaxTouchSlots; ++i)
    {
        TouchSlot& slot = gSlots[i];
        slot = TouchSlot();
        // Touch events never write the finger id, so it has to be set here.
        slot.record.fingerId = i;
        // A zeroed record would read as began, so an ended phase is set explicitly.
        slot.record.phase = kPhaseCancelled;
        slot.touch = nullptr;
        slot.frameStamp = 0;
        slot.deferredEnd = 0;
    }
    Mutex::AutoLock lock(gAccelerationLock);
    gAccelerationEvents.clear();
    gLastAcceleration[0] = gLastAcceleration[1] = gLastAcceleration[2] = 0.0f;
    gLastAccelerationTime = -1.0;
    gPreviousActiveTouches = 0;
    gPreviousMean[0] = gPreviousMean[1] = 0.0f;
    gSentMouseButton[0] = gSentMouseButton[1] = false;
}
} // namespace

void ResetInputState()
{
    // Starting at 1 makes the slots' stamp of 0 older than the current frame, so a finger's first
    // event is handled as the first of its frame. The motion state is not reset here.
    gTouchFrame = 1;
    ClearSlotsAndSamples();
}

void ShutdownInputState()
{
    ClearSlotsAndSamples();
    gOrientationNotificationsOn = false;
}
