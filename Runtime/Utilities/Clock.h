#pragma once

// Seconds of a monotonic clock as a double, counted from the first reading
// (which therefore returns about 0). Safe to call from any thread.
//
// Everything the engine times by (game time, timers, input and movie clocks,
// web-request progress, the recorded audio) reads this clock. A headless run
// makes it virtual: from StartVirtualMonotonicClock on it stands still
// between the run loop's display ticks and moves only by what the run loop
// advances it, so such a run plays the same way however fast the machine is.
double MonotonicSeconds();

// The machine's own monotonic clock, never virtual: for measuring the
// machine itself (how many frames a second it ran).
double MachineMonotonicSeconds();

// From now on MonotonicSeconds reads the virtual clock, which starts at the
// current reading. Stopping it lets the clock run on from the virtual
// reading, never backwards.
void StartVirtualMonotonicClock();
void StopVirtualMonotonicClock();
bool IsMonotonicClockVirtual();
// Moves the virtual clock to `seconds` (of MonotonicSeconds); a reading
// earlier than the current one changes nothing.
void AdvanceVirtualMonotonicClock(double seconds);

// Tests drive the clock: while an override is set MonotonicSeconds returns it
// (virtual or not).
void SetMonotonicSecondsOverride(double seconds);
void ClearMonotonicSecondsOverride();
