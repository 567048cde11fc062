// The fixed-seed segmentation of the 42,991-cell model and the clean-up of its region
// borders: growing from 25 fixed seeds, smoothing, trimming and closing.
#include "Segmentation/SharpEdgeBasedSegmentation.h"

#include <vtkIdList.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <iostream>
#include <utility>

namespace {

// The seed cells of the fixed-seed model, in the order they grow.
const vtkIdType kFixedSeeds[] = {24327, 22654, 17659, 10551, 24829, 1867,  30074, 9720,  27809,
                                 28759, 29103, 27229, 14507, 34897, 18476, 42126, 39584, 19609,
                                 35456, 32238, 7881,  22993, 14267, 17896, 38989};

// The one cell whose trimming is traced on standard output.
const vtkIdType kTracedCell = 6318;

// Copies a cell's point ids, ascending and without repeats.
std::vector<vtkIdType> sortedPointsOf(vtkPolyData *surface, vtkIdType cell)
{
    vtkIdType count = 0;
    const vtkIdType *ids = nullptr;
    surface->GetCellPoints(cell, count, ids);
    std::vector<vtkIdType> points(ids, ids + count);
    // Sorted and deduplicated so that generateLineFrom can binary-search the other cell's points,
    // and a repeated point id cannot be counted twice.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

} // namespace

void SharpEdgeBasedSegmentation::segmentFromFixedSeeds()
{
    seedCells.clear();
    // assign replaces any earlier list, so every call starts from the same seed list in the same
    // order.
    seedCells.assign(std::begin(kFixedSeeds), std::end(kFixedSeeds));
    std::cout << "Size of the seed list : " << seedCells.size() << '\n';

    const std::clock_t start = std::clock();
    regionGrowingSegmentation();
    const std::clock_t end = std::clock();
    std::cout << "Running time of region growing segmentation : " << static_cast<double>(end - start) / 1000000
              << '\n';

    // The cells already carry their region positions here, because segment cleared the region
    // list. The pass mainly settles cells listed by two regions, since a re-grown seed's region
    // can overlap an earlier one.
    sizeThreshold();
    // Each clean-up pass reads the cell records and then rebuilds the region sets, so each pass
    // sees the previous pass's result.
    smoothBoundary();
    trimmingBoundary();
    morphologyBoundaryPoints();
    smoothBoundary();
}

void SharpEdgeBasedSegmentation::regionGrowingSegmentation()
{
    std::cout << "Start region growing segmentation." << '\n';
    // Both limits are radians, compared with acos results. A neighbour joins only if it bends less
    // than 0.05 (about 2.9 degrees) from the current cell and less than 0.5 (about 28.6 degrees)
    // from the seed.
    const float neighbourLimit = 0.05f;
    const float seedLimit = 0.5f;
    // Fold lines are recorded between neighbours bent by more than 30 and less than
    // 150 degrees: the sharp interval of a 30-degree threshold (pi/6 to 5pi/6).
    const SharpAngleBounds fold = sharpAngleBounds(30.0);

    const vtkIdType n = cellCount();
    std::deque<vtkIdType> seeds(seedCells.begin(), seedCells.end());
    // visited is never reset across regions or parts. A cell tested once and rejected is never
    // grown into any later region; it can still get a region by becoming a seed through taken.
    std::vector<char> visited(static_cast<size_t>(n), 0);
    std::vector<char> taken(static_cast<size_t>(n), 0);
    std::set<vtkIdType> region;
    std::deque<vtkIdType> grow;
    int regionIndex = 0;

    // The seed deque outlives the loop over parts. All fixed seeds are therefore grown in the
    // first non-empty part's loop, whichever part holds them.
    for (const std::set<vtkIdType> &part : connectedParts) {
        if (part.empty())
            continue;
        size_t maxGrowLength = 0;
        // Cells are only ever taken, never given back, so the smallest untaken cell of
        // the part only moves forward.
        auto untaken = part.begin();
        // Pushes the smallest untaken cell of the current part. When every cell is taken it pushes
        // nothing, which ends this part's loop.
        auto seedSmallestUntaken = [&]() {
            while (untaken != part.end() && (!validCell(*untaken) || taken[static_cast<size_t>(*untaken)]))
                ++untaken;
            if (untaken != part.end())
                seeds.push_back(*untaken);
        };
        if (seeds.empty())
            seedSmallestUntaken();

        while (!seeds.empty()) {
            const vtkIdType seed = seeds.front();
            seeds.pop_front();
            // A seed is grown even when an earlier region took it: it starts a region of its own.
            if (validCell(seed)) {
                float seedNormal[3];
                readNormal(seed, seedNormal);
                grow.push_back(seed);
                while (!grow.empty()) {
                    maxGrowLength = std::max(maxGrowLength, grow.size());
                    const vtkIdType cell = grow.front();
                    grow.pop_front();
                    // Neighbours are marked visited when first tested, so apart from the seed each
                    // cell enters grow at most once in the whole run. Only a seed can overwrite an
                    // earlier label.
                    region.insert(cell);
                    cellRecords[static_cast<size_t>(cell)].regionId = regionIndex;
                    taken[static_cast<size_t>(cell)] = 1;
                    visited[static_cast<size_t>(cell)] = 1;
                    float cellNormal[3];
                    readNormal(cell, cellNormal);
                    for (vtkIdType next : edgeNeighbors[static_cast<size_t>(cell)]) {
                        if (!validCell(next) || visited[static_cast<size_t>(next)])
                            continue;
                        float nextNormal[3];
                        readNormal(next, nextNormal);
                        float a[3] = {cellNormal[0], cellNormal[1], cellNormal[2]};
                        float b[3] = {nextNormal[0], nextNormal[1], nextNormal[2]};
                        const double toNeighbour = calculateAngleBetweenTwoNormals(a, b);
                        // The fold line is recorded whether or not the neighbour joins. The pair
                        // is seen only from the side that tests the neighbour while it is still
                        // unvisited.
                        if (fold.contains(toNeighbour))
                            generateLineFrom(cell, next, toNeighbour);
                        float s[3] = {seedNormal[0], seedNormal[1], seedNormal[2]};
                        float c[3] = {nextNormal[0], nextNormal[1], nextNormal[2]};
                        const double toSeed = calculateAngleBetweenTwoNormals(s, c);
                        // Example: a neighbour 0.03 from the cell and 0.4 from the seed joins. At
                        // 0.03 and 0.6 it is rejected, so a slow drift of normals stops once it is
                        // 0.5 away from the seed.
                        if (toNeighbour < neighbourLimit && toSeed < seedLimit)
                            grow.push_back(next);
                        // Marked even when rejected, so no other cell of this or a later region
                        // tests it again.
                        visited[static_cast<size_t>(next)] = 1;
                    }
                }
                // Never empty, because the seed itself was inserted. Its position in the list
                // therefore matches regionIndex.
                segmentationRegions.push_back(std::move(region));
                region.clear();
                ++regionIndex;
            }
            // After the fixed seeds, or the previous fallback seed, are used up, the part's
            // smallest untaken cell keeps the loop going.
            if (seeds.empty())
                seedSmallestUntaken();
        }
        std::cout << "Max size of the region growing stack : " << maxGrowLength << '\n';
    }
    std::cout << "Size of one region: " << region.size() << '\n';
}

void SharpEdgeBasedSegmentation::generateLineFrom(long long cellA, long long cellB, double angle)
{
    FoldingLine line;
    line.cellA = cellA;
    line.cellB = cellB;
    vtkPolyData *surface = meshModelData ? meshModelData->getPolyData().GetPointer() : nullptr;
    const vtkIdType cells = surface ? surface->GetNumberOfCells() : 0;
    // Cells outside the surface still yield a line, carrying only the two cell ids and the angle,
    // with both point ids 0.
    if (cellA >= 0 && cellA < cells && cellB >= 0 && cellB < cells) {
        const std::vector<vtkIdType> pointsA = sortedPointsOf(surface, cellA);
        const std::vector<vtkIdType> pointsB = sortedPointsOf(surface, cellB);
        bool first = true;
        // Example: points {3, 7, 9} and {7, 9, 12} give pointA = 7 and pointB = 9. With three
        // shared points, pointB ends as the largest.
        for (vtkIdType point : pointsA) {
            if (!std::binary_search(pointsB.begin(), pointsB.end(), point))
                continue;
            if (first)
                line.pointA = point;
            else
                line.pointB = point;
            first = false;
        }
    }
    line.normalAngle = angle;
    detectedFoldingLines.push_back(line);
}

void SharpEdgeBasedSegmentation::rebuildRegionsFromCellRecords(bool printEachCell)
{
    // Sized to the current region count, so the rebuilt list keeps every position even when it
    // empties.
    std::vector<std::set<vtkIdType>> rebuilt(segmentationRegions.size());
    const vtkIdType n = cellCount();
    for (vtkIdType cell = 0; cell < n; ++cell) {
        const int id = cellRecords[static_cast<size_t>(cell)].regionId;
        if (printEachCell)
            std::cout << " $$$$$ " << id << '\n';
        // A cell without a region, or with an id past the list, is listed nowhere.
        if (id < 0 || static_cast<size_t>(id) >= rebuilt.size())
            continue;
        // Cells arrive in ascending order, so inserting with the end hint appends in amortised
        // constant time.
        rebuilt[static_cast<size_t>(id)].insert(rebuilt[static_cast<size_t>(id)].end(), cell);
    }
    segmentationRegions = std::move(rebuilt);
}

void SharpEdgeBasedSegmentation::smoothBoundary()
{
    std::cout << "Start smooth boundary function." << '\n';
    std::vector<int> otherIds;
    for (const std::set<vtkIdType> &region : segmentationRegions) {
        if (region.empty() || !validCell(*region.begin()))
            continue;
        // The region's id is read from its first cell. Records change in place during the pass, so
        // a cell moved earlier counts as another region for the cells checked after it.
        const int ownId = cellRecords[static_cast<size_t>(*region.begin())].regionId;
        for (vtkIdType cell : region) {
            if (!validCell(cell))
                continue;
            otherIds.clear();
            for (vtkIdType next : edgeNeighbors[static_cast<size_t>(cell)]) {
                if (!validCell(next))
                    continue;
                const int nextId = cellRecords[static_cast<size_t>(next)].regionId;
                // Unlabelled neighbours (-1) count as another region too. Example: other ids [4,
                // 7, 4] move the cell to 4, while [4, 7] or a single 4 leave it.
                if (nextId != ownId)
                    otherIds.push_back(nextId);
            }
            // Surrounded by one other region on both ends of its edge list: join it.
            if (otherIds.size() > 1 && otherIds.front() == otherIds.back() && otherIds.front() >= 0) {
                std::cout << "mergeToRegionId : " << otherIds.front() << '\n';
                cellRecords[static_cast<size_t>(cell)].regionId = otherIds.front();
            }
        }
    }
    // The sets are rebuilt only after the loop, because the loop is iterating over them.
    rebuildRegionsFromCellRecords(false);
    std::cout << "Finished smooth boundary function" << '\n';
}

void SharpEdgeBasedSegmentation::trimmingBoundary()
{
    std::cout << "Try to trimming the boundary part." << '\n';
    for (const std::set<vtkIdType> &region : segmentationRegions) {
        for (vtkIdType cell : region) {
            if (!validCell(cell))
                continue;
            const int ownId = cellRecords[static_cast<size_t>(cell)].regionId;
            const bool traced = cell == kTracedCell;
            // The starting values sit outside the acos range of 0 to pi, so the first neighbour of
            // each kind replaces them. A cell with no neighbour of its own region keeps -1 and
            // never moves.
            double largestOwn = -1.0;    // largest angle to a neighbour of the own region
            double smallestOther = 5.0;  // smallest angle to a neighbour of another region
            int target = -1;
            for (vtkIdType next : edgeNeighbors[static_cast<size_t>(cell)]) {
                if (!validCell(next))
                    continue;
                const float angle = static_cast<float>(normalAngleOfCells(cell, next));
                const int nextId = cellRecords[static_cast<size_t>(next)].regionId;
                if (nextId == ownId) {
                    if (angle > largestOwn)
                        largestOwn = angle;
                } else if (angle < smallestOther) {
                    smallestOther = angle;
                    target = nextId;
                }
                if (traced)
                    std::cout << kTracedCell << "(" << ownId << ") - " << next << "(" << nextId
                              << ") angle : " << angle << '\n';
            }
            if (traced)
                std::cout << kTracedCell << " - Dd : " << smallestOther << "  Ds : " << largestOwn << '\n';
            // Closer to another region than to the farthest neighbour of its own: move over.
            if (smallestOther < largestOwn && target >= 0) {
                std::cout << "Change region id : " << target << '\n';
                cellRecords[static_cast<size_t>(cell)].regionId = target;
            }
        }
    }
    rebuildRegionsFromCellRecords(false);
    std::cout << "Finished trimming boundary function" << '\n';
}

void SharpEdgeBasedSegmentation::morphologyBoundaryPoints()
{
    const vtkIdType points = meshModelData ? meshModelData->getNumberOfPoints() : 0;
    std::cout << "Closing operation on numbers : " << points << '\n';
    vtkPolyData *surface = meshModelData ? meshModelData->getPolyData().GetPointer() : nullptr;
    // Only points that both the model's count and the surface cover are visited.
    const vtkIdType surfacePoints = surface ? std::min(points, surface->GetNumberOfPoints()) : 0;

    auto around = vtkSmartPointer<vtkIdList>::New();
    std::vector<std::pair<int, vtkIdType>> tally; // (region id, count) in first-seen order
    for (vtkIdType point = 0; point < surfacePoints; ++point) {
        surface->GetPointCells(point, around);
        const vtkIdType n = around->GetNumberOfIds();
        tally.clear();
        for (vtkIdType k = 0; k < n; ++k) {
            const vtkIdType cell = around->GetId(k);
            // Cells outside the records are counted under -1, which can win the tally but is then
            // skipped.
            const int id = validCell(cell) ? cellRecords[static_cast<size_t>(cell)].regionId : -1;
            auto entry = std::find_if(tally.begin(), tally.end(), [id](const auto &e) { return e.first == id; });
            if (entry == tally.end())
                tally.emplace_back(id, 1);
            else
                ++entry->second;
        }
        // A point that no cell uses has nothing to close.
        if (tally.empty())
            continue;
        auto winner = tally.begin();
        // Strict comparison, so the earliest-seen region wins a tie.
        for (auto entry = tally.begin(); entry != tally.end(); ++entry)
            if (entry->second > winner->second)
                winner = entry;
        // Two thirds of the cells around the point pull in the rest.
        if (winner->first < 0 || static_cast<double>(winner->second) < (n * 1.0 / 3) * 2)
            continue;
        for (vtkIdType k = 0; k < n; ++k) {
            const vtkIdType cell = around->GetId(k);
            if (validCell(cell))
                cellRecords[static_cast<size_t>(cell)].regionId = winner->first;
        }
    }
    // true prints every cell's final id while regrouping.
    rebuildRegionsFromCellRecords(true);
}

void SharpEdgeBasedSegmentation::correctTheBoundary()
{
    std::cout << "Size of the segmentation result : " << segmentationRegions.size() << '\n';
    std::set<vtkIdType> boundary;
    for (const std::set<vtkIdType> &region : segmentationRegions) {
        if (region.empty() || !validCell(*region.begin()))
            continue;
        std::cout << "Current region id : " << cellRecords[static_cast<size_t>(*region.begin())].regionId << '\n';
        for (vtkIdType cell : region) {
            if (!validCell(cell))
                continue;
            const int ownId = cellRecords[static_cast<size_t>(cell)].regionId;
            for (vtkIdType next : edgeNeighbors[static_cast<size_t>(cell)])
                if (validCell(next) && cellRecords[static_cast<size_t>(next)].regionId != ownId) {
                    boundary.insert(cell);
                    break;
                }
        }
    }
    std::cout << "Size of the boundary part : " << boundary.size() << '\n';
    // Boundary cells passed validCell before insertion, so indexing the neighbour lists is in
    // range. The angle is printed for every valid neighbour, including ones in the same region.
    for (vtkIdType cell : boundary)
        for (vtkIdType next : edgeNeighbors[static_cast<size_t>(cell)])
            if (validCell(next))
                std::cout << "Angle between them : " << normalAngleOfCells(cell, next) << '\n';
    std::cout.flush();
}
