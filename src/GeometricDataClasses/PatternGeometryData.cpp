#include "GeometricDataClasses/PatternGeometryData.h"

#include "Projection/FoldingLineGenerator.h"

#include <vtkMath.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <set>

namespace {

// Folds at or above single-precision pi are concave, on purpose.
const double singlePi = (double)(float)vtkMath::Pi();

double distance(const aPoint &p, const aPoint &q)
{
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
}

// The common edge of two faces of a net, as the coordinates of face a's two points on it
// in a's order (six values), when the two faces lie joined along it: exactly two vertices
// of a each have one copy in b closer than the glue step's joining distance for the edge
// between them. Empty otherwise: a cut edge, whose copies lie apart however little, has a
// glue tab that marks it instead of a line. The joining distance follows the size of the
// edge, so the faces of a model in small units are told apart as well as any others.
std::vector<double> joinedEdge(const aTriangle &a, const aTriangle &b)
{
    if (a.points.size() != 3 || b.points.size() != 3)
        return {};
    // a's two vertices nearest to a vertex of b span the candidate edge.
    double apart[3][3];
    double nearest[3];
    for (size_t i = 0; i < 3; ++i) {
        nearest[i] = std::numeric_limits<double>::infinity();
        for (size_t j = 0; j < 3; ++j) {
            apart[i][j] = distance(a.points[i], b.points[j]);
            nearest[i] = std::min(nearest[i], apart[i][j]);
        }
    }
    size_t far = 0;
    for (size_t i = 1; i < 3; ++i)
        if (!(nearest[i] <= nearest[far]))
            far = i;
    const size_t first = far == 0 ? 1 : 0, second = far == 2 ? 1 : 2;
    const double joined = joinedDistanceOfEdge(distance(a.points[first], a.points[second]));
    int pairs = 0;
    for (const auto &row : apart)
        for (double d : row)
            pairs += d < joined ? 1 : 0;
    if (pairs != 2 || !(nearest[first] < joined) || !(nearest[second] < joined))
        return {};
    const aPoint &p = a.points[first], &q = a.points[second];
    return {p.x, p.y, p.z, q.x, q.y, q.z};
}

} // namespace

PatternGeometryData::PatternGeometryData(vtkSmartPointer<TriangleData> net, long long numberOfFaces,
                                         long long numberOfTabs, unsigned char *colour,
                                         std::vector<long long> cellIdsOfPart)
{
    buildPolygons(net, numberOfFaces, numberOfTabs, colour, &cellIdsOfPart);
}

PatternGeometryData::PatternGeometryData(vtkSmartPointer<TriangleData> net, long long numberOfFaces,
                                         long long numberOfTabs, unsigned char *colour)
{
    buildPolygons(net, numberOfFaces, numberOfTabs, colour, nullptr);
}

void PatternGeometryData::buildPolygons(vtkSmartPointer<TriangleData> net, long long numberOfFaces,
                                        long long numberOfTabs, unsigned char *colour,
                                        const std::vector<long long> *cellIdsOfPart)
{
    const int n = net ? (int)net->triangles.size() : 0;
    if (numberOfFaces + numberOfTabs == n) {
        if (cellIdsOfPart)
            std::cout << " 00 : " << numberOfFaces << "  ~  " << numberOfTabs << "  :  " << n << '\n';
    } else {
        std::cout << " 0 : " << numberOfFaces << "  ~  " << numberOfTabs << "  :  " << n << '\n';
        std::cout << "Something wrong..." << '\n';
    }

    // Packed coordinates are never negative, so the maxima start at 0.
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = 0, maxY = 0;
    const std::vector<int> faceColour = colour ? std::vector<int>{colour[0], colour[1], colour[2], 1}
                                               : std::vector<int>{255, 255, 255, 1};
    surfacePolygons.reserve(static_cast<size_t>(n));
    const std::vector<int> tabColour = {200, 200, 200, 1};
    // Last triangle first: the glue tabs come first, last tab first, then the faces.
    for (int k = n - 1; k >= 0; --k) {
        const aTriangle &triangle = net->triangles[(size_t)k];
        // A cell collapsed to a line or a point is not a polygon to draw.
        if (triangle.points.size() < 3) {
            std::cout << "Net cell " << k << " has fewer than three points: left out of the pattern." << '\n';
            continue;
        }
        std::vector<Point2D> points;
        points.reserve(triangle.points.size());
        for (const aPoint &p : triangle.points) {
            if (minX > p.x)
                minX = (float)p.x;
            if (p.x > maxX)
                maxX = (float)p.x;
            if (minY > p.y)
                minY = (float)p.y;
            if (p.y > maxY)
                maxY = (float)p.y;
            points.emplace_back((float)p.x, (float)p.y, (float)p.z);
        }
        const bool face = k < numberOfFaces;
        SurfacePolygon polygon(k, std::move(points), face ? faceColour : tabColour, face ? 0 : 1);
        if (face && cellIdsOfPart) {
            const long long cell = triangle.cellId;
            if (cell >= 0 && cell < (long long)cellIdsOfPart->size())
                polygon.setOriginalIndex((*cellIdsOfPart)[(size_t)cell]);
            else
                std::cout << "No model cell id for net cell " << cell << "." << '\n';
        }
        surfacePolygons.push_back(std::move(polygon));
    }
    boundary = {minX, minY, maxX, maxY};
}

