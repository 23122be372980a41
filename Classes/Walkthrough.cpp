/*
 * Turns walkthrough text, one step a line, into a flat list of steps to be run in order. Each line
 * is split into tokens, which are tried against the forms of their first word until one reads
 * them; a `play` line recurses, and the played file's steps land in the list at that place.
 * LoadRun works on lists already read and cuts them at a checkpoint, to stop there or to resume
 * from it. Functions that can fail return false with a message in the caller's string, and a
 * failed load leaves the walkthrough without steps.
 */
#include "Classes/Walkthrough.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>

namespace
{
// Every form a step takes: its first word, and the pattern of the rest. In
// a pattern, lower-case words are written as they stand; OBJECT and TARGET
// are names that may name their camera ("via CAMERA"), NAME is a name
// alone; DX DY X Y Z are numbers, in order, and GX GY GZ accelerations in g,
// the device's; the other upper-case words are one value each; TEXT is the
// rest of the line but for the values after it. Forms with a default
// time-out take "timeout SECONDS" at their end.
struct StepForm
{
    const char* word;
    WalkthroughStepKind kind;
    const char* pattern;
    // ReadStep reads the time-out once, with the value of the word's first form, before any form
    // is tried.
    double defaultTimeout; // below 0: no time-out (the same for every form of a word)
};

// Order matters among forms of one word, since the first that reads the line wins. With the
// shorter `field` form first, "wait-until field Ball Transform x 3 within 0.1" would read without
// an error as the name "Ball Transform x", component "3", field "within" and value "0.1".
const StepForm kForms[] = {
    {"tap", kWalkTap, "OBJECT", -1},
    {"hold", kWalkHold, "OBJECT for SECONDS", -1},
    {"drag", kWalkDragBy, "OBJECT by DX DY over SECONDS", -1},
    {"drag", kWalkDragAlong, "OBJECT along X Y Z over SECONDS", -1},
    {"drag", kWalkDragTo, "OBJECT to TARGET over SECONDS", -1},
    {"pinch", kWalkPinchIn, "OBJECT in", -1},
    {"pinch", kWalkPinchOut, "OBJECT out", -1},
    {"back", kWalkBack, "", -1},
    {"wheel", kWalkWheelIn, "OBJECT in", -1},
    {"wheel", kWalkWheelOut, "OBJECT out", -1},
    {"right-drag", kWalkRightDrag, "OBJECT by DX DY over SECONDS", -1},
    {"swipe", kWalkSwipe, "X Y by DX DY over SECONDS", -1},
    {"touch", kWalkTouchDown, "down FINGER X Y", -1},
    {"touch", kWalkTouchMove, "move FINGER X Y", -1},
    {"touch", kWalkTouchUp, "up FINGER X Y", -1},
    {"touch", kWalkTouchCancel, "cancel FINGER", -1},
    {"tilt", kWalkTilt, "GX GY GZ", -1},
    {"tilt", kWalkTiltFor, "GX GY GZ for SECONDS", -1},
    {"wait", kWalkWait, "SECONDS", -1},
    {"wait-until", kWalkUntilActive, "active NAME", 10},
    {"wait-until", kWalkUntilInactive, "inactive NAME", 10},
    {"wait-until", kWalkUntilField, "field NAME COMPONENT FIELD VALUE within TOLERANCE", 10},
    {"wait-until", kWalkUntilField, "field NAME COMPONENT FIELD VALUE", 10},
    {"wait-until", kWalkUntilLog, "log TEXT", 10},
    {"expect-log", kWalkExpectLog, "TEXT", 1},
    {"expect-error", kWalkExpectError, "TEXT", 1},
    {"expect-count", kWalkExpectCount, "TEXT COUNT", 1},
    {"expect-no-log", kWalkExpectNoLog, "TEXT", -1},
    {"capture", kWalkCapture, "PICTURE", -1},
    {"checkpoint", kWalkCheckpoint, "TEXT", 10},
    {"log", kWalkLog, "TEXT", -1},
    {"restored-anew", kWalkRestoredAnew, "TEXT", -1},
    {"from", kWalkFrom, "TEXT", -1},
    {"play", kWalkPlay, "TEXT", -1},
    {"min-target", kWalkMinTarget, "PIXELS", -1},
    {"min-drawn", kWalkMinDrawn, "PIXELS", -1},
    {"min-text", kWalkMinText, "PIXELS", -1},
};

struct Token
{
    std::string text;
    // A quoted token never matches a form's word and is never read as a number, so an object whose
    // name is "to" or "via" can still be written, in quotes.
    bool quoted = false;
};

bool ReadSeconds(const Token& token, double& out, std::string& problem)
{
    double seconds = 0;
    // Both ends of the range are accepted. On failure `out` keeps its value.
    if (token.quoted || !ParseFiniteDouble(token.text, &seconds) || seconds < 0 || seconds > kMaxWalkthroughSeconds)
        return problem = "'" + token.text + "' is not a number of seconds from 0 to 86400", false;
    out = seconds;
    return true;
}

bool IsLiteral(const std::string& element)
{
    // Case alone tells a written word from a placeholder, so a new placeholder in kForms has to
    // start with an upper-case letter. The cast is needed because islower is undefined for
    // negative char values.
    return !element.empty() && std::islower(static_cast<unsigned char>(element[0]));
}

bool IsWord(const Token& token, const char* word)
{
    return !token.quoted && token.text == word;
}

std::vector<std::string> SplitPattern(const char* pattern)
{
    // An empty pattern gives no elements, which is how "back" comes to accept nothing after its
    // word.
    std::istringstream words(pattern);
    std::vector<std::string> elements;
    std::string element;
    while (words >> element)
        elements.push_back(element);
    return elements;
}

// Words split at white space; a word that starts with a double quote runs to
// the closing quote, with "\"" and "\\" inside.
bool Tokenize(const std::string& line, std::vector<Token>& tokens, std::string& problem)
{
    size_t i = 0;
    while (true)
    {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size())
            return true;
        Token token;
        // A quote opens only at the start of a word; inside an unquoted word it is an ordinary
        // character and stays in the text.
        if (line[i] != '"')
        {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                token.text += line[i++];
            tokens.push_back(token);
            continue;
        }
        token.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size() && !closed)
        {
            const char c = line[i++];
            // Only a quote or another backslash can be escaped. Before any other character the
            // backslash is kept, so "a\n" in quotes stays a, backslash, n.
            if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                token.text += line[i++];
            else if (c == '"')
                closed = true;
            else
                token.text += c;
        }
        if (!closed)
            return problem = "a quote is not closed", false;
        // Without this check, "Big"Door would silently become two tokens.
        if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            return problem = "a closing quote must end its word", false;
        // Empty quotes still make a token, with empty text; it is the readers of names, texts and
        // numbers that turn it down.
        tokens.push_back(token);
    }
}

