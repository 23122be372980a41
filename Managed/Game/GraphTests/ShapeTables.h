#pragma once

// Lists written from a graph's tables: the rows of a table (a value and the
// labels it holds for) turned into one line a label, in a given order.

#include "Managed/Game/GraphTests/ShapeCheck.h"

#include <map>
#include <string>
#include <vector>

namespace ShapeCheck
{
struct Row
{
    std::string runs;
    std::string words;
};

// One line a label ("E5 <words>") from the rows, in the order of `order`'s
// labels; a label the rows name twice or never fails the test.
std::vector<std::string> InOrder(const std::string& order, const std::vector<Row>& rows, const std::string& what);

// The rows' class names turned into the library's ("E5 SetPuzzleItemRegisteredNode").
std::vector<Row> LibraryClasses(const std::vector<Row>& partClasses);

// The items holding `part`, in their order.
std::vector<std::string> Holding(const std::vector<std::string>& items, const std::string& part);

std::vector<std::string> Sorted(std::vector<std::string> items);
} // namespace ShapeCheck
