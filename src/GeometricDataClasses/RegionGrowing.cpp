/*
 * Grows a region of cells breadth first from a seed across shared edges. A cell joins when its
 * normal makes an angle below the limit with the seed's normal, or with the opposite of that
 * normal. The constructor analyses the mesh, borrows its cell normals and builds the per-cell
 * edge-neighbour lists that the growth reads. doRegionGrowing then gathers the region's border
 * points, walks them into one chain through border edges, and keeps the chain points where it
 * turns as corners. The free functions look up points, cells and angles on the mesh and print what
 * they find to standard output.
 */
#include "GeometricDataClasses/RegionGrowing.h"

#include "Segmentation/SharpEdgeBasedSegmentation.h"

#include <vtkIdList.h>
#include <vtkMath.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <iostream>
#include <limits>

namespace {

// Single-precision pi, on purpose: the angle limits are measured against it.
const double kPi = static_cast<double>(static_cast<float>(vtkMath::Pi()));

// Ids are checked against the mesh's counts before VTK is asked about them. A null mesh holds no
// ids.
bool isPointOf(vtkPolyData *mesh, long long id)
{
    return mesh && id >= 0 && id < mesh->GetNumberOfPoints();
}

bool isCellOf(vtkPolyData *mesh, long long id)
{
    return mesh && id >= 0 && id < mesh->GetNumberOfCells();
}

// The cells that use point p, ascending and each once.
std::set<long long> cellsOfPoint(vtkPolyData *mesh, long long p)
{
    std::set<long long> cells;
    if (!isPointOf(mesh, p))
        return cells;
    auto ids = vtkSmartPointer<vtkIdList>::New();
    mesh->GetPointCells(p, ids);
    for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
        cells.insert(ids->GetId(k));
    return cells;
}

// The point ids of a cell in the cell's own order, which fixes its edge order; empty for an id
// that is not a cell.
std::vector<long long> pointsOfCell(vtkPolyData *mesh, long long cell)
{
    std::vector<long long> points;
    if (!isCellOf(mesh, cell))
        return points;
    auto ids = vtkSmartPointer<vtkIdList>::New();
    mesh->GetCellPoints(cell, ids);
    for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
        points.push_back(ids->GetId(k));
    return points;
}

// Prints the title, then the ids on one tab-separated line, on standard output.
void printIds(const char *title, const std::list<long long> &ids)
{
    std::cout << title << std::endl;
    for (long long id : ids)
        std::cout << id << "\t";
    std::cout << std::endl;
}

} // namespace

RegionGrowing::RegionGrowing(float angleThreshold, long long seedCellId, vtkSmartPointer<vtkPolyData> mesh)
    : angleThreshold(angleThreshold), seedCellId(seedCellId)
{
    meshModelData = vtkSmartPointer<MeshModelData>::New();
    meshModelData->setMeshModelWithPolyData(mesh);
    // The normals array is borrowed: meshModelData, a member, keeps it alive as long as this
    // object.
    cellNormals = meshModelData->getCellNormalDataFloat();
    // The growing and the border walk look the mesh up through the analysed copy, with the
    // same cell and point ids: there a cell VTK cannot look up has no points and no
    // neighbours, and is never reached.
    if (mesh)
        inputPolydata = meshModelData->getPolyData();
    // The lists are built once here; doRegionGrowing only reads them.
    generateEdgeNeighborsList();
}

void RegionGrowing::generateEdgeNeighborsList()
{
    // Clearing first keeps exactly one list per cell when this is called again, so that list index
    // equals cell id.
    edgeNeighbors.clear();
    if (!inputPolydata)
        return;
    auto edge = vtkSmartPointer<vtkIdList>::New();
    auto neighbors = vtkSmartPointer<vtkIdList>::New();
    edge->SetNumberOfIds(2);
    const vtkIdType cellCount = inputPolydata->GetNumberOfCells();
    edgeNeighbors.reserve(static_cast<size_t>(cellCount));
    for (vtkIdType i = 0; i < cellCount; ++i) {
        std::list<long long> across;
        const std::vector<long long> corners = pointsOfCell(inputPolydata, i);
        // A cell of fewer than two points has no edge and keeps an empty list. A neighbour sharing
        // several edges appears once per edge; the visited marks absorb the repeats.
        const size_t n = corners.size();
        // Edge k runs from point k to point k + 1, the last one back to point 0.
        for (size_t k = 0; k < n && n >= 2; ++k) {
            edge->SetId(0, corners[k]);
            edge->SetId(1, corners[(k + 1) % n]);
            inputPolydata->GetCellNeighbors(i, edge, neighbors);
            for (vtkIdType j = 0; j < neighbors->GetNumberOfIds(); ++j)
                across.push_back(neighbors->GetId(j));
        }
        // Pushed in cell order, so edgeNeighbors[i] belongs to cell i.
        edgeNeighbors.push_back(std::move(across));
    }
}

