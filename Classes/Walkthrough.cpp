#include "Classes/Walkthrough.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Word.h"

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
// the device's; the other upper-case words are
// one value each, TEXT is the rest of the line. Forms with a default time-out
// take "timeout SECONDS" at their end.
struct StepForm
{
    const char* word;
    WalkthroughStepKind kind;
    const char* pattern;
    double defaultTimeout; // below 0: no time-out (the same for every form of a word)
};

const StepForm kForms[] = {
    {"tap", kWalkTap, "OBJECT", -1},
    {"hold", kWalkHold, "OBJECT for SECONDS", -1},
    {"drag", kWalkDragBy, "OBJECT by DX DY over SECONDS", -1},
    {"drag", kWalkDragAlong, "OBJECT along X Y Z over SECONDS", -1},
    {"drag", kWalkDragTo, "OBJECT to TARGET over SECONDS", -1},
    {"touch", kWalkTouchDown, "down FINGER X Y", -1},
    {"touch", kWalkTouchMove, "move FINGER X Y", -1},
    {"touch", kWalkTouchUp, "up FINGER X Y", -1},
    {"touch", kWalkTouchCancel, "cancel FINGER", -1},
    {"tilt", kWalkTilt, "GX GY GZ", -1},
    {"tilt", kWalkTiltFor, "GX GY GZ for SECONDS", -1},
    {"wait", kWalkWait, "SECONDS", -1},
    {"wait-until", kWalkUntilActive, "active NAME", 10},
    {"wait-until", kWalkUntilInactive, "inactive NAME", 10},
    {"wait-until", kWalkUntilField, "field NAME COMPONENT FIELD VALUE", 10},
    {"wait-until", kWalkUntilLog, "log TEXT", 10},
    {"expect-log", kWalkExpectLog, "TEXT", 1},
    {"expect-error", kWalkExpectError, "TEXT", 1},
    {"capture", kWalkCapture, "PICTURE", -1},
};

struct Token
{
    std::string text;
    bool quoted = false;
};

bool ReadSeconds(const Token& token, double& out, std::string& problem)
{
    double seconds = 0;
    if (token.quoted || !ParseFiniteDouble(token.text, &seconds) || seconds < 0 || seconds > kMaxWalkthroughSeconds)
        return problem = "'" + token.text + "' is not a number of seconds from 0 to 86400", false;
    out = seconds;
    return true;
}

bool IsLiteral(const std::string& element)
{
    return !element.empty() && std::islower(static_cast<unsigned char>(element[0]));
}

bool IsWord(const Token& token, const char* word)
{
    return !token.quoted && token.text == word;
}

std::vector<std::string> SplitPattern(const char* pattern)
{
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
            if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                token.text += line[i++];
            else if (c == '"')
                closed = true;
            else
                token.text += c;
        }
        if (!closed)
            return problem = "a quote is not closed", false;
        if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            return problem = "a closing quote must end its word", false;
        tokens.push_back(token);
    }
}

