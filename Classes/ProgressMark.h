#pragma once

#include <string>

// The player's sign of life for a watchdog (Tools/run-watched.sh): on a
// display tick, at most once a second of the machine's time, the file's
// modification time is set to now. A run that still draws frames on a busy
// machine is so told from one that hangs. Steady ticks allocate nothing.
class ProgressMark
{
public:
    // No mark when `path` is empty; a file that cannot be opened is said once.
    explicit ProgressMark(const std::string& path);
    ~ProgressMark();
    ProgressMark(const ProgressMark&) = delete;
    ProgressMark& operator=(const ProgressMark&) = delete;

    void Tick(double machineSeconds);

private:
    int m_File = -1;
    double m_LastMark = -1.0e300;
};