// One attempt to read a step's tokens by one form.
class FormReader
{
public:
    // The form and the tokens are held by reference and must outlive the reader. `end` may lie
    // before the tokens' real end, when a time-out was cut off.
    FormReader(const StepForm& form, const std::vector<Token>& tokens, size_t end)
        : m_Form(form)
        , m_Tokens(tokens)
        , m_Elements(SplitPattern(form.pattern))
        , m_End(end)
    {
    }

    // False with the problem; `progress` counts the pattern's elements read.
    bool Read(WalkthroughStep& step, std::string& problem, int& progress)
    {
        m_Literals = int(std::count_if(m_Elements.begin(), m_Elements.end(), IsLiteral));
        step.kind = m_Form.kind;
        // Set before anything is read, because ReadStep quotes the form in its message when the
        // reading fails.
        step.form = std::string(m_Form.word) + (m_Elements.empty() ? "" : " ") + m_Form.pattern;
        progress = 0;
        int numbers = 0;
        // `progress` moves on only after an element has been read, so on failure it is the index
        // of the element that failed.
        for (size_t e = 0; e < m_Elements.size(); ++e, ++progress)
            if (!ReadElement(e, step, numbers, problem))
                return false;
        // Reached when the pattern is used up but tokens are left: "back now" fails here on 'now'.
        if (m_Next < m_End)
            return problem = "'" + m_Tokens[m_Next].text + "' is more than the step takes", false;
        return true;
    }

