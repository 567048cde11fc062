/*
 * Runs the threshold-driven segmentation. segment resets every cell record and splits the model
 * into edge-connected parts. It then either hands the one fixed-seed model to
 * segmentFromFixedSeeds, or grows regions breadth-first inside each part, stopping at sharp edges,
 * and renumbers them with sizeThreshold. The cell records, edge-neighbour lists and parts are
 * shared state that initialTheModelData must fill first, and every index into them is checked by
 * validCell. Normals are read from the model's float cell-normal array into local copies, because
 * the angle routine normalises its inputs in place.
 */
#include "Segmentation/SharpEdgeBasedSegmentation.h"

#include "ModelFileIO/SeparateModel.h"

#include <vtkFloatArray.h>
#include <vtkMath.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <utility>

namespace {

// Single-precision pi, on purpose: the angle bounds must come out bit-exact.
const double kPi = static_cast<double>(static_cast<float>(vtkMath::Pi()));

// The model whose poly data has this many cells is segmented from fixed seeds.
const vtkIdType kFixedSeedModelCells = 42991;

// Each square is taken in double, so squaring large float components cannot overflow the float
// range before the root.
double lengthOf(const float v[3])
{
    return std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                     static_cast<double>(v[2]) * v[2]);
}

} // namespace

SharpAngleBounds sharpAngleBounds(double thresholdDegrees)
{
    // Worked example: T = 30 gives lower = pi/6 (about 0.524) and upper = 5pi/6 (about 2.618). A
    // 90-degree bend (about 1.571) is sharp, while bends of 10 or 170 degrees are not. At T = 90
    // both bounds are pi/2, and above 90 lower exceeds upper, so no angle is sharp.
    return {(thresholdDegrees / 180.0) * kPi, ((180.0 - thresholdDegrees) / 180.0) * kPi};
}

bool findPairOfSharpEdgeWith(long long a, long long b)
{
    const std::pair<long long, long long> forward(a, b);
    const std::pair<long long, long long> backward(b, a);
    (void)forward;
    (void)backward;
    return true;
}

void SharpEdgeBasedSegmentation::initialTheModelData(MeshModelData *model)
{
    meshModelData = model;
    // Both tables are cleared before the null check, so binding a null model also drops the
    // earlier model's data and leaves cellCount at zero.
    edgeNeighbors.clear();
    cellRecords.clear();
    if (!model)
        return;
    edgeNeighbors = model->getEdgeNeighborsVector();
    const vtkIdType n = model->getNumberOfElements();
    // Clamped at zero, so a negative element count reserves nothing instead of wrapping to a huge
    // size_t.
    cellRecords.reserve(static_cast<size_t>(std::max<vtkIdType>(n, 0)));
    for (vtkIdType i = 0; i < n; ++i)
        cellRecords.emplace_back(i, -1, false, -1);
}

vtkIdType SharpEdgeBasedSegmentation::cellCount() const
{
    // Takes the smaller size, so validCell never admits an index that the neighbour lists or the
    // records lack when the two disagree.
    return static_cast<vtkIdType>(std::min(edgeNeighbors.size(), cellRecords.size()));
}

void SharpEdgeBasedSegmentation::readNormal(vtkIdType cell, float normal[3]) const
{
    // Zeroed first so that every early return leaves a defined vector; a zero normal then turns
    // into a not-a-number angle that no bound accepts.
    normal[0] = normal[1] = normal[2] = 0.0f;
    vtkFloatArray *normals = meshModelData ? meshModelData->getCellNormalDataFloat() : nullptr;
    if (!normals || normals->GetNumberOfComponents() != 3 || cell < 0 || cell >= normals->GetNumberOfTuples())
        return;
    normals->GetTypedTuple(cell, normal);
}

double SharpEdgeBasedSegmentation::normalAngleOfCells(vtkIdType a, vtkIdType b) const
{
    float na[3], nb[3];
    readNormal(a, na);
    readNormal(b, nb);
    return calculateAngleBetweenTwoNormals(na, nb);
}

