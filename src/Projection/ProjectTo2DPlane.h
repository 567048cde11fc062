#pragma once
// The unfolder: lays the faces of one part flat, face by face along the part's unfolding
// tree, records which flat faces overlap, cuts the tree so that faces overlapping too much
// fall into different pieces, and moves the pieces apart.
//
// The work is split into steps that can each run alone, in this order:
//   flattenAlongTree   the root face, then every face mirrored across its parent's edge
//   recordOverlaps     overlap records between the faces the walk placed
//   cutIntoPieces      the overlaps worth separating, the tree edges cut for them, the pieces
//   spreadPieces       the pieces moved apart in the plane, each into a box of its own
// projectRegionToPlaneWithPath runs them in that order; startProjection grows the tree first.
//
// The drawings of the unfolding tree and of the face numbers are built when first asked for
// (getMSTActor, getLabelActor), never by startProjection itself; startProjection still says
// how many faces the labels are for.
#include "GeometricDataClasses/PolygonIntersect.h"
#include "ModelFileIO/MeshModelData.h"
#include "ModelFileIO/TriangleData.h"
#include "Projection/UnfoldingPathGenerator.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

// An overlap record: (newly placed face, face it overlaps) and the intersection area as a
// percentage of the smaller face's area.
using OverlapRecord = std::pair<std::pair<int, int>, double>;

// A record of the tree-path search: a face and the record it was reached from.
struct Node
{
    void setIndexData(int i) { index = i; }
    int getIndexData() const { return index; }

    int index = 0;
    Node *parent = nullptr;
};

// A point given by its three coordinates.
struct PointCoords
{
    double x, y, z;
};

class ProjectTo2DPlane
{
public:
    ProjectTo2DPlane() = default;

    // Set-up for one part: its model (held until the next part), both triangle lists, the
    // edge length; empties the overlap records and the previous part's pieces and tree.
    void initializeProjectionData(MeshModelData *model);
    void setModelType(int type) { modelType = type; }
    // Unfolds the current part: tree, placement, overlap cuts, pieces, spreading.
    void startProjection();
    // edgeLength = sqrt(2 x mean face area) of the current part.
    void calculateAreaOf3DModel();

    // Places a face on its own: vertex 0 at the origin, vertex 1 on +x, vertex 2 on or
    // above the x axis. The last two arguments are not used.
    void calculateFirstNewCell(long long cell, int, double);
    // Places face `cell` across the edge it shares with the flat face `placed`, on the side
    // away from the placed face's third vertex. Returns the largest new x (-1.0 when none
    // exceeds -1), or 0.0 without writing anything when the two faces do not share exactly
    // one edge.
    double calculateNewPositionFrom(long long placed, long long cell);

    // The driver: 0 on success, -1 when firstCell is not a face of the part (nothing is
    // placed and the pieces stay as they were).
    int projectRegionToPlaneWithPath(const UnfoldingTree &tree, int firstCell, int cellCount);

    // Steps of the driver.
    // Lays the faces flat along the tree from firstCell, level by level; faces the tree does
    // not reach are then laid flat on their own. 0, or -1 for a bad firstCell.
    int flattenAlongTree(const UnfoldingTree &tree, int firstCell, int cellCount);
    // Replaces the overlap records with those between the faces the last walk placed, in
    // placement order of the newer face, then ascending id of the older one.
    void recordOverlaps();
    // The tree edges to cut, in cutting order, as (smaller face, larger face), so that
    // every pair of faces given ends up in different pieces.
    std::vector<std::pair<int, int>> chooseCutEdges(const UnfoldingTree &tree, int firstCell, int cellCount,
                                                    const std::vector<std::pair<int, int>> &pairs);
    // The pieces joined by the given tree edges, largest first.
    std::vector<std::set<int>> collectPieces(const UnfoldingTree &keptEdges, int firstCell, int cellCount);
    // The overlaps worth separating, their cuts and the pieces left, largest first.
    std::vector<std::set<int>> cutIntoPieces(const UnfoldingTree &tree, int firstCell, int cellCount);
    // Moves every piece, turned by a quarter turn where the packer turned its box, into a
    // box of its own: boxes never overlap, and each holds its piece, the glue tabs the
    // piece's cut edges will carry and a margin of a tenth of the piece's extent.
    void spreadPieces(const std::vector<std::set<int>> &pieces);

