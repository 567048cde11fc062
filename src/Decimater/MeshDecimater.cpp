/*
 * Runs VTK's progressive decimation on the model given at construction. The four dialog values go
 * straight onto a vtkDecimatePro filter. The output is copied into a fresh result object that
 * getDecimatedResult hands out. Each call also prints the point and polygon counts before and
 * after to standard output.
 */
#include "Decimater/MeshDecimater.h"

#include <vtkDecimatePro.h>

#include <iostream>

namespace {

void printModelSize(const char *title, vtkPolyData *model)
{
    std::cout << title << std::endl;
    std::cout << "------------" << std::endl;
    std::cout << "There are " << model->GetNumberOfPoints() << " points." << std::endl;
    std::cout << "There are " << model->GetNumberOfPolys() << " polygons." << std::endl;
}

} // namespace

MeshDecimater::MeshDecimater(vtkSmartPointer<vtkPolyData> model)
    : inputPolydata(model), decimatedResult(vtkSmartPointer<vtkPolyData>::New())
{
}

void MeshDecimater::doDecimateWithParameters(double targetReduction, int featureAngle, int preserveTopology,
                                             int boundaryVertexDeletion)
{
    // A null or cell-less model returns at once, leaving decimatedResult as the empty object from
    // the constructor or the previous run's output.
    if (!inputPolydata || inputPolydata->GetNumberOfCells() == 0)
        return;
    // The decimation reads polygons only: a model of points or lines would come back
    // empty, so it keeps the last result instead.
    if (inputPolydata->GetNumberOfPolys() == 0) {
        std::cerr << "Decimation needs a model made of polygons; this one has none." << std::endl;
        return;
    }
    printModelSize("Before decimation", inputPolydata);

    auto decimate = vtkSmartPointer<vtkDecimatePro>::New();
    decimate->SetInputData(inputPolydata);
    decimate->SetTargetReduction(targetReduction);
    decimate->SetPreserveTopology(preserveTopology);
    // The dialog's whole-degree angle is widened to the double the filter takes.
    decimate->SetFeatureAngle(static_cast<double>(featureAngle));
    if (boundaryVertexDeletion != 0)
        decimate->BoundaryVertexDeletionOn();
    else
        decimate->BoundaryVertexDeletionOff();
    decimate->Update();

    // A new object on each run means a result handed out earlier keeps its data instead of being
    // overwritten by this run.
    decimatedResult = vtkSmartPointer<vtkPolyData>::New();
    decimatedResult->ShallowCopy(decimate->GetOutput());

    printModelSize("After decimation", decimatedResult);
}
