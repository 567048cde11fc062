/*
 * Fills the triangle list from a poly data, one entry per cell in cell-id order, and reads and
 * moves the vertex copies of single entries by list index and model point id. Both filling methods
 * first pass the model through withUnusableCellsMarked so that every cell can be looked up, then
 * copy each cell's point ids and coordinates into its entry. Each method taking an index first
 * checks that the list is not empty, printing a notice if it is, and that the index is in range,
 * answering an empty or unchanged result otherwise; updateWholeMode and the box walk every copy of
 * every entry.
 */
#include "ModelFileIO/TriangleData.h"
#include "ModelFileIO/PolyDataCellKind.h"

#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkGenericDataObjectReader.h>
#include <vtkIdList.h>
#include <vtkLookupTable.h>
#include <vtkObjectFactory.h>
#include <vtkPoints.h>

#include <algorithm>
#include <iostream>
#include <limits>

vtkObjectFactoryNewMacro(TriangleData);

vtkObject *vtkInstantiatorTriangleDataNew()
{
    return TriangleData::New();
}

namespace {

// The model's point coordinates, read straight from the array when it holds floats or
// doubles, else through VTK's generic look-up; the same values either way.
class PointCoordinates
{
public:
    // SafeDownCast gives null for any other array type, so an integer array, or a model without
    // points, leaves both pointers null and get() falls back to GetPoint.
    explicit PointCoordinates(vtkPolyData *polyData) : polyData(polyData)
    {
        vtkPoints *points = polyData->GetPoints();
        vtkDataArray *data = points ? points->GetData() : nullptr;
        if (auto *d = vtkDoubleArray::SafeDownCast(data))
            doubles = d->GetPointer(0);
        else if (auto *f = vtkFloatArray::SafeDownCast(data))
            floats = f->GetPointer(0);
    }
    void get(vtkIdType id, double p[3]) const
    {
        if (doubles) {
            // A points array holds three components a point, so point 4 reads entries 12, 13 and
            // 14.
            p[0] = doubles[3 * id];
            p[1] = doubles[3 * id + 1];
            p[2] = doubles[3 * id + 2];
        } else if (floats) {
            p[0] = floats[3 * id];
            p[1] = floats[3 * id + 1];
            p[2] = floats[3 * id + 2];
        } else {
            polyData->GetPoint(id, p);
        }
    }

private:
    vtkPolyData *polyData;
    const double *doubles = nullptr;
    const float *floats = nullptr;
};

aTriangle triangleOfCell(vtkPolyData *polyData, const PointCoordinates &coordinates, vtkIdType cell)
{
    aTriangle triangle;
    triangle.cellId = cell;
    vtkIdType n = 0;
    const vtkIdType *ids = nullptr;
    // A cell marked deleted gives no points here, so its entry keeps its cell id but has no
    // copies.
    polyData->GetCellPoints(cell, n, ids);
    triangle.points.reserve(static_cast<size_t>(n));
    for (vtkIdType k = 0; k < n; ++k) {
        double p[3];
        coordinates.get(ids[k], p);
        triangle.points.push_back({ids[k], p[0], p[1], p[2]});
    }
    return triangle;
}

} // namespace

bool TriangleData::hasElements() const
{
    if (triangles.empty()) {
        std::cout << "no elements yet" << std::endl;
        return false;
    }
    return true;
}

bool TriangleData::validTriangle(long long t) const
{
    return t >= 0 && t < static_cast<long long>(triangles.size());
}

void TriangleData::intialWithPolydata(vtkSmartPointer<vtkPolyData> model)
{
    // A cell VTK cannot look up keeps its place, so that triangle ids stay cell ids, but
    // gets no vertex copies.
    vtkSmartPointer<vtkPolyData> polyData = PolyDataCellKind::withUnusableCellsMarked(model);
    if (!polyData)
        return;
    const PointCoordinates coordinates(polyData);
    const vtkIdType cells = polyData->GetNumberOfCells();
    // Entries are appended after any already in the list.
    triangles.reserve(triangles.size() + static_cast<size_t>(cells));
    for (vtkIdType i = 0; i < cells; ++i) {
        aTriangle triangle = triangleOfCell(polyData, coordinates, i);
        // Opaque white, as RGBA in 0 to 1.
        triangle.color = {1.0, 1.0, 1.0, 1.0};
        triangles.push_back(std::move(triangle));
    }
}

void TriangleData::intialWithPolydataAndRegions(vtkSmartPointer<vtkPolyData> model,
                                                std::vector<std::set<long long>> regions)
{
    vtkSmartPointer<vtkPolyData> polyData = PolyDataCellKind::withUnusableCellsMarked(model);
    if (!polyData)
        return;
    auto table = vtkSmartPointer<vtkLookupTable>::New();
    table->SetTableRange(0, static_cast<double>(regions.size()));
    table->Build();
    const PointCoordinates coordinates(polyData);
    for (vtkIdType i = 0; i < polyData->GetNumberOfCells(); ++i) {
        aTriangle triangle = triangleOfCell(polyData, coordinates, i);
        double rgb[3];
        table->GetColor(static_cast<double>(i), rgb);
        triangle.color = {rgb[0], rgb[1], rgb[2], 1.0};
        triangles.push_back(std::move(triangle));
    }
}

