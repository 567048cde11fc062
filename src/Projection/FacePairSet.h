#pragma once
// A set of unordered pairs of faces of one part (ids from 0 to 2^32 - 1), held in one
// open-addressed table: no allocation per pair, one probe or two per lookup.
#include <cstddef>
#include <cstdint>
#include <vector>

class FacePairSet
{
public:
    // Whether the pair {a, b} is in the set.
    bool contains(long long a, long long b) const;
    // Adds {a, b}; false when it was there already.
    bool insert(long long a, long long b);
    std::size_t size() const { return count; }
    // Room for that many pairs in all without growing.
    void reserve(std::size_t pairs);

private:
    static std::uint64_t keyOf(long long a, long long b);
    std::size_t slotOf(std::uint64_t key) const;
    void rehash(std::size_t slotCount);

    // No pair of faces has both ids at 2^32 - 1: the mark of a vacant slot.
    static constexpr std::uint64_t vacant = ~std::uint64_t(0);
    std::vector<std::uint64_t> buckets;
    std::size_t count = 0;
};
