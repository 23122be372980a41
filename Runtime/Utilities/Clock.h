#pragma once

// Seconds of a monotonic clock as a double, counted from the first reading
// (which therefore returns about 0). Safe to call from any thread.
double MonotonicSeconds();

// Tests drive the clock: while an override is set MonotonicSeconds returns it.
void SetMonotonicSecondsOverride(double seconds);
void ClearMonotonicSecondsOverride();
