/*
 * Turns a scene listing into tab-separated text and back, and tells in sentences how two listings
 * differ. WriteSceneListing escapes the names so that one object stays one line, and
 * ReadSceneListing undoes this and refuses a text with any line it can't read.
 * CompareSceneListings pairs the objects by path, leaves out what passes, and hands each pair to
 * CompareEntries. What the game holds of an object is one string of words joined by ", ", and the
 * comparison splits it to drop the words that don't count. The code builds strings only; reading
 * and writing the files is up to the caller.
 */
#include "Classes/WalkthroughSceneState.h"

#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

// These are matched as whole words and reach the listing files inside the registered text, so a
// reworded constant no longer matches the listings already written.
const char kSceneCurrentView[] = "current view";
const char kSceneViewLink[] = "view link";
const char kScenePassing[] = "passing";
const char kSceneTurning[] = "turning";

namespace
{
// A line: "A S C cx cy cz ex ey ez<TAB>path<TAB>registered", with A the
// active flag, S and C the renderer and collider (-1 none, 0 off, 1 on).
const char kHeader[] = "# scene listing 1";

// Tabs, line ends and backslashes in names are written as escapes.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        // The backslash needs an escape of its own: a name that really holds a backslash followed
        // by a "t" would otherwise come back with a tab in it.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Undoes Escaped, taking each backslash together with the character after it. Any character but
// "t" and "n" stands for itself, which is how a doubled backslash becomes one.
std::string Unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A backslash that ends the text has nothing to pair with and is kept as it is; without
        // the test, text[++i] would step past the last character.
        if (text[i] != '\\' || i + 1 == text.size())
        {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

// Splits the line at its first two tabs, which can't belong to a name because Escaped writes those
// otherwise. On false the entry may be partly filled, since sscanf writes straight into its
// bounds, so the caller must drop it.
bool ReadEntry(const std::string& line, WalkthroughSceneEntry& entry)
{
    const size_t tab = line.find('\t');
    const size_t second = tab == std::string::npos ? std::string::npos : line.find('\t', tab + 1);
    if (second == std::string::npos)
        return false;
    int active = 0, shown = 0, collider = 0, used = 0;
    float* c = entry.centre;
    float* e = entry.extents;
    const std::string numbers = line.substr(0, tab);
    // sscanf doesn't count %n in its result, so a full match is 9, not 10. The position %n stores
    // must be the end of the numbers: a tenth number or trailing text makes the line unreadable
    // instead of being ignored.
    if (std::sscanf(numbers.c_str(), "%d %d %d %f %f %f %f %f %f%n", &active, &shown, &collider, &c[0], &c[1], &c[2],
                    &e[0], &e[1], &e[2], &used) != 9 ||
        size_t(used) != numbers.size() || active < 0 || active > 1 || shown < -1 || shown > 1 || collider < -1 ||
        collider > 1)
        return false;
    entry.active = active != 0;
    entry.shown = shown;
    entry.collider = collider;
    entry.path = Unescaped(line.substr(tab + 1, second - tab - 1));
    entry.registered = Unescaped(line.substr(second + 1));
    // The path is the key by which listings are compared, so an entry without one is refused.
    // Empty registered words are fine.
    return !entry.path.empty();
}

std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}

// Any negative state reads as "none", so it has to be tested before the state is used as a truth
// value: -1 would count as on.
const char* Switch(int state)
{
    return state < 0 ? "none" : state ? "on" : "off";
}

std::string Bounds(const WalkthroughSceneEntry& entry)
{
    return Format("centre (%.3f, %.3f, %.3f), half size (%.3f, %.3f, %.3f)", entry.centre[0], entry.centre[1],
                  entry.centre[2], entry.extents[0], entry.extents[1], entry.extents[2]);
}

// Each axis is held to the slack on its own: a centre at 1.000 and one at 1.004 are equal, one at
// 1.006 is not.
bool SameBounds(const WalkthroughSceneEntry& a, const WalkthroughSceneEntry& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.centre[i] - b.centre[i]) > kSceneBoundsSlack ||
            std::fabs(a.extents[i] - b.extents[i]) > kSceneBoundsSlack)
            return false;
    return true;
}

// "current view, turning" gives two words, and an empty text gives none. After the last word start
// lands beyond the end of the text, which ends the loop.
std::vector<std::string> Words(const std::string& registered)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (start < registered.size())
    {
        size_t end = registered.find(", ", start);
        if (end == std::string::npos)
            end = registered.size();
        words.push_back(registered.substr(start, end - start));
        start = end + 2;
    }
    return words;
}

