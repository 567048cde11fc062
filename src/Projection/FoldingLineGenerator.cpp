#include "Projection/FoldingLineGenerator.h"

#include "Projection/FacePairSet.h"

#include <vtkFloatArray.h>
#include <vtkMath.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The fold thresholds use pi in single precision, on purpose.
const double singlePi = (double)(float)vtkMath::Pi();
const double singleTwoPi = (double)(2.0f * (float)vtkMath::Pi());
const double singleHalfPi = (double)((float)vtkMath::Pi() / 2.0f);

// Normals closer than this to flat or to folded right back give no fold line.
const double skipBand = 0.1;

double length3(const double *v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// A cell's point ids, copied (the cell array may hand out a buffer its next read reuses).
using PointIds = InlineList<vtkIdType, 4>;

PointIds cellPointIds(vtkPolyData *polyData, long long cell)
{
    PointIds ids;
    if (!polyData || cell < 0 || cell >= polyData->GetNumberOfCells())
        return ids;
    vtkIdType n = 0;
    const vtkIdType *points = nullptr;
    polyData->GetCellPoints(cell, n, points);
    ids.reserve(static_cast<size_t>(n));
    for (vtkIdType k = 0; k < n; ++k)
        ids.push_back(points[k]);
    return ids;
}

// -1 when two points given by at least three coordinates are at most 0.01 apart, else 1.
template <typename P, typename Q>
int coincidence(const P &p, const Q &q)
{
    const double d = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                               (p[2] - q[2]) * (p[2] - q[2]));
    // Coinciding means at most 0.01 apart: a distance that is no number never coincides.
    return d <= 0.01 ? -1 : 1;
}

// Appends to `out` the coordinates of every point of A that coincides with a point of B,
// in A's order, once per coinciding point of B; nothing unless both hold three points.
template <typename ListA, typename ListB, typename Out>
void appendCoincidingPoints(const ListA &A, const ListB &B, Out &out)
{
    if (A.size() != 3 || B.size() != 3)
        return;
    for (const auto &a : A)
        for (const auto &b : B)
            if (a.size() >= 3 && b.size() >= 3 && coincidence(a, b) == -1)
                for (size_t c = 0; c < 3; ++c)
                    out.push_back(a[c]);
}

} // namespace

FoldingLineGenerator::FoldingLineGenerator(vtkSmartPointer<vtkPolyData> part) : inputPolydata(std::move(part)) {}

void FoldingLineGenerator::generateFoldingLine()
{
    // The part is analysed afresh on every run.
    meshModelData = nullptr;
    analysedSurface();
    const CellNeighborTable &neighbors = meshModelData->edgeNeighborsRef();
    vtkFloatArray *normals = meshModelData->getCellNormalDataFloat();
    if (!inputPolydata || !normals || normals->GetNumberOfComponents() != 3)
        return;
    const long long cells = std::min<long long>(meshModelData->getNumberOfElements(), (long long)neighbors.size());
    const long long normalCount = normals->GetNumberOfTuples();

    FacePairSet visited;
    for (long long i = 0; i < cells && i < normalCount; ++i) {
        double normalI[3];
        normals->GetTuple(i, normalI);
        for (vtkIdType j : neighbors[(size_t)i]) {
            if (j < 0 || j >= normalCount)
                continue;
            // Each unordered pair is recorded once, the first time it is met; the
            // convexity answer does not depend on the direction, so it is only
            // worked out for a pair not seen before.
            if (visited.contains(i, j))
                continue;
            double normalJ[3];
            normals->GetTuple(j, normalJ);
            const double a = calculateAngleBetweenTwoNormalsFoldingLine(normalI, normalJ);
            // A face without a normal (no area) has no fold angle.
            if (std::isnan(a))
                continue;
            if (std::fabs(a) < skipBand || std::fabs(a - singlePi) < skipBand || std::fabs(a - singleTwoPi) < skipBand)
                continue;
            const int convex = doMoreCheckingsOnTwoNeighborCells(i, j, normalI, normalJ);
            const double foldAngle = convex == 1 ? a : a + singlePi;
            generateLineFromTwoCell(i, j, foldAngle);
            visited.insert(i, j);
        }
    }
}

vtkPolyData *FoldingLineGenerator::analysedSurface()
{
    if (!meshModelData) {
        meshModelData = vtkSmartPointer<MeshModelData>::New();
        meshModelData->setMeshModelWithPolyData(inputPolydata);
        // Kept as a plain pointer: a smart pointer made and let go for every read would
        // ask VTK's garbage collector each time.
        analysed = meshModelData->getPolyData();
    }
    return analysed;
}

FoldingLineGenerator::PointCoordinates FoldingLineGenerator::cellPointCoordinates(long long cell)
{
    vtkPolyData *surface = analysedSurface();
    PointCoordinates points;
    for (vtkIdType id : cellPointIds(surface, cell)) {
        std::array<double, 3> p;
        surface->GetPoint(id, p.data());
        points.push_back(p);
    }
    return points;
}

