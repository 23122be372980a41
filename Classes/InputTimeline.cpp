/*
 * Turns a text script of timed input into a list of events and hands each out once when its time
 * comes. Parse reads one event per line as time, kind and arguments: the kind table settles how
 * many arguments there are, CheckEvent then tests their values, and one bad line rejects the whole
 * text. TakeDue takes the current tick and seconds and returns what has come due, and m_Taken,
 * kept index for index beside m_Events, records what was already given.
 */
#include "Classes/InputTimeline.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Word.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{
struct KindRule
{
    const char* kind;
    int numbers;     // numeric arguments that must follow
    bool restWords;  // free words after the numbers
};

// Parse accepts a kind only if it has a row here. The kinds with free words all ask for 0 numbers,
// so the count check passes them even with no word; device-token, open-url and message get their
// word counts tested in CheckEvent.
const KindRule kKinds[] = {
    {"down", 3, false},     {"move", 3, false},       {"up", 3, false},           {"cancel", 1, false},
    {"tap", 3, false},      {"accel", 3, false},      {"rotate", 1, false},       {"orientation", 1, false},
    {"resign", 0, false},   {"activate", 0, false},   {"memory-warning", 0, false}, {"text", 0, true},
    {"done", 0, false},     {"location", 5, false},   {"heading", 5, false},      {"location-fail", 0, false},
    {"message", 0, true},   {"quit", 0, false},     {"device-lost", 0, false},
    {"remote-notification", 0, true}, {"local-notification", 0, true}, {"device-token", 0, true},
    {"registration-failed", 0, true}, {"open-url", 0, true}, {"gamecenter-close", 0, false},
    {"keyboard-cancel", 0, false}, {"keyboard-frame", 4, false}, {"key-down", 1, false}, {"key-up", 1, false},
};

bool ParseNumber(const std::string& word, float& out)
{
    return ParseFiniteFloat(word, &out);
}

bool IsWholeNumberIn(float value, int minimum, int maximum)
{
    // Both bounds are included: 0 to 31 takes 31 and refuses 32, and 2.5 fails because its floor
    // is 2.
    return value >= float(minimum) && value <= float(maximum) && value == std::floor(value);
}

// Runs after Parse has matched the argument count, so numbers[0] exists for the kinds that read it
// here. Each refusal uses the comma operator: it sets problem, then returns false.
bool CheckEvent(const TimelineEvent& event, std::string& problem)
{
    if (event.kind == "down" || event.kind == "move" || event.kind == "up" || event.kind == "tap" ||
        event.kind == "cancel")
    {
        if (!IsWholeNumberIn(event.numbers[0], 0, 31))
            return problem = "finger ID must be a whole number from 0 to 31", false;
    }
    if ((event.kind == "key-down" || event.kind == "key-up") && !IsWholeNumberIn(event.numbers[0], 1, 569))
        return problem = "a key code must be a whole number from 1 to 569", false;
    if (event.kind == "rotate" && !IsWholeNumberIn(event.numbers[0], 1, 4))
        return problem = "device orientation must be 1 to 4", false;
    if (event.kind == "orientation" && !IsWholeNumberIn(event.numbers[0], 0, 5))
        return problem = "screen orientation must be 0 to 5", false;
    if (event.kind == "device-token" &&
        (event.words.size() != 1 || event.words[0].empty() || event.words[0].size() % 2 != 0 ||
         event.words[0].find_first_not_of("0123456789abcdefABCDEF") != std::string::npos))
        return problem = "device-token needs one even-length hexadecimal word", false;
    if (event.kind == "open-url" && event.words.size() != 1)
        return problem = "open-url needs one URL", false;
    if (event.kind == "message")
    {
        if (event.words.size() < 2)
            return problem = "message needs an object and a method", false;
        // Two words are a call without an argument. With int or float there must be exactly four:
        // Door Open int 3 passes, Door Open int does not. After string, however many words may
        // follow, even none.
        if (event.words.size() > 2)
        {
            const std::string& type = event.words[2];
            float value = 0;
            long long integer = 0;
            if (type == "int" || type == "float")
            {
                const bool parsed = event.words.size() == 4 &&
                                    (type == "int" ? ParseInteger(event.words[3], INT_MIN, INT_MAX, &integer)
                                                   : ParseNumber(event.words[3], value));
                if (!parsed)
                    return problem = "message " + type + " needs one " + (type == "int" ? "32-bit integer" : "number"),
                           false;
            }
            else if (type != "string")
                return problem = "message argument must be int, float or string", false;
        }
    }
    return true;
}
} // namespace