// Compares whole words, so a longer word that merely contains the one asked for doesn't count.
bool HasWord(const std::string& registered, const char* word)
{
    const std::vector<std::string> words = Words(registered);
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The words but those the test drops, in their order.
template <typename Drop>
std::string WordsBut(const std::string& registered, Drop drop)
{
    std::string kept;
    for (const std::string& word : Words(registered))
        if (!drop(word))
            kept += (kept.empty() ? "" : ", ") + word;
    return kept;
}

// Where the player stands is no part of the level's state: the words of
// the view a run stands in and the views it links.
std::string WithoutStanding(const std::string& registered)
{
    return WordsBut(registered, [](const std::string& word) {
        return word == kSceneCurrentView || word == kSceneViewLink;
    });
}

// Motion is no part of it either: a knob still coasting turns on from where
// it was saved in play, and stands still restored.
std::string WithoutMotion(const std::string& registered)
{
    return WordsBut(registered, [](const std::string& word) { return word == kSceneTurning; });
}

// The first entry with the word wins. With no such entry the answer is empty, so two listings that
// both lack a current view count as standing in the same one.
std::string CurrentView(const WalkthroughSceneListing& listing)
{
    for (const WalkthroughSceneEntry& entry : listing)
        if (HasWord(entry.registered, kSceneCurrentView))
            return entry.path;
    return std::string();
}

// The paths of what shows for a moment, everything under them included.
std::vector<std::string> Passing(const WalkthroughSceneListing& listing)
{
    std::vector<std::string> paths;
    for (const WalkthroughSceneEntry& entry : listing)
        if (HasWord(entry.registered, kScenePassing))
            paths.push_back(entry.path);
    return paths;
}

// The character after the top's path must be a slash: "Room/Cap" covers "Room/Cap/Text" but not
// its sibling "Room/Caption".
bool Under(const std::string& path, const std::vector<std::string>& tops)
{
    for (const std::string& top : tops)
        if (path == top || (path.size() > top.size() && path.compare(0, top.size(), top) == 0 && path[top.size()] == '/'))
            return true;
    return false;
}

// The ways one object differs, each "what it is restored, as played". Runs
// that stand in different views leave the views' colliders, which the view
// stood in turns on, out.
void CompareEntries(const WalkthroughSceneEntry& played, const WalkthroughSceneEntry& restored, bool sameView,
                    std::vector<std::string>& differences)
{
    const std::string who = Quote(played.path);
    if (played.active != restored.active)
        differences.push_back(who + " is " + (restored.active ? "active" : "inactive") + ", played " +
                              (played.active ? "active" : "inactive"));
    // An inactive object's collider has no place in the world.
    const bool placed = played.active && restored.active;
    if (played.shown != restored.shown)
        differences.push_back(who + "'s renderer is " + Switch(restored.shown) + ", played " + Switch(played.shown));
    // One run catching the object in motion is enough to make its two places incomparable.
    const bool turning = HasWord(played.registered, kSceneTurning) || HasWord(restored.registered, kSceneTurning);
    // Stripping the standing words changes the text only if it held one, so this finds a view's
    // object in either run. It matters only when the views differ; the collider is then left out
    // altogether, both its switch and its place.
    const bool standing = !sameView && (played.registered != WithoutStanding(played.registered) ||
                                        restored.registered != WithoutStanding(restored.registered));
    // The place is looked at only after the switches agree, so testing the played collider for 1
    // speaks for both. A collider that is off in both runs keeps its bounds out of it.
    if (!standing && played.collider != restored.collider)
        differences.push_back(who + "'s collider is " + Switch(restored.collider) + ", played " +
                              Switch(played.collider));
    else if (!standing && placed && !turning && played.collider == 1 && !SameBounds(played, restored))
        differences.push_back(who + "'s collider is at " + Bounds(restored) + ", played at " + Bounds(played));
    // Motion is dropped in every comparison, standing only between different views. What remains
    // is compared as text, so the same words in another order are a difference.
    const std::string playedMoves = WithoutMotion(played.registered);
    const std::string restoredMoves = WithoutMotion(restored.registered);
    const std::string playedWords = sameView ? playedMoves : WithoutStanding(playedMoves);
    const std::string restoredWords = sameView ? restoredMoves : WithoutStanding(restoredMoves);
    if (playedWords != restoredWords)
        differences.push_back(who + " is " + Quote(restoredWords.empty() ? "held by nothing" : restoredWords) +
                              ", played " + Quote(playedWords.empty() ? "held by nothing" : playedWords));
}
} // namespace

