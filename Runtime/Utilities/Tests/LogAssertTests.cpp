/*
 * Checks the path of a reported message: its mode bits are turned into a log type, a hook may
 * consume it, the console prints it and the log callback receives it. The console is observed by
 * capturing standard output, the hook through LogCapture, and the callback through a recorder
 * reached by the global gRecord. Further tests cover the logging macros, the end of the process on
 * a fatal error, and the text helpers Format, FormatV and PrintConsoleLines. Hook, callback and
 * output streams belong to the whole process, so each test has to put back what it replaces.
 */
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Utilities/Word.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
struct ModeCase
{
    int mode;
    LogType expected;
};

class LogTypeForModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LogTypeForModeTest, MapsModeBits)
{
    // The mode is added in hexadecimal because the rules work on single bits, which the decimal
    // value would hide.
    EXPECT_EQ(GetParam().expected, LogTypeForMode(GetParam().mode)) << "mode 0x" << std::hex << GetParam().mode;
}

// Several modes combine bits, and the strongest one decides. 68 is 0x40 | 4, and as 4 alone is a
// plain log, 0x40 makes it an error; 2052 is 0x800 | 4 and works the same way. 131332 is 0x20000 |
// 0x100 | 4: it carries the 0x100 that makes 0x4100 an error, yet 0x20000 is tested earlier and
// gives an exception.
INSTANTIATE_TEST_SUITE_P(Modes, LogTypeForModeTest, ::testing::Values(
    // The modes the engine reports with.
    ModeCase{1, LogType_Error},
    ModeCase{68, LogType_Error},
    ModeCase{2052, LogType_Error},
    ModeCase{4, LogType_Log},
    ModeCase{512, LogType_Warning},
    ModeCase{131332, LogType_Exception},
    ModeCase{0x8011, LogType_Error},
    ModeCase{0x4400, LogType_Log},
    ModeCase{0x4200, LogType_Warning},
    ModeCase{0x4100, LogType_Error},
    // The order of the rules: exception before error before assert before warning.
    ModeCase{0x20000 | 1, LogType_Exception},
    ModeCase{0x2000, LogType_Error},
    ModeCase{0x10, LogType_Error},
    ModeCase{2, LogType_Assert},
    ModeCase{2 | 1, LogType_Error},
    ModeCase{2 | 0x200, LogType_Assert},
    ModeCase{0x80, LogType_Warning},
    ModeCase{0x1000, LogType_Warning},
    ModeCase{0, LogType_Log},
    ModeCase{0x8, LogType_Log}));

// Records what the log callback receives.
struct CallbackRecord
{
    std::vector<std::string> messages;
    std::vector<std::string> stacks;
    std::vector<int> types;
};
// The callback is a plain function with no context argument, so it finds the running test's record
// through this pointer. Null means that calls are counted but not recorded.
CallbackRecord* gRecord = nullptr;
// Atomic because the callback can run on a worker thread while the test reads the count on the
// main thread.
std::atomic<int> gCallbackCalls{0};

// Counts before it looks at gRecord, so the count also holds for tests that switch recording off.
void RecordingCallback(const std::string& message, const std::string& stack, int type)
{
    gCallbackCalls++;
    if (gRecord != nullptr)
    {
        gRecord->messages.push_back(message);
        gRecord->stacks.push_back(stack);
        gRecord->types.push_back(type);
    }
}

// Records the outer message first, then reports another one. Without a guard in the reporting code
// this would call itself without end.
void ReentrantCallback(const std::string& message, const std::string& stack, int type)
{
    RecordingCallback(message, stack, type);
    // A message reported from inside the callback must not recurse.
    ReportMessage("reported from the callback", 0, "inner.cpp", 1, kError);
}

// Points the global recorder at a member of the fixture. googletest builds a new fixture for each
// test, so every test starts with an empty record and a count of 0.
class LogCallbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gRecord = &m_Record;
        gCallbackCalls = 0;
    }
    // Runs before the fixture is destroyed. The callback is removed and the pointer cleared here,
    // as a later message would otherwise write into a record that no longer exists.
    void TearDown() override
    {
        SetLogCallback(nullptr, false);
        gRecord = nullptr;
    }
    CallbackRecord m_Record;
};

TEST_F(LogCallbackTest, ReceivesMessageEmptyStackAndLogType)
{
    SetLogCallback(RecordingCallback, false);
    // Captured only to keep the two messages out of the test's own output; the text is thrown
    // away.
    testing::internal::CaptureStdout();
    ReportMessage("first", 0, "a.cpp", 1, kScriptingWarning);
    ReportMessageString(std::string("second"), 0, "a.cpp", 2, 131332);
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(2u, m_Record.messages.size());
    EXPECT_EQ("first", m_Record.messages[0]);
    EXPECT_EQ("", m_Record.stacks[0]);
    EXPECT_EQ(LogType_Warning, m_Record.types[0]);
    EXPECT_EQ("second", m_Record.messages[1]);
    EXPECT_EQ(LogType_Exception, m_Record.types[1]);
}