bool InputTimeline::Parse(const std::string& text, const std::string& fileName, std::string& error)
{
    // Cleared before reading, so a text that fails leaves an empty timeline, not the previous one.
    m_Events.clear();
    m_Taken.clear();
    m_Next = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    std::vector<TimelineEvent> events;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> tokens;
        std::string word;
        while (words >> word)
            tokens.push_back(word);
        if (tokens.empty() || tokens[0][0] == '#')
            continue;

        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        TimelineEvent event;
        event.line = lineNumber;
        const std::string& when = tokens[0];
        float value = 0;
        // The final s picks seconds: 1.5s sets time, 90 sets tick, and 1.5 without the s is
        // refused as a tick. A lone s is too short for this branch and fails as a bad tick as
        // well.
        if (when.size() > 1 && when.back() == 's')
        {
            double seconds = 0;
            if (!ParseFiniteDouble(when.substr(0, when.size() - 1), &seconds) || seconds < 0 || seconds > kMaxTimelineSeconds)
                return error = where + "bad time '" + when + "'", false;
            event.time = seconds;
        }
        else
        {
            long long tick = 0;
            if (!ParseInteger(when, 0, kMaxTimelineTick, &tick))
                return error = where + "bad tick '" + when + "' (a whole number up to " +
                               std::to_string(kMaxTimelineTick) + ", or seconds like 1.5s)", false;
            event.tick = int(tick);
        }
        if (tokens.size() < 2)
            return error = where + "event kind missing", false;
        event.kind = tokens[1];

        const KindRule* rule = nullptr;
        for (const KindRule& candidate : kKinds)
            if (event.kind == candidate.kind)
                rule = &candidate;
        if (rule == nullptr)
            return error = where + "unknown event '" + event.kind + "'", false;
        const size_t arguments = tokens.size() - 2;
        // Fixed kinds need the exact count, free-word kinds at least theirs: down 0 160 240 has 3
        // arguments and passes, a fourth is refused.
        if (arguments < size_t(rule->numbers) || (!rule->restWords && arguments != size_t(rule->numbers)))
            return error = where + "'" + event.kind + "' takes " + std::to_string(rule->numbers) + " numbers", false;
        for (int i = 0; i < rule->numbers; ++i)
        {
            if (!ParseNumber(tokens[2 + i], value))
                return error = where + "'" + tokens[2 + i] + "' is not a number", false;
            event.numbers.push_back(value);
        }
        for (size_t i = 2 + rule->numbers; i < tokens.size(); ++i)
            event.words.push_back(tokens[i]);
        std::string problem;
        if (!CheckEvent(event, problem))
            return error = where + problem, false;
        events.push_back(event);
    }
    m_Events = events;
    m_Taken.assign(m_Events.size(), false);
    return true;
}

bool InputTimeline::LoadFile(const std::string& path, std::string& error)
{
    std::string text;
    int systemError = 0;
    const FileReadResult read = ReadRegularFile(path, kMaxTimelineBytes, &text, &systemError);
    // Parse is not reached after a failed read, so a timeline loaded before stays as it was.
    if (read != kFileRead)
        return error = "input timeline " + DescribeFileReadResult(read, path, kMaxTimelineBytes, systemError), false;
    return Parse(text, path, error);
}

std::vector<TimelineEvent> InputTimeline::TakeDue(int tick, double seconds)
{
    std::vector<TimelineEvent> due;
    // Scans the whole list because the lines need not be in time order; events due in the same
    // call come out in file order.
    for (size_t i = 0; i < m_Events.size(); ++i)
    {
        if (m_Taken[i])
            continue;
        const TimelineEvent& event = m_Events[i];
        // A tick of 0 or more means the event is timed by tick, otherwise by seconds. Being late
        // counts as due, so an event whose moment was skipped is not lost: one for tick 90 is
        // still handed out at tick 95.
        const bool isDue = event.tick >= 0 ? event.tick <= tick : event.time <= seconds;
        if (!isDue)
            continue;
        m_Taken[i] = true;
        due.push_back(event);
    }
    while (m_Next < m_Taken.size() && m_Taken[m_Next])
        ++m_Next;
    return due;
}