    // Names and TEXT may take several tokens; every other element takes exactly one. NameEnd and
    // ReadText count on that when they work out how many tokens to leave for the elements behind
    // them, so a new multi-word element would need changes there too.
    bool ReadElement(size_t e, WalkthroughStep& step, int& numbers, std::string& problem)
    {
        const std::string& element = m_Elements[e];
        if (element == "TEXT")
            return ReadText(e, step.text, problem);
        if (element == "OBJECT" || element == "TARGET" || element == "NAME")
        {
            // OBJECT and NAME both fill step.object; only TARGET has a place of its own.
            WalkthroughObject& object = element == "TARGET" ? step.target : step.object;
            return ReadName(e, object.name, element != "NAME", problem) &&
                   (element == "NAME" || ReadCamera(e, object.camera, problem));
        }
        if (m_Next >= m_End)
            return problem = (IsLiteral(element) ? "'" + element + "'" : element) + " missing", false;
        const Token& token = m_Tokens[m_Next++];
        if (IsLiteral(element))
        {
            if (!IsWord(token, element.c_str()))
                return problem = "'" + element + "' expected, not '" + token.text + "'", false;
            ++m_LiteralsRead;
            return true;
        }
        if (element == "SECONDS")
            return ReadSeconds(token, step.seconds, problem);
        if (element == "FINGER")
        {
            long long finger = 0;
            if (token.quoted || !ParseInteger(token.text, 0, 31, &finger))
                return problem = "finger ID must be a whole number from 0 to 31", false;
            step.finger = int(finger);
            return true;
        }
        if (element == "COMPONENT" || element == "FIELD")
        {
            (element == "COMPONENT" ? step.component : step.field) = token.text;
            return true;
        }
        if (element == "VALUE")
            return step.value = token.text, true;
        if (element == "TOLERANCE")
        {
            double number = 0;
            // The value was stored as text by the VALUE element, so a pattern must have VALUE
            // before TOLERANCE. Only here does it have to be a number; without a tolerance any
            // text will do.
            if (!ParseFiniteDouble(step.value, &number))
                return problem = "'" + step.value + "' is not a number to be within a tolerance of", false;
            if (token.quoted || !ParseFiniteDouble(token.text, &step.tolerance) || step.tolerance < 0)
                return problem = "'" + token.text + "' is not a tolerance (a number from 0 up)", false;
            return true;
        }
        if (element == "COUNT")
        {
            long long count = 0;
            if (token.quoted || !ParseInteger(token.text, 0, 1000000, &count))
                return problem = "'" + token.text + "' is not a count (a whole number from 0 to 1000000)", false;
            step.count = int(count);
            return true;
        }
        if (element == "PICTURE")
            return ReadPictureName(token, step.text, problem);
        if (element == "PIXELS")
        {
            // Uses the first number slot directly, where ReadWalkthroughText picks up the setting.
            float& pixels = step.numbers[0];
            if (token.quoted || !ParseFiniteFloat(token.text, &pixels) || pixels < 0 ||
                pixels > kMaxWalkthroughTargetPixels)
                return problem = Format("'%s' is not a number of pixels from 0 to %g", token.text.c_str(),
                                        kMaxWalkthroughTargetPixels),
                       false;
            return true;
        }
        // DX DY X Y Z, GX GY GZ
        float& number = step.numbers[numbers++];
        // Numbers fill the slots in pattern order: "swipe 10 20 by 5 -3 over 1" stores 10, 20, 5
        // and -3. An element not handled above ends up here, so a new placeholder without its own
        // branch would be read as a plain number.
        if (token.quoted || !ParseFiniteFloat(token.text, &number))
            return problem = "'" + token.text + "' is not a number", false;
        // Among the elements that get this far, the first letter G marks an acceleration, the only
        // kind of number here with a range.
        if (element[0] == 'G' && !(std::fabs(number) <= kMaxWalkthroughAcceleration))
            return problem = Format("'%s' is not an acceleration from -%g to %g g", token.text.c_str(),
                                    kMaxWalkthroughAcceleration, kMaxWalkthroughAcceleration),
                   false;
        return true;
    }