TEST_F(LogCallbackTest, PrintReportedMessagePassesStackTrace)
{
    SetLogCallback(RecordingCallback, false);
    testing::internal::CaptureStdout();
    // The stack trace reaches the callback as a separate argument, while the console joins it to
    // the message with a line break. The "raw" argument shows up in neither place.
    PrintReportedMessage("boom", "at Foo()\n", "raw", 0, "b.cs", 9, 131332, 0, 0);
    std::string printed = testing::internal::GetCapturedStdout();

    ASSERT_EQ(1u, m_Record.messages.size());
    EXPECT_EQ("at Foo()\n", m_Record.stacks[0]);
    EXPECT_EQ("boom\nat Foo()\n (Filename: b.cs Line: 9)\n", printed);
}

TEST_F(LogCallbackTest, NotThreadedCallbackIsOnlyCalledOnTheMainThread)
{
    // The test means something only if its own thread counts as the main one, so this is checked
    // before a worker is started.
    ASSERT_TRUE(Thread::CurrentThreadIsMainThread());
    SetLogCallback(RecordingCallback, false);
    testing::internal::CaptureStdout();
    std::thread other([] { ReportMessage("from a worker", 0, "w.cpp", 3, kLog); });
    // Joined before the output and the count are read, so the worker's report is complete by then.
    other.join();
    std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(0, gCallbackCalls.load());
    // The console still gets the message.
    EXPECT_EQ("from a worker (Filename: w.cpp Line: 3)\n", printed);
}

// The second argument of SetLogCallback makes the difference: with true the worker's message
// reaches the callback, with false, as in the test above, it goes to the console alone.
TEST_F(LogCallbackTest, ThreadedCallbackIsCalledFromOtherThreads)
{
    gRecord = nullptr; // the record is not thread-safe; count only
    SetLogCallback(RecordingCallback, true);
    testing::internal::CaptureStdout();
    std::thread other([] { ReportMessage("from a worker", 0, "w.cpp", 3, kLog); });
    other.join();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(1, gCallbackCalls.load());
}

TEST_F(LogCallbackTest, MessageReportedInsideTheCallbackIsDropped)
{
    SetLogCallback(ReentrantCallback, false);
    testing::internal::CaptureStdout();
    ReportMessage("outer", 0, "outer.cpp", 7, kError);
    std::string printed = testing::internal::GetCapturedStdout();

    // One record and one printed line show that the inner message is dropped from the console as
    // well as from the callback.
    ASSERT_EQ(1u, m_Record.messages.size());
    EXPECT_EQ("outer", m_Record.messages[0]);
    EXPECT_EQ("outer (Filename: outer.cpp Line: 7)\n", printed);

    // The guard is released afterwards: the next message goes through.
    SetLogCallback(RecordingCallback, false);
    testing::internal::CaptureStdout();
    ReportMessage("next", 0, "n.cpp", 1, kLog);
    testing::internal::GetCapturedStdout();
    // The record was not cleared in between, so the count is "outer" plus "next".
    EXPECT_EQ(2u, m_Record.messages.size());
}

TEST(ReportMessage, PrintsMessageWithFileAndLine)
{
    testing::internal::CaptureStdout();
    ReportMessage("Matrix stack empty", 0, "Runtime/Math/MatrixStack.cpp", 42, kError);
    // The percent sign must come out as it is, which shows that the message is not used as a
    // format string. A null file name prints as an empty one, and the line number -1 is printed
    // like any other.
    ReportMessage("100% done", 0, nullptr, -1, kLog);
    // A path the build gave relative to its own folder is named from the tree's root.
    ReportMessage("up", 0, "../../Runtime/Math/MatrixStack.cpp", 3, kLog);
    ReportMessage("here", 0, "./Classes/main.cpp", 4, kLog);
    EXPECT_EQ("Matrix stack empty (Filename: Runtime/Math/MatrixStack.cpp Line: 42)\n"
              "100% done (Filename:  Line: -1)\n"
              "up (Filename: Runtime/Math/MatrixStack.cpp Line: 3)\n"
              "here (Filename: Classes/main.cpp Line: 4)\n",
              testing::internal::GetCapturedStdout());
}

