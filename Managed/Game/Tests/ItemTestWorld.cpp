/*
 * Brings a room to a known state around each test and plays fingers into it frame by frame. A test
 * enters through EnterRoom, moves items with the drag helpers, and reads fields by name or entries
 * from the log. TearDown loads the room anew, so EnterRoom can reuse the loaded level for the next
 * test without carrying over what the last one changed.
 */
#include "Managed/Game/Tests/ItemTestWorld.h"

namespace ItemWorld
{
namespace
{
// A static object, so its constructor registers the environment during static initialisation,
// before the tests run.
struct Registration
{
    Registration() { GameWorld::AddEnvironment(GAME_TEST_DATA); }
} gRegistration;
} // namespace

using namespace GameWorld;

void EnterRoom(const std::string& room)
{
    Call("TouchDriver", "Reset");
    if (Text(Call("SaveCases", "LoadedLevel")) != room)
        LoadLevel(room);
    Frames(1);
    ScriptLog();
}

void RoomTest::TearDown()
{
    Call("TouchDriver", "Reset");
    Frames(1);
    // The next test of the room starts from the room as the scene has it.
    Call("SaveCases", "LoadLevel", {std::string(m_Room)});
    Frames(2);
}

void HeldFrames(int count, std::initializer_list<int> fingers)
{
    for (int i = 0; i < count; ++i)
    {
        for (int finger : fingers)
            Call("TouchDriver", "Step", {finger});
        Frames(1);
    }
}

void DragAlongX(const char* object, float dx, int finger)
{
    Call("TouchDriver", "Down", {object, finger, 0.0f, 0.0f, 0.0f});
    MoveAlongX(dx, finger);
}

void MoveAlongX(float dx, int finger)
{
    Call("TouchDriver", "MoveBy", {finger, dx, 0.0f, 0.0f});
    Frames(1);
    HeldFrames(1, {finger});
}

float GetFloat(const char* object, const char* type, const char* field)
{
    return Float(Call("ItemCasesCommon", "GetFloat", {object, type, field}));
}

std::string Get(const char* object, const char* type, const char* field)
{
    return Text(Call("ItemCasesCommon", "Get", {object, type, field}));
}

void SetFloat(const char* object, const char* type, const char* field, float value)
{
    Call("ItemCasesCommon", "SetFloat", {object, type, field, value});
}

void SetBool(const char* object, const char* type, const char* field, bool value)
{
    Call("ItemCasesCommon", "SetBool", {object, type, field, value});
}

void Subscribe(const char* object, const char* type, const char* extraEvents)
{
    Call("ItemCasesCommon", "Subscribe", {object, type, extraEvents});
}

int Count(const std::string& log, const std::string& entry)
{
    int count = 0;
    size_t start = 0;
    // The "<=" lets an empty piece at the end count as an entry too, so an empty log has one empty
    // entry. Whole entries are compared: in "a|ab|a" the entry "a" is found twice.
    while (start <= log.size())
    {
        size_t end = log.find('|', start);
        if (end == std::string::npos)
            end = log.size();
        if (log.compare(start, end - start, entry) == 0)
            ++count;
        start = end + 1;
    }
    return count;
}
} // namespace ItemWorld