std::set<long long> RegionGrowing::doRegionGrowing()
{
    std::set<long long> region;
    if (!inputPolydata)
        return region;
    // Any id that is not a cell of the mesh is refused, not only the -1 of "no seed".
    if (seedCellId < 0 || seedCellId >= inputPolydata->GetNumberOfCells() ||
        seedCellId >= static_cast<long long>(edgeNeighbors.size())) {
        std::cerr << "Error because seed out of scope." << std::endl;
        return region;
    }

    // A cell without a normal of its own reads as a zero vector, whose angle passes no limit.
    auto normalOf = [this](long long cell, float normal[3]) {
        normal[0] = normal[1] = normal[2] = 0.0f;
        if (cellNormals && cellNormals->GetNumberOfComponents() == 3 && cell < cellNormals->GetNumberOfTuples())
            cellNormals->GetTypedTuple(cell, normal);
    };
    float seed[3];
    normalOf(seedCellId, seed);
    seedNormal.assign(seed, seed + 3);

    // A cell is marked when it is queued, not when it is taken out, so each cell enters the queue
    // at most once.
    std::vector<char> visited(edgeNeighbors.size(), 0);
    std::deque<long long> fifo{seedCellId};
    visited[static_cast<size_t>(seedCellId)] = 1;
    while (!fifo.empty()) {
        const long long cell = fifo.front();
        fifo.pop_front();
        region.insert(cell);
        for (long long nb : edgeNeighbors[static_cast<size_t>(cell)]) {
            if (visited[static_cast<size_t>(nb)])
                continue;
            // The angle function normalises its arguments in place, so it gets copies and
            // seedNormal stays as first read.
            float fromSeed[3] = {seedNormal[0], seedNormal[1], seedNormal[2]};
            float normal[3];
            normalOf(nb, normal);
            // In radians. A zero normal gives NaN, which fails both tests below and keeps the cell
            // out.
            const double angle = calculateAngleBetweenTwoNormals(fromSeed, normal);
            std::cout << "angle : " << angle << std::endl;
            // A cell facing the opposite way lies in the same plane and joins too.
            if (angle < angleThreshold || std::fabs(angle - kPi) < angleThreshold) {
                fifo.push_back(nb);
                visited[static_cast<size_t>(nb)] = 1;
            }
        }
    }

    // The border is traced only after growth ends, and is kept for the getters.
    boundaryPointIds = extractBoundaryPointsId(inputPolydata, region);
    printIds("Out put sequence boundary : ", boundaryPointIds);
    cornerPointIds = extractSequenceCornerPoints(boundaryPointIds, inputPolydata);
    printIds("Out put sequence corner boundary : ", cornerPointIds);
    return region;
}

double calculateAngleBetweenTwoNormals(float *a, float *b)
{
    if (!a || !b)
        return std::numeric_limits<double>::quiet_NaN();
    return SharpEdgeBasedSegmentation::calculateAngleBetweenTwoNormals(a, b);
}

std::set<long long> getPointNeighborsFromPointIndex(long long p, vtkSmartPointer<vtkPolyData> mesh)
{
    std::set<long long> neighbours;
    for (long long cell : cellsOfPoint(mesh, p))
        for (long long q : pointsOfCell(mesh, cell))
            if (q != p)
                neighbours.insert(q);
    return neighbours;
}

bool checkConnected(long long a, long long b, vtkSmartPointer<vtkPolyData> mesh, const std::set<long long> &regionCells)
{
    // Both sets come out sorted, as set_intersection needs. Their common cells are the cells
    // holding both points.
    const std::set<long long> cellsOfA = cellsOfPoint(mesh, a);
    const std::set<long long> cellsOfB = cellsOfPoint(mesh, b);
    std::vector<long long> shared;
    std::set_intersection(cellsOfA.begin(), cellsOfA.end(), cellsOfB.begin(), cellsOfB.end(),
                          std::back_inserter(shared));
    // Points sharing one cell, such as a quad's diagonal or an edge on the mesh's outer rim, are
    // never a border step.
    if (shared.size() != 2) {
        std::cout << "Error : size of same element size : " << shared.size() << std::endl;
        return false;
    }
    // An edge with both of its cells inside the region is interior and refused.
    return regionCells.count(shared[0]) == 0 || regionCells.count(shared[1]) == 0;
}

