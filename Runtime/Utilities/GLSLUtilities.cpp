#include "Runtime/Utilities/GLSLUtilities.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
const char* const kVertexHeader = "uniform highp vec4 _ordel_FogParams;\nvarying lowp float _ordel_FogVar;\n";
const char* const kFragmentHeader = "uniform lowp vec4 _ordel_FogColor;\nvarying lowp float _ordel_FogVar;\n";

const char* const kFogExp2Code =
    "  float _patchFog = _ordel_FogParams.x * gl_Position.z;\n"
    "  _patchFog = _patchFog * _patchFog;\n"
    "  _ordel_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
const char* const kFogExpCode =
    "  float _patchFog = _ordel_FogParams.y * gl_Position.z;\n"
    "  _ordel_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
const char* const kFogLinearCode =
    "  _ordel_FogVar = clamp (_ordel_FogParams.z * gl_Position.z + _ordel_FogParams.w, 0.0, 1.0);\n";

const char* const kPatchedColor = "_patchFragColor";

// Marks which characters of a shader text are code, so that names, braces and
// semicolons inside comments are not taken for the real ones.
std::vector<bool> CodeMask(const std::string& text)
{
    std::vector<bool> code(text.size(), true);
    size_t i = 0;
    while (i < text.size())
    {
        if (text.compare(i, 2, "//") == 0)
        {
            size_t end = text.find('\n', i);
            if (end == std::string::npos)
                end = text.size();
            std::fill(code.begin() + i, code.begin() + end, false);
            i = end;
        }
        else if (text.compare(i, 2, "/*") == 0)
        {
            size_t end = text.find("*/", i + 2);
            end = (end == std::string::npos) ? text.size() : end + 2;
            std::fill(code.begin() + i, code.begin() + end, false);
            i = end;
        }
        else
        {
            ++i;
        }
    }
    return code;
}

bool IsIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every position where `name` stands in code as a whole identifier.
std::vector<size_t> FindName(const std::string& text, const std::vector<bool>& code, const std::string& name)
{
    std::vector<size_t> result;
    for (size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, pos + 1))
    {
        if (!code[pos])
            continue;
        if (pos > 0 && IsIdentifierChar(text[pos - 1]))
            continue;
        size_t after = pos + name.size();
        if (after < text.size() && IsIdentifierChar(text[after]) && IsIdentifierChar(name.back()))
            continue;
        result.push_back(pos);
    }
    return result;
}

// True when the name at pos is the target of an assignment ("=", "+=", ...),
// optionally through a swizzle.
bool IsWrite(const std::string& text, size_t pos, size_t nameLength)
{
    size_t i = pos + nameLength;
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && IsIdentifierChar(text[i]))
            ++i;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    if (i >= text.size())
        return false;
    if (strchr("+-*/", text[i]) != nullptr && i + 1 < text.size() && text[i + 1] == '=')
        return true;
    return text[i] == '=' && (i + 1 >= text.size() || text[i + 1] != '=');
}

// Position just after the statement that starts at pos: after its ";" and the
// line break that follows it. npos when the statement has no end.
size_t StatementEnd(const std::string& text, const std::vector<bool>& code, size_t pos, bool& outAtLineStart)
{
    for (size_t i = pos; i < text.size(); ++i)
    {
        if (text[i] != ';' || !code[i])
            continue;
        if (i + 1 < text.size() && text[i + 1] == '\n')
        {
            outAtLineStart = true;
            return i + 2;
        }
        outAtLineStart = false;
        return i + 1;
    }
    return std::string::npos;
}

