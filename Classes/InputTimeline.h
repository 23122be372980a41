#pragma once

// A scripted input timeline: what a player would do with the device, for runs
// without a window (tests, headless captures); docs/InputTimeline.md
// describes it for users, with an example. One event per line:
//
//   WHEN KIND ARGUMENTS...
//
// WHEN is a display-link tick (an integer, 0 = the first tick; the event is
// delivered in the run-loop drain before that tick's frame) or a time in
// seconds since the run loop started, written with a trailing "s" ("1.5s").
// Blank lines and lines starting with "#" are ignored. Kinds:
//
//   down ID X Y        finger ID (0-31) touches the view at (X, Y) points,
//                      origin at the top left
//   move ID X Y        the finger moves
//   up ID X Y          the finger lifts
//   cancel ID          the platform cancels the finger's touch
//   tap ID X Y         down and up at once (both reach the engine in one frame)
//   accel X Y Z        an accelerometer sample (g)
//   rotate CODE        the device turns to orientation CODE (1-4)
//   orientation CODE   the scripts request screen orientation CODE (0-5)
//   resign             the application resigns active (pause)
//   activate           the application becomes active again
//   memory-warning     the system warns about memory
//   text WORDS...      the keyboard's text control now holds WORDS
//   done               the keyboard's Done button
//   keyboard-cancel    the player puts the keyboard away without Done
//   keyboard-frame X Y W H  the platform keyboard's frame moves (view points;
//                      at or below the view's bottom it has left the screen)
//   location LAT LON ALT HACC VACC
//   heading MAGNETIC TRUE X Y Z
//   location-fail      the location source failed
//   message OBJECT METHOD [int N | float F | string WORDS...]
//                      a native message to a script method
//   quit               the scripts' quit request
//   remote-notification JSON...   a remote notification's payload arrives
//   local-notification JSON...    a local notification arrives
//   device-token HEX   the device registered for remote notifications
//   registration-failed WORDS...  the registration failed with that description
//   open-url URL                  another application opened the URL with this one
//   gamecenter-close   the player closes the Game Center screen shown
//                      (JSON and WORDS are joined by single spaces)
//   device-lost        the drawable is lost: frames skip rendering until the
//                      device's invalid-state handling recovers it
//   key-down CODE      a key goes down (CODE as the scripts' key codes, 1-569;
//   key-up CODE        27 is Escape, the back gesture) or comes up
//
// Events with the same WHEN keep their order in the file. A parse error names
// the file and line ("input.txt:4: unknown event 'tapp'"). Numbers are whole
// decimal words (no trailing characters, nothing infinite or out of range);
// ticks go up to kMaxTimelineTick, times up to kMaxTimelineSeconds, and the
// file is a regular file of at most kMaxTimelineBytes.

#include <initializer_list>
#include <string>
#include <vector>

enum
{
    kMaxTimelineBytes = 4 * 1024 * 1024,
    kMaxTimelineTick = 1000000000
};
const double kMaxTimelineSeconds = 1e9;

struct TimelineEvent
{
    int line = 0;
    int tick = -1;       // -1 when the event is timed
    double time = 0.0;   // seconds, when tick is -1
    std::string kind;
    std::vector<float> numbers;
    std::vector<std::string> words;
};

// An event of one kind and its numbers, as the shell's own input sources
// (the window, the mouse's pinch, a walkthrough) hand theirs over.
inline TimelineEvent MakeTimelineEvent(const char* kind, std::initializer_list<float> numbers)
{
    TimelineEvent event;
    event.kind = kind;
    event.numbers = numbers;
    return event;
}

// A finger's touch ("down", "move", "up", "cancel") at view points.
inline TimelineEvent MakeTouchEvent(const char* kind, int finger, float x, float y)
{
    return MakeTimelineEvent(kind, {float(finger), x, y});
}

class InputTimeline
{
public:
    // False with `error` set; the timeline is then empty.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // The events due by the tick or time, in order; each is handed out once.
    std::vector<TimelineEvent> TakeDue(int tick, double seconds);
    bool IsFinished() const { return m_Next >= m_Events.size(); }
    const std::vector<TimelineEvent>& GetEvents() const { return m_Events; }

private:
    std::vector<TimelineEvent> m_Events;
    std::vector<bool> m_Taken;
    size_t m_Next = 0;
};