    // Tests the newly placed face against every face of placedFaces (placed before it) and
    // appends the overlap records. Always returns -1.
    int checkCollision(long long cell, const std::set<long long> &placedFaces);
    // The face pairs whose overlap exceeds the part's overlap threshold, by descending
    // percentage.
    std::vector<std::pair<int, int>> processCollisionAreaWithCellIndexes(const std::vector<OverlapRecord> &records);
    // Appends the tree path from `to` back to `from` (both ends included) to the collision
    // paths; nothing when the two faces are the same or not joined in the tree.
    void getPathBetweenTwoPoints(const UnfoldingTree &tree, int from, int to);

    // The drawing of the unfolding tree (a line between the centres of the two faces of each
    // tree pair) and the face numbers at the face centres, both of the flat layout.
    vtkSmartPointer<vtkActor> generateMSTActor(const UnfoldingTree &tree);
    vtkSmartPointer<vtkActor> drawLabelsOnTriangle();
    // The same drawings of the current part, built on the first call after startProjection
    // and shared by later calls.
    vtkSmartPointer<vtkActor> getMSTActor();
    vtkSmartPointer<vtkActor> getLabelActor();

    // Per-region unfolding: once regions are given, startProjection lays each region flat
    // from its smallest cell across the edges between its cells, with no tree, no overlap
    // cuts and no spreading (the pieces, tree and dual graph keep what they held).
    void giveSegmentationResult(std::vector<std::set<long long>> regions) { segmentationResult = std::move(regions); }
    // Lays one region flat from firstCell; the largest x reached by a face placed across an
    // edge, or -1.0. The last two arguments are not used.
    double projectRegionToPlane(const std::set<long long> &region, int firstCell, int regionIndex, double previous);
    // The rings of a region, outermost first: each ring holds the cells left that share a
    // vertex with a cell outside what is left.
    std::vector<std::set<long long>> getTheCenterCellForProjection(const std::set<long long> &region);
    // The smallest cell of the innermost ring of a given region; -1 when there is none.
    long long getFirstCellFromCircleStrips(int regionIndex);
    std::vector<std::vector<std::set<long long>>> getThCircleStrips() const { return circleStrips; }

    // The pieces of the last unfolding, read without a copy (until the next one).
    const std::vector<std::set<int>> &getRegionsSetAfterCollisionDetection() const
    {
        return regionsSetAfterCollisionDetection;
    }
    vtkSmartPointer<TriangleData> getTheNewTriangleData() { return newTriangleData; }
    vtkSmartPointer<vtkPolyData> getDualPolydata() { return dualPolydata; }
    UnfoldingTree getFoldingPathVector() const { return foldingPathVector; }

    // What the steps leave behind, read without a copy.
    const std::vector<OverlapRecord> &getCollisionAreas() const { return collisionAreas; }
    const std::vector<std::vector<int>> &getCollisionPaths() const { return collisionPaths; }
    const std::vector<int> &getPlacementOrder() const { return placementOrder; }
    const std::vector<std::pair<int, int>> &getCutEdges() const { return cutEdges; }
    double getEdgeLength() const { return edgeLength; }
    double getTotalProjectionArea() const { return totalProjectionArea; }
    // Per piece of the last spreading, in piece order: the box it was given, [x, y, w, h].
    const std::vector<std::vector<double>> &getPieceBoxes() const { return pieceBoxes; }

private:
    // Parent links of a tree: every face's parent (-1 for a root), depth and the root of its
    // component, and all faces in breadth-first order, component by component.
    struct TreeLinks
    {
        std::vector<int> parent, depth, root, order;
    };
    // The faces next to each face in a list of tree pairs, in list order (for each pair
    // (a, b), b is listed for a and a for b); pairs naming no face of the part are skipped.
    struct TreeAdjacency
    {
        TreeAdjacency(const UnfoldingTree &tree, int cellCount);
        const int *begin(int face) const { return faces.data() + start[static_cast<size_t>(face)]; }
        const int *end(int face) const { return faces.data() + start[static_cast<size_t>(face) + 1]; }
        std::vector<int> start, faces;
    };
    static TreeLinks linkTree(const UnfoldingTree &tree, int firstCell, int cellCount);
    // Appends the path from `to` back to `from`; false when there is none.
    static bool appendTreePath(const TreeLinks &links, int from, int to, std::vector<int> &path);

