/*
 * Splits a model into edge-connected parts: doSeparate builds a MeshModelData from the model and
 * passes its edge neighbour table to partsOf, which both edgeConnectedParts overloads share, so
 * either table type gives the same parts. A null model or one without cells gives no parts. The
 * mesh data stays in a member, replaced on each call.
 */
#include "ModelFileIO/SeparateModel.h"

#include <algorithm>
#include <deque>

SeparateModel::SeparateModel(vtkSmartPointer<vtkPolyData> model) : inputPolydata(model)
{
}

std::vector<std::set<vtkIdType>> SeparateModel::doSeparate()
{
    std::vector<std::set<vtkIdType>> parts;
    if (!inputPolydata || inputPolydata->GetNumberOfCells() == 0)
        return parts;

    meshModelData = vtkSmartPointer<MeshModelData>::New();
    meshModelData->setMeshModelWithPolyData(inputPolydata);
    return edgeConnectedParts(meshModelData->edgeNeighborsRef());
}

namespace {

template <typename Table>
std::vector<std::set<vtkIdType>> partsOf(const Table &neighbors)
{
    std::vector<std::set<vtkIdType>> parts;
    const vtkIdType cells = static_cast<vtkIdType>(neighbors.size());

    // Breadth-first over edge adjacency; each part starts from the smallest cell left,
    // so the parts come out ordered by their smallest cell id.
    std::vector<char> visited(static_cast<size_t>(cells), 0);
    // Only moves up, so finding each part's seed costs one pass over all cells in total.
    vtkIdType smallestUnvisited = 0;
    std::deque<vtkIdType> queue;
    while (true) {
        while (smallestUnvisited < cells && visited[static_cast<size_t>(smallestUnvisited)])
            ++smallestUnvisited;
        if (smallestUnvisited >= cells)
            break;
        std::vector<vtkIdType> part;
        queue.push_back(smallestUnvisited);
        visited[static_cast<size_t>(smallestUnvisited)] = 1;
        while (!queue.empty()) {
            const vtkIdType cell = queue.front();
            queue.pop_front();
            part.push_back(cell);
            for (vtkIdType next : neighbors[static_cast<size_t>(cell)]) {
                // Ids out of range are skipped rather than indexed; a cell is marked when queued,
                // not when taken, so it never enters the queue twice. With neighbours {1}, {0}, {}
                // the parts are {0, 1} and {2}.
                if (next < 0 || next >= cells || visited[static_cast<size_t>(next)])
                    continue;
                visited[static_cast<size_t>(next)] = 1;
                queue.push_back(next);
            }
        }
        // Sorted first: a set takes ascending values in linear time.
        std::sort(part.begin(), part.end());
        parts.emplace_back(part.begin(), part.end());
    }
    return parts;
}

} // namespace

std::vector<std::set<vtkIdType>> SeparateModel::edgeConnectedParts(const CellNeighborTable &neighbors)
{
    return partsOf(neighbors);
}

std::vector<std::set<vtkIdType>> SeparateModel::edgeConnectedParts(const std::vector<std::list<vtkIdType>> &neighbors)
{
    return partsOf(neighbors);
}
