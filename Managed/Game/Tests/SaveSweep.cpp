/*
 * Takes a level's own state as save text, damages copies of it, restores each copy into the
 * freshly loaded level and compares what came back with what was logged. A small tag scanner turns
 * the text into elements known by their offsets; the damager picks one with a seeded generator and
 * splices the text there. The sweep writes the copy to a file, loads it, captures the state again
 * and lets the level run on. The offsets fit the undamaged text alone, so each variant is made
 * from that text and holds one damage.
 */
#include "Managed/Game/Tests/SaveSweep.h"

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

using namespace GameWorld;

namespace SaveSweep
{
namespace
{
// An element of the file: where its tags stand, and what it is.
struct Element
{
    std::string name;
    // For "<a>12</a>" begin is 0, openEnd 3, closeBegin 5 and end 9, so the text is [3, 5). A
    // self-closed element has closeBegin and end equal to openEnd, which is how the damages tell
    // it apart.
    size_t begin = 0, openEnd = 0, closeBegin = 0, end = 0; // the whole element is [begin, end)
    // Cleared when a child's start tag is met, so an element without content counts as a leaf too.
    bool leaf = true;                                         // holds text, no elements
    bool listItem = false;                                    // an item of a list (states, names, entries...)
    bool freeValue = false;                                   // a value no limit bounds (a graph's variables)
    // Inherited from the parent; elements outside the records, such as the version, keep -1.
    int record = -1;                                          // the record it belongs to
};

// Goes by the tag name alone. Items get no bad values, as Leaves() passes them over, but they can
// still be renamed or given undecodable text.
bool IsListItem(const std::string& name)
{
    return name == "SavableState" || name == "string" || name == "boolean" || name == "int" || name == "float" ||
           name == "SavableRecordListEntry" || name.compare(0, 17, "SavedFieldValueOf") == 0;
}

// The elements of the document in order of their start tags.
std::vector<Element> Elements(const std::string& text)
{
    std::vector<Element> elements;
    // Indices, not pointers: the vector may move its elements as it grows while their ancestors
    // are still open.
    std::vector<size_t> open;
    int records = 0;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
    {
        const size_t close = text.find('>', at);
        if (close == std::string::npos)
            break;
        // The XML declaration and comments have no closing tag; on the stack they would upset the
        // pairing of the tags after them.
        if (text[at + 1] == '?' || text[at + 1] == '!')
            continue;
        if (text[at + 1] == '/')
        {
            if (open.empty())
                break;
            // A closing tag ends the innermost open element. Its name is not compared, so the text
            // must be well nested.
            Element& element = elements[open.back()];
            element.closeBegin = at;
            element.end = close + 1;
            open.pop_back();
            continue;
        }
        Element element;
        const size_t nameEnd = text.find_first_of(" />", at + 1);
        element.name = text.substr(at + 1, nameEnd - at - 1);
        element.begin = at;
        element.openEnd = close + 1;
        element.listItem = IsListItem(element.name);
        if (!open.empty())
        {
            // Record and freeValue pass down from the parent, so a field nested deep in a record
            // still counts as that record's.
            Element& parent = elements[open.back()];
            parent.leaf = false;
            element.record = parent.record;
            element.freeValue = parent.freeValue;
        }
        if (element.name == "SavableState")
        {
            // A record takes a number of its own, counted from 0 in file order, in place of the
            // inherited one. The compared text is exactly 50 characters long; a change to it must
            // change the length as well.
            element.record = records++;
            element.freeValue = text.compare(at, 50, "<SavableState xsi:type=\"SavableComponentLinkState\"") == 0;
        }
        const bool empty = text[close - 1] == '/';
        if (empty)
        {
            // No closing tag will follow "<states />", so its offsets are completed here and it
            // never goes on the stack.
            element.closeBegin = element.openEnd;
            element.end = element.openEnd;
        }
        elements.push_back(element);
        if (!empty)
            open.push_back(elements.size() - 1);
    }
    return elements;
}

std::string TextOf(const std::string& file, const Element& element)
{
    return file.substr(element.openEnd, element.closeBegin - element.openEnd);
}

// Judges by the text, as the file's tags do not give a field's type: "12", "-1E+30", "NaN" and
// "true" pass, "Dial A" and an empty text do not.
bool IsNumberOrFlag(const std::string& text)
{
    if (text == "true" || text == "false")
        return true;
    if (text.empty())
        return false;
    for (char c : text)
        if (!(isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'E' || c == 'e'))
            return text == "NaN" || text == "INF" || text == "-INF";
    return true;
}

// Values no field of any record may hold: beyond every limit, no number, or
// not of the field's type.
const char* const kBadValues[] = {"NaN", "INF", "-INF", "abc", "", "1e39", "99999999999", "1E+30", "-1E+30", "2147483647",
                                  "-2147483648", "maybe"};

// Each Make draws from the same generator, so a variant depends on the seed and on all draws
// before it. A new kind or an extra draw gives other variants for the same seed.
class Damager
{
public:
    Damager(const std::string& file, uint32_t seed) : m_File(file), m_Elements(Elements(file)), m_Random(seed) {}

