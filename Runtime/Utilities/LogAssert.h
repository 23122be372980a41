#pragma once

// The engine's single message channel: every error, warning and log line goes
// through ReportMessage, is handed to the installed log callback and printed on
// the console as "<message> (Filename: <file> Line: <line>)".

#include <string>

// Mode flags of a reported message. Several may be combined; LogTypeForMode
// maps a combination to the LogType a log callback receives.
enum LogMessageFlags
{
    kError                 = 1 << 0,
    kAssert                = 1 << 1,
    kLog                   = 1 << 2,
    kFatal                 = 1 << 4,
    kAssetImportError      = 1 << 6,
    kAssetImportWarning    = 1 << 7,
    kScriptingError        = 1 << 8,
    kScriptingWarning      = 1 << 9,
    kScriptingLog          = 1 << 10,
    kScriptCompileError    = 1 << 11,
    kScriptCompileWarning  = 1 << 12,
    kStickyError           = 1 << 13,
    kMayIgnoreLineNumber   = 1 << 14,
    kReportBug             = 1 << 15,
    kDisplayPreviousErrorInStatusBar = 1 << 16,
    kScriptingException    = 1 << 17,
};

enum LogType
{
    LogType_Error = 0,
    LogType_Assert = 1,
    LogType_Warning = 2,
    LogType_Log = 3,
    LogType_Exception = 4,
};

// Checked in this order: 0x20000 gives 4, any of 0x2951 gives 0, 0x4 gives 1,
// any of 0x1280 gives 2; none of them gives 3.
LogType LogTypeForMode(int mode);

// The single log callback: (message text, stack-trace text, log type).
typedef void (*LogCallback)(const std::string& condition, const std::string& stackTrace, int type);

// Installs the log callback (null removes it). Unless `threaded` is set the
// callback is only called for messages reported on the main thread.
void SetLogCallback(LogCallback callback, bool threaded = false);
LogCallback GetLogCallback();
bool GetLogCallbackThreaded();

// Logs one message. A message whose mode has kFatal set ends the process after
// it has been printed.
void ReportMessage(const char* text, int errorNum, const char* file, int line, int mode,
                   int instanceID = 0, int identifier = 0);
void ReportMessageString(const std::string& text, int errorNum, const char* file, int line, int mode,
                         int instanceID = 0, int identifier = 0);

// Logs one message with its stack trace (a script exception): the report
// hook sees the message and the trace as one text, as the console shows it.
void ReportMessageWithStack(const char* message, const char* stackTrace, const char* rawStackTrace, const char* file,
                            int line, int mode, int instanceID);

// The printing step of ReportMessage. Drops the message when the calling
// thread is already inside it.
void PrintReportedMessage(const char* message, const char* stackTrace, const char* rawStackTrace,
                          int errorNum, const char* file, int line, int mode,
                          int instanceID, int identifier);

// One reported message as a report hook sees it.
struct LogEntry
{
    std::string message;
    int errorNum;
    std::string file;
    int line;
    int mode;
    int instanceID;
    int identifier;
};

// A report hook sees every message ReportMessage receives, from any thread,
// before it is printed. When it returns true the message counts as consumed
// and is neither passed to the log callback nor printed. The player installs
// none; tests use it to capture messages (see Tests/LogCapture.h).
typedef bool (*ReportMessageHook)(const LogEntry& entry);
ReportMessageHook SetReportMessageHook(ReportMessageHook hook); // returns the previous hook

// A log listener sees every message as it is printed, script exceptions
// included, from any thread, with its log type; it must not log. The player
// installs one while it plays a walkthrough.
typedef void (*LogListener)(const char* message, int type);
void SetLogListener(LogListener listener);

// printf-style text to the console (no file or line is added).
void ConsolePrintf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Console text that only a verbose run prints (the player's --verbose): the
// graphics driver's extension list, the scripting runtime's assembly loads.
void SetVerboseConsole(bool verbose);
bool IsVerboseConsole();
void VerbosePrintf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Prints a multi-line text: leading line breaks are skipped, then every line
// (ended by "\r", "\n" or "\r\n") is printed with "%s\n".
void PrintConsoleLines(const char* text);

namespace LogMessageHelpers
{
inline void ReportAt(const char* msg, int mode, int id, const char* file, int line)
{
    ReportMessage(msg, 0, file, line, mode, id, 0);
}
inline void ReportAt(const std::string& msg, int mode, int id, const char* file, int line)
{
    ReportMessage(msg.c_str(), 0, file, line, mode, id, 0);
}
}

// Each macro takes a const char* or a std::string and reports it with the
// caller's file and line.
#define ErrorString(msg)                     ::LogMessageHelpers::ReportAt((msg), kError, 0, __FILE__, __LINE__)
#define WarningString(msg)                   ::LogMessageHelpers::ReportAt((msg), kScriptingWarning, 0, __FILE__, __LINE__)
#define LogString(msg)                       ::LogMessageHelpers::ReportAt((msg), kLog, 0, __FILE__, __LINE__)
#define ErrorStringWithInstanceID(msg, id)   ::LogMessageHelpers::ReportAt((msg), kError, (id), __FILE__, __LINE__)
#define LogStringWithInstanceID(msg, id)     ::LogMessageHelpers::ReportAt((msg), kLog, (id), __FILE__, __LINE__)
#define WarningStringWithInstanceID(msg, id) ::LogMessageHelpers::ReportAt((msg), kScriptingWarning, (id), __FILE__, __LINE__)
#define FatalErrorString(msg)                ::LogMessageHelpers::ReportAt((msg), kError | kFatal | kReportBug, 0, __FILE__, __LINE__)

// Reports "Assertion failed on expression: '<expr>'" when `cond` is true
// (AssertIf) or false (Assert). Compiled in every build.
#define AssertIf(cond)                                                                          \
    do { if (cond) ReportMessage("Assertion failed on expression: '" #cond "'", 0, __FILE__, __LINE__, kAssert, 0, 0); } while (0)
#define Assert(cond)                                                                            \
    do { if (!(cond)) ReportMessage("Assertion failed on expression: '" #cond "'", 0, __FILE__, __LINE__, kAssert, 0, 0); } while (0)
