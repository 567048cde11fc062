/*
 * Keeps unordered face-id pairs as 64-bit keys in a linear-probing table of power-of-two size;
 * insert doubles it (from 16) to stay at most half full, so slotOf's probe always meets a vacant
 * slot and ends.
 */
#include "Projection/FacePairSet.h"

#include <algorithm>

std::uint64_t FacePairSet::keyOf(long long a, long long b)
{
    // The smaller id goes high, so {7, 3} and {3, 7} both give 3 << 32 | 7.
    const std::uint64_t low = static_cast<std::uint32_t>(std::min(a, b));
    const std::uint64_t high = static_cast<std::uint32_t>(std::max(a, b));
    return low << 32 | high;
}

std::size_t FacePairSet::slotOf(std::uint64_t key) const
{
    // The table size is a power of two; the high bits of the product spread the keys.
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (buckets.size() - 1);
    while (buckets[slot] != vacant && buckets[slot] != key)
        slot = (slot + 1) & (buckets.size() - 1);
    return slot;
}

bool FacePairSet::contains(long long a, long long b) const
{
    // An empty table has no slot to probe, so it holds nothing.
    return !buckets.empty() && buckets[slotOf(keyOf(a, b))] != vacant;
}

bool FacePairSet::insert(long long a, long long b)
{
    // At most half full.
    if (2 * (count + 1) > buckets.size())
        rehash(std::max<std::size_t>(16, 2 * buckets.size()));
    const std::uint64_t key = keyOf(a, b);
    const std::size_t slot = slotOf(key);
    if (buckets[slot] == key)
        return false;
    buckets[slot] = key;
    ++count;
    return true;
}

void FacePairSet::reserve(std::size_t pairs)
{
    std::size_t wanted = 16;
    // For 20 pairs the size goes 16, 32, then 64 slots.
    while (wanted < 2 * pairs)
        wanted *= 2;
    if (wanted > buckets.size())
        rehash(wanted);
}

void FacePairSet::rehash(std::size_t slotCount)
{
    std::vector<std::uint64_t> old(slotCount, vacant);
    // buckets becomes the vacant table and the old keys are reinserted; count stays unchanged.
    old.swap(buckets);
    for (std::uint64_t key : old)
        if (key != vacant)
            buckets[slotOf(key)] = key;
}