    // Where an unquoted name at element `e` ends: at the form's next word
    // (or "via"), else before the single values the form still takes.
    size_t NameEnd(size_t e, bool mayNameCamera) const
    {
        // With a written word next in the pattern, that word ends the name. Otherwise only the
        // count of the remaining elements can.
        const std::string* stop =
            e + 1 < m_Elements.size() && IsLiteral(m_Elements[e + 1]) ? &m_Elements[e + 1] : nullptr;
        size_t end = m_End;
        if (stop == nullptr)
        {
            // A name is one word at least; the values after it then report what is missing.
            const size_t values = m_Elements.size() - e - 1;
            // For "wait-until field Big Ball Transform x 3" the short form has 7 tokens, the name
            // starting at 2 and 3 values behind it: 7 >= 2 + 1 + 3, so the name ends at 7 - 3 = 4
            // and is "Big Ball".
            end = m_End >= m_Next + 1 + values ? m_End - values : m_Next + 1;
        }
        // The search starts behind the first word, which belongs to the name whatever it says. It
        // stops at the first match, so in "hold Wait for Me for 2" the name is just "Wait"; a name
        // that contains the form's next word has to be quoted.
        for (size_t i = m_Next + 1; i < end; ++i)
            if (m_Tokens[i].quoted || (stop != nullptr && IsWord(m_Tokens[i], stop->c_str())) ||
                (mayNameCamera && IsWord(m_Tokens[i], "via")))
                return i;
        return end;
    }

    bool ReadName(size_t e, std::string& name, bool mayNameCamera, std::string& problem)
    {
        if (m_Next >= m_End || (mayNameCamera && IsWord(m_Tokens[m_Next], "via")))
            return problem = m_Elements[e] + " missing", false;
        // A quoted name is one token and ends there. Unquoted words are joined again with single
        // spaces, so only quotes keep wider gaps.
        if (m_Tokens[m_Next].quoted)
            name = m_Tokens[m_Next++].text;
        else
        {
            const size_t end = NameEnd(e, mayNameCamera);
            name.clear();
            for (; m_Next < end; ++m_Next)
                name += (name.empty() ? "" : " ") + m_Tokens[m_Next].text;
        }
        // Only a pair of empty quotes can lead here, as an unquoted token has at least one
        // character.
        if (name.empty())
            return problem = "an empty " + m_Elements[e] + " name", false;
        return true;
    }

    bool ReadCamera(size_t e, std::string& camera, std::string& problem)
    {
        // The camera is optional: without "via" nothing is consumed and the camera's name stays as
        // it was.
        if (m_Next >= m_End || !IsWord(m_Tokens[m_Next], "via"))
            return true;
        ++m_Next;
        if (m_Next >= m_End)
            return problem = "'via' needs a camera", false;
        std::string ignored;
        // Read with the same element index, so the camera's name ends where the object's would: in
        // "hold Door via Main Camera for 2" both look for "for". Whatever goes wrong inside, the
        // message is the same.
        return ReadName(e, camera, false, ignored) || (problem = "'via' needs a camera", false);
    }

    // The rest of the line but for the single values the form takes after it.
    bool ReadText(size_t e, std::string& text, std::string& problem)
    {
        text.clear();
        // Elements after the text take one token each. "expect-count door opened 3" has 4 tokens
        // and one element after the text, so the text ends at 3 and is "door opened".
        const size_t after = m_Elements.size() - e - 1;
        if (m_Next >= m_End)
            return problem = "TEXT missing", false;
        // At least one token must be left for the text itself: "expect-count ready" is reported as
        // a missing COUNT rather than read as a text without one.
        if (m_End < m_Next + 1 + after)
            return problem = m_Elements[e + 1] + " missing", false;
        const size_t end = m_End - after;
        // A single quoted token is fine. Among several tokens a quoted one is refused, as joining
        // them would drop the quotes without a word.
        if (end - m_Next > 1)
            for (size_t i = m_Next; i < end; ++i)
                if (m_Tokens[i].quoted)
                    return problem = "quote the whole text or none of it", false;
        for (; m_Next < end; ++m_Next)
            text += (text.empty() ? "" : " ") + m_Tokens[m_Next].text;
        if (text.empty())
            return problem = "an empty TEXT", false;
        return true;
    }

    // A picture's file name is made from this alone: it stays in its folder.
    static bool ReadPictureName(const Token& token, std::string& name, std::string& problem)
    {
        const std::string& text = token.text;
        // The leading dot is ruled out along with the empty name, and the loop below leaves no
        // character that could separate folders.
        bool valid = !text.empty() && text.size() <= 100 && text[0] != '.';
        for (char c : text)
            valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.');
        if (!valid)
            return problem = "a picture's name is up to 100 letters, digits, '-', '_' and '.', not starting with '.'",
                   false;
        name = text;
        return true;
    }

    // Every word the form writes out was there: the line is of this form,
    // and what went wrong after them is the line's fault, not another form's cue.
    bool Committed() const { return m_Literals > 0 && m_LiteralsRead == m_Literals; }

