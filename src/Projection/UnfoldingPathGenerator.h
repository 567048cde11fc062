#pragma once
// The unfolding tree of one part: the dual graph (one node per face, one link per pair
// of faces sharing an edge), weighted by the model type, and Prim's minimum spanning
// tree grown from the first face. Faces are named by their position in the part.
#include "ModelFileIO/MeshModelData.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <queue>
#include <utility>
#include <vector>

// One link of the dual graph: the two faces [i, j] and [shared-edge length, normal angle].
using AdjacencyRecord = std::pair<std::vector<int>, std::vector<double>>;
// The weighted dual graph: per face, its links as (other face, weight), ascending by face.
using WeightedDualGraph = std::vector<std::vector<std::pair<int, double>>>;
// The unfolding tree: (parent face, child face) pairs in ascending child order.
using UnfoldingTree = std::vector<std::pair<int, int>>;
// Prim's candidates: (key, face), smallest key first and the lowest face among equal keys.
using PrimQueue = std::priority_queue<std::pair<double, int>, std::vector<std::pair<double, int>>,
                                      std::greater<std::pair<double, int>>>;

class UnfoldingPathGenerator
{
public:
    // 0 "Free Design", 1 "Industrial Design", 2 "Not Decided", -1 never chosen; every value
    // other than 1 and 2 weighs as 0.
    void setModelType(int type) { modelType = type; }

    // Builds the dual graph of the part and returns its unfolding tree; prints the tree.
    // Only faces that can be laid flat across an edge are linked: triangles with three
    // distinct points that do not repeat an earlier face, sharing exactly two points.
    UnfoldingTree generateMinimumSpanningTree(MeshModelData *model);
    vtkSmartPointer<vtkPolyData> getDualGraphPolydata() { return dualGraphPolydata; }

    // Weighs the records by the model type and grows the tree over them.
    UnfoldingTree generateWightMatrixWith(const std::vector<AdjacencyRecord> &records, double maxLength,
                                          double minLength, long long n);
    // The weighted dual graph of the records, as generateWightMatrixWith weighs it.
    WeightedDualGraph weighRecords(const std::vector<AdjacencyRecord> &records, double maxLength,
                                   double minLength, long long n) const;

    // The face the last tree was grown from: face 0 unless that one cannot be linked (then
    // the first linkable face, or the first triangle), or -1 for a part without triangles.
    int getRootFace() const { return rootFace; }

    // Per cell of the poly data: 1 when it is a triangle with three distinct points that
    // does not repeat the points of an earlier cell, else 0.
    static std::vector<char> linkableFaces(vtkPolyData *polyData);

private:
    vtkSmartPointer<vtkPolyData> dualGraphPolydata;
    int modelType = 0;
    int rootFace = 0;
};

// True when the cell is a triangle (a triangle, or a polygon or strip of three points).
bool isTriangleCell(vtkPolyData *polyData, vtkIdType cell);

// Prim's tree over the weighted dual graph from the root face; ties between equal keys go
// to the lowest face, and a key changes only when a strictly smaller weight arrives.
UnfoldingTree primMST(long long V, const WeightedDualGraph &adjacency, int root = 0);
// The next face to join the tree: the live candidate with the smallest key (the lowest face
// among equal keys); -1 when no face outside the tree can be reached.
int minKey(PrimQueue &candidates, const std::vector<double> &key, const std::vector<char> &inTree);
// Prints the tree, one row per face after the first.
void printMST(const std::vector<int> &parent, long long V, const WeightedDualGraph &adjacency);
// The angle between two normals in radians, 0..pi; 0 when either has no length.
double calculateAngleBetweenTwoNormalsForSpanningTree(const double *a, const double *b);
