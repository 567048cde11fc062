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

    // The model keeps its own copy; it never shares data with the caller's poly data.
    if (!modelPolyData)
        modelPolyData = vtkSmartPointer<vtkPolyData>::New();
    modelPolyData->DeepCopy(output);
    PolyDataCellKind::markUnusableCellsDeleted(modelPolyData);
    modelPolyData->BuildLinks();
    numberOfElements = modelPolyData->GetNumberOfCells();
    numberOfPoints = modelPolyData->GetNumberOfPoints();

    auto normals = vtkSmartPointer<vtkNormalData>::New();
    normals->TestCellNormals(modelPolyData);
    cellNormals = normals->getCellNormals();

    // A second call replaces the tables instead of appending to them.
    edgeNeighbors.clear();
    pointNeighbors.clear();
    pointNeighborsBuilt = false;
    generateEdgeNeighborsList();
}

void MeshModelData::setMeshModel(std::string)
{
}

void MeshModelData::generateEdgeNeighborsList()
{
    if (!modelPolyData)
        return;
    auto cellPoints = vtkSmartPointer<vtkIdList>::New();
    auto edge = vtkSmartPointer<vtkIdList>::New();
    auto neighbors = vtkSmartPointer<vtkIdList>::New();
    edge->SetNumberOfIds(2);
    edgeNeighbors.reserve(edgeNeighbors.size() + static_cast<size_t>(numberOfElements));
    for (vtkIdType i = 0; i < numberOfElements; ++i) {
        std::list<vtkIdType> cellList;
        modelPolyData->GetCellPoints(i, cellPoints);
        const vtkIdType n = cellPoints->GetNumberOfIds();
        // Edge k runs from point k to point k + 1, the last one back to point 0.
        for (vtkIdType k = 0; k < n && n >= 2; ++k) {
            edge->SetId(0, cellPoints->GetId(k));
            edge->SetId(1, cellPoints->GetId((k + 1) % n));
            modelPolyData->GetCellNeighbors(i, edge, neighbors);
            for (vtkIdType j = 0; j < neighbors->GetNumberOfIds(); ++j)
                cellList.push_back(neighbors->GetId(j));
        }
        edgeNeighbors.push_back(std::move(cellList));
    }
    std::cout << "0 Size of ghe edge neighbor of this model : " << edgeNeighbors.size() << std::endl;
}

void MeshModelData::generatePointNeighborsList()
{
    appendPointNeighbors();
    pointNeighborsBuilt = true;
}

const std::vector<std::set<vtkIdType>> &MeshModelData::pointNeighborsRef() const
{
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
    auto cellPoints = vtkSmartPointer<vtkIdList>::New();
    auto point = vtkSmartPointer<vtkIdList>::New();
    auto neighbors = vtkSmartPointer<vtkIdList>::New();
    point->SetNumberOfIds(1);
    pointNeighbors.reserve(pointNeighbors.size() + static_cast<size_t>(numberOfElements));
    for (vtkIdType i = 0; i < numberOfElements; ++i) {
        std::set<vtkIdType> cellSet;
        modelPolyData->GetCellPoints(i, cellPoints);
        for (vtkIdType k = 0; k < cellPoints->GetNumberOfIds(); ++k) {
            point->SetId(0, cellPoints->GetId(k));
            modelPolyData->GetCellNeighbors(i, point, neighbors);
            for (vtkIdType j = 0; j < neighbors->GetNumberOfIds(); ++j)
                cellSet.insert(neighbors->GetId(j));
        }
        pointNeighbors.push_back(std::move(cellSet));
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