void TriangleData::setMeshModel(std::string path)
{
    auto reader = vtkSmartPointer<vtkGenericDataObjectReader>::New();
    reader->SetFileName(path.c_str());
    reader->Update();
    // A file that is not poly data, or gives no output, leaves the list as it was.
    if (!reader->IsFilePolyData() || !reader->GetPolyDataOutput())
        return;
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(reader->GetPolyDataOutput());
    intialWithPolydata(copy);
}

std::vector<long long> TriangleData::getCellPointIndex(long long t)
{
    std::vector<long long> ids;
    // An empty list and a t out of range both give an empty vector; only the first also prints.
    if (!hasElements() || !validTriangle(t))
        return ids;
    for (const aPoint &p : triangles[static_cast<size_t>(t)].points)
        ids.push_back(p.pointId);
    return ids;
}

std::vector<double> TriangleData::getPointCoords(long long t, long long pointId)
{
    if (!hasElements() || !validTriangle(t))
        return {};
    for (const aPoint &p : triangles[static_cast<size_t>(t)].points)
        if (p.pointId == pointId)
            return {p.x, p.y, p.z};
    // A point id the triangle does not use also gives an empty vector.
    return {};
}

void TriangleData::updatePosition(long long t, long long pointId, std::vector<double> position)
{
    if (!hasElements())
        return;
    // More than three values warns and uses the first three; fewer than three warns and changes
    // nothing.
    if (position.size() != 3)
        std::cout << "Something wrong with the new position array." << std::endl;
    if (position.size() < 3 || !validTriangle(t))
        return;
    // Only the first copy with that point id moves.
    for (aPoint &p : triangles[static_cast<size_t>(t)].points)
        if (p.pointId == pointId) {
            p.x = position[0];
            p.y = position[1];
            p.z = position[2];
            return;
        }
}

std::vector<std::set<long long>> TriangleData::compareTwoTriangles(long long t1, long long t2)
{
    // Always three sets, all empty when either index is bad.
    std::vector<std::set<long long>> result(3);
    if (!hasElements() || !validTriangle(t1) || !validTriangle(t2))
        return result;
    // Sets drop repeated ids and give set_difference and set_intersection the sorted input they
    // need: {1, 2, 3} against {2, 3, 4} gives {1}, {4} and {2, 3}.
    std::set<long long> a, b;
    for (const aPoint &p : triangles[static_cast<size_t>(t1)].points)
        a.insert(p.pointId);
    for (const aPoint &p : triangles[static_cast<size_t>(t2)].points)
        b.insert(p.pointId);
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(result[0], result[0].end()));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::inserter(result[1], result[1].end()));
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(result[2], result[2].end()));
    return result;
}

void TriangleData::updateWholeMode(double dx, double dy)
{
    if (!hasElements())
        return;
    for (size_t t = 0; t < triangles.size(); ++t) {
        // updatePosition takes a list index; the cell id serves as one since a list filled once
        // from empty holds cell i at index i.
        const long long cell = triangles[t].cellId;
        // Copied first: updatePosition may rewrite the triangle being walked.
        const InlineList<aPoint, 3> points = triangles[t].points;
        for (const aPoint &p : points)
            updatePosition(cell, p.pointId, {p.x - dx, p.y - dy, p.z});
    }
}

std::vector<double> TriangleData::getBoundaryBoxOfTriangleData()
{
    if (!hasElements())
        return {};
    // Lows start at float max and highs at float lowest so the first copy sets both; when no entry
    // has copies, those start values come back.
    float lo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
    float hi[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                   std::numeric_limits<float>::lowest()};
    for (const aTriangle &t : triangles)
        for (const aPoint &p : t.points) {
            // Each coordinate is rounded to float before comparing, so the box holds
            // single-precision values.
            const float c[3] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], c[k]);
                hi[k] = std::max(hi[k], c[k]);
            }
        }
    return {lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]};
}

void TriangleData::printSelf()
{
    // An empty list is said so, and still printed: the header, the box and the footer.
    hasElements();
    std::cout << "~~~~~~~~~~~Triangle data information : ~~~~~~~~~" << std::endl;
    for (const aTriangle &t : triangles) {
        // A cell without copies prints its id and nothing after it.
        std::cout << t.cellId << ":\t";
        for (const aPoint &p : t.points)
            std::cout << p.pointId << "  ";
        std::cout << std::endl;
    }
    std::cout << "BoundaryBox : minX, maxX, minY, maxY : " << std::endl;
    for (double v : getBoundaryBoxOfTriangleData())
        std::cout << v << "  ";
    std::cout << std::endl;
    std::cout << "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~" << std::endl;
}
