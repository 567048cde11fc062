#pragma once
// Meshes a point cloud: the points are triangulated in the plane that fits them best,
// so that a roughly sheet-like cloud (a height field, a scanned patch) becomes a surface.
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkSmartPointer.h>

class Delaunay2D
{
public:
    // The points are shared with the caller, not copied.
    explicit Delaunay2D(vtkSmartPointer<vtkPoints> points);

    // The triangulated surface: the input points in their order, with triangle cells.
    // A cloud that cannot be meshed (no points, a coordinate that is not a finite number)
    // is reported on standard error and gives an empty poly data.
    vtkSmartPointer<vtkPolyData> getMeshResult();

    void ComputePointNormals();

private:
    vtkSmartPointer<vtkPoints> inputPoints;
    vtkSmartPointer<vtkPolyDataNormals> pointNormalsFilter;
};