    // A damaged copy and what was done, or an empty text when the kind
    // found nothing to damage; `mustSay` when the damage is one the save
    // manager must always say, whatever the level restores.
    std::string Make(std::string& what, bool& mustSay)
    {
        mustSay = false;
        switch (Pick(11))
        {
        case 0:
            return ValueDamage(what);
        case 1:
            return Pick(Leaves(), [&](const Element& e) {
                what = "without " + e.name;
                return m_File.substr(0, e.begin) + m_File.substr(e.end);
            });
        case 2:
            return Pick(All(), [&](const Element& e) {
                what = "<" + e.name + "> renamed";
                std::string renamed = m_File;
                // The closing tag goes first because it stands later in the text. Renaming the
                // start tag first would leave closeBegin four characters short, the length of
                // "Gone".
                if (e.end != e.openEnd)
                    renamed.replace(e.closeBegin + 2, e.name.size(), e.name + "Gone");
                renamed.replace(e.begin + 1, e.name.size(), e.name + "Gone");
                return renamed;
            });
        case 3:
            return Pick(Leaves(), [&](const Element& e) {
                what = e.name + " twice";
                return m_File.substr(0, e.end) + m_File.substr(e.begin, e.end - e.begin) + m_File.substr(e.end);
            });
        case 4:
        {
            // The cut falls in the middle eight tenths: with 5000 characters, somewhere from 500
            // to 4499.
            const size_t at = m_File.size() / 10 + Pick(int(m_File.size() * 8 / 10));
            what = "cut at " + std::to_string(at);
            return m_File.substr(0, at);
        }
        case 5:
            return Pick(Texts(), [&](const Element& e) {
                // A low surrogate alone is no valid character reference in XML, and the byte 0xFF
                // occurs in no UTF-8 text. Either one goes in front of the field's own text, which
                // stays.
                const bool reference = Pick(2) == 0;
                what = e.name + (reference ? " with half a surrogate pair" : " with a byte that is no UTF-8");
                return m_File.substr(0, e.openEnd) + (reference ? "&#xDC01;" : "\xFF") + m_File.substr(e.openEnd);
            });
        case 6:
            // These two make up the key a record is matched by: "Dial A" becomes "Damaged Dial A",
            // which is another key.
            return Pick(Named({"objectName", "typeName"}), [&](const Element& e) {
                what = e.name + " changed";
                return m_File.substr(0, e.openEnd) + "Damaged " + TextOf(m_File, e) + m_File.substr(e.closeBegin);
            });
        case 7:
            return ClassDamage(what);
        case 8:
            // Set before it is known whether anything can be damaged; SweepLevel drops an empty
            // result without looking at the flag.
            mustSay = true;
            return ValueInChild(what);
        case 9:
            mustSay = true;
            return VersionDamage(what);
        default:
        {
            const size_t from = m_File.find("<states>");
            const size_t to = m_File.find("</states>");
            if (from == std::string::npos || to == std::string::npos)
                return std::string();
            what = "no records";
            // The 9 is the length of "</states>", so the old list goes with both its tags.
            return m_File.substr(0, from) + "<states />" + m_File.substr(to + 9);
        }
        }
    }

private:
    // The standard fixes the numbers mt19937 gives, so a plain remainder repeats on every library,
    // which std::uniform_int_distribution does not promise. A count of 0 also gives 0, so the
    // overload below must test for an empty list before it indexes.
    int Pick(int count) { return count > 0 ? int(m_Random() % uint32_t(count)) : 0; }

