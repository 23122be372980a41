/*
 * Pulls tables, object names and flow steps out of prose and bar-separated tables with regular
 * expressions. Scan is the core: it walks a text and lets a list of phrases turn each match into
 * steps, and Sockets uses it to find the first step behind each branch of a node. Read and Table
 * report trouble as a test failure but still return, so callers go on with empty or partial
 * results. The functions share no changing state; their static patterns are constant.
 */
#include "Managed/Game/GraphTests/FlowText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace FlowText
{
std::string Read(const std::string& file)
{
    std::ifstream in(std::string(GRAPH_TABLES_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    // Copying through rdbuf leaves the state of `in` alone, so good() here tells whether the file
    // opened, and the second test catches an empty one.
    if (!in.good() || text.str().empty())
        ADD_FAILURE() << "Data/" << file << " is not there or empty";
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::vector<std::string>> Table(const std::string& text, const std::string& header, const std::string& from)
{
    std::vector<std::vector<std::string>> rows;
    const size_t after = from.empty() ? 0 : text.find(from);
    // When `from` is not in the text, npos is passed on and ends in the same failure as a missing
    // header. The added newline makes the header match up to the end of its line.
    const size_t at = after == std::string::npos ? after : text.find(header + "\n", after);
    if (at == std::string::npos)
    {
        ADD_FAILURE() << "no table " << header << (from.empty() ? "" : " after " + from);
        return rows;
    }
    const std::vector<std::string> lines = Lines(text.substr(at));
    static const std::regex edges("^ +| +$");
    // Starts at 2 to pass the header and the line under it, and stops at the first line that does
    // not begin with "| ".
    for (size_t i = 2; i < lines.size() && lines[i].rfind("| ", 0) == 0; ++i)
    {
        std::vector<std::string> cells;
        // Drops the first bar and the last character: "| a | b |" becomes " a | b ", which splits
        // into "a" and "b".
        std::istringstream row(lines[i].substr(1, lines[i].size() - 2));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(std::regex_replace(cell, edges, ""));
        rows.push_back(cells);
    }
    if (rows.empty())
        ADD_FAILURE() << "the table " << header << " has no rows";
    return rows;
}

std::vector<std::string> Objects(const std::string& list)
{
    // The first half of `plural` takes "es" off after ch or sh, so "switches S5" gives "switch"
    // where the second half would give "switche".
    static const std::regex separators(" and |, "), article("^the "), plural("(.*?(?:ch|sh))es ([A-Z]?[0-9]+)|(.*)s ([A-Z]?[0-9]+)"),
        bare("[A-Z]?[0-9]+");
    std::vector<std::string> objects;
    // The kind carried over from a plural to the bare numbers after it. "valves 1, 2, the lamp and
    // 3" gives valve 1, valve 2, lamp and 3, since the lamp clears it.
    std::string kind;
    const std::string items = std::regex_replace(list, separators, "|");
    std::istringstream in(items);
    for (std::string item; std::getline(in, item, '|');)
    {
        item = std::regex_replace(item, article, "");
        std::smatch m;
        if (std::regex_match(item, m, plural))
        {
            kind = m[1].matched ? m[1].str() : m[3].str();
            item = kind + " " + (m[2].matched ? m[2].str() : m[4].str());
        }
        else if (!kind.empty() && std::regex_match(item, bare))
            item = kind + " " + item;
        else
            kind.clear();
        objects.push_back(item);
    }
    return objects;
}

// Printing with the stream's default format drops trailing zeros, so "0.50" becomes "0.5", and
// keeps six significant digits. Text that does not start with a number makes stod throw.
std::string Number(const std::string& text)
{
    std::ostringstream out;
    out << std::stod(text);
    return out.str();
}

std::string WithoutAsides(std::string text)
{
    // Matches only parentheses with none inside, so each pass takes off the innermost: "a (b (c))
    // d" becomes "a (b) d", then "a d", and a pass that changes nothing ends the loop.
    static const std::regex aside(" ?\\([^()]*\\)");
    for (std::string before; before != text;)
    {
        before = text;
        text = std::regex_replace(text, aside, "");
    }
    return text;
}

std::vector<std::string> Scan(const std::string& text, const std::vector<Phrase>& phrases)
{
    std::vector<std::string> steps;
    auto at = text.cbegin();
    while (at != text.cend())
    {
        std::smatch first;
        const Phrase* found = nullptr;
        for (const Phrase& phrase : phrases)
        {
            std::smatch match;
            if (!std::regex_search(at, text.cend(), match, phrase.pattern))
                continue;
            // Strictly less, so that on a tie the phrase earlier in the list stays chosen.
            if (found == nullptr || match.position(0) < first.position(0))
            {
                first = match;
                found = &phrase;
            }
        }
        if (found == nullptr)
            break;
        for (const std::string& step : found->steps(first))
            steps.push_back(step);
        // Goes on behind the match even if the phrase gave no steps, which keeps its words from
        // being read by another phrase. A pattern must match at least one character, or the walk
        // would not move on.
        at = first[0].second;
    }
    return steps;
}

namespace
{
int Indent(const std::string& line)
{
    return static_cast<int>(line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
}
} // namespace

std::vector<std::string> Sockets(const std::string& text, const std::regex& cue, const std::vector<Phrase>& phrases)
{
    // Group 1 is the lead-in and group 2 the socket's word. The lookahead lets a capitalised word
    // stand without "if" or "when" at the start of a line or after punctuation and a space.
    static const std::regex socket("(^ *- |[Ii]f it is |[Ww]hen it is |[Ii]f |(?:^|[.;:] )(?=True|False|Same|Different))"
                                   "(true|false|True|False|Matched|PartlyMatched|Same|Different)[:,]");
    struct Cued
    {
        size_t line;
        long position;
        std::string node;
        bool testsABool;
    };
    std::vector<std::string> lines;
    for (std::string::size_type start = 0; start <= text.size();)
    {
        const std::string::size_type end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Gathered in text order, so the last cue that fits in the search below is the nearest one.
    std::vector<Cued> cues;
    for (size_t i = 0; i < lines.size(); ++i)
        for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), cue), end; it != end; ++it)
            cues.push_back(Cued{i, it->position(0), (*it)[1].str(), (*it)[2].length() > 0});
    std::vector<std::string> found, given;
    for (size_t i = 0; i < lines.size(); ++i)
        for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), socket), end; it != end; ++it)
        {
            const std::smatch& m = *it;
            // The node: for a bullet, the last one cued on the line it stands
            // under; else the last one cued before it.
            size_t under = i;
            const bool bullet = m[1].str().find('-') != std::string::npos;
            if (bullet)
                while (under > 0 && Indent(lines[under]) >= Indent(lines[i]))
                    --under;
            const Cued* node = nullptr;
            for (const Cued& cued : cues)
                if (bullet ? cued.line <= under : (cued.line < i || (cued.line == i && cued.position < m.position(0))))
                    node = &cued;
            std::string word = m[2].str();
            word[0] = static_cast<char>(std::toupper(word[0]));
            // True and False fit only a node that tests a bool, the other words only one that
            // compares. A mismatch drops the socket; no earlier node is tried.
            if (node == nullptr || node->testsABool != (word == "True" || word == "False"))
                continue;
            std::string rest = m.suffix().str();
            if (rest.find_first_not_of(' ') == std::string::npos && i + 1 < lines.size())
                rest = lines[i + 1];
            const std::vector<std::string> steps = Scan(rest, phrases);
            const std::string key = node->node + " " + word;
            // A socket that names no step is not recorded as given, so a later mention of it can
            // still supply the step.
            if (steps.empty() || std::find(given.begin(), given.end(), key) != given.end())
                continue;
            given.push_back(key);
            found.push_back(key + ": " + steps[0]);
        }
    return found;
}

std::vector<std::string> Marked(const std::string& text, const std::vector<std::regex>& marks)
{
    std::vector<std::string> marked;
    for (const std::regex& mark : marks)
        for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it)
            marked.push_back((*it)[1].str() + " " + (*it)[2].str());
    // Sorting must come first, because unique removes only equal neighbours.
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    return marked;
}
} // namespace FlowText