    const StepForm& m_Form;
    const std::vector<Token>& m_Tokens;
    std::vector<std::string> m_Elements;
    // Shared by all the Read functions: each leaves it at the first token it did not take.
    size_t m_Next = 1; // after the step's word
    size_t m_End;
    int m_Literals = 0;
    int m_LiteralsRead = 0;
};

// A "timeout SECONDS" at the end of a step whose word takes one: read, and
// the tokens' end moved before it.
bool ReadTimeout(const std::vector<Token>& tokens, double defaultTimeout, double& timeout, size_t& end,
                 std::string& problem)
{
    timeout = defaultTimeout < 0 ? 0.0 : defaultTimeout;
    end = tokens.size();
    // For words without a time-out, "timeout" is ordinary text, so "log timeout 5" logs it. For
    // the others the last two tokens are taken first: to wait for that text itself, write it in
    // quotes, as in expect-log "timeout 5".
    if (defaultTimeout < 0 || end < 3 || !IsWord(tokens[end - 2], "timeout"))
        return true;
    // "wait-until active Door timeout 30" has 5 tokens; the end moves to 3, where "timeout"
    // stands, and the seconds are token 4. The forms then see only what comes before.
    end -= 2;
    return ReadSeconds(tokens[end + 1], timeout, problem);
}

// The step by the first form of its word that reads it; else the problem of
// the form that read furthest, or the list of forms when several got as far
// with different problems (forms that share a beginning fail alike in it).
bool ReadStep(const std::vector<Token>& tokens, WalkthroughStep& step, std::string& problem)
{
    const std::string& word = tokens[0].text;
    int bestProgress = -1, tied = 0;
    bool alike = true;
    std::string bestProblem, bestText, forms;
    double timeout = -1;
    size_t end = tokens.size();
    for (const StepForm& form : kForms)
    {
        if (tokens[0].quoted || word != form.word)
            continue;
        // `forms` is empty just at the word's first form, so the time-out is read once and its
        // faults are reported before any form's.
        if (forms.empty() && !ReadTimeout(tokens, form.defaultTimeout, timeout, end, problem))
            return false;
        forms += std::string(forms.empty() ? "" : ", ") + form.pattern;
        // A fresh step for each form, so that values stored by a form that failed halfway do not
        // remain in the step of the one that succeeds.
        WalkthroughStep attempt;
        attempt.file = step.file;
        attempt.line = step.line;
        attempt.timeout = timeout;
        std::string formProblem;
        int progress = 0;
        FormReader reader(form, tokens, end);
        if (reader.Read(attempt, formProblem, progress))
            return step = attempt, true;
        // In "pinch Door in now" the word "in" settles the form, so the stray 'now' is reported at
        // once and the "out" form is not tried.
        if (reader.Committed())
            return problem = formProblem + " (" + attempt.form + ")", false;
        // For "drag Door by 5 over 2" the "by" form reads three elements and fails on 'over' as
        // DY, while the others get no further than the name. Its message is the useful one.
        if (progress > bestProgress)
        {
            bestProgress = progress;
            bestProblem = formProblem + " (" + attempt.form + ")";
            bestText = formProblem;
            tied = 1;
            alike = true;
        }
        else if (progress == bestProgress)
        {
            ++tied;
            alike = alike && formProblem == bestText;
        }
    }
    // Every form that was tried has returned or left a progress of 0 or more, so a negative value
    // means no form has this word.
    if (bestProgress < 0)
        return problem = "unknown step '" + word + "'", false;
    // "pinch Door" fails equally far with "'in' missing" and "'out' missing", so the answer is
    // that 'pinch' takes OBJECT in or OBJECT out. A bare "pinch" fails alike in both and simply
    // reports the missing OBJECT.
    if (tied > 1 && !alike)
    {
        // The list holds all the word's forms, not just the tied ones. No pattern contains a
        // comma, so the last ", " is where the final form begins; a tie guarantees that there is
        // one.
        const size_t last = forms.rfind(", ");
        return problem = "'" + word + "' takes " + forms.substr(0, last) + " or " + forms.substr(last + 2), false;
    }
    return problem = bestProblem, false;
}

// Declared ahead because reading a text can play a file, and reading a file reads its text.
bool ReadWalkthroughText(const std::string& text, const std::string& fileName, std::vector<std::string>& playing,
                         WalkthroughSizes sizes, std::vector<WalkthroughStep>& steps, std::string& error);