// Bounds are written with four decimals. The rounding is at most 0.00005, far below
// kSceneBoundsSlack, so a trip through the file can't make equal bounds differ.
std::string WriteSceneListing(const WalkthroughSceneListing& listing)
{
    std::string text = std::string(kHeader) + "\n";
    for (const WalkthroughSceneEntry& entry : listing)
    {
        const float* c = entry.centre;
        const float* e = entry.extents;
        text += Format("%d %d %d %.4f %.4f %.4f %.4f %.4f %.4f\t", entry.active ? 1 : 0, entry.shown, entry.collider,
                       c[0], c[1], c[2], e[0], e[1], e[2]);
        text += Escaped(entry.path) + "\t" + Escaped(entry.registered) + "\n";
    }
    return text;
}

// Every failure leaves the listing empty, never half read. A header with nothing after it is a
// valid listing of no objects, while an empty text is an error. The last line may lack its line
// end, but a blank line between entries is refused.
bool ReadSceneListing(const std::string& text, WalkthroughSceneListing& listing, std::string& error)
{
    listing.clear();
    size_t start = 0;
    int number = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted from 1 with the header included, so the number in an error is the line as an
        // editor shows it.
        ++number;
        if (number == 1)
        {
            if (line != kHeader)
                return error = "its first line is not " + Quote(kHeader), listing.clear(), false;
            continue;
        }
        WalkthroughSceneEntry entry;
        if (!ReadEntry(line, entry))
            return error = "line " + std::to_string(number) + " is no object's entry", listing.clear(), false;
        listing.push_back(entry);
    }
    if (number == 0)
        return error = "it is empty", false;
    return true;
}

std::vector<std::string> CompareSceneListings(const WalkthroughSceneListing& played,
                                              const WalkthroughSceneListing& restored)
{
    // Holds pointers into restored, which stays unchanged throughout. Paired entries are erased,
    // so what is left after the first loop is what only the restored scene has.
    std::map<std::string, const WalkthroughSceneEntry*> byPath;
    for (const WalkthroughSceneEntry& entry : restored)
        byPath[entry.path] = &entry;
    std::vector<std::string> differences;
    const bool sameView = CurrentView(played) == CurrentView(restored);
    // What passes in either run is left out of both: a caption showing only in the restored run
    // would otherwise be reported as an extra object.
    std::vector<std::string> passing = Passing(played);
    const std::vector<std::string> passingRestored = Passing(restored);
    passing.insert(passing.end(), passingRestored.begin(), passingRestored.end());
    for (const WalkthroughSceneEntry& entry : played)
    {
        if (Under(entry.path, passing))
        {
            byPath.erase(entry.path);
            continue;
        }
        const auto found = byPath.find(entry.path);
        if (found == byPath.end())
        {
            differences.push_back(Quote(entry.path) + " is not in the restored scene, played " +
                                  (entry.active ? "active" : "inactive"));
            continue;
        }
        CompareEntries(entry, *found->second, sameView, differences);
        byPath.erase(found);
    }
    // Walks the listing and not the map, so these differences come in the listing's order and not
    // sorted by path.
    for (const WalkthroughSceneEntry& entry : restored)
        if (byPath.count(entry.path) != 0 && !Under(entry.path, passing))
            differences.push_back(Quote(entry.path) + " is in the restored scene (" +
                                  (entry.active ? "active" : "inactive") + ") and was not in the played one");
    return differences;
}

namespace
{
// The checkpoint's name made a file name's: letters and digits, "-" between.
std::string Slug(const std::string& checkpoint)
{
    // A run of other characters becomes a single "-": "Room 2: door" gives "Room-2-door".
    // Checkpoints must therefore differ in more than their punctuation to get files of their own.
    std::string slug;
    for (char c : checkpoint)
    {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word)
            slug += c;
        else if (slug.empty() || slug.back() != '-')
            slug += '-';
    }
    return slug;
}
} // namespace

std::string SceneListingPath(const std::string& folder, const std::string& checkpoint)
{
    return AppendPathName(folder, "checkpoint-" + Slug(checkpoint) + ".scene");
}

// The extra ".restored" keeps this file beside the played listing instead of overwriting it.
std::string RestoredSceneListingPath(const std::string& folder, const std::string& checkpoint)
{
    return AppendPathName(folder, "checkpoint-" + Slug(checkpoint) + ".restored.scene");
}
