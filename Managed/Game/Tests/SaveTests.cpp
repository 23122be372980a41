// The save manager in the player: its writer thread, the files it writes and
// reads, and the names it refuses, in a level of counters (SaveRoom).

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace GameWorld;

namespace
{
struct Registration
{
    Registration() { AddEnvironment(GAME_TEST_DATA); }
} gRegistration;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path)
{
    return std::ifstream(path).good();
}

std::string UserPath(const std::string& name)
{
    return Text(Call("SaveCases", "UserFolder")) + "/" + name;
}

std::string StatePath(const std::string& level)
{
    return Text(Call("SaveCases", "UserFolder")) + "/" + level + ".state.xml";
}


// The writer in its own time, as on a device: on the virtual clock of a
// headless run a frame's save is written within it, and none is ever seen
// in flight.
struct MachineClock
{
    MachineClock() { StopVirtualMonotonicClock(); }
    ~MachineClock() { StartVirtualMonotonicClock(); }
};

// Frames until the writer is idle (bounded: a stuck writer fails the test).
void WaitForWriter()
{
    for (int i = 0; i < 2000 && Bool(Call("SaveCases", "WriterBusy")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(Bool(Call("SaveCases", "WriterBusy")));
}

class SaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Call("SaveCases", "RemoveUserFiles");
        LoadLevel("SaveRoom");
        Call("SaveCases", "SlowWrites", {0});
        WaitForWriter();
        Call("SaveCases", "RemoveUserFiles");
        Call("SaveCases", "RegisterAll");
        ScriptLog();
    }
    void TearDown() override
    {
        Call("SaveCases", "SlowWrites", {0});
        WaitForWriter();
    }
};

TEST_F(SaveTest, ManyRequestsInOneFrameWriteOnce)
{
    const int before = Int(Call("SaveCases", "WritesDone"));
    Call("SaveCases", "SetCounter", {"Dial A", 41});
    Call("SaveCases", "RequestSaves", {10});
    Frames(1);
    WaitForWriter();
    Frames(3);
    WaitForWriter();
    EXPECT_EQ(1, Int(Call("SaveCases", "WritesDone")) - before);
    const std::string file = ReadFile(StatePath("SaveRoom"));
    EXPECT_NE(std::string::npos, file.find("<value>41</value>")) << file;
}

// A save asked for while the writer is busy waits for it and is written
// once, with the state of the frame in which it runs.
TEST_F(SaveTest, ARequestDuringAWriteGivesExactlyOneMoreWrite)
{
    const MachineClock deviceTime;
    const int before = Int(Call("SaveCases", "WritesDone"));
    Call("SaveCases", "SlowWrites", {150});
    Call("SaveCases", "SetCounter", {"Dial A", 10});
    Call("SaveCases", "RequestSaves", {1});
    Frames(1);
    ASSERT_TRUE(Bool(Call("SaveCases", "WriterBusy")));
    Call("SaveCases", "SetCounter", {"Dial A", 11});
    Call("SaveCases", "RequestSaves", {3});
    Frames(2);
    EXPECT_TRUE(Bool(Call("SaveCases", "SaveRequested"))) << "the request waits while the writer is busy";
    Call("SaveCases", "SlowWrites", {0});
    WaitForWriter();
    EXPECT_EQ(1, Int(Call("SaveCases", "WritesDone")) - before);
    Frames(1);
    WaitForWriter();
    Frames(5);
    WaitForWriter();
    EXPECT_EQ(2, Int(Call("SaveCases", "WritesDone")) - before);
    EXPECT_NE(std::string::npos, ReadFile(StatePath("SaveRoom")).find("<value>11</value>"));
}

