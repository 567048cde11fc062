#include "Projection/PackingPolydata.h"

#include "Projection/binpack2d.hpp"

#include <vtkCellArray.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

// Two sheets of this size, in the nets' own units; boxes get no margin.
const double kSheetWidth = 11200000.0;
const double kSheetHeight = 15660000.0;
const double kSheetCount = 2.0;

// [minX, maxX, minY, maxY] over every point of the net, used by a cell or not. Points
// that are not finite numbers are left out; a net without such points gets a zero box.
std::vector<double> boxOfNet(vtkPolyData *net)
{
    std::vector<double> box = {0.0, 0.0, 0.0, 0.0};
    const vtkIdType n = net ? net->GetNumberOfPoints() : 0;
    bool first = true;
    for (vtkIdType p = 0; p < n; ++p) {
        double xyz[3];
        net->GetPoint(p, xyz);
        if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]))
            continue;
        if (first) {
            box = {xyz[0], xyz[0], xyz[1], xyz[1]};
            first = false;
            continue;
        }
        if (box[0] > xyz[0])
            box[0] = xyz[0];
        if (xyz[0] > box[1])
            box[1] = xyz[0];
        if (box[2] > xyz[1])
            box[2] = xyz[1];
        if (xyz[1] > box[3])
            box[3] = xyz[1];
    }
    return box;
}

// The net's cells as a new triangle list (triangle id = cell index, opaque white), each
// with its own copies of its vertices in the cell's point order, moved by (-dx, -dy).
// The cells are taken in the net's cell order (vertices, lines, polygons, strips), read
// from the cell arrays themselves: VTK's own cell lookup fails on a polygon cell of fewer
// than three points. A cell keeps as many copies as it has points: a cell of one or two
// points is never read as a triangle. A cell naming a point the net does not have gets
// no copies.
vtkSmartPointer<TriangleData> movedCopyOfNet(vtkPolyData *net, int k, double dx, double dy)
{
    auto moved = vtkSmartPointer<TriangleData>::New();
    if (!net)
        return moved;
    const vtkIdType points = net->GetNumberOfPoints();
    bool missing = false;
    moved->triangles.reserve(static_cast<size_t>(net->GetNumberOfCells()));
    for (vtkCellArray *array : {net->GetVerts(), net->GetLines(), net->GetPolys(), net->GetStrips()}) {
        if (!array)
            continue;
        for (vtkIdType c = 0; c < array->GetNumberOfCells(); ++c) {
            vtkIdType n = 0;
            const vtkIdType *ids = nullptr;
            array->GetCellAtId(c, n, ids);
            aTriangle triangle;
            triangle.cellId = static_cast<vtkIdType>(moved->triangles.size());
            triangle.color = {1.0, 1.0, 1.0, 1.0};
            const bool valid = std::all_of(ids, ids + n, [points](vtkIdType id) { return id >= 0 && id < points; });
            missing = missing || !valid;
            if (valid) {
                triangle.points.reserve(static_cast<size_t>(n));
                for (vtkIdType j = 0; j < n; ++j) {
                    double p[3];
                    net->GetPoint(ids[j], p);
                    triangle.points.push_back({ids[j], p[0] - dx, p[1] - dy, p[2]});
                }
            }
            moved->triangles.push_back(std::move(triangle));
        }
    }
    if (missing)
        std::cerr << "Part net " << k << " has cells naming points it does not have: those cells are kept without vertices."
                  << std::endl;
    return moved;
}

} // namespace

void doNothing()
{
    std::cout << "Do nothing about this situation!" << std::endl;
}

void PackingPolydata::setTheSourcePolydatas(std::vector<vtkSmartPointer<vtkPolyData>> nets)
{
    sources = std::move(nets);
}

std::vector<long long> PackingPolydata::getRegionIndexAfterPacking()
{
    return regionIndexAfterPacking;
}

std::vector<std::pair<double, double>> PackingPolydata::getPackingMovement()
{
    return packingMovement;
}

std::vector<std::vector<double>> PackingPolydata::getOutputBoxes()
{
    return outputBoxes;
}

void PackingPolydata::placeNet(int k, double x, double y, const std::vector<double> &box,
                               const std::pair<double, double> &size, std::vector<vtkSmartPointer<TriangleData>> &result)
{
    regionIndexAfterPacking.push_back(k);
    outputBoxes.push_back({x, y, size.first, size.second});
    std::printf("Size of the placed boxes : %lu\n", static_cast<unsigned long>(outputBoxes.size()));
    std::cout << size.first << ", " << size.second << std::endl;
    // The box corner (minX, minY) lands on (x, y).
    const double dx = box[0] - x;
    const double dy = box[2] - y;
    packingMovement.emplace_back(dx, dy);
    result.push_back(movedCopyOfNet(sources[static_cast<size_t>(k)], k, dx, dy));
}

std::vector<vtkSmartPointer<TriangleData>> PackingPolydata::packing()
{
    std::vector<vtkSmartPointer<TriangleData>> result;
    if (sources.empty()) {
        doNothing();
        return result;
    }

    std::vector<std::vector<double>> boxes;
    std::vector<std::pair<double, double>> sizes;
    for (size_t i = 0; i < sources.size(); ++i) {
        vtkPolyData *net = sources[i];
        const vtkIdType n = net ? net->GetNumberOfPoints() : 0;
        std::cout << "Points number inside region " << i << " number : " << n << std::endl;
        const std::vector<double> box = boxOfNet(net);
        if (n > 0)
            std::cout << "boundary box size : " << box[0] << ", " << box[2] << ", " << box[1] << ", " << box[3]
                      << " : " << (box[1] - box[0]) << " x " << (box[3] - box[2]) << std::endl;
        boxes.push_back(box);
        sizes.emplace_back(box[1] - box[0], box[3] - box[2]);
    }
    std::cout << sources.size() << " vs " << sizes.size() << std::endl;

    BinPack2D::ContentAccumulator<MyContent> placed;
    BinPack2D::ContentAccumulator<MyContent> remainder;
    BinPack2D::PackBoxes(sizes, kSheetWidth, kSheetHeight, kSheetCount, placed, remainder);

    // A net is only ever translated: one the packer turned goes, with the nets that found no
    // place, in a row to the right of every sheet in use. None is dropped from the pattern.
    const std::vector<BinPack2D::Spot<MyContent>> spots =
        BinPack2D::TranslationSpots(placed.contents, remainder.contents, kSheetWidth);
    std::vector<BinPack2D::Content<MyContent>> offSheet;
    for (const BinPack2D::Spot<MyContent> &spot : spots)
        if (!spot.onSheet)
            offSheet.push_back(spot.box);

    std::cout << "Success : " << (offSheet.empty() ? 1 : 0) << std::endl;
    std::printf("PLACED:\n");
    for (const BinPack2D::Spot<MyContent> &spot : spots)
        if (spot.onSheet) {
            BinPack2D::PrintPlaced(spot.box);
            const int k = spot.box.content.sourceIndex;
            placeNet(k, spot.x, spot.y, boxes[static_cast<size_t>(k)], sizes[static_cast<size_t>(k)], result);
        }
    BinPack2D::PrintNotPlaced(offSheet);
    for (const BinPack2D::Spot<MyContent> &spot : spots)
        if (!spot.onSheet) {
            const int k = spot.box.content.sourceIndex;
            std::cout << "Moved clear of the sheets : " << spot.box.content.label << k << " at " << spot.x << ", 0"
                      << std::endl;
            placeNet(k, spot.x, spot.y, boxes[static_cast<size_t>(k)], sizes[static_cast<size_t>(k)], result);
        }
    return result;
}
