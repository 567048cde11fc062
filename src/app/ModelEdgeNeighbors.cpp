/*
 * Flattens the neighbour lists of an analysed MeshModelData into one array plus offsets. Cell i's
 * neighbours lie between offsets[i] and offsets[i+1]. bindTo records a model and its modification
 * time, and describes compares both to decide whether the table still fits.
 */
#include "app/ModelEdgeNeighbors.h"
#include "ModelFileIO/MeshModelData.h"

#include <iostream>

ModelEdgeNeighbors::ModelEdgeNeighbors(MeshModelData &analysed)
    : analysedCells(analysed.getNumberOfElements()), neighborLists(analysed.edgeNeighborsRef().size())
{
    const CellNeighborTable &lists = analysed.edgeNeighborsRef();
    offsets.reserve(lists.size() + 1);
    size_t total = 0;
    for (const CellNeighborTable::List &list : lists)
        total += list.size();
    neighbors.reserve(total);
    // Lists {a,b}, {} and {c} give neighbors a,b,c and offsets 0,2,2,3.
    for (const CellNeighborTable::List &list : lists) {
        neighbors.insert(neighbors.end(), list.begin(), list.end());
        offsets.push_back((vtkIdType)neighbors.size());
    }
}

void ModelEdgeNeighbors::bindTo(vtkPolyData *boundModel)
{
    model = boundModel;
    // A null model stores time 0; describes refuses null regardless.
    modelTime = boundModel ? boundModel->GetMTime() : 0;
}

bool ModelEdgeNeighbors::describes(vtkPolyData *other) const
{
    return other && other == model && other->GetMTime() == modelTime;
}

void ModelEdgeNeighbors::reportAnalysis() const
{
    std::cout << "newPolydata size : " << analysedCells << std::endl;
    std::cout << "0 Size of ghe edge neighbor of this model : " << neighborLists << std::endl;
}
