#pragma once

// A stable sort that allocates nothing (std::stable_sort takes a temporary
// buffer from the heap): insertion sort, for the short per-frame lists
// (GUI receivers, draw lists of a few entries) where a heap call per frame
// costs more than the quadratic worst case.

#include <iterator>
#include <utility>

template<class Iterator, class Less>
void StableSortInPlace(Iterator first, Iterator last, Less less)
{
    if (first == last)
        return;
    for (Iterator i = std::next(first); i != last; ++i)
    {
        typename std::iterator_traits<Iterator>::value_type value = std::move(*i);
        Iterator hole = i;
        for (Iterator before = std::prev(hole); less(value, *before); --before)
        {
            *hole = std::move(*before);
            hole = before;
            if (before == first)
                break;
        }
        *hole = std::move(value);
    }
}
