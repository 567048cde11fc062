#pragma once
// The cells across each cell's edges in a model, as an analysis of the model
// (MeshModelData) found them, in a compact table. It remembers which model it was
// found for and that model's modification time, so that a later use on the same,
// unchanged model can take it instead of analysing the model again.
#include <vtkPolyData.h>
#include <vtkType.h>

#include <vector>

class MeshModelData;

class ModelEdgeNeighbors
{
public:
    ModelEdgeNeighbors() = default;
    // The table of an analysed model.
    explicit ModelEdgeNeighbors(MeshModelData &analysed);

    // Ties the table to the model as it is now.
    void bindTo(vtkPolyData *model);
    // Whether the table was bound to this model and the model has not changed since.
    bool describes(vtkPolyData *model) const;

    vtkIdType cellCount() const { return (vtkIdType)offsets.size() - 1; }
    // The cells across the edges of a cell, in the analysis' order.
    const vtkIdType *begin(vtkIdType cell) const { return neighbors.data() + offsets[(size_t)cell]; }
    const vtkIdType *end(vtkIdType cell) const { return neighbors.data() + offsets[(size_t)cell + 1]; }

    // Writes on standard output the two lines an analysis of the model writes, for a
    // use that takes this table in place of a new analysis.
    void reportAnalysis() const;

private:
    std::vector<vtkIdType> offsets = {0};
    std::vector<vtkIdType> neighbors;
    // What the analysis counted: the cells of its copy of the model and its lists.
    vtkIdType analysedCells = 0;
    size_t neighborLists = 0;
    const vtkPolyData *model = nullptr;
    vtkMTimeType modelTime = 0;
};
