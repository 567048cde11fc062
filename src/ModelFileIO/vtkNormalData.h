#pragma once
// Finds the cell normals a poly data already carries, or has VTK compute them.
#include <vtkFloatArray.h>
#include <vtkPolyDataAlgorithm.h>
#include <vtkSmartPointer.h>

class vtkPolyData;

class vtkNormalData : public vtkPolyDataAlgorithm
{
public:
    static vtkNormalData *New();
    vtkTypeMacro(vtkNormalData, vtkPolyDataAlgorithm);

    // Leaves the cell normals of the poly data in cellNormals, computing them if it has none.
    void TestCellNormals(vtkPolyData *polyData);
    // True when the poly data carries usable cell normals; replaces cellNormals either way.
    bool GetCellNormals(vtkPolyData *polyData);
    // The point-data twins: they only answer whether point normals exist.
    void TestPointNormals(vtkPolyData *polyData);
    bool GetPointNormals(vtkPolyData *polyData);

    // The array the last GetCellNormals made; the caller that takes it over keeps it alive.
    vtkFloatArray *getCellNormals() const { return cellNormals; }

protected:
    vtkNormalData() = default;
    ~vtkNormalData() override = default;

private:
    vtkNormalData(const vtkNormalData &) = delete;
    void operator=(const vtkNormalData &) = delete;

    vtkSmartPointer<vtkFloatArray> cellNormals;
};

// VTK's instantiator entry for the class: a new object from New().
vtkObject *vtkInstantiatorvtkNormalDataNew();