    bool isFace(int cell) const;
    // "Size of elements for labeling: " and the number of faces of the flat layout, the
    // faces the labels are drawn for.
    void printLabelingSize() const;
    // Places `cell` across its edge with `placed`; false when they do not share exactly one edge.
    bool placeAcrossEdge(long long placed, long long cell, double &largestX);
    // Per piece: how far the glue tabs of its cut edges can reach out of the piece.
    std::vector<double> tabRoomOfPieces(const std::vector<std::set<int>> &pieces) const;
    // The longest side of a face in the model.
    double longestSide(int face) const;
    // True when two faces of one piece meet along their shared edge in the flat layout;
    // longest is the longer of the two faces' longest sides.
    bool meetInThePlane(int a, int b, double longest) const;
    void unfoldRegions();

    // The overlap of `cell` (placed later) with `other`, given both faces' own areas; appends
    // a record when the intersection is larger than smallestOverlap of the two.
    void measureOverlap(int cell, int other, double cellArea, double otherArea);
    // The same on the faces' flat corners A and B, with an intersection at hand.
    void recordOverlap(int cell, int other, const IAPoint *A, const IAPoint *B, double cellArea, double otherArea,
                       PolygonIntersect &intersect);

    int modelType = 0;
    // The part's model; its neighbour tables are read in place.
    vtkSmartPointer<MeshModelData> meshModelData;
    vtkSmartPointer<TriangleData> originalTriangleData;
    vtkSmartPointer<TriangleData> newTriangleData;
    int numberOfTriangles = 0;
    double totalProjectionArea = 0.0;
    double edgeLength = 0.0;
    std::vector<std::vector<int>> collisionPaths;
    std::vector<std::set<int>> regionsSetAfterCollisionDetection;
    UnfoldingTree foldingPathVector;
    vtkSmartPointer<vtkPolyData> dualPolydata;
    std::vector<OverlapRecord> collisionAreas;
    std::vector<std::set<long long>> segmentationResult;
    std::vector<std::vector<std::set<long long>>> circleStrips;
    vtkSmartPointer<vtkActor> mstActor;
    vtkSmartPointer<vtkActor> labelActor;
    std::vector<std::vector<double>> pieceBoxes;

    // Per cell of the part: 1 for a triangle, which is unfolded; other cells are left out.
    std::vector<char> triangleCells;
    // The faces the last walk placed, in placement order.
    std::vector<int> placementOrder;
    // Tree edges the walk could not lay a face across; they are cut like overlap cuts.
    std::vector<std::pair<int, int>> failedEdges;
    // The cuts of the last cutIntoPieces, in cutting order.
    std::vector<std::pair<int, int>> cutEdges;
};

// The angle between two 3-vectors in radians, 0..pi. Both are normalised in place; a vector
// without length is left as it is and gives 0.
double calculateAngleBetweenTwoNormals(double *a, double *b);
// The turn of p0 -> p1 -> p2 in the xy-plane: +1 left, -1 right; for collinear points -1
// when p2 lies behind p0, +1 beyond p1, else 0.
int ccw(const double *p0, const double *p1, const double *p2);

// The decimal (or other base, 2 to 35) text of value in buffer, "-" first for a negative
// value; the empty text for any other base. Returns buffer.
char *itoa(int value, char *buffer, int base);
// Reverses the characters from begin to end, both included.
void strreverse(char *begin, char *end);

// Distances between two points: the first is 0.0 whatever it is given; the other two take
// the square root in single precision.
double distanceBetweenTwoPoint(long long, long long);
float distanceBetweenTwoPointByCoods(PointCoords a, PointCoords b);
float distanceBetweenTwoPointsFloat(float x1, float y1, float z1, float x2, float y2, float z2);