    template <typename Make>
    std::string Pick(const std::vector<const Element*>& from, Make make)
    {
        return from.empty() ? std::string() : make(*from[Pick(int(from.size()))]);
    }

    // The number and flag fields of the records, not list items.
    std::vector<const Element*> Leaves() const
    {
        std::vector<const Element*> leaves;
        for (const Element& e : m_Elements)
            if (e.leaf && !e.listItem && e.record >= 0 && !e.freeValue && IsNumberOrFlag(TextOf(m_File, e)))
                leaves.push_back(&e);
        return leaves;
    }

    std::vector<const Element*> All() const
    {
        // Elements of a free-valued record stay out only if they are leaves; the record itself and
        // its containers can still be renamed.
        std::vector<const Element*> all;
        for (const Element& e : m_Elements)
            if (!e.freeValue || !e.leaf)
                all.push_back(&e);
        return all;
    }

    std::vector<const Element*> Texts() const
    {
        // A self-closed element has no room between tags for a text, hence the second condition.
        std::vector<const Element*> texts;
        for (const Element& e : m_Elements)
            if (e.leaf && e.end != e.openEnd)
                texts.push_back(&e);
        return texts;
    }

    std::vector<const Element*> Named(std::initializer_list<const char*> names) const
    {
        std::vector<const Element*> named;
        for (const Element& e : m_Elements)
            for (const char* name : names)
                if (e.name == name)
                    named.push_back(&e);
        return named;
    }

    std::string ValueDamage(std::string& what)
    {
        // The value drawn may be the one the field already holds; the copy then equals the save
        // and SweepLevel skips it.
        const char* value = kBadValues[Pick(int(sizeof(kBadValues) / sizeof(kBadValues[0])))];
        return Pick(Leaves(), [&](const Element& e) {
            what = e.name + " = \"" + value + "\"";
            return m_File.substr(0, e.openEnd) + value + m_File.substr(e.closeBegin);
        });
    }

    // A field's value where it does not belong: inside an element of its
    // own, beside one, or beside a comment; a flag's value turned over, so
    // that a value taken from there changes what the level restores.
    std::string ValueInChild(std::string& what)
    {
        return Pick(Leaves(), [&](const Element& e) {
            std::string value = TextOf(m_File, e);
            // Numbers stay as they are, so the restored state can look right even if the misplaced
            // value was taken. That is why this kind sets mustSay.
            value = value == "true" ? "false" : value == "false" ? "true" : value;
            const std::string forms[] = {"<inner>" + value + "</inner>", value + "<inner />", "<a><b>" + value + "</b></a>",
                                         "<!-- was " + value + " -->" + value, "<inner>" + value + "</inner>" + value};
            const std::string& form = forms[Pick(int(sizeof(forms) / sizeof(forms[0])))];
            what = e.name + " as " + form;
            return m_File.substr(0, e.openEnd) + form + m_File.substr(e.closeBegin);
        });
    }

    // The file's version: older, newer, none, not a plain number, or twice.
    std::string VersionDamage(std::string& what)
    {
        const std::string written = "<version>1</version>";
        const size_t at = m_File.find(written);
        if (at == std::string::npos)
            return std::string();
        const char* const forms[] = {"<version>0</version>",          "<version>-1</version>",
                                     "<version>2</version>",          "<version>999999999</version>",
                                     "<version>-2147483648</version>", "",
                                     "<version><v>1</v></version>",   "<version>1</version><version>2</version>"};
        const std::string form = forms[Pick(int(sizeof(forms) / sizeof(forms[0])))];
        // The empty form removes the element altogether and needs words of its own in the failure
        // message.
        what = form.empty() ? "no version" : form;
        return m_File.substr(0, at) + form + m_File.substr(at + written.size());
    }

    // A record marked as the class of another record in the file.
    std::string ClassDamage(std::string& what)
    {
        // Each mark is the offset just behind the opening quote, so the class name runs from there
        // to the next quote.
        std::vector<size_t> marks;
        const std::string mark = "xsi:type=\"";
        for (size_t at = m_File.find(mark); at != std::string::npos; at = m_File.find(mark, at + 1))
            marks.push_back(at + mark.size());
        if (marks.size() < 2)
            return std::string();
        const size_t from = marks[Pick(int(marks.size()))];
        const size_t to = marks[Pick(int(marks.size()))];
        const std::string own = m_File.substr(from, m_File.find('"', from) - from);
        const std::string other = m_File.substr(to, m_File.find('"', to) - to);
        // Both draws can hit the same mark, or two records of one class; nothing would change, so
        // the try is given up.
        if (own == other)
            return std::string();
        what = own + " marked " + other;
        return m_File.substr(0, from) + other + m_File.substr(from + own.size());
    }

