// Damaged state files: the node room's file (Data/SavedFiles) with one
// fault each. A file that cannot be read is one error naming the file and
// where it failed; a record holding what its savable does not have is one
// warning naming its key and field, and the value is brought within the
// savable's limits or not applied (a value that is not its element's own
// text is never applied: the savable keeps its own); a file with no records
// is one warning. A version the game does not write is one line naming the
// file and the version: a newer file is not restored and is kept, byte for
// byte, under a name of its own; an older one is restored. Nothing more is
// said while the level plays on.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace GameWorld;

namespace
{
// A failed read is recorded without stopping the test, since the fatal ASSERT macros cannot be
// used in a function that returns a value. The caller goes on with whatever text holds.
std::string ReadFile(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(&text, path)) << path;
    return text;
}

// The text with `find` replaced, its first occurrence after `anchor`.
std::string ReplaceAfter(const std::string& text, const std::string& anchor, const std::string& find,
                         const std::string& replacement)
{
    // Several records can hold the same field text, so the search begins at the anchor. It begins
    // on the anchor's first character, not past its end, so a row can damage the anchor itself:
    // "Lever<" is found inside the name element of kLever.
    const size_t from = text.find(anchor);
    const size_t at = from == std::string::npos ? std::string::npos : text.find(find, from);
    if (at == std::string::npos)
    {
        // A row whose text is no longer in the saved file fails here by name. Without this the
        // undamaged file would be loaded and only the log counts below would look wrong.
        ADD_FAILURE() << "no " << find << " after " << anchor;
        return text;
    }
    return text.substr(0, at) + replacement + text.substr(at + find.size());
}

// The lines the save manager said, of each kind.
struct Said
{
    int errors = 0, warnings = 0, logs = 0;
};

// Counts only lines that carry the manager's prefix. The test sets these counts against those of
// the whole log to notice lines from anywhere else.
Said SaveManagerLines(const LogCapture& log)
{
    Said said;
    for (const LogEntry& entry : log.Entries())
    {
        if (entry.message.find("SaveGameManager:") == std::string::npos)
            continue;
        // The mode is a set of bits. Errors are tested first, so an entry is counted once even if
        // it carries a warning bit too, and whatever has neither kind of bit counts as a log.
        if ((entry.mode & (kError | kScriptingError | kScriptingException)) != 0)
            ++said.errors;
        else if ((entry.mode & kScriptingWarning) != 0)
            ++said.warnings;
        else
            ++said.logs;
    }
    return said;
}

// Decides which of the three counts must be 1; the other two must be 0. kRecordWarning and
// kFileWarning are checked alike and differ only in telling the reader what the warning is about.
enum Kind
{
    // Also used for the files of a newer version, which can be parsed but are refused with an
    // error.
    kUnreadable,
    kRecordWarning,
    kFileWarning,
    kLog
};

// Rows fill this by position, so a new field belongs at the end with a default. A row that needs a
// late field must spell out those before it, as the kept rows write out restores to reach
// keptRecord.
struct Damage
{
    const char* what;
    // Not used when find is null, so such rows leave both null.
    const char* anchor;
    const char* find; // null: the replacement is the whole file
    const char* replacement;
    Kind kind;
    const char* said; // in the one line
    // What Load must return. A value that is passed over still counts as a restore; an unreadable
    // file, one without records and one of a newer version do not.
    bool restores = true;
    // A field of a record (by its name element) that the level keeps as it
    // was before the load.
    const char* keptRecord = nullptr;
    // Turns the check on. keptRecord must be set along with it, because it is made into a
    // std::string, which a null pointer cannot be.
    const char* keptField = nullptr;
    // The suffix of the name the file is kept under, byte for byte.
    const char* asideSuffix = nullptr;
};

// GoogleTest finds this through the namespace of Damage and prints the row's description in its
// messages; otherwise it would print the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.what;
}

