#include "Runtime/Utilities/StableSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
typedef std::pair<int, int> Entry; // key, order of arrival

// Each list sorted by key keeps the arrival order of equal keys, as
// std::stable_sort does.
TEST(StableSortInPlace, SortsByKeyAndKeepsTheOrderOfEqualKeys)
{
    const std::vector<std::vector<int>> cases = {
        {}, {5}, {1, 2, 3}, {3, 2, 1}, {2, 1, 2, 1, 2}, {0, 0, 0}, {4, -1, 4, 7, -1, 0, 4, 3},
    };
    for (const std::vector<int>& keys : cases)
    {
        std::vector<Entry> list;
        for (size_t i = 0; i < keys.size(); ++i)
            list.push_back(Entry(keys[i], int(i)));
        std::vector<Entry> expected = list;
        auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
        std::stable_sort(expected.begin(), expected.end(), byKey);
        StableSortInPlace(list.begin(), list.end(), byKey);
        EXPECT_EQ(list, expected) << "a list of " << keys.size();
    }
}
} // namespace