    // Neither member changes after construction, so the element pointers handed to the damages
    // stay valid and the offsets keep matching the text.
    const std::string m_File;
    const std::vector<Element> m_Elements;
    std::mt19937 m_Random;
};

// A variable set to an empty text counts as not set.
int EnvironmentNumber(const char* name, int fallback)
{
    const char* text = getenv(name);
    return text != nullptr && *text != '\0' ? atoi(text) : fallback;
}

// The level loaded afresh with nothing saved, its savables registered.
void Fresh(const std::string& level)
{
    // The files go before the level loads, so that it cannot pick up what the last variant left.
    Call("SaveCases", "RemoveUserFiles");
    LoadLevel(level);
    Call("SaveCases", "RegisterAll");
}

int SaveManagerLines(const LogCapture& log)
{
    return LinesWith(log, "SaveGameManager:");
}
} // namespace

// The ASSERTs leave this function only; the calling test goes on to its next level.
void SweepLevel(const std::string& level, uint32_t seed, int variants)
{
    seed = uint32_t(EnvironmentNumber("ORDEL_SAVE_SWEEP_SEED", int(seed)));
    variants = EnvironmentNumber("ORDEL_SAVE_SWEEP_VARIANTS", variants);
    Fresh(level);
    const std::string saved = Text(Call("SaveCases", "CapturedText"));
    ASSERT_NE(std::string::npos, saved.find("</SaveFileRoot>")) << level;
    const std::string path = Text(Call("SaveCases", "UserFolder")) + "/Sweep.state.xml";
    {
        // The file as saved comes back as it was, without a word.
        Fresh(level);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before LoadFile reads it.
        std::ofstream(path, std::ios::binary) << saved;
        LogCapture log;
        Call("SaveCases", "LoadFile", {path});
        ASSERT_EQ(saved, Text(Call("SaveCases", "CapturedText"))) << level;
        ASSERT_EQ(0, SaveManagerLines(log)) << level << ":\n" << LogText(log);
    }
    Damager damager(saved, seed);
    int made = 0, said = 0;
    // Tries that change nothing are not counted, so there may be up to four per wanted variant:
    // 100 variants allow 400 tries.
    for (int tries = 0; made < variants && tries < variants * 4; ++tries)
    {
        std::string what;
        bool mustSay = false;
        const std::string damaged = damager.Make(what, mustSay);
        if (damaged.empty() || damaged == saved)
            continue;
        ++made;
        Fresh(level);
        std::ofstream(path, std::ios::binary) << damaged;
        // Capturing starts after the reload, so lines logged by loading the level are not taken
        // for answers to the damage.
        LogCapture log;
        Call("SaveCases", "LoadFile", {path});
        // State and line counts are taken before the frames run, as play could change the one and
        // add to the other.
        const std::string restored = Text(Call("SaveCases", "CapturedText"));
        const int lines = SaveManagerLines(log);
        const int errorsBefore = ErrorLines(log) + WarningLines(log);
        Frames(10);
        said += lines > 0;
        const std::string variant = level + " variant " + std::to_string(made) + " (" + what + ")";
        // The save holds the fresh level's own state, so a damaged field that is passed over can
        // leave the same text. Silence is accepted then, unless mustSay is set.
        EXPECT_TRUE(restored == saved || lines >= 1) << variant << " changed what the level restores without a word";
        EXPECT_TRUE(!mustSay || lines >= 1) << variant << " was taken without a word";
        EXPECT_EQ(errorsBefore, ErrorLines(log) + WarningLines(log))
            << variant << ": the level says more as it plays on:\n" << LogText(log);
        EXPECT_LE(lines, 3) << variant << " was said more than once for the file and each record:\n" << LogText(log);
    }
    // Fails when the tries ran out first, so that a level with little to damage does not pass on a
    // few variants.
    EXPECT_EQ(variants, made) << level << ": too few variants could be made";
    std::printf("%s: %d damaged saves, %d of them said\n", level.c_str(), made, said);
}
} // namespace SaveSweep
