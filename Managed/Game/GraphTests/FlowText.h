#pragma once

// Reading a graph's flows from its tables' own words (pasted as text under
// Data/): asides dropped, and the steps a sentence names picked out in
// order by a graph's vocabulary of phrases.

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace FlowText
{
// The text of Data/<file>.
std::string Read(const std::string& file);

// The text's lines.
std::vector<std::string> Lines(const std::string& text);

// The rows of the table under the header line (the first such table after
// `from`), each its cells; a missing table fails the test.
std::vector<std::vector<std::string>> Table(const std::string& text, const std::string& header, const std::string& from = "");

// The objects a list names, each by its whole name: "switches S5, S4 and
// S1" are switch S5, switch S4, switch S1; "the hatch content and item B"
// are hatch content, item B.
std::vector<std::string> Objects(const std::string& list);

// A number as the tables compare it ("1.0" is 1).
std::string Number(const std::string& text);

// The text without its asides in parentheses (nested ones too).
std::string WithoutAsides(std::string text);

// A phrase of a graph's vocabulary and the steps it names ("" names none: a
// word that only says something about a step, such as "E6 raises").
struct Phrase
{
    std::regex pattern;
    std::function<std::vector<std::string>(const std::smatch&)> steps;
};

// The steps the text names, in the order it names them: at each place the
// phrase that matches first, the earlier phrase of the list on a tie.
std::vector<std::string> Scan(const std::string& text, const std::vector<Phrase>& phrases);

// What the text says each branching node's sockets lead to first: "E61
// True: E62 False" for "E61 takes ... True: E62 False sets ...". A node is
// cued by `cue` (its label in group 1; group 2 a word of a node that tests
// true or false, empty for one that compares); a socket ("If Matched:",
// "when it is false,", "- True:", "Same:") belongs to the node cued last
// before it, a bullet's to the node of the line it stands under; its first
// step is the first the rest of its line names (or the next line's, when the
// socket ends its line). Each node's socket once, as first given.
std::vector<std::string> Sockets(const std::string& text, const std::regex& cue, const std::vector<Phrase>& phrases);

// "label object" of every match of the patterns (groups 1 and 2), sorted,
// each once: the steps a table marks as handing a hooked slot to their node.
std::vector<std::string> Marked(const std::string& text, const std::vector<std::regex>& marks);
} // namespace FlowText
