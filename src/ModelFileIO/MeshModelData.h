#pragma once
// The analysed form of one surface model: its own copy of the surface, the cell and
// point counts, one single-precision normal per cell, and for every cell the cells
// across each of its edges and the cells sharing any of its vertices.
#include "ModelFileIO/CellNeighborTable.h"

#include <vtkFloatArray.h>
#include <vtkPolyData.h>
#include <vtkPolyDataAlgorithm.h>
#include <vtkSmartPointer.h>

#include <list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class MeshModelData : public vtkPolyDataAlgorithm
{
public:
    static MeshModelData *New();
    vtkTypeMacro(MeshModelData, vtkPolyDataAlgorithm);

    // Builds the copy, the counts and the edge-neighbour table; the normals and the
    // vertex-neighbour table follow when they are first asked for.
    // A second call replaces everything the first built. A cell VTK cannot look up (too
    // small for its kind, or naming a point the model does not hold) keeps its id but is
    // marked deleted in the copy: it has no points and no neighbours.
    void setMeshModelWithPolyData(vtkSmartPointer<vtkPolyData> model);
    void setMeshModel(std::string path);

    // Share the model's own copy (no copy is made); null before the model is set.
    vtkSmartPointer<vtkPolyData> getPolyData() { return modelPolyData; }
    vtkSmartPointer<vtkPolyData> getPolydata() { return modelPolyData; }

    vtkIdType getNumberOfElements() const { return numberOfElements; }
    vtkIdType getNumberOfPoints() const { return numberOfPoints; }

    // Copies of the tables: per cell, the cells across its edges, edge by edge (edge k
    // from point k to point k + 1, the last back to point 0), and the cells sharing any of
    // its points, ascending.
    std::vector<std::list<vtkIdType>> getEdgeNeighborsVector() const { return edgeNeighbors.asLists(); }
    std::vector<std::set<vtkIdType>> getpointNeighborsVector() const { return pointNeighborsRef().asSets(); }
    // The same tables read in place, for callers that need no copy.
    const CellNeighborTable &edgeNeighborsRef() const { return edgeNeighbors; }
    const CellNeighborTable &pointNeighborsRef() const;

    // The model's own normals, borrowed: tuple i is the normal of cell i, worked out of the
    // copy the first time they are asked for. Null before the model is set; never freed by
    // the caller.
    vtkFloatArray *getCellNormalDataFloat();

    void generateEdgeNeighborsList();
    void generatePointNeighborsList();

    std::list<vtkIdType> getNeighborListByDistance(vtkIdType cell, vtkIdType distance);
    void getBoundaryInformationOfOneRegion(std::set<vtkIdType> cells);

protected:
    MeshModelData() = default;
    ~MeshModelData() override = default;

private:
    MeshModelData(const MeshModelData &) = delete;
    void operator=(const MeshModelData &) = delete;

    vtkIdType numberOfElements = 0;
    vtkIdType numberOfPoints = 0;
    vtkSmartPointer<vtkPolyData> modelPolyData;
    CellNeighborTable edgeNeighbors;
    // Built on first request: on a model with many cells around a point it is by far the
    // largest table, and of the model's users only the peeling of regions reads it.
    mutable CellNeighborTable pointNeighbors;
    mutable bool pointNeighborsBuilt = false;
    void appendPointNeighbors() const;
    // Built on first request too: splitting a model into parts needs none.
    vtkSmartPointer<vtkFloatArray> cellNormals;
    bool cellNormalsBuilt = false;
    // Guards the tables and normals built on first request.
    mutable std::mutex onFirstRequest;
};

// VTK's instantiator entry for the class: a new object from New().
vtkObject *vtkInstantiatorMeshModelDataNew();

// Orders list positions by the values they point to.
struct deref_less
{
    bool operator()(std::list<long long>::iterator a, std::list<long long>::iterator b) const;
};
// Plain less-than on two values.
bool less_(long long a, long long b);
// Removes every repeated value, keeping each value's first occurrence and the list's order.
void remove_unsorted_dupes(std::list<long long> &values);
