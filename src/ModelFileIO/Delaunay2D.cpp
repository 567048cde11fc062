#include "ModelFileIO/Delaunay2D.h"

#include <vtkDelaunay2D.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// VTK's best-fitting-plane projection mode.
constexpr int bestFittingPlane = 2;

// A copy of the points moved and scaled into [-1, 1] along their longest side. The
// triangulation does not change under moving and uniform scaling, but the filter's
// arithmetic does: far-flung coordinates (1e300 next to 1) overflow inside it and
// corrupt its memory or recurse without end. The bounds are halved before they are
// combined so that no step overflows.
vtkSmartPointer<vtkPoints> normalisedCopy(vtkPoints *points)
{
    const vtkIdType count = points->GetNumberOfPoints();
    double low[3], high[3];
    for (int k = 0; k < 3; ++k) {
        low[k] = HUGE_VAL;
        high[k] = -HUGE_VAL;
    }
    double p[3];
    for (vtkIdType i = 0; i < count; ++i) {
        points->GetPoint(i, p);
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    // Quarter sums and differences: centre / 2 and half-extent / 2, both finite.
    double centreHalf[3];
    double extentHalf = 0.0;
    for (int k = 0; k < 3; ++k) {
        centreHalf[k] = low[k] / 4 + high[k] / 4;
        extentHalf = std::max(extentHalf, high[k] / 4 - low[k] / 4);
    }
    if (!(extentHalf > 0.0))
        extentHalf = 1.0;

    auto normalised = vtkSmartPointer<vtkPoints>::New();
    normalised->SetDataTypeToDouble();
    normalised->SetNumberOfPoints(count);
    for (vtkIdType i = 0; i < count; ++i) {
        points->GetPoint(i, p);
        for (int k = 0; k < 3; ++k)
            p[k] = (p[k] / 2 - centreHalf[k]) / extentHalf;
        normalised->SetPoint(i, p);
    }
    return normalised;
}

// The index of the first point with a coordinate that is not a finite number, or -1.
vtkIdType firstNonFinitePoint(vtkPoints *points)
{
    double p[3];
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
        points->GetPoint(i, p);
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            return i;
    }
    return -1;
}

} // namespace

Delaunay2D::Delaunay2D(vtkSmartPointer<vtkPoints> points) : inputPoints(points)
{
}

vtkSmartPointer<vtkPolyData> Delaunay2D::getMeshResult()
{
    auto result = vtkSmartPointer<vtkPolyData>::New();
    if (!inputPoints) {
        std::cerr << "Cannot mesh the point cloud: there are no points." << std::endl;
        return result;
    }
    const vtkIdType bad = firstNonFinitePoint(inputPoints);
    if (bad >= 0) {
        std::cerr << "Cannot mesh the point cloud: point " << bad << " has a coordinate that is not a finite number."
                  << std::endl;
        return result;
    }

    ComputePointNormals();

    auto cloud = vtkSmartPointer<vtkPolyData>::New();
    cloud->SetPoints(normalisedCopy(inputPoints));
    auto delaunay = vtkSmartPointer<vtkDelaunay2D>::New();
    delaunay->SetInputData(cloud);
    delaunay->SetProjectionPlaneMode(bestFittingPlane);
    delaunay->Update();

    // The triangles index the input in its order: give them back the caller's own
    // coordinates (the filter drops every point when it finds nothing to triangulate).
    result->ShallowCopy(delaunay->GetOutput());
    if (result->GetNumberOfPoints() == inputPoints->GetNumberOfPoints()) {
        auto points = vtkSmartPointer<vtkPoints>::New();
        points->SetDataType(inputPoints->GetDataType());
        points->DeepCopy(inputPoints);
        result->SetPoints(points);
    }
    return result;
}

void Delaunay2D::ComputePointNormals()
{
    if (!inputPoints)
        return;
    auto cloud = vtkSmartPointer<vtkPolyData>::New();
    cloud->SetPoints(inputPoints);
    pointNormalsFilter = vtkSmartPointer<vtkPolyDataNormals>::New();
    pointNormalsFilter->SetInputData(cloud);
    pointNormalsFilter->ComputePointNormalsOn();
    pointNormalsFilter->ComputeCellNormalsOff();
    pointNormalsFilter->SplittingOff();
    pointNormalsFilter->ConsistencyOn();
    pointNormalsFilter->Update();
}
