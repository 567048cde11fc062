#include "ModelFileIO/MeshModelData.h"

#include "ModelFileIO/PolyDataCellKind.h"
#include "ModelFileIO/vtkNormalData.h"

#include <vtkGeometryFilter.h>
#include <vtkIdList.h>
#include <vtkObjectFactory.h>

#include <algorithm>
#include <iostream>
#include <limits>

vtkObjectFactoryNewMacro(MeshModelData);

vtkObject *vtkInstantiatorMeshModelDataNew()
{
    return MeshModelData::New();
}

void MeshModelData::setMeshModelWithPolyData(vtkSmartPointer<vtkPolyData> model)
{
    auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
    if (model)
        geometry->SetInputData(model);
    else
        geometry->SetInputData(vtkSmartPointer<vtkPolyData>::New());
    geometry->Update();
    vtkPolyData *output = geometry->GetOutput();
    std::cout << "newPolydata size : " << output->GetNumberOfCells() << std::endl;

    std::lock_guard<std::mutex> lock(onFirstRequest);
    // The model keeps its own copy; it never shares data with the caller's poly data.
    if (!modelPolyData)
        modelPolyData = vtkSmartPointer<vtkPolyData>::New();
    modelPolyData->DeepCopy(output);
    PolyDataCellKind::markUnusableCellsDeleted(modelPolyData);
    // VTK's own point-to-cell links are not built here: the tables below are found from
    // lists of their own, and VTK builds its links when a query of its own first needs them.
    numberOfElements = modelPolyData->GetNumberOfCells();
    numberOfPoints = modelPolyData->GetNumberOfPoints();
    cellNormals = nullptr;
    cellNormalsBuilt = false;

    // A second call replaces the tables instead of appending to them.
    edgeNeighbors.clear();
    pointNeighbors.clear();
    pointNeighborsBuilt = false;
    generateEdgeNeighborsList();
}

void MeshModelData::setMeshModel(std::string)
{
}

vtkFloatArray *MeshModelData::getCellNormalDataFloat()
{
    std::lock_guard<std::mutex> lock(onFirstRequest);
    if (!cellNormalsBuilt && modelPolyData) {
        auto normals = vtkSmartPointer<vtkNormalData>::New();
        normals->TestCellNormals(modelPolyData);
        cellNormals = normals->getCellNormals();
        cellNormalsBuilt = true;
    }
    return cellNormals;
}

namespace {

// The point ids of a cell, copied (the cell array may hand out a buffer that its next
// read reuses).
void copyCellPoints(vtkPolyData *surface, vtkIdType cell, std::vector<vtkIdType> &points)
{
    vtkIdType n = 0;
    const vtkIdType *ids = nullptr;
    surface->GetCellPoints(cell, n, ids);
    points.assign(ids, ids + n);
}

// The cells of every point, as VTK links them: ascending, a cell once for every time it
// names the point; a deleted cell names none. All lists in one block, read in order.
class PointCells
{
public:
    PointCells(vtkPolyData *surface, vtkIdType cellCount, vtkIdType pointCount)
    {
        start.assign(static_cast<size_t>(pointCount) + 1, 0);
        for (vtkIdType c = 0; c < cellCount; ++c) {
            vtkIdType n = 0;
            const vtkIdType *ids = nullptr;
            surface->GetCellPoints(c, n, ids);
            for (vtkIdType k = 0; k < n; ++k)
                ++start[static_cast<size_t>(ids[k]) + 1];
        }
        for (size_t p = 0; p + 1 < start.size(); ++p)
            start[p + 1] += start[p];
        cells.resize(static_cast<size_t>(start.back()));
        std::vector<vtkIdType> next(start.begin(), start.end() - 1);
        for (vtkIdType c = 0; c < cellCount; ++c) {
            vtkIdType n = 0;
            const vtkIdType *ids = nullptr;
            surface->GetCellPoints(c, n, ids);
            for (vtkIdType k = 0; k < n; ++k)
                cells[static_cast<size_t>(next[static_cast<size_t>(ids[k])]++)] = c;
        }
    }
    const vtkIdType *begin(vtkIdType point) const { return cells.data() + start[static_cast<size_t>(point)]; }
    const vtkIdType *end(vtkIdType point) const { return cells.data() + start[static_cast<size_t>(point) + 1]; }

private:
    std::vector<vtkIdType> start, cells;
};

// The cells other than `cell` that hold both points a and b, as VTK's cell-neighbour query
// for the edge gives them: the cells of a, in link order, each kept when it is among the
// cells of b. Both lists ascend, so one walk along each finds them.
void appendCellsAcrossEdge(const PointCells &links, vtkIdType cell, vtkIdType a, vtkIdType b, CellNeighborTable &table)
{
    const vtkIdType *other = links.begin(b), *otherEnd = links.end(b);
    for (const vtkIdType *c = links.begin(a); c != links.end(a); ++c) {
        while (other != otherEnd && *other < *c)
            ++other;
        if (other == otherEnd)
            return;
        if (*other == *c && *c != cell)
            table.add(*c);
    }
}

} // namespace

