/*
 * Cuts and joins path text by searching for "/" and "." alone: the disk is not consulted, and "."
 * or ".." components get no special treatment. Both extension functions take their cut from
 * ExtensionDot, so they agree on where an extension begins.
 */
#include "Runtime/Utilities/PathNameUtility.h"

std::string AppendPathName(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    bool aSlash = a.back() == '/';
    bool bSlash = b.front() == '/';
    if (aSlash && bSlash)
        return a + b.substr(1);
    if (aSlash || bSlash)
        return a + b;
    std::string result;
    result.reserve(a.size() + 1 + b.size());
    result += a;
    result += '/';
    result += b;
    return result;
}

std::vector<std::string> SplitPathName(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound is inclusive so that a trailing "/" yields its empty last part: for "a/" start
    // reaches 2, the size, and one more pass adds "". An empty path gives one empty part.
    while (start <= path.size())
    {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string DeleteLastPathNameComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // A "/" at position 0 leaves nothing before it, so "/a" gives the same empty result as "a".
    return path.substr(0, slash);
}

std::string GetLastPathNameComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return path;
    return path.substr(slash + 1);
}

namespace
{
// The position of the last component's extension dot, or npos.
size_t ExtensionDot(const std::string& path)
{
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last "/" belongs to a folder name: "a.b/c" has its dot at 1 and its slash
    // at 3, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot;
}
}

std::string GetPathNameExtension(const std::string& path)
{
    size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string DeletePathNameExtension(const std::string& path)
{
    size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}
