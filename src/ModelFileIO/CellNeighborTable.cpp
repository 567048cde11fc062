/*
 * Builds and copies out the flat table. offsets holds one entry more than there are cells, and
 * each close appends the current end of ids as the next list's start.
 */
#include "ModelFileIO/CellNeighborTable.h"

#include <algorithm>

void CellNeighborTable::clear()
{
    // The leading zero makes size() 0 and starts the first list at id 0.
    offsets.assign(1, 0);
    ids.clear();
}

void CellNeighborTable::reserve(size_t cells, size_t entries)
{
    offsets.reserve(offsets.size() + cells + 1);
    ids.reserve(ids.size() + entries);
}

void CellNeighborTable::close()
{
    // A table that was never cleared still gets its leading zero before the first close.
    if (offsets.empty())
        offsets.push_back(0);
    offsets.push_back(static_cast<vtkIdType>(ids.size()));
}

void CellNeighborTable::sortOpenList()
{
    // The open list runs from the last offset to the end of ids. Example: offsets 0, 2 and ids 5,
    // 3, 7, 3 leave 7, 3 open, which becomes 3, 7.
    const auto first = ids.begin() + (offsets.empty() ? 0 : offsets.back());
    std::sort(first, ids.end());
    ids.erase(std::unique(first, ids.end()), ids.end());
}

namespace {

// Every list of the table as a container of its own.
template <typename Container>
std::vector<Container> copiesOf(const CellNeighborTable &table)
{
    std::vector<Container> copies;
    copies.reserve(table.size());
    for (const CellNeighborTable::List &list : table)
        copies.emplace_back(list.begin(), list.end());
    return copies;
}

} // namespace

std::vector<std::list<vtkIdType>> CellNeighborTable::asLists() const
{
    return copiesOf<std::list<vtkIdType>>(*this);
}

std::vector<std::set<vtkIdType>> CellNeighborTable::asSets() const
{
    return copiesOf<std::set<vtkIdType>>(*this);
}