// A record is found by its name element, so only fields written after the name can be reached from
// these anchors.
const char* const kLever = "<objectName>Lever</objectName>";
const char* const kLid = "<objectName>Lid</objectName>";
const char* const kBulb = "<objectName>Bulb</objectName>";
const char* const kSlide = "<objectName>Slide</objectName>";
const char* const kRegistry = "<objectName>Hint Registry</objectName>";
// Lies ahead of the records, for damage to a record's opening tag or to the name that would
// otherwise be the anchor.
const char* const kStart = "<states>";

// Most find texts stop at the "<" of the closing tag, so the whole value is matched and the tag
// survives: after Lever, "<state>2<" becomes "<state>7<" and "/state>" still follows. Each damage
// must cause exactly one line from the manager. A kept field proves something only where the
// level's own value differs from what the file would give.
const Damage kDamages[] = {
    {"a variant the item does not have", kLever, "<variantIndex>-1<", "<variantIndex>-2<", kRecordWarning,
     "\"Lever\" (PuzzleItem) is not all restored as saved: variantIndex -2 is not one"},
    {"a state the item does not have", kLever, "<state>2<", "<state>7<", kRecordWarning, "state 7 is not one this savable has"},
    {"a wrap mode the engine does not have", kLid, "<entries />",
     "<entries><SavableRecordListEntry><animationName>Lift</animationName><forward>true</forward><wrapMode>-7</wrapMode>"
     "</SavableRecordListEntry></entries>",
     kRecordWarning, "entries[0].wrapMode -7 is no wrap mode"},
    {"a clip the object does not have", kLid, "<entries />",
     "<entries><SavableRecordListEntry><animationName>Gone</animationName><forward>true</forward><wrapMode>1</wrapMode>"
     "</SavableRecordListEntry></entries>",
     kRecordWarning, "\"Gone\" is no clip of the object"},
    {"a position that is no number", kSlide, "<x>-3</x>", "<x>NaN</x>", kRecordWarning, "localPosition (NaN, 0, 0) is no point"},
    {"a position beyond the level", kSlide, "<x>-3</x>", "<x>1E+30</x>", kRecordWarning, "localPosition (1E+30, 0, 0) is no point"},
    {"a position off the track", kSlide, "<y>0</y>", "<y>0.5</y>", kRecordWarning, "localPosition (-3, 0.5, 0) is off the track"},
    {"a hint the object does not have", kRegistry, "<hintIndex>-1<", "<hintIndex>5<", kRecordWarning,
     "hintIndex 5 is not one this savable has (-1 to 0)"},
    {"a field renamed", kLever, "<state>2</state>", "<stat>2</stat>", kRecordWarning,
     "stat is a field this savable does not keep; it is passed over; state is missing; 0 is taken"},
    {"a field twice", kLever, "<latched>false</latched>", "<latched>false</latched><latched>true</latched>", kRecordWarning,
     "latched is there twice; the first is taken"},
    {"a list item renamed", kRegistry, "<string>Lever</string>", "<strin>Lever</strin>", kRecordWarning,
     "names[0] is a <strin>, not the <string> the list holds"},
    {"a name the level does not have", kRegistry, "<string>Lever</string>", "<string>Gone</string>", kRecordWarning,
     "names \"Gone\" is not in the level"},
    {"a record of another class", kRegistry, "PuzzleItemState\"", "ViewPointState\"", kRecordWarning,
     "the record is a ViewPointState, not the PuzzleItemState this savable keeps"},
    {"a record twice", kStart, "<SavableState xsi:type=\"ViewPointState\">",
     "<SavableState xsi:type=\"ViewPointState\"><objectName>Desk View</objectName><typeName>ViewPoint</typeName>"
     "<locked>true</locked><registered>true</registered></SavableState><SavableState xsi:type=\"ViewPointState\">",
     kRecordWarning, "another record of this savable"},
    {"a record of no savable", kLever, "<typeName>PuzzleItem<", "<typeName>PuzzleItemGone<", kLog,
     "records for no savable of the level, which are skipped: \"Lever\" (PuzzleItemGone)"},
    {"no records", nullptr, nullptr, "<SaveFileRoot><states /><version>1</version></SaveFileRoot>", kFileWarning, "holds no records",
     false},
    {"no list of records", nullptr, nullptr, "<?xml version=\"1.0\"?><SaveFileRoot><version>1</version></SaveFileRoot>", kFileWarning,
     "holds no records", false},
    {"an element no state file has", "<SaveFileRoot", "<version>", "<extra /><version>", kFileWarning,
     "it holds an element <extra> no state file has"},
    {"a lone half of a surrogate pair", kLever, "Lever<", "Lever&#xD800;<", kUnreadable,
     "hexadecimal value 0xD800, is an invalid character. Line ", false},
    {"bytes that are no UTF-8", kLever, "Lever<", "Lever\xED\xA0\x80<", kUnreadable, "on are no UTF-8 text", false},
    {"a number that is no number", kLever, "<state>2<", "<state>two<", kUnreadable,
     "): Input string was not in a correct format", false},
    {"a tag cut short", kLid, "<entries />", "<entr", kUnreadable, "cannot be read", false},
    {"a flag inside an element of its own", kBulb, "<visible>false<", "<visible><inner>true</inner><", kRecordWarning,
     "\"Bulb\" (VisibilityToggle) is not all restored as saved: visible holds an element <inner> where its value belongs; "
     "it is not restored", true, kBulb, "visible"},
    {"a number beside an element", kLever, "<state>2<", "<state>2<x /><", kRecordWarning,
     "\"Lever\" (PuzzleItem) is not all restored as saved: state holds an element <x> where its value belongs", true, kLever, "state"},
    {"a number two elements down", kLever, "<state>2<", "<state><a><b>2</b></a><", kRecordWarning,
     "state holds an element <a> where its value belongs; it is not restored", true, kLever, "state"},
    {"a flag beside a comment", kLever, "<latched>false<", "<latched><!-- was false -->true<", kRecordWarning,
     "latched holds a comment where its value belongs", true, kLever, "latched"},
    {"a coordinate inside an element", kSlide, "<x>-3</x>", "<x><v>-2</v></x>", kRecordWarning,
     "\"Slide\" (PuzzleItemSlide) is not all restored as saved: localPosition.x holds an element <v> where its value belongs",
     true, kSlide, "localPosition"},
    {"a list item inside an element", kRegistry, "<string>Lever</string>", "<string><b>Gone</b></string>", kRecordWarning,
     "names[0] holds an element <b> where its value belongs; it is not restored", true, kRegistry, "names"},
    {"a record's name inside an element", kStart, kLever, "<objectName><n>Lever</n></objectName>", kFileWarning,
     "record 3 of <states> has objectName holding an element <n> where its text belongs; it is passed over", true, kLever,
     "state"},
    {"a newer version", "<SaveFileRoot", "<version>1<", "<version>2<", kUnreadable,
     "NodeRoom.state.xml is of version 2, newer than this game's (1); nothing of it is restored", false, kLever, "state",
     ".newer"},
    {"a far newer version", "<SaveFileRoot", "<version>1<", "<version>999999999<", kUnreadable,
     "is of version 999999999, newer than this game's (1)", false, kLever, "state", ".newer"},
    {"an older version", "<SaveFileRoot", "<version>1<", "<version>-1<", kFileWarning,
     "NodeRoom.state.xml is of version -1, which this game does not write (it writes 1); it is restored as far as it is sound"},
    {"no version", "<SaveFileRoot", "<version>1</version>", "", kFileWarning,
     "NodeRoom.state.xml says no version; this game writes 1, and it is restored as far as it is sound"},
    {"a version inside an element", "<SaveFileRoot", "<version>1<", "<version><v>2</v><", kFileWarning,
     "says no version (its <version> holds an element <v> where its number belongs)"},
    {"a second version", "<SaveFileRoot", "<version>1</version>", "<version>1</version><version>2</version>", kFileWarning,
     "it holds <version> more than once; the first is taken"},
};