// Position of the "{" that opens the block containing pos, npos when none.
size_t EnclosingBlock(const std::string& text, const std::vector<bool>& code, size_t pos)
{
    int depth = 0;
    for (size_t i = pos; i-- > 0;)
    {
        if (!code[i])
            continue;
        if (text[i] == '}')
            ++depth;
        else if (text[i] == '{')
        {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return std::string::npos;
}

// Declarations are prepended, but after a "#version" line, which must stay first.
void PrependDeclarations(std::string& text, const char* declarations)
{
    size_t insertAt = 0;
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text.compare(first, 8, "#version") == 0)
    {
        size_t lineEnd = text.find('\n', first);
        if (lineEnd == std::string::npos)
        {
            text += '\n';
            lineEnd = text.size() - 1;
        }
        insertAt = lineEnd + 1;
    }
    text.insert(insertAt, declarations);
}

struct Edit
{
    size_t position;
    size_t removeLength;
    std::string insertText;
};

void ApplyEdits(std::string& text, std::vector<Edit>& edits)
{
    // Back to front, so earlier positions stay valid. At one position the
    // replacement goes first and the insertion then lands in front of it.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.position != b.position)
            return a.position > b.position;
        return a.removeLength > b.removeLength;
    });
    for (const Edit& edit : edits)
        text.replace(edit.position, edit.removeLength, edit.insertText);
}

bool PatchVertex(std::string& text, int fogMode)
{
    const char* fogCode;
    switch (fogMode)
    {
    case kFogLinear: fogCode = kFogLinearCode; break;
    case kFogExp: fogCode = kFogExpCode; break;
    case kFogExp2: fogCode = kFogExp2Code; break;
    default: return false;
    }

    std::vector<bool> code = CodeMask(text);
    static const std::string kPosition = "gl_Position";
    for (size_t pos : FindName(text, code, kPosition))
    {
        if (!IsWrite(text, pos, kPosition.size()))
            continue;
        bool atLineStart;
        size_t end = StatementEnd(text, code, pos, atLineStart);
        if (end == std::string::npos)
            return false;
        text.insert(end, atLineStart ? std::string(fogCode) : "\n" + std::string(fogCode));
        PrependDeclarations(text, kVertexHeader);
        return true;
    }
    return false;
}

bool PatchFragment(std::string& text)
{
    std::vector<bool> code = CodeMask(text);
    std::string output = "gl_FragData[0]";
    std::vector<size_t> uses = FindName(text, code, output);
    if (uses.empty())
    {
        output = "gl_FragColor";
        uses = FindName(text, code, output);
    }

    std::vector<size_t> writes;
    for (size_t pos : uses)
        if (IsWrite(text, pos, output.size()))
            writes.push_back(pos);
    if (writes.empty())
        return false;

    size_t block = EnclosingBlock(text, code, writes.front());
    if (block == std::string::npos)
        return false;

    // The fog is mixed in after the last write of the colour in that block,
    // so a later write to part of the colour is not lost.
    size_t lastWrite = writes.front();
    for (size_t pos : writes)
        if (EnclosingBlock(text, code, pos) == block)
            lastWrite = pos;
    bool atLineStart;
    size_t end = StatementEnd(text, code, lastWrite, atLineStart);
    if (end == std::string::npos)
        return false;

    std::vector<Edit> edits;
    size_t declarationAt = block + 1;
    if (declarationAt < text.size() && text[declarationAt] == '\n')
        ++declarationAt;
    edits.push_back({declarationAt, 0, "lowp vec4 _patchFragColor;\n"});
    for (size_t pos : uses)
        edits.push_back({pos, output.size(), kPatchedColor});
    std::string mix = "  _patchFragColor.rgb = mix (_ordel_FogColor.rgb, _patchFragColor.rgb, _ordel_FogVar); " +
                      output + " = _patchFragColor;\n";
    edits.push_back({end, 0, atLineStart ? mix : "\n" + mix});
    ApplyEdits(text, edits);

    PrependDeclarations(text, kFragmentHeader);
    return true;
}
}

bool PatchGLSLFog(std::string& vertexText, std::string& fragmentText, int fogMode)
{
    std::string vertex = vertexText;
    std::string fragment = fragmentText;
    if (!PatchVertex(vertex, fogMode) || !PatchFragment(fragment))
        return false;
    vertexText.swap(vertex);
    fragmentText.swap(fragment);
    return true;
}