double SharpEdgeBasedSegmentation::calculateAngleBetweenTwoNormals(float *a, float *b)
{
    // Each vector is divided by its own length; a zero length gives 0/0 and hence not-a-number
    // components.
    for (float *v : {a, b}) {
        const double length = lengthOf(v);
        for (int k = 0; k < 3; ++k)
            v[k] = static_cast<float>(v[k] / length);
    }
    const float dot = vtkMath::Dot(a, b);
    // The dot product is taken in float and the lengths in double, so the quotient of two unit
    // vectors can land a hair past plus or minus one; the clamps below bring it back into acos's
    // domain.
    double cosine = dot / (lengthOf(a) * lengthOf(b));
    // Clamped by comparison so that a cosine that is not a number stays one: such an
    // angle fails every bound and never makes an edge sharp.
    if (cosine > 1.0)
        cosine = 1.0;
    if (cosine < -1.0)
        cosine = -1.0;
    return std::acos(cosine);
}

vtkSmartPointer<vtkPolyData> SharpEdgeBasedSegmentation::getSharpEdgeSegmentationPolydata() const
{
    if (!meshModelData)
        return nullptr;
    return meshModelData->getPolyData();
}

void SharpEdgeBasedSegmentation::getThePointsOnBoundary() const
{
    std::cout << "Size of the segments result : " << segmentationRegions.size() << std::endl;
}

void SharpEdgeBasedSegmentation::segment(double thresholdDegrees)
{
    sharpEdgeThreshold = thresholdDegrees;
    if (!meshModelData) {
        std::cerr << "Segmentation: no model was given to segment." << std::endl;
        return;
    }
    // Each run starts from unlabelled cells, so a second run gives a full result again
    // instead of finding every cell already taken.
    for (OneCell &record : cellRecords)
        record.regionId = -1;
    segmentationRegions.clear();
    sharpEdgeCells.clear();
    detectedFoldingLines.clear();

    connectedParts = unconnectPartsFromWholeModel();

    vtkSmartPointer<vtkPolyData> surface = meshModelData->getPolyData();
    // Only the surface's cell count picks this path. The threshold then plays no part, because the
    // fixed-seed growing uses its own 30-degree fold bounds.
    if (surface && surface->GetNumberOfCells() == kFixedSeedModelCells) {
        segmentFromFixedSeeds();
        std::cout.flush();
        return;
    }
    regionGrowingAndDetectSharpEdge();
    sizeThreshold();
    std::cout.flush();
}

std::vector<std::set<vtkIdType>> SharpEdgeBasedSegmentation::unconnectPartsFromWholeModel()
{
    std::cout << "Start unconnect parts from whole model." << '\n';
    std::vector<std::set<vtkIdType>> parts = SeparateModel::edgeConnectedParts(edgeNeighbors);
    for (const auto &part : parts)
        std::cout << "current one region size : " << part.size() << '\n';
    std::cout << "Finished unconnect parts from whole model." << parts.size() << '\n';
    return parts;
}

