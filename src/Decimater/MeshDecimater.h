#pragma once
// Simplifies a model with VTK's progressive decimation, driven by the same four values
// the simplification dialog collects.
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

class MeshDecimater
{
public:
    explicit MeshDecimater(vtkSmartPointer<vtkPolyData> model);

    // Reduces the model's triangles by targetReduction (0..1). featureAngle is in degrees;
    // any non-zero boundaryVertexDeletion lets border vertices go. A model without
    // polygons leaves the last result as it was.
    void doDecimateWithParameters(double targetReduction, int featureAngle, int preserveTopology,
                                  int boundaryVertexDeletion);

    // The simplified model, shared; empty until a decimation has run.
    vtkSmartPointer<vtkPolyData> getDecimatedResult() { return decimatedResult; }

private:
    vtkSmartPointer<vtkPolyData> inputPolydata;
    vtkSmartPointer<vtkPolyData> decimatedResult;
};
