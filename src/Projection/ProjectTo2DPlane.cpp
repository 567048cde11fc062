#include "Projection/ProjectTo2DPlane.h"

#include <vtkTriangle.h>

#include <cmath>
#include <iostream>

void ProjectTo2DPlane::initializeProjectionData(MeshModelData *model)
{
    std::cout << "Initialize projection data." << std::endl;
    meshModelData = model;
    vtkSmartPointer<vtkPolyData> surface = model ? model->getPolyData() : nullptr;
    // Face k of both lists is cell k of the part; the second list is rewritten flat.
    originalTriangleData = vtkSmartPointer<TriangleData>::New();
    newTriangleData = vtkSmartPointer<TriangleData>::New();
    if (surface) {
        originalTriangleData->intialWithPolydata(surface);
        newTriangleData->triangles = originalTriangleData->triangles;
    }
    numberOfTriangles = static_cast<int>(originalTriangleData->triangles.size());

    // Only triangles are unfolded: other cells are never read past their points.
    triangleCells.assign(static_cast<size_t>(numberOfTriangles), 0);
    int leftOut = 0;
    for (int cell = 0; cell < numberOfTriangles; ++cell) {
        triangleCells[static_cast<size_t>(cell)] = isTriangleCell(surface, cell) ? 1 : 0;
        leftOut += triangleCells[static_cast<size_t>(cell)] ? 0 : 1;
    }
    if (leftOut > 0)
        std::cerr << "The part holds " << leftOut
                  << " cells that are not triangles; they are left out of the unfolding." << std::endl;

    // Nothing of the previous part reaches this one.
    collisionAreas.clear();
    collisionPaths.clear();
    regionsSetAfterCollisionDetection.clear();
    foldingPathVector.clear();
    dualPolydata = nullptr;
    placementOrder.clear();
    failedEdges.clear();
    cutEdges.clear();
    pieceBoxes.clear();
    mstActor = nullptr;
    labelActor = nullptr;
    calculateAreaOf3DModel();
}

void ProjectTo2DPlane::calculateAreaOf3DModel()
{
    if (!meshModelData || !meshModelData->getPolyData())
        return;
    vtkPolyData *surface = meshModelData->getPolyData();
    std::cout << "calculateAreaOf3DModel" << std::endl;
    double total = 0.0;
    long long faces = 0;
    for (vtkIdType cell = 0; cell < surface->GetNumberOfCells(); ++cell) {
        if (!isFace(static_cast<int>(cell)))
            continue;
        const aTriangle &t = originalTriangleData->triangles[static_cast<size_t>(cell)];
        double p[3][3];
        for (int k = 0; k < 3; ++k) {
            p[k][0] = t.points[static_cast<size_t>(k)].x;
            p[k][1] = t.points[static_cast<size_t>(k)].y;
            p[k][2] = t.points[static_cast<size_t>(k)].z;
        }
        total += vtkTriangle::TriangleArea(p[0], p[1], p[2]);
        ++faces;
    }
    // A part without faces has no mean area and no label size.
    const double mean = faces > 0 ? total / static_cast<double>(faces) : 0.0;
    edgeLength = std::sqrt(2 * mean);
    std::cout << "The total area of the model : " << total << std::endl;
    std::cout << "The average area of the model : " << mean << std::endl;
    std::cout << "The edge length of the model : " << edgeLength << std::endl;
}

bool ProjectTo2DPlane::isFace(int cell) const
{
    return cell >= 0 && cell < static_cast<int>(triangleCells.size()) && triangleCells[static_cast<size_t>(cell)];
}

void ProjectTo2DPlane::startProjection()
{
    if (!segmentationResult.empty() && meshModelData && newTriangleData) {
        unfoldRegions();
        return;
    }
    regionsSetAfterCollisionDetection.clear();
    pieceBoxes.clear();
    // The drawings of the previous run are dropped; they are drawn again when asked for.
    mstActor = nullptr;
    labelActor = nullptr;
    if (!meshModelData || !newTriangleData)
        return;
    UnfoldingPathGenerator generator;
    generator.setModelType(modelType);
    foldingPathVector = generator.generateMinimumSpanningTree(meshModelData);
    dualPolydata = generator.getDualGraphPolydata();
    // The tree grows from face 0 unless that cell cannot be unfolded; a part without
    // triangles has no root, places nothing and has no pieces.
    projectRegionToPlaneWithPath(foldingPathVector, generator.getRootFace(), numberOfTriangles);
    printLabelingSize();
}

int ProjectTo2DPlane::projectRegionToPlaneWithPath(const UnfoldingTree &tree, int firstCell, int cellCount)
{
    if (flattenAlongTree(tree, firstCell, cellCount) != 0)
        return -1;
    recordOverlaps();
    std::vector<std::set<int>> pieces = cutIntoPieces(tree, firstCell, cellCount);
    spreadPieces(pieces);
    regionsSetAfterCollisionDetection = std::move(pieces);
    return 0;
}