void MeshModelData::generateEdgeNeighborsList()
{
    if (!modelPolyData)
        return;
    const PointCells links(modelPolyData, numberOfElements, numberOfPoints);
    edgeNeighbors.reserve(static_cast<size_t>(numberOfElements), 3 * static_cast<size_t>(numberOfElements));
    std::vector<vtkIdType> points;
    for (vtkIdType i = 0; i < numberOfElements; ++i) {
        copyCellPoints(modelPolyData, i, points);
        const size_t n = points.size();
        // Edge k runs from point k to point k + 1, the last one back to point 0.
        for (size_t k = 0; k < n && n >= 2; ++k)
            appendCellsAcrossEdge(links, i, points[k], points[(k + 1) % n], edgeNeighbors);
        edgeNeighbors.close();
    }
    std::cout << "0 Size of ghe edge neighbor of this model : " << edgeNeighbors.size() << std::endl;
}

void MeshModelData::generatePointNeighborsList()
{
    std::lock_guard<std::mutex> lock(onFirstRequest);
    appendPointNeighbors();
    pointNeighborsBuilt = true;
}

const CellNeighborTable &MeshModelData::pointNeighborsRef() const
{
    std::lock_guard<std::mutex> lock(onFirstRequest);
    if (!pointNeighborsBuilt) {
        appendPointNeighbors();
        pointNeighborsBuilt = true;
    }
    return pointNeighbors;
}

void MeshModelData::appendPointNeighbors() const
{
    if (!modelPolyData)
        return;
    // Asked of the model itself, so that cell ids stay the model's whatever kind of
    // cells it holds (a triangulated copy would renumber quads and drop degenerate cells).
    const PointCells links(modelPolyData, numberOfElements, numberOfPoints);
    pointNeighbors.reserve(static_cast<size_t>(numberOfElements), 12 * static_cast<size_t>(numberOfElements));
    std::vector<vtkIdType> points;
    for (vtkIdType i = 0; i < numberOfElements; ++i) {
        copyCellPoints(modelPolyData, i, points);
        for (vtkIdType p : points)
            for (const vtkIdType *c = links.begin(p); c != links.end(p); ++c)
                if (*c != i)
                    pointNeighbors.add(*c);
        pointNeighbors.sortOpenList();
        pointNeighbors.close();
    }
}

std::list<vtkIdType> MeshModelData::getNeighborListByDistance(vtkIdType cell, vtkIdType distance)
{
    std::list<vtkIdType> result;
    if (distance <= 0 || !modelPolyData || cell < 0 || cell >= numberOfElements)
        return result;
    bool firstPass = true;
    auto cellPoints = vtkSmartPointer<vtkIdList>::New();
    auto pointCells = vtkSmartPointer<vtkIdList>::New();
    while (distance > 0) {
        --distance;
        if (firstPass) {
            // The cell's vertex neighbours, point by point, repetitions kept.
            modelPolyData->GetCellPoints(cell, cellPoints);
            for (vtkIdType k = 0; k < cellPoints->GetNumberOfIds(); ++k) {
                modelPolyData->GetPointCells(cellPoints->GetId(k), pointCells);
                for (vtkIdType j = 0; j < pointCells->GetNumberOfIds(); ++j)
                    if (pointCells->GetId(j) != cell)
                        result.push_back(pointCells->GetId(j));
            }
            firstPass = false;
        }
        const std::vector<vtkIdType> present(result.begin(), result.end());
        for (vtkIdType entry : present) {
            std::list<vtkIdType> further = getNeighborListByDistance(entry, distance);
            result.splice(result.end(), further);
        }
    }
    std::list<long long> values(result.begin(), result.end());
    remove_unsorted_dupes(values);
    return std::list<vtkIdType>(values.begin(), values.end());
}

void MeshModelData::getBoundaryInformationOfOneRegion(std::set<vtkIdType> cells)
{
    if (!modelPolyData || static_cast<vtkIdType>(cells.size()) > numberOfElements)
        return;
    double lo[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max()};
    double hi[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                    std::numeric_limits<double>::lowest()};
    auto cellPoints = vtkSmartPointer<vtkIdList>::New();
    for (vtkIdType cell : cells) {
        if (cell < 0 || cell >= numberOfElements)
            continue;
        modelPolyData->GetCellPoints(cell, cellPoints);
        for (vtkIdType k = 0; k < cellPoints->GetNumberOfIds(); ++k) {
            double p[3];
            modelPolyData->GetPoint(cellPoints->GetId(k), p);
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], p[c]);
                hi[c] = std::max(hi[c], p[c]);
            }
        }
    }
    std::cout << lo[0] << ", " << hi[0] << ", " << lo[1] << ", " << hi[1] << ", " << lo[2] << ", " << hi[2]
              << std::endl;
}

bool deref_less::operator()(std::list<long long>::iterator a, std::list<long long>::iterator b) const
{
    return less_(*a, *b);
}

bool less_(long long a, long long b)
{
    return a < b;
}

void remove_unsorted_dupes(std::list<long long> &values)
{
    std::set<std::list<long long>::iterator, deref_less> kept;
    for (auto it = values.begin(); it != values.end();) {
        if (kept.insert(it).second)
            ++it;
        else
            it = values.erase(it);
    }
}
