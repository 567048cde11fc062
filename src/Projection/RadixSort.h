#pragma once
// Sorting by a 64-bit key in linear time, for the long lists of the unfolding (cells of the
// overlap grid, overlap records, path ends).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Sorts items by a 64-bit key, sixteen bits at a time from the lowest; items of one key
// keep their order. A pass in which every key has the same sixteen bits is left out.
template <typename Item, typename Key>
inline void sortByKey(std::vector<Item> &items, Key key)
{
    std::vector<Item> sorted(items.size());
    std::vector<size_t> start(65537);
    for (int shift = 0; shift < 64; shift += 16) {
        std::fill(start.begin(), start.end(), 0);
        for (const Item &item : items)
            ++start[((key(item) >> shift) & 0xffff) + 1];
        if (std::find(start.begin(), start.end(), items.size()) != start.end())
            continue;
        for (size_t d = 1; d < start.size(); ++d)
            start[d] += start[d - 1];
        for (const Item &item : items)
            sorted[start[(key(item) >> shift) & 0xffff]++] = item;
        items.swap(sorted);
    }
}
