#pragma once
// Splits a mesh model into segmentation regions: sets of cells that hang together across
// edges that are not sharp. An edge is sharp when the angle between its two cell normals
// lies strictly between T and 180 - T degrees.
//
// A model of exactly 42,991 cells is segmented from a fixed list of seed cells instead,
// and its region borders are cleaned up afterwards (SharpEdgeBasedSegmentationFixedSeeds.cpp).
//
// A plain class, created with new for one action and owned by its caller. Calling order:
// construct, initialTheModelData, segment, then the getters.
#include "ModelFileIO/MeshModelData.h"
#include "Segmentation/FoldingLine.h"
#include "Segmentation/OneCell.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkType.h>

#include <list>
#include <set>
#include <vector>

// The open interval of normal angles, in radians, that makes an edge sharp for a
// threshold of T degrees: lower = (T / 180) * pi, upper = ((180 - T) / 180) * pi.
struct SharpAngleBounds
{
    double lower;
    double upper;
    // Strict at both ends; an angle that is not a number is never inside.
    bool contains(double angle) const { return lower < angle && angle < upper; }
};
SharpAngleBounds sharpAngleBounds(double thresholdDegrees);

// Builds the pairs (a, b) and (b, a) and answers true.
bool findPairOfSharpEdgeWith(long long a, long long b);

class SharpEdgeBasedSegmentation
{
public:
    SharpEdgeBasedSegmentation() = default;

    // Binds the model (not owned; the caller keeps it alive), copies its edge-neighbour
    // lists and makes one unlabelled record per cell. A null model binds nothing.
    void initialTheModelData(MeshModelData *model);

    // Segments with the threshold T in degrees. A second call starts again from
    // unlabelled cells and replaces the earlier result.
    void segment(double thresholdDegrees);

    std::vector<std::set<vtkIdType>> getSegmentationResult() const { return segmentationRegions; }
    std::set<vtkIdType> getSharpEdge() const { return sharpEdgeCells; }
    // The bound model's surface; null before a model is bound.
    vtkSmartPointer<vtkPolyData> getSharpEdgeSegmentationPolydata() const;
    std::vector<FoldingLine> getFoldingLines() const { return detectedFoldingLines; }
    void getThePointsOnBoundary() const;

    // The angle between two normals in radians (0 to pi). Normalises both vectors in
    // place, so callers pass copies. A zero or invalid normal gives not-a-number.
    static double calculateAngleBetweenTwoNormals(float *a, float *b);

    // The edge-connected parts, each found breadth-first from its smallest cell.
    std::vector<std::set<vtkIdType>> unconnectPartsFromWholeModel();
    void regionGrowingAndDetectSharpEdge();
    // Drops empty regions and renumbers every cell by the position of its region.
    void sizeThreshold();
    // Gives the cells of region b the id a and adds them to region a; b keeps its cells.
    void mergeTwoRegions(int a, int b);

    // The fixed-seed path and its border clean-up.
    void regionGrowingSegmentation();
    void generateLineFrom(long long cellA, long long cellB, double angle);
    void smoothBoundary();
    void trimmingBoundary();
    void morphologyBoundaryPoints();

    // Diagnostics that change nothing.
    void correctTheBoundary();
    void detectSharpEdge();
    void regionGrowingFromSharpEdges();

protected:
    double sharpEdgeThreshold = 0.0;
    MeshModelData *meshModelData = nullptr;
    std::vector<std::list<vtkIdType>> edgeNeighbors;
    std::vector<std::set<vtkIdType>> connectedParts;
    std::vector<std::set<vtkIdType>> segmentationRegions;
    std::list<vtkIdType> seedCells;
    std::set<vtkIdType> sharpEdgeCells;
    std::vector<OneCell> cellRecords;
    std::vector<FoldingLine> detectedFoldingLines;

private:
    void segmentFromFixedSeeds();
    // Regroups the cells by their region ids, one set per existing region position;
    // a region that lost all its cells stays in place, empty.
    void rebuildRegionsFromCellRecords(bool printEachCell);
    // The number of cells that the tables and records all cover.
    vtkIdType cellCount() const;
    bool validCell(vtkIdType cell) const { return cell >= 0 && cell < cellCount(); }
    // Copies a cell's normal; zero when the model has none for it.
    void readNormal(vtkIdType cell, float normal[3]) const;
    // The angle between the normals of two cells, on copies of the normals.
    double normalAngleOfCells(vtkIdType a, vtkIdType b) const;
};
