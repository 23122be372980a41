/*
 * Checks the corner indices of an OBJ text's faces and stops at the first bad one. The text is
 * first cut into statements, each a non-empty list of words with its starting line. One pass over
 * them totals the vertices, uvs and normals. A second pass keeps running counts of the same three
 * and tests each face corner against both. The passes must stay separate, because a positive index
 * may name something defined further down the file.
 */
#include "Tools/DataBuilder/ObjFaces.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace DataBuilder
{
namespace
{
// One statement of the file: its words and the line it starts on (a line
// ending in a backslash goes on in the next).
struct Statement
{
    std::vector<std::string> words;
    size_t line = 0;
};

std::vector<Statement> ReadStatements(const std::string& text)
{
    std::vector<Statement> statements;
    Statement current;
    size_t line = 0;
    size_t start = 0;
    bool continued = false;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++line;
        std::string content = text.substr(start, end - start);
        if (!content.empty() && content.back() == '\r')
            content.pop_back();
        // The comment is cut before the backslash test, so a backslash inside a comment does not
        // join the next line on.
        const size_t comment = content.find('#');
        if (comment != std::string::npos)
            content.resize(comment);
        const bool continues = !content.empty() && content.back() == '\\';
        if (continues)
            content.pop_back();
        if (!continued)
            current = Statement{{}, line};
        std::istringstream words(content);
        for (std::string word; words >> word;)
            current.words.push_back(word);
        // Blank and comment-only lines are dropped here, which is why CheckObjFaces can read
        // words[0] without a test.
        if (!continues && !current.words.empty())
            statements.push_back(current);
        continued = continues;
        start = end + 1;
    }
    return statements;
}

// What a corner's indices name, in the order "v/vt/vn" gives them.
struct Kind
{
    const char* keyword;
    const char* singular;
    const char* plural;
};
// The order matters: the position in this table also indexes the counts and the slash-separated
// parts of a corner.
const Kind kKinds[3] = {{"v", "vertex", "vertices"}, {"vt", "uv", "uvs"}, {"vn", "normal", "normals"}};

std::string Counted(size_t count, const Kind& kind)
{
    return std::to_string(count) + " " + (count == 1 ? kind.singular : kind.plural);
}

// The problem with one index of a corner, or empty. `sofar` counts what came
// before the face (negative indices count back from it), `total` the file's.
std::string IndexProblem(const std::string& text, const Kind& kind, size_t sofar, size_t total)
{
    errno = 0;
    char* end = nullptr;
    const long long index = std::strtoll(text.c_str(), &end, 10);
    // The empty test is needed because strtoll also stops at the terminator of an empty text;
    // errno catches numbers too large for long long.
    if (text.empty() || *end != '\0' || errno != 0)
        return "has a " + std::string(kind.singular) + " index that is no number: \"" + text + "\"";
    if (index == 0)
        return "names " + std::string(kind.singular) + " 0, but OBJ indices count from 1 (or back from -1)";
    if (index > 0 && size_t(index) > total)
        return "names " + std::string(kind.singular) + " " + text + ", but the file has " + Counted(total, kind);
    // With 3 vertices before the face, -3 names the first of them and -4 is refused, even if more
    // follow later.
    if (index < 0 && size_t(-index) > sofar)
        return "names " + std::string(kind.singular) + " " + text + ", but " +
               (sofar == 0 ? std::string("no ") + kind.singular + " comes" : Counted(sofar, kind) + (sofar == 1 ? " comes" : " come")) +
               " before it";
    return std::string();
}
} // namespace

bool CheckObjFaces(const std::string& text, std::string& problem)
{
    const std::vector<Statement> statements = ReadStatements(text);
    size_t totals[3] = {0, 0, 0};
    for (const Statement& s : statements)
        for (int k = 0; k < 3; ++k)
            totals[k] += s.words[0] == kKinds[k].keyword;
    size_t sofar[3] = {0, 0, 0};
    size_t faces = 0;
    for (const Statement& s : statements)
    {
        for (int k = 0; k < 3; ++k)
            sofar[k] += s.words[0] == kKinds[k].keyword;
        if (s.words[0] != "f" && s.words[0] != "fo")
            continue;
        ++faces;
        for (size_t c = 1; c < s.words.size(); ++c)
        {
            // "v", "v/vt", "v//vn" or "v/vt/vn".
            const std::string& corner = s.words[c];
            std::string why;
            size_t from = 0;
            for (int k = 0; k < 3 && why.empty() && from <= corner.size(); ++k)
            {
                size_t slash = corner.find('/', from);
                if (k == 2 && slash != std::string::npos)
                    why = "has a corner of more than three indices: \"" + corner + "\"";
                const std::string part = corner.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
                // Only the first index is required: "1//3" skips the uv, while "/2" fails as no
                // number.
                if (why.empty() && (k == 0 || !part.empty()))
                    why = IndexProblem(part, kKinds[k], sofar[k], totals[k]);
                // Without another slash, `from` moves past the end and stops the loop; after a
                // trailing slash it equals the size, giving one empty part.
                from = slash == std::string::npos ? corner.size() + 1 : slash + 1;
            }
            if (!why.empty())
            {
                problem = "face " + std::to_string(faces) + " (line " + std::to_string(s.line) + ") " + why;
                return false;
            }
        }
    }
    return true;
}
} // namespace DataBuilder