// A file played by `play` (or the run's own): bounded, and never one that
// is being played already. Its steps start with the settings of the step
// that plays it.
bool ReadWalkthroughFile(const std::string& path, std::vector<std::string>& playing, const WalkthroughSizes& sizes,
                         std::vector<WalkthroughStep>& steps, std::string& error)
{
    std::string text;
    int systemError = 0;
    const FileReadResult read = ReadRegularFile(path, kMaxWalkthroughBytes, &text, &systemError);
    if (read != kFileRead)
        return error = "walkthrough " + DescribeFileReadResult(read, path, kMaxWalkthroughBytes, systemError), false;
    return ReadWalkthroughText(text, path, playing, sizes, steps, error);
}

// The path with its "." and "dir/.." parts taken out, as written otherwise.
std::string PlainPath(const std::string& path)
{
    // Works on the text alone and never looks at the disk: "levels/../common/a.txt" becomes
    // "common/a.txt", "a/.." becomes ".", and a leading ".." with nothing before it to cancel
    // stays.
    std::vector<std::string> parts;
    for (const std::string& part : SplitPathName(path))
        if (part == ".." && !parts.empty() && parts.back() != ".." && !parts.back().empty())
            parts.pop_back();
        else if (part != "." && !(part.empty() && !parts.empty()))
            parts.push_back(part);
    std::string plain;
    for (size_t i = 0; i < parts.size(); ++i)
        plain += (i > 0 ? "/" : "") + parts[i];
    return plain.empty() ? "." : path[0] == '/' && plain[0] != '/' ? "/" + plain : plain;
}

bool PlayFile(const WalkthroughStep& step, std::vector<std::string>& playing, std::vector<WalkthroughStep>& steps,
              std::string& error)
{
    const std::string where = step.file + ":" + std::to_string(step.line) + ": ";
    const std::string folder = DeleteLastPathNameComponent(step.file);
    // A relative path starts from the folder of the file that plays it, not from the working
    // directory. step.text[0] exists because an empty TEXT was refused when the step was read.
    const std::string path =
        PlainPath(step.text[0] == '/' || folder.empty() ? step.text : AppendPathName(folder, step.text));
    // The absolute form serves only to recognise a file reached by different spellings; opening
    // and messages use `path`.
    const std::string absolute = PlainPath(PathToAbsolutePath(path));
    // `playing` is the stack of files open at this moment, not a history, so a file may be played
    // twice in a row but not from within itself, directly or through others.
    if (std::find(playing.begin(), playing.end(), absolute) != playing.end())
        return error = where + "'" + step.text + "' is being played already: a file cannot play itself", false;
    if (playing.size() >= kMaxWalkthroughPlayDepth)
        return error = where + "files play files more than " + std::to_string(int(kMaxWalkthroughPlayDepth)) + " deep",
               false;
    playing.push_back(absolute);
    WalkthroughSizes sizes;
    sizes.minTarget = step.minTarget;
    sizes.minDrawn = step.minDrawn;
    sizes.minText = step.minText;
    const bool read = ReadWalkthroughFile(path, playing, sizes, steps, error);
    // Popped on failure as well as success, so the stack matches the nesting again when control
    // returns to the file that played this one.
    playing.pop_back();
    if (!read)
        error += " (played from " + step.file + ":" + std::to_string(step.line) + ")";
    return read;
}

// A setting ("min-target", "min-drawn", "min-text") holds from its line to the end of its file.
bool ReadWalkthroughText(const std::string& text, const std::string& fileName, std::vector<std::string>& playing,
                         WalkthroughSizes sizes, std::vector<WalkthroughStep>& steps, std::string& error)
{
    // `sizes` is this call's own copy: a setting changed in a played file reaches the files played
    // from it but not the file that played it.
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        // Blank and comment lines are counted too, so that messages give the line an editor shows.
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        // The carriage return is skipped so that an empty line with a Windows line ending counts
        // as blank. A '#' starts a comment only as the first character of the line's content.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::vector<Token> tokens;
        std::string problem;
        WalkthroughStep step;
        step.file = fileName;
        step.line = lineNumber;
        if (!Tokenize(line, tokens, problem) || !ReadStep(tokens, step, problem))
            return error = where + problem, false;
        // Settings never become steps. They change `sizes`, which is then stamped on each later
        // step, so the order of lines decides which steps they touch.
        if (step.kind == kWalkMinTarget || step.kind == kWalkMinDrawn || step.kind == kWalkMinText)
        {
            (step.kind == kWalkMinTarget ? sizes.minTarget
             : step.kind == kWalkMinDrawn ? sizes.minDrawn
                                          : sizes.minText) = step.numbers[0];
            continue;
        }
        step.minTarget = sizes.minTarget;
        step.minDrawn = sizes.minDrawn;
        step.minText = sizes.minText;
        if (step.kind == kWalkPlay)
        {
            if (!PlayFile(step, playing, steps, error))
                return false;
        }
        else
            steps.push_back(step);
        // Played files append to the same list, so the limit holds for everything together and not
        // for each file.
        if (steps.size() > kMaxWalkthroughSteps)
            return error = where + "more than " + std::to_string(int(kMaxWalkthroughSteps)) + " steps", false;
    }
    return true;
}

