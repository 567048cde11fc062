// Unfolding by regions: each given region laid flat from its smallest cell across the edges
// between its cells, and the peeling of a region into rings of cells.
#include "Projection/ProjectTo2DPlane.h"

#include <cmath>
#include <deque>
#include <iostream>

// Regions are taken in order, and each starts from its smallest cell, the first of the ordered
// set; empty regions are skipped. What one region's projection returns becomes previous for the
// next region, so a region that is not unfolded hands -1 on.
void ProjectTo2DPlane::unfoldRegions()
{
    double previous = 0.0;
    for (size_t i = 0; i < segmentationResult.size(); ++i) {
        const std::set<long long> &region = segmentationResult[i];
        if (region.empty())
            continue;
        const long long first = *region.begin();
        std::cout << "First cell : " << first << std::endl;
        // An id that does not survive the round trip through int, such as 4294967301, becomes -1
        // rather than some other cell.
        const int firstCell = first == static_cast<int>(first) ? static_cast<int>(first) : -1;
        previous = projectRegionToPlane(region, firstCell, static_cast<int>(i), previous);
    }
}

double ProjectTo2DPlane::projectRegionToPlane(const std::set<long long> &region, int firstCell, int regionIndex,
                                              double previous)
{
    std::cout << "regionElements size : " << region.size() << std::endl;
    // Stays -1 unless some cell is laid from a neighbour; otherwise it becomes the largest value
    // calculateNewPositionFrom returns.
    double result = -1.0;
    if (!isFace(firstCell)) {
        std::cerr << "Region " << regionIndex << " starts from cell " << firstCell
                  << ", which is not a face of the part: it is not unfolded." << std::endl;
        return result;
    }
    // The start cell is laid first, from previous; every other cell is then laid from an already
    // laid neighbour across their shared edge.
    calculateFirstNewCell(firstCell, regionIndex, previous);
    std::set<long long> placed = {firstCell};
    // Breadth first over the edges between the region's cells, not over a tree.
    std::deque<long long> queue = {firstCell};
    while (!queue.empty()) {
        const long long u = queue.front();
        queue.pop_front();
        placed.insert(u);
        std::cout << u << std::endl;
        // A cell with no row in the edge-neighbour table, or any cell when there is no mesh, stays
        // placed but lays nothing further.
        if (!meshModelData || u < 0 || u >= static_cast<long long>(meshModelData->edgeNeighborsRef().size()))
            continue;
        for (long long n : meshModelData->edgeNeighborsRef()[static_cast<size_t>(u)]) {
            // Cells outside the region are never laid, so only the cells joined to the start cell
            // by edges within the region are unfolded.
            if (placed.count(n) || !region.count(n))
                continue;
            const double r = calculateNewPositionFrom(u, n);
            std::cout << "Do not check collision." << std::endl;
            if (result < r)
                result = r;
            queue.push_back(n);
            placed.insert(n);
        }
    }
    std::cout << "Finished" << std::endl;
    std::cout << "Finished projection from region to plane" << std::endl;
    std::cout << "The total Area of the projection model : " << totalProjectionArea << std::endl;
    return result;
}

// Peels the region from outside in: each round takes the remaining cells that share a point with
// any cell not remaining. If cells 1 to 5 form a chain and only 1 and 5 touch the outside, the
// rings are {1, 5}, {2, 4}, {3}.
std::vector<std::set<long long>> ProjectTo2DPlane::getTheCenterCellForProjection(const std::set<long long> &region)
{
    std::cout << " Size of the region : " << region.size() << std::endl;
    std::set<long long> remaining = region;
    std::vector<std::set<long long>> rings;
    const CellNeighborTable noNeighbors;
    // Without a mesh every cell is skipped, so the first ring comes out empty and the whole region
    // becomes a single ring.
    const CellNeighborTable &pointNeighbors = meshModelData ? meshModelData->pointNeighborsRef() : noNeighbors;
    while (!remaining.empty()) {
        std::cout << "Part element id : " << *remaining.begin() << std::endl;
        std::set<long long> ring;
        for (long long c : remaining) {
            if (c < 0 || c >= static_cast<long long>(pointNeighbors.size()))
                continue;
            for (long long n : pointNeighbors[static_cast<size_t>(c)])
                if (!remaining.count(n)) {
                    ring.insert(c);
                    break;
                }
        }
        // No cell left touches anything outside (the region is a closed surface, or what
        // is left has no neighbours): what is left is the innermost ring, rather than
        // peeling nothing for ever.
        if (ring.empty())
            ring = remaining;
        for (long long c : ring)
            remaining.erase(c);
        rings.push_back(std::move(ring));
    }
    std::cout << " Size of the circle strips : " << rings.size() << std::endl;
    return rings;
}

// Returns the smallest cell of the innermost ring, or -1 for an index outside the regions or an
// empty region.
long long ProjectTo2DPlane::getFirstCellFromCircleStrips(int regionIndex)
{
    if (regionIndex < 0 || regionIndex >= static_cast<int>(segmentationResult.size())) {
        std::cerr << "There is no region " << regionIndex << " to peel." << std::endl;
        return -1;
    }
    const std::vector<std::set<long long>> rings =
        getTheCenterCellForProjection(segmentationResult[static_cast<size_t>(regionIndex)]);
    std::cout << "Size of the strips generated for this region : " << rings.size() << std::endl;
    if (rings.empty())
        return -1;
    return *rings.back().begin();
}

double distanceBetweenTwoPoint(long long, long long)
{
    return 0.0;
}

float distanceBetweenTwoPointByCoods(PointCoords a, PointCoords b)
{
    const double sum = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
    return std::sqrt(static_cast<float>(sum));
}

float distanceBetweenTwoPointsFloat(float x1, float y1, float z1, float x2, float y2, float z2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}