class SavedFileDamageTest : public ::testing::TestWithParam<Damage>
{
protected:
    // Runs anew for each row. The user files go first because all rows write to the same path and
    // some leave a second file beside it.
    void SetUp() override
    {
        Call("SaveCases", "RemoveUserFiles");
        LoadLevel("NodeRoom");
        Call("SaveCases", "RegisterAll");
    }
};

// The element `<field>...</field>` of the record that `anchor` begins.
std::string FieldOf(const std::string& text, const std::string& anchor, const std::string& field)
{
    // A missing anchor or tag passes npos down to the check, which fails, and the result is empty.
    // The result runs from the opening tag up to the closing one, such as "<state>2". An element
    // written in the short form, like "<entries />", is not found.
    const size_t record = text.find(anchor);
    const size_t from = record == std::string::npos ? record : text.find("<" + field + ">", record);
    const size_t to = from == std::string::npos ? from : text.find("</" + field + ">", from);
    EXPECT_NE(std::string::npos, to) << "no " << field << " after " << anchor;
    return to == std::string::npos ? std::string() : text.substr(from, to - from);
}

// Puts one damaged copy in the user folder, loads it over the fresh level, then checks in turn the
// kept field, the file moved aside, the log and the result of the load. The checks are not fatal,
// so one run shows everything that is off.
TEST_P(SavedFileDamageTest, IsSaidOnceAndTheLevelPlaysOnQuietly)
{
    const Damage& damage = GetParam();
    const std::string saved = ReadFile(std::string(SAVED_FILES_DIR) + "/NodeRoom.state.xml");
    const std::string damaged =
        damage.find != nullptr ? ReplaceAfter(saved, damage.anchor, damage.find, damage.replacement) : damage.replacement;
    const std::string path = Text(Call("SaveCases", "UserFolder")) + "/NodeRoom.state.xml";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Load reads it. Binary mode keeps line ends unchanged, which the comparison with the kept
    // copy relies on.
    std::ofstream(path, std::ios::binary) << damaged;
    // Taken before the load, as the level's own state to compare with, and before the log capture
    // begins, so that lines from this call are not counted.
    const std::string before = Text(Call("SaveCases", "CapturedText"));
    LogCapture log;
    const bool restored = Bool(Call("SaveCases", "Load", {"NodeRoom"}));
    if (damage.keptField != nullptr)
    {
        const std::string field = FieldOf(before, damage.keptRecord, damage.keptField);
        // The field is compared whole: for localPosition a fault in x alone must leave y and z as
        // they were too.
        EXPECT_EQ(field, FieldOf(Text(Call("SaveCases", "CapturedText")), damage.keptRecord, damage.keptField))
            << damage.keptField << " was restored from what is not its value";
    }
    if (damage.asideSuffix != nullptr)
    {
        EXPECT_FALSE(std::ifstream(path).good()) << "the file is moved aside";
        std::string kept;
        // The suffix follows the full file name, giving NodeRoom.state.xml.newer.
        EXPECT_TRUE(ReadStringFromFile(&kept, path + damage.asideSuffix));
        EXPECT_EQ(damaged, kept) << "the file is kept as it was";
    }
    // The level runs on before the lines are counted, so a complaint that comes late or repeats in
    // later frames breaks the counts below.
    Frames(30);
    const Said said = SaveManagerLines(log);
    EXPECT_EQ(damage.kind == kUnreadable ? 1 : 0, said.errors) << LogText(log);
    EXPECT_EQ(damage.kind == kRecordWarning || damage.kind == kFileWarning ? 1 : 0, said.warnings) << LogText(log);
    EXPECT_EQ(damage.kind == kLog ? 1 : 0, said.logs) << LogText(log);
    EXPECT_EQ(1, LinesWith(log, damage.said)) << LogText(log);
    // Both sides count errors, one from the manager and one from the whole log, so an error from
    // any other source makes them differ.
    EXPECT_EQ(said.errors, ErrorLines(log)) << "nothing else goes wrong while the level plays: " << LogText(log);
    EXPECT_EQ(said.warnings, WarningLines(log)) << LogText(log);
    EXPECT_EQ(damage.restores, restored);
}

INSTANTIATE_TEST_SUITE_P(NodeRoom, SavedFileDamageTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique. Descriptions must therefore still
                             // differ once spaces and signs are dropped: "bytes that are no UTF-8"
                             // becomes "bytesthatarenoUTF8".
                             std::string name;
                             for (const char* c = info.param.what; *c != '\0'; ++c)
                                 if (isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
} // namespace