int FoldingLineGenerator::doMoreCheckingsOnTwoNeighborCells(long long cellA, long long cellB, double *normalA,
                                                            double *normalB)
{
    double s[3] = {normalA[0] + normalB[0], normalA[1] + normalB[1], normalA[2] + normalB[2]};

    const PointCoordinates listA = cellPointCoordinates(cellA);
    const PointCoordinates listB = cellPointCoordinates(cellB);
    if (listA.empty() || listB.empty())
        return 0;
    double centroidA[3] = {0, 0, 0}, centroidB[3] = {0, 0, 0};
    for (const auto &p : listA)
        for (int c = 0; c < 3; ++c)
            centroidA[c] += p[c];
    for (const auto &p : listB)
        for (int c = 0; c < 3; ++c)
            centroidB[c] += p[c];
    for (int c = 0; c < 3; ++c) {
        centroidA[c] /= (double)listA.size();
        centroidB[c] /= (double)listB.size();
    }

    // The middle of the shared edge: the first two points of A that coincide with
    // points of B. Faces smaller than the coincidence distance (or cells that are not
    // triangles) do not give exactly that edge; the points the two cells share by id
    // do.
    double m[3];
    InlineList<double, 6> shared;
    appendCoincidingPoints(listA, listB, shared);
    if (shared.size() == 6) {
        for (int c = 0; c < 3; ++c)
            m[c] = (shared[(size_t)c] + shared[(size_t)c + 3]) / 2.0;
    } else {
        const PointIds idsA = cellPointIds(analysedSurface(), cellA);
        const PointIds idsB = cellPointIds(analysedSurface(), cellB);
        std::vector<size_t> common;
        for (size_t k = 0; k < idsA.size() && common.size() < 2; ++k)
            for (vtkIdType id : idsB)
                if (id == idsA[k]) {
                    common.push_back(k);
                    break;
                }
        if (common.size() < 2)
            return 0;
        for (int c = 0; c < 3; ++c)
            m[c] = (listA[common[0]][(size_t)c] + listA[common[1]][(size_t)c]) / 2.0;
    }

    double v[3];
    for (int c = 0; c < 3; ++c)
        v[c] = (centroidA[c] - m[c]) + (centroidB[c] - m[c]);
    const double angle = calculateAngleBetweenTwoNormalsFoldingLine(v, s);
    // Convex when the two faces, seen from the middle of their edge, lie on the side
    // away from their summed normals.
    return angle >= singleHalfPi ? 1 : 0;
}

void FoldingLineGenerator::generateLineFromTwoCell(long long cellA, long long cellB, double foldAngle)
{
    FoldingLineData line;
    line.cellA = cellA;
    line.cellB = cellB;
    // Both id lists are copied: a second cell read may reuse the storage of the first.
    PointIds idsA = cellPointIds(analysedSurface(), cellA);
    const PointIds idsB = cellPointIds(analysedSurface(), cellB);
    // A's point ids ascending, each once; those B has too, in that order.
    std::sort(idsA.begin(), idsA.end());
    idsA.shorten(static_cast<size_t>(std::unique(idsA.begin(), idsA.end()) - idsA.begin()));
    bool first = true;
    for (long long id : idsA) {
        if (std::find(idsB.begin(), idsB.end(), id) == idsB.end())
            continue;
        if (first)
            line.pointA = id;
        else
            line.pointB = id;
        first = false;
    }
    line.foldAngle = foldAngle;
    foldingLineResult.push_back(line);
}

double calculateAngleBetweenTwoNormalsFoldingLine(double *a, double *b)
{
    const double la = length3(a);
    const double lb = length3(b);
    if (!(la > 0.0) || !(lb > 0.0) || !std::isfinite(la) || !std::isfinite(lb))
        return std::numeric_limits<double>::quiet_NaN();
    for (int c = 0; c < 3; ++c) {
        a[c] /= la;
        b[c] /= lb;
    }
    double cosine = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (length3(a) * length3(b));
    if (cosine < -1.0)
        cosine = -1.0;
    if (cosine > 1.0)
        cosine = 1.0;
    return std::acos(cosine);
}

int caompareTwoPoints_FoldingLineGenerator(std::vector<double> p, std::vector<double> q)
{
    if (p.size() < 3 || q.size() < 3)
        return 1;
    return coincidence(p, q);
}

std::vector<double> compareTwoTriangle_FoldingLineGenerator(std::vector<std::vector<double>> A,
                                                            std::vector<std::vector<double>> B)
{
    std::vector<double> result;
    appendCoincidingPoints(A, B, result);
    return result;
}

double getCross(double x1, double y1, double x2, double y2)
{
    const double pi = std::acos(-1.0);
    const double lengths = std::sqrt(x1 * x1 + y1 * y1) * std::sqrt(x2 * x2 + y2 * y2);
    // A zero vector has no direction to turn from or to.
    if (!(lengths > 0.0))
        return 0.0;
    const double cosine = (x1 * x2 + y1 * y2) / lengths;
    if (std::fabs(cosine - 1.0) < 1e-6)
        return 0.0;
    if (std::fabs(cosine + 1.0) < 1e-6)
        return 180.0;
    const double angle = std::acos(std::max(-1.0, std::min(1.0, cosine))) * 180.0 / pi;
    return x1 * y2 - y1 * x2 < 0.0 ? 360.0 - angle : angle;
}

double getRotateAngle(double *p, double *q)
{
    const double pi = std::acos(-1.0);
    const double angle = calculateAngleBetweenTwoNormalsFoldingLine(p, q) * 180.0 / pi;
    return p[0] * q[1] - q[0] * p[1] < 0.0 ? 360.0 - angle : angle;
}
