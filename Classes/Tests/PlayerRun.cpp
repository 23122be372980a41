/*
 * Runs the player for a test and reads back what it leaves behind. Short runs go through a shell
 * command and return once the program has ended, while programs that must live beside the test are
 * spawned by ChildProcess, which takes in output only during WaitForOutput. The text helpers
 * search that output, and the picture and sound helpers turn files into values a test can compare.
 * Stop and Kill leave the pipe open, so a program's last words can still be read after it has
 * ended.
 */
#include "Classes/Tests/PlayerRun.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

PlayerRunResult RunPlayer(const TempFolder& folder, const std::string& arguments, const std::string& environment)
{
    // The environment stands directly before the program, so it may be assignments or a wrapping
    // command such as "env -u NAME". The arguments go in unquoted: the shell splits them, and a
    // caller quotes what must stay one word.
    return RunCommand("ORDEL_USER_FOLDER=" + (folder / "user") + " " + environment + " " + ORDEL_PLAYER + " " + arguments);
}

PlayerRunResult RunWatchedPlayer(const TempFolder& folder, const std::string& watchdog, const std::string& arguments)
{
    return RunCommand("ORDEL_USER_FOLDER=" + (folder / "user") + " bash " + watchdog + " 180 " + ORDEL_PLAYER + " " +
                      arguments);
}

std::string WriteTextFile(const TempFolder& folder, const std::string& name, const std::string& text)
{
    const std::string path = folder / name;
    // The temporary stream is closed at the end of this statement, so the text is on file before a
    // player is started with the path. Folders inside the name must exist already.
    std::ofstream(path) << text;
    return path;
}

std::string CopyLevelIntoBundle(const TempFolder& folder, const std::string& dataFolder)
{
    const std::string bundle = folder / "bundle";
    CreateDirectoryRecursive(bundle);
    // The copy gets the name Data only while the bundle has no such folder; cp -R into an existing
    // one would nest the level inside it.
    const CommandResult copy = RunCommand("cp -R '" + dataFolder + "' '" + bundle + "/Data'");
    return copy.status == 0 ? bundle : std::string();
}

int CountOccurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    // Moves on by one character, so overlapping matches count too: "aa" occurs twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

std::string MissingInOrder(const std::string& text, const std::vector<const char*>& lines)
{
    size_t at = 0;
    for (const char* line : lines)
    {
        // The search resumes at the start of the last match, not behind it, so two equal lines in
        // a row are both satisfied by one occurrence.
        at = text.find(line, at);
        if (at == std::string::npos)
            return line;
    }
    return std::string();
}

bool LoadFrame(const std::string& path, Frame& frame)
{
    std::string bytes;
    if (!ReadStringFromFile(&bytes, path))
        return false;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    // Must be set before the buffer is sized: PNG_IMAGE_SIZE depends on the format, and RGBA gives
    // the four bytes per pixel that Frame::At counts on.
    image.format = PNG_FORMAT_RGBA;
    frame.width = int(image.width);
    frame.height = int(image.height);
    frame.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr) != 0;
}

bool SaveFrame(const std::string& path, const Frame& frame)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(frame.width);
    image.height = png_uint_32(frame.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, frame.rgba.data(), 0, nullptr) != 0;
}