// The least intersection area of two flat faces that counts as an overlap, given the
// faces' own areas: 1e-6, or a ten-thousandth of the larger face when that is less.
double smallestOverlap(double areaA, double areaB);
// True when a's percentage is greater than b's.
bool collisionVectorComparer(const OverlapRecord &a, const OverlapRecord &b);
// The records without later repeats of a record naming one face twice.
std::vector<OverlapRecord> deleteRepeatElement(const std::vector<OverlapRecord> &records);

// The value stored for key, or def when key is absent.
template <typename K, typename V>
V GetWithDef(const std::map<K, V> &m, const K &key, const V &def)
{
    const auto it = m.find(key);
    return it == m.end() ? def : it->second;
}

template <typename T>
void exchange(std::vector<std::set<T>> &v, int i, int j)
{
    if (i != j)
        std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(j)]);
}

// One partition step of the size sort: every set at least as large as v[hi] goes in front.
template <typename T>
int Partition(std::vector<std::set<T>> &v, int lo, int hi)
{
    const size_t pivot = v[static_cast<size_t>(hi)].size();
    int i = lo - 1;
    for (int j = lo; j < hi; ++j)
        if (v[static_cast<size_t>(j)].size() >= pivot)
            exchange(v, ++i, j);
    exchange(v, i + 1, hi);
    return i + 1;
}

// Sorts v[lo..hi] largest first, leaving sets of equal size exactly where the recursive
// quicksort over Partition leaves them. It runs without recursion: the two halves of a
// partition are independent, so their order of work does not matter. A range whose last set
// is one of its smallest partitions onto itself and is only shortened, so every partition
// that moves anything splits the sizes of its range in two: the work grows with the number
// of distinct sizes, not with the number of equal sets. The sets are moved once, at the end.
template <typename T>
void QuickSort(std::vector<std::set<T>> &v, int lo, int hi)
{
    if (lo < 0 || hi >= static_cast<int>(v.size()) || lo >= hi)
        return;
    std::vector<size_t> size(v.size());
    std::vector<int> order(v.size());
    for (int k = lo; k <= hi; ++k) {
        size[static_cast<size_t>(k)] = v[static_cast<size_t>(k)].size();
        order[static_cast<size_t>(k)] = k;
    }
    const auto sizeAt = [&](int k) { return size[static_cast<size_t>(order[static_cast<size_t>(k)])]; };
    std::vector<size_t> prefixMin(v.size());
    std::vector<std::pair<int, int>> ranges = {{lo, hi}};
    while (!ranges.empty()) {
        auto [l, h] = ranges.back();
        ranges.pop_back();
        if (l >= h)
            continue;
        prefixMin[static_cast<size_t>(l)] = sizeAt(l);
        for (int k = l + 1; k <= h; ++k)
            prefixMin[static_cast<size_t>(k)] = std::min(prefixMin[static_cast<size_t>(k - 1)], sizeAt(k));
        while (l < h && sizeAt(h) == prefixMin[static_cast<size_t>(h)])
            --h;
        if (l >= h)
            continue;
        const size_t pivot = sizeAt(h);
        int i = l - 1;
        for (int j = l; j < h; ++j)
            if (sizeAt(j) >= pivot)
                std::swap(order[static_cast<size_t>(++i)], order[static_cast<size_t>(j)]);
        std::swap(order[static_cast<size_t>(i + 1)], order[static_cast<size_t>(h)]);
        ranges.push_back({l, i});
        ranges.push_back({i + 2, h});
    }
    std::vector<std::set<T>> sorted;
    sorted.reserve(static_cast<size_t>(hi - lo + 1));
    for (int k = lo; k <= hi; ++k)
        sorted.push_back(std::move(v[static_cast<size_t>(order[static_cast<size_t>(k)])]));
    for (int k = lo; k <= hi; ++k)
        v[static_cast<size_t>(k)] = std::move(sorted[static_cast<size_t>(k - lo)]);
}