// The log is whole on standard output; where standard error is read apart,
// it gets the errors as well, and only them.
TEST(ReportMessage, ErrorsGoToStandardErrorTooWhereItIsApart)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ReportMessage("The connection failed", 0, "n.cpp", 7, kError);
    ReportMessage("Connected", 0, "n.cpp", 8, kLog);
    ReportMessage("Careful", 0, "n.cpp", 9, kScriptingWarning);
    // An exception counts as an error for this purpose, so it appears on both streams. The warning
    // and the plain log stay on standard output.
    ReportMessage("NullReferenceException", 0, "n.cpp", 10, kScriptingException | kScriptingError);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ("The connection failed (Filename: n.cpp Line: 7)\n"
              "Connected (Filename: n.cpp Line: 8)\n"
              "Careful (Filename: n.cpp Line: 9)\n"
              "NullReferenceException (Filename: n.cpp Line: 10)\n",
              output);
    EXPECT_EQ("The connection failed (Filename: n.cpp Line: 7)\n"
              "NullReferenceException (Filename: n.cpp Line: 10)\n",
              errors);
}

// Both outputs on one file (one terminal, one pipe): the error is written once.
TEST(ReportMessage, AnErrorIsWrittenOnceWhereBothOutputsAreOneFile)
{
    // Flushed before the descriptor is switched, so text still waiting in the buffer goes to the
    // old standard error and not into the capture.
    fflush(stderr);
    const int savedError = dup(STDERR_FILENO);
    testing::internal::CaptureStdout();
    // Has to come after CaptureStdout, which redirects descriptor 1 to the capture. Only then do
    // both descriptors name the same open file, the condition under test.
    dup2(STDOUT_FILENO, STDERR_FILENO);
    ReportMessage("The connection failed", 0, "n.cpp", 7, kError);
    // Flushed again before the old descriptor comes back, so a second copy of the error would land
    // in the capture and make the comparison fail.
    fflush(stderr);
    dup2(savedError, STDERR_FILENO);
    // dup2 made its own copy, so the saved descriptor is closed to avoid leaking one on each run.
    close(savedError);
    EXPECT_EQ("The connection failed (Filename: n.cpp Line: 7)\n", testing::internal::GetCapturedStdout());
}

// 20000 characters is well above the 10239 that Format keeps, so a ReportMessage that built its
// line within that limit would fail here.
TEST(ReportMessage, LongMessageIsPrintedWhole)
{
    std::string message(20000, 'x');
    testing::internal::CaptureStdout();
    ReportMessage(message.c_str(), 0, "f.cpp", 1, kLog);
    EXPECT_EQ(message + " (Filename: f.cpp Line: 1)\n", testing::internal::GetCapturedStdout());
}

TEST(ReportMessage, HookSeesEveryField)
{
    LogCapture log;
    // The numbers all differ, so two arguments swapped on the way to the hook would be noticed.
    ReportMessage("text", 17, "file.cpp", 33, 68, -4, 9);
    std::vector<LogEntry> entries = log.Entries();
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("text", entries[0].message);
    EXPECT_EQ(17, entries[0].errorNum);
    EXPECT_EQ("file.cpp", entries[0].file);
    EXPECT_EQ(33, entries[0].line);
    EXPECT_EQ(68, entries[0].mode);
    EXPECT_EQ(-4, entries[0].instanceID);
    EXPECT_EQ(9, entries[0].identifier);
}

// The hook's result decides whether a message is printed: LogCapture returns true to consume it,
// and false when made with passThrough. The inner blocks end each capture before the next begins.
TEST(ReportMessage, CaptureConsumesMessagesUnlessPassThrough)
{
    testing::internal::CaptureStdout();
    {
        LogCapture log;
        ReportMessage("swallowed", 0, "f.cpp", 1, kLog);
        EXPECT_EQ(1u, log.Size());
    }
    {
        LogCapture log(true);
        ReportMessage("printed", 0, "f.cpp", 2, kLog);
        EXPECT_TRUE(log.Contains("printed"));
    }
    EXPECT_EQ("printed (Filename: f.cpp Line: 2)\n", testing::internal::GetCapturedStdout());
}

