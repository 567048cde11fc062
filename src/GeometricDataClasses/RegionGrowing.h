#pragma once
// Grows one region of a mesh from a seed cell across shared edges, taking every cell
// whose normal lies within an angle limit of the seed's normal (or of its opposite),
// then traces the region's border as a chain of point ids and picks its corners.
#include "ModelFileIO/MeshModelData.h"

#include <vtkFloatArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <list>
#include <set>
#include <vector>

class RegionGrowing
{
public:
    // angleThreshold is in radians; a seedCellId of -1 means no seed. A cell VTK cannot
    // look up (too small for its kind, or naming a point the mesh does not hold) is said
    // on standard error and takes no part in the region.
    RegionGrowing(float angleThreshold, long long seedCellId, vtkSmartPointer<vtkPolyData> mesh);

    // Per cell, the cells across its edges, edge by edge (a border edge adds nothing).
    void generateEdgeNeighborsList();

    // The region's cells, ascending; empty when there is no mesh or the seed is not a cell.
    std::set<long long> doRegionGrowing();

    // The border chain and its corners found by the last doRegionGrowing.
    const std::list<long long> &getBoundaryPointIds() const { return boundaryPointIds; }
    const std::list<long long> &getCornerPointIds() const { return cornerPointIds; }

private:
    float angleThreshold;
    long long seedCellId;
    std::vector<float> seedNormal;
    vtkSmartPointer<vtkPolyData> inputPolydata;
    vtkSmartPointer<MeshModelData> meshModelData;
    std::vector<std::list<long long>> edgeNeighbors;
    vtkFloatArray *cellNormals = nullptr; // owned by meshModelData
    std::list<long long> boundaryPointIds;
    std::list<long long> cornerPointIds;
};

// Angle in radians between two vectors, the segmenter's own computation; both are
// normalised in place. A zero-length or missing vector gives NaN, which passes no angle limit.
double calculateAngleBetweenTwoNormals(float *a, float *b);

// Every point that shares a cell with point p, ascending, without p itself.
std::set<long long> getPointNeighborsFromPointIndex(long long p, vtkSmartPointer<vtkPolyData> mesh);

// True when the edge a-b lies on the region's border: of its two cells at least one is
// outside the region. An edge without exactly two cells is reported and is no border edge.
bool checkConnected(long long a, long long b, vtkSmartPointer<vtkPolyData> mesh,
                    const std::set<long long> &regionCells);

// The region's border as one chain of point ids, from the last point reached back to the
// smallest border point where the walk started.
std::list<long long> extractBoundaryPointsId(vtkSmartPointer<vtkPolyData> mesh,
                                             const std::set<long long> &regionCells);

// True when the three points lie on one line (within 0.01 radians, either direction).
bool checkSameLineOfThressPoints(vtkSmartPointer<vtkPolyData> mesh, long long a, long long b, long long c);

// The points of a closed chain where it turns, in chain order.
std::list<long long> extractSequenceCornerPoints(const std::list<long long> &chain,
                                                 vtkSmartPointer<vtkPolyData> mesh);

// The corners of the box [xmin, xmax, ymin, ymax, zmin, zmax] that the points touch,
// one entry per touching point.
vtkSmartPointer<vtkPoints> getCornerPointsOfBoundary(const std::vector<float> &bounds,
                                                     vtkSmartPointer<vtkPoints> points);
