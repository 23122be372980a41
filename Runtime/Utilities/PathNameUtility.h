#pragma once

// Path text helpers. Paths use "/" as the separator.

#include <string>
#include <vector>

// a and b joined with exactly one "/" (a trailing "/" of a and a leading "/"
// of b are merged); b when a is empty, a when b is empty.
std::string AppendPathName(const std::string& a, const std::string& b);

// The parts between the "/"s, in order, empty ones included ("/a//b" is
// "", "a", "", "b").
std::vector<std::string> SplitPathName(const std::string& path);

// The part before the last "/", empty when there is none.
std::string DeleteLastPathNameComponent(const std::string& path);

// The part after the last "/", the whole path when there is none.
std::string GetLastPathNameComponent(const std::string& path);

// The extension of the last component: the part after its last "." ("png"
// for "a/b.png"); empty when it has none.
std::string GetPathNameExtension(const std::string& path);

// The path without the last component's extension and its dot.
std::string DeletePathNameExtension(const std::string& path);
