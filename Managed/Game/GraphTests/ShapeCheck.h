#pragma once

// The checker's vocabulary: a graph's lists as the managed side reads them
// (ShapeCases), compared item by item with lists written from the graph's
// graph's table, and the short forms those lists are written in ("E1-E138" for a
// run of labels).

#include <string>
#include <vector>

namespace ShapeCheck
{
std::vector<std::string> Split(const std::string& text, char separator = '|');

// "E1-E3 E7" -> E1 E2 E3 E7 (a run keeps its letter prefix).
std::vector<std::string> Labels(const std::string& runs);

// The managed side's list `what` of the graph (ShapeCases.<what>).
std::vector<std::string> Read(const char* what, const std::string& graph);

// Each of the labels followed by the same words: "E5 2", "E7 2".
std::vector<std::string> Each(const std::string& runs, const std::string& words);

// The library's class name of a class the graphs' tables name.
std::string LibraryClass(const std::string& partClass);

// The value of one "Name=value" field of a preset line (ShapeCases.Presets),
// "" when it has none.
std::string PresetField(const std::string& preset, const std::string& field);

// Fails the test with the first differing position and both lists' sizes,
// and when the expected list is empty (its table's text was not found).
void ExpectSame(const std::vector<std::string>& expected, const std::vector<std::string>& actual, const std::string& what);
// Fails the test when the list the table says is empty holds an item.
void ExpectNone(const std::vector<std::string>& actual, const std::string& what);
} // namespace ShapeCheck