TEST_F(SaveTest, AThrowingSavableIsLoggedOnceAndTheOthersAreSaved)
{
    LogCapture log;
    Call("SaveCases", "SetThrower", {true, false});
    for (int save = 0; save < 3; ++save)
    {
        Call("SaveCases", "RequestSaves", {1});
        Frames(1);
        WaitForWriter();
    }
    EXPECT_EQ(1, ErrorLines(log, "\"Thrower\" (OrdelTests.Thrower)")) << "one line for the savable, not one per save";
    const std::string file = ReadFile(StatePath("SaveRoom"));
    EXPECT_NE(std::string::npos, file.find("<objectName>Dial A</objectName>"));
    EXPECT_NE(std::string::npos, file.find("<objectName>Dial B</objectName>"));
    EXPECT_EQ(std::string::npos, file.find("<objectName>Thrower</objectName>"));
    Call("SaveCases", "SetThrower", {false, false});
}

// A savable that cannot apply its record is logged; the rest are restored.
TEST_F(SaveTest, ASavableThatCannotRestoreLeavesTheOthersRestored)
{
    Call("SaveCases", "SetCounter", {"Dial B", 22});
    Call("SaveCases", "RequestSaves", {1});
    Frames(1);
    WaitForWriter();
    Call("SaveCases", "SetCounter", {"Dial B", 0});
    Call("SaveCases", "SetThrower", {false, true});
    LogCapture log;
    EXPECT_FALSE(Bool(Call("SaveCases", "Load", {"SaveRoom"})));
    EXPECT_EQ(1, ErrorLines(log, "\"Thrower\" (OrdelTests.Thrower) could not be restored"));
    EXPECT_EQ(22, Int(Call("SaveCases", "GetCounter", {"Dial B"})));
    Call("SaveCases", "SetThrower", {false, false});
}

// Names that go into paths are one plain file name, or refused with an error
// and nothing written anywhere.
TEST_F(SaveTest, SnapshotNamesThatAreNoFileNameAreRefused)
{
    const std::string before = Text(Call("SaveCases", "UserFiles"));
    for (const std::string& name : {std::string("../escape"), std::string("a/b"), std::string(".."), std::string("."),
                                    std::string(""), std::string("a\\b"), std::string("nul\0inside", 11),
                                    std::string(200, 'x')})
    {
        LogCapture log;
        Call("SaveCases", "SaveSnapshot", {name});
        EXPECT_EQ(1u, unsigned(ErrorLines(log))) << "\"" << name << "\"";
        EXPECT_FALSE(Bool(Call("SaveCases", "LoadSnapshot", {name}))) << name;
    }
    EXPECT_EQ(before, Text(Call("SaveCases", "UserFiles")));
    EXPECT_FALSE(FileExists(UserPath("../escape.state.xml")));

    LogCapture log;
    EXPECT_FALSE(Bool(Call("SaveCases", "Load", {"../SaveRoom"})));
    EXPECT_FALSE(Bool(Call("SaveCases", "SaveExists", {"a/b"})));
    Call("SaveCases", "DeleteSaveFiles", {".."});
    EXPECT_EQ(3u, unsigned(ErrorLines(log)));
}

TEST_F(SaveTest, SnapshotsAreSavedListedLoadedAndDeleted)
{
    EXPECT_EQ("", Text(Call("SaveCases", "ListSnapshots"))) << "no snapshot folder yet";
    Call("SaveCases", "SetCounter", {"Dial A", 5});
    Call("SaveCases", "SaveSnapshot", {"first"});
    Call("SaveCases", "SetCounter", {"Dial A", 6});
    Call("SaveCases", "SaveSnapshot", {"second"});
    EXPECT_EQ("first.state.xml|second.state.xml", Text(Call("SaveCases", "ListSnapshots")));
    EXPECT_FALSE(FileExists(StatePath("SaveRoom"))) << "a snapshot is not the level's state file";
    EXPECT_TRUE(Bool(Call("SaveCases", "LoadSnapshot", {"first.state.xml"})));
    EXPECT_EQ(5, Int(Call("SaveCases", "GetCounter", {"Dial A"})));
    Call("SaveCases", "DeleteSnapshot", {"first.state.xml"});
    EXPECT_EQ("second.state.xml", Text(Call("SaveCases", "ListSnapshots")));
}