std::vector<SurfaceLine> PatternGeometryData::generateFoldingLine(vtkSmartPointer<TriangleData> net,
                                                                  const std::vector<FoldingLineData> &foldLines)
{
    std::vector<SurfaceLine> lines;
    if (!net)
        return lines;
    // The cells the net's triangles name, ascending, for lookups.
    std::vector<long long> cells;
    cells.reserve(net->triangles.size());
    for (const aTriangle &triangle : net->triangles)
        cells.push_back(triangle.cellId);
    std::sort(cells.begin(), cells.end());
    const auto named = [&](long long cell) { return std::binary_search(cells.begin(), cells.end(), cell); };
    const long long count = (long long)net->triangles.size();
    for (size_t i = 0; i < foldLines.size(); ++i) {
        const FoldingLineData &fold = foldLines[i];
        if (!named(fold.cellA) || !named(fold.cellB) || fold.cellA >= count || fold.cellB >= count)
            continue;
        // Faces the unfolding kept joined share two points; a cut edge has fewer.
        const std::vector<double> common = joinedEdge(net->triangles[(size_t)fold.cellA], net->triangles[(size_t)fold.cellB]);
        if (common.size() != 6)
            continue;
        std::vector<Point2D> points = {Point2D((float)common[0], (float)common[1], (float)common[2]),
                                       Point2D((float)common[3], (float)common[4], (float)common[5])};
        lines.emplace_back((int)i, points, std::vector<int>{255, 255, 255, 1}, fold.foldAngle < singlePi ? 1 : 0);
    }
    return lines;
}

std::vector<Numbering> PatternGeometryData::getNumbering(const std::vector<NumberItem> &items)
{
    std::vector<Numbering> numbers;
    numbers.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const NumberItem &item = items[i];
        const std::vector<double> &at = item.second;
        // The anchors stay in the net's unpacked coordinates; the view moves them.
        const Point2D anchor(at.size() > 0 ? (float)at[0] : 0.0f, at.size() > 1 ? (float)at[1] : 0.0f, 0.0f);
        char text[72];
        itoa_numbering(item.first.second, text, 10);
        numbers.emplace_back((int)i, std::vector<Point2D>{anchor},
                             item.first.first != 0 ? std::vector<int>{120, 120, 120, 1} : std::vector<int>{0, 0, 0, 1},
                             text);
    }
    return numbers;
}

int caompareTwoPoints_Pattern(std::vector<double> p, std::vector<double> q)
{
    return caompareTwoPoints_FoldingLineGenerator(std::move(p), std::move(q));
}

std::vector<double> compareTwoTriangle_Pattern(std::vector<std::vector<double>> A, std::vector<std::vector<double>> B)
{
    return compareTwoTriangle_FoldingLineGenerator(std::move(A), std::move(B));
}

char *itoa_numbering(long long value, char *text, int base)
{
    return itoa_glue(value, text, base);
}

void strreverse_numbering(char *begin, char *end)
{
    strreverse_glue(begin, end);
}
