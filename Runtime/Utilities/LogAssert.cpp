#include "Runtime/Utilities/LogAssert.h"

#include "Runtime/Utilities/MainThreadID.h"
#include "Runtime/Utilities/Word.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::atomic<LogCallback> gLogCallback{nullptr};
std::atomic<bool> gLogCallbackThreaded{false};
std::atomic<ReportMessageHook> gReportHook{nullptr};
std::atomic<LogListener> gLogListener{nullptr};

// Set while the thread is inside PrintReportedMessage: a message reported
// from within the log callback (or the console print) is dropped instead of
// recursing.
thread_local bool tInsidePrint = false;

void WriteToConsole(const char* text)
{
    fputs(text, stdout);
    fflush(stdout);
}

// Standard error as another file than standard output (a log kept apart
// from a caller that reads what failed). On one terminal or one pipe an
// error is written once.
bool ErrorOutputIsApart()
{
    struct stat out, err;
    if (fstat(STDERR_FILENO, &err) != 0)
        return false;
    return fstat(STDOUT_FILENO, &out) != 0 || out.st_dev != err.st_dev || out.st_ino != err.st_ino;
}

// An error goes to the console's log with every other line, and to standard
// error as well where that is read apart.
void WriteErrorToConsole(const char* text)
{
    WriteToConsole(text);
    if (ErrorOutputIsApart())
        fputs(text, stderr);
}
}

LogType LogTypeForMode(int mode)
{
    if (mode & kScriptingException)
        return LogType_Exception;
    if (mode & (kError | kFatal | kAssetImportError | kScriptingError | kScriptCompileError | kStickyError))
        return LogType_Error;
    if (mode & kAssert)
        return LogType_Assert;
    if (mode & (kAssetImportWarning | kScriptingWarning | kScriptCompileWarning))
        return LogType_Warning;
    return LogType_Log;
}

void SetLogCallback(LogCallback callback, bool threaded)
{
    // The flag goes first so a thread that sees the new callback never sees a
    // stale flag that would let it call a main-thread-only callback.
    gLogCallbackThreaded = threaded;
    gLogCallback = callback;
}

LogCallback GetLogCallback()
{
    return gLogCallback;
}

bool GetLogCallbackThreaded()
{
    return gLogCallbackThreaded;
}

ReportMessageHook SetReportMessageHook(ReportMessageHook hook)
{
    return gReportHook.exchange(hook);
}

void SetLogListener(LogListener listener)
{
    gLogListener = listener;
}

namespace
{
// A source file as the tree names it: the build writes it relative to its
// own folder ("../Runtime/...") when a compiler cache rewrites the paths it
// is given; the steps up to the tree's root are dropped.
const char* SourcePathInTree(const char* file)
{
    if (file == nullptr)
        return "";
    while (file[0] == '.' && (file[1] == '/' || (file[1] == '.' && file[2] == '/')))
        file += file[1] == '/' ? 2 : 3;
    return file;
}
}

void PrintReportedMessage(const char* message, const char* stackTrace, const char* rawStackTrace,
                          int errorNum, const char* file, int line, int mode,
                          int instanceID, int identifier)
{
    if (tInsidePrint)
        return;
    struct Guard
    {
        Guard() { tInsidePrint = true; }
        ~Guard() { tInsidePrint = false; }
    } guard;

    if (message == nullptr)
        message = "";
    if (stackTrace == nullptr)
        stackTrace = "";

    LogCallback callback = gLogCallback;
    if (callback != nullptr && (gLogCallbackThreaded || pthread_equal(pthread_self(), GetMainThreadID()) != 0))
        callback(message, stackTrace, LogTypeForMode(mode));
    if (LogListener listener = gLogListener)
        listener(message, LogTypeForMode(mode));

    std::string text = message;
    if (stackTrace[0] != '\0')
    {
        text += '\n';
        text += stackTrace;
    }
    // The message is passed as an argument, never as the format, so a '%' in
    // it is printed as it is and the text is not cut at the format buffer.
    std::string site = Format(" (Filename: %s Line: %li)\n", SourcePathInTree(file), (long)line);
    const LogType type = LogTypeForMode(mode);
    if (type == LogType_Error || type == LogType_Exception || type == LogType_Assert)
        WriteErrorToConsole((text + site).c_str());
    else
        WriteToConsole((text + site).c_str());
}

void ReportMessageWithStack(const char* message, const char* stackTrace, const char* rawStackTrace, const char* file,
                            int line, int mode, int instanceID)
{
    if (message == nullptr)
        message = "";
    if (stackTrace == nullptr)
        stackTrace = "";
    if (ReportMessageHook hook = gReportHook)
    {
        std::string text = message;
        if (stackTrace[0] != '\0')
            text = text + "\n" + stackTrace;
        LogEntry entry{text, 0, file ? file : "", line, mode, instanceID, 0};
        if (hook(entry))
            return;
    }
    PrintReportedMessage(message, stackTrace, rawStackTrace, 0, file, line, mode, instanceID, 0);
}

void ReportMessage(const char* text, int errorNum, const char* file, int line, int mode,
                   int instanceID, int identifier)
{
    if (text == nullptr)
        text = "";

    bool consumed = false;
    if (ReportMessageHook hook = gReportHook)
    {
        LogEntry entry{text, errorNum, file ? file : "", line, mode, instanceID, identifier};
        consumed = hook(entry);
    }
    if (!consumed)
        PrintReportedMessage(text, "", "", errorNum, file, line, mode, instanceID, identifier);

    if (mode & kFatal)
        std::abort();
}

void ReportMessageString(const std::string& text, int errorNum, const char* file, int line, int mode,
                         int instanceID, int identifier)
{
    ReportMessage(text.c_str(), errorNum, file, line, mode, instanceID, identifier);
}

void ConsolePrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    WriteToConsole(text.c_str());
}

namespace
{
std::atomic<bool> gVerboseConsole(false);
}

void SetVerboseConsole(bool verbose)
{
    gVerboseConsole = verbose;
}

bool IsVerboseConsole()
{
    return gVerboseConsole;
}

void VerbosePrintf(const char* format, ...)
{
    if (!gVerboseConsole)
        return;
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    WriteToConsole(text.c_str());
}

void PrintConsoleLines(const char* text)
{
    if (text == nullptr)
        return;
    const char* p = text;
    while (*p == '\r' || *p == '\n')
        ++p;
    while (*p != '\0')
    {
        const char* end = p + strcspn(p, "\r\n");
        std::string lineText(p, end - p);
        lineText += '\n';
        WriteToConsole(lineText.c_str());
        if (*end == '\r' && end[1] == '\n')
            ++end;
        p = (*end != '\0') ? end + 1 : end;
    }
}