// The file is moved aside before anything can write over it, the level
// keeps its own state, and one line says so.
TEST_F(SaveTest, AnUnreadableStateFileIsSetAsideAndTheLevelStartsAfresh)
{
    const char* const broken[] = {
        "<SaveFileRoot><states><SavableState",
        "not a document at all",
        "<?xml version=\"1.0\"?><!DOCTYPE SaveFileRoot [<!ENTITY e \"x\">]><SaveFileRoot><version>&e;</version></SaveFileRoot>",
        "<?xml version=\"1.0\"?><SomethingElse />",
    };
    for (const char* text : broken)
    {
        Call("SaveCases", "RemoveUserFiles");
        Call("SaveCases", "WriteStateFile", {"SaveRoom", text});
        LogCapture log;
        EXPECT_FALSE(Bool(Call("SaveCases", "Load", {"SaveRoom"}))) << text;
        EXPECT_EQ(1u, unsigned(ErrorLines(log))) << text;
        EXPECT_EQ(1, Int(Call("SaveCases", "GetCounter", {"Dial A"}))) << text;
        EXPECT_FALSE(FileExists(StatePath("SaveRoom"))) << text;
        EXPECT_EQ(text, ReadFile(StatePath("SaveRoom") + ".unreadable"));
        Call("SaveCases", "RequestSaves", {1});
        Frames(1);
        WaitForWriter();
        EXPECT_TRUE(FileExists(StatePath("SaveRoom")));
        EXPECT_EQ(text, ReadFile(StatePath("SaveRoom") + ".unreadable")) << "the new save leaves the old file alone";
    }
}