bool Near(const Pixel& a, const Pixel& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int CountNear(const Frame& frame, int x, int y, int half, const Pixel& colour, int tolerance)
{
    int count = 0;
    // The far edges are left out: half 2 around 10 covers 8 to 11, so at most 16 pixels count, and
    // fewer where the square leaves the picture.
    for (int py = y - half; py < y + half; ++py)
        for (int px = x - half; px < x + half; ++px)
            if (px >= 0 && py >= 0 && px < frame.width && py < frame.height)
                count += Near(frame.At(px, py), colour, tolerance);
    return count;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    // The program's progress marks go to a file of its own (the player marks it on its display ticks).
    char progress[] = "/tmp/ordel-progress-XXXXXX";
    // mkstemp creates the file, so its time stamp already serves as a first mark. If it fails,
    // only new output counts as progress.
    const int progressFd = mkstemp(progress);
    if (progressFd >= 0)
    {
        close(progressFd);
        m_ProgressFile = progress;
    }
    std::vector<std::string> env = environment;
    if (!m_ProgressFile.empty())
        env.push_back("ORDEL_PROGRESS_FILE=" + m_ProgressFile);
    // The inherited variables come after the test's own, so a look-up that takes the first match
    // finds the test's value.
    for (char** e = environ; *e != nullptr; ++e)
        env.push_back(*e);
    // These arrays point into the strings of argv and env, so env must be complete by now: another
    // push_back could move its strings.
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // Ctrl-C and a hang-up reach the program as they would from a terminal,
    // even where the test itself was started ignoring them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data()) == 0)
        m_Pid = pid;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // With the write end still open here, the read end would never report the end of the output.
    close(pipeFds[1]);
    m_Out = pipeFds[0];
}

ChildProcess::~ChildProcess()
{
    // The program ends before its pipe closes and its progress file goes, so it never writes to a
    // pipe without a reader.
    Stop();
    if (m_Out >= 0)
        close(m_Out);
    if (!m_ProgressFile.empty())
        unlink(m_ProgressFile.c_str());
}

namespace
{
// Seconds on the file system's clock, which stamps the progress marks.
double WallSeconds()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
} // namespace

double ChildProcess::LastMark() const
{
    struct stat info;
    if (m_ProgressFile.empty() || stat(m_ProgressFile.c_str(), &info) != 0)
        return 0.0;
    return double(info.st_mtim.tv_sec) + double(info.st_mtim.tv_nsec) * 1e-9;
}

bool ChildProcess::WaitForOutput(const std::string& text, double seconds, size_t from)
{
    // Moved on by every read and every mark: only a program that shows
    // nothing for `seconds` runs out of it.
    double lastProgress = WallSeconds();
    while (m_Output.find(text, from) == std::string::npos)
    {
        if (m_Out < 0)
            return false;
        lastProgress = std::max(lastProgress, LastMark());
        // With 15 seconds allowed and the last progress 3 seconds ago, 12 are left and poll waits
        // 1001 ms; with 0.25 left it waits 251 ms. The added millisecond keeps a tiny rest from
        // becoming a wait of zero.
        const double left = lastProgress + seconds - WallSeconds();
        if (left <= 0)
            return false;
        // Looked at again at least once a second, for the marks.
        pollfd fd = {m_Out, POLLIN, 0};
        if (poll(&fd, 1, int(std::min(left, 1.0) * 1000) + 1) <= 0)
            continue;
        char buffer[4096];
        const ssize_t read = ::read(m_Out, buffer, sizeof(buffer));
        if (read <= 0)
            return m_Output.find(text, from) != std::string::npos;
        m_Output.append(buffer, size_t(read));
        lastProgress = WallSeconds();
    }
    return true;
}

int ChildProcess::Stop(int signal)
{
    if (m_Pid <= 0)
        return -1;
    kill(m_Pid, signal);
    int status = 0;
    for (int i = 0; i < 50; ++i)
    {
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        {
            // Forgetting the reaped process keeps a later Stop or the destructor from signalling a
            // process that has been given the same number.
            m_Pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        usleep(100000);
    }
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, nullptr, 0);
    m_Pid = -1;
    return -1;
}

void ChildProcess::Kill()
{
    if (m_Pid <= 0)
        return;
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, nullptr, 0);
    m_Pid = -1;
}

// Only the display number reaches the pipe: the server's own messages (a
// display number in use by a server started beside it, say) would come first.
VirtualXServer::VirtualXServer(const std::string& screen)
    : m_Server({"sh", "-c", "exec Xvfb -displayfd 3 -screen 0 " + screen + " -nolisten tcp 3>&1 >/dev/null 2>&1"}, {})
{
    // The newline shows that the whole number has arrived, even if it came in pieces: "99\n"
    // becomes ":99".
    if (m_Server.WaitForOutput("\n", 15.0))
        m_Display = ":" + m_Server.Output().substr(0, m_Server.Output().find('\n'));
}

// The 16-bit samples of a PCM WAV file's data chunk, and its channel count.
bool LoadWav(const std::string& path, std::vector<short>& samples, int& channels)
{
    std::string bytes;
    if (!ReadStringFromFile(&bytes, path) || bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0)
        return false;
    // With the format chunk first, its body starts at 12 + 8 = 20 and the channel count follows
    // the two-byte format code, at 22.
    channels = (unsigned char)bytes[22];
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const size_t size = size_t((unsigned char)bytes[at + 4]) | size_t((unsigned char)bytes[at + 5]) << 8 |
                            size_t((unsigned char)bytes[at + 6]) << 16 | size_t((unsigned char)bytes[at + 7]) << 24;
        if (bytes.compare(at, 4, "data") == 0)
        {
            // A stated size beyond the end of the file is cut to the bytes present, and an odd
            // last byte is dropped.
            const size_t count = std::min(size, bytes.size() - at - 8) / 2;
            samples.resize(count);
            memcpy(samples.data(), bytes.data() + at + 8, count * 2);
            return true;
        }
        // Steps over the eight header bytes and the body: a chunk at 12 with size 16 leads to 36.
        at += 8 + size;
    }
    return false;
}