// One attempt to read a step's tokens by one form.
class FormReader
{
public:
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
        step.kind = m_Form.kind;
        step.form = std::string(m_Form.word) + " " + m_Form.pattern;
        progress = 0;
        int numbers = 0;
        for (size_t e = 0; e < m_Elements.size(); ++e, ++progress)
            if (!ReadElement(e, step, numbers, problem))
                return false;
        if (m_Next < m_End)
            return problem = "'" + m_Tokens[m_Next].text + "' is more than the step takes", false;
        return true;
    }

    bool ReadElement(size_t e, WalkthroughStep& step, int& numbers, std::string& problem)
    {
        const std::string& element = m_Elements[e];
        if (element == "TEXT")
            return ReadText(step.text, problem);
        if (element == "OBJECT" || element == "TARGET" || element == "NAME")
        {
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
        if (element == "PICTURE")
            return ReadPictureName(token, step.text, problem);
        // DX DY X Y Z, GX GY GZ
        float& number = step.numbers[numbers++];
        if (token.quoted || !ParseFiniteFloat(token.text, &number))
            return problem = "'" + token.text + "' is not a number", false;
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
        const std::string* stop =
            e + 1 < m_Elements.size() && IsLiteral(m_Elements[e + 1]) ? &m_Elements[e + 1] : nullptr;
        size_t end = m_End;
        if (stop == nullptr)
        {
            // A name is one word at least; the values after it then report what is missing.
            const size_t values = m_Elements.size() - e - 1;
            end = m_End >= m_Next + 1 + values ? m_End - values : m_Next + 1;
        }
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
        if (m_Tokens[m_Next].quoted)
            name = m_Tokens[m_Next++].text;
        else
        {
            const size_t end = NameEnd(e, mayNameCamera);
            name.clear();
            for (; m_Next < end; ++m_Next)
                name += (name.empty() ? "" : " ") + m_Tokens[m_Next].text;
        }
        if (name.empty())
            return problem = "an empty " + m_Elements[e] + " name", false;
        return true;
    }

    bool ReadCamera(size_t e, std::string& camera, std::string& problem)
    {
        if (m_Next >= m_End || !IsWord(m_Tokens[m_Next], "via"))
            return true;
        ++m_Next;
        if (m_Next >= m_End)
            return problem = "'via' needs a camera", false;
        std::string ignored;
        return ReadName(e, camera, false, ignored) || (problem = "'via' needs a camera", false);
    }

    bool ReadText(std::string& text, std::string& problem)
    {
        text.clear();
        if (m_Next >= m_End)
            return problem = "TEXT missing", false;
        if (m_End - m_Next > 1)
            for (size_t i = m_Next; i < m_End; ++i)
                if (m_Tokens[i].quoted)
                    return problem = "quote the whole text or none of it", false;
        for (; m_Next < m_End; ++m_Next)
            text += (text.empty() ? "" : " ") + m_Tokens[m_Next].text;
        if (text.empty())
            return problem = "an empty TEXT", false;
        return true;
    }

    // A picture's file name is made from this alone: it stays in its folder.
    static bool ReadPictureName(const Token& token, std::string& name, std::string& problem)
    {
        const std::string& text = token.text;
        bool valid = !text.empty() && text.size() <= 100 && text[0] != '.';
        for (char c : text)
            valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.');
        if (!valid)
            return problem = "a picture's name is up to 100 letters, digits, '-', '_' and '.', not starting with '.'",
                   false;
        name = text;
        return true;
    }

    const StepForm& m_Form;
    const std::vector<Token>& m_Tokens;
    std::vector<std::string> m_Elements;
    size_t m_Next = 1; // after the step's word
    size_t m_End;
};

// A "timeout SECONDS" at the end of a step whose word takes one: read, and
// the tokens' end moved before it.
bool ReadTimeout(const std::vector<Token>& tokens, double defaultTimeout, double& timeout, size_t& end,
                 std::string& problem)
{
    timeout = defaultTimeout < 0 ? 0.0 : defaultTimeout;
    end = tokens.size();
    if (defaultTimeout < 0 || end < 3 || !IsWord(tokens[end - 2], "timeout"))
        return true;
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
        if (forms.empty() && !ReadTimeout(tokens, form.defaultTimeout, timeout, end, problem))
            return false;
        forms += std::string(forms.empty() ? "" : ", ") + form.pattern;
        WalkthroughStep attempt;
        attempt.line = step.line;
        attempt.timeout = timeout;
        std::string formProblem;
        int progress = 0;
        if (FormReader(form, tokens, end).Read(attempt, formProblem, progress))
            return step = attempt, true;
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
    if (bestProgress < 0)
        return problem = "unknown step '" + word + "'", false;
    if (tied > 1 && !alike)
    {
        const size_t last = forms.rfind(", ");
        return problem = "'" + word + "' takes " + forms.substr(0, last) + " or " + forms.substr(last + 2), false;
    }
    return problem = bestProblem, false;
}
} // namespace

bool Walkthrough::Parse(const std::string& text, const std::string& fileName, std::string& error)
{
    m_Steps.clear();
    m_FileName = fileName;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    std::vector<WalkthroughStep> steps;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::vector<Token> tokens;
        std::string problem;
        WalkthroughStep step;
        step.line = lineNumber;
        if (!Tokenize(line, tokens, problem) || !ReadStep(tokens, step, problem))
            return error = where + problem, false;
        steps.push_back(step);
    }
    m_Steps = steps;
    return true;
}

bool Walkthrough::LoadFile(const std::string& path, std::string& error)
{
    std::string text;
    int systemError = 0;
    const FileReadResult read = ReadRegularFile(path, kMaxWalkthroughBytes, &text, &systemError);
    if (read != kFileRead)
        return error = "walkthrough " + DescribeFileReadResult(read, path, kMaxWalkthroughBytes, systemError), false;
    return Parse(text, path, error);
}