// Only the innermost capture records, and its destructor puts the outer one back. Captures
// therefore have to end in the reverse order of their creation, which the nested block ensures.
TEST(ReportMessage, NestedCapturesRestoreTheOuterOne)
{
    LogCapture outer;
    {
        LogCapture inner;
        ErrorString("inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    ErrorString("outer");
    EXPECT_EQ(std::vector<std::string>{"outer"}, outer.Messages());
}

TEST(LogMacros, ReportWithModeInstanceIDFileAndLine)
{
    LogCapture log;
    ErrorString("error text");
    ErrorString(std::string("error string"));
    WarningString("warning text");
    LogString(Format("log %d", 5));
    ErrorStringWithInstanceID("with id", -12);
    // Must stay on the line directly above the first Assert. The expected number is this line plus
    // one, so anything put between the two breaks the check further down.
    int line = __LINE__ + 1;
    Assert(1 + 1 == 3);
    AssertIf(2 > 1);
    Assert(true);
    AssertIf(false);

    std::vector<LogEntry> entries = log.Entries();
    // Five messages from the string macros and two from the assertions. Assert(true) and
    // AssertIf(false) add nothing, and a failed assertion lets the test run on.
    ASSERT_EQ(7u, entries.size());
    EXPECT_EQ(kError, entries[0].mode);
    EXPECT_EQ("error string", entries[1].message);
    EXPECT_EQ(512, entries[2].mode);
    EXPECT_EQ("log 5", entries[3].message);
    EXPECT_EQ(kLog, entries[3].mode);
    EXPECT_EQ(-12, entries[4].instanceID);
    EXPECT_EQ(__FILE__, entries[0].file);
    EXPECT_EQ("Assertion failed on expression: '1 + 1 == 3'", entries[5].message);
    EXPECT_EQ(kAssert, entries[5].mode);
    EXPECT_EQ(line, entries[5].line);
    EXPECT_EQ("Assertion failed on expression: '2 > 1'", entries[6].message);
}

// EXPECT_DEATH runs the statement in a child process and matches its standard error against a
// regular expression. The brackets around the file name are escaped to be taken literally, and the
// line number is matched as any digits so that moving the code does no harm.
TEST(LogMacrosDeathTest, FatalErrorEndsTheProcessAfterPrinting)
{
    // The console is stdout; the death test reads stderr, so the child sends
    // one to the other.
    EXPECT_DEATH(
        {
            dup2(2, 1);
            FatalErrorString("Intentionally caused fatal error");
        },
        "Intentionally caused fatal error \\(Filename: .*LogAssertTests.cpp Line: [0-9]+\\)");
}

TEST(Console, ConsolePrintfPrintsWithoutFileOrLine)
{
    testing::internal::CaptureStdout();
    ConsolePrintf("Unsupported: %s\n", "thing");
    EXPECT_EQ("Unsupported: thing\n", testing::internal::GetCapturedStdout());
}

// A carriage return, a line feed or the two together count as one break. In the fourth case the
// breaks before "line1" vanish, the empty line between "line2" and "line4" stays, and the last
// line gets the break it lacked. Percent signs are printed unchanged.
TEST(Console, PrintConsoleLinesSkipsLeadingBreaksAndSplitsLines)
{
    struct Case
    {
        const char* text;
        const char* printed;
    } cases[] = {
        {"", ""},
        {"\n\r\n", ""},
        {"one", "one\n"},
        {"\n\r\nline1\r\nline2\n\nline4", "line1\nline2\n\nline4\n"},
        {"a\rb\n", "a\nb\n"},
        {"%d %s\n", "%d %s\n"},
    };
    for (const Case& c : cases)
    {
        testing::internal::CaptureStdout();
        PrintConsoleLines(c.text);
        EXPECT_EQ(c.printed, testing::internal::GetCapturedStdout()) << "text: " << c.text;
    }
}

TEST(Format, FormatsPrintfStyle)
{
    EXPECT_EQ("u_sampler3", Format("u_sampler%d", 3));
    EXPECT_EQ("Incorrect texture dimension! (dimension = 7)", Format("Incorrect texture dimension! (dimension = %d)", 7));
    EXPECT_EQ("", Format("%s", ""));
}

TEST(Format, ResultIsCutAtTheBufferSize)
{
    // One place of the 10240 in the buffer is left for the terminating zero. The lengths 10238,
    // 10239, 10240 and 20000 must therefore give results of 10238, 10239, 10239 and 10239.
    const size_t limit = kFormatBufferSize - 1;
    ASSERT_EQ(10239u, limit);
    for (size_t length : {limit - 1, limit, limit + 1, size_t(20000)})
    {
        std::string input(length, 'q');
        // A different first character shows that the start of the text is kept and the end is cut.
        input[0] = 'A';
        std::string result = Format("%s", input.c_str());
        EXPECT_EQ(std::min(length, limit), result.size()) << "length " << length;
        EXPECT_EQ(input.substr(0, result.size()), result);
    }
}

// FormatV takes a va_list, which only a function with variable arguments can create, so this
// wrapper stands in between. The list may not be read again after the call, only ended.
void CallFormatV(std::string* out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    *out = FormatV(format, args);
    va_end(args);
}

TEST(Format, FormatVTakesAnArgumentList)
{
    std::string result;
    CallFormatV(&result, "%s-%03d", "id", 7);
    EXPECT_EQ("id-007", result);
    std::string big(15000, 'z');
    CallFormatV(&result, "%s", big.c_str());
    EXPECT_EQ(10239u, result.size());
}
}