std::string Where(const WalkthroughStep& step)
{
    return step.file + ":" + std::to_string(step.line);
}

// Each checkpoint is named once in its file: a run resumes at one place.
// (Files played one after another, each level's own, may share names; a run
// that names such a checkpoint is refused.)
bool CheckCheckpoints(const std::vector<WalkthroughStep>& steps, std::string& error)
{
    // Compares each checkpoint with those before it, so the later one is reported and the earlier
    // one named. A file that marks a checkpoint and is played twice by the same path also fails,
    // since its steps carry the same file and name.
    for (size_t i = 0; i < steps.size(); ++i)
        for (size_t j = 0; j < i && steps[i].kind == kWalkCheckpoint; ++j)
            if (steps[j].kind == kWalkCheckpoint && steps[j].text == steps[i].text && steps[j].file == steps[i].file)
                return error = Where(steps[i]) + ": the checkpoint '" + steps[i].text + "' is at " + Where(steps[j]) +
                               " already",
                       false;
    return true;
}

// The first step of the kind that names `name`, or the steps' end.
size_t FindNamed(const std::vector<WalkthroughStep>& steps, WalkthroughStepKind kind, const std::string& name)
{
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == kind && steps[i].text == name)
            return i;
    // The size serves as "not found", so callers must compare before using the result as an index.
    return steps.size();
}

// A step of this kind is a fault in this file: the line that says why.
bool Refuse(const std::vector<WalkthroughStep>& steps, WalkthroughStepKind kind, const char* why, std::string& error)
{
    for (const WalkthroughStep& step : steps)
        if (step.kind == kind)
            return error = Where(step) + ": " + why, false;
    return true;
}
} // namespace

bool Walkthrough::Parse(const std::string& text, const std::string& fileName, std::string& error)
{
    // Emptied first and filled only at the end, so a failed parse leaves no steps, neither old
    // ones nor part of the new.
    m_Steps.clear();
    m_FileName = m_Title = fileName;
    // The walkthrough's own file starts the stack, so a `play` of it from any depth is refused.
    // `fileName` also decides where played files are looked for, even though the text was handed
    // in.
    std::vector<std::string> playing = {PlainPath(PathToAbsolutePath(fileName))};
    std::vector<WalkthroughStep> steps;
    if (!ReadWalkthroughText(text, fileName, playing, WalkthroughSizes(), steps, error) || !CheckCheckpoints(steps, error))
        return false;
    m_Steps = steps;
    return true;
}

bool Walkthrough::LoadFile(const std::string& path, std::string& error)
{
    m_Steps.clear();
    m_FileName = m_Title = path;
    std::vector<std::string> playing = {PlainPath(PathToAbsolutePath(path))};
    std::vector<WalkthroughStep> steps;
    if (!ReadWalkthroughFile(path, playing, WalkthroughSizes(), steps, error) || !CheckCheckpoints(steps, error))
        return false;
    m_Steps = steps;
    return true;
}

std::vector<std::string> Walkthrough::GetCheckpoints() const
{
    // In the order they are reached. A name can appear more than once when several played files
    // use it.
    std::vector<std::string> names;
    for (const WalkthroughStep& step : m_Steps)
        if (step.kind == kWalkCheckpoint)
            names.push_back(step.text);
    return names;
}

