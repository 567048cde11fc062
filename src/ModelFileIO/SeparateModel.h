#pragma once
// Splits a model into its parts: the largest sets of cells connected through shared edges.
#include "ModelFileIO/MeshModelData.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <list>
#include <set>
#include <vector>

class SeparateModel
{
public:
    explicit SeparateModel(vtkSmartPointer<vtkPolyData> model);

    // The parts as ascending cell-id sets, ordered by their smallest cell id.
    std::vector<std::set<vtkIdType>> doSeparate();

    // The edge-connected parts of a cell adjacency (one neighbour list per cell), as
    // ascending cell-id sets ordered by their smallest cell; ids outside the table are
    // passed over.
    static std::vector<std::set<vtkIdType>> edgeConnectedParts(const CellNeighborTable &neighbors);
    static std::vector<std::set<vtkIdType>> edgeConnectedParts(const std::vector<std::list<vtkIdType>> &neighbors);

private:
    vtkSmartPointer<vtkPolyData> inputPolydata;
    vtkSmartPointer<MeshModelData> meshModelData;
};
