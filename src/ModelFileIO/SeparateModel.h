#pragma once
// Splits a model into its parts: the largest sets of cells connected through shared edges.
#include "ModelFileIO/MeshModelData.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <set>
#include <vector>

class SeparateModel
{
public:
    explicit SeparateModel(vtkSmartPointer<vtkPolyData> model);

    // The parts as ascending cell-id sets, ordered by their smallest cell id.
    std::vector<std::set<vtkIdType>> doSeparate();

private:
    vtkSmartPointer<vtkPolyData> inputPolydata;
    vtkSmartPointer<MeshModelData> meshModelData;
};
