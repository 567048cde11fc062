#pragma once
// Simplification through OpenMesh: the model is cleaned, handed to the decimation driver
// through an STL file and read back, reduced to a target number of points by the
// quadric error module, with no collapse that folds a face over or squeezes it to a line.
#include "Decimater/DecOptions.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <string>

class OpenMeshDecimater
{
public:
    explicit OpenMeshDecimater(const vtkSmartPointer<vtkPolyData> &model);

    // The number of points to decimate down to. It must lie between 1 and the model's
    // point count - 1 (a target reduction strictly between 0 and 1), counting the points
    // once unused and duplicate points are removed.
    void setTargetPointsNumber(int target);

    // Runs the whole simplification in a temporary folder of its own, removed afterwards.
    // A failure is reported on standard error and returns false with no result.
    bool doDecimation();

    // The simplified model (triangles only, without point or cell data); null when
    // doDecimation has not run or has failed.
    vtkSmartPointer<vtkPolyData> getDecimaterResult();

private:
    vtkSmartPointer<vtkPolyData> inputPolydata;
    vtkSmartPointer<vtkPolyData> decimaterResult;
    int targetPointsNumber = 0;
};

// The decimation driver on OpenMesh's triangle mesh: reads inputFile, decimates it with
// the enabled modules and always the face guard (ModFaceGuardT.h) down to the collapse
// limit and writes it to outputFile (".off" is appended to a name without '.'). Returns
// true when the mesh was simplified and written, or when outputFile is empty; failures
// are reported on standard error.
bool decimate(const std::string &inputFile, const std::string &outputFile, DecOptions &options);

// Writes the driver's usage text, headed by the error of a non-zero code, to standard
// error and returns the code: the caller decides whether to end, the driver never does.
int usage_and_exit(int code);