bool Walkthrough::LoadRun(const WalkthroughRun& run, std::string& error)
{
    // Everything is read into a local walkthrough first, and each failure below empties m_Steps,
    // so steps of an earlier load cannot be run by mistake.
    Walkthrough walk;
    if (!walk.LoadFile(run.file, error) ||
        !Refuse(walk.m_Steps, kWalkFrom, "'from' begins a section of a resume file, not a walkthrough's step", error))
        return m_Steps.clear(), false;
    // If both names are given, the one to stop at wins and the resume file is not read.
    const std::string& name = run.toCheckpoint.empty() ? run.fromCheckpoint : run.toCheckpoint;
    if (name.empty())
        return *this = walk, true;
    const size_t checkpoint = FindNamed(walk.m_Steps, kWalkCheckpoint, name);
    // When the checkpoint was not found, its index is the size and adding one would pass the end;
    // the min turns that into an empty rest, and the "no checkpoint" message below gets its turn.
    const std::vector<WalkthroughStep> after(walk.m_Steps.begin() + std::min(checkpoint + 1, walk.m_Steps.size()),
                                             walk.m_Steps.end());
    // CheckCheckpoints lets different files share a name, so the choice between two is only
    // refused here, when a run asks for that name.
    const size_t twin = FindNamed(after, kWalkCheckpoint, name);
    if (twin < after.size())
        return error = run.file + " has two checkpoints '" + name + "', at " + Where(walk.m_Steps[checkpoint]) +
                       " and " + Where(after[twin]) + ": a run resumes at one place",
               m_Steps.clear(), false;
    if (checkpoint == walk.m_Steps.size())
    {
        std::string names;
        for (const std::string& each : walk.GetCheckpoints())
            names += (names.empty() ? "" : ", ") + ("'" + each + "'");
        error = run.file + " has no checkpoint '" + name + "'" +
                (names.empty() ? std::string(" (it has none)") : " (its checkpoints: " + names + ")");
        return m_Steps.clear(), false;
    }
    const std::vector<WalkthroughStep>& steps = walk.m_Steps;
    m_FileName = run.file;
    if (!run.toCheckpoint.empty())
    {
        // The extra one keeps the checkpoint's own step as the last of the run.
        m_Steps.assign(steps.begin(), steps.begin() + checkpoint + 1);
        m_Title = run.file + " up to its checkpoint '" + name + "'";
        return true;
    }
    Walkthrough resume;
    if (!resume.LoadFile(run.resumeFile, error) ||
        !Refuse(resume.m_Steps, kWalkCheckpoint, "a resume file marks no checkpoints: its walkthrough does", error))
        return m_Steps.clear(), false;
    // The steps before the first section re-enter the level; the section gets back in position.
    const std::vector<WalkthroughStep>& resumed = resume.m_Steps;
    const size_t firstSection = std::find_if(resumed.begin(), resumed.end(), [](const WalkthroughStep& step) {
                                    return step.kind == kWalkFrom;
                                }) - resumed.begin();
    // If several sections carry the name, the first is taken.
    size_t section = FindNamed(resumed, kWalkFrom, name);
    if (section == resumed.size())
        return error = run.resumeFile + " has no section 'from " + name + "'", m_Steps.clear(), false;
    // A section runs to the next "from" or to the end of the list.
    size_t sectionEnd = section + 1;
    while (sectionEnd < resumed.size() && resumed[sectionEnd].kind != kWalkFrom)
        ++sectionEnd;
    // With the resume steps "tap Play", "from A", "tap X", "from B", "tap Y" and checkpoint B,
    // firstSection is 1, section 3 and sectionEnd 5. The run is then "tap Play", "tap Y", the
    // scene check, and whatever follows checkpoint B in the walkthrough; section A is left out.
    m_Steps.assign(resumed.begin(), resumed.begin() + firstSection);
    m_Steps.insert(m_Steps.end(), resumed.begin() + section + 1, resumed.begin() + sectionEnd);
    // Back in position, the level is the one played: its "from" line says so.
    WalkthroughStep check = resumed[section];
    // Copied from the "from" line, so it keeps that line's file, number and checkpoint name, and
    // only its kind, form and time-out change.
    check.kind = kWalkSceneCheck;
    check.form = "the scene as played up to the checkpoint";
    check.timeout = kSceneCheckSeconds;
    m_Steps.push_back(check);
    // Goes on behind the checkpoint, whose own step is left out; the check just added stands in
    // its place.
    m_Steps.insert(m_Steps.end(), steps.begin() + checkpoint + 1, steps.end());
    m_Title = run.file + " from its checkpoint '" + name + "' (resumed by " + run.resumeFile + ")";
    return true;
}
