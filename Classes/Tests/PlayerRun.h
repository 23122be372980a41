#pragma once

// Test support for running the player program as a user runs it: each run
// gets a folder of its own (preferences, documents, frames, timelines), so
// tests in parallel processes, and a run after an earlier one, never see
// another run's files.

#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <signal.h>

#include <string>
#include <vector>

// The exit status (-1 when the player did not exit normally) and standard
// output and error together.
typedef CommandResult PlayerRunResult;

// Runs "<environment> OrdelPlayer <arguments>" with the run's user folder
// (ORDEL_USER_FOLDER) inside `folder`.
PlayerRunResult RunPlayer(const TempFolder& folder, const std::string& arguments, const std::string& environment = "");

// RunPlayer under the test runs' watchdog (`watchdog`: Tools/run-watched.sh),
// for a long run: one that draws no frame for three minutes is stuck and
// fails with its threads' stacks in the output (status 124), one that is
// only slow on a busy machine is left to finish.
PlayerRunResult RunWatchedPlayer(const TempFolder& folder, const std::string& watchdog, const std::string& arguments);

// Writes a text file into the folder; its path.
std::string WriteTextFile(const TempFolder& folder, const std::string& name, const std::string& text);

// A copy of a built level's data folder as "<folder>/bundle/Data"; the bundle's
// path, empty when the copy failed.
std::string CopyLevelIntoBundle(const TempFolder& folder, const std::string& dataFolder);

// How many times the line occurs in the text.
int CountOccurrences(const std::string& text, const std::string& what);

// The first of `lines` that does not follow the ones before it in `text`;
// empty when all stand there in order.
std::string MissingInOrder(const std::string& text, const std::vector<const char*>& lines);

struct Pixel
{
    int r, g, b;
};

// A PNG picture, top row first.
struct Frame
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    Pixel At(int x, int y) const
    {
        const unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

bool LoadFrame(const std::string& path, Frame& frame);
bool SaveFrame(const std::string& path, const Frame& frame);
bool Near(const Pixel& a, const Pixel& b, int tolerance);
// Pixels of the square of half size `half` around (x, y) that are near the colour.
int CountNear(const Frame& frame, int x, int y, int half, const Pixel& colour, int tolerance);

// A program running beside the test, its standard output (and error) read
// through a pipe; killed when the object goes away.
class ChildProcess
{
public:
    // argv[0] is looked up on PATH; `environment` holds extra NAME=VALUE entries.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    ~ChildProcess();

    bool IsRunning() const { return m_Pid > 0; }
    // Reads until the output holds `text` (true), or until the output ends
    // or the program has shown no progress for `seconds` (false). Progress
    // is new output or a display tick the player marks (ORDEL_PROGRESS_FILE
    // is set for it), so a program that is only slow on a busy machine is
    // waited for and a stuck one is not. With `from`, the text is looked for
    // in the output from that offset on.
    bool WaitForOutput(const std::string& text, double seconds, size_t from = 0);
    const std::string& Output() const { return m_Output; }
    // Ends the program (`signal`, then SIGKILL after five seconds) and reaps
    // it; its exit status, -1 when it did not exit by itself.
    int Stop(int signal = SIGTERM);
    // Kills the program at once (SIGKILL), as a crash or the system would, and reaps it.
    void Kill();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

private:
    // When the program last showed progress on the file it marks.
    double LastMark() const;

    int m_Pid = -1;
    int m_Out = -1;
    std::string m_Output;
    std::string m_ProgressFile;
};

// A virtual X server of its own (Xvfb) for windowed runs, on a display
// number it finds free; stopped when the object goes away.
class VirtualXServer
{
public:
    // `screen` as Xvfb has it: "WIDTHxHEIGHTxDEPTH".
    explicit VirtualXServer(const std::string& screen);
    // ":N"; empty when no server could be started.
    const std::string& Display() const { return m_Display; }

private:
    ChildProcess m_Server;
    std::string m_Display;
};

// The 16-bit samples of a PCM WAV file's data chunk (frames interleaved),
// and its channel count; false when it is no such file.
bool LoadWav(const std::string& path, std::vector<short>& samples, int& channels);
