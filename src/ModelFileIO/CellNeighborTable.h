#pragma once
// Per cell of a model, a list of cell ids (the cells across its edges, or around its
// vertices), all lists held one after the other in one block: the list of cell c runs
// from offset c to offset c + 1. Read like a vector of lists: table[c] is cell c's list,
// with begin, end, size and empty, and for (const auto &list : table) walks the cells.
#include <vtkType.h>

#include <cstddef>
#include <list>
#include <set>
#include <vector>

class CellNeighborTable
{
public:
    // One cell's list, read in place.
    class List
    {
    public:
        List(const vtkIdType *first, const vtkIdType *last) : first(first), last(last) {}
        const vtkIdType *begin() const { return first; }
        const vtkIdType *end() const { return last; }
        std::size_t size() const { return static_cast<std::size_t>(last - first); }
        bool empty() const { return first == last; }
        vtkIdType operator[](std::size_t k) const { return first[k]; }

    private:
        const vtkIdType *first, *last;
    };

    class Iterator
    {
    public:
        Iterator(const CellNeighborTable &table, std::size_t cell) : table(&table), cell(cell) {}
        List operator*() const { return (*table)[cell]; }
        Iterator &operator++()
        {
            ++cell;
            return *this;
        }
        bool operator!=(const Iterator &other) const { return cell != other.cell; }
        bool operator==(const Iterator &other) const { return cell == other.cell; }

    private:
        const CellNeighborTable *table;
        std::size_t cell;
    };

    std::size_t size() const { return offsets.empty() ? 0 : offsets.size() - 1; }
    bool empty() const { return size() == 0; }
    List operator[](std::size_t cell) const { return {ids.data() + offsets[cell], ids.data() + offsets[cell + 1]}; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    // Building: clear, then per cell in order its ids with add and the end of its list with
    // close.
    void clear();
    // Room for that many more cells and ids.
    void reserve(std::size_t cells, std::size_t entries);
    void add(vtkIdType id) { ids.push_back(id); }
    void close();
    // The ids added since the last close, sorted and without repeats.
    void sortOpenList();

    // The same lists as separate containers, for callers that keep a copy of their own.
    std::vector<std::list<vtkIdType>> asLists() const;
    std::vector<std::set<vtkIdType>> asSets() const;

private:
    std::vector<vtkIdType> offsets;
    std::vector<vtkIdType> ids;
};