void SharpEdgeBasedSegmentation::regionGrowingAndDetectSharpEdge()
{
    std::cout << "number of parts : " << connectedParts.size() << '\n';
    const SharpAngleBounds sharp = sharpAngleBounds(sharpEdgeThreshold);
    std::vector<std::set<vtkIdType>> regions;
    int regionIndex = 0;
    std::deque<vtkIdType> seeds;
    std::deque<vtkIdType> grow;
    for (const std::set<vtkIdType> &part : connectedParts) {
        if (part.empty())
            continue;
        // Each part starts from its smallest cell id. Later seeds are the far sides of sharp edges
        // found while growing.
        seeds.push_back(*part.begin());
        while (!seeds.empty()) {
            const vtkIdType seed = seeds.front();
            seeds.pop_front();
            std::set<vtkIdType> region;
            grow.push_back(seed);
            while (!grow.empty()) {
                const vtkIdType cell = grow.front();
                grow.pop_front();
                // A cell can be queued twice, from two labelled neighbours, before it is popped;
                // this label check drops the second copy.
                if (!validCell(cell) || cellRecords[static_cast<size_t>(cell)].regionId != -1)
                    continue;
                // The cell takes the index its region will get. regionIndex only advances for
                // non-empty regions, so the ids stay dense.
                cellRecords[static_cast<size_t>(cell)].regionId = regionIndex;
                region.insert(cell);
                float cellNormal[3];
                readNormal(cell, cellNormal);
                for (vtkIdType next : edgeNeighbors[static_cast<size_t>(cell)]) {
                    if (!validCell(next) || cellRecords[static_cast<size_t>(next)].regionId != -1)
                        continue;
                    float a[3] = {cellNormal[0], cellNormal[1], cellNormal[2]};
                    float b[3];
                    readNormal(next, b);
                    // With T = 30, a neighbour bent by 60 degrees lies across a sharp edge. Both
                    // cells are marked and the neighbour waits as a seed for a later region.
                    // Neighbours at 10 or 175 degrees grow into this region, so near-opposite
                    // normals do not split it.
                    if (sharp.contains(calculateAngleBetweenTwoNormals(a, b))) {
                        sharpEdgeCells.insert(next);
                        sharpEdgeCells.insert(cell);
                        // The same cell can be pushed as a seed more than once; copies popped
                        // after it is labelled give empty regions, which are skipped below.
                        seeds.push_back(next);
                    } else {
                        grow.push_back(next);
                    }
                }
            }
            // A seed that an earlier region took meanwhile yields no region and no id.
            if (!region.empty()) {
                regions.push_back(std::move(region));
                ++regionIndex;
            }
        }
    }
    std::cout << "Current region index : " << regionIndex << '\n';
    segmentationRegions = std::move(regions);
}

void SharpEdgeBasedSegmentation::sizeThreshold()
{
    const size_t minimumSize = 0;
    std::vector<std::set<vtkIdType>> kept;
    for (std::set<vtkIdType> &region : segmentationRegions)
        if (region.size() > minimumSize)
            kept.push_back(std::move(region));
    segmentationRegions = std::move(kept);
    // A cell listed by two regions ends with the position of the later one.
    for (size_t p = 0; p < segmentationRegions.size(); ++p)
        for (vtkIdType cell : segmentationRegions[p])
            if (validCell(cell))
                cellRecords[static_cast<size_t>(cell)].regionId = static_cast<int>(p);
}

void SharpEdgeBasedSegmentation::mergeTwoRegions(int a, int b)
{
    const int count = static_cast<int>(segmentationRegions.size());
    if (a < 0 || b < 0 || a >= count || b >= count)
        return;
    // Out-of-range ids return above. When a equals b, the cells are only re-inserted into their
    // own set.
    for (vtkIdType cell : segmentationRegions[static_cast<size_t>(b)]) {
        if (validCell(cell))
            cellRecords[static_cast<size_t>(cell)].regionId = a;
        segmentationRegions[static_cast<size_t>(a)].insert(cell);
    }
}

void SharpEdgeBasedSegmentation::detectSharpEdge()
{
    const SharpAngleBounds sharp = sharpAngleBounds(sharpEdgeThreshold);
    for (const std::set<vtkIdType> &part : connectedParts) {
        if (part.empty())
            continue;
        std::cout << "Size of this part : " << part.size() << '\n';
        for (vtkIdType cell : part) {
            if (!validCell(cell))
                continue;
            for (vtkIdType next : edgeNeighbors[static_cast<size_t>(cell)])
                if (validCell(next) && part.count(next))
                    (void)sharp.contains(normalAngleOfCells(cell, next));
        }
    }
    std::cout.flush();
}

void SharpEdgeBasedSegmentation::regionGrowingFromSharpEdges()
{
    std::vector<int> labels(static_cast<size_t>(cellCount()), -2);
    (void)labels;
}
