#include "Projection/GlueArea.h"

#include "GeometricDataClasses/PolygonIntersect.h"
#include "Projection/FoldingLineGenerator.h"
#include "Projection/GlueTabClearance.h"
#include "Projection/NumberLabelSource.h"
#include "Projection/ProjectTo2DPlane.h"
#include "Projection/TextLine.h"

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTriangle.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>

namespace {

// How far a rotated edge end may lie beyond its target and still count as matching.
const double rotationSlack = 1e-5;

const aPoint *copyOf(const aTriangle &triangle, long long pointId)
{
    for (const aPoint &p : triangle.points)
        if (p.pointId == pointId)
            return &p;
    return nullptr;
}

// A point of the plane's three coordinates.
using Vec = std::array<double, 3>;

Vec vecOf(const aPoint &p)
{
    return {p.x, p.y, p.z};
}

template <typename P, typename Q>
double distance3(const P &a, const Q &b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

double distance3(const aPoint &a, const aPoint &b)
{
    return distance3(vecOf(a), vecOf(b));
}

void sortedIdsOf(const aTriangle &triangle, std::vector<long long> &ids)
{
    ids.clear();
    for (const aPoint &p : triangle.points)
        ids.push_back(p.pointId);
    // A few ids: sorted by insertion.
    for (size_t k = 1; k < ids.size(); ++k)
        for (size_t j = k; j > 0 && ids[j] < ids[j - 1]; --j)
            std::swap(ids[j], ids[j - 1]);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// A tab corner as it is stored, in single precision; corners at one place are one key
// (0 and -0 are one place).
struct Corner
{
    float x, y, z;
    bool operator==(const Corner &o) const { return x == o.x && y == o.y && z == o.z; }
};

size_t hashOf(const Corner &c)
{
    const auto bits = [](float v) {
        uint32_t b = 0;
        v = v == 0.0f ? 0.0f : v;
        std::memcpy(&b, &v, sizeof b);
        return static_cast<uint64_t>(b);
    };
    return static_cast<size_t>(((bits(c.x) * 0x9E3779B97F4A7C15ull) ^ (bits(c.y) * 0xC2B2AE3D27D4EB4Full) ^
                                (bits(c.z) * 0x165667B19E3779F9ull)) >>
                               16);
}

// The tabs as one poly data of single-precision points, a corner lying exactly where an
// earlier corner lies merged into it, the points in order of first use: what the plain
// cleaning filter makes of tabs (each of three distinct corners, see usableTab), without
// its point locator, whose buckets overfill on a flat layout of many pieces. The corners
// seen are kept in an open-addressed table of point ids. No tabs: an empty poly data
// without points, as the filter leaves it.
vtkSmartPointer<vtkPolyData> mergedTabs(const std::vector<std::pair<std::pair<long long, long long>, std::vector<double>>> &tabs)
{
    auto merged = vtkSmartPointer<vtkPolyData>::New();
    if (tabs.empty())
        return merged;
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    size_t corners = 0;
    for (const auto &tab : tabs)
        corners += tab.second.size() / 3;
    size_t slots = 16;
    while (slots < 2 * corners)
        slots *= 2;
    std::vector<vtkIdType> pointOf(slots, -1);
    std::vector<Corner> seen;
    seen.reserve(corners);
    polys->AllocateExact(static_cast<vtkIdType>(tabs.size()), static_cast<vtkIdType>(corners));
    std::vector<vtkIdType> ids;
    for (const auto &tab : tabs) {
        const std::vector<double> &values = tab.second;
        ids.clear();
        for (size_t k = 0; k + 2 < values.size(); k += 3) {
            const Corner corner = {(float)values[k], (float)values[k + 1], (float)values[k + 2]};
            size_t slot = hashOf(corner) & (slots - 1);
            while (pointOf[slot] >= 0 && !(seen[static_cast<size_t>(pointOf[slot])] == corner))
                slot = (slot + 1) & (slots - 1);
            if (pointOf[slot] < 0) {
                pointOf[slot] = static_cast<vtkIdType>(seen.size());
                seen.push_back(corner);
                points->InsertNextPoint(corner.x, corner.y, corner.z);
            }
            ids.push_back(pointOf[slot]);
        }
        polys->InsertNextCell((vtkIdType)ids.size(), ids.data());
    }
    merged->SetPoints(points);
    merged->SetPolys(polys);
    return merged;
}

// X rotated by angle r about centre in the xy-plane; the result lies in z = 0.
Vec rotatedAbout(const Vec &centre, const Vec &x, double r)
{
    const double dx = x[0] - centre[0], dy = x[1] - centre[1];
    return {centre[0] + dx * std::cos(r) - dy * std::sin(r), centre[1] + dx * std::sin(r) + dy * std::cos(r), 0.0};
}

// Signed differences on purpose: a point short of the target along an axis passes.
bool matches(const Vec &candidate, const Vec &target)
{
    return candidate[0] - target[0] < rotationSlack && candidate[1] - target[1] < rotationSlack &&
           candidate[2] - target[2] < rotationSlack;
}

int turnOf(Vec p0, Vec p1, Vec p2)
{
    return theccw_Glue(p0.data(), p1.data(), p2.data());
}

// A tab is kept only if its three corners stay three distinct, finite points where
// they are stored (single precision): cleaning would otherwise fold it into a line
// or a point, and a reader of the tabs would take a polygon for three corners that
// are not there.
bool usableTab(const std::vector<double> &values)
{
    float corners[3][3];
    for (int k = 0; k < 9; ++k) {
        if (!std::isfinite(values[(size_t)k]))
            return false;
        corners[k / 3][k % 3] = (float)values[(size_t)k];
    }
    auto same = [&](int i, int j) {
        return corners[i][0] == corners[j][0] && corners[i][1] == corners[j][1] && corners[i][2] == corners[j][2];
    };
    return !same(0, 1) && !same(0, 2) && !same(1, 2);
}

void reportDegenerateTab(long long t1, long long t2)
{
    std::cout << "Degenerate glue tab between triangles " << t1 << " and " << t2 << ": no tab made." << '\n';
}

vtkSmartPointer<vtkActor> actorOf(vtkPolyData *polyData)
{
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(polyData);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}

// The texts are made when the actor's mapper first asks for them.
vtkSmartPointer<vtkActor> actorOf(NumberLabelSource *texts)
{
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(texts->GetOutputPort());
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}

std::vector<double> centroidOf(const aTriangle &triangle)
{
    std::vector<double> c = {0, 0, 0};
    for (const aPoint &p : triangle.points) {
        c[0] += p.x;
        c[1] += p.y;
        c[2] += p.z;
    }
    for (double &v : c)
        v /= (double)triangle.points.size();
    return c;
}

} // namespace

GlueArea::GlueArea(vtkSmartPointer<vtkPolyData> part, vtkSmartPointer<MeshModelData> model,
                   vtkSmartPointer<TriangleData> flattened)
    : meshModelData(std::move(model)), triangleData(std::move(flattened)), regionPolydata(std::move(part))
{
}

vtkSmartPointer<vtkActor> GlueArea::generateGlueActor()
{
    std::cout << "Number of cells in original polydata: " << (regionPolydata ? regionPolydata->GetNumberOfCells() : 0)
              << '\n';
    std::cout << "New triangle data size : " << (triangleData ? triangleData->triangles.size() : 0) << '\n';
    getBoundaryElements(regionPolydata, meshModelData, triangleData);
    std::cout << "Size of the boundary : " << cutPairs.size() << '\n';
    std::cout << "Size of the gluePolygons : " << gluePolygons.size() << '\n';
    return vtkSmartPointer<vtkActor>::New();
}

void GlueArea::clearTabsOfFacesAndTabs()
{
    if (!triangleData)
        return;
    const size_t made = gluePolygons.size();
    GlueTabClearance clearance(triangleData->triangles);
    clearance.clearTabs(gluePolygons, droppedTabNumbers);
    std::cerr << "Glue tabs of the part: " << made << " made, " << clearance.shortenedCount() << " shortened, "
              << clearance.droppedCount() << " dropped to keep them off faces and tabs" << '\n';
}

void GlueArea::getBoundaryElements(vtkSmartPointer<vtkPolyData>, vtkSmartPointer<MeshModelData> model,
                                   vtkSmartPointer<TriangleData> flattened)
{
    if (!model || !flattened)
        return;
    // Only neighbours across edges of the part's own 3D surface are looked at, so the
    // part's border gets no tabs. A joined edge is met twice and gives nothing; a cut
    // edge gives its tab the first time it is met and is skipped the second time.
    const CellNeighborTable &neighbors = model->edgeNeighborsRef();
    const TriangleData &flat = *flattened;
    cutPairs.reserve(cutPairs.size() + flat.triangles.size() / 4);
    for (const aTriangle &triangle : flat.triangles) {
        const long long a = triangle.cellId;
        if (a < 0 || a >= (long long)neighbors.size())
            continue;
        for (vtkIdType b : neighbors[(size_t)a]) {
            if (cutPairs.contains(a, b))
                continue;
            if (compareFlatCopies(a, b, flat, nullptr) != 2)
                cutPairs.insert(a, b);
        }
    }
}

std::set<long long> GlueArea::compareTriangles(long long t1, long long t2, vtkSmartPointer<TriangleData> flattened)
{
    std::vector<long long> coinciding;
    if (flattened)
        compareFlatCopies(t1, t2, *flattened, &coinciding);
    return std::set<long long>(coinciding.begin(), coinciding.end());
}

size_t GlueArea::compareFlatCopies(long long t1, long long t2, const TriangleData &flattened,
                                   std::vector<long long> *coinciding)
{
    if (t1 < 0 || t2 < 0 || t1 >= (long long)flattened.triangles.size() || t2 >= (long long)flattened.triangles.size())
        return 0;
    const aTriangle &a = flattened.triangles[(size_t)t1];
    const aTriangle &b = flattened.triangles[(size_t)t2];
    // The point ids of each, ascending and without repeats; those of a that b has too are
    // common, the last one of a that b lacks is a's own, the first one of b that a lacks
    // is b's own.
    sortedIdsOf(a, idsA);
    sortedIdsOf(b, idsB);
    common.clear();
    long long ownA = -1, ownB = -1;
    bool hasOwnA = false, hasOwnB = false;
    for (size_t i = 0, j = 0; i < idsA.size() || j < idsB.size();) {
        if (j == idsB.size() || (i < idsA.size() && idsA[i] < idsB[j])) {
            ownA = idsA[i++];
            hasOwnA = true;
        } else if (i == idsA.size() || idsB[j] < idsA[i]) {
            if (!hasOwnB)
                ownB = idsB[j];
            hasOwnB = true;
            ++j;
        } else {
            common.push_back(idsA[i]);
            ++i;
            ++j;
        }
    }
    const double joined = joinedDistanceOfEdge(
        common.size() == 2 ? distance3(*copyOf(a, common[0]), *copyOf(a, common[1])) : 0.0);
    size_t count = 0;
    for (long long id : common)
        if (distance3(*copyOf(a, id), *copyOf(b, id)) < joined) {
            ++count;
            if (coinciding)
                coinciding->push_back(id);
        }

    // A tab needs two whole triangles that share exactly one edge in 3D.
    if (common.size() == 2 && count < 2 && hasOwnA && hasOwnB && a.points.size() == 3 && b.points.size() == 3) {
        const Vec first[3] = {vecOf(*copyOf(a, common[0])), vecOf(*copyOf(a, common[1])), vecOf(*copyOf(a, ownA))};
        const Vec second[3] = {vecOf(*copyOf(b, common[0])), vecOf(*copyOf(b, common[1])), vecOf(*copyOf(b, ownB))};
        TextLine(std::cout) << "Perform calculateNewPositionOfOneTriangle " << t1 << " from " << t2 << '\n';
        makeTab(first, second, t1, t2);
    }
    return count;
}

double GlueArea::calculateNewPositionOfOneTriangleFrom(std::vector<std::vector<double>> first,
                                                       std::vector<std::vector<double>> second, long long t1,
                                                       long long t2)
{
    if (first.size() != 3 || second.size() != 3)
        return 0.0;
    for (int k = 0; k < 3; ++k)
        if (first[(size_t)k].size() != 3 || second[(size_t)k].size() != 3)
            return 0.0;
    Vec P[3], Q[3];
    for (size_t k = 0; k < 3; ++k)
        for (size_t c = 0; c < 3; ++c) {
            P[k][c] = first[k][c];
            Q[k][c] = second[k][c];
        }
    makeTab(P, Q, t1, t2);
    return 0.0;
}

void GlueArea::makeTab(const std::array<double, 3> *first, const std::array<double, 3> *second, long long t1,
                       long long t2)
{
    const Vec &P0 = first[0], &P1 = first[1], &P2 = first[2];
    const Vec &Q0 = second[0], &Q1 = second[1], &Q2 = second[2];

    // t1 rebuilt in a local frame with the shared edge along +x.
    const double L01 = distance3(P0, P1);
    const double L02 = distance3(P0, P2);
    // A zero-length edge has no direction to lay a tab along.
    if (!(L01 > 0.0) || !(distance3(Q0, Q1) > 0.0) || !std::isfinite(L01) || !std::isfinite(L02)) {
        reportDegenerateTab(t1, t2);
        return;
    }
    double u[3] = {P1[0] - P0[0], P1[1] - P0[1], P1[2] - P0[2]};
    double v[3] = {P2[0] - P0[0], P2[1] - P0[1], P2[2] - P0[2]};
    // An own vertex on the edge's first end has no angle; its place is that end.
    const double theta = L02 > 0.0 ? calculateTheAngleBetweenTwoNormals_Glue(u, v) : 0.0;

    // Moved by t2's copy of the lower shared point.
    const Vec S1 = Q0;
    const Vec S2 = {Q0[0] + L01, Q0[1], Q0[2]};
    const Vec C1 = {Q0[0] + L02 * std::cos(theta), Q0[1] + L02 * std::sin(theta), Q0[2]};
    const Vec C2 = {Q0[0] + L02 * std::cos(-theta), Q0[1] + L02 * std::sin(-theta), Q0[2]};

    double edge[3] = {Q1[0] - Q0[0], Q1[1] - Q0[1], Q1[2] - Q0[2]};
    double axis[3] = {S2[0] - S1[0], S2[1] - S1[1], S2[2] - S1[2]};
    const double phi = calculateTheAngleBetweenTwoNormals_Glue(edge, axis);

    double r = phi;
    Vec S2r = rotatedAbout(S1, S2, phi);
    if (!matches(S2r, Q1)) {
        S2r = rotatedAbout(S1, S2, -phi);
        r = -phi;
        if (!matches(S2r, Q1)) {
            std::cout << "$$$$$$$$$ there are something wrong $$$$$" << '\n';
            return;
        }
    }
    // On an edge shorter than the slack is wide (a model in small units) the rotation the
    // wrong way matches as well, and the tab would lie askew across the face it sits on:
    // the rotation that lands nearer t2's copy of the edge end is the one.
    if (distance3(rotatedAbout(S1, S2, -r), Q1) < distance3(S2r, Q1)) {
        r = -r;
        S2r = rotatedAbout(S1, S2, r);
    }

    // The far point: where t1's own vertex lies when t1 is unfolded onto t2's copy of
    // the edge, on the side away from t2's own vertex.
    const Vec C1r = rotatedAbout(S1, C1, r);
    const Vec C2r = rotatedAbout(S1, C2, r);
    const int side = turnOf(S1, S2r, Q2);
    Vec T;
    if (turnOf(S1, S2r, C1r) != side) {
        T = C1r;
    } else if (turnOf(S1, S2r, C2r) != side) {
        T = C2r;
    } else {
        // Only a face without area (its own vertex on the edge line) lands here; a tab
        // towards the sheet's origin would lie across the pattern, so none is made.
        std::cout << " Something wrong " << '\n';
        reportDegenerateTab(t1, t2);
        return;
    }

    // The tab's apex lies halfway between the edge midpoint and T.
    std::vector<double> values = {S1[0], S1[1], S1[2], S2r[0], S2r[1], S2r[2], 0.0, 0.0, 0.0};
    for (size_t c = 0; c < 3; ++c)
        values[6 + c] = ((S2r[c] + T[c]) / 2.0 + (S1[c] + T[c]) / 2.0) / 2.0;
    if (!usableTab(values)) {
        reportDegenerateTab(t1, t2);
        return;
    }
    gluePolygons.push_back({{t1, t2}, std::move(values)});
}

vtkSmartPointer<vtkActor> GlueArea::getGlueActors()
{
    std::cout << "calculateAreaOf3DModel" << '\n';
    double total = 0.0;
    long long cells = 0;
    vtkPolyData *model = meshModelData ? meshModelData->getPolyData().GetPointer() : nullptr;
    if (model) {
        cells = model->GetNumberOfCells();
        vtkNew<vtkIdList> ids;
        for (vtkIdType i = 0; i < cells; ++i) {
            model->GetCellPoints(i, ids);
            // A cell with fewer than three points has no area.
            if (ids->GetNumberOfIds() < 3)
                continue;
            double p0[3], p1[3], p2[3];
            model->GetPoint(ids->GetId(0), p0);
            model->GetPoint(ids->GetId(1), p1);
            model->GetPoint(ids->GetId(2), p2);
            total += vtkTriangle::TriangleArea(p0, p1, p2);
        }
    }
    const double mean = cells > 0 ? total / (double)cells : 0.0;
    std::cout << "The total area of the model : " << total << '\n';
    std::cout << "The average area of the model : " << mean << '\n';
    std::cout << "The edge length of the model : " << std::sqrt(2 * mean) << '\n';
    edgeLength = std::sqrt(2 * mean);
    const double s = edgeLength / 10;

    for (const std::set<int> &ids : recheckSets)
        getBoundaryElementsId(ids);

    vtkNew<NumberLabelSource> texts;
    texts->setScale(s);
    numberItems.reserve(numberItems.size() + gluePolygons.size());
    labelledTriangles.reserve(labelledTriangles.size() + gluePolygons.size());
    for (const auto &tab : gluePolygons) {
        const long long t1 = tab.first.first, t2 = tab.first.second;
        const std::vector<double> &values = tab.second;
        bool answer = true;
        if (!pendingCollisionPairs.empty() && pendingCollisionPairs.erase(std::set<long long>{t1, t2}))
            answer = checkCollision(values);
        TextLine lines(std::cout);
        lines << "collisionChecked : " << (answer ? 1 : 0) << '\n';
        if (values.size() % 3 != 0)
            lines << "Something wrong." << '\n';

        const size_t corners = values.size() / 3;
        std::vector<double> c = {0, 0, 0};
        for (size_t k = 0; k < corners; ++k) {
            const double x = values[3 * k], y = values[3 * k + 1], z = values[3 * k + 2];
            lines << "Insert next glue point : " << x << ", " << y << ", " << z << '\n';
            c[0] += x / (double)corners;
            c[1] += y / (double)corners;
            c[2] += z / (double)corners;
        }
        lines << "Generate textActor : " << t2 << '\n';
        labelledTriangles.push_back(t1);
        texts->addLabel(t1, c);
        numberItems.push_back({{0, t1}, std::move(c)});
    }
    // A dropped tab's number stays beside its cut edge, and its face keeps its number.
    for (const auto &[t1, anchor] : droppedTabNumbers) {
        labelledTriangles.insert(labelledTriangles.end(), t1);
        numberItems.push_back({{0, t1}, anchor});
        texts->addLabel(t1, anchor);
    }

    textActor = actorOf(texts);
    return actorOf(mergedTabs(gluePolygons));
}

vtkSmartPointer<vtkActor> GlueArea::drawLabelsOnTriangleWithIndexSet()
{
    const double s = edgeLength / 10;
    const size_t count = triangleData ? triangleData->triangles.size() : 0;
    std::cout << "Size of elements for labeling: " << count << '\n';
    vtkNew<NumberLabelSource> texts;
    texts->setScale(s);
    // Every face a tab names, once, ascending.
    std::sort(labelledTriangles.begin(), labelledTriangles.end());
    labelledTriangles.erase(std::unique(labelledTriangles.begin(), labelledTriangles.end()), labelledTriangles.end());
    for (long long t : labelledTriangles) {
        if (t < 0 || t >= (long long)count || triangleData->triangles[(size_t)t].points.empty())
            continue;
        const std::vector<double> c = centroidOf(triangleData->triangles[(size_t)t]);
        numberItems.push_back({{1, t}, c});
        texts->addLabel(t, c);
    }
    vtkSmartPointer<vtkActor> actor = actorOf(texts);
    actor->GetProperty()->SetColor(0.2, 0.2, 0.2);
    return actor;
}

std::set<long long> GlueArea::getBoundaryElementsId(std::set<int> ids)
{
    std::set<long long> result;
    const size_t lists = meshModelData ? meshModelData->edgeNeighborsRef().size() : 0;
    std::cout << "Neighbor vector size : " << lists << '\n';
    for (int a : ids) {
        if (a < 0 || (size_t)a >= lists)
            continue;
        for (vtkIdType b : meshModelData->edgeNeighborsRef()[(size_t)a])
            if (compareTriangles(a, b, triangleData).size() != 2) {
                pendingCollisionPairs.insert({(long long)a, (long long)b});
                result.insert(a);
            }
    }
    std::cout << "Size of glue parts : " << gluePolygons.size() << '\n';
    return result;
}

bool GlueArea::checkCollision(std::vector<double> values)
{
    std::vector<IAPoint> tab;
    for (size_t k = 0; k + 2 < values.size(); k += 3) {
        tab.push_back({values[k], values[k + 1]});
        std::cout << values[k] << "," << values[k + 1] << "\t";
    }
    std::cout << '\n';
    const int corners = (int)tab.size();
    PolygonIntersect intersect;
    const double polyArea = intersect.inter(corners, corners, tab.data(), tab.data());
    if (!triangleData)
        return false;
    for (const aTriangle &triangle : triangleData->triangles) {
        std::vector<IAPoint> face;
        for (const aPoint &p : triangle.points)
            face.push_back({p.x, p.y});
        const int n = (int)face.size();
        const double area = intersect.inter(corners, n, tab.data(), face.data());
        const double triangleArea = intersect.inter(n, n, face.data(), face.data());
        if (area != 0) {
            std::cout << "polyArea : " << polyArea << '\n';
            std::cout << "triangleArea : " << triangleArea << '\n';
            std::cout << "Polygon intersection area : " << area << '\n';
        }
        if (std::fabs(area) > 1e-5)
            return true;
    }
    return false;
}

double joinedDistanceOfEdge(double edgeLength)
{
    // 0.001 in the model's units; on an edge shorter than ten times that (a model in small
    // units) a tenth of the edge, so that a gap that is a real share of the edge is a cut
    // whatever the units. An edge without length keeps 0.001.
    const double joined = 0.001;
    return edgeLength > 0.0 ? std::min(joined, 0.1 * edgeLength) : joined;
}

double calculateTheAngleBetweenTwoNormals_Glue(double *a, double *b)
{
    return calculateAngleBetweenTwoNormalsFoldingLine(a, b);
}

int theccw_Glue(double *p0, double *p1, double *p2)
{
    return ccw(p0, p1, p2);
}

char *itoa_glue(long long value, char *text, int base)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    char *end = text;
    // Bases 2 to 35 only (35, not 36).
    if (base < 2 || base > 35) {
        *end = '\0';
        return text;
    }
    // The magnitude is taken unsigned, so the most negative value has one too.
    unsigned long long magnitude = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    do {
        *end++ = digits[magnitude % (unsigned)base];
        magnitude /= (unsigned)base;
    } while (magnitude);
    if (value < 0)
        *end++ = '-';
    *end = '\0';
    strreverse_glue(text, end - 1);
    return text;
}

void strreverse_glue(char *begin, char *end)
{
    while (end > begin) {
        const char c = *end;
        *end-- = *begin;
        *begin++ = c;
    }
}