std::list<long long> extractBoundaryPointsId(vtkSmartPointer<vtkPolyData> mesh, const std::set<long long> &regionCells)
{
    std::list<long long> chain;
    if (!mesh)
        return chain;
    std::set<long long> regionPoints;
    for (long long cell : regionCells)
        for (long long p : pointsOfCell(mesh, cell))
            regionPoints.insert(p);

    // A region point is on the border when some cell around it lies outside the region.
    std::set<long long> border;
    std::cout << "boundary Point Id : " << std::endl;
    for (long long p : regionPoints)
        for (long long cell : cellsOfPoint(mesh, p))
            if (regionCells.count(cell) == 0) {
                std::cout << p << "\t";
                border.insert(p);
            }
    std::cout << std::endl;
    if (border.empty())
        return chain;

    // Walk along border edges from the smallest border point until no step is left.
    long long newest = *border.begin();
    border.erase(border.begin());
    chain.push_front(newest);
    bool stepped = true;
    // Each pass steps to the first neighbour, in ascending id order, that is an unused border
    // point joined to newest by a border edge. Erasing it stops the walk from going back; the loop
    // ends when no such neighbour is left. Example: start 2, then 5, then 9 gives the chain 9, 5,
    // 2.
    while (stepped) {
        stepped = false;
        for (long long nb : getPointNeighborsFromPointIndex(newest, mesh)) {
            if (border.count(nb) == 0 || !checkConnected(nb, newest, mesh, regionCells))
                continue;
            border.erase(nb);
            newest = nb;
            chain.push_front(newest);
            stepped = true;
            break;
        }
    }
    return chain;
}

bool checkSameLineOfThressPoints(vtkSmartPointer<vtkPolyData> mesh, long long a, long long b, long long c)
{
    if (!isPointOf(mesh, a) || !isPointOf(mesh, b) || !isPointOf(mesh, c)) {
        std::cerr << "Point id out of range: " << a << ", " << b << ", " << c << std::endl;
        return false;
    }
    double pa[3], pb[3], pc[3];
    mesh->GetPoint(a, pa);
    mesh->GetPoint(b, pb);
    mesh->GetPoint(c, pc);
    // The steps a to b and b to c go in as float vectors. Their lengths do not matter, but two
    // coincident points give NaN and so count as a turn.
    float first[3], second[3];
    for (int k = 0; k < 3; ++k) {
        first[k] = static_cast<float>(pb[k] - pa[k]);
        second[k] = static_cast<float>(pc[k] - pb[k]);
    }
    const double angle = calculateAngleBetweenTwoNormals(first, second);
    std::cout << a << ", " << b << ", " << c << ", " << " = " << angle << std::endl;
    // Near 0 the chain goes straight on; near pi it doubles back along itself. Both count as one
    // line.
    return std::fabs(angle) < 0.01 || std::fabs(angle - kPi) < 0.01;
}

std::list<long long> extractSequenceCornerPoints(const std::list<long long> &chain, vtkSmartPointer<vtkPolyData> mesh)
{
    std::list<long long> corners;
    // Copied into a vector so that the neighbours on each side can be reached by index, wrapping
    // at the ends.
    const std::vector<long long> points(chain.begin(), chain.end());
    const size_t n = points.size();
    // Fewer than three points cannot turn, so the result is empty.
    if (n < 3)
        return corners;
    // The chain is closed: the first point follows the last.
    for (size_t i = 0; i < n; ++i)
        if (!checkSameLineOfThressPoints(mesh, points[(i + n - 1) % n], points[i], points[(i + 1) % n]))
            corners.push_back(points[i]);
    return corners;
}

vtkSmartPointer<vtkPoints> getCornerPointsOfBoundary(const std::vector<float> &bounds, vtkSmartPointer<vtkPoints> points)
{
    auto touched = vtkSmartPointer<vtkPoints>::New();
    std::cout << "Get Corner Points out Of Boundary." << std::endl;
    if (bounds.size() < 6) {
        std::cerr << "A box needs six bounds, got " << bounds.size() << "." << std::endl;
        return touched;
    }
    if (!points)
        return touched;
    std::vector<std::array<float, 3>> boxCorners;
    // The eight corners, with i choosing bounds[0] or bounds[1] for x, j the y bound and k the z
    // bound.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k)
                boxCorners.push_back({bounds[i], bounds[2 + j], bounds[4 + k]});
    for (vtkIdType p = 0; p < points->GetNumberOfPoints(); ++p) {
        double x[3];
        points->GetPoint(p, x);
        for (const auto &corner : boxCorners) {
            // Sum of the absolute coordinate differences. A point closer than 1e-5 to a corner by
            // this measure touches it.
            const double distance =
                std::fabs(x[0] - corner[0]) + std::fabs(x[1] - corner[1]) + std::fabs(x[2] - corner[2]);
            if (distance < 1e-5) {
                std::cout << "Candidate Boundary Points : " << corner[0] << ", " << corner[1] << ", " << corner[2]
                          << std::endl;
                // The corner's coordinates are stored, not the point's. Each point-corner pair
                // adds an entry, so two points at one corner add it twice.
                touched->InsertNextPoint(corner[0], corner[1], corner[2]);
            }
        }
    }
    return touched;
}