// Something at the state file's path that is no regular file is refused
// at once (a pipe would hold the reader until something writes into it):
// one error, the level starts afresh, the thing is moved aside and the
// next save writes a file.
TEST_F(SaveTest, AStateFileThatIsNoRegularFileIsRefusedAtOnce)
{
    struct Case
    {
        const char* what;
        std::function<bool(const std::string&)> make;
    };
    const Case cases[] = {
        {"a pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
        {"a folder", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }},
        {"a device", [](const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; }},
    };
    for (const Case& c : cases)
    {
        Call("SaveCases", "RemoveUserFiles");
        const std::string path = StatePath("SaveRoom");
        ASSERT_TRUE(c.make(path)) << c.what;
        // Should the reader open the pipe, a writer comes after a while and lets it go.
        std::atomic<bool> loaded(false);
        std::thread writer([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!loaded && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            for (int i = 0; !loaded && i < 500; ++i)
            {
                const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        const bool restored = Bool(Call("SaveCases", "Load", {"SaveRoom"}));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        loaded = true;
        writer.join();
        EXPECT_FALSE(restored) << c.what;
        EXPECT_LT(seconds, 2.0) << c.what;
        EXPECT_EQ(1, ErrorLines(log, "cannot be read (it is no regular file); the level starts afresh")) << c.what << LogText(log);
        EXPECT_EQ(1, ErrorLines(log)) << c.what;
        EXPECT_EQ(1, Int(Call("SaveCases", "GetCounter", {"Dial A"}))) << c.what;
        Call("SaveCases", "RequestSaves", {1});
        Frames(1);
        WaitForWriter();
        EXPECT_NE(std::string::npos, ReadFile(path).find("</SaveFileRoot>")) << c.what << ": the next save writes a file";
    }
}

TEST_F(SaveTest, AStateFileLargerThanAnyCouldBeIsSetAside)
{
    Call("SaveCases", "WriteHugeStateFile", {"SaveRoom"});
    LogCapture log;
    EXPECT_FALSE(Bool(Call("SaveCases", "Load", {"SaveRoom"})));
    EXPECT_EQ(1, ErrorLines(log, "cannot be read"));
    EXPECT_FALSE(FileExists(StatePath("SaveRoom")));
    EXPECT_TRUE(FileExists(StatePath("SaveRoom") + ".unreadable"));
}

// A write that fails (here the serializer refuses a record) keeps the file
// written before, is logged once however often it fails again, and leaves
// the writer free for the next save.
TEST_F(SaveTest, AFailedWriteKeepsTheOldFileAndIsLoggedOnce)
{
    Call("SaveCases", "SetCounter", {"Dial A", 31});
    Call("SaveCases", "RequestSaves", {1});
    Frames(1);
    WaitForWriter();
    const std::string before = ReadFile(StatePath("SaveRoom"));
    ASSERT_NE(std::string::npos, before.find("<value>31</value>"));
    Call("SaveCases", "SetUnwritable", {true});
    Call("SaveCases", "SetCounter", {"Dial A", 32});
    LogCapture log;
    for (int save = 0; save < 3; ++save)
    {
        Call("SaveCases", "RequestSaves", {1});
        Frames(1);
        WaitForWriter();
        Frames(1);
    }
    EXPECT_EQ(1, ErrorLines(log, "could not be written, the old one is kept"));
    EXPECT_EQ(before, ReadFile(StatePath("SaveRoom")));
    EXPECT_EQ("SaveRoom.state.xml", Text(Call("SaveCases", "UserFiles"))) << "no temporary is left";
    Call("SaveCases", "SetUnwritable", {false});
    Call("SaveCases", "RequestSaves", {1});
    Frames(1);
    WaitForWriter();
    EXPECT_NE(std::string::npos, ReadFile(StatePath("SaveRoom")).find("<value>32</value>"));
}

TEST_F(SaveTest, AMissingStateFileIsLoggedAndRestoresNothing)
{
    LogCapture log;
    EXPECT_FALSE(Bool(Call("SaveCases", "Load", {"SaveRoom"})));
    EXPECT_EQ(0u, unsigned(ErrorLines(log)));
    EXPECT_TRUE(log.Contains("SaveGameManager: no saved state at " + StatePath("SaveRoom")));
    Call("SaveCases", "DeleteSaveFiles", {"NeverSaved"});
    EXPECT_EQ(0u, unsigned(ErrorLines(log)));
}

// Records are matched by key whatever their order; a record without a
// savable is skipped; the hint registry's record is applied last.
TEST_F(SaveTest, RecordsAreMatchedByKeyStrayOnesSkippedAndTheRegistryLast)
{
    const char* const file =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<SaveFileRoot xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><states>"
        "<SavableState xsi:type=\"ActiveObjectRegistryState\"><objectName>Hint Registry</objectName>"
        "<typeName>ActiveObjectRegistry</typeName><names><string>Dial B</string></names>"
        "<currentName>Dial B</currentName><hintIndex>-1</hintIndex><countdown>7</countdown></SavableState>"
        "<SavableState xsi:type=\"CounterState\"><objectName>Dial B</objectName><typeName>OrdelTests.Counter</typeName>"
        "<value>20</value></SavableState>"
        "<SavableState xsi:type=\"CounterState\"><objectName>Removed Dial</objectName><typeName>OrdelTests.Counter</typeName>"
        "<value>99</value></SavableState>"
        "<SavableState xsi:type=\"CounterState\"><objectName>Dial A</objectName><typeName>OrdelTests.Counter</typeName>"
        "<value>10</value></SavableState>"
        "</states><version>1</version></SaveFileRoot>";
    Call("SaveCases", "WriteStateFile", {"SaveRoom", file});
    LogCapture log;
    EXPECT_TRUE(Bool(Call("SaveCases", "Load", {"SaveRoom"})));
    EXPECT_EQ(0u, unsigned(ErrorLines(log)));
    EXPECT_EQ("restore Dial B 20|restore Dial A 10|query Dial B", ScriptLog());
    EXPECT_EQ("Dial B", Text(Call("SaveCases", "RegistryNames")));
}

// A savable whose object is inactive when the level registers takes part
// in neither saving nor restoring; a second savable of a key is one error
// and the first one keeps it.
TEST_F(SaveTest, InactiveSavablesAndSecondKeysAreLeftOut)
{
    LogCapture log;
    Call("SaveCases", "RegisterAll");
    EXPECT_EQ(1, ErrorLines(log, "two savables are \"Dial A\" (OrdelTests.Counter)"));
    // The registry, dials A and B, the thrower, and the view the player stands in.
    EXPECT_EQ(5, Int(Call("SaveCases", "Registered")));
    Call("SaveCases", "RequestSaves", {1});
    Frames(1);
    WaitForWriter();
    const std::string file = ReadFile(StatePath("SaveRoom"));
    EXPECT_EQ(std::string::npos, file.find("<objectName>Hidden</objectName>"));
    EXPECT_EQ(std::string::npos, file.find("<value>4</value>")) << "the shelf's dial has the key of the first";
}

TEST_F(SaveTest, ASecondSaveManagerIsRefused)
{
    LogCapture log;
    Call("SaveCases", "AddSecondManager");
    Frames(1);
    EXPECT_TRUE(Logged(log, "the level's own on \"Second Save Manager\" stands aside"));
    EXPECT_EQ(0, ErrorLines(log));
    EXPECT_EQ(1, Int(Call("SaveCases", "ManagerCount")));
    EXPECT_TRUE(Bool(Call("SaveCases", "IsInstance", {"Save Manager"})));
}

// Deleting a level's saves waits for the write in flight and drops the
// request not yet written, so the deleted save does not come back.
TEST_F(SaveTest, DeletedSavesNeverComeBack)
{
    const MachineClock deviceTime;
    Call("SaveCases", "SlowWrites", {30});
    Call("SaveCases", "RequestSaves", {1});
    Frames(1);
    ASSERT_TRUE(Bool(Call("SaveCases", "WriterBusy")));
    Call("SaveCases", "RequestSaves", {1});
    Call("SaveCases", "DeleteSaveFiles", {"SaveRoom"});
    EXPECT_FALSE(Bool(Call("SaveCases", "WriterBusy")));
    EXPECT_FALSE(Bool(Call("SaveCases", "SaveRequested")));
    EXPECT_FALSE(FileExists(StatePath("SaveRoom")));
    Frames(3);
    WaitForWriter();
    EXPECT_FALSE(FileExists(StatePath("SaveRoom")));
}

TEST_F(SaveTest, LoadingWaitsForTheWriteInFlight)
{
    const MachineClock deviceTime;
    Call("SaveCases", "SlowWrites", {30});
    Call("SaveCases", "SetCounter", {"Dial A", 7});
    Call("SaveCases", "RequestSaves", {1});
    Frames(1);
    ASSERT_TRUE(Bool(Call("SaveCases", "WriterBusy")));
    Call("SaveCases", "SetCounter", {"Dial A", 8});
    EXPECT_TRUE(Bool(Call("SaveCases", "Load", {"SaveRoom"})));
    EXPECT_EQ(7, Int(Call("SaveCases", "GetCounter", {"Dial A"})));
}

// A save asked for and not yet written is written when the application is
// paused, and the write is complete when the pause returns.
TEST_F(SaveTest, PausingWritesTheRequestedSave)
{
    Call("SaveCases", "SlowWrites", {5});
    Call("SaveCases", "SetCounter", {"Dial A", 12});
    Call("SaveCases", "RequestSaves", {1});
    WidgetWorld::Input("resign");
    EXPECT_FALSE(Bool(Call("SaveCases", "WriterBusy")));
    EXPECT_NE(std::string::npos, ReadFile(StatePath("SaveRoom")).find("<value>12</value>"));
    WidgetWorld::Input("activate");
    Frames(1);
}

TEST_F(SaveTest, StaleTemporariesGoWhenTheManagerStarts)
{
    std::ofstream(UserPath("SaveRoom.state.xml.0123.savetmp")) << "<SaveFileRoot";
    Call("SaveCases", "SaveSnapshot", {"kept"});
    std::ofstream(UserPath("SaveRoom/kept.state.xml.4567.savetmp")) << "<Save";
    Call("SaveCases", "ReplaceManager");
    Frames(1);
    EXPECT_EQ("SaveRoom/kept.state.xml", Text(Call("SaveCases", "UserFiles")));
}
} // namespace
